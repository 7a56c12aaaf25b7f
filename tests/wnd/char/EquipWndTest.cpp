// The equipment windows made by the manager: what a drop from the inventory
// asks the current mode, the slot under a point, taking off by double click,
// the check box, the get-off and cart buttons by the option word, the status
// window that hangs below, the folded record, and the picture's rules.
#include "tests/wnd/char/CharWndFixture.h"

#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextButton.h"
#include "wnd/char/EquipCharPicture.h"
#include "wnd/char/UIEquipWnd.h"
#include "wnd/char/UIStatusWnd.h"

namespace {

// Makes the equipment windows through the window manager, drives them with drops, clicks and
// commands, and compares the outcome. Item builds the test pieces, which go into the shared
// g_session before the window looks at them. Requests are caught by WithRecordingMode, which runs
// a lambda and returns the mode calls as a list, so a missing, extra or reordered call fails the
// test. Where the opening place or height matters, EQUIPWNDINFO is filled before Make.
ItemInfo Item(int index, int type, std::uint32_t location, bool identified, std::uint32_t worn = 0) {
    ItemInfo item;
    item.m_itemIndex = index;
    item.m_itemType = type;
    item.m_location = location;
    item.m_isIdentified = identified ? 1 : 0;
    item.m_wearState = worn;
    item.m_num = 1;
    item.SetItemId(1201);
    return item;
}

class EquipWnd : public CharWndTest {
protected:
    // The cast gives null both for a missing window and for one of another class. ASSERT_NE cannot
    // stand in a function that returns a value, so the callers test the pointer themselves.
    UIEquipWnd* Make(int id = WID_EQUIP) {
        auto* equip = dynamic_cast<UIEquipWnd*>(windowMgr.MakeWindow(id));
        EXPECT_NE(equip, nullptr);
        return equip;
    }
};

TEST_F(EquipWnd, ADropFromTheInventoryAsksToWearWhatCanBeWorn) {
    struct Case {
        const char* what;
        ItemInfo item;
        int dragType;
        std::vector<ModeCall> sent;
    };
    const ModeCall cancel{MM_CANCEL_DRAG, 0, 0, 0};
    // The sword's index 5 and location 0x2 become the first two arguments of MM_WEAR_EQUIP, and
    // the cancel follows. Arrows and bullets take the other message and get past two checks that
    // stop the sword: the arrows are unidentified and the bullets are already worn.
    const Case kCases[] = {
        {"a sword", Item(5, 4, 0x2, true), 1, {{MM_WEAR_EQUIP, 5, 0x2, 0}, cancel}},
        {"an unidentified sword", Item(5, 4, 0x2, false), 1, {cancel}},
        {"a sword worn already", Item(5, 4, 0x2, true, 0x2), 1, {cancel}},
        {"a potion", Item(5, 0, 0, true), 1, {cancel}},
        {"arrows", Item(5, 10, 0x8000, false), 1, {{MM_WEAR_EQUIP_ARROW, 5, 0x8000, 0}, cancel}},
        {"bullets", Item(5, 17, 0x8000, true, 0x8000), 1, {{MM_WEAR_EQUIP_ARROW, 5, 0x8000, 0}, cancel}},
        {"a sword from the equipment", Item(5, 4, 0x2, true), 2, {cancel}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        windowMgr.RemoveAllWindows();
        g_session.ClearInventory();
        g_session.AddInventoryItemQuiet(c.item);
        const std::vector<ModeCall> sent = WithRecordingMode([&] {
            UIEquipWnd* equip = Make();
            if (!equip) return;
            DragInfo drag;
            drag.m_dragType = c.dragType;
            drag.m_dragIndex = 5;
            equip->DragAndDrop(40, 60, &drag);
        });
        EXPECT_EQ(sent, c.sent);
    }
    // The viewed player's equipment takes nothing, not even the cancel.
    const std::vector<ModeCall> sent = WithRecordingMode([&] {
        UIEquipWnd* viewed = Make(WID_OTHEREQUIP);
        DragInfo drag;
        // The inventory still holds the identified, unworn sword of the last case, so the empty
        // list comes from the kind of window and not from a lack of something to wear.
        drag.m_dragType = 1;
        drag.m_dragIndex = 5;
        if (viewed) viewed->DragAndDrop(40, 60, &drag);
    });
    EXPECT_TRUE(sent.empty());
}

TEST_F(EquipWnd, PointsHitTheSlotOfTheirRowAndColumn) {
    UIEquipWnd* equip = Make();
    ASSERT_NE(equip, nullptr);
    const struct {
        // Rows are 26 high from y 17, so y 42 is still in the first row and 43 in the second,
        // while 17 + 5 * 26 = 147 is below the last. The side columns cover x 6 to 29 and 251 to
        // 274. For (274, 70), (70 - 17) / 26 = 2 is the third row on the right, slot 5.
        int x, y, slot;
    } kPoints[] = {
        {6, 17, 8},    {29, 42, 8},  {6, 43, 0},   {10, 146, 3}, {6, 147, -1},  {5, 50, -1},    {30, 50, -1},
        {251, 17, 9},  {274, 70, 5}, {260, 146, 7}, {275, 50, -1}, {116, 45, 15}, {138, 67, 15}, {139, 50, -1},
        {115, 50, -1}, {50, 10, -1}, {10, 16, -1},
    };
    for (const auto& p : kPoints) EXPECT_EQ(equip->SlotAt(p.x, p.y), p.slot) << p.x << "," << p.y;
}

TEST_F(EquipWnd, ADoubleClickTakesOffTheWornItemBySlot) {
    g_session.SetEquipSlots(Item(7, 4, 0x22, true, 0x20));  // worn in slot 5
    const std::vector<ModeCall> sent = WithRecordingMode([&] {
        UIEquipWnd* equip = Make();
        if (!equip) return;
        equip->OnLBtnDblClk(260, 80);  // slot 5
        equip->OnLBtnDblClk(10, 80);   // slot 1: empty
        equip->SendMsg(nullptr, UM_COMMAND, 151, 1, 0);
        equip->SendMsg(nullptr, UM_COMMAND, 151, 0, 0);
    });
    // The take-off request names slot 5, matching bit 5 of the worn mask 0x20, and not the item's
    // index 7. The double click on the empty slot adds no entry.
    const std::vector<ModeCall> expected = {{MM_TAKEOFF_EQUIP, 5, 0, 0}, {MM_REQ_EQOPEN, 1, 0, 0},
                                            {MM_REQ_EQOPEN, 0, 0, 0}};
    EXPECT_EQ(sent, expected);
}

TEST_F(EquipWnd, GetOffAndCartButtonsFollowTheOptionWord) {
    struct Case {
        const char* what;
        std::uint32_t option;
        // A y with 230 added lies below the window's height of 167, so that button is out of
        // sight: 107 + 230 = 337.
        int getOffY, cartY;
        std::vector<ModeCall> sent;
    } const kCases[] = {
        {"nothing", 0, 107 + 230, 87 + 230, {}},
        {"a cart", 0x8, 107, 87, {{MM_REQ_PKT_012A_80, 0, 0, 0}}},
        {"the falcon", 1u << 4, 107, 87 + 230, {{MM_REQ_PKT_012A_132, 0, 0, 0}}},
        {"the riding animal", 1u << 5, 107, 87 + 230, {{MM_REQ_PKT_012A_133, 0, 0, 0}}},
        {"the machine", 1u << 22, 107, 87 + 230, {{MM_REQ_PKT_012A_133, 0, 0, 0}}},
        {"a cart and the falcon", 0x8 | 1u << 4, 107, 87, {{MM_REQ_PKT_012A_80, 0, 0, 0}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        windowMgr.RemoveAllWindows();
        // The option is set before Make, since the button places are checked right after the
        // window is made.
        g_session.m_userOption = static_cast<std::int32_t>(c.option);
        const std::vector<ModeCall> sent = WithRecordingMode([&] {
            UIEquipWnd* equip = Make();
            if (!equip) return;
            ASSERT_EQ(equip->m_h, 167);
            EXPECT_EQ(equip->m_getOffButton->m_x, 140 - 18);
            EXPECT_EQ(equip->m_getOffButton->m_y, c.getOffY);
            EXPECT_EQ(equip->m_cartButton->m_x, 140 - 14);
            EXPECT_EQ(equip->m_cartButton->m_y, c.cartY);
            // The option word picks the request: with cart and falcon both set, the cart's request
            // goes out alone, and with 0 there is none.
            equip->SendMsg(nullptr, UM_COMMAND, 186, 0, 0);
        });
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(EquipWnd, TheStatusWindowOpensBelowItAndTogglesWithItsButton) {
    EQUIPWNDINFO.x = 100;
    EQUIPWNDINFO.y = 40;
    EQUIPWNDINFO.w = 280;
    EQUIPWNDINFO.h = 167;
    EQUIPWNDINFO.orgHeight = 167;
    UIEquipWnd* equip = Make();
    ASSERT_NE(equip, nullptr);
    UIWindow* status = windowMgr.GetWindow(WID_STATUS);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->m_x, 100);
    EXPECT_EQ(status->m_y, 40 + 167);
    equip->Move(120, 60);
    EXPECT_EQ(status->m_x, 120);
    EXPECT_EQ(status->m_y, 60 + 167);
    ASSERT_NE(equip->m_statusButton, nullptr);
    equip->SendMsg(equip->m_statusButton, UITextButton::kLeftClick, 304, 0, 0);
    EXPECT_FALSE(equip->m_isStatusShown);
    EXPECT_EQ(windowMgr.GetWindow(WID_STATUS), nullptr);
    // The second click brings the window back at the moved place. It is fetched from the manager
    // again, because the status pointer taken earlier must not be used after the first click.
    equip->SendMsg(equip->m_statusButton, UITextButton::kLeftClick, 304, 0, 0);
    ASSERT_NE(windowMgr.GetWindow(WID_STATUS), nullptr);
    EXPECT_EQ(windowMgr.GetWindow(WID_STATUS)->m_y, 60 + 167);
}

TEST_F(EquipWnd, AFoldedRecordOpensFoldedAndRestoresItsHeight) {
    const auto fold = [](int h, int org) {
        FoldWndInfo f;
        f.x = 50, f.y = 60, f.w = 280, f.h = h, f.orgHeight = org;
        return f;
    };
    const struct {
        FoldWndInfo stored;
        int h, restored;
    } kCases[] = {{fold(17, 167), 17, 167}, {fold(167, 167), 167, 17}, {fold(120, 167), 167, 17}};
    // A stored height of 17 opens folded, and ID_MINI brings back orgHeight 167; a stored 167
    // opens full and folds to 17. The height 120 is neither, so the window opens at 167 as if
    // unfolded.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stored.h);
        windowMgr.RemoveAllWindows();
        EQUIPWNDINFO = c.stored;
        UIEquipWnd* equip = Make();
        ASSERT_NE(equip, nullptr);
        EXPECT_EQ(equip->m_h, c.h);
        equip->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
        EXPECT_EQ(equip->m_h, c.restored);
    }
    UIEquipWnd* viewed = Make(WID_OTHEREQUIP);
    ASSERT_NE(viewed, nullptr);
    EXPECT_EQ(viewed->m_h, 147) << "the viewed equipment has no bottom strip";
    EXPECT_EQ(viewed->m_statusButton, nullptr);
}

TEST_F(EquipWnd, HeadgearAnimatesOnlyOverAWholeMultipleOfTheHeadsFrames) {
    const struct {
        int head, accessory;
        float delay;
        std::uint32_t elapsed;
        int motion;
    } kCases[] = {
        {4, 8, 4.0f, 0, 0},         {4, 8, 4.0f, 95, 0},       {4, 8, 4.0f, 96, 1},  {4, 8, 4.0f, 192, 0},
        {4, 6, 4.0f, 96, 0},        {4, 4, 4.0f, 96, 0},       {0, 8, 4.0f, 96, 0},  {4, 12, 0.5f, 96, 1},
        {4, 12, 2.0f, 96, 2},       {1, 3, 1.0f, 24 * 5, 2},
    };
    // With 8 accessory frames over 4 head frames there are two motions of 24 * 4.0 = 96 each: 95
    // gives 0, 96 gives 1 and 192 wraps to 0. Six frames over 4, equal counts and a head count of
    // 0 stay at 0. A delay of 0.5 is not used as it stands, since 96 / 12 = 8 and 8 % 3 would be
    // 2, not 1.
    for (const auto& c : kCases)
        EXPECT_EQ(equippicture::AccessoryMotion(c.head, c.accessory, c.delay, c.elapsed), c.motion)
            << c.head << " " << c.accessory << " " << c.elapsed;
    const struct {
        int layer, id;
        const char* suffix;
    } kExtras[] = {{3, 290, "_헬름"}, {3, 291, "_헬름"}, {4, 290, nullptr}, {4, 288, "_요정의귀"},
                   {4, 292, "_눈가리개"}, {4, 293, "_눈가리개"}, {3, 292, nullptr}, {2, 290, nullptr}};
    for (const auto& e : kExtras) {
        const char* suffix = equippicture::ExtraLayerSuffix(e.layer, e.id);
        // Null becomes "-" on both sides, because a std::string must not be built from a null
        // pointer.
        EXPECT_EQ(suffix ? std::string(suffix) : "-", e.suffix ? std::string(e.suffix) : "-") << e.layer << " " << e.id;
    }
}

}  // namespace
