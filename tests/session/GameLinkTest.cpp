// An entry of a hook table that start-up did not connect fails loudly: the
// call traces the table and the entry and, where asserts are on (debug and
// sanitizer builds), stops the program; it never quietly does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/log/Trace.h"
#include "session/GameLink.h"

namespace {

constexpr const char* kReport = "hook session game link: whisper is not connected";

TEST(GameLinkDeathTest, AnUnsetEntryFailsLoudly) {
    const SessionGameLink startUp = GetSessionGameLink();
    ASSERT_NE(startUp.whisper, nullptr) << "start-up connects it";
    SessionGameLink link = startUp;
    link.whisper = nullptr;
    SetSessionGameLink(link);
#ifdef NDEBUG
    std::vector<std::string> lines;
    SetTraceSink([&lines](const std::string& line) { lines.push_back(line); });
    WhisperChatTextTo("Bryn");
    SetTraceSink(nullptr);
    EXPECT_NE(std::find(lines.begin(), lines.end(), kReport), lines.end());
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SetTraceSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
            WhisperChatTextTo("Bryn");
        },
        kReport);
#endif
    SetSessionGameLink(startUp);
}

}  // namespace
