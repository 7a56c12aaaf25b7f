// Under the real device: the shortcut bar with skills and an item (one skill
// waiting for its delay), the pet, homunculus and mercenary windows and a
// monster scan, drawn over the sample skin; the frame is kept as an artifact.
#include "tests/wnd/char/CharWndFixture.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/SampleDataRun.h"
#include "tests/ui/ScreenShot.h"
#include "wnd/char/UIMonInfoWnd.h"
#include "wnd/char/UIShortcutWnd.h"

namespace {

// Fills one session with skills, an item, a timed delay, a pet, a homunculus and a mercenary,
// backed by an archive of generated sample data, and lets the windows draw from it. SetUp adds the
// archive before it loads the tables, and the tests set the session or a window record before
// making the window concerned. Each test starts a 640 by 480 screen, captures frames and judges
// them by pixels: single points that must not be black, or a count of dark pixels where a text
// belongs.
class CharBarScreen : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        m_service = g_serviceType;
        g_serviceType = 1;
        const std::string folder = MakeSampleDataFolder("charbar_sample");
        // A fatal failure here keeps the test body from running, but TearDown still runs, so the
        // service type has to be saved before this point.
        ASSERT_FALSE(folder.empty()) << "makedata failed";
        ASSERT_TRUE(g_fileSystem.AddArchive((folder + "\\data.dpk").c_str()));
        LoadMsgStringTable();
        g_session.InitJobNameTable();
        CSession& s = g_session;
        SkillInfo cleave, mend;
        cleave.m_isValid = mend.m_isValid = 1;
        cleave.m_skillId = 7, cleave.m_level = 5, cleave.m_spCost = 12, cleave.m_skillName = "QV_CLEAVE";
        mend.m_skillId = 28, mend.m_level = 3, mend.m_spCost = 9, mend.m_skillName = "QV_MEND";
        s.m_skillList = {cleave, mend};
        ItemInfo potion;
        potion.m_itemIndex = 4;
        potion.SetItemId(501);
        potion.m_num = 12;
        potion.m_isIdentified = 1;
        s.AddInventoryItem(potion);
        s.ClearShortcutSlots();
        // A slot holds kind, id and level: kind 1 is a skill, with the same 7 and 5 as the first
        // skill above, and kind 0 an item, named by its item id 501 and not by its inventory index
        // 4.
        s.m_shortcutSlots[0] = ShortcutSlot{1, 7, 5};
        s.m_shortcutSlots[1] = ShortcutSlot{1, 28, 3};
        s.m_shortcutSlots[2] = ShortcutSlot{0, 501, 0};
        s.m_shortcutSlots[10] = ShortcutSlot{1, 7, 5};
        // Skill 28 alone gets a delay entry, so the bar shows one skill waiting beside one that is
        // ready.
        s.m_timedDelays = {{28, 50000 + 3000}};
        s.m_petActorId = 70, s.m_petJob = 1002, s.m_petLevel = 12, s.m_petHunger = 60, s.m_petIntimacy = 420;
        s.m_petRenamed = 1;
        std::snprintf(s.m_petName, sizeof s.m_petName, "%s", "Pip");
        s.m_homunId = 71, s.m_homunJob = 6001, s.m_homunLevel = 21, s.m_homunName = "Bud", s.m_homunRenamed = 0;
        s.m_homunHp = 310, s.m_homunMaxHp = 400, s.m_homunSp = 40, s.m_homunMaxSp = 120;
        s.m_homunExp = 700, s.m_homunNextExp = 1000, s.m_homunHunger = 18, s.m_homunIntimacy = 260;
        const int homunStats[8] = {44, 12, 30, 21, 8, 9, 16, 1450};
        std::copy(homunStats, homunStats + 8, s.m_homunStats);
        s.m_merId = 72, s.m_mercJob = 6030, s.m_mercLevel = 40, s.m_mercName = "Tamsin";
        s.m_mercHp = 900, s.m_mercMaxHp = 1200, s.m_mercSp = 60, s.m_mercMaxSp = 80;
        s.m_mercValueA = 1700000000, s.m_mercValueB = 88, s.m_mercValueC = 4, s.m_mercValueD = 137;
        const int mercStats[8] = {120, 30, 55, 14, 40, 12, 25, 1300};
        std::copy(mercStats, mercStats + 8, s.m_mercStats);
    }
    void TearDown() override {
        g_serviceType = m_service;
        CharWndTest::TearDown();
    }
    int m_service = 0;
};

