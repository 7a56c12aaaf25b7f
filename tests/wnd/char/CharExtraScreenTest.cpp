// Under the real device: the quest detail, instance-dungeon, item comparison,
// item-gain and quick-slot windows drawn over the sample data with session
// values; the frame is kept as an artifact.
#include "tests/wnd/char/CharWndFixture.h"

#include <cstring>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "session/MemorialDunInfo.h"
#include "session/tables/ItemTables.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/SampleDataRun.h"
#include "tests/ui/ScreenShot.h"
#include "wnd/char/UIItemParamChangeDisplayWnd.h"
#include "wnd/char/UIQuestDetailWnd.h"
#include "wnd/char/UITimedPopupWnd.h"

namespace {

// Feeds five windows from different sources and captures them in one frame. The quest detail is
// given a display entry and a session quest that share this id, the dungeon window a global
// record, and the others worn equipment, messages or a shortcut slot. The windows are then moved
// apart so that single points of each can be checked. TearDown clears the quest, dungeon and slot
// data, using the id to erase just the display entry added here.
constexpr int kQuest = 7101;

class CharExtraScreen : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        m_service = g_serviceType;
        g_serviceType = 1;
        const std::string folder = MakeSampleDataFolder("charextra_sample");
        ASSERT_FALSE(folder.empty()) << "makedata failed";
        ASSERT_TRUE(g_fileSystem.AddArchive((folder + "\\data.dpk").c_str()));
        LoadMsgStringTable();
        LoadItemTables();
        // Snapping is off while the windows are placed by Move; TearDown sets it to true rather
        // than to a remembered value.
        windowMgr.m_isWindowSnap = false;
    }
    void TearDown() override {
        g_serviceType = m_service;
        g_memorialDunInfo = MemorialDunInfo{};
        g_questDisplayTable.erase(kQuest);
        g_session.m_questList.clear();
        g_session.ClearSpecialShortcutSlots();
        windowMgr.m_isWindowSnap = true;
        CharWndTest::TearDown();
    }
    int m_service = 0;
};

