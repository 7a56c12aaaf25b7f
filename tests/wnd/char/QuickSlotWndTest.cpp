// The quick slots made by the manager from the script's placement: the slot
// hit test, what the copies show of the session's slots 36 and 37, drops that
// store slots and send them to the server (packet 0x02ba through the game
// mode), what a double click asks of the current mode, and the tool-tips.
#include "app/startup/GameHooks.h"
#include "session/GameLink.h"
#include "tests/wnd/char/CharWndFixture.h"
#include "tests/wnd/char/CharWndGame.h"

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "app/text/MsgFormat.h"
#include "session/ModeMsgId.h"
#include "session/SkillInfo.h"
#include "wnd/char/UIQuickSlotWnd.h"

namespace {

// The skill ids stand for the cases SetUp builds: kUnlearned is listed at level 0, kNoSp has no SP
// cost, and kHomun is only in the homunculus's list.
enum : int { kHeal = 28, kBless = 34, kUnlearned = 35, kNoSp = 36, kPercent = 2039, kHomun = 8002 };
// These are the values of DragInfo::m_dragType, which tells the window where a drag began and so
// how a drop is to be treated.
enum : int { kFromSkillList = 8, kFromBar = 7, kFromQuickSlot = 16, kFromInventory = 1 };

// The fixture gives the session a fixed set of skills and items, each made for one branch of the
// window, and a script that places the window. Hold writes a session slot directly, Make opens the
// window on it, and the drag helpers build what a drop would bring. All of this is global state,
// so SetUp clears it first.
class QuickSlotWnd : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        LoadMsgStringTable();
        windowMgr.SetScreenSize(1024, 768);
        // The screen size used for window records is set apart from the window manager's, so both
        // are set to the same 1024 x 768.
        SetWndInfoScreen(1024, 768);
        // An empty record makes the window take its default place, which is where the script's
        // 900, 0 becomes visible.
        QUICKSLOTWNDINFO = WndInfo{};
        g_session.ClearShortcutSlots();
        g_session.ClearSpecialShortcutSlots();
        g_session.m_skillList.clear();
        g_session.m_homunSkillList.clear();
        g_session.m_timedDelays.clear();
        g_session.m_statusValues.clear();
        Learn(kHeal, 5, 15);
        Learn(kBless, 10, 28);
        Learn(kUnlearned, 0, 10);
        Learn(kNoSp, 3, 0);
        Learn(kPercent, 2, 5);
        // The homunculus's skill goes into its own list and not into the player's, so finding it
        // shows that both lists are searched.
        SkillInfo homun;
        homun.m_isValid = 1, homun.m_skillId = kHomun, homun.m_level = 4, homun.m_spCost = 12;
        g_session.SetHomunSkill(homun, false);
        // The first argument is the inventory index and the second the item id. Slots hold ids
        // while drags and requests carry indexes, so a slot with 501 leads to a request for item
        // 3.
        Carry(3, 501, 0, 7, 0);     // a potion
        Carry(4, 1750, 10, 200, 0x8000);  // arrows, worn
        Carry(5, 1751, 10, 50, 0);        // arrows, not worn
        Carry(6, 1101, 4, 1, 0, 2);       // a sword that can be worn
        Carry(7, 617, 18, 1, 0);          // a box to open
        Carry(8, 2301, 4, 1, 0, 0);       // armour with nowhere to wear it
        Carry(9, 909, 3, 4, 0);           // an etc item
        Carry(11, 1102, 4, 1, 0, 2, false);  // an unidentified sword
        CScriptMgr* scripts = g_session.GetScriptMgr();
        // The script manager belongs to the session and may still be open from an earlier test, so
        // it is opened only when needed.
        if (!scripts->IsOpen()) scripts->Open();
        // GetWindowInfo returns width, height, x and y. GetLevelUseSpAmount gives 40 plus the
        // level for skill 34 and 0 for others, so the tool-tip test sees both the script's cost
        // and the skill's own.
        const std::string script =
            "function GetWindowInfo(id) return 77, 34, 900, 0 end\n"
            "function GetSkillName(id) return 'Skill' .. id end\n"
            "function GetLevelUseSpAmount(id, level) if id == 34 then return 40 + level end return 0 end\n";
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // window the script did not place.
        ASSERT_TRUE(scripts->RunText("quickslot", script.c_str(), script.size()));
        // The link is copied, one entry is replaced and the whole is set again, which leaves the
        // other entries as they were. The new entry passes the session's slot index, 36 or 37, to
        // the current game mode and does nothing when there is none.
        SessionGameLink link = GetSessionGameLink();
        link.requestShortcut = [](int slot) {
            if (CGameMode* game = GameForwardingMode::Game()) game->SendMsg(MM_REQ_PKT_02BA, slot, 0, 0);
        };
        SetSessionGameLink(link);
    }
    void TearDown() override {
        ConnectGameHooks();  // start-up's entries again
        // The tests' game modes are local objects while this pointer is static, so it is cleared
        // before the next test could follow it to a destroyed one.
        GameForwardingMode::Game() = nullptr;
        g_session.ClearSpecialShortcutSlots();
        g_session.m_skillList.clear();
        g_session.m_homunSkillList.clear();
        SetWndInfoScreen(640, 480);
        CharWndTest::TearDown();
    }
    // The level and cost given here are what the session knows of the skill; a slot or a drag can
    // name another level, and several tests depend on that difference.
    static void Learn(int id, int level, int sp) {
        SkillInfo skill;
        skill.m_isValid = 1;
        skill.m_skillId = id;
        skill.m_level = level;
        skill.m_spCost = sp;
        skill.m_type = 16;
        skill.m_skillName = "skill" + std::to_string(id);
        g_session.SetSkill(skill, false);
    }
    // The default location 0 means the item has no place to be worn, which matters for the
    // equipment cases: index 6 has location 2 and can be worn, index 8 has 0 and cannot.
    static void Carry(int index, int id, int type, int count, std::uint32_t worn, std::uint32_t location = 0,
                      bool identified = true) {
        ItemInfo item;
        item.m_itemIndex = index;
        item.SetItemId(id);
        item.m_itemType = type;
        item.m_num = count;
        item.m_wearState = worn;
        item.m_location = location;
        item.m_isIdentified = identified ? 1 : 0;
        g_session.AddInventoryItemQuiet(item);
    }
    // Slots 0 and 1 of the window are the session's slots 36 and 37. Writing them here sends
    // nothing and does not tell an open window, so Hold has to come before Make or be followed by
    // UM_REFRESHITEM.
    static void Hold(int slot, int kind, int id, int level) {
        g_session.m_shortcutSlots[36 + slot] = ShortcutSlot{static_cast<std::uint8_t>(kind),
                                                            static_cast<std::uint32_t>(id),
                                                            static_cast<std::uint16_t>(level)};
    }
    static UIQuickSlotWnd* Make() { return dynamic_cast<UIQuickSlotWnd*>(windowMgr.MakeWindow(WID_QUICKSLOT)); }
    // A slot of -1 stands for a drag that did not start in a slot, so a drop has no source slot to
    // empty.
    static DragInfo SkillDrag(int kind, int id, int level, int slot) {
        DragInfo d;
        d.m_dragType = kind;
        d.m_dragIndex = id;
        d.m_dragSkillLevel = level;
        d.m_dragSlot = slot;
        d.m_dragIsSkill = 1;
        return d;
    }
    static DragInfo ItemDrag(int index) {
        DragInfo d;
        d.m_dragType = kFromInventory;
        d.m_dragIndex = index;
        return d;
    }
};

