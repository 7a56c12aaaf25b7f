// The native build's device: a primary, a back buffer and a save surface in
// memory, a render device that counts what is drawn, and no Direct3D objects.
// The window is silent: a windowed device takes the size it is given.
#include "engine/device/3dDevice.h"

#include "engine/device/SurfaceDoor.h"
#include "engine/device/host/MemorySurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/host/DrawRecorder.h"

namespace {
constexpr long kInvalidArgument = static_cast<long>(0x80070057);
}

// Only forgets the pointer; nothing is freed here.
void CVertexBuffer::Release() { m_buffer = nullptr; }

// Builds the screen format and the surfaces; returns 0 on success. The arguments are checked
// before any surface is made, so a refused call has nothing to undo, though the window is already
// stored.
long C3dDevice::Init(HWND__* window, const std::uint8_t*, const std::uint8_t* guidDevice, int width, int height,
                     int bitsPerPixel, int, unsigned flags) {
    m_hWnd = window;
    if (!window || !guidDevice || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return kInvalidArgument;
    m_fullScreen = (flags & DEVICE_FULLSCREEN) != 0;
    m_width = width;
    m_height = height;
    m_viewportRect = m_screenRect = DeviceRect{0, 0, width, height};
    ScreenFormat& f = m_format;
    f = ScreenFormat{};
    f.flags = 0x40;  // RGB
    // Any depth other than 16 becomes 32 bits with 8-8-8 channels.
    if (bitsPerPixel == 16) {
        f.bitCount = 16;
        f.redMask = 0xF800;
        f.greenMask = 0x07E0;
        f.blueMask = 0x001F;
    } else {
        f.bitCount = 32;
        f.redMask = 0xFF0000;
        f.greenMask = 0x00FF00;
        f.blueMask = 0x0000FF;
    }
    // Must follow the masks, from which the shifts and losses are derived; pixel conversion
    // depends on them.
    ChannelShiftLoss(f.redMask, f.redShift, f.redLoss);
    ChannelShiftLoss(f.greenMask, f.greenShift, f.greenLoss);
    ChannelShiftLoss(f.blueMask, f.blueShift, f.blueLoss);
    ChannelShiftLoss(f.alphaMask, f.alphaShift, f.alphaLoss);
    const auto w = static_cast<unsigned>(width), h = static_cast<unsigned>(height);
    m_primary = new IDirectDrawSurface7(w, h, f.bitCount);
    if (flags & DEVICE_BACKBUFFER) m_backBuffer = new IDirectDrawSurface7(w, h, f.bitCount);
    // Without a back buffer, drawing goes straight to the primary. The target is a second pointer
    // to one of these surfaces, so it takes a reference of its own, which Exit releases
    // separately.
    m_renderTarget = m_backBuffer ? m_backBuffer : m_primary;
    AddSurfaceRef(m_renderTarget);
    m_saveSurface = new IDirectDrawSurface7(w, h, f.bitCount);
    return 0;
}

// Each release also nulls its pointer, so a second Exit is harmless and ShowFrame and Clear then
// return QV_E_NO_PRIMARY.
long C3dDevice::Exit() {
    ReleaseSurfaceRef(m_backBuffer);
    ReleaseSurfaceRef(m_renderTarget);
    ReleaseSurfaceRef(m_primary);
    ReleaseSurfaceRef(m_saveSurface);
    return 0;
}

CRenderer* C3dDevice::CreateRenderer() {
    auto* renderer = new CRenderer(PixelFormatCode(m_format.redMask, m_format.bitCount), new CDrawRecorder);
    renderer->SetScreenSize(m_width, m_height);
    // The guard area reaches 640 pixels past the left and right edges and 480 past the top and
    // bottom: a 640x480 screen gives -640 to 1280 and -480 to 960.
    renderer->SetGuardRect(-640, -480, m_width + 640, m_height + 480);
    return renderer;
}

void C3dDevice::DestroyRenderer(CRenderer* renderer) { delete renderer; }

// Copies rather than swaps, so the back buffer still holds the frame afterwards. With no back
// buffer the frame is already in the primary.
long C3dDevice::ShowFrame(bool) {
    if (!m_primary) return QV_E_NO_PRIMARY;
    if (m_backBuffer) BltSurface(m_primary, nullptr, m_backBuffer, nullptr);
    return 0;
}

long C3dDevice::Clear(std::uint32_t colour) {
    if (!m_renderTarget) return QV_E_NO_PRIMARY;
    // Red is taken from bits 16 to 23 here, whereas CTexture::Fill expects it in the low byte.
    FillSurface(m_renderTarget, nullptr, ToScreenPixel((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    return 0;
}

// There is no depth buffer in this build; the result only tells whether a target exists.
long C3dDevice::ClearZBuffer() { return m_renderTarget ? 0 : QV_E_NO_PRIMARY; }

void C3dDevice::RestoreSurfaces() {}

// Keeps one copy of the target for RestoreTarget; a later save overwrites it.
void C3dDevice::SaveTarget() {
    if (m_saveSurface && m_renderTarget) BltSurface(m_saveSurface, nullptr, m_renderTarget, nullptr);
}

void C3dDevice::RestoreTarget() {
    if (m_saveSurface && m_renderTarget) BltSurface(m_renderTarget, nullptr, m_saveSurface, nullptr);
}

void C3dDevice::FlipToGdiSurface() {}

// No filtering capabilities here: never mip-mapped.
void C3dDevice::UpdateMipmapSetting() { g_mipmapDescFlags[0] = g_mipmapDescFlags[1] = 0; }

// Quads are not rasterised here: the offset stays as it is.
bool C3dDevice::CalibrateTexelOffset() { return false; }

void C3dDevice::EvictManagedTextures() {}

// The lock serves only to learn the address, pitch and depth, and is given back before returning.
// If it fails, the three outputs keep the caller's values, so they should be initialised
// beforehand.
void C3dDevice::DescribeBackBuffer(void*& bits, long& pitch, int& bitCount) const {
    SurfaceView view;
    if (!LockSurface(m_backBuffer, nullptr, SurfaceAccess::ReadWrite, view)) return;
    bits = view.bits;
    pitch = view.pitch;
    bitCount = view.bitCount;
    UnlockSurface(m_backBuffer, nullptr);
}
