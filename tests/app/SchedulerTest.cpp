// The scheduler on a clock of whole seconds that the test moves.
#include "app/script/Scheduler.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Drives CScheduler from a clock that stands still until a test moves g_now, so each run follows
// from a known number of seconds. SetUp puts the clock back to 1000 and hands over Now before
// anything is added. Callbacks append letters to m_log, whose text shows which entries ran and in
// what order.
std::int64_t g_now = 0;
std::int64_t Now() { return g_now; }

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 1000;
        m_s.SetTimeSource(Now);
    }
    CScheduler m_s;
    std::string m_log;
};

TEST_F(SchedulerTest, OnceRunsAfterItsIntervalAndIsGone) {
    m_s.Add(60, CScheduler::kOnce, [this] { m_log += "a"; });
    g_now = 1060;
    m_s.Process();
    EXPECT_EQ(m_log, "");  // stamp + interval must lie below the current second
    g_now = 1061;
    m_s.Process();
    m_s.Process();
    EXPECT_EQ(m_log, "a");
    EXPECT_EQ(m_s.Size(), 0u);
}

TEST_F(SchedulerTest, OnlyTheSmallestIntervalIsLookedAt) {
    m_s.Add(10, CScheduler::kRepeat, [this] { m_log += "s"; });
    m_s.Add(60, CScheduler::kOnce, [this] { m_log += "L"; });
    for (int i = 0; i < 10; ++i) {
        // Eleven is the least step that makes a 10-second entry due. After six rounds the
        // 60-second entry is overdue as well, yet it never gets a turn.
        g_now += 11;
        m_s.Process();
    }
    EXPECT_EQ(m_log, "ssssssssss");
}

TEST_F(SchedulerTest, EqualIntervalsTakeTurnsAndRandomStaysInRange) {
    m_s.Add(5, CScheduler::kRepeat, [this] { m_log += "a"; });
    m_s.Add(5, CScheduler::kRepeat, [this] { m_log += "b"; });
    for (int i = 0; i < 4; ++i) {
        g_now += 6;
        m_s.Process();
    }
    EXPECT_EQ(m_log, "abab");

    CScheduler r;
    r.SetTimeSource(Now);
    int runs = 0;
    r.Add(0, CScheduler::kRandomRepeat, [&runs] { ++runs; });
    g_now += 1;
    r.Process();
    EXPECT_EQ(runs, 1);
    g_now += 30;
    r.Process();
    EXPECT_EQ(runs, 1);  // the new interval is at least 30 seconds
    g_now += 301;
    r.Process();
    EXPECT_EQ(runs, 2);  // and at most 330
}

TEST_F(SchedulerTest, ACallbackMayClearOrAdd) {
    // The callback removes its own entry while Process is running it, so Process must cope with a
    // list that empties and grows under it.
    m_s.Add(1, CScheduler::kOnce, [this] {
        m_s.Clear();
        m_s.Add(1, CScheduler::kOnce, [this] { m_log += "added"; });
    });
    g_now += 2;
    m_s.Process();
    g_now += 2;
    m_s.Process();
    EXPECT_EQ(m_log, "added");
}

}  // namespace
