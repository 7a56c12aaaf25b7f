// The memory device context and 32-bit top-down DIB section behind a window
// surface. The Windows build backs them with GDI (DibSection.cpp); the native
// build with plain memory and a context that only carries the text state
// (host/DibSection.cpp).
#pragma once
#include <cstdint>

struct HDC__;
struct HBITMAP__;

struct DibSection {
    HBITMAP__* bitmap = nullptr;
    HBITMAP__* previous = nullptr;  // what the context held before
    std::uint32_t* pixels = nullptr;
};

// A memory context compatible with the screen; null when none can be made.
HDC__* CreateMemoryContext();
void DeleteMemoryContext(HDC__* dc);
// A width x height section selected into dc; false (and an empty section) when
// the sizes are 0 or it cannot be made.
bool CreateDibSection(HDC__* dc, unsigned width, unsigned height, DibSection& section);
// Selects the previous bitmap back and deletes the section.
void DeleteDibSection(HDC__* dc, DibSection& section);
// Fills the triangle of the three points (x, y pairs) in colour (red in the low byte).
void FillContextTriangle(HDC__* dc, const int points[6], std::uint32_t colour);
