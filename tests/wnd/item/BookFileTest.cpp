// The book file reader fed whole, truncated and random files; the bookmark's
// registry key and a line without its colour codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "wnd/item/BookFile.h"

namespace {

// Parsed from a heap copy of exactly the bytes, so a read past them is seen natively.
BookText Parse(const std::string& bytes) {
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size() + 1]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return ReadBookText(copy.get(), bytes.size());
}

TEST(BookFile, PageColourDigitsAreReadWithinTheFile) {
    struct Case {
        std::string bytes;
        bool coloured;
        int r, g, b;
        std::string text;
    };
    const Case cases[] = {
        {"", false, 0, 0, 0, ""},
        {"plain", false, 0, 0, 0, "plain"},
        {"%", true, 0, 0, 0, "%"},
        {"%F", true, 0xF0, 0, 0, "%F"},
        {"%FFE0", true, 0xFF, 0xE0, 0, "%FFE0"},
        {"%ffe0c", true, 0xFF, 0xE0, 0xC0, "%ffe0c"},
        {"%FFE0C0\r\nText", true, 0xFF, 0xE0, 0xC0, "%FFE0C0\r\nText"},
        {"%zz12x4 rest", true, 0, 0x12, 0x04, "%zz12x4 rest"},
        {std::string("%1\0" "2345", 7), true, 0x10, 0, 0, "%1"},  // the text ends at a zero byte
        {std::string("ab\0cd", 5), false, 0, 0, 0, "ab"},
    };
    for (const Case& c : cases) {
        const BookText book = Parse(c.bytes);
        EXPECT_EQ(book.hasPageColour, c.coloured) << c.text;
        EXPECT_EQ(book.red, c.r) << c.text;
        EXPECT_EQ(book.green, c.g) << c.text;
        EXPECT_EQ(book.blue, c.b) << c.text;
        EXPECT_EQ(book.text, c.text);
    }
    // Every truncation of a coloured file, and random files of every size up to 40 bytes.
    const std::string whole = "%C0FFEE\r\nA page ^FF0000red^000000 text.";
    for (std::size_t n = 0; n <= whole.size(); ++n) EXPECT_EQ(Parse(whole.substr(0, n)).text, whole.substr(0, n));
    std::mt19937 random(4501);
    for (int round = 0; round < 400; ++round) {
        std::string bytes(static_cast<std::size_t>(round % 41), '\0');
        for (char& b : bytes) b = static_cast<char>(random() % 4 == 0 ? '%' : random() & 0xFF);
        const BookText book = Parse(bytes);
        EXPECT_LE(book.text.size(), bytes.size());
        EXPECT_EQ(book.text.find('\0'), std::string::npos);
    }
}

TEST(BookFile, BookmarkKeysAndPlainLines) {
    EXPECT_EQ(BookmarkKeyPath("Software\\Q", "Harbour", "Mira"), "Software\\Q\\BookMark\\Harbour\\Mira");
    EXPECT_EQ(BookmarkKeyPath("K", "North\\South", "..\\Mira\\"), "K\\BookMark\\North_South\\.._Mira_");
    EXPECT_EQ(LineWithoutColourCodes("^FF0000red^000000 black", ""), "red black");
    EXPECT_EQ(LineWithoutColourCodes("no codes %s %n", ""), "no codes %s %n");
    EXPECT_EQ(LineWithoutColourCodes("^FF0000", ""), "");
    EXPECT_EQ(LineWithoutColourCodes("a ^12 short", ""), "a ^12 short");
    EXPECT_EQ(LineWithoutColourCodes("|00one^00FF00two", "|00"), "|00one|00two");
    EXPECT_EQ(LineWithoutColourCodes("one^00FF00two", "|00"), "onetwo");
}

}  // namespace
