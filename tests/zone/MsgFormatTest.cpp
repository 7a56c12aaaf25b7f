// Message texts filled with values: each conversion takes only a value of its
// own kind, everything else in the text stays as it stands.
#include <gtest/gtest.h>

#include "zone/handlers/MsgFormat.h"

using namespace zone;

namespace {

bool Lead81(std::uint8_t b) { return b >= 0x81 && b <= 0xfe; }

}  // namespace

TEST(MsgFormat, ConversionsAreFilledOnlyByTheirOwnKind) {
    struct Case {
        const char* format;
        std::string expected;
    } cases[] = {
        {"%s got %d", "Ann got 5"},
        {"%d first", "%d first"},  // the first value is a text: nothing fits the integer
        {"100%% of %s", "100% of Ann"},
        {"%5s|%-4d|%03d", "  Ann|5   |%03d"},
        {"%n %x %p %f %S", "%n %x %p %f %S"},
        {"%s %s %s", "Ann %s %s"},  // one text only
        {"tail %", "tail %"},
        {"%99999999s", "%99999999s"},
        {"%-+ 0#s", "Ann"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FillFormat(c.format, {"Ann", 5}), c.expected) << c.format;
    EXPECT_EQ(FillFormat("%d%%%u", {-3, 4u}), "-3%4");
    EXPECT_EQ(FillFormat(nullptr, {"x"}), "");
}

TEST(MsgFormat, ConversionsAreCountedByKind) {
    struct Case {
        const char* format;
        int texts, integers, others;
    } cases[] = {
        {"plain", 0, 0, 0},        {"%s and %s", 2, 0, 0},  {"%d%i%u", 0, 3, 0},  {"%%s", 0, 0, 0},
        {"%s %n", 1, 0, 1},        {"end %", 0, 0, 1},      {"%5.2f", 0, 0, 1},   {"%s%s%s%s", 4, 0, 0},
    };
    for (const Case& c : cases) {
        const Conversions n = CountConversions(c.format);
        EXPECT_EQ((std::vector<int>{n.texts, n.integers, n.others}), (std::vector<int>{c.texts, c.integers, c.others}))
            << c.format;
    }
}

TEST(MsgFormat, TheSecondByteOfADoubleByteCharacterIsNoConversion) {
    // 0x81 0x25: a double-byte character whose second byte is '%'.
    const char text[] = "\x81%s %s";
    EXPECT_EQ(CountConversions(text).texts, 2);
    EXPECT_EQ(CountConversions(text, Lead81).texts, 1);
    EXPECT_EQ(FillFormat(text, {"A", "B"}, Lead81), "\x81%s A");
    EXPECT_EQ(FillFormat("ab\x81", {"A"}, Lead81), "ab\x81") << "a lead byte at the end";
}
