// The opening movie's skip value and keys, and its pacing.
#include <gtest/gtest.h>

#include <string>

#include "app/config/ClientInfo.h"
#include "engine/movie/OpeningMovie.h"
#include "res/file/RegKey.h"
#include "tests/res/TempFolder.h"

namespace {

// A failed ASSERT here ends only this helper, so a test goes on and its later comparison with
// StoredSkip shows the miss.
void StoreSkip(std::int32_t value) {
    CRegKey key;
    ASSERT_TRUE(key.Create(RegistryRoot::kLocalMachine, g_settingsKey.c_str()));
    ASSERT_TRUE(key.SetValue("BINKMODE", kRegistryDword, &value, sizeof value));
}

// Returns -1 on a missing key or value, which cannot pass for the 0 or 1 the tests store.
std::int32_t StoredSkip() {
    CRegKey key;
    std::int32_t value = -1;
    if (!key.Open(RegistryRoot::kLocalMachine, g_settingsKey.c_str()) || !key.GetValue("BINKMODE", &value, 4))
        return -1;
    return value;
}

// All four pairs of stored value and argument run, so neither the argument nor the refused file
// may alter what the registry holds.
TEST(OpeningMovie, WithoutAPlayableMovieNothingPlaysAndNothingIsStored) {
    TempFolder folder("movie");
    ASSERT_TRUE(TempFolder::Put("openning.bik", "not a movie this build can play"));
    for (int stored : {0, 1}) {
        StoreSkip(stored);
        for (int honour : {1, 0}) {
            COpeningMovie movie;
            movie.Play(honour);
            EXPECT_FALSE(movie.IsPlaying());
            EXPECT_EQ(movie.m_skipValue, stored);  // read, not changed
            EXPECT_EQ(StoredSkip(), stored);
        }
    }
}

// The skip value starts at 5, which no key in the table sets, so both an ignored key and a chosen
// value show. A key taken during play returns 0 even when, like 0x67, it leaves the movie playing.
TEST(OpeningMovie, KeysWhilePlayingStopOrJumpAndSetTheSkipValue) {
    const struct {
        unsigned key;
        bool stillPlaying;
        int skip;
    } cases[] = {{0x67, true, 1}, {0x52, false, 0}, {0x1B, false, 1}, {0x20, false, 1}};
    for (const auto& c : cases) {
        COpeningMovie movie;
        movie.m_skipValue = 5;
        EXPECT_EQ(movie.OnKeyDown(c.key), 1) << c.key;  // not playing: the key goes on
        EXPECT_EQ(movie.m_skipValue, 5);
        movie.m_playing = true;
        EXPECT_EQ(movie.OnKeyDown(c.key), 0) << c.key;
        EXPECT_EQ(movie.IsPlaying(), c.stillPlaying) << c.key;
        EXPECT_EQ(movie.m_skipValue, c.skip) << c.key;
    }
    // The value a key chose is what the next start reads.
    COpeningMovie movie;
    movie.m_skipValue = 0;
    ASSERT_TRUE(movie.WriteSkipValue());
    // A second object has to get the 0 from the registry, not from the first one's member.
    COpeningMovie next;
    EXPECT_TRUE(next.ReadSkipValue());
    EXPECT_EQ(next.m_skipValue, 0);
}

// Counts the milliseconds asked for, while SleepOver returns the microseconds slept; tests must
// zero it first.
std::int64_t g_slept = 0;
std::int64_t SleepOver(std::int64_t ms) {
    g_slept += ms;
    return ms * 1000 + 300;  // each sleep lasts 300 us longer than asked
}

// A step sleeps when the time waited less the last overshoot passes 1000 us. The last step has 700
// + 500 - 100 = 1100, so it sleeps one millisecond and keeps 100.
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
    MoviePaceStep(p, 500, SleepOver);
    EXPECT_EQ(g_slept, 3);
    EXPECT_EQ(p.waitUs, 100);
}

}  // namespace
