// The native build's device context: no drawing, only the text state the
// font code sets on it, so texts are measured as on a real context.
#pragma once
#include <cstdint>

struct HFONT__;

struct HDC__ {
    HFONT__* font = nullptr;
    std::uint32_t textColour = 0;
    int textsDrawn = 0;
    int shapesDrawn = 0;
};
