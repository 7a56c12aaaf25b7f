// The device's rules that need no DirectX: pixel formats, texture sizes, the
// projection, palettes and the image surfaces. Both backings of the device share them.
#include <cmath>
#include <cstring>

#include "engine/device/3dDevice.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "platform/box/ErrorBox.h"

C3dDevice g_3dDevice;
float g_texelOffsetU = 0.5f;
float g_texelOffsetV = 0.5f;
int g_twoStageLightmap = 1;
std::uint32_t g_mipmapDescFlags[2] = {0, 0};

C3dDevice::C3dDevice() = default;

// The shift is the mask's lowest set bit and the loss is how many low bits an 8-bit value drops to
// fit. Mask 0x07E0 spans bits 5 to 10, giving shift 5 and loss 2. A zero mask returns early, as
// the bit searches would find no bit to stop at; its loss of 8 turns the channel into 0.
void ChannelShiftLoss(std::uint32_t mask, int& shift, int& loss) {
    if (mask == 0) {
        shift = 0;
        loss = 8;
        return;
    }
    shift = 0;
    while (!(mask & (1u << shift))) ++shift;
    int high = 31;
    while (!(mask & (1u << high))) --high;
    loss = 8 - (high - shift + 1);
    if (loss < 0) loss = 0;  // wider than 8 bits: keep the top 8
}

// Rounds each side up to a power of two, then applies the minimum and last the maximum, where 0
// means no cap. If the sides are too unequal, the shorter one is raised: 300x20 becomes 512x32,
// and a maxAspect of 8 makes it 512x64.
void FitTextureSizeWithin(const TextureLimits& limits, unsigned& width, unsigned& height) {
    auto fit = [](unsigned v, unsigned lo, unsigned hi) {
        unsigned p = 1;
        while (p < v && p < 0x80000000u) p <<= 1;
        if (p < lo) p = lo;
        if (hi && p > hi) p = hi;
        return p;
    };
    width = fit(width, limits.minWidth, limits.maxWidth);
    height = fit(height, limits.minHeight, limits.maxHeight);
    const unsigned a = limits.maxAspect;
    if (a != 0 && width && height) {
        if (width / height > a) height = width / a;
        if (height / width > a) width = height / a;
    }
}

int PixelFormatCode(std::uint32_t redMask, int bitCount) {
    if (redMask == 0xF800) return PF_565;
    if (redMask == 0x7C00) return PF_555;
    if (redMask == 0x001F) {
        ErrorMsg("BGR 565 MODE. NOT SUPPORTED");
        return PF_565;
    }
    if (bitCount == 32) return PF_8888;
    ErrorMsg("NOT SUPPORTED MODE");
    return PF_UNSUPPORTED;
}

long BuildProjectionMatrix(float m[4][4], float fov, float aspect, float zNear, float zFar) {
    const float s = std::sin(fov * 0.5f);
    // Both values are divisors below; m is left untouched on this failure.
    if (std::fabs(zFar - zNear) < 0.01f || std::fabs(s) < 0.01f) return static_cast<long>(0x80070057);
    std::memset(m, 0, sizeof(float) * 16);
    const float c = std::cos(fov * 0.5f);
    // Depth maps zNear to 0 and zFar to 1 after the divide by w, which m[2][3] sets to z. With
    // zNear 1 and zFar 5, q is 1.25, and z = 5 gives (6.25 - 1.25) / 5 = 1.
    const float q = zFar / (zFar - zNear);
    m[0][0] = aspect * c / s;
    m[1][1] = c / s;
    m[2][2] = q;
    m[2][3] = 1.0f;
    m[3][2] = -q * zNear;
    return 0;
}



CTexture* C3dDevice::CreateImageSurface(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    if (m_limits.maxWidth >= static_cast<unsigned>(width) && m_limits.maxHeight >= static_cast<unsigned>(height))
        return CreateTexture(width, height, TF_1555, nullptr);
    return new CBltSurface(m_width, m_height);
}

void C3dDevice::ConvertPalette(std::uint32_t* dst, const std::uint8_t* palette, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t r = palette[i * 4], g = palette[i * 4 + 1], b = palette[i * 4 + 2];
        // Near-magenta becomes a dark grey with the top (alpha) bit clear, while other colours get
        // that bit set: 255, 128, 0 gives 0xFE00. The fourth byte of each entry is not read.
        dst[i] = (r >= 254 && g <= 3 && b >= 254) ? 0x0421u : (0x8000u | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    }
}

std::uint32_t C3dDevice::ToScreenPixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue) const {
    const ScreenFormat& f = m_format;
    // Each channel drops its low bits, then moves to its place. In a 565 format, magenta gives 31
    // << 11 | 31 = 0xF81F.
    return (red >> f.redLoss) << f.redShift | (green >> f.greenLoss) << f.greenShift | (blue >> f.blueLoss)
                                                                                          << f.blueShift;
}

std::uint32_t C3dDevice::ScreenMagenta() const { return ToScreenPixel(255, 0, 255); }
