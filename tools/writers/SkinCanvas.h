// A picture being drawn by the sample generators: 0xAARRGGBB pixels, top
// row first, with fills, gradients, bevels, simple shapes and the built-in
// lettering. Everything is clipped to the picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class SkinCanvas {
public:
    // Magenta: the colour the client's keyed drawing leaves out.
    static constexpr std::uint32_t kKey = 0xFFFF00FF;

    SkinCanvas(int width, int height, std::uint32_t fill = kKey);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<std::uint32_t>& Pixels() const { return m_pixels; }
    std::uint32_t At(int x, int y) const;

    void Put(int x, int y, std::uint32_t colour);
    void Fill(int x, int y, int w, int h, std::uint32_t colour);
    // From top to bottom colour over the rows of the box.
    void VerticalGradient(int x, int y, int w, int h, std::uint32_t top, std::uint32_t bottom);
    void HorizontalGradient(int x, int y, int w, int h, std::uint32_t left, std::uint32_t right);
    void Outline(int x, int y, int w, int h, std::uint32_t colour);
    // Light top and left edges, dark bottom and right ones: raised, or sunken when swapped.
    void Bevel(int x, int y, int w, int h, std::uint32_t light, std::uint32_t dark);
    void FillCircle(int cx, int cy, int r, std::uint32_t colour);
    // A filled triangle pointing the way given ('u', 'd', 'l', 'r') inside the box.
    void Arrow(int x, int y, int w, int h, char way, std::uint32_t colour);
    // The text in the built-in lettering, its top-left corner at (x, y).
    void Text(int x, int y, const std::string& text, std::uint32_t colour, int scale = 1);
    // The text centred in the box, with a one-pixel shadow when shadow is not 0.
    void CentredText(int x, int y, int w, int h, const std::string& text, std::uint32_t colour,
                     std::uint32_t shadow = 0, int scale = 1);

private:
    int m_width, m_height;
    std::vector<std::uint32_t> m_pixels;
};

// a and b mixed, t of 0 to 256 parts b.
std::uint32_t MixColour(std::uint32_t a, std::uint32_t b, int t);
