// The font types of the text calls: the faces tried for each, its charset, and
// what the language default (type 0) stands for. Platform-free.
#pragma once

struct FontTypeRow {
    const wchar_t* firstFace;  // tried first
    const wchar_t* nextFace;   // tried when the first is not installed
    int charset;
};

enum { FONT_EMBEDDED_FIRST = 20, FONT_EMBEDDED_LAST = 28 };

// Rows of types 0-11; null for any other type. The embedded types 20-28 have
// no row (EmbeddedFace gives their face).
const FontTypeRow* FontTypeInfo(int type);
// The family name of an embedded type, or null.
const wchar_t* EmbeddedFace(int type);
// The file name of the embedded face i (0-8), as the loader registers it.
const char* EmbeddedFontFile(int i);

// What SetFont keeps: the type and size used and the charset of the text.
struct FontChoice {
    int type;
    int size;
    int charset;
};
// fontLanguage, serviceType: the client information's; langNumber: the
// interface language of the language object, or -1 without one.
FontChoice ChooseFont(int type, int size, int fontLanguage, int serviceType, int langNumber);
