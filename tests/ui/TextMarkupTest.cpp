// Colour codes, item links, the byte breakers on code-page-949 text and the
// pixel layout of window texts.
#include <gtest/gtest.h>

#include <cstring>

#include "app/config/ClientInfo.h"
#include "ui/TextMarkup.h"
#include "ui/UIWindow.h"

namespace {

using Lines = std::vector<std::string>;

// Pins the global code page to 949 for one test and then puts the old value back, so results do
// not depend on the machine's code page or on test order. The multi-charset flag is not saved but
// forced to false on both sides, so a test may switch it on and leave it.
class CodePage949 : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = g_codePage;
        g_codePage = 949;
        g_multiCharset = false;
    }
    void TearDown() override {
        g_codePage = m_saved;
        g_multiCharset = false;
    }
    int m_saved = 0;
};

// "가" "나" "다" in code page 949.
const char kGa[] = "\xb0\xa1";
const char kNa[] = "\xb3\xaa";

struct ColourCase {
    const char* text;
    bool found;  // a colour code at the start is recognised
    // GDI order is 0x00BBGGRR, so the digits' first and last bytes change places: "FF0000" gives
    // 0x0000FF.
    std::uint32_t colour;
};

// "^0000ffblue" shows that a code ends after six digits even when the next letter, "b", is a hex
// digit too. "^12345g" has only five, as "g" is not one.
const ColourCase kColours[] = {
    {"^FF0000red", true, 0x0000FF},  {"^0000ffblue", true, 0xFF0000}, {"^00FF00", true, 0x00FF00},
    {"^12345", false, 0},            {"^12345g", false, 0},           {"no code", false, 0},
};

TEST(ColourCodes, FoundOnlyWithSixDigitsAndReadInGdiOrder) {
    for (const ColourCase& c : kColours) {
        const char* end = c.text + std::strlen(c.text);
        // A rejected case only has to return something other than the start of the text.
        EXPECT_EQ(FindColorCode(c.text, end) == c.text, c.found) << c.text;
        if (!c.found) continue;
        std::uint32_t colour = 0;
        EXPECT_EQ(ParseColorCode(c.text, &colour), c.text + 7);
        EXPECT_EQ(colour, c.colour) << c.text;
    }
    EXPECT_EQ(FindColorCode(nullptr, nullptr), nullptr);
}

TEST_F(CodePage949, ColourFinderStepsOverDoubleByteCharacters) {
    // A trail byte of 0x5E ("^") inside a character is not a code.
    const std::string text = std::string("\xb0\x5e") + "123456 ^ABCDEF";
    const char* end = text.c_str() + text.size();
    // Two bytes of the first character, six digits and a space make 9. Reading byte by byte would
    // wrongly match at offset 1, because six digits follow the trail byte.
    EXPECT_EQ(FindColorCode(text.c_str(), end), text.c_str() + 9);
}

