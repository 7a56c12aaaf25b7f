// The opening movie's skip value and keys, its pacing, and the tips of the day.
#include <gtest/gtest.h>

#include <string>

#include "app/config/ClientInfo.h"
#include "app/startup/OpeningMovie.h"
#include "app/startup/TipOfTheDay.h"
#include "res/file/RegKey.h"
#include "tests/res/TempFolder.h"

namespace {

// Writes the value as a four-byte DWORD under the machine root. A failed ASSERT leaves only this
// helper, so the calling test carries on with whatever was stored before.
void StoreSkip(std::int32_t value) {
    CRegKey key;
    ASSERT_TRUE(key.Create(RegistryRoot::kLocalMachine, g_settingsKey.c_str()));
    ASSERT_TRUE(key.SetValue("BINKMODE", kRegistryDword, &value, sizeof value));
}

// Gives -1 when the key or the value is missing. The tests store only 0 and 1, so a lost value
// fails the comparison instead of passing as a real one.
std::int32_t StoredSkip() {
    CRegKey key;
    std::int32_t value = -1;
    if (!key.Open(RegistryRoot::kLocalMachine, g_settingsKey.c_str()) || !key.GetValue("BINKMODE", &value, 4))
        return -1;
    return value;
}

TEST(OpeningMovie, WithoutAPlayableMovieNothingPlaysAndNothingIsStored) {
    TempFolder folder("movie");
    ASSERT_TRUE(TempFolder::Put("openning.bik", "not a movie this build can play"));
    for (int stored : {0, 1}) {
        StoreSkip(stored);
        for (int honour : {1, 0}) {
            // A fresh object each round, so the skip value it ends up with has to come from the
            // registry and not from the round before.
            COpeningMovie movie;
            movie.Play(honour);
            EXPECT_FALSE(movie.IsPlaying());
            EXPECT_EQ(movie.m_skipValue, stored);  // read, not changed
            EXPECT_EQ(StoredSkip(), stored);
        }
    }
}

TEST(OpeningMovie, KeysWhilePlayingStopOrJumpAndSetTheSkipValue) {
    const struct {
        unsigned key;
        bool stillPlaying;
        int skip;
    } cases[] = {{0x67, true, 1}, {0x52, false, 0}, {0x1B, false, 1}, {0x20, false, 1}};
    for (const auto& c : cases) {
        COpeningMovie movie;
        // No key in the table sets 5, so a key that wrongly acts while nothing plays shows up as a
        // change.
        movie.m_skipValue = 5;
        EXPECT_EQ(movie.OnKeyDown(c.key), 1) << c.key;  // not playing: the key goes on
        EXPECT_EQ(movie.m_skipValue, 5);
        // The flag is set by hand: the key handling is tested without opening a movie.
        movie.m_playing = true;
        EXPECT_EQ(movie.OnKeyDown(c.key), 0) << c.key;
        EXPECT_EQ(movie.IsPlaying(), c.stillPlaying) << c.key;
        EXPECT_EQ(movie.m_skipValue, c.skip) << c.key;
    }
    // The value a key chose is what the next start reads.
    COpeningMovie movie;
    movie.m_skipValue = 0;
    ASSERT_TRUE(movie.WriteSkipValue());
    // A second object, so the 0 can reach it only through the stored value.
    COpeningMovie next;
    EXPECT_TRUE(next.ReadSkipValue());
    EXPECT_EQ(next.m_skipValue, 0);
}

std::int64_t g_slept = 0;
// Stands in for the real sleep: adds up the milliseconds asked for and returns the time taken in
// microseconds, so a request for 1 gives 1300.
std::int64_t SleepOver(std::int64_t ms) {
    g_slept += ms;
    return ms * 1000 + 300;  // each sleep lasts 300 us longer than asked
}

TEST(OpeningMovie, PacingSleepsWholeMillisecondsAndCountsTheOvershoot) {
    MoviePacing p;
    g_slept = 0;
    MoviePaceStep(p, 500, SleepOver);
    MoviePaceStep(p, 500, SleepOver);
    EXPECT_EQ(g_slept, 0);  // 1000 is not past 1000
    MoviePaceStep(p, 500, SleepOver);
    EXPECT_EQ(g_slept, 1);  // 1500: one millisecond, 500 kept
    EXPECT_EQ(p.waitUs, 500);
    EXPECT_EQ(p.overshootUs, -200);  // 1300 measured against the 1500 waited for
    MoviePaceStep(p, 500, SleepOver);
    EXPECT_EQ(g_slept, 2);  // 1000 + 200 is past 1000
    EXPECT_EQ(p.overshootUs, 100);
    EXPECT_EQ(p.waitUs, 200);
    MoviePaceStep(p, 500, SleepOver);
    EXPECT_EQ(g_slept, 2);  // 700 - 100
    // 600 were due after the last step; 500 more make 1100, which is past 1000, so one millisecond
    // is slept and 100 stay.
    MoviePaceStep(p, 500, SleepOver);
    EXPECT_EQ(g_slept, 3);
    EXPECT_EQ(p.waitUs, 100);
}

// Each hash closes a tip and each newline splits it into lines, so a newline right before a hash
// leaves an empty last line and one right after it an empty first line of the next tip.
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
    // Compares pointers, not text: with two tips the valid indexes are 0 and 1, and both -1 and 2
    // give the very object index 0 gives.
    EXPECT_EQ(tips.GetTip(-1), first);
    EXPECT_EQ(tips.GetTip(2), first);
    // Loaded once: a changed file is not read again.
    ASSERT_TRUE(TempFolder::Put("tipOfTheday.txt", "Other#"));
    EXPECT_EQ(*tips.GetTip(0), (Tip{"Tip A", "line 2"}));

    // Built while the file still exists, yet it finds no tips once the file is deleted: loading
    // waits for the first GetTip. A missing file still counts as loaded.
    CTipOfTheDay none;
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
    // Put back before the assertion, which returns from the test on failure and would otherwise
    // leave service type 1 to later tests.
    g_serviceType = 0;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(*tip, (Tip{"Tip\r", ""}));
}

}  // namespace
