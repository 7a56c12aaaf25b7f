// The shortcut bar made by the manager: which slot a point hits, what the
// bar shows of the session's slots, what a used slot sends, the F12 and grip
// row changes, drops that move and remove entries, its record and texts.
#include "session/GameLink.h"
#include "tests/wnd/char/CharWndFixture.h"

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "ui/controls/UIResizer.h"
#include "wnd/char/UIShortcutWnd.h"
#include "wnd/item/ItemWndSupport.h"

namespace {

enum : int { kItemKind = 0, kSkillKind = 1 };

ShortcutSlot Slot(int kind, int id, int level = 0) {
    return ShortcutSlot{static_cast<std::uint8_t>(kind), static_cast<std::uint32_t>(id),
                        static_cast<std::uint16_t>(level)};
}

// A point inside the slot (page x 9 + column).
std::pair<int, int> SlotXY(int slot) { return {7 + 29 * (slot % 9), 6 + 33 * (slot / 9)}; }

ItemInfo Item(int index, int id, int type, bool identified = true) {
    ItemInfo item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_itemType = type;
    item.m_num = 3;
    item.m_isIdentified = identified ? 1 : 0;
    return item;
}

class ShortcutWnd : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        LoadMsgStringTable();
        g_session.InitJobNameTable();  // sizes the use-level tables
        // What the scripts answer: skill names, SP by level, one hot key with an action.
        static const char kScript[] =
            "function GetSkillName(id) if id == 2039 then return 'Share' end return 'Cleave' end\n"
            "function GetLevelUseSpAmount(id, level) if id == 7 then return 4 * level end return 0 end\n"
            "function GetHotKey(tab, index) if index == 1 then return 112, 0, 'F1', 'Slot 2' end "
            "return 0, 0, 'F9', '' end\n";
        ASSERT_TRUE(g_session.GetScriptMgr()->RunText("shortcut bar", kScript, sizeof kScript - 1));
        SHORTCUTWNDINFO = ShowWndInfo{};
        g_session.ClearShortcutSlots();
        g_session.m_shortcutPage = 0;
        g_session.m_skillList.clear();
        g_session.m_homunSkillList.clear();
        g_session.m_merSkillList.clear();
        g_session.m_timedDelays.clear();
        m_sent.clear();
        s_sent = &m_sent;
        m_savedLink = GetSessionGameLink();
        SessionGameLink link = m_savedLink;
        link.requestShortcut = [](int slot) { s_sent->push_back(slot); };
        SetSessionGameLink(link);
    }
    void TearDown() override {
        SetSessionGameLink(m_savedLink);  // start-up's again
        CharWndTest::TearDown();
    }
    UIShortcutWnd* Make() {
        auto* bar = dynamic_cast<UIShortcutWnd*>(windowMgr.MakeWindow(WID_SHORTCUT));
        EXPECT_NE(bar, nullptr);
        return bar;
    }
    static int SlotId(int slot) { return static_cast<std::int32_t>(g_session.m_shortcutSlots[slot].id); }
    std::vector<int> m_sent;
    SessionGameLink m_savedLink;
    static std::vector<int>* s_sent;
};
std::vector<int>* ShortcutWnd::s_sent = nullptr;

TEST_F(ShortcutWnd, PointsHitTheSlotOfTheirRowAndSetThePage) {
    struct Case {
        int rows, x, y;
        int slot, page;  // page -1: left as it was (0)
    } const kCases[] = {
        {4, 5, 5, 0, 0},     {4, 33, 5, 1, 0},    {4, 261, 30, 8, 0},  {4, 31, 5, -1, 0},  // the gap right of slot 0
        {4, 262, 5, -1, -1}, {4, 3, 5, -1, -1},   {4, 5, 3, -1, -1},   {4, 5, 31, -1, 0},  // below row 0: its page
        {4, 5, 37, 9, 1},    {4, 63, 70, 20, 2},  {4, 261, 129, 35, 3}, {4, 261, 130, -1, 3},
        {1, 5, 37, -1, -1},  {2, 5, 66, -1, -1},
    };
    UIShortcutWnd* bar = Make();
    ASSERT_NE(bar, nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " of " + std::to_string(c.rows) + " rows");
        bar->m_shownRows = c.rows;
        g_session.m_shortcutPage = 0;
        EXPECT_EQ(bar->HitTest(c.x, c.y), c.slot);
        EXPECT_EQ(g_session.m_shortcutPage, c.page < 0 ? 0 : c.page);
    }
}

