// The native build's device surface: pixels in memory, with the key colour and
// reference count the DirectDraw surfaces have. Only the native backings of
// the device see inside it.
#pragma once
#include <cstdint>
#include <vector>

struct IDirectDrawSurface7 {
    IDirectDrawSurface7(unsigned w, unsigned h, int depth) : width(w), height(h), bitCount(depth) {
        pitch = static_cast<long>(w) * (depth / 8);
        bits.assign(static_cast<std::size_t>(pitch) * h, 0);
    }

    unsigned width;
    unsigned height;
    int bitCount;
    long pitch = 0;
    std::vector<std::uint8_t> bits;
    int texelFormat = -1;  // a TextureFormat for a texture surface, -1 for one in the screen's format
    bool keyed = false;
    std::uint32_t key = 0;
    int references = 1;
    int locks = 0;
};