// 0x02ba: [2..3] slot index [4] kind [5..8] id [9..10] level
std::vector<std::uint8_t> SlotPacket(int slot, int kind, int id, int level) {
    // Numbers are low byte first, so slot 37 is 25 00. Only the low 16 bits of the id and the low
    // 8 of the level are written, which is enough for the values used here.
    return {0xba, 0x02, static_cast<std::uint8_t>(slot), 0, static_cast<std::uint8_t>(kind),
            static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 0, 0,
            static_cast<std::uint8_t>(level), 0};
}

TEST_F(QuickSlotWnd, PointsMapToTheirSlots) {
    // The points sit on both sides of each edge: the left slot covers x 0 to 30, the right one 33
    // to 58, and both y 0 to 23. The gap at 31 and 32, the column at 59 and the handle from 60 on
    // give -1.
    const int kCases[][3] = {
        {0, 0, 0}, {30, 10, 0}, {31, 10, -1}, {32, 10, -1}, {33, 10, 1}, {58, 23, 1},
        {59, 10, -1}, {60, 5, -1}, {76, 5, -1}, {10, 24, -1}, {10, -1, -1},
    };
    for (const auto& c : kCases) EXPECT_EQ(UIQuickSlotWnd::SlotAt(c[0], c[1]), c[2]) << c[0] << "," << c[1];
}