TEST(ItemLinks, LengthAndIdFromTheDigits) {
    const struct {
        const char* text;
        bool ok;
        // The length counts the nine bytes of "^nItemID^" and what follows: "501" gives 12. In
        // "5a1" the length covers all three characters while the id stops at the "a", giving 5. An
        // id too large for an int is held at 0x7FFFFFFF.
        int length, id;
    } cases[] = {{"^nItemID^501 rest", true, 12, 501}, {"^nItemID^5a1", true, 12, 5},
                 {"^nItemID^", false, 0, 0},         {"^nItemId^501", false, 0, 0},
                 {"^nItemID^99999999999999", true, 23, 0x7FFFFFFF}};
    for (const auto& c : cases) {
        int length = 0, id = 0;
        EXPECT_EQ(ParseItemLink(c.text, c.text + std::strlen(c.text), &length, &id), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(length, c.length) << c.text;
        EXPECT_EQ(id, c.id) << c.text;
    }
}

struct SplitCase {
    // Becomes part of the gtest name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string text;
    int n;
    Lines lines;
};

// A line can be longer than n. With n = 4, "a" and kGa fill three bytes; kNa starts below the
// limit and is taken whole, so the line has five. Trailing spaces also stay past the limit: "ab
// " is five bytes with n = 3.
const SplitCase kSplits[] = {
    {"BreaksAfterTheSpace", "abcd efghijklmnop", 10, {"abcd ", "efghijklmn", "op"}},
    {"ShortTextOneLine", "abc", 10, {"abc"}},
    {"DoubleByteNeverCut", std::string("a") + kGa + kNa + kGa + kNa, 4, {std::string("a") + kGa + kNa, std::string(kGa) + kNa}},
    {"DoubleByteAtTheLimit", std::string(kGa) + kNa + kGa, 3, {std::string(kGa) + kNa, kGa}},
    {"SpacesStayWithTheLine", "ab   cd", 3, {"ab   ", "cd"}},
};

// CodePage949 already derives from ::testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring a second Test base.
class Splitting : public CodePage949, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(Splitting, LinesOfAtMostNBytesOfWholeCharacters) {
    Lines lines;
    SplitTextLines(GetParam().text.c_str(), &lines, GetParam().n);
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, Splitting, ::testing::ValuesIn(kSplits),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CodePage949, MarkupTakesNoRoomAndLinksGetANameLine) {
    Lines lines;
    // The seven bytes of the code are not counted: "abcdef " is 7 wide and "ghij" would make 11,
    // over the limit of 10.
    SplitTextLinesEx("^FF0000abcdef ghij", &lines, 10, false);
    EXPECT_EQ(lines, (Lines{"^FF0000abcdef ", "ghij"}));
    lines.clear();
    // The link stands on a line of its own even though the whole sentence would fit in 35 bytes.
    SplitTextLinesEx("take ^nItemID^501 now", &lines, 35, false,
                     [](int id) { return "item " + std::to_string(id); });
    EXPECT_EQ(lines, (Lines{"take ", "item 501", " now"}));
    lines.clear();
    SplitTextLinesEx("one\r\n\r\ntwo", &lines, 35, true);
    EXPECT_EQ(lines, (Lines{"one", "", "two"}));
}

TEST_F(CodePage949, CharsetSwitchGoesInFrontOfLaterLines) {
    g_multiCharset = true;
    Lines lines;
    const char* at = SplitTextLines("|81abcd efghij", &lines, 8);
    EXPECT_EQ(lines, (Lines{"|81abcd ", "|81efghij"}));
    // The result points at the switch in force at the end, inside a longer string, so only its
    // three bytes are compared.
    EXPECT_EQ(std::string(at, 3), "|81");
}

TEST_F(CodePage949, TruncateNeverSplitsACharacter) {
    const std::string text = std::string("ab") + kGa + kNa;
    EXPECT_EQ(std::string(UIWindow::TruncateTextBytes(text.c_str(), 3)), "ab");
    EXPECT_EQ(std::string(UIWindow::TruncateTextBytes(text.c_str(), 4)), std::string("ab") + kGa);
    EXPECT_EQ(UIWindow::TruncateTextBytes(text.c_str(), 6), text.c_str());
    // The result may exceed the limit here: the text comes back itself, not as an empty string.
    EXPECT_EQ(UIWindow::TruncateTextBytes(kGa, 1), kGa);  // not one character fits
}

class WindowText : public CodePage949 {
protected:
    void SetUp() override {
        // gtest runs only the most derived SetUp, so the code page must be set by hand here.
        CodePage949::SetUp();
        m_window.Create(300, 40);
    }
    UIWindow m_window;
};

TEST_F(WindowText, ColouredTextLeavesTheLastColourInForce) {
    std::uint32_t colour = 0;
    m_window.TextOutColored(0, 0, "^FF0000red ^0000FFblue", 0, &colour, 0, 12);
    EXPECT_EQ(colour, 0xFF0000u);
    // A "^" with five digits at the end is text.
    colour = 0x123456;
    m_window.TextOutColored(0, 0, "x^12345", 0, &colour, 0, 12);
    EXPECT_EQ(colour, 0x123456u);
}

TEST_F(WindowText, EllipsisOnlyWhenTheTextDoesNotFit) {
    const char* text = "Quorvale harbour";
    const int width = m_window.GetTextWidth(text, 0, 0, 12, false);
    ASSERT_GT(width, 0);
    // Compares pointers: a text that fits is returned itself, not as a copy.
    EXPECT_EQ(m_window.EllipsizeText(text, width, 0, 12, false), text);
    const std::string cut = m_window.EllipsizeText(text, width / 2, 0, 12, false);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LE(m_window.GetTextWidth(cut.c_str(), 0, 0, 12, false), width / 2);
    // Room for the first character and the dots: that character is kept; one pixel less and the
    // text is returned itself, uncut.
    const int first = m_window.GetTextWidth("Q", 0, 0, 12, false) + m_window.GetTextWidth("...", 0, 0, 12, false);
    EXPECT_STREQ(m_window.EllipsizeText(text, first, 0, 12, false), "Q...");
    EXPECT_STREQ(m_window.EllipsizeText(text, first - 1, 0, 12, false), text);
}

TEST_F(WindowText, PixelWrapping) {
    Lines lines;
    std::vector<int> ends;
    m_window.WrapTextLines("ab\r\ncd", &lines, &ends, 1000);
    EXPECT_EQ(lines, (Lines{"ab\r\n", "cd"}));
    // 1 marks a line closed by a line break, 0 one that is not. The "\r\n" itself stays in the
    // line.
    EXPECT_EQ(ends, (std::vector<int>{1, 0}));
    lines.clear();
    ends.clear();
    // Narrower than one character: still one character per line.
    m_window.WrapTextLines("abc", &lines, &ends, 1);
    EXPECT_EQ(lines, (Lines{"a", "b", "c"}));
    lines.clear();
    m_window.WrapColoredTextLines("^FF0000one\r\n\r\ntwo", &lines, 1000);
    // Unlike the plain wrapper, this one drops the line breaks and turns an empty line into a
    // single space.
    EXPECT_EQ(lines, (Lines{"^FF0000one", " ", "two"}));
    lines.clear();
    const std::string korean = std::string(kGa) + kNa + kGa + kNa;
    const int two = m_window.GetTextWidth(korean.c_str(), 4, 0, 12, false);
    // The width is that of exactly two characters (four bytes), so a line that just fits must not
    // be broken early. The list of line ends may be null.
    m_window.WrapTextLines(korean.c_str(), &lines, nullptr, two);
    EXPECT_EQ(lines, (Lines{std::string(kGa) + kNa, std::string(kGa) + kNa}));
}

}  // namespace
