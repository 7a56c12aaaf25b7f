// Cutting code page 874 text into segments by a lexicon from the writer.
#include "app/text/Lexicon.h"
#include "app/text/ThaiSegmenter.h"
#include "tools/writers/LexiconWriter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// ta "eye", tak "to dry", lom "wind", klom "round", ran "shop", ran-kha
// "store", kha "trade"; and two made-up words ka-kho and kho-ngo.
const std::vector<std::string> kWords = {
    "\xB5\xD2", "\xB5\xD2\xA1", "\xC5\xC1", "\xA1\xC5\xC1", "\xC3\xE9\xD2\xB9", "\xC3\xE9\xD2\xB9\xA4\xE9\xD2",
    "\xA4\xE9\xD2", "\xA1\xA2", "\xA4\xA7", "\xA1\xA2\xA4", "\xA4\xA7\xA8",
};

// Takes the words through the file format, from the writer's bytes back through CLexicon, so the
// tests use the form a lexicon has after loading. The result is returned by value because the
// lexicon ends with the call.
std::vector<std::uint8_t> Packed() {
    CLexicon lexicon;
    const std::vector<std::uint8_t> file = WriteLexicon(kWords);
    EXPECT_TRUE(lexicon.ReadBytes(file.data(), file.size()));
    return lexicon.Packed();
}

// Returns the segment lengths in bytes. A length of 0 means the text up to its terminating zero.
// The packed lexicon is static, so it is built once for all calls.
std::vector<int> Segments(const std::string& text, int mode, int max = 32, std::size_t length = 0) {
    static const std::vector<std::uint8_t> packed = Packed();
    // One byte more than max leaves room for the closing zero, and the 0xEE filling shows when
    // that zero was not written.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(max) + 1, 0xEE);
    const int n = SegmentThai(packed, ThaiClassTable(), text.c_str(), length, out.data(), max, mode);
    EXPECT_EQ(out[static_cast<std::size_t>(n)], 0) << "the list ends with a zero";
    return std::vector<int>(out.begin(), out.begin() + n);
}

TEST(ThaiSegmentTest, ClassesAreTheOrOfTheirRows) {
    // A class is a set of bits: '.' has 0x404, which is the comma's 0x400 with 0x4 added, and 0x91
    // adds the 0x10 of '(' to that, giving 0x414.
    const struct {
        std::uint8_t byte;
        std::uint32_t cls;
    } cases[] = {
        {0xA1, 0x20001}, {0xD4, 0x101}, {0xE8, 0x8101}, {0xEC, 0x4101}, {0xD2, 0x2001}, {0xE0, 0x1001},
        {0xCF, 0x201},   {0xE6, 0x1},   {0xF0, 0x10001}, {0x35, 0x10002}, {'Q', 0x100002}, {'q', 0x200002},
        {'.', 0x404},    {0x91, 0x414}, {0x94, 0x424}, {'(', 0x10},     {'}', 0x20},      {'?', 0x40},
        {',', 0x400},    {0xF9, 0x400}, {0x20, 0x1000000}, {0xA0, 0x1000000}, {0xDB, 0x2000000}, {0xDD, 0},
        {0x0D, 0},       {0xFF, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ThaiClassTable()[c.byte], c.cls) << std::hex << int(c.byte);
}

TEST(ThaiSegmentTest, CanJoinByClassesAndMode) {
    // Order and mode both count: '(' joins a following 'a' but 'a' does not join a following '(',
    // and 'a' with ',' joins in mode 0 but not in mode 2. In mode 0 'a' and 'b' do not join here,
    // yet the cutting test keeps "ab" whole, so this answer alone does not decide a cut.
    const struct {
        std::uint8_t prev, cur;
        int mode;
        bool join;
    } cases[] = {
        {0xDD, 'a', 0, true},   {0xA1, 0xD4, 2, true},  {'a', ' ', 2, true},    {' ', 'a', 0, false},
        {'a', ',', 2, false},   {',', '.', 2, true},    {'a', 'b', 2, true},    {0xE0, 0xA1, 2, true},
        {0xA1, 0xA2, 2, false}, {'a', '(', 0, false},   {'(', '(', 0, true},    {'a', ')', 0, true},
        {'a', '?', 0, true},    {'(', 'a', 0, true},    {',', 'a', 0, true},    {'a', ',', 0, true},
        {0xA1, 0xA2, 0, false}, {'a', 'b', 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThaiCanJoin(ThaiClassTable(), c.prev, c.cur, c.mode), c.join)
            << std::hex << int(c.prev) << " " << int(c.cur) << " mode " << c.mode;
    }
}

TEST(ThaiSegmentTest, CutsTextIntoSegments) {
    // Lengths include the blank after a word, so "ab cd" gives 3 and 2. For A1 A2 A4 A7 A8 the
    // longest first word has three bytes but leaves A7 A8, which is no word; 2 and 3 make two
    // words and win. For B5 D2 A1 C5 C1 both 3 + 2 and 2 + 3 consist of words, and 2 + 3 is
    // expected.
    const struct {
        const char* what;
        std::string text;
        int mode;
        std::vector<int> segments;
    } cases[] = {
        {"latin and a blank", "ab cd", 0, {3, 2}},
        {"latin and a blank, strict", "ab cd", 2, {3, 2}},
        {"two words", "\xA1\xA2\xA4\xA7", 0, {2, 2}},
        {"longest first loses to the better split", "\xA1\xA2\xA4\xA7\xA8", 0, {2, 3}},
        {"a tie goes to the even split", "\xB5\xD2\xA1\xC5\xC1", 0, {2, 3}},
        {"compound word", "\xC3\xE9\xD2\xB9\xA4\xE9\xD2\xB5\xD2", 0, {7, 2}},
        {"unknown letters keep their marks", "\xA1\xD4\xE8", 0, {3}},
        {"blank and repetition mark after a word", "\xA1\xA2 \xE6", 0, {4}},
        {"punctuation joins letters", "ab,cd", 0, {5}},
        {"punctuation stands alone, strict", "ab,cd", 2, {2, 1, 2}},
        {"brackets hold their word", "(ab)", 0, {4}},
        {"line breaks", "ab\r\ncd", 0, {2, 2, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(Segments(c.text, c.mode), c.segments) << c.what;
}

TEST(ThaiSegmentTest, LimitsOfTheOutput) {
    // With room for one segment the second word is left out.
    EXPECT_EQ(Segments("\xA1\xA2\xA4\xA7", 0, 1), std::vector<int>{2});
    // The length of 5 ends the text before XYZ.
    EXPECT_EQ(Segments("ab cdXYZ", 0, 8, 5), (std::vector<int>{3, 2}));
    // Segment lengths are bytes: a longer run is cut.
    EXPECT_EQ(Segments(std::string(300, 'x'), 0), (std::vector<int>{255, 45}));
    std::uint8_t out[4] = {9, 9, 9, 9};
    const std::vector<std::uint8_t> packed = Packed();
    // No room, no text and no output list must each give 0 segments. These calls bypass Segments,
    // which always passes a buffer of its own.
    EXPECT_EQ(SegmentThai(packed, ThaiClassTable(), "ab", 0, out, 0, 0), 0);
    EXPECT_EQ(SegmentThai(packed, ThaiClassTable(), nullptr, 0, out, 3, 0), 0);
    EXPECT_EQ(SegmentThai(packed, ThaiClassTable(), "ab", 0, nullptr, 3, 0), 0);
}

}  // namespace
