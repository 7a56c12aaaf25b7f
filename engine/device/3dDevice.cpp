/*
 * Brings up DirectDraw 7 and Direct3D 7 on a window, clears and presents frames, and takes
 * everything down again. Init runs a fixed chain: DirectDraw object, cooperative level, primary
 * and back surfaces, Direct3D device, Z buffer, default states. The steps pass their results on
 * through the members, and a failing step leads to Exit, which releases whatever exists by then.
 * Drawing goes to m_renderTarget, which is the back buffer or, without one, the primary; ShowFrame
 * brings it to the screen. CreateRenderer turns the device's capabilities into texture limits and
 * the mip-map and lightmap globals.
 */
#include "engine/device/3dDeviceDx.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/EngineSettings.h"
#include "platform/box/ErrorBox.h"
#include "engine/device/3dTexture.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "platform/box/ModalBox.h"
#include "platform/log/Trace.h"

namespace {

// Takes the pointer by reference and clears it, so releasing the same member twice does nothing.
// Exit relies on this when Init stopped halfway and some members are still null.
template <typename T>
void SafeRelease(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

DeviceRect FromRect(const RECT& r) {
    return DeviceRect{static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                      static_cast<int>(r.bottom)};
}

RECT ToRect(const DeviceRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

bool IsZeroGuid(const std::uint8_t* g) {
    for (int i = 0; i < 16; ++i)
        if (g[i]) return false;
    return true;
}

// Out-of-video-memory passes through; everything else becomes the step's code.
long StepFailure(HRESULT hr, long code) { return hr == DDERR_OUTOFVIDEOMEMORY ? hr : code; }

}  // namespace

// The pointer is cleared afterwards, so a second call does nothing. The capacity, stride and used
// counts keep their values.
void CVertexBuffer::Release() {
    if (m_buffer) {
        m_buffer->Unlock();
        m_buffer->Release();
        m_buffer = nullptr;
    }
}

// The flags must match exactly, so a format with stencil bits is passed over unless stencil was
// asked for. A match replaces the one before it, and only a 16-bit match stops the enumeration:
// offered 24, 16, 32 it ends with 16; offered 24, 32 it ends with 32.
HRESULT CALLBACK ChooseZBufferFormat(DDPIXELFORMAT* format, void* context) {
    auto* choice = static_cast<ZFormatChoice*>(context);
    if (!format || !choice || format->dwFlags != choice->wantedFlags) return D3DENUMRET_OK;
    choice->format = *format;
    choice->found = true;
    return format->dwZBufferBitDepth == 16 ? D3DENUMRET_CANCEL : D3DENUMRET_OK;
}

// Reverses the copy made in FinishBuffers. DirectDraw checks dwSize, so it has to be filled in
// along with the format fields.
DDPIXELFORMAT ToPixelFormat(const ScreenFormat& f) {
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    pf.dwFlags = f.flags;
    pf.dwFourCC = f.fourCC;
    pf.dwRGBBitCount = static_cast<DWORD>(f.bitCount);
    pf.dwRBitMask = f.redMask;
    pf.dwGBitMask = f.greenMask;
    pf.dwBBitMask = f.blueMask;
    pf.dwRGBAlphaBitMask = f.alphaMask;
    return pf;
}

// The window and the full-screen flag are stored before any step runs, because the set-up steps
// and Exit both read them.
long C3dDevice::Init(HWND__* window, const std::uint8_t* guidDriver, const std::uint8_t* guidDevice, int width,
                     int height, int bitsPerPixel, int refreshRate, unsigned flags) {
    m_hWnd = window;
    // Only full screen needs a positive size, since the display mode is set from it. A windowed
    // device takes its size from the client area and ignores width and height.
    if (!window || !guidDevice || ((flags & DEVICE_FULLSCREEN) && (width <= 0 || height <= 0)))
        return static_cast<long>(0x80070057);
    m_fullScreen = (flags & DEVICE_FULLSCREEN) != 0;
    if (m_fullScreen) {
        // A popup style has no border or caption, so the window can cover the whole screen.
        SetWindowLongA(m_hWnd, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        ShowWindow(m_hWnd, SW_SHOWMAXIMIZED);
    }
    GUID driver{}, device{};
    // DirectDraw takes a null GUID pointer as the primary display driver, so an all-zero GUID is
    // turned into null below instead of being passed on as an unknown driver.
    const bool primaryDriver = !guidDriver || IsZeroGuid(guidDriver);
    if (!primaryDriver) std::memcpy(&driver, guidDriver, sizeof driver);
    // Settings written without a device choice carry a zero GUID: the hardware device.
    if (IsZeroGuid(guidDevice))
        device = IID_IDirect3DHALDevice;
    else
        std::memcpy(&device, guidDevice, sizeof device);
    const long hr = SetUpEnvironment(primaryDriver ? nullptr : &driver, device, width, height, bitsPerPixel,
                                     refreshRate, flags);
    if (hr < 0) {
        // Exit releases what the steps before the failure created. The code returned is that of
        // the failed step; Exit's own result is dropped.
        Exit();
        return hr == static_cast<long>(E_FAIL) ? QV_E_DEVICE_FAIL : hr;
    }
    SetDefaultStates();
    return 0;
}

// Runs the creation steps in the order they depend on each other and stops at the first negative
// result. It releases nothing itself; Init does that through Exit.
long C3dDevice::SetUpEnvironment(const GUID* driver, const GUID& device, int width, int height, int bpp,
                                 int refresh, unsigned flags) {
    // The Z buffer has to lie where the rasteriser can reach it: video memory for the two hardware
    // devices, system memory for the others. CreateZBuffer reads this at the end of the chain.
    m_zMemory = (device == IID_IDirect3DHALDevice || device == IID_IDirect3DTnLHalDevice) ? DDSCAPS_VIDEOMEMORY
                                                                                           : DDSCAPS_SYSTEMMEMORY;
    void* dd = nullptr;
    if (FAILED(DirectDrawCreateEx(const_cast<GUID*>(driver), &dd, IID_IDirectDraw7, nullptr)) || !dd)
        return QV_E_NO_DDRAW;
    m_ddraw = static_cast<IDirectDraw7*>(dd);
    // DDSCL_FPUSETUP lets DirectDraw keep the floating-point unit in the state Direct3D wants,
    // which costs the rest of the program its precision setting; DEVICE_KEEP_FPU leaves it out.
    DWORD level = DDSCL_MULTITHREADED | ((flags & DEVICE_KEEP_FPU) ? 0 : DDSCL_FPUSETUP);
    level |= m_fullScreen ? (DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWREBOOT) : DDSCL_NORMAL;
    if (FAILED(m_ddraw->SetCooperativeLevel(m_hWnd, level))) return QV_E_COOPLEVEL;
    long hr = m_fullScreen ? CreateBuffersFullScreen(width, height, bpp, refresh, flags) : CreateBuffersWindowed(flags);
    if (hr < 0) return hr;
    if ((hr = CreateDirect3D(device)) < 0) return hr;
    return CreateZBuffer(device, flags);
}

// The display mode is set before the primary surface is created, because the primary takes its
// size and pixel format from the current mode.
long C3dDevice::CreateBuffersFullScreen(int width, int height, int bpp, int refresh, unsigned flags) {
    m_viewportRect = m_screenRect = DeviceRect{0, 0, width, height};
    m_width = width;
    m_height = height;
    // DirectDraw can offer 320 x 200 in 8 bits both as Mode X and as the standard VGA mode; the
    // flag picks the latter. For other modes it is 0.
    const DWORD modeFlags = (width == 320 && height == 200 && bpp == 8) ? DDSDM_STANDARDVGAMODE : 0;
    if (FAILED(m_ddraw->SetDisplayMode(width, height, bpp, refresh, modeFlags))) return QV_E_DISPLAYMODE;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_3DDEVICE;
    // A flip chain is one complex surface: the primary is created together with its single back
    // buffer, which is then fetched as an attachment instead of being created separately.
    if (flags & DEVICE_BACKBUFFER) {
        desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        desc.dwBackBufferCount = 1;
    }
    HRESULT r = m_ddraw->CreateSurface(&desc, &m_primary, nullptr);
    if (FAILED(r)) return StepFailure(r, QV_E_PRIMARY);
    if (flags & DEVICE_BACKBUFFER) {
        DDSCAPS2 caps{};
        caps.dwCaps = DDSCAPS_BACKBUFFER;
        r = m_primary->GetAttachedSurface(&caps, &m_backBuffer);
        if (FAILED(r)) return StepFailure(r, QV_E_BACKBUFFER);
    }
    return FinishBuffers();
}

// The primary is the whole desktop here, so a clipper limits blits to the visible part of the
// window. The back buffer gets the client size as it is now; m_width and m_height must be set
// before CreateScreenSizedSurface uses them.
long C3dDevice::CreateBuffersWindowed(unsigned flags) {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    m_viewportRect = FromRect(client);
    UpdateScreenRect();
    m_width = client.right - client.left;
    m_height = client.bottom - client.top;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    // Only the surface that is drawn on needs the 3D capability: the primary when there is no back
    // buffer, otherwise the off-screen one.
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | ((flags & DEVICE_BACKBUFFER) ? 0 : DDSCAPS_3DDEVICE);
    HRESULT r = m_ddraw->CreateSurface(&desc, &m_primary, nullptr);
    if (FAILED(r)) return StepFailure(r, QV_E_PRIMARY);
    IDirectDrawClipper* clipper = nullptr;
    if (FAILED(m_ddraw->CreateClipper(0, &clipper, nullptr))) return QV_E_CLIPPER;
    clipper->SetHWnd(0, m_hWnd);
    m_primary->SetClipper(clipper);
    // The primary holds its own reference to the clipper, so the local one is given up at once and
    // the clipper goes with the surface.
    clipper->Release();
    if (flags & DEVICE_BACKBUFFER) {
        r = CreateScreenSizedSurface(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE, &m_backBuffer);
        if (FAILED(r)) return StepFailure(r, QV_E_BACKBUFFER);
    } else {
        // Without a back buffer the drawing lands on the desktop surface itself, so the viewport
        // rectangle is in screen coordinates too.
        m_viewportRect = m_screenRect;
    }
    return FinishBuffers();
}

// No pixel format is given, so DirectDraw uses that of the primary. The back and save surfaces
// therefore match it, and blits between them need no conversion.
long C3dDevice::CreateScreenSizedSurface(std::uint32_t caps, IDirectDrawSurface7** out) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = caps;
    desc.dwWidth = m_width;
    desc.dwHeight = m_height;
    return m_ddraw->CreateSurface(&desc, out, nullptr);
}

// Last step of both buffer paths. It needs m_primary, and m_backBuffer if one was asked for,
// because it reads the screen format from the first and chooses the render target between the two.
long C3dDevice::FinishBuffers() {
    DDSURFACEDESC2 primaryDesc{};
    primaryDesc.dwSize = sizeof primaryDesc;
    m_primary->GetSurfaceDesc(&primaryDesc);
    const DDPIXELFORMAT& pf = primaryDesc.ddpfPixelFormat;
    ScreenFormat& f = m_format;
    f.flags = pf.dwFlags;
    f.fourCC = pf.dwFourCC;
    f.bitCount = static_cast<int>(pf.dwRGBBitCount);
    f.redMask = pf.dwRBitMask;
    f.greenMask = pf.dwGBitMask;
    f.blueMask = pf.dwBBitMask;
    f.alphaMask = pf.dwRGBAlphaBitMask;
    // Shift and loss turn an 8-bit channel into screen bits. For a 5-bit red mask of 0xF800 they
    // are 11 and 3: 255 >> 3 is 31, and 31 << 11 gives 0xF800 again.
    ChannelShiftLoss(f.redMask, f.redShift, f.redLoss);
    ChannelShiftLoss(f.greenMask, f.greenShift, f.greenLoss);
    ChannelShiftLoss(f.blueMask, f.blueShift, f.blueLoss);
    ChannelShiftLoss(f.alphaMask, f.alphaShift, f.alphaLoss);
    m_renderTarget = m_backBuffer ? m_backBuffer : m_primary;
    // The render target is a second pointer to a surface already held, so it takes its own
    // reference; Exit releases both pointers separately.
    m_renderTarget->AddRef();
    if (FAILED(CreateScreenSizedSurface(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, &m_saveSurface))) return static_cast<long>(E_OUTOFMEMORY);
    return 0;
}

// The device is created on m_renderTarget, so the buffers must exist already. The viewport covers
// the full buffer and maps depth to the whole range from 0 to 1.
long C3dDevice::CreateDirect3D(const GUID& device) {
    if (FAILED(m_ddraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&m_d3d))) || !m_d3d)
        return QV_E_NO_D3D;
    if (FAILED(m_d3d->CreateDevice(device, m_renderTarget, &m_device)) || !m_device) return QV_E_NO_D3DDEVICE;
    D3DVIEWPORT7 vp{0, 0, static_cast<DWORD>(m_width), static_cast<DWORD>(m_height), 0.0f, 1.0f};
    if (FAILED(m_device->SetViewport(&vp))) return QV_E_VIEWPORT;
    return 0;
}

