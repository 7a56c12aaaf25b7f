/*
 * Passes the surface text's calls on to GDI. The calls that change a context skip a null one, and
 * the font that was selected at the beginning is put back at the end.
 */
#include "engine/font/TextDoor.h"

#include "platform/win/Win.h"

void* BeginContextText(HDC__* dc) {
    if (!dc) return nullptr;
    void* previous = GetCurrentObject(dc, OBJ_FONT);
    SetBkMode(dc, TRANSPARENT);
    return previous;
}

void EndContextText(HDC__* dc, void* previousFont) {
    if (dc) SelectObject(dc, previousFont);
}

void SetContextTextColour(HDC__* dc, std::uint32_t colour) {
    if (dc) ::SetTextColor(dc, colour);
}

void SelectContextFont(HDC__* dc, HFONT__* font) {
    if (dc) SelectObject(dc, font);
}

// The length is explicit, so no terminator is added; with room 0 nothing is written and the needed
// count comes back.
int WidenText(unsigned codePage, const char* text, int length, wchar_t* out, int room) {
    return MultiByteToWideChar(static_cast<UINT>(codePage), 0, text, length, out, room);
}

int DrawWideText(HDC__* dc, int x, int y, const wchar_t* text, int count) { return TextOutW(dc, x, y, text, count); }

TextExtent MeasureWideText(HDC__* dc, const wchar_t* text, int count) {
    SIZE s{0, 0};
    // An empty text stays 0 x 0 instead of taking the font's height.
    if (count > 0) GetTextExtentPoint32W(dc, text, count, &s);
    return TextExtent{static_cast<int>(s.cx), static_cast<int>(s.cy)};
}
