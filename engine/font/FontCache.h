// The GDI fonts of the text calls, made on first use and kept until
// DeleteAllFonts (program exit). Main thread only.
#pragma once
#include <cstddef>

struct HFONT__;

// The font for the four values; null only when GDI cannot make one.
HFONT__* GetCachedFont(int type, int size, int charset, bool bold);
std::size_t CachedFontCount();
void DeleteAllFonts();