// Picks a depth format, creates the surface and ties it to the render target. The device already
// exists at this point, which is why the target is set once more at the end.
long C3dDevice::CreateZBuffer(const GUID& device, unsigned flags) {
    ZFormatChoice choice;
    choice.wantedFlags = DDPF_ZBUFFER | ((flags & DEVICE_STENCIL) ? DDPF_STENCILBUFFER : 0);
    m_d3d->EnumZBufferFormats(device, ChooseZBufferFormat, &choice);
    if (!choice.found) return QV_E_ZBUFFER;
    D3DDEVICEDESC7 caps{};
    // The structure starts zeroed, so if the query fails the test below finds no capability bit
    // and a Z buffer is created as usual.
    if (SUCCEEDED(m_device->GetCaps(&caps))) m_textureFilterCaps = caps.dpcTriCaps.dwTextureFilterCaps;
    // Such a device removes hidden surfaces without a Z buffer. m_zBuffer then stays null, which
    // Clear and ClearZBuffer check for.
    if (caps.dpcTriCaps.dwRasterCaps & D3DPRASTERCAPS_ZBUFFERLESSHSR) return 0;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | m_zMemory;
    desc.dwWidth = m_width;
    desc.dwHeight = m_height;
    desc.ddpfPixelFormat = choice.format;
    const HRESULT r = m_ddraw->CreateSurface(&desc, &m_zBuffer, nullptr);
    if (FAILED(r)) return StepFailure(r, QV_E_ZBUFFER);
    if (FAILED(m_renderTarget->AddAttachedSurface(m_zBuffer))) return QV_E_ZBUFFER;
    // The device looked at its target's attachments when it was created; setting the same target
    // again makes it pick up the new Z buffer.
    if (FAILED(m_device->SetRenderTarget(m_renderTarget, 0))) return QV_E_ZBUFFER;
    return 0;
}

