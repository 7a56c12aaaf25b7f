// Reading back a surface's pixels and probing them for colours.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/device/3dDeviceDx.h"

// A surface's pixels as 0xFFRRGGBB, top row first, through the screen's masks.
struct Readback {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; }

    // The rectangle (left, top, width x height) of a surface in the screen's format.
    bool Read(IDirectDrawSurface7* surface, int left, int top, int w, int h) {
        const ScreenFormat& d = g_3dDevice.GetScreenFormat();
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof desc;
        if (!surface || FAILED(surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr))) return false;
        width = w;
        height = h;
        pixels.resize(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(desc.lpSurface) + static_cast<std::size_t>(top + y) * desc.lPitch;
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = d.bitCount == 16 ? reinterpret_cast<const std::uint16_t*>(row)[left + x]
                                                           : reinterpret_cast<const std::uint32_t*>(row)[left + x];
                const std::uint32_t r = ((p & d.redMask) >> d.redShift) << d.redLoss;
                const std::uint32_t g = ((p & d.greenMask) >> d.greenShift) << d.greenLoss;
                const std::uint32_t b = ((p & d.blueMask) >> d.blueShift) << d.blueLoss;
                pixels[static_cast<std::size_t>(y) * w + x] = 0xFF000000 | r << 16 | g << 8 | b;
            }
        }
        surface->Unlock(nullptr);
        return true;
    }
    // The whole render target.
    bool ReadFrame() { return Read(g_3dDevice.GetRenderTarget(), 0, 0, g_3dDevice.GetWidth(), g_3dDevice.GetHeight()); }
};

// Every channel of the 0xRRGGBB colours within tolerance.
inline bool NearRgb(std::uint32_t got, std::uint32_t want, int tolerance = 40) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Pixels of the rectangle near the colour.
inline int CountNear(const Readback& f, int left, int top, int w, int h, std::uint32_t colour, int tolerance = 40) {
    int n = 0;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) n += NearRgb(f.At(x, y), colour, tolerance);
    return n;
}

// Pixels of a w x h rectangle near the colour in one of the two places and not in the other:
// how much two renderings (or two spots of one) differ in that colour.
inline int CountNearDiffering(const Readback& a, int ax, int ay, const Readback& b, int bx, int by, int w, int h,
                              std::uint32_t colour) {
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            n += NearRgb(a.At(ax + x, ay + y), colour) != NearRgb(b.At(bx + x, by + y), colour);
    return n;
}
