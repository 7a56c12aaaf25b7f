// Floating texts: line splitting and measuring, the balloon's lines, colours
// and translucent box, name-label layouts, clicks passing through, and the
// modes' balloon made by start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/mode/Mode.h"
#include "engine/device/DibSurface.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/UIBalloonText.h"
#include "ui/controls/UINameLabel.h"
#include "ui/controls/UIVerticalNameLabel.h"

namespace {

// Drives floating texts directly and reads back their lines, sizes, colours and surface pixels.
// The fixture resets the globals that sizes and brackets depend on before each test, and a test
// that needs other values sets them afterwards, before it fills the control. Many expected sizes
// are computed with the control's own GetTextWidth and GetTextHeight, so they follow the font in
// use. Name layouts come from a table, while the last tests go through the window manager to see
// mouse steps, window processing and the balloon a mode shows.
class StaticText : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // With 1 a name label uses round and square brackets, with 0 the Korean ones, as the cases
        // in kNames show. Other tests change these globals, hence the reset here.
        g_serviceType = 1;
        g_defaultTextHeight = 12;
        g_nameLabelFlags[0] = g_nameLabelFlags[1] = false;
    }
    // A top-level balloon, as the manager would make one.
    UIBalloonText* Balloon() {
        auto* balloon = new UIBalloonText;
        balloon->Create(8, 8);
        windowMgr.AddWindow(balloon);
        return balloon;
    }
};

TEST_F(StaticText, SetTextSplitsAtTheByteLimitAndMeasures) {
    UIBalloonText* b = Balloon();
    // The qualified call picks the base version, whose number is a byte limit. The balloon's own
    // SetText would take 12 as a colour.
    b->UIStaticText::SetText("Harbour lights over the quay", 12);
    // A line breaks after a blank, which stays on it and counts: "lights over " is exactly 12
    // bytes, while "Harbour lights " would be 15.
    EXPECT_EQ(b->m_lines, (std::vector<std::string>{"Harbour ", "lights over ", "the quay"}));
    // The height is 4 plus, for each line, its text height and 4: three lines of height t give 3t
    // + 16.
    int widest = 0, height = 4;
    for (const std::string& line : b->m_lines) {
        widest = std::max(widest, b->GetTextWidth(line.c_str(), 0, 0, 12, false));
        height += b->GetTextHeight(line.c_str(), 0, 0, 12, false) + 4;
    }
    EXPECT_EQ(b->m_w, widest + 12);
    EXPECT_EQ(b->m_h, height);
    EXPECT_GT(b->m_h, 3 * 12);

    // An empty text keeps the lines and the size.
    const int w = b->m_w, h = b->m_h;
    // Empty and null both return without touching the balloon, so this call cannot be used to
    // clear it.
    b->UIStaticText::SetText("", 12);
    b->UIStaticText::SetText(nullptr, 12);
    EXPECT_EQ(b->m_lines.size(), 3u);
    EXPECT_EQ(b->m_w, w);
    EXPECT_EQ(b->m_h, h);

    b->AddLine("and one more line that is wider than the rest");
    EXPECT_EQ(b->m_lines.size(), 4u);
    EXPECT_GT(b->m_w, w);
    EXPECT_GT(b->m_h, h);
    b->SetFontSize(20);
    // h is still the three-line height from before AddLine. Going from 12 to 20 must add well over
    // 6 pixels on each of the four lines, hence the bound of 24.
    EXPECT_GT(b->m_h, h + 4 * 6);

    // Korean text in pieces of two characters.
    b->UIStaticText::SetText("\xc7\xd7\xb1\xb8\xc0\xc7\xbe\xc6\xc4\xa7", 4);
    // Each character takes two bytes and there is no blank to break at, so ten bytes under a limit
    // of 4 split into 4, 4 and 2 without halving a character.
    EXPECT_EQ(b->m_lines,
              (std::vector<std::string>{"\xc7\xd7\xb1\xb8", "\xc0\xc7\xbe\xc6", "\xc4\xa7"}));
}