// Sets the states drawing starts from: depth test on, ordinary alpha blending factors, and two
// texture stages. It needs a live m_device, so Init calls it only after the whole chain has
// succeeded.
void C3dDevice::SetDefaultStates() {
    IDirect3DDevice7* d = m_device;
    d->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
    d->SetRenderState(D3DRENDERSTATE_TEXTUREPERSPECTIVE, TRUE);
    d->SetRenderState(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    d->SetRenderState(D3DRENDERSTATE_ALPHAREF, 240);
    d->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, TRUE);
    d->SetRenderState(D3DRENDERSTATE_ZENABLE, TRUE);
    d->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, TRUE);
    d->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    // Stage 0 multiplies the texture by the vertex colour, in colour and in alpha, so a white
    // opaque vertex shows the texture unchanged.
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    d->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    d->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    d->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    // This operation yields texture colour + texture alpha * the result of stage 0. The border
    // colour set below is opaque black, so outside the stage 1 texture it gives 0 + 1 * the stage
    // 0 colour and changes nothing.
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATEALPHA_ADDCOLOR);
    d->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    d->SetTextureStageState(1, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    d->SetTextureStageState(1, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    d->SetTextureStageState(1, D3DTSS_ADDRESSU, D3DTADDRESS_BORDER);
    d->SetTextureStageState(1, D3DTSS_ADDRESSV, D3DTADDRESS_BORDER);
    d->SetTextureStageState(1, D3DTSS_BORDERCOLOR, 0xFF000000);
    d->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d->SetTextureStageState(2, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

// The box for an object that other holders still reference at exit.
static bool ReportStillReferenced(HWND window, const char* what, ULONG left) {
    // The count comes from the object's last Release; 0 means it is gone and no box is needed.
    if (!left) return false;
    char text[96];
    snprintf(text, sizeof text, " : %s object is still referenced %lu times", what, static_cast<unsigned long>(left));
    ShowModalBox(window, text, "Error", MB_OK);
    return true;
}

// Releases in reverse order of dependence: the Direct3D device first, as it uses the surfaces, and
// the DirectDraw object last, as everything else was made from it. Null members are skipped, so it
// works after a partial Init and when called twice.
long C3dDevice::Exit() {
    bool referenced = false;
    if (m_device) {
        referenced |= ReportStillReferenced(m_hWnd, "D3D", m_device->Release());
        m_device = nullptr;
    }
    // In full screen the back buffer was created as part of the primary's flip chain and goes with
    // it; only the windowed one is a surface of its own.
    if (!m_fullScreen) SafeRelease(m_backBuffer);
    m_backBuffer = nullptr;
    SafeRelease(m_zBuffer);
    SafeRelease(m_renderTarget);
    SafeRelease(m_primary);
    SafeRelease(m_d3d);
    SafeRelease(m_saveSurface);
    if (m_ddraw) {
        // Leaves exclusive mode while the object still exists, so the window is back at the normal
        // level before the release.
        m_ddraw->SetCooperativeLevel(m_hWnd, DDSCL_NORMAL);
        referenced |= ReportStillReferenced(m_hWnd, "DDraw", m_ddraw->Release());
        m_ddraw = nullptr;
    }
    return referenced ? static_cast<long>(QV_E_STILL_REFERENCED) : 0L;
}

// Also works without a device: the capability block and the calibration are skipped and the
// texture limits keep their present values.
CRenderer* C3dDevice::CreateRenderer() {
    const int code = PixelFormatCode(m_format.redMask, m_format.bitCount);
    D3DDEVICEDESC7 caps{};
    if (m_device && SUCCEEDED(m_device->GetCaps(&caps))) {
        m_textureFilterCaps = caps.dpcTriCaps.dwTextureFilterCaps;
        m_limits.minWidth = caps.dwMinTextureWidth;
        m_limits.minHeight = caps.dwMinTextureHeight;
        m_limits.maxWidth = caps.dwMaxTextureWidth;
        m_limits.maxHeight = caps.dwMaxTextureHeight;
        m_limits.maxAspect = caps.dwMaxTextureAspectRatio;
        // Drawing the lightmap in one pass takes two blend stages and the operation that
        // SetDefaultStates gives stage 1; with either one lacking, the global is 0.
        g_twoStageLightmap =
            (caps.wMaxTextureBlendStages >= 2 && (caps.dwTextureOpCaps & D3DTEXOPCAPS_MODULATEALPHA_ADDCOLOR)) ? 1 : 0;
        // Must follow the capability update above, because it tests m_textureFilterCaps.
        UpdateMipmapSetting();
    }
    auto* renderer = new CRenderer(code, NewD3dRenderDevice(m_device));
    renderer->SetScreenSize(m_width, m_height);
    // The guard rectangle reaches 640 pixels past the left and right edges and 480 past the top
    // and bottom. For an 800 x 600 screen it runs from (-640, -480) to (1440, 1080).
    renderer->SetGuardRect(-640, -480, m_width + 640, m_height + 480);
    if (m_device) CalibrateTexelOffset();
    return renderer;
}

void C3dDevice::DestroyRenderer(CRenderer* renderer) { delete renderer; }

// Converts the two corners of the client area to desktop coordinates. An 800 x 600 client area
// whose corner is at (100, 50) gives 100, 50, 900, 650.
void C3dDevice::UpdateScreenRect() {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    POINT a{client.left, client.top}, b{client.right, client.bottom};
    ClientToScreen(m_hWnd, &a);
    ClientToScreen(m_hWnd, &b);
    m_screenRect = FromRect(RECT{a.x, a.y, b.x, b.y});
}

// Full screen with waiting flips; the other cases with a back buffer copy it to the primary. The
// DirectDraw result is returned as it is, so a caller can see a lost surface there.
long C3dDevice::ShowFrame(bool wait) {
    if (!m_primary) return QV_E_NO_PRIMARY;
    // Without a back buffer the picture is already on the visible surface, so only the surface's
    // state is reported.
    if (!m_backBuffer) return m_primary->IsLost();
    if (wait && m_fullScreen) return m_primary->Flip(nullptr, DDFLIP_WAIT);
    // The window may have moved or changed size since the last frame. The back buffer keeps its
    // size, so the copy below stretches if the client area no longer matches.
    if (!m_fullScreen) UpdateScreenRect();
    if (wait) m_ddraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
    RECT screen = ToRect(m_screenRect), viewport = ToRect(m_viewportRect);
    return m_primary->Blt(&screen, m_backBuffer, &viewport, DDBLT_WAIT, nullptr);
}

long C3dDevice::Clear(std::uint32_t colour) {
    if (!m_device) return QV_E_NO_PRIMARY;
    D3DRECT r{0, 0, m_width, m_height};
    // Asking to clear a Z buffer that does not exist makes the call fail, so the flag is added
    // only when there is one. Depth is cleared to 1.0, the farthest value.
    const DWORD what = D3DCLEAR_TARGET | (m_zBuffer ? D3DCLEAR_ZBUFFER : 0);
    return m_device->Clear(1, &r, what, colour, 1.0f, 0);
}

// Clears depth only, so what is drawn next covers the picture so far whatever its depth. Without a
// Z buffer there is nothing to do and that counts as success.
long C3dDevice::ClearZBuffer() {
    if (!m_device) return QV_E_NO_PRIMARY;
    if (!m_zBuffer) return 0;
    D3DRECT r{0, 0, m_width, m_height};
    return m_device->Clear(1, &r, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
}

void C3dDevice::RestoreSurfaces() {
    Trace("HRESULT C3dDevice::RestoreSurfaces()\n");
    // This brings back the surfaces' memory, not their contents, so pictures have to be drawn or
    // uploaded again afterwards.
    if (m_ddraw) m_ddraw->RestoreAllSurfaces();
}

// Copies the render target to the system-memory surface; RestoreTarget copies it back. The queued
// blit is tried first, and if it is refused, for instance because the blitter is busy, the second
// call waits.
void C3dDevice::SaveTarget() {
    if (!m_saveSurface || !m_renderTarget) return;
    if (FAILED(m_saveSurface->Blt(nullptr, m_renderTarget, nullptr, DDBLT_ASYNC, nullptr)))
        m_saveSurface->Blt(nullptr, m_renderTarget, nullptr, DDBLT_WAIT, nullptr);
}

void C3dDevice::RestoreTarget() {
    if (!m_saveSurface || !m_renderTarget) return;
    if (FAILED(m_renderTarget->Blt(nullptr, m_saveSurface, nullptr, DDBLT_ASYNC, nullptr)))
        m_renderTarget->Blt(nullptr, m_saveSurface, nullptr, DDBLT_WAIT, nullptr);
}

void C3dDevice::FlipToGdiSurface() {
    if (!m_ddraw) return;
    if (m_backBuffer) m_backBuffer->Unlock(nullptr);
    if (m_primary) m_primary->Unlock(nullptr);
    m_ddraw->FlipToGDISurface();
}

// The result is stored in globals, so this has to run again when mipmapOption changes. Both
// entries are set or cleared together: the first goes into the description flags, the second into
// the surface caps.
void C3dDevice::UpdateMipmapSetting() {
    if (GetEngineSettings().mipmapOption && (m_textureFilterCaps & D3DPTFILTERCAPS_LINEARMIPLINEAR)) {
        g_mipmapDescFlags[0] = DDSD_MIPMAPCOUNT;
        g_mipmapDescFlags[1] = DDSCAPS_MIPMAP | DDSCAPS_COMPLEX;
    } else {
        g_mipmapDescFlags[0] = g_mipmapDescFlags[1] = 0;
    }
}

void C3dDevice::EvictManagedTextures() {
    if (m_d3d) m_d3d->EvictManagedTextures();
}

void C3dDevice::DescribeBackBuffer(void*& bits, long& pitch, int& bitCount) const {
    if (!m_backBuffer) return;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (FAILED(m_backBuffer->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) return;
    bits = desc.lpSurface;
    pitch = desc.lPitch;
    bitCount = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount);
    m_backBuffer->Unlock(nullptr);
}
