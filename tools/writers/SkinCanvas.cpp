/*
 * Draws boxes, gradients, edges, circles, arrows and lettering into an array of pixels kept in
 * memory row by row. Circles and arrows are set pixel by pixel through Put, while the other shapes
 * and the text are built from Fill. Those two do the clipping, so the shapes may reach past the
 * picture's edges. Drawing replaces a pixel outright, alpha included, so the order of calls
 * decides what stays visible.
 */
#include "tools/writers/SkinCanvas.h"

#include "tools/writers/PixelFont.h"

#include <algorithm>
#include <cstdlib>

std::uint32_t MixColour(std::uint32_t a, std::uint32_t b, int t) {
    std::uint32_t out = 0;
    // Each 8-bit channel, alpha included, is mixed on its own so that nothing carries into its
    // neighbour. From 0 to 255 with t = 128 gives 255 * 128 / 256 = 127, and t = 256 gives b
    // exactly.
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(ca + (cb - ca) * t / 256) << shift;
    }
    return out;
}

// Sizes below 1 are raised to 1. The pixel count uses m_width and m_height, so they must stay
// declared before m_pixels.
SkinCanvas::SkinCanvas(int width, int height, std::uint32_t fill)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, fill) {}

std::uint32_t SkinCanvas::At(int x, int y) const {
    // Reading outside the picture gives 0, which is not kKey and can also be the value of a real
    // pixel.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void SkinCanvas::Put(int x, int y, std::uint32_t colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<std::size_t>(y) * m_width + x] = colour;
}

void SkinCanvas::Fill(int x, int y, int w, int h, std::uint32_t colour) {
    // The loop limits are cut to the picture beforehand, so a zero or negative width or height
    // draws nothing.
    for (int row = std::max(y, 0); row < std::min(y + h, m_height); ++row)
        for (int col = std::max(x, 0); col < std::min(x + w, m_width); ++col)
            m_pixels[static_cast<std::size_t>(row) * m_width + col] = colour;
}

void SkinCanvas::VerticalGradient(int x, int y, int w, int h, std::uint32_t top, std::uint32_t bottom) {
    // Dividing by h - 1 lets the last row reach the bottom colour exactly: with h = 5, t runs 0,
    // 64, 128, 192, 256. A single row takes the top colour.
    for (int row = 0; row < h; ++row) Fill(x, y + row, w, 1, MixColour(top, bottom, h > 1 ? row * 256 / (h - 1) : 0));
}

void SkinCanvas::HorizontalGradient(int x, int y, int w, int h, std::uint32_t left, std::uint32_t right) {
    for (int col = 0; col < w; ++col)
        Fill(x + col, y, 1, h, MixColour(left, right, w > 1 ? col * 256 / (w - 1) : 0));
}

void SkinCanvas::Outline(int x, int y, int w, int h, std::uint32_t colour) {
    Fill(x, y, w, 1, colour);
    Fill(x, y + h - 1, w, 1, colour);
    Fill(x, y, 1, h, colour);
    Fill(x + w - 1, y, 1, h, colour);
}

void SkinCanvas::Bevel(int x, int y, int w, int h, std::uint32_t light, std::uint32_t dark) {
    Fill(x, y, w, 1, light);
    Fill(x, y, 1, h, light);
    // The dark edges come last and so own the top-right and bottom-left corners.
    Fill(x, y + h - 1, w, 1, dark);
    Fill(x + w - 1, y, 1, h, dark);
}

void SkinCanvas::FillCircle(int cx, int cy, int r, std::uint32_t colour) {
    // The extra r in the limit rounds the shape outwards: r = 2 gives a limit of 6, so (2, 1) with
    // 5 is filled and (2, 2) with 8 is not.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r * r + r) Put(cx + dx, cy + dy, colour);
}

void SkinCanvas::Arrow(int x, int y, int w, int h, char way, std::uint32_t colour) {
    const bool upright = way == 'u' || way == 'd';
    // Length runs along the pointing direction and breadth across it, so one loop serves all four
    // ways.
    const int length = upright ? h : w, breadth = upright ? w : h;
    for (int i = 0; i < length; ++i) {
        // i counts from the tip.
        const int half = (breadth / 2) * i / std::max(length - 1, 1);
        // With breadth 7 and length 4, half goes 0, 1, 2, 3 and the rows are 1, 3, 5 and 7 pixels
        // wide.
        const int mid = breadth / 2;
        // An even breadth needs the second limit: breadth 8 gives mid 4 and half up to 4, so j
        // would reach 8, one past the box.
        for (int j = mid - half; j <= mid + half && j < breadth; ++j) {
            switch (way) {
            case 'u': Put(x + j, y + i, colour); break;
            case 'd': Put(x + j, y + h - 1 - i, colour); break;
            case 'l': Put(x + i, y + j, colour); break;
            default: Put(x + w - 1 - i, y + j, colour); break;
            }
        }
    }
}

void SkinCanvas::Text(int x, int y, const std::string& text, std::uint32_t colour, int scale) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A glyph is five column bytes with the top row in bit 0. Characters advance by six
        // columns, which leaves one blank between them.
        const unsigned char* glyph = PixelFontGlyph(text[i]);
        const int left = x + static_cast<int>(i) * 6 * scale;
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < kPixelFontHeight; ++row)
                if (glyph[col] >> row & 1) Fill(left + col * scale, y + row * scale, scale, scale, colour);
    }
}

void SkinCanvas::CentredText(int x, int y, int w, int h, const std::string& text, std::uint32_t colour,
                             std::uint32_t shadow, int scale) {
    const int tx = x + (w - PixelFontWidth(text, scale)) / 2;
    // The + 1 puts an odd spare row above the text: 3 spare rows become 2 above and 1 below.
    const int ty = y + (h - kPixelFontHeight * scale + 1) / 2;
    // The shadow goes first so that the text covers it where they overlap; its offset stays one
    // pixel at any scale.
    if (shadow) Text(tx + 1, ty + 1, text, shadow, scale);
    Text(tx, ty, text, colour, scale);
}
