// Making and deleting one font of the text calls: the Windows build asks GDI
// for the first installed face of the type's row (FontFace.cpp); the native
// build makes a font of fixed metrics (host/FontFace.cpp).
#pragma once

struct HFONT__;

// Null only when no font can be made.
HFONT__* MakeFontFace(int type, int size, int charset, bool bold);
void DeleteFontFace(HFONT__* font);