TEST_F(CharBarScreen, TheBarAndTheCompanionWindowsReachTheScreen) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));
    // The record is set before the window is made; its height of 66 is two rows of 33, which the
    // check on m_shownRows confirms.
    SHORTCUTWNDINFO.x = 10, SHORTCUTWNDINFO.y = 400, SHORTCUTWNDINFO.w = 280, SHORTCUTWNDINFO.h = 66;
    auto* bar = dynamic_cast<UIShortcutWnd*>(windowMgr.MakeWindow(WID_SHORTCUT));
    ASSERT_NE(bar, nullptr);
    windowMgr.ShowWindow(WID_SHORTCUT, 1);
    ASSERT_EQ(bar->m_shownRows, 2);
    bar->Move(10, 400);
    UIWindow* pet = windowMgr.MakeWindow(WID_PETINFO);
    UIWindow* homun = windowMgr.MakeWindow(WID_HOMUNINFO);
    UIWindow* merc = windowMgr.MakeWindow(WID_MERCENARYINFO);
    ASSERT_NE(pet, nullptr);
    ASSERT_NE(homun, nullptr);
    ASSERT_NE(merc, nullptr);
    pet->Move(10, 10);
    homun->Move(330, 10);
    merc->Move(330, 200);
    Readback frame;
    ASSERT_TRUE(screen.Take("char-bar-companions.bmp", &frame));
    // Slot 0's icon begins 5 right and 4 down from the bar's corner, and 12 more lands inside it.
    // The mask drops the top byte, so an opaque black pixel still counts as nothing drawn.
    EXPECT_NE(frame.At(bar->m_x + 5 + 12, bar->m_y + 4 + 12) & 0xFFFFFF, 0u) << "a skill icon on the bar";
    EXPECT_NE(frame.At(pet->m_x + 200, pet->m_y + 100) & 0xFFFFFF, 0u);
    EXPECT_NE(frame.At(homun->m_x + 150, homun->m_y + 60) & 0xFFFFFF, 0u);
    EXPECT_NE(frame.At(merc->m_x + 150, merc->m_y + 60) & 0xFFFFFF, 0u);

    // The check on the scan reads a fixed screen point, which one of the earlier windows could
    // light up by itself.
    windowMgr.RemoveAllWindows();
    UIWindow* scan = windowMgr.MakeWindow(WID_MONINFO);
    ASSERT_NE(scan, nullptr);
    const std::uint8_t record[29] = {0x8c, 0x01, 0xea, 0x03, 7, 0, 1, 0, 0xf4, 0x01, 0, 0, 10, 0, 2, 0,
                                     5, 0, 23, 0, 100, 90, 200, 100, 100, 100, 100, 25, 100};
    scan->SendMsg(nullptr, UIMonInfoWnd::kSetMonsterInfo, reinterpret_cast<std::intptr_t>(record), 0, 0);
    ASSERT_TRUE(screen.Take("char-monster-info.bmp", &frame));
    EXPECT_NE(frame.At(200, 120) & 0xFFFFFF, 0u) << "a resistance box";
}

// Text 600 ("not equipped") stands under the accessory label only while the
// homunculus wears none; a worn accessory whose picture is missing shows no text.
TEST_F(CharBarScreen, TheHomunculusAccessoryLineSaysNotEquippedOnlyWithoutOne) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));
    // The text's dark pixels in the box where text 600 stands (220, 130).
    const auto darkAtTheText = [&](int accessory) {
        g_session.m_homunAccessory = accessory;
        windowMgr.RemoveAllWindows();
        UIWindow* homun = windowMgr.MakeWindow(WID_HOMUNINFO);
        EXPECT_NE(homun, nullptr);
        // Returning -1 fails both checks below, as it is neither above 0 nor equal to it, so a
        // missing window cannot pass for an absent text.
        if (!homun) return -1;
        homun->Move(100, 50);
        Readback frame;
        EXPECT_TRUE(screen.Take("char-homun-accessory-" + std::to_string(accessory) + ".bmp", &frame));
        int dark = 0;
        for (int y = 130; y < 144; ++y)
            for (int x = 220; x < 280; ++x) {
                const std::uint32_t p = frame.At(homun->m_x + x, homun->m_y + y);
                // Dark means the three channels add up to less than 120: a grey of 39 gives 117
                // and counts, one of 40 gives 120 and does not.
                dark += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 120 ? 1 : 0;
            }
        return dark;
    };
    EXPECT_GT(darkAtTheText(0), 0) << "no accessory: text 600";
    EXPECT_EQ(darkAtTheText(10099), 0) << "an accessory without its picture is no missing accessory";
    g_session.m_homunAccessory = 0;
}

}  // namespace