TEST_F(QuickSlotWnd, TheScriptPlacesItAndItsRecordMovesIt) {
    UIQuickSlotWnd* window = Make();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_w, 77);
    EXPECT_EQ(window->m_h, 34);
    EXPECT_EQ(window->m_x, 900);  // the default record on a 1024 x 768 screen
    EXPECT_EQ(window->m_y, 0);
    window->Move(300, 200);
    // The moved window reaches the global record through StoreInfo, and the size from the script
    // is stored with the place.
    window->StoreInfo();
    EXPECT_EQ(QUICKSLOTWNDINFO.x, 300);
    EXPECT_EQ(QUICKSLOTWNDINFO.y, 200);
    EXPECT_EQ(QUICKSLOTWNDINFO.w, 77);
    EXPECT_EQ(QUICKSLOTWNDINFO.h, 34);
}

TEST_F(QuickSlotWnd, CopiesShowOnlyWhatCanBeUsedNow) {
    // The copy shows the level the skill is known at and not the level in the slot: kHeal is held
    // at 3 and shown at 5, the homunculus's skill is held at 2 and shown at 4. What cannot be used
    // now gives an empty copy.
    struct Case {
        const char* name;
        int kind, id, level;
        ShortcutSlot shown;
    } const kCases[] = {
        {"a learned skill at its level", 1, kHeal, 3, {1, kHeal, 5}},
        {"an unlearned skill", 1, kUnlearned, 1, {0, 0, 0}},
        {"a skill without SP cost", 1, kNoSp, 1, {0, 0, 0}},
        {"a skill nobody has", 1, 9999, 1, {0, 0, 0}},
        {"the homunculus's skill", 1, kHomun, 2, {1, kHomun, 4}},
        {"a carried item", 0, 501, 0, {0, 501, 0}},
        {"an unidentified item", 0, 1102, 0, {0, 0, 0}},
        {"an item not carried", 0, 4321, 0, {0, 0, 0}},
    };
    UIQuickSlotWnd* window = Make();
    ASSERT_NE(window, nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Hold(1, c.kind, c.id, c.level);
        // The slot was changed behind the open window's back, so the message is needed to make it
        // build its copies again.
        window->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        EXPECT_EQ(FieldsOf(window->m_slots[1]), FieldsOf(c.shown));
        // Only the copy is emptied. The id stays in the session, so the slot can fill again once
        // the skill or item is usable.
        EXPECT_EQ(FieldsOf(g_session.m_shortcutSlots[37]).id, static_cast<std::uint32_t>(c.id))
            << "the session's slot stays";
    }
}

