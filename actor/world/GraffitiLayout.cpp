/*
 * Turns a graffiti text into a list of clipped copy rectangles. GraffitiText bounds the raw field;
 * LayoutGraffiti walks the characters with a pen, asks Glyph for cell and advance, wraps at words
 * and at the line width, and emits a blit for each glyph that still shows.
 */
#include "actor/world/GraffitiLayout.h"

#include <cstring>

namespace {

constexpr int kLineWidth = 352;
constexpr int kLineHeight = 36;
constexpr int kCell = 32;

// The glyph (-1: not drawn) and advance of a character; a blank keeps the previous advance.
bool Glyph(char c, int* glyph, int* advance) {
    if (c >= 'A' && c <= 'Z') return *glyph = c - 'A', *advance = kCell, true;
    if (c >= 'a' && c <= 'z') return *glyph = 26 + c - 'a', *advance = kCell, true;
    if (c >= '0' && c <= '9') return *glyph = 54 + c - '0', *advance = kCell, true;
    if (c == '?') return *glyph = 53, *advance = 16, true;
    if (c == '!') return *glyph = 54, *advance = 16, true;  // the image keeps no cell of its own for it
    if (c == ' ') return *glyph = -1, false;
    *glyph = -1;
    *advance = 16;
    return true;
}

}  // namespace

std::string GraffitiText(const char* text) {
    if (!text) return {};
    std::size_t n = 0;
    while (n < kGraffitiTextMax && text[n]) ++n;
    return std::string(text, n);
}

std::vector<GraffitiBlit> LayoutGraffiti(const std::string& text) {
    std::vector<GraffitiBlit> blits;
    const int length = static_cast<int>(text.size());
    int penX = 0;
    // The integer division moves the start up one line per 24 characters: 80 give 64 / 24 = 2, so
    // y 72, while 10 give 5, so y 180.
    int penY = (144 - length) / 24 * kLineHeight;
    int advance = length;
    for (int i = 0; i < length; ++i) {
        int glyph = -1;
        if (!Glyph(text[static_cast<std::size_t>(i)], &glyph, &advance)) {
            int word = 0;
            for (int k = i + 1; k < length && text[static_cast<std::size_t>(k)] != ' '; ++k) ++word;
            if (penX + kCell * word >= kLineWidth) penX = 0, penY += kLineHeight;
        }
        // Reaching 352 already wraps, so a line holds ten 32-pixel letters at x 0 to 288; an
        // eleventh would end at 320 + 32.
        if (penX + advance >= kLineWidth) penX = 0, penY += kLineHeight;
        if (glyph >= 0) {
            GraffitiBlit b{glyph, glyph % 8 * kCell, glyph / 8 * kCell, penX, penY, advance, kCell};
            // Clipped to the texture: the glyph cell is 32 wide, the texture 384 on a side.
            if (b.width > kCell) b.width = kCell;
            if (b.dstY < 0) b.height += b.dstY, b.srcY -= b.dstY, b.dstY = 0;
            if (b.dstX + b.width > kGraffitiTextureSize) b.width = kGraffitiTextureSize - b.dstX;
            // A line at y 360 keeps 24 of its 32 rows; one at 396 gets a negative height and is
            // dropped below.
            if (b.dstY + b.height > kGraffitiTextureSize) b.height = kGraffitiTextureSize - b.dstY;
            if (b.width > 0 && b.height > 0) blits.push_back(b);
        }
        penX += advance;
    }
    return blits;
}
