// Tokenizer states, case folding over double-byte characters, grouped numbers,
// hexadecimal, and the folder helpers.
#include "app/text/DirectoryUtil.h"
#include "app/text/TextUtil.h"
#include "app/text/Tokenizer.h"
#include "platform/win/Win.h"
#include "tests/support/BoxRecorder.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Checks the text helpers mostly by tables of input and expected result, and the folder functions
// on a small tree made on disk. Tokens runs one line through a fresh CTokenizer and copies the
// tokens out by index, staying below Count because an index out of range shows message boxes. That
// case has a test of its own, where BoxRecorder collects the texts.
std::vector<std::string> Tokens(const std::string& line) {
    CTokenizer t;
    t.Tokenize(line);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < t.Count(); ++i) out.push_back(t[static_cast<int>(i)]);
    return out;
}

TEST(Tokenizer, StatesQuotesAndComments) {
    using V = std::vector<std::string>;
    // A comment mark inside a word drops the word too, so "abc//x" gives nothing; with a blank
    // before the mark the word has already ended, and "abc //x" keeps abc. A quote left open still
    // gives its token.
    const std::pair<const char*, V> cases[] = {
        {"load \"a b\" c", {"load", "a b", "c"}},
        {"//x y", {}},
        {"  x", {"x"}},
        {"x  ", {"x"}},
        {"\"abc", {"abc"}},
        {"abc//x", {}},
        {"abc //x", {"abc"}},
        {"ab\"cd\"ef", {"cd", "ef"}},  // bytes before a quote are dropped; after it, a new token
        {"\"\" x", {"", "x"}},
        {"\xB0\xA1\xB0\xA1 \xA0z", {"\xB0\xA1\xB0\xA1", "\xA0z"}},  // bytes >= 0x80 are never blanks
        {"a\tb\r", {"a", "b"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Tokens(c.first), c.second) << c.first;
    EXPECT_EQ(Tokens(std::string(2000, 'w'))[0].size(), CTokenizer::kMaxToken);

    std::istringstream in("first line\nsecond \"line two\"\n" + std::string(1100, 'k'));
    CTokenizer t;
    t.ReadLine(in);
    EXPECT_EQ(t.Count(), 2u);
    t.ReadLine(in);
    EXPECT_EQ(t[1], "line two");
    t.ReadLine(in);
    EXPECT_EQ(t[0].size(), CTokenizer::kMaxLine);
    // The 1100-byte line is longer than kMaxLine, so the call before took its first part and this
    // one takes the rest.
    t.ReadLine(in);
    EXPECT_EQ(t[0].size(), 1100u - CTokenizer::kMaxLine);
}

TEST(Tokenizer, OutOfRangeShowsTheLineTokenByToken) {
    CTokenizer t;
    t.Tokenize("one two");
    BoxRecorder boxes;
    EXPECT_EQ(t[2], "");
    EXPECT_EQ(t[-1], "");
    // Each bad index shows the heading and then one box per token, so two bad reads of a two-token
    // line give six texts.
    const std::vector<std::string> want = {"Error in CTokenizer :: operator []", "one", "two",
                                           "Error in CTokenizer :: operator []", "one", "two"};
    EXPECT_EQ(boxes.Texts(), want);
}

TEST(TextUtil, CaseFoldingStepsOverDoubleByteCharacters) {
    // 0x41 is the letter A on its own, but after the lead byte 0xB0 it is half of a character and
    // must stay. The last 0xC7 is a lead byte followed only by the terminator, which the walk must
    // not step over. The literal is split because D would otherwise be read as part of the hex
    // escape.
    char text[] = "ABC\xB0\x41" "D\xC7";
    StringToLower(text);
    EXPECT_STREQ(text, "abc\xB0\x41" "d\xC7");
    StringToUpper(text);
    EXPECT_STREQ(text, "ABC\xB0\x41" "D\xC7");
    CTokenizer t;
    t.Tokenize("Ab \xB0\x61z");
    t.ToUpper();
    EXPECT_EQ(t[1], "\xB0\x61Z");
}

TEST(TextUtil, NumbersGroupedAndParsed) {
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int, which
    // also means a formatter cannot simply negate it.
    const std::pair<int, const char*> formats[] = {
        {999, "999"}, {1000, "1,000"}, {-123, "-123"}, {-1234, "-1,234"}, {-1234567, "-1,234,567"},
        {0, "0"}, {-2147483647 - 1, "-2,147,483,648"}, {123456, "123,456"}};
    for (const auto& f : formats) {
        // The longest result, "-2,147,483,648", takes 14 characters and a terminator.
        char buffer[16];
        EXPECT_STREQ(FormatNumber(f.first, buffer, sizeof buffer), f.second);
    }
    char tiny[4];
    EXPECT_STREQ(FormatNumber(123456, tiny, sizeof tiny), "123");  // cut, never overrun
    const std::pair<const char*, int> parses[] = {
        {"999", 999}, {"1,000", 1000}, {"-12", -12}, {"-1,234", 1234}, {"12,345,678,901", 123456789}, {"abc", 0}};
    for (const auto& p : parses) EXPECT_EQ(ParseNumber(p.first), p.second) << p.first;
    // Without the 0x prefix the result is 0, and in "0xG1" the G counts for nothing. The low 32
    // bits of 0x1FFFFFFFF are 0xFFFFFFFF, so the last case holds for wrapping as well as for
    // clamping.
    const std::pair<const char*, std::uint32_t> hexes[] = {
        {"0x1A", 26}, {"0x1a", 26}, {"0xG1", 1}, {"1A", 0}, {"0xFFFFFFFF", 0xFFFFFFFF}, {"0x1FFFFFFFF", 0xFFFFFFFF}};
    for (const auto& h : hexes) EXPECT_EQ(ParseHex(h.first), h.second) << h.first;
    const char name[] = "a.b.spr";
    EXPECT_EQ(FindLastChar(name, '.'), name + 3);
    EXPECT_EQ(FindLastChar(name, '/'), nullptr);
}

TEST(DirectoryUtil, ListAndDeleteATree) {
    CreateDirectoryA("dirutil", nullptr);
    CreateDirectoryA("dirutil\\sub", nullptr);
    for (const char* f : {"dirutil\\a.txt", "dirutil\\b.bmp", "dirutil\\sub\\c.txt"}) {
        FILE* out = std::fopen(f, "wb");
        ASSERT_NE(out, nullptr);
        std::fclose(out);
    }
    // Windows refuses to delete a read-only file, so the tree goes away only if the attribute is
    // dealt with first.
    SetFileAttributesA("dirutil\\a.txt", FILE_ATTRIBUTE_READONLY);
    std::vector<std::string> names = {"kept"};
    ListDirectory(names, "dirutil\\", "*.*");
    // Names are appended behind what the list already holds, and their order is up to the file
    // system, so the sort skips the first entry.
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "a.txt", "b.bmp", "sub"}));
    ListDirectory(names, "nowhere\\", "*.*");
    EXPECT_EQ(names.size(), 4u);
    DeleteDirectoryTree("dirutil");
    EXPECT_EQ(GetFileAttributesA("dirutil"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