TEST_F(CharExtraScreen, TheSmallerCharacterWindowsReachTheScreen) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));

    QuestDisplayEntry& display = g_questDisplayTable[kQuest];
    display.texts[0] = "Pests of the Harbour";
    display.texts[1] = display.texts[2] = "";
    display.texts[3] = "The harbour master asks for help: the pests have taken the lower docks. Drive them off.";
    display.texts[4] = "Hunt the pests on the lower docks.";
    QuestInfo quest;
    quest.questId = kQuest;
    quest.month = 12, quest.day = 24, quest.hour = 18, quest.minute = 30;
    // The count has to match the number of array entries filled below, here 0 and 1.
    quest.huntCount = 2;
    quest.huntMonsterIds[0] = 1002, quest.huntCounts[0] = 7;
    quest.huntMonsterIds[1] = 1113, quest.huntCounts[1] = 3;
    // strncpy pads the rest of the 47 bytes with zeros, so these short names end properly.
    std::strncpy(quest.huntEntries[0].monsterName, "Dock Slime", 47);
    std::strncpy(quest.huntEntries[1].monsterName, "Gull", 47);
    g_session.m_questList.push_back(quest);
    UIWindow* detail = windowMgr.MakeWindow(WID_QUESTDETAIL);
    ASSERT_NE(detail, nullptr);
    detail->SendMsg(nullptr, UIQuestDetailWnd::kShowInfo, kQuest, 0, 0);
    detail->Move(0, 40);

    g_memorialDunInfo.name = "Sunken Crypt";
    g_memorialDunInfo.progress = 1;
    g_memorialDunInfo.entryLimitTime = 1700000000;
    UIWindow* dungeon = windowMgr.MakeWindow(WID_MEMORIALDUN);
    ASSERT_NE(dungeon, nullptr);
    dungeon->Move(430, 20);

    ItemInfo sword;
    sword.m_itemIndex = 10, sword.m_num = 1, sword.m_itemType = 4;
    sword.SetItemId(1101);
    sword.m_location = sword.m_wearState = 2;
    // Both items have slot mask 2, where the sword is worn, so 1301 is set against 1101: first
    // parameters 80 and 50.
    g_itemTable[1101].slotMask = 2, g_itemTable[1101].params = {50, 0};
    g_itemTable[1301].slotMask = 2, g_itemTable[1301].params = {80, 0};
    g_session.SetEquipSlots(sword);
    UIWindow* compare = windowMgr.MakeWindow(WID_ITEMPARAMCHANGEDISPLAY);
    ASSERT_NE(compare, nullptr);
    // The item id goes as text, its address carried in an integer parameter; a string literal
    // lives as long as the program.
    compare->SendMsg(nullptr, UIItemParamChangeDisplayWnd::kCompareItem, reinterpret_cast<std::intptr_t>("1301"), 1, 0);
    compare->Move(355, 430);

    ItemInfo gained;
    gained.m_itemIndex = 3, gained.m_num = 12, gained.m_isIdentified = 1;
    gained.SetItemId(501);
    UIWindow* popup = windowMgr.MakeWindow(WID_TIMEDPOPUP);
    ASSERT_NE(popup, nullptr);
    popup->SendMsg(nullptr, UITimedPopupWnd::kSetIdentified, 1, 0, 0);
    // The count and the id text repeat what the item sent next holds, 12 of 501, so the messages
    // agree with each other.
    popup->SendMsg(nullptr, UITimedPopupWnd::kSetGain, 0, 12, reinterpret_cast<std::intptr_t>("501"));
    popup->SendMsg(nullptr, UITimedPopupWnd::kSetItem, reinterpret_cast<std::intptr_t>(&gained), 0, 0);
    popup->Move(380, 200);

    // The slot below names item 501 by id, so the inventory has to hold it for a count to be
    // drawn.
    g_session.AddInventoryItemQuiet(gained);
    g_session.m_shortcutSlots[37] = ShortcutSlot{0, 501, 0};
    CScriptMgr* scripts = g_session.GetScriptMgr();
    // An interpreter that is already open is reused, and the function is defined before the
    // quick-slot window is made.
    if (!scripts->IsOpen()) scripts->Open();
    const std::string script = "function GetWindowInfo(id) return 77, 34, 600, 400 end\n";
    ASSERT_TRUE(scripts->RunText("quickslot", script.c_str(), script.size()));
    UIWindow* slots = windowMgr.MakeWindow(WID_QUICKSLOT);
    ASSERT_NE(slots, nullptr);
    slots->Move(400, 300);
    slots->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);

    Readback frame;
    ASSERT_TRUE(screen.Take("char-extra-windows.bmp", &frame));
    // A point of each window's face that no text covers.
    for (UIWindow* w : {detail, dungeon, compare, popup, slots})
        EXPECT_NE(frame.At(w->m_x + 6, w->m_y + w->m_h - 6) & 0xFFFFFF, 0u) << w->m_id;
    EXPECT_EQ(frame.At(dungeon->m_x + 100, dungeon->m_y + 140) & 0xFFFFFF, 0xFFFFFFu) << "the white body";
    // The quick slot's item count stands below its icon, which ends at y 29:
    // a count over the icon (from y 15 on) would end above it.
    int below = 0;
    // Covers x 48 to 63 from y 30 to the window's last row and counts pixels whose whole value is
    // 0, with no byte masked out as in the checks above.
    for (int y = 30; y < slots->m_h; ++y)
        for (int x = 34 + 14; x < 34 + 30; ++x) below += frame.At(slots->m_x + x, slots->m_y + y) == 0 ? 1 : 0;
    EXPECT_GT(below, 0) << "the count below the icon";
}

}  // namespace