TEST_F(StaticText, BalloonLinesColoursAndReplacement) {
    UIBalloonText* b = Balloon();
    b->SetText("first", 0x0000FF);
    b->AddText("second", 0);
    b->AddText("", 0x00FF00);
    b->AddText("fourth", 0x00FF00);
    // Unlike the base SetText, AddText keeps an empty text as a line of its own. Lines and colours
    // stay parallel, one colour for each line.
    EXPECT_EQ(b->m_lines, (std::vector<std::string>{"first", "second", "", "fourth"}));
    EXPECT_EQ(b->m_lineColors, (std::vector<std::uint32_t>{0x0000FF, 0, 0x00FF00, 0x00FF00}));

    // The cases run in order on the same balloon, so each list includes the replacements made
    // before it. Index -1 means the last line, here index 3.
    const struct {
        int index;
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {1, "2nd", {"first", "2nd", "", "fourth"}},
        {-1, "4th", {"first", "2nd", "", "4th"}},
        {2, "third", {"first", "2nd", "", "4th"}},   // an empty line stays empty
        {4, "fifth", {"first", "2nd", "", "4th"}},   // past the last line
        {-2, "minus", {"first", "2nd", "", "4th"}},  // no such line
    };
    for (const auto& c : cases) {
        const int w = b->m_w;
        b->ReplaceLine(c.text, c.index);
        EXPECT_EQ(b->m_lines, c.lines) << c.index;
        // The width stays even though the new text differs in length; a caller that replaces a
        // line keeps the old box.
        EXPECT_EQ(b->m_w, w) << "no re-measure";
    }

    // SetText starts over with one unwrapped line.
    b->SetText("a single line much longer than thirty-five bytes, unwrapped", 0);
    // Four lines with four colours shrink to one of each, so the two lists are still in step.
    EXPECT_EQ(b->m_lines.size(), 1u);
    EXPECT_EQ(b->m_lineColors.size(), 1u);
}

TEST_F(StaticText, BalloonBoxFollowsTheWindow) {
    UIBalloonText* b = Balloon();
    TransBox box{};
    ASSERT_TRUE(b->GetTransBoxInfo(&box));
    // The colour a new balloon has before SetBackColor is called.
    EXPECT_EQ(box.colour, 0x66000000u);
    b->SetText("Lighthouse", 0);
    b->Move(120, 80);
    ASSERT_TRUE(b->GetTransBoxInfo(&box));
    EXPECT_EQ(box.x, 120);
    EXPECT_EQ(box.y, 80);
    EXPECT_EQ(box.w, b->m_w);
    EXPECT_EQ(box.h, b->m_h);
    b->SetBackColor(0x88000000);
    b->GetTransBoxInfo(&box);
    EXPECT_EQ(box.colour, 0x88000000u);
}

// Pixels of a surface row range in a colour (0xRRGGBB as the surface holds it).
int CountColour(const UIWindow* w, int top, int bottom, std::uint32_t rgb) {
    // Rows follow each other without padding, so pixel (x, y) is at y * m_w + x. The bottom row is
    // excluded, and the top byte is masked off before comparing.
    int n = 0;
    const std::uint32_t* px = w->m_surface->GetPixels();
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < w->m_w; ++x) n += (px[y * w->m_w + x] & 0xFFFFFF) == rgb;
    return n;
}

TEST_F(StaticText, BalloonDrawsFrameAndLineColours) {
    UIBalloonText* b = Balloon();
    b->m_textColor = 0xFFFFFF;  // white
    b->m_shadowColor = 0x000001;
    // Text colours are in GDI order with red in the low byte, while the surface holds 0xRRGGBB;
    // this red is therefore counted as 0xFF0000 below.
    b->SetText("WWWWWW", 0x0000FF);  // GDI red
    b->AddText("WWWWWW", 0);         // the text colour
    b->OnDraw();
    // Two lines of equal height fill the box, so the middle separates them and each half can be
    // checked for its own colour.
    const int split = b->m_h / 2;
    EXPECT_GT(CountColour(b, 0, split, 0xFF0000), 10);
    EXPECT_EQ(CountColour(b, split, b->m_h, 0xFF0000), 0);
    EXPECT_GT(CountColour(b, split, b->m_h, 0xFFFFFF), 10);
    // The grey frame with cut corners; the key colour inside.
    const std::uint32_t* px = b->m_surface->GetPixels();
    // Pixel (2, 0) is on the frame and (0, 0) is not: the corner is cut, and (1, 1) carries the
    // frame across it. The later checks take the middle of the bottom row and (2, 2), the first
    // pixel inside.
    EXPECT_EQ(px[2] & 0xFFFFFF, 0x5C5C5Cu);
    EXPECT_NE(px[0] & 0xFFFFFF, 0x5C5C5Cu);
    EXPECT_EQ(px[b->m_w + 1] & 0xFFFFFF, 0x5C5C5Cu);
    EXPECT_EQ(px[(b->m_h - 1) * b->m_w + b->m_w / 2] & 0xFFFFFF, 0x5C5C5Cu);
    EXPECT_EQ(px[2 * b->m_w + 2] & 0xFFFFFF, 0xFF00FFu);
}

