/*
 * Checks how the global session stores shortcut slots and their names, averages pings and answers
 * some small lookups. The fixture swaps one entry of the game link for a recorder, so a test
 * changes slots through the session and then compares both the stored slots and the order in which
 * slot numbers were sent. Since the session is shared between tests, slots, page and ping samples
 * are reset before each one, and the link is reconnected afterwards.
 */
#include "session/Session.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/startup/GameHooks.h"
#include "session/GameLink.h"

namespace {

// Slot numbers passed to requestShortcut, in call order. It sits at namespace scope so that the
// lambda in SetUp can reach it without a capture.
std::vector<int> g_sent;

class ShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_sent.clear();
        // The link is copied, changed in one entry and set back, which leaves its other entries as
        // they were.
        SessionGameLink link = GetSessionGameLink();
        link.requestShortcut = [](int slot) { g_sent.push_back(slot); };
        SetSessionGameLink(link);
        g_session.ClearShortcutSlots();
        g_session.ClearSpecialShortcutSlots();
        g_session.m_shortcutPage = 0;
        g_session.m_pingSamples.clear();
    }
    void TearDown() override {
        ConnectGameHooks();  // start-up's entries again
        g_session.m_shortcutPage = 0;
    }
    // By value: the slots are packed, so their fields take no references.
    static ShortcutSlot Slot(int i) { return g_session.m_shortcutSlots[i]; }
    static std::uint32_t Id(int i) { return Slot(i).id; }
    static int Kind(int i) { return Slot(i).kind; }
    static int Level(int i) { return Slot(i).level; }
};

TEST_F(ShortcutTest, ASkillMovesWithinItsPageOnly) {
    CSession& s = g_session;
    s.SetShortcutSlot(1, 28, 5, 2);
    s.m_shortcutPage = 1;
    s.SetShortcutSlot(1, 28, 5, 10);
    EXPECT_EQ(Id(2), 28u);  // another page keeps its copy
    s.m_shortcutPage = 0;
    g_sent.clear();
    s.SetShortcutSlot(1, 28, 5, 4);
    // The move reports the emptied slot 2 before the filled slot 4; slot 10 lies on the other page
    // and is not sent.
    EXPECT_EQ(g_sent, (std::vector<int>{2, 4}));
    EXPECT_EQ(Id(2), 0u);
    EXPECT_EQ(Kind(4), 1);
    EXPECT_EQ(Level(4), 5);
    EXPECT_EQ(Id(10), 28u);

    g_sent.clear();
    s.SetShortcutSlot(1, 28, 4, 6);  // another level is another entry
    EXPECT_EQ(g_sent, std::vector<int>{6});
    EXPECT_EQ(Id(4), 28u);
    // Id 0 empties the slot, and its kind goes back to 0 as well.
    s.SetShortcutSlot(1, 0, 0, 6);
    EXPECT_EQ(Id(6), 0u);
    EXPECT_EQ(Kind(6), 0);

    g_sent.clear();
    s.SetShortcutSlot(1, 28, 5, 36);  // not a bar slot
    s.SetShortcutSlot(1, 28, 5, -1);
    EXPECT_TRUE(g_sent.empty());
}

TEST_F(ShortcutTest, QuickSlots) {
    CSession& s = g_session;
    // Quick slots are stored behind the 36 bar slots, so index 1 is slot 36 + 1 = 37.
    s.SetSpecialShortcutSlot(0, 501, 0, 1);
    EXPECT_EQ(g_sent, std::vector<int>{37});
    g_sent.clear();
    s.SetSpecialShortcutSlot(0, 501, 0, 0);
    EXPECT_EQ(g_sent, (std::vector<int>{37, 36}));
    EXPECT_EQ(Id(36), 501u);
    EXPECT_EQ(Id(37), 0u);
    // Index 2 is past the two quick slots: nothing is sent and the count stays at 2.
    s.SetSpecialShortcutSlot(0, 501, 0, 2);
    EXPECT_EQ(g_sent.size(), 2u);
    s.ClearSpecialShortcutSlots();
    EXPECT_EQ(Id(36), 0u);
}

TEST_F(ShortcutTest, Names) {
    CSession& s = g_session;
    s.ResetShortcutNames();
    EXPECT_STREQ(s.GetShortcutName(35), "nothing");
    s.SetShortcutName("", 3);
    EXPECT_STREQ(s.GetShortcutName(3), "nothing");
    s.SetShortcutName("Red Potion", 1);
    s.SetShortcutName("Red Potion", 5);
    EXPECT_STREQ(s.GetShortcutName(1), "nothing");
    EXPECT_STREQ(s.GetShortcutName(5), "Red Potion");
    s.m_shortcutPage = 1;
    // Slot 9 is on page 1, so the same name in slot 5 of page 0 survives, unlike slot 1 above.
    s.SetShortcutName("Red Potion", 9);
    EXPECT_STREQ(s.GetShortcutName(5), "Red Potion");
    EXPECT_STREQ(s.GetShortcutName(36), "");
    EXPECT_STREQ(s.GetShortcutName(-1), "");
}

TEST_F(ShortcutTest, PingAverageOfTheLastThree) {
    CSession& s = g_session;
    s.AddPingSample(7);
    EXPECT_EQ(s.m_averagePing, 7u);
    s.m_pingSamples.clear();
    for (std::uint32_t ms : {100u, 200u, 300u, 400u}) s.AddPingSample(ms);
    EXPECT_EQ(s.m_pingSamples, (std::list<std::uint32_t>{200, 300, 400}));
    EXPECT_EQ(s.m_averagePing, 300u);
    // The window is now 300, 400 and 4294967295, giving 1431655998. A 32-bit sum would wrap to 699
    // and average 233.
    s.AddPingSample(0xFFFFFFFFu);  // the sum does not wrap
    EXPECT_EQ(s.m_averagePing, static_cast<std::uint32_t>((300ull + 400 + 0xFFFFFFFFull) / 3));
}

TEST_F(ShortcutTest, WeaponPairsAndSmallLookups) {
    // Two item ids and the expected class. Order matters: 1101 with 1301 gives 30, but 1301 with
    // 1101 gives 6.
    const int cases[][3] = {{0, 1201, 1},       {1101, 1301, 30}, {1301, 1101, 6},  {13000, 13400, 28},
                            {1201, 1202, 25},   {1201, 1301, 29}, {1101, 13401, 26}, {1301, 1302, 27},
                            {1201, 1401, 1},    {1101, 0, 2},     {1401, 1201, 0},  {0, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(CSession::GetWeaponPairClass(c[0], c[1]), c[2]) << c[0] << "," << c[1];
    EXPECT_FALSE(CSession::IsVisibleNpcJob(45));
    EXPECT_FALSE(CSession::IsVisibleNpcJob(104));
    EXPECT_FALSE(CSession::IsVisibleNpcJob(111));
    EXPECT_TRUE(CSession::IsVisibleNpcJob(46));
    // The two bytes above 0x7F must come through unchanged; only the ASCII letters are raised.
    std::string text = "abc-Z\xB0\xA1";
    CSession::PrintUpperCased(text);
    EXPECT_EQ(text, "ABC-Z\xB0\xA1");
    EXPECT_EQ(g_session.FindSkillTreeViewEntry("any", 0), nullptr);
}

}  // namespace
