// Message texts as formats, through the one reader of '%' sequences: each
// text filled by both rules (values in order, values by kind) and as a date,
// hostile sequences among them.
#include <gtest/gtest.h>

#include "app/text/MsgFormat.h"
#include "tests/support/TimeZone.h"

namespace {

// 7 March 2026, 09:05:02.
std::tm Day() {
    std::tm t{};
    // tm counts years from 1900 and months from 0, so 126 is 2026 and 2 is March.
    t.tm_year = 126, t.tm_mon = 2, t.tm_mday = 7;
    t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 2;
    return t;
}

// A stand-alone lead-byte test, so the double-byte cases don't depend on the code page of the
// machine.
bool Lead81(std::uint8_t b) { return b >= 0x81 && b <= 0xfe; }

// Filling in order gives each conversion the next value whatever its kind, and nothing once the
// values run out. Filling by kind uses the next value only if it fits; otherwise the conversion
// stays as written and the value waits. With {"Ann", 5}, "%d first" gives "Ann first" in order but
// "%d first" by kind. Sequences the reader doesn't accept, such as %n, %*d or a width of four
// digits, stay as written under both rules and use up no value.
TEST(MsgFormat, OneTableOfFormatsFilledInOrderByKindAndAsADate) {
    const struct {
        const char* format;
        std::vector<MsgArg> args;
        // Null marks the one row whose result is too long to write out; the loop builds that text
        // itself.
        const char* inOrder;
        const char* byKind;
        // Here only the date fields and %% are replaced. %d is the day of the month, so a count
        // such as "%d 개" reads "07 개", while %s or a field with a width stays as written.
        const char* date;
    } kCases[] = {
        // printf forms
        {"%s : %d 개", {"Sword", 3}, "Sword : 3 개", "Sword : 3 개", "%s : 07 개"},
        {"%s : %d 개", {"Sword", "3"}, "Sword : 3 개", "Sword : %d 개", "%s : 07 개"},
        {"%d%% done", {45}, "45% done", "45% done", "07% done"},
        {"[%3d] [%-4s] [%.1f]", {7, "ab", "1.5"}, "[  7] [ab  ] [1.5]", "[  7] [ab  ] [%.1f]", "[%3d] [%-4s] [%.1f]"},
        {"%05d|%+d|% d|%.3d|%-6.2d|%.0d|", {-42, 7, 7, 7, 3, 0}, "-0042|+7| 7|007|03    ||", "-0042|+7| 7|007|03    ||",
         "%05d|%+d|% d|%.3d|%-6.2d|%.0d|"},
        {"%ld and %hd, %lld %I64d", {1, 2, 3, 4}, "1 and 2, 3 4", "1 and 2, 3 4", "%ld and %hd, %lld %I64d"},
        {"%u %u", {-1, 7u}, "4294967295 7", "4294967295 7", "%u %u"},
        {"%.2s|%6.3s|%-+ 0#s|", {"abcdef", "abcdef", "Ann"}, "ab|   abc|Ann|", "ab|   abc|Ann|", "%.2s|%6.3s|%-+ 0#s|"},
        {"%d first", {"Ann", 5}, "Ann first", "%d first", "07 first"},
        {"%x %p %f %c", {"Ann", 5}, "Ann 5  ", "%x %p %f %c", "%x %p %f %c"},
        // fewer or more values than conversions
        {"%s의 장착아이템", {}, "의 장착아이템", "%s의 장착아이템", "%s의 장착아이템"},
        {"%5s|%-4d|%03d", {"Ann", 5}, "  Ann|5   |", "  Ann|5   |%03d", "%5s|%-4d|%03d"},
        {"no values here", {"a", "b"}, "no values here", "no values here", "no values here"},
        // hostile: %n and %s beyond the values never read or write anything
        {"%s %n %s", {"a", "b"}, "a %n b", "a %n b", "%s %n %s"},
        {"%s %s %s %s", {"Ann"}, "Ann   ", "Ann %s %s %s", "%s %s %s %s"},
        {"%n%hn%ln", {1, 2}, "%n%hn%ln", "%n%hn%ln", "%n%hn%ln"},
        {"%*d|%.*s", {5, 6, "x"}, "%*d|%.*s", "%*d|%.*s", "%*d|%.*s"},
        {"%99999999999s|%1000d|%.1000s", {"a", 1, "b"}, "%99999999999s|%1000d|%.1000s",
         "%99999999999s|%1000d|%.1000s", "%99999999999s|%1000d|%.1000s"},
        {"%999d|", {1}, nullptr, nullptr, "%999d|"},
        // lone and unknown sequences
        {"100%! sure %S %Q %", {"x"}, "100%! sure %S %Q %", "100%! sure %S %Q %", "100%! sure 02 %Q %"},
        {"%s %n %Q 100%% %", {}, " %n %Q 100% %", "%s %n %Q 100% %", "%s %n %Q 100% %"},
        {"", {"x"}, "", "", ""},
        // date forms
        {"%m/%d %H:%M", {3}, "%m/3 %H:%M", "%m/3 %H:%M", "03/07 09:05"},
        {"%m월 %d일 %H시 %M분", {}, "%m월 일 %H시 %M분", "%m월 %d일 %H시 %M분", "03월 07일 09시 05분"},
        {"%Y-%y %S 100%%", {}, "%Y-%y %S 100%", "%Y-%y %S 100%", "2026-26 02 100%"},
        {"%2m %-d %.2H %lM", {}, "%2m  %.2H %lM", "%2m %-d %.2H %lM", "%2m %-d %.2H %lM"},
    };
    const std::tm day = Day();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.format);
        const std::string inOrder = FormatArgs(c.format, c.args.data(), c.args.size(), FillRule::kInOrder);
        const std::string byKind = FormatArgs(c.format, c.args.data(), c.args.size(), FillRule::kByKind);
        if (c.inOrder) {
            EXPECT_EQ(inOrder, c.inOrder);
            EXPECT_EQ(byKind, c.byKind);
        } else {
            // A width of 999 is still accepted: 998 spaces and the digit 1, then the bar from the
            // format.
            EXPECT_EQ(inOrder, std::string(998, ' ') + "1|") << "a width of three digits pads";
            EXPECT_EQ(byKind, inOrder);
        }
        EXPECT_EQ(FormatDate(c.format, &day), c.date);
        std::vector<std::string> texts;
        for (const MsgArg& a : c.args)
            if (a.isText) texts.push_back(a.text);
        // FormatMsgText takes texts only, so just the rows without integers can be compared, those
        // with no values included. It has to agree with filling in order.
        if (texts.size() == c.args.size() && c.inOrder) EXPECT_EQ(FormatMsgText(c.format, texts), c.inOrder);
    }
    EXPECT_EQ(FormatMsgText(nullptr, {"a"}), "");
    EXPECT_EQ(FormatArgs(nullptr, nullptr, 0, FillRule::kByKind), "");
    EXPECT_EQ(FormatDate(nullptr, &day), "");
    // The fields print as plain zeros, not as the January 1900 that a zeroed tm would give.
    EXPECT_EQ(FormatDate("%m/%d %Y", nullptr), "00/00 0000") << "no time: every field 0";
}

