// The drag record and the item requests: where a released drag goes, the
// pacing of drops, equip, take-off and use requests, on a fake clock.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actor/player/UserPlayer.h"
#include "session/GameModeRecords.h"
#include "game/World.h"
#include "session/ModeMsgId.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "tests/game/GameModeFixture.h"

namespace {

// Sends item messages to the game mode and checks the outcome by counting packets, chat notices,
// message boxes and the calls recorded by probe windows. The fixture's SetUp empties the inventory
// and sets the pacing state so that a first request may go; a test then changes the one condition
// it is about. Requests are held back in two ways, by the time since the last action and by a
// pending flag that stays set until an answer clears it. Item fills the price, refining and card
// fields with distinct values, so that the drag record can be checked for taking the right ones.
ItemInfo Item(int index, int id, int count) {
    ItemInfo item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_num = count;
    item.m_price = 11;
    item.m_discountPrice = 22;
    item.m_refiningLevel = 3;
    item.m_slot[2] = 4001;
    return item;
}

class ItemRequests : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        g_session.ClearInventory();
        g_session.ClearEquipSlots();
        g_session.m_arrowIndex = 0;
        // Exactly 2000 ms before the fake clock's start, the shortest gap that lets an item action
        // through; the release table shows 1999 being refused.
        m_mode.m_lastItemActionTime = m_mode.m_lastTakeOffTime = 100000 - 2000;
        // A flag left set would block the first drop or use, whatever the clock says.
        m_mode.m_dropPending = m_mode.m_useItemPending = 0;
    }
};

struct ReleaseCase {
    const char* what;
    // The drag type: 1 for an inventory item, 7 for the shortcut bar, 8 for the skill list.
    int kind;
    int count;
    bool inInventory;
    // Ids of the windows opened before the release: 8 is the inventory, 10 the equipment and 31
    // the exchange window.
    std::vector<int> windows;
    bool isArrow;
    std::uint32_t sinceLastAction;
    int drops;       // 0x0116 packets
    int notice;      // message text shown in the chat, 0 none
    bool box;        // the arrow's message box
    bool countWnd;   // the count window was asked for a count
};

}  // namespace

TEST_F(ItemRequests, ReleasingADragGoesWhereTheRulesSay) {
    const ReleaseCase cases[] = {
        {"a stack of one drops at once", 1, 1, true, {8}, false, 2000, 1, 0, false, false},
        {"a stack asks the count window", 1, 5, true, {8}, false, 2000, 0, 0, false, true},
        {"too soon after the last action", 1, 1, true, {8}, false, 1999, 0, 0, false, false},
        {"the item left the inventory", 1, 1, false, {8}, false, 2000, 0, 0, false, false},
        {"no inventory window", 1, 1, true, {}, false, 2000, 0, 690, false, false},
        {"the equipment window is open", 1, 1, true, {8, 10}, false, 2000, 0, 189, false, false},
        {"the exchange window is open", 1, 1, true, {8, 31}, false, 2000, 0, 0, false, false},
        {"the equipped arrow", 1, 1, true, {8}, true, 2000, 0, 0, true, false},
        {"a shortcut item still in the inventory", 7, 1, true, {8}, false, 2000, 0, 1696, false, false},
        {"a skill-list drag ends on the ground", 8, 1, true, {8}, false, 2000, 0, 0, false, false},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one test, so SetUp and TearDown are called by hand around each of them.
        // The framework also calls both once around the whole test, so they must stand being run
        // twice in a row.
        SetUp();
        for (int id : c.windows) Open(id);
        Keep(WID_ITEMDROPCNT)->m_show = 0;  // the count window the drop shows or leaves hidden
        const ItemInfo item = Item(7, 501, c.count);
        if (c.inInventory) g_session.AddInventoryItem(item);
        if (c.isArrow) g_session.m_arrowIndex = 7;
        // Set after SetUp, which would otherwise put the gap back to 2000.
        m_mode.m_lastItemActionTime = 100000 - c.sinceLastAction;
        m_mode.BeginItemDrag(c.kind, item, c.count, 3);
        m_mode.SendMsg(MM_ID_17, 5000, 5000, 0);
        EXPECT_EQ(Count(0x0116), c.drops);
        if (c.notice) {
            EXPECT_TRUE(Shown(c.notice));
        } else {
            // Rows without a notice must be refused silently, so the chat has to be empty and not
            // merely lack one text.
            EXPECT_TRUE(WindowState().m_pendingChatLines.empty());
        }
        EXPECT_EQ(Boxes().size(), c.box ? 1u : 0u);
        bool asked = false;
        // Other windows record calls as well, so the whole list is searched for message 13 to
        // window 15, the count window.
        for (const ProbeCall& call : ProbeCalls()) asked = asked || (call.windowId == 15 && call.message == 13);
        EXPECT_EQ(asked, c.countWnd);
        // While the count window is asking, the drag has not ended: its record is needed when the
        // answer arrives. In the other rows the release must have cleared it.
        if (!c.countWnd) {
            EXPECT_EQ(m_mode.m_dragInfo.m_dragType, 0);
        }
        TearDown();
    }
}