// Drops store the slot and send it; a drop from the skill tree on the right
// slot, then from there on the left one, moves the skill.
TEST_F(QuickSlotWnd, DropsStoreAndSendTheSlots) {
    CGameMode game;
    WithGameMode(game, [&] {
        UIQuickSlotWnd* window = Make();
        ASSERT_NE(window, nullptr);
        DragInfo fromTree = SkillDrag(kFromSkillList, kHeal, 3, -1);
        // x 40 lies in the right slot, so the skill goes to session slot 37. Coming from the skill
        // tree, it has no slot to leave, and exactly one packet is sent.
        window->DragAndDrop(40, 10, &fromTree);
        EXPECT_EQ(GamePackets(), (std::vector<std::vector<std::uint8_t>>{SlotPacket(37, 1, kHeal, 3)}));
        EXPECT_EQ(FieldsOf(g_session.m_shortcutSlots[37]).id, static_cast<std::uint32_t>(kHeal));
        EXPECT_EQ(FieldsOf(window->m_slots[1]).id, static_cast<std::uint32_t>(kHeal));

        // The packets are cleared before each step so that each comparison sees only what its own
        // drop sent.
        GamePackets().clear();
        DragInfo fromRight = SkillDrag(kFromQuickSlot, kHeal, 3, 1);
        // Moving between the two slots sends two packets in this order: the old slot 37 is emptied
        // first, then slot 36 takes the skill. The skill is never sent as being in both slots.
        window->DragAndDrop(10, 10, &fromRight);
        EXPECT_EQ(GamePackets(),
                  (std::vector<std::vector<std::uint8_t>>{SlotPacket(37, 0, 0, 0), SlotPacket(36, 1, kHeal, 3)}));
        EXPECT_EQ(FieldsOf(window->m_slots[0]).id, static_cast<std::uint32_t>(kHeal));
        EXPECT_EQ(FieldsOf(window->m_slots[1]).id, 0u);

        // A quick-slot skill dropped on the handle comes off; a bar skill there changes nothing.
        GamePackets().clear();
        DragInfo fromBar = SkillDrag(kFromBar, kBless, 10, 4);
        // x 65 is on the handle, beyond both slots.
        window->DragAndDrop(65, 10, &fromBar);
        EXPECT_TRUE(GamePackets().empty());
        DragInfo fromLeft = SkillDrag(kFromQuickSlot, kHeal, 3, 0);
        window->DragAndDrop(65, 10, &fromLeft);
        EXPECT_EQ(GamePackets(), (std::vector<std::vector<std::uint8_t>>{SlotPacket(36, 0, 0, 0)}));
        EXPECT_EQ(FieldsOf(g_session.m_shortcutSlots[36]).id, 0u);

        // An unlearned skill is not taken.
        GamePackets().clear();
        // The drag claims level 1 while the session lists the skill at level 0, so it is the
        // session's level that decides.
        DragInfo unlearned = SkillDrag(kFromSkillList, kUnlearned, 1, -1);
        window->DragAndDrop(10, 10, &unlearned);
        EXPECT_TRUE(GamePackets().empty());
    });
}

TEST_F(QuickSlotWnd, ItemDropsTakeTheBarsItemTypes) {
    // Types 0 and 10 are taken, and type 4 only with a location to wear it: index 6 is, index 8 is
    // not. Types 3 and 18 are refused, as is index 99, which is not carried. The slot stores the
    // item's id and not the dragged index, so index 5 is stored as 1751.
    struct Case {
        int index;
        bool taken;
        int id;
    } const kCases[] = {
        {3, true, 501}, {5, true, 1751}, {6, true, 1101}, {9, false, 0}, {7, false, 0}, {8, false, 0}, {99, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.index);
        windowMgr.RemoveAllWindows();
        // An item taken in the pass before would still be in slot 37 and make a refused drop look
        // accepted, so the slots are emptied for each case.
        g_session.ClearSpecialShortcutSlots();
        UIQuickSlotWnd* window = nullptr;
        const std::vector<ModeCall> sent = WithRecordingMode([&] {
            window = Make();
            if (!window) return;
            DragInfo drag = ItemDrag(c.index);
            window->DragAndDrop(40, 10, &drag);
        });
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(FieldsOf(g_session.m_shortcutSlots[37]).id, static_cast<std::uint32_t>(c.id));
        EXPECT_EQ(g_session.m_shortcutSlots[37].kind, 0);
        EXPECT_EQ(sent, (std::vector<ModeCall>{{MM_CANCEL_DRAG, 0, 0, 0}})) << "every drop ends the drag";
    }
}

