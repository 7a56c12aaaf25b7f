// Text and boxes drawn straight onto the frame: the few engine texts on the
// render target, and the untextured rectangle of the 2D overlay.
#pragma once
#include <cstdint>

// Draws text (font type 0, 12 pixels, not bold, transparent background) onto
// the render target now; nothing when the device has no render target.
// colour: red in the low byte.
void DrawTextOnBackBuffer(int x, int y, const char* text, std::uint32_t colour);

// Adds a box of colour 0xAARRGGBB to the overlay list; 0 (nothing drawn) when
// the alpha byte is 0 or there is no renderer.
int DrawFilledBox(int x, int y, int width, int height, std::uint32_t colour);
