/*
 * Turns a font type into a GDI font. Embedded types get fixed attributes and the name their file
 * was registered under; the other types take size, weight and charset from the caller and a face
 * that ChooseFace finds among the installed families.
 */
#include "engine/font/FontFace.h"

#include <cwchar>

#include "engine/font/FontTable.h"
#include "platform/win/Win.h"

namespace {
struct FaceSearch {
    const wchar_t* first;
    const wchar_t* next;
    bool foundFirst = false;
    bool foundNext = false;
};

// Returning 1 keeps the enumeration going, so both names are looked for in one pass.
int CALLBACK OnFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
    auto* s = reinterpret_cast<FaceSearch*>(param);
    if (lstrcmpiW(font->lfFaceName, s->first) == 0) s->foundFirst = true;
    if (lstrcmpiW(font->lfFaceName, s->next) == 0) s->foundNext = true;
    return 1;
}

// The first of the row's faces installed for the charset, or the empty name.
const wchar_t* ChooseFace(const FontTypeRow& row, int charset) {
    FaceSearch search{row.firstFace, row.nextFace};
    // The face name stays empty, which makes GDI list the families of the wanted charset instead
    // of a single one.
    LOGFONTW want{};
    want.lfCharSet = static_cast<BYTE>(charset);
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &want, OnFamily, reinterpret_cast<LPARAM>(&search), 0);
    ReleaseDC(nullptr, screen);
    if (search.foundFirst) return row.firstFace;
    if (search.foundNext) return row.nextFace;
    return L"";
}

}  // namespace

HFONT__* MakeFontFace(int type, int size, int charset, bool bold) {
    LOGFONTW f{};
    if (const wchar_t* embedded = EmbeddedFace(type)) {
        f.lfHeight = -13;  // 13 points at 72 dots per inch; the size is not used
        f.lfWeight = FW_NORMAL;
        f.lfCharSet = DEFAULT_CHARSET;
        f.lfOutPrecision = OUT_RASTER_PRECIS;
        f.lfQuality = PROOF_QUALITY;
        // The zeroed structure and the limit of LF_FACESIZE - 1 together guarantee a terminator.
        wcsncpy(f.lfFaceName, embedded, LF_FACESIZE - 1);
        return CreateFontIndirectW(&f);
    }
    // A positive height asks for the cell height, unlike the negative character height used above.
    f.lfHeight = size;
    f.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    f.lfCharSet = static_cast<BYTE>(charset);
    f.lfQuality = NONANTIALIASED_QUALITY;
    if (const FontTypeRow* row = FontTypeInfo(type)) wcsncpy(f.lfFaceName, ChooseFace(*row, charset), LF_FACESIZE - 1);
    return CreateFontIndirectW(&f);
}

void DeleteFontFace(HFONT__* font) {
    if (font) DeleteObject(font);
}
