// Small drawing helpers shared by the controls: colour triples to GDI order
// and the pixel size of a named interface picture.
#pragma once
#include <cstdint>

// (r, g, b) as a GDI colour, red in the low byte.
inline std::uint32_t RgbToGdi(const int rgb[3]) {
    return static_cast<std::uint32_t>(rgb[0] & 0xFF) | static_cast<std::uint32_t>(rgb[1] & 0xFF) << 8 |
           static_cast<std::uint32_t>(rgb[2] & 0xFF) << 16;
}

inline void SetRgb(int rgb[3], int r, int g, int b) {
    rgb[0] = r;
    rgb[1] = g;
    rgb[2] = b;
}

// The size of a bitmap, looked up through the skin when the service is not 0
// (or always with alwaysSkin); false, and nothing written, when it does not load.
bool MeasureBitmap(const char* name, bool alwaysSkin, int* w, int* h);

class UIWindow;

// The bitmap bar of the picture gauges: left piece, one middle column per
// pixel of (width - 8) x percent / 100, right piece; blue from 25 percent,
// red below; nothing for 0.
void DrawGaugePieces(UIWindow* window, float percent);
