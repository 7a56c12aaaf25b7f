// Message texts as formats: each conversion takes the next value, missing
// values leave their conversion empty, extra ones are dropped.
#include <gtest/gtest.h>

#include "app/text/MsgFormat.h"

namespace {

TEST(MsgFormat, ConversionsTakeTheValuesInOrderWhateverTheirCount) {
    const struct {
        const char* format;
        std::vector<std::string> values;
        const char* out;
    } kCases[] = {
        {"%s : %d 개", {"Sword", "3"}, "Sword : 3 개"},
        {"%s의 장착아이템", {"Ann"}, "Ann의 장착아이템"},
        {"%s의 장착아이템", {}, "의 장착아이템"},
        {"%s : %d", {"Sword"}, "Sword : "},
        {"no values here", {"a", "b"}, "no values here"},
        {"%d%%", {"45"}, "45%"},
        {"[%3d] [%-4s] [%.1f]", {"7", "ab", "1.5"}, "[  7] [ab  ] [1.5]"},
        {"%ld and %hd", {"1", "2"}, "1 and 2"},
        {"100%! sure", {"x"}, "100%! sure"},
        {"ends with %", {"x"}, "ends with %"},
        {"%s %n %s", {"a", "b"}, "a %n b"},
        {"%99999999999s|", {"a"}, nullptr},
    };
    for (const auto& c : kCases) {
        const std::string out = FormatMsgText(c.format, c.values);
        if (c.out) {
            EXPECT_EQ(out, c.out) << c.format;
        } else {
            EXPECT_LE(out.size(), 1100u) << "a huge width is bounded";
        }
    }
    EXPECT_EQ(FormatMsgText(nullptr, {"a"}), "");
}

}  // namespace
