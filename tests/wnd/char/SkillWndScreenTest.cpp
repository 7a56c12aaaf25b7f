// Under the real device: the skill tree in both views with a hovered chain and
// a pending raise, and the hot-key settings window with a selected row, drawn
// over the sample data; the frames are kept as artifacts.
#include "tests/wnd/char/CharWndFixture.h"

#include <cstring>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/SampleDataRun.h"
#include "tests/ui/ScreenShot.h"
#include "tools/writers/SessionDataWriter.h"
#include "wnd/char/UIHotKeyWnd.h"
#include "wnd/char/UISkillListWnd.h"

namespace {

// Each channel of the frame's pixel within 8 of the colour (0xRRGGBB): the device may keep fewer bits.
bool Near(std::uint32_t pixel, std::uint32_t colour) {
    // The three shifts cover blue, green and red; the top byte is ignored. The values are signed
    // so that a difference can be tested in both directions.
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((colour >> shift) & 0xFF);
        if (a - b > 8 || b - a > 8) return false;
    }
    return true;
}

SkillInfo Entry(int id, const char* name, int pos, int level, int max, std::vector<std::pair<int, int>> needs = {}) {
    SkillInfo s;
    s.m_isValid = 1;
    s.m_skillId = id;
    s.m_skillName = name;
    s.m_treePos = pos;
    s.m_level = level;
    s.m_maxLevel = max;
    s.m_upgradable = 1;
    s.m_treeExtra = 1;
    // Skill 29 alone gets type 0 and no SP cost, so the drawn tree and list hold two kinds of
    // entry.
    s.m_type = id == 29 ? 0 : 1;
    s.m_spCost = id == 29 ? 0 : 12;
    s.m_needSkills = std::move(needs);
    return s;
}

// The session, the service type and the window's stored record are globals that outlive a test.
// SetUp therefore sets each one the drawing depends on, and TearDown empties the lists and puts
// the service type back.
class SkillWndScreen : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        // Kept before the first ASSERT, because gtest still runs TearDown after a failed SetUp and
        // would otherwise restore the 0 of the member's initialiser.
        m_service = g_serviceType;
        g_serviceType = 1;
        const std::string folder = MakeSampleDataFolder("skillwnd_sample");
        ASSERT_FALSE(folder.empty()) << "makedata failed";
        ASSERT_TRUE(g_fileSystem.AddArchive((folder + "\\data.dpk").c_str()));
        LoadMsgStringTable();
        g_session.InitJobNameTable();
        g_session.m_job = 7;
        CScriptMgr* scripts = g_session.GetScriptMgr();
        // The script manager belongs to the session and may still be open from an earlier test.
        if (!scripts->IsOpen()) scripts->Open();
        const auto files = SampleSessionFiles("jellop");
        for (const char* name : {"Lua Files\\HotKey.lua", "Lua Files\\wndInfo.lua"})
            ASSERT_TRUE(scripts->RunText(name, files.at(name).c_str(), files.at(name).size())) << name;
        // Only skill 28 is used at a chosen level, so it alone can show the level arrows; its cost
        // at level 2 would be 4 * 2 = 8.
        const char* names =
            "Names = { [7] = 'Cleave', [28] = 'Mend', [29] = 'Guard', [30] = 'Quick Step' }\n"
            "function GetSkillName(id) return Names[id] end\n"
            "function IsLevelUseSkill(id) if id == 28 then return 1 end return 0 end\n"
            "function GetLevelUseSpAmount(id, level) return 4 * level end\n";
        ASSERT_TRUE(scripts->RunText("names", names, std::strlen(names)));
        // Positions count seven to a row: Mend at 8 is the second cell of the second row, with
        // Guard at 9 beside it. Guard needs Mend at 3, and Mend needs Cleave at 2, so one click on
        // Guard runs through the whole chain.
        g_session.m_skillTreeLists[0] = {Entry(7, "QV_CLEAVE", 0, 3, 10), Entry(28, "QV_MEND", 8, 2, 5, {{7, 2}}),
                                         Entry(29, "QV_GUARD", 9, 0, 5, {{28, 3}}), Entry(30, "QV_STEP", 16, 0, 3)};
        g_session.m_skillTreeLists[1].clear();
        g_session.m_skillTreeLists[2].clear();
        g_session.SetStatusValue(12, 5);
        g_session.m_isSimpleSkillWnd = 0;
        // The record is rebuilt from the defaults because closing a skill window stores its
        // placement there, and an earlier test's place or size would move the sampled pixels.
        SKILLLISTWNDINFO = ShowWndInfo{};
        SetDefaultWndInfo(WndInfoKind::SkillList, &SKILLLISTWNDINFO);
        SKILLLISTWNDINFO.x = 20;
        SKILLLISTWNDINFO.y = 20;
    }
    void TearDown() override {
        for (auto& list : g_session.m_skillTreeLists) list.clear();
        g_session.m_isSimpleSkillWnd = 0;
        g_serviceType = m_service;
        CharWndTest::TearDown();
    }
    int m_service = 0;
};