TEST(MsgFormat, DoubleByteCharactersAreNeitherReadAsPercentNorCut) {
    // 0x81 0x25: a double-byte character whose second byte is '%'.
    const std::vector<MsgArg> args = {"A", "B"};
    // Without a lead-byte test 0x81 is an ordinary byte and both conversions are filled. The
    // expected text is split in two because "\x81A" would be read as one longer hex escape.
    EXPECT_EQ(FormatArgs("\x81%s %s", args.data(), 2, FillRule::kByKind), "\x81" "A B");
    // Now 0x81 and '%' are one character and the 's' after it is plain text, so the only
    // conversion left takes "A" and "B" goes unused.
    EXPECT_EQ(FormatArgs("\x81%s %s", args.data(), 2, FillRule::kByKind, Lead81), "\x81%s A");
    const MsgArg wide("\x81\x41\x81\x41");
    // The precision counts bytes. Three bytes would end on the lead byte of the second character,
    // so the cut falls back to two.
    EXPECT_EQ(FormatArgs("[%.3s]", &wide, 1, FillRule::kInOrder, Lead81), "[\x81\x41]");
    EXPECT_EQ(FormatArgs("[%.3s]", &wide, 1, FillRule::kInOrder), "[\x81\x41\x81]");
}

TEST(MsgFormat, LocalTimeIsTheDateOfTheTimeZone) {
    SetTestTimeZone("KST-9");
    // "KST-9" is the POSIX form for nine hours ahead of UTC: this time is 08:00 UTC and so 17:00
    // local time.
    EXPECT_EQ(FormatLocalTime("%Y/%m/%d %H:%M:%S", 1800000000), "2027/01/15 17:00:00");
    // Only EXPECT stands above, so a failure still gets here and the zone doesn't leak into later
    // tests.
    ClearTestTimeZone();
}

// FillFormat follows the by-kind rule of the big table: the rows that appear in both expect the
// same text.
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
    // %% prints a percent sign without using a value, so %u still gets the 4.
    EXPECT_EQ(FillFormat("%d%%%u", {-3, 4u}), "-3%4");
    EXPECT_EQ(FillFormat(nullptr, {"x"}), "");
}

// %% counts as nothing and the 's' after it is plain text, while a lone '%' at the end counts
// among the others, as do %n and %5.2f.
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
        // Compared as vectors so that a failure prints all three counts together.
        EXPECT_EQ((std::vector<int>{n.texts, n.integers, n.others}), (std::vector<int>{c.texts, c.integers, c.others}))
            << c.format;
    }
}

TEST(MsgFormat, TheSecondByteOfADoubleByteCharacterIsNoConversion) {
    // 0x81 0x25: a double-byte character whose second byte is '%'.
    const char text[] = "\x81%s %s";
    // The count must take the same lead-byte test as the fill, or it would promise a value for a
    // '%' that the fill treats as text.
    EXPECT_EQ(CountConversions(text).texts, 2);
    EXPECT_EQ(CountConversions(text, Lead81).texts, 1);
    EXPECT_EQ(FillFormat(text, {"A", "B"}, Lead81), "\x81%s A");
    // The lead byte has no partner here, so the reader must copy it alone and not step over the
    // terminating zero.
    EXPECT_EQ(FillFormat("ab\x81", {"A"}, Lead81), "ab\x81") << "a lead byte at the end";
}

}  // namespace
