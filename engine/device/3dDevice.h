// The DirectDraw 7 / Direct3D 7 device of the program: the one owner of the
// DirectDraw object, the primary, back, Z and save surfaces and the Direct3D
// device. Main thread only, except that texture surfaces may be created by the
// model-loading thread (the cooperative level is multithreaded).
#pragma once
#include <cstdint>

#include "platform/win/Win.h"
#include <ddraw.h>
#include <d3d.h>

class CRenderer;
class CTexture;

// The device's own result codes.
enum : long {
    QV_E_DEVICE_FAIL = static_cast<long>(0x82000000),
    QV_E_NO_DDRAW = static_cast<long>(0x82000001),
    QV_E_COOPLEVEL = static_cast<long>(0x82000002),
    QV_E_NO_D3D = static_cast<long>(0x82000003),
    QV_E_NO_D3DDEVICE = static_cast<long>(0x82000004),
    QV_E_ZBUFFER = static_cast<long>(0x82000005),
    QV_E_VIEWPORT = static_cast<long>(0x82000006),
    QV_E_PRIMARY = static_cast<long>(0x82000007),
    QV_E_CLIPPER = static_cast<long>(0x82000008),
    QV_E_DISPLAYMODE = static_cast<long>(0x82000009),
    QV_E_BACKBUFFER = static_cast<long>(0x8200000a),
    QV_E_STILL_REFERENCED = static_cast<long>(0x8200000b),
    QV_E_NO_PRIMARY = static_cast<long>(0x8200000e),
};

// Set-up flags of Init.
enum : unsigned {
    DEVICE_FULLSCREEN = 0x01,
    DEVICE_BACKBUFFER = 0x02,
    DEVICE_STENCIL = 0x08,
    DEVICE_KEEP_FPU = 0x10,
};

// Renderer pixel-format codes.
enum { PF_UNSUPPORTED = -1, PF_565 = 2, PF_555 = 3, PF_8888 = 4 };

// Limits that FitTextureSize applies (from the device capabilities).
struct TextureLimits {
    unsigned minWidth = 0, minHeight = 0;
    unsigned maxWidth = 256, maxHeight = 256;
    unsigned maxAspect = 0;  // 0: no limit
};

// A Direct3D vertex buffer of a model mesh. Nothing fills one, so it stays empty.
class CVertexBuffer {
public:
    void Release();

    unsigned m_capacity = 0;
    unsigned m_stride = 0;
    unsigned m_used = 0;
    IDirect3DVertexBuffer7* m_buffer = nullptr;
};

// Channel position and precision loss of a mask: a zero mask gives 0 and 8.
void ChannelShiftLoss(std::uint32_t mask, int& shift, int& loss);
// Fits a texture size to powers of two within the limits.
void FitTextureSizeWithin(const TextureLimits& limits, unsigned& width, unsigned& height);
// Renderer pixel-format code of a screen; shows a box for the formats it refuses.
int PixelFormatCode(std::uint32_t redMask, int bitCount);
// Z-buffer enumeration: context is a ZFormatChoice. The first 16-bit match
// wins, else the last match.
struct ZFormatChoice {
    DWORD wantedFlags = 0;
    bool found = false;
    DDPIXELFORMAT format{};
};
HRESULT CALLBACK ChooseZBufferFormat(DDPIXELFORMAT* format, void* context);
// Perspective matrix (row-major 4x4); refuses a degenerate frustum.
long BuildProjectionMatrix(float matrix[4][4], float fov, float aspect, float zNear, float zFar);

class C3dDevice {
public:
    C3dDevice();
    C3dDevice(const C3dDevice&) = delete;
    C3dDevice& operator=(const C3dDevice&) = delete;

    // Null guidDriver (or all zero): the primary display driver. A null or all
    // zero guidDevice takes the hardware device. Negative result on failure;
    // the device is then empty again.
    long Init(HWND__* window, const std::uint8_t* guidDriver, const std::uint8_t* guidDevice, int width, int height,
              int bitsPerPixel, int refreshRate, unsigned flags);
    long Exit();
    // The renderer, owned by the caller; also fixes the texture limits and the texel offsets.
    CRenderer* CreateRenderer();
    void DestroyRenderer(CRenderer* renderer);

    long ShowFrame(bool waitVerticalBlank);
    long Clear(std::uint32_t colour);
    long ClearZBuffer();
    void RestoreSurfaces();
    void SaveTarget();
    void RestoreTarget();
    void FlipToGdiSurface();

    // A surface for a picture of w x h: a texture when the device can make one, else a scaling surface.
    CTexture* CreateImageSurface(int width, int height);
    // 16-bit 1-5-5-5 values, one per 32-bit slot; magenta becomes 0x0421.
    static void ConvertPalette(std::uint32_t* dst, const std::uint8_t* palette, int count);
    void FitTextureSize(unsigned& width, unsigned& height) const { FitTextureSizeWithin(m_limits, width, height); }
    void UpdateMipmapSetting();
    bool CalibrateTexelOffset();

    bool IsFullScreen() const { return m_fullScreen; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The screen's magenta, in screen pixels.
    std::uint32_t ScreenMagenta() const;
    // An 8-bit-per-channel colour as a screen pixel.
    std::uint32_t ToScreenPixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue) const;

    HWND m_hWnd = nullptr;
    int m_width = 0;
    int m_height = 0;
    RECT m_screenRect{};
    RECT m_viewportRect{};
    IDirectDrawSurface7* m_primary = nullptr;
    IDirectDrawSurface7* m_backBuffer = nullptr;
    IDirectDrawSurface7* m_renderTarget = nullptr;
    IDirectDrawSurface7* m_zBuffer = nullptr;
    IDirectDrawSurface7* m_saveSurface = nullptr;
    IDirect3DDevice7* m_device = nullptr;
    IDirectDraw7* m_ddraw = nullptr;
    IDirect3D7* m_d3d = nullptr;
    D3DDEVICEDESC7 m_caps{};
    DWORD m_zMemory = 0;
    DDPIXELFORMAT m_zFormat{};
    DDSURFACEDESC2 m_primaryDesc{};
    bool m_fullScreen = false;
    int m_redShift = 0, m_greenShift = 0, m_blueShift = 0, m_alphaShift = 0;
    int m_redLoss = 8, m_greenLoss = 8, m_blueLoss = 8, m_alphaLoss = 8;
    int m_bitCount = 0;
    std::uint32_t m_redMask = 0, m_greenMask = 0, m_blueMask = 0, m_alphaMask = 0;
    TextureLimits m_limits;

private:
    long SetUpEnvironment(const GUID* driver, const GUID& device, int width, int height, int bpp, int refresh,
                          unsigned flags);
    long CreateBuffersFullScreen(int width, int height, int bpp, int refresh, unsigned flags);
    long CreateBuffersWindowed(unsigned flags);
    long FinishBuffers();
    HRESULT CreateScreenSizedSurface(DWORD caps, IDirectDrawSurface7** out);
    long CreateDirect3D(const GUID& device, unsigned flags);
    long CreateZBuffer();
    void SetDefaultStates();
    void UpdateScreenRect();
};

extern C3dDevice g_3dDevice;
extern float g_texelOffsetU;
extern float g_texelOffsetV;
extern int g_twoStageLightmap;
// Surface-description flag and caps added to every texture while mip-mapping is on.
extern DWORD g_mipmapDescFlags[2];
