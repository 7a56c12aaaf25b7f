// The native build's font: fixed metrics from the size alone. A character
// below 0x80 is half the height wide, any other the whole height.
#pragma once

struct HFONT__ {
    int height;
    bool bold;

    int Width(wchar_t c) const { return c < 0x80 ? (height + 1) / 2 : height; }
};