TEST_F(ShortcutWnd, ShowsOnlyEntriesUsableNow) {
    g_session.m_skillList = {ListedSkill(7, 5, 12), ListedSkill(28, 0, 10), ListedSkill(29, 3, 0)};
    g_session.m_homunSkillList = {ListedSkill(8001, 2, 6, "QV_HOMUN_BITE")};
    g_session.SetSkillUseLevel(7, 2);
    g_session.AddInventoryItem(Item(4, 501, 0));
    g_session.AddInventoryItem(Item(5, 1201, 4, false));
    const struct {
        ShortcutSlot stored, shown;
    } kCases[] = {
        {Slot(kSkillKind, 7, 3), Slot(kSkillKind, 7, 3)},     // a chosen use level keeps the slot's level
        {Slot(kSkillKind, 28, 4), Slot(0, 0)},                // not learned
        {Slot(kSkillKind, 29, 3), Slot(0, 0)},                // no SP cost
        {Slot(kSkillKind, 8001, 9), Slot(kSkillKind, 8001, 2)},  // the homunculus's, at its own level
        {Slot(kSkillKind, 99, 1), Slot(0, 0)},                // nobody's
        {Slot(kItemKind, 501), Slot(kItemKind, 501)},
        {Slot(kItemKind, 1201), Slot(0, 0)},                  // not identified
        {Slot(kItemKind, 502), Slot(0, 0)},                   // not in the inventory
    };
    for (int i = 0; i < 8; ++i) g_session.m_shortcutSlots[10 + i] = kCases[i].stored;
    UIShortcutWnd* bar = Make();
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(FieldsOf(bar->m_slots[10 + i]), FieldsOf(kCases[i].shown));
        EXPECT_EQ(SlotId(10 + i), static_cast<int>(kCases[i].stored.id)) << "the session keeps every slot";
    }
    g_session.SetSkillUseLevel(7, 0);
}

TEST_F(ShortcutWnd, AUsedSlotSendsByItsEntry) {
    g_session.m_skillList = {ListedSkill(7, 5, 12)};
    ItemInfo arrow = Item(6, 1750, 10);
    arrow.m_wearState = 0x8000;
    arrow.m_location = 0x8000;
    ItemInfo looseArrow = Item(7, 1751, 10);
    ItemInfo helm = Item(8, 2201, 5);
    helm.m_location = 0x100;
    ItemInfo wornHelm = Item(9, 2202, 5);
    wornHelm.m_location = wornHelm.m_wearState = 0x100;
    for (const ItemInfo& item : {Item(4, 501, 0), arrow, looseArrow, helm, wornHelm, Item(10, 644, 18)})
        g_session.AddInventoryItem(item);
    const struct {
        ShortcutSlot slot;
        int manner, answer;
        std::vector<ModeCall> sent;
        int boxes;
    } kCases[] = {
        {Slot(kItemKind, 501), 0, ID_CANCEL, {{MM_USE_ITEM, 4, 0, 0}}, 0},
        {Slot(kItemKind, 1750), 0, ID_CANCEL, {{MM_TAKEOFF_EQUIP, 15, 0, 0}, {MM_WEAR_EQUIP_ARROW, 6, 0x8000, 0}}, 0},
        {Slot(kItemKind, 1751), 0, ID_CANCEL, {}, 0},  // an arrow that is not worn
        {Slot(kItemKind, 2201), 0, ID_CANCEL, {{MM_WEAR_EQUIP, 8, 0x100, 0}}, 0},
        {Slot(kItemKind, 2202), 0, ID_CANCEL, {}, 0},  // worn already
        {Slot(kItemKind, 644), 0, ID_YES, {{MM_USE_ITEM, 10, 0, 0}}, 1},
        {Slot(kItemKind, 644), 0, ID_NO, {}, 1},
        {Slot(kItemKind, 644), -5, ID_YES, {}, 0},  // use prohibited: not even asked
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.slot.id) + " manner " + std::to_string(c.manner));
        windowMgr.RemoveAllWindows();
        BoxTexts().clear();
        BoxAnswer() = c.answer;
        g_session.SetStatusValue(4, c.manner);
        g_session.m_shortcutSlots[20] = c.slot;
        const std::vector<ModeCall> sent = WithRecordingMode([&] {
            if (UIShortcutWnd* bar = Make()) bar->SendMsg(nullptr, UIShortcutWnd::kUseShortcut, 2, 2, 0);  // slot 20
        });
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(static_cast<int>(BoxTexts().size()), c.boxes);
    }
    g_session.SetStatusValue(4, 0);
    windowMgr.RemoveAllWindows();
    // A skill goes to the game mode's skill use; without a chosen use level at the
    // skill's own level, not the stored one. Hot key 35 is the last slot.
    g_session.m_shortcutSlots[35] = Slot(kSkillKind, 7, 4);
    const std::vector<ModeCall> sent = WithRecordingMode([&] {
        if (UIShortcutWnd* bar = Make()) {
            bar->SendMsg(nullptr, UIShortcutWnd::kUseShortcut, 8, 3, 0);
            bar->SendMsg(nullptr, UIShortcutWnd::kUseShortcut, 9, 3, 0);  // no such column
        }
    });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, MM_ID_113);
    EXPECT_EQ(sent[0].b, 5);
}