TEST_F(QuickSlotWnd, ADoubleClickUsesTheSlot) {
    // The requests name the inventory index found from the slot's id: 501 gives 3, and 1101 gives
    // 6 with its location 2 as the second argument. Worn arrows need two calls in this order,
    // first off and then on; the same kind of item not worn sends nothing.
    struct Case {
        const char* name;
        int kind, id, level;
        std::vector<ModeCall> sent;
    } const kCases[] = {
        {"a potion is used", 0, 501, 0, {{MM_USE_ITEM, 3, 0, 0}}},
        {"worn arrows are taken off and worn again", 0, 1750, 0,
         {{MM_TAKEOFF_EQUIP, 15, 0, 0}, {MM_WEAR_EQUIP_ARROW, 4, 0, 0}}},
        {"arrows not worn do nothing", 0, 1751, 0, {}},
        {"a sword is worn", 0, 1101, 0, {{MM_WEAR_EQUIP, 6, 2, 0}}},
        {"an etc item without a place does nothing", 0, 909, 0, {}},
        {"an empty slot does nothing", 0, 0, 0, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        windowMgr.RemoveAllWindows();
        // The slot is filled before Make because the window takes its copies when it is made.
        Hold(0, c.kind, c.id, c.level);
        const std::vector<ModeCall> sent = WithRecordingMode([&] {
            UIQuickSlotWnd* window = Make();
            if (!window) return;
            window->OnLBtnDblClk(10, 10);
        });
        EXPECT_EQ(sent, c.sent);
    }
    // A skill goes to the game mode with its record and the copy's level.
    windowMgr.RemoveAllWindows();
    // The slot says level 3 and the skill is known at 5; the call below carries 5, so the level
    // comes from the window's copy.
    Hold(0, 1, kHeal, 3);
    const std::vector<ModeCall> sent = WithRecordingMode([&] {
        UIQuickSlotWnd* window = Make();
        if (window) window->OnLBtnDblClk(10, 10);
    });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, MM_ID_113);
    // The first argument refers to the skill's record, whose value differs from run to run, so it
    // is only checked for not being 0.
    EXPECT_NE(sent[0].a, 0);
    EXPECT_EQ(sent[0].b, 5);
}

TEST_F(QuickSlotWnd, ABoxIsOpenedOnlyWhileUseIsAllowed) {
    // A drop would refuse a box, being of type 18, so it is put into the slot directly to reach
    // the double click's own check.
    Hold(0, 0, 617, 0);
    g_session.SetStatusValue(4, -5);  // use prohibited for 5 minutes
    const std::vector<ModeCall> sent = WithRecordingMode([&] {
        UIQuickSlotWnd* window = Make();
        if (window) window->OnLBtnDblClk(10, 10);
    });
    EXPECT_TRUE(sent.empty());
}

