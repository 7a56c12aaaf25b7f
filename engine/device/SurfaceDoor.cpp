// The surface calls over DirectDraw 7.
#include "engine/device/SurfaceDoor.h"

#include <mutex>

#include "engine/device/3dDeviceDx.h"
#include "engine/device/TexelFormat.h"
#include "platform/box/ErrorBox.h"

namespace {

// One pixel format per texture format, found on first use and kept.
struct FormatTable {
    // Held through the whole lookup, so two threads cannot search for or write the same entry at
    // once.
    std::mutex lock;
    bool known[5] = {};
    DDPIXELFORMAT format[5] = {};
} g_formats;

// Carries the wanted format into the enumeration callback and the match back out.
struct FormatSearch {
    int type;
    bool found = false;
    DDPIXELFORMAT format{};
};

// Called by EnumTextureFormats for one device format after another. The 16-bit formats share a bit
// count, so a channel mask tells them apart: alpha 0x8000 is 1-5-5-5, alpha 0xF000 is 4-4-4-4, and
// red 0xF800 without alpha is 5-6-5 rather than 5-5-5.
HRESULT CALLBACK MatchTextureFormat(DDPIXELFORMAT* pf, void* context) {
    auto* s = static_cast<FormatSearch*>(context);
    const bool alpha = (pf->dwFlags & DDPF_ALPHAPIXELS) != 0;
    bool ok = false;
    switch (s->type) {
    case TF_1555: ok = alpha && pf->dwRGBBitCount == 16 && pf->dwRGBAlphaBitMask == 0x8000; break;
    case TF_4444: ok = alpha && pf->dwRGBBitCount == 16 && pf->dwRGBAlphaBitMask == 0xF000; break;
    case TF_565: ok = !alpha && pf->dwRGBBitCount == 16 && pf->dwRBitMask == 0xF800; break;
    case TF_8888: ok = alpha && pf->dwRGBBitCount == 32 && pf->dwRGBAlphaBitMask == 0xFF000000; break;
    default: break;
    }
    // The bit count and masks share memory with fields of other kinds of format, so a match counts
    // only with DDPF_RGB set. Returning OK continues the enumeration.
    if (!ok || !(pf->dwFlags & DDPF_RGB)) return D3DENUMRET_OK;
    s->format = *pf;
    s->found = true;
    // Stops at the first match; later formats are not looked at.
    return D3DENUMRET_CANCEL;
}

// Looks the format up in the table and asks the device only while the entry is unknown. A failed
// search is not remembered, so a call made before the device exists does not spoil later ones.
// TF_NONE matches nothing in the callback and therefore stays unknown.
bool TextureFormatFor(int type, DDPIXELFORMAT& out) {
    std::lock_guard<std::mutex> guard(g_formats.lock);
    if (type < 0 || type > 4) return false;
    if (!g_formats.known[type] && g_3dDevice.GetD3dDevice()) {
        FormatSearch search{type};
        g_3dDevice.GetD3dDevice()->EnumTextureFormats(MatchTextureFormat, &search);
        if (search.found) {
            g_formats.format[type] = search.format;
            g_formats.known[type] = true;
        }
    }
    out = g_formats.format[type];
    return g_formats.known[type];
}

RECT ToRect(const TexRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// DDLOCK_WAIT makes Lock retry while the surface is busy instead of failing at once. ReadWrite
// takes the default branch, since neither the read-only nor the write-only hint would be true for
// it.
DWORD LockFlags(SurfaceAccess access) {
    switch (access) {
    case SurfaceAccess::Read: return DDLOCK_WAIT | DDLOCK_READONLY;
    case SurfaceAccess::Write: return DDLOCK_WAIT | DDLOCK_WRITEONLY;
    default: return DDLOCK_WAIT;
    }
}

// After a lock of a rectangle, bits points at that rectangle's first pixel, but width and height
// are still those of the whole surface.
void FromDesc(const DDSURFACEDESC2& desc, SurfaceView& view) {
    view.bits = desc.lpSurface;
    view.pitch = desc.lPitch;
    view.bitCount = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount);
    view.width = desc.dwWidth;
    view.height = desc.dwHeight;
}

// Shared by the waiting and the asynchronous copy. A null rectangle must reach DirectDraw as null
// to mean the whole surface, so the local RECTs are passed only when the caller gave one.
// Rectangles of different sizes make Blt stretch.
bool Blt(IDirectDrawSurface7* target, const TexRect* targetRect, IDirectDrawSurface7* source,
         const TexRect* sourceRect, DWORD flags) {
    if (!target) return false;
    RECT t{}, s{};
    if (targetRect) t = ToRect(*targetRect);
    if (sourceRect) s = ToRect(*sourceRect);
    return SUCCEEDED(target->Blt(targetRect ? &t : nullptr, source, sourceRect ? &s : nullptr, flags, nullptr));
}

}  // namespace

// The caller owns the one reference of the returned surface and drops it with ReleaseSurfaceRef.
IDirectDrawSurface7* CreatePlainSurface(unsigned width, unsigned height) {
    const C3dDevice& dev = g_3dDevice;
    if (!dev.GetDirectDraw() || width == 0 || height == 0) return nullptr;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_CKSRCBLT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = width;
    desc.dwHeight = height;
    const ScreenFormat& format = dev.GetScreenFormat();
    desc.ddpfPixelFormat = ToPixelFormat(format);
    // Full red plus full blue is magenta in any channel layout: with 5-6-5 masks 0xF800 | 0x001F =
    // 0xF81F. Low and high are equal, so exactly one colour is the key.
    desc.ddckCKSrcBlt.dwColorSpaceLowValue = desc.ddckCKSrcBlt.dwColorSpaceHighValue = format.redMask | format.blueMask;
    IDirectDrawSurface7* surface = nullptr;
    return SUCCEEDED(dev.GetDirectDraw()->CreateSurface(&desc, &surface, nullptr)) ? surface : nullptr;
}