TEST_F(ItemRequests, DropsArePacedAndAlwaysEndTheDrag) {
    m_mode.BeginItemDrag(1, Item(7, 501, 5), 5, 0);
    // The message carries only the count, 4. The item index 7 in the packet comes from the drag
    // record, so the record has to outlive the question.
    m_mode.SendMsg(MM_ID_21, 4, 0, 0);  // the count window's answer
    ASSERT_EQ(Count(0x0116), 1);
    // Refers into the list of sent packets, so read it before the next send, which can move the
    // list's storage.
    const std::vector<std::uint8_t>& p = Sent()[0];
    ASSERT_EQ(p.size(), 17u);
    EXPECT_EQ(U16At(p, 6), 7);
    EXPECT_EQ(U16At(p, 15), 4);
    EXPECT_EQ(p[5], 0);   // the ends of the filler runs
    EXPECT_EQ(p[14], 0);
    EXPECT_EQ(m_mode.m_dragInfo.m_dragType, 0);
    // Unanswered: the next drop waits for the answer, and still ends its drag.
    m_mode.BeginItemDrag(1, Item(8, 502, 1), 1, 0);
    m_mode.SendMsg(MM_REQ_PKT_0116, 8, 1, 0);
    EXPECT_EQ(Count(0x0116), 1);
    EXPECT_EQ(m_mode.m_dragInfo.m_dragType, 0);
    m_mode.m_dropPending = 0;
    // With the pending flag cleared a line above, death is the only thing left to stop this drop.
    m_mode.m_isDead = 1;
    m_mode.SendMsg(MM_REQ_PKT_0116, 8, 1, 0);
    EXPECT_EQ(Count(0x0116), 1);
    m_mode.m_isDead = 0;
    // The clock has not moved since the first drop, so this request depends on the answer and on
    // being alive, not on the 2000 ms gap that a release has to keep.
    m_mode.SendMsg(MM_REQ_PKT_0116, 8, 1, 0);
    EXPECT_EQ(Count(0x0116), 2);
}

