/*
 * Wraps the GDI calls behind a memory context and the 32-bit bitmap drawn into through it. The
 * context comes first and goes last: a section is selected into it when made and has to be taken
 * out again before either is deleted. DibSection carries the bitmap displaced by that selection
 * from creation to deletion.
 */
#include "engine/device/DibSection.h"

#include "platform/win/Win.h"

HDC__* CreateMemoryContext() {
    HDC screen = ::GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    return dc;
}

void DeleteMemoryContext(HDC__* dc) {
    if (dc) DeleteDC(dc);
}

bool CreateDibSection(HDC__* dc, unsigned width, unsigned height, DibSection& section) {
    section = DibSection{};
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biXPelsPerMeter = info.bmiHeader.biYPelsPerMeter = 100;
    void* bits = nullptr;
    if (width == 0 || height == 0 || !dc) return false;
    section.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section.bitmap) return false;
    section.pixels = static_cast<std::uint32_t*>(bits);
    section.previous = static_cast<HBITMAP>(SelectObject(dc, section.bitmap));
    return true;
}

void DeleteDibSection(HDC__* dc, DibSection& section) {
    // GDI does not delete a bitmap while a context holds it, so the displaced one goes back first.
    if (dc && section.previous) SelectObject(dc, section.previous);
    if (section.bitmap) DeleteObject(section.bitmap);
    section = DibSection{};
}

void FillContextTriangle(HDC__* dc, const int points[6], std::uint32_t colour) {
    if (!dc) return;
    const POINT corners[3] = {{points[0], points[1]}, {points[2], points[3]}, {points[4], points[5]}};
    // A COLORREF keeps its top byte zero, so alpha is dropped: 0xFF0000FF becomes 0x000000FF,
    // plain red.
    HBRUSH brush = CreateSolidBrush(colour & 0xFFFFFF);
    HRGN region = CreatePolygonRgn(corners, 3, WINDING);
    if (brush && region) FillRgn(dc, region, brush);
    if (region) DeleteObject(region);
    if (brush) DeleteObject(brush);
}
