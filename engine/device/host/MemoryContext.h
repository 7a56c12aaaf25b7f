// The native build's device context: the text state the font code sets on
// it, so texts are measured as on a real context, and the pixels of the
// section selected into it, where texts leave their ink.
#pragma once
#include <cstdint>

struct HFONT__;

struct HDC__ {
    HFONT__* font = nullptr;
    std::uint32_t textColour = 0;
    int textsDrawn = 0;
    int shapesDrawn = 0;
    std::uint32_t* pixels = nullptr;  // 0x00RRGGBB, as a section holds them; null without one
    unsigned width = 0, height = 0;
};