TEST_F(QuickSlotWnd, ToolTipsNameTheSkillLevelAndSpOrTheItemAndCount) {
    UIQuickSlotWnd* window = Make();
    ASSERT_NE(window, nullptr);
    // The copies are set directly, without a refresh, so the tool-tip must show the level held
    // there: 3, although the skill is known at 5.
    window->m_slots[0] = ShortcutSlot{1, kHeal, 3};
    window->m_slots[1] = ShortcutSlot{1, kPercent, 2};
    EXPECT_EQ(window->ToolTipText(0), "Skill28 Use Lv 3 (Sp : 15)") << "the SP cost when the script gives 0";
    EXPECT_EQ(window->ToolTipText(1), "Skill2039 Use Lv 2 (Sp : 5%)");
    // For this skill the script answers 40 + 7 = 47, and that wins over the cost of 28 in the
    // skill's record.
    window->m_slots[0] = ShortcutSlot{1, kBless, 7};
    EXPECT_EQ(window->ToolTipText(0), "Skill34 Use Lv 7 (Sp : 47)");
    window->m_slots[1] = ShortcutSlot{0, 501, 0};
    const ItemInfo potion = g_session.GetInventoryItemById(501);
    // 7 is the number of potions carried; the slot itself holds no count.
    EXPECT_EQ(window->ToolTipText(1), FormatMsgText(GetMsgString(183), {potion.GetDisplayName(), "7"}));
    window->m_slots[1] = ShortcutSlot{};
    EXPECT_EQ(window->ToolTipText(1), "") << "an empty slot shows no balloon";
    // Hovering uses the same areas as the hit test: x 40 is slot 1, and x 59 is no slot and resets
    // the hovered one to -1.
    window->OnMouseHover(40, 10);
    EXPECT_EQ(window->m_hoveredSlot, 1);
    window->OnMouseHover(59, 10);
    EXPECT_EQ(window->m_hoveredSlot, -1);
}

// Drawing a skill slot drops the first delay entry of its skill (or of the
// skill that holds every skill) once it has run out, and keeps it before.
TEST_F(QuickSlotWnd, DrawingDropsAnExpiredDelayOfTheSlotsSkill) {
    Hold(0, 1, kHeal, 5);
    UIQuickSlotWnd* window = Make();
    ASSERT_NE(window, nullptr);
    auto& delays = g_session.m_timedDelays;
    // Each entry is a skill id and the clock time in ms at which its delay ends. The entry of
    // kBless is left alone throughout because the slot holds kHeal.
    delays = {{kBless, 49000}, {kHeal, 51000}};
    window->OnDraw();
    EXPECT_EQ(delays.size(), 2u) << "running until 51000";
    // The end time itself counts as run out: at exactly 51000 the entry that ends at 51000 is
    // dropped.
    clock.Set(51000);
    window->OnDraw();
    EXPECT_EQ(delays, (std::vector<std::pair<std::int32_t, std::uint32_t>>{{kBless, 49000}}));
    // Skill 577 stands for all skills here, so its entry matches the slot too. The order in the
    // list matters, since the first matching entry is the one looked at: 50500 is past and goes,
    // 60000 stays.
    delays = {{577, 50500}, {kHeal, 60000}};
    window->OnDraw();
    EXPECT_EQ(delays, (std::vector<std::pair<std::int32_t, std::uint32_t>>{{kHeal, 60000}}))
        << "the entry of 577 came first";
    // Across the clock's wrap the end still lies ahead.
    clock.Set(0xFFFFF000u);
    // From 0xFFFFF000 to 0x1000 is 0x2000 or 8192 ms when the 32-bit clock wraps. A plain
    // comparison of the two numbers would take the end as long past and drop the entry too early.
    delays = {{kHeal, 0x1000u}};
    window->OnDraw();
    EXPECT_EQ(delays.size(), 1u) << "running until 8192 ms after the wrap";
    clock.Set(0x1000u);
    window->OnDraw();
    EXPECT_TRUE(delays.empty());
}

// x 59 is neither a slot nor the handle; from 60 on the window is dragged.
TEST_F(QuickSlotWnd, OnlyTheHandleDragsTheWindow) {
    UIQuickSlotWnd* window = Make();
    ASSERT_NE(window, nullptr);
    // A capture left over from earlier would spoil the check for null below, so it is released
    // before the first press.
    windowMgr.ReleaseCaptureWindow();
    window->OnLBtnDown(59, 10);
    EXPECT_EQ(windowMgr.GetCaptureWindow(), nullptr);
    // 60 is the first column of the handle; pressing there captures the mouse for the window,
    // which is how a drag begins.
    window->OnLBtnDown(60, 10);
    EXPECT_EQ(windowMgr.GetCaptureWindow(), window);
    window->OnLBtnUp(60, 10);
    windowMgr.ReleaseCaptureWindow();
}

}  // namespace
