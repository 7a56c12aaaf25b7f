// The tips of the day: how the file splits into tips, and loading it.
#include <gtest/gtest.h>

#include <string>

#include "app/config/ClientInfo.h"
#include "session/TipOfTheDay.h"
#include "tests/res/TempFolder.h"

namespace {

// Only a hash completes a tip, so text without one yields nothing. Lines split at "\n" alone: a
// newline right before a hash leaves an empty last line, and one right after it an empty first
// line in the next tip.
TEST(TipOfTheDay, SplitsAtHashesAndDropsTextAfterTheLast) {
    const struct {
        const char* text;
        std::vector<Tip> tips;
    } cases[] = {
        {"one\ntwo#three#tail", {{"one", "two"}, {"three"}}},
        {"first\n#", {{"first", ""}}},
        {"#\nnext#", {{""}, {"", "next"}}},
        {"no hash at all\n", {}},
        {"", {}},
        {"cr stays\r\n#", {{"cr stays\r", ""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitTips(c.text), c.tips) << c.text;
}

TEST(TipOfTheDay, LoadsOnceAndAnswersOutOfRangeWithTheFirst) {
    TempFolder folder("tips");
    g_serviceType = 0;
    ASSERT_TRUE(TempFolder::Put("tipOfTheday.txt", "Tip A\r\nline 2#Tip B#"));
    CTipOfTheDay tips;
    const Tip* first = tips.GetTip(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, (Tip{"Tip A", "line 2"}));  // text mode: CR LF read as LF
    EXPECT_EQ(tips.GetTipCount(), 2);
    EXPECT_EQ(*tips.GetTip(1), Tip{"Tip B"});
    // Compares pointers: an index below 0 or at the count of 2 gives the first tip itself, not a
    // copy.
    EXPECT_EQ(tips.GetTip(-1), first);
    EXPECT_EQ(tips.GetTip(2), first);
    // Loaded once: a changed file is not read again.
    ASSERT_TRUE(TempFolder::Put("tipOfTheday.txt", "Other#"));
    EXPECT_EQ(*tips.GetTip(0), (Tip{"Tip A", "line 2"}));

    CTipOfTheDay none;
    // The object already exists when the file is removed, yet it finds nothing, so loading happens
    // at the first GetTip and not in the constructor. A missing file still counts as loaded.
    ASSERT_TRUE(DeleteSystemFile("tipOfTheday.txt"));
    EXPECT_EQ(none.GetTip(0), nullptr);
    EXPECT_TRUE(none.IsLoaded());
}

TEST(TipOfTheDay, OtherServicesReadTheFileSystemBytesAsTheyAre) {
    TempFolder folder("tips_data");
    g_serviceType = 1;
    ASSERT_TRUE(TempFolder::Put("data\\tipofday.txt", "Tip\r\n#"));
    CTipOfTheDay tips;
    const Tip* tip = tips.GetTip(0);
    // Put back before the assertion below, which would otherwise leave the service type at 1 on
    // failure.
    g_serviceType = 0;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(*tip, (Tip{"Tip\r", ""}));
}

}  // namespace