TEST_F(SkillWndScreen, TheSkillTreeInBothViewsAndTheHotKeyWindowReachTheScreen) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(800, 600));
    windowMgr.SetScreenSize(800, 600);
    auto* tree = dynamic_cast<UISkillListWnd*>(windowMgr.MakeWindow(WID_SKILLLIST));
    ASSERT_NE(tree, nullptr);
    // Guard's chain: Mend to 3 first (Cleave already has its 2), then Guard.
    const int x = 76 + 68 * 2 + 5, y = 44 + 56 + 5;
    tree->OnMouseHover(x, y);
    tree->OnLBtnDown(x, y);
    tree->OnLBtnUp(x, y);
    ASSERT_TRUE(tree->m_pending);
    // Of the 5 points, one takes Mend from 2 to 3 and one takes Guard from 0 to 1.
    ASSERT_EQ(tree->GetPointsLeft(), 3);
    Readback frame;
    ASSERT_TRUE(screen.Take("skill-tree.bmp", &frame));
    const int left = tree->m_x, top = tree->m_y;
    // x 27 lies left of the first column at 76, so no icon can cover the sample.
    EXPECT_TRUE(Near(frame.At(left + 17 + 10, top + 100), 0xFFFFFF)) << "the white skill area";
    EXPECT_FALSE(Near(frame.At(left + 76 + 12, top + 44 + 12), 0xFFFFFF)) << "Cleave's icon";

    tree->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
    ASSERT_EQ(tree->m_w, 280);
    // The point lies in the list's first row, which is hit from x 40 and down to y 65.
    tree->OnMouseHover(60, 40);
    ASSERT_TRUE(screen.Take("skill-list.bmp", &frame));
    // The window's place is read again, since changing the view can move it; the left and top
    // taken above belong to the tree view.
    EXPECT_FALSE(Near(frame.At(tree->m_x + 44 + 12, tree->m_y + 34 + 12), 0xFFFFFF)) << "the first row's icon";
    windowMgr.RemoveAllWindows();

    auto* hotKeys = dynamic_cast<UIHotKeyWnd*>(windowMgr.MakeWindow(WID_HOTKEY));
    ASSERT_NE(hotKeys, nullptr);
    hotKeys->SendMsg(nullptr, UM_TABCHANGED, 1, 0, 0);
    // Rows are 20 pixels high, so two rows and 5 pixels below the top falls in row 2. The pixel
    // checked at the end is in the first row, away from the selected one.
    hotKeys->OnLBtnDown(10, hotKeys->RowsTop() + 2 * 20 + 5);
    ASSERT_EQ(hotKeys->m_selectedRow, 2);
    ASSERT_TRUE(screen.Take("hotkey-settings.bmp", &frame));
    // A key cell of the first row (0xDFFFFE in the surface's 0x00BBGGRR is red FE, green FF, blue DF).
    const int cellX = hotKeys->m_x + hotKeys->m_w / 2 - 40 + 3, cellY = hotKeys->m_y + hotKeys->RowsTop() + 2;
    EXPECT_TRUE(Near(frame.At(cellX, cellY), 0xFEFFDF)) << std::hex << frame.At(cellX, cellY);
}

}  // namespace
