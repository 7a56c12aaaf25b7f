// The inventory lists and the answers to use, wear, take off and drop.
#include "actor/world/GroundItem.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "tests/zone/HandlerFixture.h"

using namespace zonetest;

namespace {

class InventoryLists : public HandlerFixture {};

}  // namespace

TEST_F(InventoryLists, StackListsReplaceTheStackableItemsOnly) {
    // One loop covers three list packets that differ in their handler and record size. The size
    // also decides which optional fields are written and expected below.
    const struct {
        std::uint16_t id;
        void (CGameMode::*handler)(const char*);
        int recordSize;
    } lists[] = {{0x00a3, &CGameMode::OnInventoryStackList, 10},
                 {0x01ee, &CGameMode::OnInventoryStackList2, 18},
                 {0x02e8, &CGameMode::OnInventoryStackList3, 22}};
    for (const auto& l : lists) {
        // Item 1 stands for the stackable items that a new list replaces. Item 2 has 4 as its last
        // argument, which makes it equipment, so it has to survive.
        g_session.m_inventory = {Held(1, 601, 9), Held(2, 1201, 1, 4)};
        Packet p = Variable(l.id);
        for (int i = 0; i < 2; ++i) {
            // The common part is 2+2+1+1+2+2 = 10 bytes. Four card ids add 8 to make 18, and the
            // expiry time adds 4 to make 22.
            p.U16(10 + i).U16(501 + i).U8(0).U8(1).U16(20 + i).U16(0);
            if (l.recordSize >= 18) p.U16(4001).U16(4002).U16(4003).U16(4004 + i);
            if (l.recordSize == 22) p.U32(1700000000u + i);
        }
        p.U8(0xee).U8(0xee).U8(0xee);  // a partial record is not read
        Feed(l.handler, p.Length().bytes);
        EXPECT_FALSE(g_session.HasInventoryItem(1)) << l.id;
        EXPECT_TRUE(g_session.HasInventoryItem(2)) << "equipment stays";
        // The second record is checked because a wrong record size would shift its fields. With i
        // = 1 it has item 502, count 20+1 = 21 and, where cards exist, 4004+1 = 4005 in the last
        // slot.
        const ItemInfo second = g_session.GetInventoryItem(11);
        EXPECT_EQ(second.m_itemName, "502");
        EXPECT_EQ(second.m_num, 21);
        EXPECT_EQ(second.m_isIdentified, 1);
        EXPECT_EQ(second.m_slot[3], l.recordSize >= 18 ? 4005 : 0);
        EXPECT_EQ(second.m_expireTime, l.recordSize == 22 ? 1700000001u : 0u);
        // Three is the kept equipment plus the two records read. A record made from the trailing
        // bytes would raise it.
        EXPECT_EQ(g_session.GetInventoryCount(), 3);
    }
}

TEST_F(InventoryLists, EquipmentListFillsInventoryAndWornSlots) {
    g_session.m_inventory = {Held(1, 601, 9), Held(2, 1201, 1, 4)};
    // Starts at 0 so that the 32 expected at the end can only come from the list.
    g_session.m_petEggIndex = 0;
    Packet p = Variable(0x00a4);
    // Not worn; worn on the head (bit 8); a pet egg whose pet is out.
    p.U16(30).U16(1202).U8(4).U8(1).U16(2).U16(0).U8(0).U8(3).U16(0).U16(0).U16(0).U16(0);
    // 0x100 is 1 << 8, so the item belongs in equipment slot 8 and not in the inventory.
    p.U16(31).U16(2220).U8(5).U8(1).U16(0x100).U16(0x100).U8(0).U8(0).U16(0).U16(0).U16(0).U16(0);
    p.U16(32).U16(9001).U8(7).U8(1).U16(0).U16(0).U8(1).U8(0).U16(0).U16(0).U16(0).U16(0);
    Feed(&CGameMode::OnInventoryEquipList, p.Length().bytes);
    EXPECT_TRUE(g_session.HasInventoryItem(1)) << "stackable items stay";
    EXPECT_FALSE(g_session.HasInventoryItem(2)) << "old equipment goes";
    EXPECT_EQ(g_session.GetInventoryItem(30).m_refiningLevel, 3);
    // The equipment record has no count field, so the handler has to supply the 1 itself.
    EXPECT_EQ(g_session.GetInventoryItem(30).m_num, 1);
    EXPECT_FALSE(g_session.HasInventoryItem(31)) << "a worn item goes to the slots";
    EXPECT_EQ(g_session.GetEquipSlotItem(8).m_itemName, "2220");
    EXPECT_EQ(g_session.m_petEggIndex, 32);
}