IDirectDrawSurface7* CreateTextureSurface(unsigned width, unsigned height, int format) {
    DDPIXELFORMAT pf{};
    // The message appears only when a Direct3D device exists but offers no such format; without a
    // device the lookup fails quietly and the next line decides.
    if (!TextureFormatFor(format, pf) && g_3dDevice.GetD3dDevice()) ErrorMsg("VZE 를 구동할 수 없는 비디오시스템입니다");
    if (!g_3dDevice.GetDirectDraw()) return nullptr;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_TEXTURESTAGE | g_mipmapDescFlags[0];
    desc.dwWidth = width;
    desc.dwHeight = height;
    desc.ddpfPixelFormat = pf;
    desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE | g_mipmapDescFlags[1];
    // Lets the texture manager move the texture in and out of video memory by itself.
    desc.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
    // 5-6-5 has no alpha bit, so transparency needs a source key, again magenta, built from the
    // masks the device reported.
    if (format == TF_565) {
        desc.dwFlags |= DDSD_CKSRCBLT;
        desc.ddckCKSrcBlt.dwColorSpaceLowValue = desc.ddckCKSrcBlt.dwColorSpaceHighValue =
            pf.dwRBitMask | pf.dwBBitMask;
    }
    // For example, a 64x64 texture gets 6 levels, 64 down to 2.
    if (g_mipmapDescFlags[0]) desc.dwMipMapCount = MipmapCount(width, height);
    IDirectDrawSurface7* surface = nullptr;
    return SUCCEEDED(g_3dDevice.GetDirectDraw()->CreateSurface(&desc, &surface, nullptr)) ? surface : nullptr;
}

void AddSurfaceRef(IDirectDrawSurface7* surface) {
    if (surface) surface->AddRef();
}

// Takes the pointer by reference so that it can be nulled; a second call on the same pointer then
// does nothing.
void ReleaseSurfaceRef(IDirectDrawSurface7*& surface) {
    if (surface) surface->Release();
    surface = nullptr;
}

bool DescribeSurface(IDirectDrawSurface7* surface, SurfaceView& view) {
    if (!surface) return false;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (FAILED(surface->GetSurfaceDesc(&desc))) return false;
    FromDesc(desc, view);
    // GetSurfaceDesc locks nothing, so no pixel address may be handed out.
    view.bits = nullptr;
    return true;
}

// Each successful lock needs an UnlockSurface; after a failure view is unchanged and nothing is to
// be unlocked.
bool LockSurface(IDirectDrawSurface7* surface, const TexRect* rect, SurfaceAccess access, SurfaceView& view) {
    if (!surface) return false;
    RECT r{};
    if (rect) r = ToRect(*rect);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (FAILED(surface->Lock(rect ? &r : nullptr, &desc, LockFlags(access), nullptr))) return false;
    FromDesc(desc, view);
    return true;
}

void UnlockSurface(IDirectDrawSurface7* surface, const TexRect* rect) {
    if (!surface) return;
    RECT r{};
    if (rect) r = ToRect(*rect);
    surface->Unlock(rect ? &r : nullptr);
}

bool FillSurface(IDirectDrawSurface7* surface, const TexRect* rect, std::uint32_t pixel) {
    if (!surface) return false;
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = pixel;
    RECT r{};
    if (rect) r = ToRect(*rect);
    return SUCCEEDED(surface->Blt(rect ? &r : nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx));
}

bool BltSurface(IDirectDrawSurface7* target, const TexRect* targetRect, IDirectDrawSurface7* source,
                const TexRect* sourceRect) {
    return Blt(target, targetRect, source, sourceRect, DDBLT_WAIT);
}

// The asynchronous blit fails when the hardware queue has no room; the copy is then repeated with
// waiting, so a busy device delays the copy rather than losing it.
bool BltSurfaceSoon(IDirectDrawSurface7* target, const TexRect* targetRect, IDirectDrawSurface7* source,
                    const TexRect* sourceRect) {
    return Blt(target, targetRect, source, sourceRect, DDBLT_ASYNC) ||
           Blt(target, targetRect, source, sourceRect, DDBLT_WAIT);
}

bool BltSurfaceKeyed(IDirectDrawSurface7* target, int x, int y, IDirectDrawSurface7* source, const TexRect& sourceRect) {
    if (!target) return false;
    RECT s = ToRect(sourceRect);
    // BltFast neither scales nor clips, so the caller must cut the rectangle to the target first,
    // as CTexture::DrawRegion does.
    return SUCCEEDED(target->BltFast(x, y, source, &s, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT));
}

IDirectDrawSurface7* NextMipLevel(IDirectDrawSurface7* level) {
    if (!level) return nullptr;
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_MIPMAP;
    IDirectDrawSurface7* next = nullptr;
    // GetAttachedSurface adds a reference that the caller must release. It fails on the smallest
    // level, and the resulting null ends a walk down the chain.
    return SUCCEEDED(level->GetAttachedSurface(&caps, &next)) ? next : nullptr;
}

// The surface stays locked while the context is out, so each success must be followed soon by
// ReleaseSurfaceDC.
bool GetSurfaceDC(IDirectDrawSurface7* surface, HDC__** dc) {
    *dc = nullptr;
    HDC got = nullptr;
    if (!surface || FAILED(surface->GetDC(&got))) return false;
    *dc = got;
    return true;
}

void ReleaseSurfaceDC(IDirectDrawSurface7* surface, HDC__* dc) {
    if (surface) surface->ReleaseDC(dc);
}
