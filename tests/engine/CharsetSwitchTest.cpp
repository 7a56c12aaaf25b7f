// Charset switches: where the first one lies and how a text is cut into runs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/font/CharsetSwitch.h"

namespace {

struct FindCase {
    const char* text;
    int n;  // -1: the text's length
    bool multiCharset;
    int want;  // -1: n
    int charset;  // of the switch found, or -1
};

const FindCase kFindCases[] = {
    {"abc|b2def", -1, true, 3, 0xB2},
    {"abc|b2def", -1, false, -1, -1},  // off: ordinary text
    {"|b2", -1, true, 0, 0xB2},
    {"|zz1", -1, true, -1, -1},
    {"|B2x", -1, true, 0, 0xB2},
    {"x|aF", -1, true, 1, 0xAF},
    {"ab|b", -1, true, -1, -1},     // one digit only
    {"ab|b2", 4, true, -1, -1},     // not wholly within the first n bytes
    {"ab|b2", 5, true, 2, 0xB2},
    {"ab|b2", 40, true, 2, 0xB2},   // n past the end: the text's length bounds the search
    {"x||81", -1, true, 2, 0x81},
    {"|g1|01", -1, true, 3, 0x01},
    {"", 0, true, 0, -1},
};

TEST(CharsetSwitch, FindsTheFirstWholeSwitch) {
    for (const FindCase& c : kFindCases) {
        SCOPED_TRACE(std::string(c.text) + " n=" + std::to_string(c.n));
        const int n = c.n < 0 ? static_cast<int>(std::strlen(c.text)) : c.n;
        const int got = FindCharsetCodeIn(c.text, n, c.multiCharset);
        EXPECT_EQ(got, c.want < 0 ? n : c.want);
        if (c.charset >= 0 && got < n) EXPECT_EQ(CharsetOfSwitch(c.text + got), c.charset);
    }
    // The search stops at the terminating zero even when n says more.
    const char embedded[] = {'a', '\0', '|', 'b', '2', '\0'};
    EXPECT_EQ(FindCharsetCodeIn(embedded, 5, true), 5);
}

struct RunCase {
    const char* text;
    bool multiCharset;
    std::vector<std::pair<std::string, int>> runs;  // text of the run, charset
};

TEST(CharsetSwitch, CutsTextIntoRunsAtEverySwitch) {
    const RunCase cases[] = {
        {"a|81b|86c", true, {{"a", 0}, {"b", 129}, {"c", 134}}},
        {"a|81b|86c", false, {{"a|81b|86c", 0}}},
        {"|b2", true, {}},                        // only a switch: nothing to draw
        {"ab|86", true, {{"ab", 0}}},            // a switch with nothing after it ends the text
        {"|81|86x", true, {{"x", 134}}},         // an empty run between switches draws nothing
        {"plain", true, {{"plain", 0}}},
        {"|zz|81y", true, {{"|zz", 0}, {"y", 129}}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<CharsetRun> runs;
        SplitCharsetRuns(c.text, static_cast<int>(std::strlen(c.text)), 0, c.multiCharset, runs);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(std::string(c.text + runs[i].offset, runs[i].length), c.runs[i].first);
            EXPECT_EQ(runs[i].charset, c.runs[i].second);
        }
    }
}

}  // namespace
