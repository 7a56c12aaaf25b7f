/*
 * Holds the fixed tables behind the font types and resolves the language default. ChooseFont first
 * replaces type 0 according to language and service, then reads the charset from the row of the
 * resulting type; the lookups return null outside their ranges.
 */
#include "engine/font/FontTable.h"

namespace {
// The index is the type number, so rows must not be reordered. Types 1, 6, 9 and 10 share one face
// and differ only in charset.
const FontTypeRow kRows[] = {
    {L"\uAD74\uB9BC", L"Gulim", 129},
    {L"Arial", L"Arial", 0},
    {L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", L"MS Gothic", 128},
    {L"\u5B8B\u4F53", L"SimSun", 134},
    {L"\u7D30\u660E\u9AD4", L"MingLiU", 136},
    {L"Tahoma", L"Tahoma", 222},
    {L"Arial", L"Arial", 162},
    {L"Verdana", L"Verdana", 0},
    {L"Verdana", L"Verdana", 0},
    {L"Arial", L"Arial", 204},
    {L"Arial", L"Arial", 163},
    {L"Tahoma", L"Tahoma", 178},
};

// Must stay parallel to kEmbeddedFaces: file i is registered under its own name, and type 20 + i
// asks for that name. Type 23 therefore uses entry 3.
const char* const kEmbeddedFiles[] = {
    "RixSquirrel_10.eot", "RixLoveangel_10.eot", "RixNHCgogo_10.eot", "RixDiary_10.eot",  "RixMiniHeart_10.eot",
    "RixFreshman_10.eot", "RixKid_10.eot",       "RixMagic_10.eot",   "RixJJangu_10.eot",
};
const wchar_t* const kEmbeddedFaces[] = {
    L"RixSquirrel_10.eot", L"RixLoveangel_10.eot", L"RixNHCgogo_10.eot", L"RixDiary_10.eot",  L"RixMiniHeart_10.eot",
    L"RixFreshman_10.eot", L"RixKid_10.eot",       L"RixMagic_10.eot",   L"RixJJangu_10.eot",
};
}  // namespace

const FontTypeRow* FontTypeInfo(int type) {
    return type >= 0 && type < static_cast<int>(sizeof kRows / sizeof kRows[0]) ? &kRows[type] : nullptr;
}

const wchar_t* EmbeddedFace(int type) {
    return type >= FONT_EMBEDDED_FIRST && type <= FONT_EMBEDDED_LAST ? kEmbeddedFaces[type - FONT_EMBEDDED_FIRST]
                                                                     : nullptr;
}

// The null after the last entry is what ends the loop in LoadEmbeddedFaces.
const char* EmbeddedFontFile(int i) { return i >= 0 && i <= 8 ? kEmbeddedFiles[i] : nullptr; }

// Only type 0 is translated and resized; an explicit type keeps the size it was given.
FontChoice ChooseFont(int type, int size, int fontLanguage, int serviceType, int langNumber) {
    if (type == 0) {
        switch (fontLanguage) {
        case 1:
            if (serviceType == 6) type = 8;
            else if (serviceType == 14) type = 9;
            else type = langNumber == 31 ? 6 : 1;
            // Size 12 becomes 14 for type 8 and 15 for types 1, 6 and 9.
            size += type == 8 ? 2 : 3;
            break;
        case 2: type = 2; break;
        case 3: type = 3; break;
        case 4: type = 4; break;
        case 5: type = 5; size += 3; break;
        case 6: type = 7; size += (serviceType == 12 || serviceType == 18) ? 1 : 3; break;
        case 7: type = 10; size += 3; break;
        case 11: type = 11; size += 3; break;
        default: break;
        }
    }
    // The embedded faces are Korean: their text is in the charset of type 0
    // whatever the language.
    const FontTypeRow* row = FontTypeInfo(type);
    const int charset = row ? row->charset : kRows[0].charset;
    return {type, size, charset};
}