// The record holds name, party, guild and position in that order. atLeast32 tells whether the
// minimum width of 32 applies to the layout.
struct NameCase {
    const char* name;
    int service;
    bool titleFirst;
    bool cut;
    std::vector<std::string> record;
    std::vector<std::string> lines;
    bool atLeast32;
};

// A party goes in brackets behind the name, a guild and position onto a second line. With the
// title first, the position stands above the name and the guild is left out; without a position
// just the name remains, with no minimum width. The literal before "Captain" is split because C is
// a hex digit and would be read as part of the \xba escape.
const NameCase kNames[] = {
    {"CutAtTheHash", 1, false, true, {"Abc#2", "", "", ""}, {"Abc"}, true},
    {"WholeWithoutCut", 1, false, false, {"Abc#2", "", "", ""}, {"Abc#2"}, true},
    {"PartyInRoundBrackets", 1, false, false, {"Mira", "Tide", "", ""}, {"Mira (Tide)"}, true},
    {"PartyInKoreanBrackets", 0, false, false, {"Mira", "Tide", "", ""}, {"Mira\xa1\xbaTide\xa1\xbb"}, true},
    {"GuildAndPosition", 1, false, false, {"Mira", "", "Harbour Watch", "Captain"},
     {"Mira", "Harbour Watch [Captain]"}, true},
    {"GuildInKoreanBrackets", 0, false, false, {"Mira", "", "Watch", "Captain"},
     {"Mira", "Watch\xa1\xba" "Captain\xa1\xbb"}, true},
    {"TitleFirstWithoutPosition", 1, true, false, {"I", "", "Harbour Watch", ""}, {"I"}, false},
    {"TitleFirstWithPosition", 1, true, false, {"Mira", "", "Harbour Watch", "Captain"}, {"Captain", "Mira"}, true},
    {"ShortRecord", 1, false, false, {"Mira"}, {"Mira"}, true},
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one StaticText already has.
class NameLabelLayout : public StaticText, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameLabelLayout, LinesAndSize) {
    const NameCase& c = GetParam();
    g_serviceType = c.service;
    g_nameLabelFlags[0] = c.titleFirst;
    // Differs from the fixture's 12, so the heights below prove that the global is used: 13 + 2
    // for each line plus 6, or 36 for two lines.
    g_defaultTextHeight = 13;
    auto* label = new UINameLabel;
    label->Create(8, 8);
    windowMgr.AddWindow(label);
    label->SetNames(c.record, c.cut);
    EXPECT_EQ(label->m_lines, c.lines);
    int widest = 0;
    for (const std::string& line : c.lines) widest = std::max(widest, label->GetTextWidth(line.c_str(), 0, 0, 13, false));
    EXPECT_EQ(label->m_w, c.atLeast32 ? std::max(32, widest + 8) : widest + 8);
    EXPECT_EQ(label->m_h, static_cast<int>(c.lines.size()) * 15 + 6);
    if (!c.atLeast32) {
        // Makes sure "I" really is narrower than the minimum; otherwise the width check could not
        // tell the two layouts apart.
        EXPECT_LT(label->m_w, 32);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, NameLabelLayout, ::testing::ValuesIn(kNames),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StaticText, NameAndEmblemSizes) {
    auto* label = new UINameLabel;
    label->Create(8, 8);
    windowMgr.AddWindow(label);
    label->SetName("I");
    EXPECT_EQ(label->m_lines, std::vector<std::string>{"I"});
    EXPECT_EQ(label->m_w, 32);
    EXPECT_EQ(label->m_h, 12 + 8);
    // Added behind the label's back: if SetName rebuilt the lines, this one would be lost and the
    // count would fall to 1.
    label->m_lines.push_back("second");
    label->SetName("I");  // already the first line: nothing happens
    EXPECT_EQ(label->m_lines.size(), 2u);

    label->SetEmblem(nullptr);
    EXPECT_EQ(label->m_w, 32);
    label->SetEmblem("guild_7.ebm");
    EXPECT_EQ(label->m_emblemName, "guild_7.ebm");
    // The emblem adds 25 to the width and raises the height from 20 to 24; a null emblem just
    // above changed nothing.
    EXPECT_EQ(label->m_w, 32 + 25);
    EXPECT_EQ(label->m_h, 24);
    label->OnDraw();  // an emblem that does not exist draws the text at x 4
}

TEST_F(StaticText, VerticalLabelColumns) {
    g_serviceType = 0;  // the vertical label keeps the plain brackets even here
    auto* label = new UIVerticalNameLabel;
    label->Create(8, 8);
    windowMgr.AddWindow(label);
    label->SetNames({"Mira#3", "Tide", "Harbour Watch", "Captain"}, true);
    EXPECT_EQ(label->m_lines, (std::vector<std::string>{"Mira (Tide)", "Harbour Watch [Captain]"}));
    int longest = 0;
    // The letters stand below one another, so a column is as long as the sum of their heights,
    // each measured as a one-byte string.
    for (const std::string& line : label->m_lines) {
        int sum = 0;
        for (const char c : line) sum += label->GetTextHeight(std::string(1, c).c_str(), 1, 0, 12, false);
        EXPECT_EQ(label->VerticalLength(line.c_str()), sum);
        longest = std::max(longest, sum);
    }
    EXPECT_EQ(label->m_labelLength, longest + 8);
    // Two columns of 12 + 2 plus 6, which is 34. The width counts columns here, and the longest
    // text sets the height.
    EXPECT_EQ(label->m_w, 2 * 14 + 6);
    EXPECT_EQ(label->m_h, longest + 8);

    label->SetName("I");
    EXPECT_EQ(label->m_labelLength, std::max(32, label->VerticalLength("I") + 8));
    EXPECT_EQ(label->m_w, 12 + 8);
    EXPECT_EQ(label->m_h, label->m_labelLength);
    label->SetEmblem("");
    EXPECT_TRUE(label->m_emblemName.empty());
    label->SetEmblem("guild_7.ebm");
    EXPECT_EQ(label->m_w, 24);
    // The emblem lengthens the window by 25 but leaves m_labelLength alone, which goes on
    // describing the text.
    EXPECT_EQ(label->m_h, label->m_labelLength + 25);
    label->OnDraw();
    EXPECT_FALSE(label->IsHitTestable());
}

TEST_F(StaticText, ClicksPassThroughToTheWindowBehind) {
    Top("behind", 100, 100, 200, 100);
    auto* label = new UINameLabel;
    label->Create(8, 8);
    label->SetName("Harbour master");
    label->Move(150, 120);
    windowMgr.AddWindow(label);
    auto* balloon = Balloon();
    balloon->SetText("Ahoy", 0);
    balloon->Move(150, 160);
    // Empties the log so that just the messages of the mouse steps below are examined.
    Take();
    // One height lies on the label, the other on the balloon. The window behind starts at (100,
    // 100), so a press at (160, 125) must reach it as 60,25.
    for (const int y : {125, 165}) {
        MouseStep(160, y);
        MouseStep(160, y, true);
        MouseStep(160, y, false);
    }
    const std::vector<std::string> got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "behind.down:60,25"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "behind.down:60,65"), got.end());

    const int before = label->m_data;
    windowMgr.ProcessWindows();
    // One pass over the windows raises the label's m_data by exactly one.
    EXPECT_EQ(label->m_data, before + 1);
}