TEST_F(ItemRequests, EquipTakeOffAndUseArePaced) {
    ItemInfo bound = Item(9, 1201, 1);
    bound.m_bindOnEquip = 1;
    g_session.AddInventoryItem(Item(7, 501, 3));
    g_session.AddInventoryItem(bound);

    m_mode.SendMsg(MM_WEAR_EQUIP, 7, 2, 0);
    ASSERT_EQ(Count(0x00a9), 1);
    EXPECT_EQ(U16At(Sent().back(), 2), 7);
    EXPECT_EQ(U16At(Sent().back(), 4), 2);
    // The arrow message shares its pacing with the normal equip: 1999 ms after that one it is
    // refused, and one more millisecond lets it through.
    m_clock.Advance(1999);
    m_mode.SendMsg(MM_WEAR_EQUIP_ARROW, 7, 0x8000, 0);
    EXPECT_EQ(Count(0x00a9), 1);
    m_clock.Advance(1);
    m_mode.SendMsg(MM_WEAR_EQUIP_ARROW, 7, 0x8000, 0);
    EXPECT_EQ(Count(0x00a9), 2);
    // A bound item asks the yes/no box first and sends nothing.
    Keep(WID_YESNO138);
    // Waits out the gap, so that the missing packet can only be due to the binding question.
    m_clock.Advance(2000);
    m_mode.SendMsg(MM_WEAR_EQUIP, 9, 2, 0);
    EXPECT_EQ(Count(0x00a9), 2);
    ASSERT_FALSE(ProbeCalls().empty());
    EXPECT_EQ(ProbeCalls().back().windowId, 138);
    EXPECT_EQ(ProbeCalls().back().message, 91);
    // The question carries the item's inventory index, 9.
    EXPECT_EQ(ProbeCalls().back().a, 9);

    // An empty slot sends no take-off and answers 0.
    EXPECT_EQ(m_mode.SendMsg(MM_TAKEOFF_EQUIP, 3, 0, 0), 0);
    EXPECT_EQ(Count(0x00ab), 0);

    m_mode.SendMsg(MM_USE_ITEM, 7, 0, 0);
    m_mode.SendMsg(MM_USE_ITEM, 7, 0, 0);  // unanswered
    ASSERT_EQ(Count(0x0439), 1);
    EXPECT_EQ(Sent().back().size(), 8u);

    // While trading nothing of it goes, and text 1699 says why.
    Open(31);
    // Clears both kinds of pacing, so that the open exchange window is what stops the equip and
    // use requests below.
    m_clock.Advance(5000);
    m_mode.m_useItemPending = 0;
    EXPECT_EQ(m_mode.SendMsg(MM_TAKEOFF_EQUIP, 3, 0, 0), 0);
    m_mode.SendMsg(MM_WEAR_EQUIP, 7, 2, 0);
    m_mode.SendMsg(MM_USE_ITEM, 7, 0, 0);
    EXPECT_EQ(Count(0x00a9), 2);
    EXPECT_EQ(Count(0x0439), 1);
    EXPECT_TRUE(Shown(1699));
}

