// The DirectDraw 7 / Direct3D 7 device of the program: the one owner of the
// DirectDraw object, the primary, back, Z and save surfaces and the Direct3D
// device. Main thread only, except that texture surfaces may be created by the
// model-loading thread (the cooperative level is multithreaded). No DirectX
// here: its objects are opaque, and code that works on them includes
// engine/device/3dDeviceDx.h.
#pragma once
#include <cstdint>

struct HWND__;
struct _GUID;
struct IDirect3D7;
struct IDirect3DDevice7;
struct IDirect3DVertexBuffer7;
struct IDirectDraw7;
struct IDirectDrawSurface7;

class CRenderer;
class CDibSurface;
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

// A rectangle of screen or client pixels, right and bottom outside it.
struct DeviceRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Limits that FitTextureSize applies (from the device capabilities).
struct TextureLimits {
    unsigned minWidth = 0, minHeight = 0;
    unsigned maxWidth = 256, maxHeight = 256;
    unsigned maxAspect = 0;  // 0: no limit
};

// The screen's pixel format as the primary surface reported it, and where
// each 8-bit channel lands: (value >> loss) << shift. A zero mask has shift 0
// and loss 8.
struct ScreenFormat {
    std::uint32_t flags = 0;  // the pixel-format flags
    std::uint32_t fourCC = 0;
    int bitCount = 0;
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
    int redShift = 0, greenShift = 0, blueShift = 0, alphaShift = 0;
    int redLoss = 8, greenLoss = 8, blueLoss = 8, alphaLoss = 8;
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
    // A window surface of w x h filled with the key colour, owned by the caller.
    CDibSurface* CreateWndSurface(int width, int height);
    // 16-bit 1-5-5-5 values, one per 32-bit slot; magenta becomes 0x0421.
    static void ConvertPalette(std::uint32_t* dst, const std::uint8_t* palette, int count);
    void FitTextureSize(unsigned& width, unsigned& height) const { FitTextureSizeWithin(m_limits, width, height); }
    void UpdateMipmapSetting();
    bool CalibrateTexelOffset();

    // Drops the video-memory copies of the managed textures.
    void EvictManagedTextures();
    // Locks the back buffer once to learn where its pixels are; leaves the
    // arguments as they are without a back buffer or when the lock fails.
    void DescribeBackBuffer(void*& bits, long& pitch, int& bitCount) const;

    bool IsFullScreen() const { return m_fullScreen; }
    HWND__* GetWindow() const { return m_hWnd; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The client area on the screen, as of the last windowed present.
    const DeviceRect& GetScreenRect() const { return m_screenRect; }
    const ScreenFormat& GetScreenFormat() const { return m_format; }
    // The screen's magenta, in screen pixels.
    std::uint32_t ScreenMagenta() const;
    // An 8-bit-per-channel colour as a screen pixel.
    std::uint32_t ToScreenPixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue) const;

    // The DirectX objects, null while the device is empty; opaque outside
    // engine/device/, the render device backing and tests.
    IDirectDraw7* GetDirectDraw() const { return m_ddraw; }
    IDirect3D7* GetDirect3D() const { return m_d3d; }
    IDirect3DDevice7* GetD3dDevice() const { return m_device; }
    IDirectDrawSurface7* GetPrimary() const { return m_primary; }
    IDirectDrawSurface7* GetBackBuffer() const { return m_backBuffer; }
    IDirectDrawSurface7* GetRenderTarget() const { return m_renderTarget; }

private:
    friend class C3dDeviceTestAccess;  // tests only

    long SetUpEnvironment(const _GUID* driver, const _GUID& device, int width, int height, int bpp, int refresh,
                          unsigned flags);
    long CreateBuffersFullScreen(int width, int height, int bpp, int refresh, unsigned flags);
    long CreateBuffersWindowed(unsigned flags);
    long FinishBuffers();
    long CreateScreenSizedSurface(std::uint32_t caps, IDirectDrawSurface7** out);
    long CreateDirect3D(const _GUID& device);
    long CreateZBuffer(const _GUID& device, unsigned flags);
    void SetDefaultStates();
    void UpdateScreenRect();

    HWND__* m_hWnd = nullptr;
    int m_width = 0;
    int m_height = 0;
    DeviceRect m_screenRect;
    DeviceRect m_viewportRect;
    IDirectDrawSurface7* m_primary = nullptr;
    IDirectDrawSurface7* m_backBuffer = nullptr;
    IDirectDrawSurface7* m_renderTarget = nullptr;
    IDirectDrawSurface7* m_zBuffer = nullptr;
    IDirectDrawSurface7* m_saveSurface = nullptr;
    IDirect3DDevice7* m_device = nullptr;
    IDirectDraw7* m_ddraw = nullptr;
    IDirect3D7* m_d3d = nullptr;
    // The texture filter capabilities as the device last reported them.
    std::uint32_t m_textureFilterCaps = 0;
    std::uint32_t m_zMemory = 0;
    bool m_fullScreen = false;
    ScreenFormat m_format;
    TextureLimits m_limits;
};

extern C3dDevice g_3dDevice;
extern float g_texelOffsetU;
extern float g_texelOffsetV;
extern int g_twoStageLightmap;
// Surface-description flag and caps added to every texture while mip-mapping is on.
extern std::uint32_t g_mipmapDescFlags[2];
