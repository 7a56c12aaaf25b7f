// Conversion of 0xAARRGGBB pixels into the texel formats of the textures.
#pragma once
#include <cstdint>

enum TextureFormat { TF_1555 = 0, TF_4444 = 1, TF_565 = 2, TF_NONE = 3, TF_8888 = 4 };

// The texel of a pixel; false when the texel must keep its old content (a
// magenta pixel of a 5-6-5 texture with black-is-transparent) or the format
// converts nothing.
inline bool ConvertTexel(int format, std::uint32_t argb, bool blackIsTransparent, std::uint32_t& texel) {
    const std::uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    switch (format) {
    case TF_1555: {
        std::uint32_t v = (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
        if (v == 0xFC1F || (blackIsTransparent && (v & 0x7FFF) == 0)) v = 0;
        texel = v;
        return true;
    }
    case TF_4444: {
        const std::uint32_t colour = (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4);
        if (colour == 0xF0F || (blackIsTransparent && colour == 0))
            texel = 0;
        else
            texel = (a >> 4) << 12 | colour;
        return true;
    }
    case TF_565: {
        const std::uint32_t v = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
        if (blackIsTransparent && v == 0xF81F) return false;
        texel = v;
        return true;
    }
    case TF_8888:
        texel = argb;
        return true;
    default:
        return false;
    }
}

// Mip levels of a fitted texture size (with mip-mapping on).
inline int MipmapCount(unsigned width, unsigned height) {
    if (width <= 2) return 1;
    int count = 1;
    unsigned e = 2;
    while (e < height) {
        ++count;
        e = 1u << count;
        if (e >= width) break;
    }
    return count;
}