TEST_F(ItemRequests, UseFollowsThePlayersState) {
    // Sitting, action 6, blocks item 601 but not 501, and standing lets 601 through, so the
    // refusal needs both the posture and the item. Of the body states, 1 and 4 block the use while
    // 3 does not.
    const struct {
        const char* what;
        int bodyState;
        std::uint32_t option;
        int action;
        int itemId;
        int sent;
        int notice;
    } cases[] = {
        {"standing", 0, 0, 0, 601, 1, 0},
        {"stone", 1, 0, 0, 501, 0, 0},
        {"asleep", 4, 0, 0, 501, 0, 0},
        {"stunned", 3, 0, 0, 501, 1, 0},
        {"hidden", 0, 0x2, 0, 501, 0, 0},
        {"sitting with a wing", 0, 0, 6, 601, 0, 663},
        {"sitting with a potion", 0, 0, 6, 501, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        auto world = std::make_unique<CWorld>();
        auto* user = new CUserPlayer();
        user->m_condition = c.bodyState;
        user->m_option = c.option;
        user->m_state = c.action;
        world->m_objects.push_back(user);
        // The object list and m_player must hold the same pointer. The player's state is set
        // before the world is moved into the mode, since the local world pointer is null
        // afterwards.
        world->m_player = user;
        m_mode.AdoptWorld(std::move(world));
        g_session.AddInventoryItem(Item(7, c.itemId, 3));
        m_mode.SendMsg(MM_USE_ITEM, 7, 0, 0);
        EXPECT_EQ(Count(0x0439), c.sent);
        // The pending flag equals the number of packets sent, 0 or 1: a refused use must not set
        // it, or the next use would wait for an answer that never comes.
        EXPECT_EQ(m_mode.m_useItemPending, c.sent);
        if (c.notice) {
            EXPECT_TRUE(Shown(c.notice));
        }
        TearDown();
        // Takes the row's world out of the mode, so that its player's state does not reach the
        // next row or test.
        m_mode.AdoptWorld(nullptr);
    }
}

TEST_F(ItemRequests, DragRecordsAndMakingRequests) {
    // Drags 2 out of a stack of 5; the record must keep the dragged count, not the stack's.
    m_mode.BeginItemDrag(1, Item(7, 501, 5), 2, 4);
    // A reference to the mode's own record, so the checks below follow its changes without
    // fetching it again.
    const DragInfo& d = m_mode.m_dragInfo;
    EXPECT_EQ(d.m_dragType, 1);
    EXPECT_EQ(d.m_dragIndex, 7);
    EXPECT_EQ(d.m_dragCount, 2);
    EXPECT_EQ(d.m_dragSlot, 4);
    EXPECT_EQ(d.m_dragName, "501");
    // The second price is the item's discount price, 22, not its base price of 11.
    EXPECT_EQ(d.m_dragPrice2, 22);
    EXPECT_EQ(d.m_dragCards[2], 4001);
    EXPECT_EQ(d.m_dragIsSkill, 0);
    // Index 0 means no item. The previous drag is cleared all the same, and a cleared slot reads
    // -1 because 0 could be a real one.
    m_mode.BeginItemDrag(1, Item(0, 501, 5), 2, 4);  // no item: only cleared
    EXPECT_EQ(d.m_dragType, 0);
    EXPECT_EQ(d.m_dragSlot, -1);
    m_mode.BeginSkillDrag(8, 28, "AL_HEAL", 10, 2);
    EXPECT_EQ(d.m_dragIsSkill, 1);
    EXPECT_EQ(d.m_dragSkillName, "AL_HEAL");
    EXPECT_EQ(d.m_dragSkillLevel, 10);
    m_mode.SendMsg(MM_CANCEL_DRAG, 0, 0, 0);
    EXPECT_EQ(d.m_dragType, 0);
    m_mode.SendMsg(MM_ID_134, Text("1101"), 0, 0);
    EXPECT_EQ(d.m_dragType, 14);
    EXPECT_EQ(d.m_dragName, "1101");

    // A skill dragged from the shortcut bar goes to the bar's own drop handling.
    Open(36);
    m_mode.BeginSkillDrag(7, 28, "AL_HEAL", 10, 2);
    m_mode.SendMsg(MM_ID_17, 6000, 6000, 0);
    ASSERT_FALSE(ProbeCalls().empty());
    EXPECT_EQ(ProbeCalls().back().windowId, 36);
    EXPECT_EQ(ProbeCalls().back().message, -1);

    ItemMakeRecord recipe;
    recipe.materials[0] = "1002";
    recipe.materials[1] = "998";
    recipe.materials[2] = "";
    // The recipe travels as an address inside an integer parameter, so it must stay alive until
    // SendMsg returns.
    m_mode.SendMsg(MM_REQ_PKT_018E, 1201, reinterpret_cast<std::intptr_t>(&recipe), 0);
    ASSERT_EQ(Count(0x018e), 1);
    // Material names are item ids written as text and go out as 16-bit numbers, low byte first:
    // 1201 is b1 04, "1002" is ea 03 and "998" is e6 03.
    const std::vector<std::uint8_t> expected = {0x8e, 0x01, 0xb1, 0x04, 0xea, 0x03, 0xe6, 0x03, 0, 0};
    EXPECT_EQ(Sent().back(), expected);
}