// Start-up connects the modes' balloon to UIBalloonText.
TEST_F(StaticText, ModeBalloonIsARealBalloon) {
    CMode mode;
    mode.ShowBalloon("A tip that is longer than thirty-five bytes, in two lines", 40, 50, 0x00FFFF);
    auto* shown = dynamic_cast<UIBalloonText*>(windowMgr.GetBalloon());
    // The cast gives null for a missing balloon as well as for another type, so the test stops
    // before using it.
    ASSERT_NE(shown, nullptr);
    // The text is 57 bytes long: too much for one line of 35, and little enough for two.
    EXPECT_EQ(shown->m_lines.size(), 2u);
    for (const std::string& line : shown->m_lines) EXPECT_LE(line.size(), 35u);
    // Red and blue have changed places: the mode is given 0x00FFFF and the balloon holds 0xFFFF00.
    EXPECT_EQ(shown->m_textColor, 0xFFFF00u);
    TransBox box{};
    ASSERT_TRUE(shown->GetTransBoxInfo(&box));
    // The mode sets its own backing; a plain balloon starts with 0x66000000.
    EXPECT_EQ(box.colour, 0x88000000u);
    EXPECT_EQ(box.x, 40);
    EXPECT_EQ(box.y, 50);
    EXPECT_EQ(box.w, shown->m_w);
    EXPECT_FALSE(shown->IsHitTestable());
}

}  // namespace