TEST_F(InventoryLists, RequestAnswers) {
    const auto holding = [](HandlerFixture& f) {
        f.KeepProbes({1});
        g_session.m_inventory = {Held(5, 501, 10), Held(6, 1201, 1, 4)};
    };
    const std::string cannotWear = "W1.37:" + std::string(GetMsgString(372)) + ",255,0";
    // Builds the expected line from the same format string and display name code, so the row does
    // not depend on the language of the message table.
    const auto dropped = [](int count) {
        ItemInfo item;
        item.SetItemId(501);
        return "W1.37:" + FillFormat(GetMsgString(1609), {item.GetDisplayName(), count}) + ",16776960,5";
    };
    // Wear results 0 and 2 print the same refusal, while 3 prints nothing. A drop for index 9,
    // which is not held, is also silent.
    RunRows({
        {"used: a potion shows its effect", &CGameMode::OnUseItemAck, Packet(0x00a8).U16(5).U16(7).U8(1).bytes,
         holding, {"U.20:0,0"}},
        {"not used", &CGameMode::OnUseItemAck, Packet(0x00a8).U16(5).U16(7).U8(0).bytes, holding, {}},
        {"cannot wear (0)", &CGameMode::OnEquipAck, Packet(0x00aa).U16(6).U16(2).U8(0).bytes, holding, {cannotWear}},
        {"cannot wear (2)", &CGameMode::OnEquipAck, Packet(0x00aa).U16(6).U16(2).U8(2).bytes, holding, {cannotWear}},
        {"equip result 3", &CGameMode::OnEquipAck, Packet(0x00aa).U16(6).U16(2).U8(3).bytes, holding, {}},
        {"dropped", &CGameMode::OnItemThrowAck, Packet(0x00af).U16(5).U16(3).bytes, holding, {dropped(3)}},
        {"dropped, unknown index", &CGameMode::OnItemThrowAck, Packet(0x00af).U16(9).U16(3).bytes, holding, {}},
    });
}

TEST_F(InventoryLists, AnswersChangeCountsAndClearTheirPendingState) {
    g_session.m_inventory = {Held(5, 501, 10)};
    m_mode.m_useItemPending = 1;
    // A refused use leaves the count at 10 but still has to clear the pending flag, or the client
    // would go on waiting for an answer.
    Feed(&CGameMode::OnUseItemAck, Packet(0x00a8).U16(5).U16(7).U8(0).bytes);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_num, 10) << "result 0 changes no count";
    EXPECT_EQ(m_mode.m_useItemPending, 0);
    Feed(&CGameMode::OnUseItemAck, Packet(0x00a8).U16(5).U16(7).U8(1).bytes);
    // The packet's 7 is the amount left, not the amount used: the stack goes from 10 to 7, not to
    // 3.
    EXPECT_EQ(g_session.GetInventoryItem(5).m_num, 7);

    m_mode.m_dropPending = 1;
    // Read as a signed 16-bit number, 0xffff is -1, and subtracting that from 7 would give 8.
    Feed(&CGameMode::OnItemThrowAck, Packet(0x00af).U16(5).U16(0xffff).bytes);  // -1
    EXPECT_EQ(g_session.GetInventoryItem(5).m_num, 7) << "a negative count never raises the stack";
    // Dropping 7 of 7 empties the stack, and the entry itself has to go instead of staying with a
    // count of 0.
    Feed(&CGameMode::OnItemThrowAck, Packet(0x00af).U16(5).U16(7).bytes);
    EXPECT_FALSE(g_session.HasInventoryItem(5));
    EXPECT_EQ(m_mode.m_dropPending, 0);

    g_session.m_inventory = {Held(6, 1201, 1, 4)};
    // The location value 2 is 1 << 1, which puts the item in slot 1.
    Feed(&CGameMode::OnEquipAck, Packet(0x00aa).U16(6).U16(2).U8(1).bytes);
    EXPECT_EQ(g_session.GetEquipSlotItem(1).m_itemName, "1201") << "worn where its location bits say";
    Feed(&CGameMode::OnEquipAck, Packet(0x00aa).U16(5).U16(2).U8(3).bytes);
    // The time is set 2000 behind the fixture's clock of 100000, so it reads 98000. Index 5 is no
    // longer held here, and the time is set all the same.
    EXPECT_EQ(m_mode.m_lastItemActionTime, 100000u - 2000u);
    Feed(&CGameMode::OnUnequipAck, Packet(0x00ac).U16(5).U16(0).U8(1).bytes);
    EXPECT_EQ(m_mode.m_lastTakeOffTime, 100000u - 2000u);
}
