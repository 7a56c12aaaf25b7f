#include "engine/font/FontCache.h"

#include <algorithm>
#include <vector>

#include "engine/font/FontFace.h"

namespace {
struct FontRecord {
    int type;
    int size;
    int charset;
    bool bold;
    HFONT__* font;
};
// Sorted by type, size, charset; boldness takes no part in the order.
std::vector<FontRecord> g_fonts;

bool Before(const FontRecord& a, const FontRecord& b) {
    if (a.type != b.type) return a.type < b.type;
    if (a.size != b.size) return a.size < b.size;
    return a.charset < b.charset;
}
}  // namespace

HFONT__* GetCachedFont(int type, int size, int charset, bool bold) {
    for (const FontRecord& r : g_fonts)
        if (r.type == type && r.size == size && r.charset == charset && r.bold == bold) return r.font;
    const FontRecord record{type, size, charset, bold, MakeFontFace(type, size, charset, bold)};
    // Keeps the order stable for records that differ only in boldness.
    g_fonts.insert(std::upper_bound(g_fonts.begin(), g_fonts.end(), record, Before), record);
    return record.font;
}

std::size_t CachedFontCount() { return g_fonts.size(); }

void DeleteAllFonts() {
    for (const FontRecord& r : g_fonts)
        if (r.font) DeleteFontFace(r.font);
    g_fonts.clear();
}
