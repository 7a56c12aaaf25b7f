// Ground items coming into sight, dropped and gone; the pick-up answer; the
// inventory lists and the item request answers.
#include <cstring>

#include "actor/world/GroundItem.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "tests/zone/HandlerFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// Follows an item from the floor to the inventory. The floor tests feed the packets for lying,
// dropped and vanished items and look at the world's item list and the pending pick-ups. The
// pick-up tests use this packet builder: the result code decides whether the session's inventory
// changes, which chat line appears and whether the popup window 58 is filled. A setup that already
// holds an item shows how a new total is turned into a gain.
std::vector<std::uint8_t> Pickup(int index, int count, int itemId, int type, int result, int location = 0) {
    return Packet(0x00a0)
        .U16(index).U16(count).U16(itemId).U8(1).U8(0).U8(0)
        .U16(0).U16(0).U16(0).U16(0)
        .U16(location).U8(type).U8(result)
        .bytes;
}

// Builds the expected chat text from the item's own display name, so the rows hold whatever name
// the item table gives.
std::string Gain(int itemId, int count) {
    ItemInfo item;
    item.SetItemId(itemId);
    item.m_isIdentified = 1;
    return FillFormat(GetMsgString(153), {item.GetDisplayName(), count});
}

class GroundItems : public HandlerFixture {
protected:
    // Gives null unless there is exactly one item, so a check for non-null also proves that no
    // second one was added.
    CGroundItem* Only() {
        const auto& items = m_mode.GetWorld()->m_groundItems;
        return items.size() == 1 ? items.front() : nullptr;
    }
};

}  // namespace

TEST_F(GroundItems, FloorItemsAreMadeOnceAndTossedWhenDropped) {
    // 0x009d: lies still; 0x009e and the 42 ids after 0x03b3: tossed.
    Feed(&CGameMode::OnGroundItem,
         Packet(0x009d).U32(900).U16(501).U8(1).U16(10).U16(11).U16(3).U8(8).U8(8).bytes);
    ASSERT_NE(Only(), nullptr);
    EXPECT_EQ(Only()->m_objectId, 900);
    EXPECT_EQ(Only()->m_falling, 0);
    // This packet has the last U16 after the two single bytes, where 0x009d has it before them;
    // the two layouts cannot share a reader unchanged.
    Feed(&CGameMode::OnGroundItemDrop,
         Packet(0x009e).U32(900).U16(501).U8(1).U16(10).U16(11).U8(8).U8(8).U16(3).bytes);
    ASSERT_NE(Only(), nullptr) << "the same object id updates the item";
    EXPECT_EQ(Only()->m_falling, 1);
    m_mode.OnGroundItemDrop2(901, 502, 1, 4, 12, 13, 2, 14);
    EXPECT_EQ(m_mode.GetWorld()->m_groundItems.size(), 2u);
    EXPECT_EQ(m_mode.GetWorld()->m_groundItems.back()->m_falling, 1);

    // Only the vanished id may leave the list; the pick-up of 901 is still waiting.
    m_mode.m_pendingPickups = {900, 901};
    Feed(&CGameMode::OnGroundItemGone, Packet(0x00a1).U32(900).bytes);
    EXPECT_EQ(m_mode.GetWorld()->FindGroundItem(900), nullptr);
    EXPECT_EQ(m_mode.m_pendingPickups, std::list<std::uint32_t>{901});
}

