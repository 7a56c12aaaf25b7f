// The session's small state helpers: jobs, server clock, texts, per-actor
// values, shortcut names.
#include "tests/session/SessionFixture.h"
#include "tests/support/FakeClock.h"

#include <algorithm>

namespace {

using StateTest = SessionFixture;

// A riding job depends on the job and the state bits together: bit 0x20 turns job 7 into 13 and
// leaves 13 as it is, and without bits job 7 stays 7. The plain job checks are probed at their
// edges, so 27 is a player job and 28 is not, 4001 is and 4000 is not.
TEST_F(StateTest, JobsWhileRidingAndTheirWeapons) {
    struct Mount {
        int job, bits, shown;
    };
    const Mount mounts[] = {
        {4054, 0x80000 | 0x800000, 4080}, {13, 0x20, 13}, {7, 0x20, 13}, {4100, 0x400000, 4112}, {7, 0, 7},
    };
    for (const Mount& m : mounts) {
        g_session.m_job = m.job;
        g_session.m_userStateBits = m.bits;
        EXPECT_EQ(g_session.GetMountedJob(), m.shown) << m.job;
    }
    struct Weapon {
        int job, kind;
        bool allowed;
    };
    const Weapon weapons[] = {
        {3, 1, true}, {3, 11, true}, {3, 2, false}, {4050, 30, true}, {4050, 0, true},
        {20, 1, true}, {20, 2, false}, {12, 27, true}, {24, 22, false}, {24, 21, true},
    };
    for (const Weapon& w : weapons) EXPECT_EQ(CSession::CanJobUseWeaponType(w.job, w.kind), w.allowed) << w.job;
    for (int job : {27, 4001, 0}) EXPECT_TRUE(IsPlayerJob(job)) << job;
    for (int job : {28, 4000, 6000, -1}) EXPECT_FALSE(IsPlayerJob(job)) << job;
    EXPECT_TRUE(IsCompanionJob(6052));
    EXPECT_FALSE(IsCompanionJob(6053));
    EXPECT_FALSE(IsMercenaryJob(6017));
    // The upper bound is inclusive: 6016 belongs to the range and 6017 does not.
    EXPECT_TRUE(IsIdIn6001To6016(6016));
    EXPECT_FALSE(IsIdIn6001To6016(6017));
}

// The exact comparisons need a clock that the test controls; with real time passing between the
// calls they could be off by some milliseconds. 72 ms are taken off each time that is set, so
// 50000 reads back as 49928.
TEST_F(StateTest, ServerClockFollowsAheadAndApproachesBehind) {
    FakeClock clock(100000);
    g_session.SetServerTime(50000);
    EXPECT_EQ(g_session.GetServerTime(), 50000u - 72u);
    const std::int32_t base = g_session.m_serverTimeBase;
    for (int i = 0; i < 3; ++i) g_session.SyncServerTime(49000);  // server late by 1000 ms
    EXPECT_EQ(g_session.m_serverTimeBase, base);
    // The fourth late report in a row moves the base, by 144 and not by the whole difference, and
    // the count starts again from 0.
    g_session.SyncServerTime(49000);
    EXPECT_EQ(g_session.m_serverTimeBase, base + 144);
    EXPECT_EQ(g_session.m_serverTimeLateCount, 0);
    g_session.SyncServerTime(49000);
    g_session.SyncServerTime(49000);
    // Since 72 is taken off the argument, adding it here makes the report match the session's time
    // exactly. The two late reports before it are then forgotten, so late reports only add up
    // while nothing in step comes between them.
    g_session.SyncServerTime(g_session.GetServerTime() + 72);  // in step: the count restarts
    EXPECT_EQ(g_session.m_serverTimeLateCount, 0);
    g_session.SyncServerTime(60000);  // server ahead: followed at once
    EXPECT_EQ(g_session.GetServerTime(), 60000u - 72u);
}

TEST_F(StateTest, TextTests) {
    EXPECT_TRUE(CSession::IsAsciiText("abc"));
    EXPECT_TRUE(CSession::IsAsciiText(""));
    EXPECT_FALSE(CSession::IsAsciiText("\xb0\xa1"));
    EXPECT_TRUE(CSession::IsBlankOrSpaced(""));
    EXPECT_TRUE(CSession::IsBlankOrSpaced(" a"));
    EXPECT_TRUE(CSession::IsBlankOrSpaced("a "));
    EXPECT_FALSE(CSession::IsBlankOrSpaced("a b"));
    char text[] = "a_b\x81_c_";  // 0x81 0x5f is one double-byte character
    // Source and destination are the same buffer, so the conversion must work in place. The 0x5f
    // after 0x81 is a trail byte and has to survive, while the three real underscores become
    // spaces.
    CSession::UnderscoreToSpace(text, text);
    EXPECT_STREQ(text, "a b\x81_c ");
}

// Setting a value twice must replace it, leaving a single entry for actor 77, and an actor without
// an entry reads as -1.
TEST_F(StateTest, PairValuesAndCompanions) {
    g_session.m_actorValues.clear();
    EXPECT_EQ(g_session.GetPairValue(77), -1);
    g_session.SetPairValue(77, 5);
    g_session.SetPairValue(77, 7);
    EXPECT_EQ(g_session.GetPairValue(77), 7);
    EXPECT_EQ(std::count_if(g_session.m_actorValues.begin(), g_session.m_actorValues.end(),
                            [](const std::pair<int, int>& p) { return p.first == 77; }),
              1);
    g_session.m_thirdCompanionId = -1;
    g_session.m_homunId = -1;
    // -1 stands for no companion in these fields. A plain comparison would find it equal to the
    // argument, so the id -1 has to be refused explicitly.
    EXPECT_FALSE(g_session.IsOwnCompanion(-1));
    EXPECT_FALSE(g_session.IsOwnHomunculus(-1));
    EXPECT_EQ(g_session.GetSkillUseEffectId(2537), -1);
    EXPECT_EQ(g_session.GetSkillAltEffectId(-1), -1);
    WindowState().m_userStateIcons = {{29}, {5}};
    EXPECT_TRUE(g_session.IsStatus29Active());
    EXPECT_FALSE(g_session.IsStatus107Active());
    // The icon list lies outside g_session's own fields, so it is emptied here to keep status 29
    // from staying active.
    WindowState().m_userStateIcons.clear();
}

// A name and level pair occupies one slot of the page. Placing "Heal" level 2 in slot 7 resets
// slot 5 to "nothing", but level 3 counts as a different entry and leaves slot 7 alone.
TEST_F(StateTest, ShortcutNamesMoveWithinThePage) {
    CSession& s = g_session;
    s.m_shortcutPage = 0;
    s.SetShortcutNameLevel("Heal", 2, 5);
    EXPECT_EQ(s.m_shortcutNames[5], "Heal");
    s.SetShortcutNameLevel("Heal", 2, 7);
    EXPECT_EQ(s.m_shortcutNames[5], "nothing");
    EXPECT_EQ(s.m_shortcutNames[7], "Heal");
    s.SetShortcutNameLevel("Heal", 3, 1);
    EXPECT_EQ(s.m_shortcutNames[7], "Heal");  // another level stays
    // An empty name clears the slot: the level 2 passed with it is dropped and reads back as 0.
    s.SetShortcutNameLevel("", 2, 4);
    EXPECT_EQ(s.m_shortcutNames[4], "nothing");
    EXPECT_EQ(s.GetShortcutSkillLevel(4), 0);
    s.SetSex(3);
    EXPECT_EQ(s.GetSex(), 1);
}

}  // namespace
