#include "engine/font/FontCache.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "engine/font/FontTable.h"
#include "platform/win/Win.h"

namespace {
struct FontRecord {
    int type;
    int size;
    int charset;
    bool bold;
    HFONT font;
};
// Sorted by type, size, charset; boldness takes no part in the order.
std::vector<FontRecord> g_fonts;

struct FaceSearch {
    const wchar_t* first;
    const wchar_t* next;
    bool foundFirst = false;
    bool foundNext = false;
};

int CALLBACK OnFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
    auto* s = reinterpret_cast<FaceSearch*>(param);
    if (lstrcmpiW(font->lfFaceName, s->first) == 0) s->foundFirst = true;
    if (lstrcmpiW(font->lfFaceName, s->next) == 0) s->foundNext = true;
    return 1;
}

// The first of the row's faces installed for the charset, or the empty name.
const wchar_t* ChooseFace(const FontTypeRow& row, int charset) {
    FaceSearch search{row.firstFace, row.nextFace};
    LOGFONTW want{};
    want.lfCharSet = static_cast<BYTE>(charset);
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &want, OnFamily, reinterpret_cast<LPARAM>(&search), 0);
    ReleaseDC(nullptr, screen);
    if (search.foundFirst) return row.firstFace;
    if (search.foundNext) return row.nextFace;
    return L"";
}

HFONT MakeFont(int type, int size, int charset, bool bold) {
    LOGFONTW f{};
    if (const wchar_t* embedded = EmbeddedFace(type)) {
        f.lfHeight = -13;  // 13 points at 72 dots per inch; the size is not used
        f.lfWeight = FW_NORMAL;
        f.lfCharSet = DEFAULT_CHARSET;
        f.lfOutPrecision = OUT_RASTER_PRECIS;
        f.lfQuality = PROOF_QUALITY;
        wcsncpy(f.lfFaceName, embedded, LF_FACESIZE - 1);
        return CreateFontIndirectW(&f);
    }
    f.lfHeight = size;
    f.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    f.lfCharSet = static_cast<BYTE>(charset);
    f.lfQuality = NONANTIALIASED_QUALITY;
    if (const FontTypeRow* row = FontTypeInfo(type)) wcsncpy(f.lfFaceName, ChooseFace(*row, charset), LF_FACESIZE - 1);
    return CreateFontIndirectW(&f);
}

bool Before(const FontRecord& a, const FontRecord& b) {
    if (a.type != b.type) return a.type < b.type;
    if (a.size != b.size) return a.size < b.size;
    return a.charset < b.charset;
}
}  // namespace

HFONT__* GetCachedFont(int type, int size, int charset, bool bold) {
    for (const FontRecord& r : g_fonts)
        if (r.type == type && r.size == size && r.charset == charset && r.bold == bold) return r.font;
    const FontRecord record{type, size, charset, bold, MakeFont(type, size, charset, bold)};
    // Keeps the order stable for records that differ only in boldness.
    g_fonts.insert(std::upper_bound(g_fonts.begin(), g_fonts.end(), record, Before), record);
    return record.font;
}

std::size_t CachedFontCount() { return g_fonts.size(); }

void DeleteAllFonts() {
    for (const FontRecord& r : g_fonts)
        if (r.font) DeleteObject(r.font);
    g_fonts.clear();
}
