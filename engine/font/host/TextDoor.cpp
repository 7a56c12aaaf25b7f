// Texts measured with the fonts' fixed metrics. A drawn character leaves a
// solid box of ink in the text colour, its advance wide (less the column
// between characters) and the font's height high, on the context's section;
// a blank leaves none.
#include "engine/font/TextDoor.h"

#include <algorithm>

#include "engine/device/host/MemoryContext.h"
#include "engine/font/host/MemoryFont.h"

namespace {
bool DoubleByte(unsigned codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}
}  // namespace

void* BeginContextText(HDC__* dc) { return dc ? dc->font : nullptr; }

void EndContextText(HDC__* dc, void* previousFont) {
    if (dc) dc->font = static_cast<HFONT__*>(previousFont);
}

void SetContextTextColour(HDC__* dc, std::uint32_t colour) {
    if (dc) dc->textColour = colour;
}

void SelectContextFont(HDC__* dc, HFONT__* font) {
    if (dc) dc->font = font;
}

// A lead byte of a double-byte code page and the byte after it make one
// character; a lead byte at the end stands alone.
int WidenText(unsigned codePage, const char* text, int length, wchar_t* out, int room) {
    if (!text || length <= 0 || !out) return 0;
    const bool wide = DoubleByte(codePage);
    int n = 0;
    for (int i = 0; i < length && n < room; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (wide && b >= 0x81 && b <= 0xFE && i + 1 < length) {
            out[n++] = static_cast<wchar_t>(b << 8 | static_cast<unsigned char>(text[++i]));
        } else {
            out[n++] = static_cast<wchar_t>(b);
        }
    }
    return n;
}

int DrawWideText(HDC__* dc, int x, int y, const wchar_t* text, int count) {
    if (!dc || !text || count < 0) return 0;
    ++dc->textsDrawn;
    if (!dc->font || !dc->pixels) return 1;
    // A colour reference holds red in its low byte.
    const std::uint32_t c = dc->textColour;
    const std::uint32_t ink = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    const long long w = dc->width, h = dc->height;
    for (int i = 0; i < count; ++i) {
        const int advance = dc->font->Width(text[i]);
        if (text[i] != L' ' && text[i] != L'\t')
            for (long long row = std::max<long long>(y, 0); row < std::min<long long>(y + dc->font->height, h); ++row)
                for (long long col = std::max<long long>(x, 0); col < std::min<long long>(x + advance - 1, w); ++col)
                    dc->pixels[row * w + col] = ink;
        x += advance;
    }
    return 1;
}

TextExtent MeasureWideText(HDC__* dc, const wchar_t* text, int count) {
    TextExtent size;
    if (!dc || !dc->font || !text || count <= 0) return size;
    for (int i = 0; i < count; ++i) size.cx += dc->font->Width(text[i]);
    size.cy = dc->font->height;
    return size;
}