TEST_F(ShortcutWnd, F12AddsRowsThenHidesAndTheGripAddsWholeRows) {
    UIShortcutWnd* bar = Make();
    ASSERT_NE(bar, nullptr);
    windowMgr.ShowWindow(WID_SHORTCUT, 1);
    const struct {
        int rows, height, shown;
    } kPresses[] = {{2, 66, 1}, {3, 99, 1}, {4, 132, 1}, {1, 33, 0}, {1, 33, 1}, {2, 66, 1}};
    for (const auto& press : kPresses) {
        // What the manager's F12 action sends: the record of whether the bar shows.
        bar->SendMsg(nullptr, UM_RESIZE, 3, SHORTCUTWNDINFO.show, 0);
        EXPECT_EQ(bar->m_shownRows, press.rows);
        EXPECT_EQ(bar->m_h, press.height);
        EXPECT_EQ(bar->m_show, press.shown);
        EXPECT_EQ(SHORTCUTWNDINFO.show, press.shown);
    }
    // The grip: 70 pixels down add two rows, 32 up remove none, far up stops at one.
    bar->SendMsg(nullptr, UM_RESIZE, 7, 280, bar->m_h + 70);
    EXPECT_EQ(bar->m_shownRows, 4);
    EXPECT_EQ(bar->m_resizer->m_y, 132 - 15);
    bar->SendMsg(nullptr, UM_RESIZE, 7, 280, bar->m_h - 32);
    EXPECT_EQ(bar->m_shownRows, 4);
    bar->SendMsg(nullptr, UM_RESIZE, 7, 280, -500);  // below 0 counts as 33
    EXPECT_EQ(bar->m_shownRows, 1);
    EXPECT_EQ(bar->m_h, 33);
    bar->SendMsg(nullptr, UM_RESIZE, 7, 280, 33 + 40);
    EXPECT_EQ(bar->m_shownRows, 2);
}

TEST_F(ShortcutWnd, DropsMoveWithinARowAndOffTheBarTakeASkillOff) {
    g_session.m_skillList = {ListedSkill(7, 5, 12), ListedSkill(28, 0, 10)};
    g_session.AddInventoryItem(Item(4, 501, 0));
    g_session.AddInventoryItem(Item(5, 909, 3));  // a type the bar does not take
    g_session.m_shortcutSlots[3] = Slot(kSkillKind, 7, 5);
    const auto skillDrag = [](int id, int level, int kind, int slot) {
        DragInfo d;
        d.m_dragIsSkill = 1;
        d.m_dragIndex = id;
        d.m_dragSkillLevel = level;
        d.m_dragType = kind;
        d.m_dragSlot = slot;
        return d;
    };
    DragInfo item;
    item.m_dragType = 1;
    item.m_dragIndex = 4;
    DragInfo junk = item;
    junk.m_dragIndex = 5;
    const std::vector<ModeCall> sent = WithRecordingMode([&] {
        UIShortcutWnd* bar = Make();
        ASSERT_NE(bar, nullptr);
        bar->m_shownRows = 4;
        // Slot 3 to slot 7 of the same row: a move.
        DragInfo d = skillDrag(7, 5, 8, -1);
        bar->DragAndDrop(SlotXY(7).first, SlotXY(7).second, &d);
        EXPECT_EQ(SlotId(3), 0);
        EXPECT_EQ(SlotId(7), 7);
        EXPECT_EQ(m_sent, (std::vector<int>{3, 7}));
        // Onto another row: both stay.
        bar->DragAndDrop(SlotXY(16).first, SlotXY(16).second, &d);
        EXPECT_EQ(SlotId(7), 7);
        EXPECT_EQ(SlotId(16), 7);
        // An unlearned skill is refused.
        DragInfo unlearned = skillDrag(28, 1, 8, -1);
        bar->DragAndDrop(SlotXY(0).first, SlotXY(0).second, &unlearned);
        EXPECT_EQ(SlotId(0), 0);
        // The bar's own skill dropped on the row-number strip leaves the bar.
        DragInfo own = skillDrag(7, 5, UIShortcutWnd::kFromShortcut, 16);
        bar->DragAndDrop(270, 50, &own);
        EXPECT_EQ(SlotId(16), 0);
        EXPECT_EQ(FieldsOf(bar->m_slots[16]).id, 0u);
        // An item on a slot, then on the strip (nothing) and an item type the bar does not take.
        m_sent.clear();
        bar->DragAndDrop(SlotXY(1).first, SlotXY(1).second, &item);
        EXPECT_EQ(SlotId(1), 501);
        EXPECT_EQ(g_session.m_shortcutSlots[1].kind, kItemKind);
        bar->DragAndDrop(270, 10, &item);
        bar->DragAndDrop(SlotXY(2).first, SlotXY(2).second, &junk);
        EXPECT_EQ(SlotId(2), 0);
        EXPECT_EQ(m_sent, (std::vector<int>{1}));
    });
    // Every drop ends the drag.
    EXPECT_EQ(sent, std::vector<ModeCall>(7, ModeCall{MM_CANCEL_DRAG, 0, 0, 0}));
}

