// The language default's mapping and the font-type table.
#include <gtest/gtest.h>

#include <string>

#include "engine/font/FontTable.h"

namespace {

// The first row of fields is what ChooseFont is given, the second what it must return. A
// langNumber of -1 leaves the choice to the font language and service type; 31 overrides the
// result for language 1.
struct ChoiceCase {
    int type, size, fontLanguage, serviceType, langNumber;
    int wantType, wantSize, wantCharset;
};

// With type 0 the size shifts with the language: 12 becomes 15 for language 1, but 14 under
// service type 6, and 13 for language 6 under service types 12 and 18. Languages without a
// mapping, here 8 and 42, fall back to type 0, size 12 and charset 129.
const ChoiceCase kCases[] = {
    {0, 12, 0, 0, -1, 0, 12, 129},   // the Korean default
    {0, 12, 1, 0, -1, 1, 15, 0},     // Arial
    {0, 12, 1, 14, -1, 9, 15, 204},  // Arial, Cyrillic
    {0, 12, 1, 6, -1, 8, 14, 0},     // Verdana, two larger
    {0, 12, 1, 0, 31, 6, 15, 162},   // Turkish interface
    {0, 12, 2, 0, -1, 2, 12, 128},
    {0, 12, 3, 0, -1, 3, 12, 134},
    {0, 12, 4, 0, -1, 4, 12, 136},
    {0, 12, 5, 0, -1, 5, 15, 222},
    {0, 12, 6, 0, -1, 7, 15, 0},
    {0, 12, 6, 12, -1, 7, 13, 0},
    {0, 12, 6, 18, -1, 7, 13, 0},
    {0, 12, 7, 0, -1, 10, 15, 163},
    {0, 12, 11, 0, -1, 11, 15, 178},
    {0, 12, 8, 0, -1, 0, 12, 129},
    {0, 12, 42, 0, -1, 0, 12, 129},
    {3, 12, 1, 0, -1, 3, 12, 134},   // other types keep type and size whatever the language
    {3, 12, 5, 14, 31, 3, 12, 134},
    {20, 12, 0, 0, -1, 20, 12, 129}, // embedded faces: the charset of type 0
    {28, 12, 5, 0, -1, 28, 12, 129},
};

TEST(FontTable, TypeZeroFollowsTheLanguageAndOthersStay) {
    for (const ChoiceCase& c : kCases) {
        // The trace names the failing row, since the checks below print only numbers.
        SCOPED_TRACE("type " + std::to_string(c.type) + " lang " + std::to_string(c.fontLanguage) + " service " +
                     std::to_string(c.serviceType));
        const FontChoice got = ChooseFont(c.type, c.size, c.fontLanguage, c.serviceType, c.langNumber);
        EXPECT_EQ(got.type, c.wantType);
        EXPECT_EQ(got.size, c.wantSize);
        EXPECT_EQ(got.charset, c.wantCharset);
    }
}

TEST(FontTable, FacesOfTheTable) {
    EXPECT_EQ(std::wstring(FontTypeInfo(0)->firstFace), L"\uAD74\uB9BC");
    EXPECT_EQ(std::wstring(FontTypeInfo(0)->nextFace), L"Gulim");
    EXPECT_EQ(std::wstring(FontTypeInfo(3)->firstFace), L"\u5B8B\u4F53");
    EXPECT_EQ(std::wstring(FontTypeInfo(11)->nextFace), L"Tahoma");
    // The two lookups cover separate ranges: 12 and 20 have no table entry, and embedded faces run
    // from 20 to 28. Types outside a range give null, so callers must check before using the
    // result.
    EXPECT_EQ(FontTypeInfo(12), nullptr);
    EXPECT_EQ(FontTypeInfo(20), nullptr);
    EXPECT_EQ(std::wstring(EmbeddedFace(20)), L"RixSquirrel_10.eot");
    EXPECT_EQ(std::wstring(EmbeddedFace(28)), L"RixJJangu_10.eot");
    EXPECT_EQ(EmbeddedFace(29), nullptr);
    EXPECT_EQ(EmbeddedFace(19), nullptr);
}

}  // namespace
