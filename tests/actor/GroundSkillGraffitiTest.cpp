// Graffiti layout: glyph cells, advances, line breaks by width and by word,
// the kept length of the text, and blits clipped to the texture.
#include "actor/world/GraffitiLayout.h"

#include <gtest/gtest.h>

namespace {

struct Pen {
    int x, y;
};

std::vector<Pen> Pens(const std::string& text) {
    std::vector<Pen> pens;
    for (const GraffitiBlit& b : LayoutGraffiti(text)) pens.push_back({b.dstX, b.dstY});
    return pens;
}

bool operator==(const Pen& a, const Pen& b) { return a.x == b.x && a.y == b.y; }
std::ostream& operator<<(std::ostream& o, const Pen& p) { return o << "(" << p.x << "," << p.y << ")"; }

TEST(GroundSkillGraffiti, LettersAdvanceAndBreakLines) {
    struct Case {
        const char* text;
        std::vector<Pen> pens;
    };
    const int y11 = 5 * 36;  // (144 - 11) / 24 lines lower
    const Case cases[] = {
        {"ABCDEFGHIJK",
         {{0, y11}, {32, y11}, {64, y11}, {96, y11}, {128, y11}, {160, y11}, {192, y11}, {224, y11}, {256, y11},
          {288, y11}, {0, y11 + 36}}},
        {"A B", {{0, 180}, {64, 180}}},
        {"? B", {{0, 180}, {32, 180}}},    // a blank after '?' moves 16
        {"A#B", {{0, 180}, {48, 180}}},    // other characters are not drawn and move 16
        {"AAAAAAAA BBBBB",                // the word does not fit: a new line, then the blank's own move
         {{0, 180}, {32, 180}, {64, 180}, {96, 180}, {128, 180}, {160, 180}, {192, 180}, {224, 180},
          {32, 216}, {64, 216}, {96, 216}, {128, 216}, {160, 216}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Pens(c.text), c.pens) << c.text;
}

TEST(GroundSkillGraffiti, GlyphCellsOfTheAlphabet) {
    const auto blits = LayoutGraffiti("Aaz09?!");
    const std::vector<std::vector<int>> cells = {{0, 0, 0, 32},      {26, 64, 96, 32},  {51, 96, 192, 32},
                                                 {54, 192, 192, 32}, {63, 224, 224, 32}, {53, 160, 192, 16},
                                                 {54, 192, 192, 16}};
    ASSERT_EQ(blits.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ((std::vector<int>{blits[i].glyph, blits[i].srcX, blits[i].srcY, blits[i].width}), cells[i]) << i;
}

TEST(GroundSkillGraffiti, TheTextIsKeptToItsFieldAndBlitsStayInTheTexture) {
    const std::string longText(200, 'W');
    EXPECT_EQ(GraffitiText(longText.c_str()).size(), 80u) << "the whole 80-byte field";
    EXPECT_EQ(GraffitiText("AB\0CD"), "AB");
    EXPECT_EQ(GraffitiText(nullptr), "");
    for (const std::string& text : {GraffitiText(longText.c_str()), std::string(150, 'W'), std::string(300, 'W')}) {
        const auto blits = LayoutGraffiti(text);
        for (const GraffitiBlit& b : blits) {
            EXPECT_GE(b.dstY, 0);
            EXPECT_LE(b.dstX + b.width, kGraffitiTextureSize) << text.size();
            EXPECT_LE(b.dstY + b.height, kGraffitiTextureSize) << text.size();
            EXPECT_GT(b.height, 0);
        }
    }
    // 150 letters: ten a line from the top; the line at 360 keeps 24 rows, the ones below none.
    const auto blits = LayoutGraffiti(std::string(150, 'W'));
    EXPECT_EQ(blits.size(), 11u * 10u);
    EXPECT_EQ(blits.back().dstY, 360);
    EXPECT_EQ(blits.back().height, 24);
}

}  // namespace