TEST_F(ShortcutWnd, ItsRecordGivesTheRowsAndAHeightWithoutARowIsReset) {
    const auto record = [](int x, int y, int w, int h) {
        ShowWndInfo r;
        r.x = x, r.y = y, r.w = w, r.h = h, r.show = 1;
        return r;
    };
    const struct {
        ShowWndInfo stored;
        int x, y, h, rows;
    } kCases[] = {
        {record(40, 50, 280, 99), 40, 50, 99, 3},
        {record(40, 50, 280, 136), 40, 50, 136, 4},
        {record(40, 50, 280, 140), 185, 300, 34, 1},  // too high
        {record(40, 50, 250, 34), 185, 300, 34, 1},   // another width
        {record(40, 460, 280, 66), 185, 300, 34, 1},  // below the screen
        {record(40, 50, 280, 20), 185, 300, 34, 1},   // no whole row: it would never show again
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.stored.w) + " x " + std::to_string(c.stored.h));
        windowMgr.RemoveAllWindows();
        SHORTCUTWNDINFO = c.stored;
        UIShortcutWnd* bar = Make();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->m_x, c.x);
        EXPECT_EQ(bar->m_y, c.y);
        EXPECT_EQ(bar->m_h, c.h);
        EXPECT_EQ(bar->m_shownRows, c.rows);
        EXPECT_EQ(bar->m_resizer->m_x, 280 - 15);
        windowMgr.RemoveAllWindows();
        EXPECT_EQ(SHORTCUTWNDINFO.h, c.h);
    }
}

TEST_F(ShortcutWnd, ToolTipsNameTheKeyTheEntryAndItsCost) {
    g_session.m_skillList = {ListedSkill(7, 5, 12), ListedSkill(2039, 3, 20, "QV_SHARE")};
    g_session.AddInventoryItem(Item(4, 501, 0));
    g_session.m_shortcutSlots[1] = Slot(kSkillKind, 7, 2);
    g_session.m_shortcutSlots[2] = Slot(kSkillKind, 2039, 3);
    g_session.m_shortcutSlots[3] = Slot(kItemKind, 501);
    UIShortcutWnd* bar = Make();
    ASSERT_NE(bar, nullptr);
    // A key without an action name gives no key text; SP from the script, else the record's.
    EXPECT_EQ(bar->ToolTipText(0), "");
    EXPECT_EQ(bar->ToolTipText(1), "F1 Cleave Use Lv 5 (Sp : 20)");
    EXPECT_EQ(bar->ToolTipText(2), " Share Use Lv 3 (Sp : 20%)");
    const ItemInfo potion = g_session.GetInventoryItemById(501);
    EXPECT_EQ(bar->ToolTipText(3), item_wnd::MsgText(184, {"", potion.GetDisplayName(), 3}));
}

TEST_F(ShortcutWnd, ADelayEntryStaysUntilItsEndAndIsDroppedAfter) {
    g_session.m_skillList = {ListedSkill(7, 5, 12), ListedSkill(8, 1, 3, "QV_GUARD")};
    g_session.m_shortcutSlots[0] = Slot(kSkillKind, 7, 5);
    UIShortcutWnd* bar = Make();
    ASSERT_NE(bar, nullptr);
    std::uint32_t now = 50000;  // the fixture's clock
    g_session.m_timedDelays = {{577, now + 500}};  // greys every skill
    bar->OnDraw();
    EXPECT_EQ(g_session.m_timedDelays.size(), 1u);
    clock.Advance(600);
    now += 600;
    bar->OnDraw();
    EXPECT_TRUE(g_session.m_timedDelays.empty());
    g_session.m_timedDelays = {{8, now - 10}, {7, now + 100}};
    bar->OnDraw();
    // The entry of another skill is not the slot's: it stays; the slot's own waits.
    EXPECT_EQ(g_session.m_timedDelays.size(), 2u);
}

}  // namespace
