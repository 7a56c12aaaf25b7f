// The context calls of the surface text: the Windows build backs them with GDI
// (TextDoor.cpp), the native build with the fixed metrics of its fonts
// (host/TextDoor.cpp). Every call takes a null context and does nothing then.
#pragma once
#include <cstdint>

#include "engine/font/SurfaceDC.h"

struct HDC__;
struct HFONT__;

// Readies dc for text (transparent background); the font it held before.
void* BeginContextText(HDC__* dc);
void EndContextText(HDC__* dc, void* previousFont);
// colour: red in the low byte.
void SetContextTextColour(HDC__* dc, std::uint32_t colour);
void SelectContextFont(HDC__* dc, HFONT__* font);
// The characters of length bytes in the code page, at most room of them.
int WidenText(unsigned codePage, const char* text, int length, wchar_t* out, int room);
// The context's answer to the draw.
int DrawWideText(HDC__* dc, int x, int y, const wchar_t* text, int count);
TextExtent MeasureWideText(HDC__* dc, const wchar_t* text, int count);