TEST_F(GroundItems, PickupAnswersReachInventoryChatAndPopup) {
    const auto chat = [](Fx& f) { f.KeepProbes({1}); };
    // Two pieces of item 501 are already held at index 5, the starting amount for the stack rows.
    const auto holding = [](Fx& f) {
        f.KeepProbes({1});
        g_session.m_inventory.push_back(Held(5, 501, 2));
    };
    const std::string refused = ",255,0";
    // Result 3 carries the stack's new total, not the gain. With 2 held and 7 reported, chat and
    // popup say 5, while the item record itself shows x7. Index 6 holds nothing, so there the
    // whole 7 counts as gained. In the plain result 0 the count is the gain. The refusals open the
    // chat and write in red without touching the popup, and an unknown result does nothing.
    RunRows({
        {"taken", &CGameMode::OnPickupAck, Pickup(5, 3, 501, 0, 0), chat,
         {"W1.37:" + Gain(501, 3) + ",16776960,5", "W58.76:1,0,0", "W58.36:0,3,501", "W58.34:item 501 #5 x3"}},
        {"stack updated", &CGameMode::OnPickupAck, Pickup(5, 7, 501, 0, 3), holding,
         {"W1.37:" + Gain(501, 5) + ",16776960,5", "W58.76:1,0,0", "W58.36:0,5,501", "W58.34:item 501 #5 x7"}},
        {"stack updated, index new", &CGameMode::OnPickupAck, Pickup(6, 7, 501, 0, 3), holding,
         {"W1.37:" + Gain(501, 7) + ",16776960,5", "W58.76:1,0,0", "W58.36:0,7,501", "W58.34:item 501 #6 x7"}},
        {"cannot take", &CGameMode::OnPickupAck, Pickup(5, 1, 501, 0, 1), chat,
         {"W1.16:0,0,0", "W1.37:" + std::string(GetMsgString(53)) + refused}},
        {"too heavy", &CGameMode::OnPickupAck, Pickup(5, 1, 501, 0, 2), chat,
         {"W1.16:0,0,0", "W1.37:" + std::string(GetMsgString(52)) + refused}},
        {"too many kinds", &CGameMode::OnPickupAck, Pickup(5, 1, 501, 0, 4), chat,
         {"W1.16:0,0,0", "W1.37:" + std::string(GetMsgString(220)) + refused}},
        {"stack full", &CGameMode::OnPickupAck, Pickup(5, 1, 501, 0, 5), chat,
         {"W1.16:0,0,0", "W1.37:" + std::string(GetMsgString(279)) + refused}},
        {"cannot take (6)", &CGameMode::OnPickupAck, Pickup(5, 1, 501, 0, 6), chat,
         {"W1.16:0,0,0", "W1.37:" + std::string(GetMsgString(53)) + refused}},
        {"unknown result", &CGameMode::OnPickupAck, Pickup(5, 1, 501, 0, 7), chat, {}},
    });
}

TEST_F(GroundItems, PickupFillsTheRecordAndEmptiesThePendingList) {
    // The location is what the packet carries and wear is the worn state expected from it.
    const struct {
        int type, result;
        std::uint32_t location, wear;
        int count;
    } cases[] = {
        {10, 0, 0x8000, 0x8000, 4},  // arrows keep their worn bit
        {4, 3, 0x0002, 0, 1},        // equipment keeps its location
        {3, 3, 0x0002, 0, 9},        // a stackable item loses it
        {3, 2, 0x0002, 0, 0},        // refused: nothing taken
    };
    for (const auto& c : cases) {
        // Slot 5 is used by all the cases, so the item of the previous case has to go first.
        g_session.m_inventory.clear();
        m_mode.m_pendingPickups = {900};
        Feed(&CGameMode::OnPickupAck, Pickup(5, c.count, 1201, c.type, c.result, static_cast<int>(c.location)));
        EXPECT_TRUE(m_mode.m_pendingPickups.empty()) << c.type << "/" << c.result;
        const ItemInfo item = g_session.GetInventoryItem(5);
        EXPECT_EQ(item.m_num, c.count);
        // A refused pick-up leaves a record with count 0, whose other fields have nothing to
        // compare. The pending list is emptied all the same, as checked above.
        if (!c.count) continue;
        EXPECT_EQ(item.m_itemName, "1201");
        EXPECT_EQ(item.m_wearState, c.wear);
        EXPECT_EQ(item.m_location, c.type == 3 ? 0u : c.location);
    }
}
