// Where the letters of a graffiti text go in its 384 x 384 texture: one
// 32 x 32 glyph cell of the alphabet image per drawn character, lines of
// 352 pixels, 36 pixels apart, shorter texts starting lower. Every blit is
// clipped to the texture, so a long text loses its overflowing lines only.
#pragma once
#include <string>
#include <vector>

struct GraffitiBlit {
    int glyph;
    int srcX, srcY;  // in the alphabet image (8 glyphs a row)
    int dstX, dstY;
    int width, height;
};

constexpr int kGraffitiTextureSize = 384;
// The text is taken up to its first NUL and at most this many bytes: the
// whole 80-byte field of the unit's packet, which need not end in a NUL.
constexpr std::size_t kGraffitiTextMax = 80;

// The text as the graffiti keeps it.
std::string GraffitiText(const char* text);
std::vector<GraffitiBlit> LayoutGraffiti(const std::string& text);
