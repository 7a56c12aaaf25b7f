// Equipment lists with time limits for the inventory and the storage, items
// gained or refused, expiry warnings and removals, and the equipment view.
#include "tests/zone/ExtrasFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// One equipment record cut down to the fields a case varies; EquipRecord fills in the rest. {5,
// 1101, 4, 2, 0, 0, 99} is item 1101 under index 5, of type 4, with location 2, not worn, not
// damaged and with a time limit of 99.
struct Equip {
    int index, itemId, type, location, worn, damaged;
    std::uint32_t timeLimit;
};
// Appends one record of 24 bytes, or 26 with the extra word. The constants are what the tests look
// for later: the 3 comes back as the refining level, 4001 as the first slot and 0x1234 as
// m_bindOnEquip. A change here has to be carried over to those checks.
Packet& EquipRecord(Packet& p, const Equip& e, bool extraWord) {
    p.U16(e.index).U16(e.itemId).U8(e.type).U8(1).U16(e.location).U16(e.worn).U8(e.damaged).U8(3);
    p.U16(4001).U16(0).U16(0).U16(0).U32(e.timeLimit);
    if (extraWord) p.U16(0x1234);
    return p;
}
// The id alone decides the record size: 0x02d0 and 0x02d1 get the extra word, the others do not.
// Length() comes after the last record because the packet's length depends on them.
std::vector<std::uint8_t> EquipList(std::uint16_t id, std::initializer_list<Equip> records) {
    Packet p = Variable(id);
    for (const Equip& e : records) EquipRecord(p, e, id == 0x02d0 || id == 0x02d1);
    return p.Length().bytes;
}
// Builds either form of the gain packet: 0x02d4 ends with an extra word of 5, while 0x029a stops
// after the time limit. The location 0x22 and the limit 3600 are fixed and checked by
// GainedRecordsTakeTheirSlotBitsAndExtraWord. There is no field for a worn state.
std::vector<std::uint8_t> Gained(bool third, int index, int count, int itemId, int type, int result) {
    Packet p(third ? 0x02d4 : 0x029a);
    p.U16(index).U16(count).U16(itemId).U8(1).U8(0).U8(0).U16(0).U16(0).U16(0).U16(0).U16(0x22).U8(type).U8(result);
    p.U32(3600);
    if (third) p.U16(5);
    return p.bytes;
}
// The expected chat line, worded like template 153 in Texts, so the two must change together.
// Gain("Potion", 5) expects "+Potion x5".
std::string Gain(const std::string& name, int count) { return Line("+" + name + " x" + std::to_string(count), 0xffff00, 5); }
// Puts short templates in place so that the expected lines can be spelled out in the rows. The
// parameter is unused and only gives the function the shape RunRows takes as a set-up step.
void Texts(Fx&) {
    ExtrasFixture::UseTexts({{153, "+%s x%d"}, {1256, "'%s' %d min"}, {1270, "'%s' %d s"}, {1257, "'%s' soon gone"},
                             {1258, "'%s' gone"}});
}

class TimedItems : public ExtrasFixture {
protected:
    // No test names this member. It is constructed before SetUp and lasts until the fixture is
    // destroyed.
    ItemNames m_names;
};

}  // namespace

TEST_F(TimedItems, EquipmentListsFillTheInventoryOrTheSlots) {
    for (std::uint16_t id : {std::uint16_t(0x0295), std::uint16_t(0x02d0)}) {
        // Both rounds use the same indexes, so without the clearing the second handler could pass
        // on what the first one stored. The pet egg index is reset for the same reason.
        g_session.m_inventory.clear();
        g_session.AddInventoryItem(Held(30, 501, 5));
        g_session.m_petEggIndex = 0;
        // The three records take three paths: index 5 is not worn and goes to the inventory, index
        // 6 is worn and goes to a slot, and index 7 ends up as the pet egg index.
        Feed(id == 0x0295 ? &CGameMode::OnInventoryEquipList2 : &CGameMode::OnInventoryEquipList3,
             EquipList(id, {{5, 1101, 4, 2, 0, 0, 99}, {6, 1102, 4, 2, 2, 0, 0}, {7, 9005, 7, 0, 0, 1, 0}}));
        EXPECT_TRUE(g_session.HasInventoryItem(30)) << "stackable items stay";
        ASSERT_TRUE(g_session.HasInventoryItem(5));
        const ItemInfo blade = g_session.GetInventoryItem(5);
        EXPECT_EQ(blade.m_expireTime, 99u);
        // The record carries no count, so the 1 is supplied by the handler.
        EXPECT_EQ(blade.m_num, 1);
        EXPECT_EQ(blade.m_refiningLevel, 3);
        EXPECT_EQ(blade.m_slot[0], 4001);
        // In the 0x0295 form nothing follows the time limit, so the field has to stay 0.
        EXPECT_EQ(blade.m_bindOnEquip, id == 0x02d0 ? 0x1234 : 0);
        EXPECT_FALSE(g_session.HasInventoryItem(6)) << "a worn record goes only into the slots";
        // All slots are searched because the test does not fix which slot location 2 leads to.
        bool worn = false;
        for (const ItemInfo& slot : g_session.m_equipSlots) worn = worn || slot.m_itemIndex == 6;
        EXPECT_TRUE(worn);
        EXPECT_EQ(g_session.m_petEggIndex, 7);
    }
}

TEST_F(TimedItems, StorageEquipmentListsFillTheStorage) {
    g_session.ClearStorage();
    Take();
    Feed(&CGameMode::OnStorageEquipList3, EquipList(0x02d1, {{5, 1101, 4, 2, 0, 0, 0}, {6, 1102, 4, 2, 2, 0, 0}}));
    // Index 6 has its worn field set and still counts here, unlike in the inventory lists.
    EXPECT_EQ(g_session.GetStorageCount(), 2);
    EXPECT_NE(windowMgr.GetWindow(WID_ITEMSTORE), nullptr);
    // One byte is far less than a 24-byte record. The count of 2 also shows that a further list
    // does not clear what the storage already holds.
    Feed(&CGameMode::OnStorageEquipList2, Variable(0x0296).U8(1).Length().bytes);
    EXPECT_EQ(g_session.GetStorageCount(), 2) << "a partial record is no record";
    // The session is global, so the storage is emptied again for the tests that run later.
    g_session.ClearStorage();
}

TEST_F(TimedItems, GainsAndRefusals) {
    // With ten potions already under index 5, a packet count of 15 is read as the new total, and
    // the chat line reports 15 - 10 = 5. When index 5 is not held, the same packet reports all 15.
    const auto held10 = [](Fx& f) { Texts(f), g_session.AddInventoryItem(Held(5, 501, 10)); };
    const std::vector<std::string> popup = {"W58.76:1,0,0", "W58.36:0,15,501", "W58.34:item 501 #5 x15"};
    // The list is taken by value, so putting the chat line in front leaves the shared popup lines
    // unchanged for the next row.
    auto withPopup = [&](std::string line, std::vector<std::string> p) {
        p.insert(p.begin(), std::move(line));
        return p;
    };
    // Results 0 and 3 store the item and show the popup. The refusals 1, 2, 4, 5, 6 and 7 give one
    // chat message each, with 1 and 6 sharing message 53, and a result of 8 gives no output at
    // all.
    RunRows({
        {"gained", &CGameMode::OnItemGained3, Gained(true, 5, 15, 501, 3, 0), Texts,
         withPopup(Gain("Potion", 15), popup)},
        {"count changed", &CGameMode::OnItemGained3, Gained(true, 5, 15, 501, 3, 3), held10,
         {Gain("Potion", 5), "W58.76:1,0,0", "W58.36:0,5,501", "W58.34:item 501 #5 x15"}},
        {"count changed, not held", &CGameMode::OnItemGained2, Gained(false, 5, 15, 501, 3, 3), Texts,
         withPopup(Gain("Potion", 15), popup)},
        {"cannot carry", &CGameMode::OnItemGained3, Gained(true, 5, 1, 501, 3, 1), nullptr,
         {kShowChat, MsgLine(53, 0xff)}},
        {"too heavy", &CGameMode::OnItemGained3, Gained(true, 5, 1, 501, 3, 2), nullptr,
         {kShowChat, MsgLine(52, 0xff)}},
        {"too many kinds", &CGameMode::OnItemGained2, Gained(false, 5, 1, 501, 3, 4), nullptr,
         {kShowChat, MsgLine(220, 0xff)}},
        {"stack full", &CGameMode::OnItemGained2, Gained(false, 5, 1, 501, 3, 5), nullptr,
         {kShowChat, MsgLine(279, 0xff)}},
        {"cannot carry, 6", &CGameMode::OnItemGained2, Gained(false, 5, 1, 501, 3, 6), nullptr,
         {kShowChat, MsgLine(53, 0xff)}},
        {"above the carrying limit", &CGameMode::OnItemGained3, Gained(true, 5, 1, 501, 3, 7), nullptr,
         {kShowChat, MsgLine(1418, 0xff)}},
        {"result above 7", &CGameMode::OnItemGained3, Gained(true, 5, 1, 501, 3, 8), nullptr, {}},
    });
}

TEST_F(TimedItems, GainedRecordsTakeTheirSlotBitsAndExtraWord) {
    // The worn state follows from the type alone: 10 and 16 give 0x8000, whatever the result. The
    // location depends on both: result 0 keeps the packet's 0x22 for the types tried, while result
    // 3 keeps it for types 4 and 5 and stores 0 for 3, 6 and 10.
    struct Case {
        int type, result;
        std::uint32_t worn, location;
    } cases[] = {
        {10, 0, 0x8000, 0x22}, {16, 0, 0x8000, 0x22}, {4, 0, 0, 0x22}, {4, 3, 0, 0x22},
        {5, 3, 0, 0x22},       {6, 3, 0, 0},          {10, 3, 0x8000, 0}, {3, 3, 0, 0},
    };
    for (const Case& c : cases) {
        // An empty inventory makes result 3 act on an item that is not held, so the whole record
        // has to come from the packet. The pickups are refilled to show that each packet empties
        // them.
        g_session.m_inventory.clear();
        m_mode.m_pendingPickups = {1, 2};
        Feed(&CGameMode::OnItemGained3, Gained(true, 5, 1, 1101, c.type, c.result));
        const ItemInfo item = g_session.GetInventoryItem(5);
        EXPECT_EQ(item.m_wearState, c.worn) << c.type << "/" << c.result;
        EXPECT_EQ(item.m_location, c.location) << c.type << "/" << c.result;
        EXPECT_EQ(item.m_expireTime, 3600u);
        EXPECT_EQ(item.m_bindOnEquip, 5);
        EXPECT_TRUE(m_mode.m_pendingPickups.empty());
    }
    // The last round left index 5 with an extra word of 5; clearing it makes the 0 below come from
    // the shorter packet.
    g_session.m_inventory.clear();
    Feed(&CGameMode::OnItemGained2, Gained(false, 5, 1, 1101, 4, 0));
    EXPECT_EQ(g_session.GetInventoryItem(5).m_bindOnEquip, 0);
    m_mode.m_isExchangeOfferOut = 1;
    // One is held and the packet says 3, so the count becomes 3 and not 4. The same packet also
    // takes back the exchange offer flag.
    Feed(&CGameMode::OnItemGained2, Gained(false, 5, 3, 1101, 4, 3));
    EXPECT_EQ(m_mode.m_isExchangeOfferOut, 0);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_num, 3);
}

TEST_F(TimedItems, ExpiryWarningsAndRemovals) {
    const auto potion5 = [](Fx& f) { Texts(f), g_session.AddInventoryItem(Held(5, 501, 2)); };
    // Each notice is expected twice with the same text and colour, once in the chat and once
    // through Pane2.
    const auto both = [](const std::string& text) {
        return std::vector<std::string>{kShowChat, Line(text, 0xffff), Pane2(text, 0xffff)};
    };
    // 90 / 60 is 1 in whole minutes, and at one minute the second notice follows the first, so
    // this row expects two pairs of lines in that order.
    std::vector<std::string> ninety = both("'Potion' 1 min");
    for (const std::string& l : both("'Potion' soon gone")) ninety.push_back(l);
    // Below 60 the time is given in seconds, from there in whole minutes: 600 gives 10. 0xffffffff
    // / 60 is 71582788, which shows an unsigned division. An item without a name is still
    // announced, with an empty name.
    RunRows({
        {"90 seconds", &CGameMode::OnItemTimeWarning, Packet(0x0298).U16(501).U32(90).bytes, Texts, ninety},
        {"59 seconds", &CGameMode::OnItemTimeWarning, Packet(0x0298).U16(501).U32(59).bytes, Texts,
         both("'Potion' 59 s")},
        {"ten minutes", &CGameMode::OnItemTimeWarning, Packet(0x0298).U16(501).U32(600).bytes, Texts,
         both("'Potion' 10 min")},
        {"a negative time counts unsigned", &CGameMode::OnItemTimeWarning,
         Packet(0x0298).U16(501).U32(0xffffffff).bytes, Texts, both("'Potion' 71582788 min")},
        {"an unknown item", &CGameMode::OnItemTimeWarning, Packet(0x0298).U16(7777).U32(30).bytes, Texts,
         both("'' 30 s")},
        {"expired", &CGameMode::OnItemExpired, Packet(0x0299).U16(5).U16(501).bytes, potion5, both("'Potion' gone")},
    });
}

TEST_F(TimedItems, RemovedItemsAndTheDropFlag) {
    g_session.AddInventoryItem(Held(5, 501, 9));
    m_mode.m_dropPending = 1;
    m_mode.m_isExchangeOfferOut = 1;
    // The packet holds a word of 1, then index 5 and count 4, so 9 - 4 leaves 5.
    Feed(&CGameMode::OnItemRemoved, Packet(0x07fa).U16(1).U16(5).U16(4).bytes);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_num, 5);
    EXPECT_EQ(m_mode.m_dropPending, 0);
    EXPECT_EQ(m_mode.m_isExchangeOfferOut, 0);
    // Set again because the first removal cleared it.
    m_mode.m_dropPending = 1;
    Feed(&CGameMode::OnItemRemoved, Packet(0x07fa).U16(1).U16(40).U16(4).bytes);
    EXPECT_EQ(m_mode.m_dropPending, 0) << "cleared for an index the inventory lacks";
    // The expiry packet has no count and takes off a single piece, 5 to 4.
    Feed(&CGameMode::OnItemExpired, Packet(0x0299).U16(5).U16(501).bytes);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_num, 4);
}

TEST_F(TimedItems, TheEquipmentViewKeepsTheWornItemsAndTheLook) {
    Packet p = Variable(0x02d7);
    // The header is a 24-byte name, seven words and one byte; the records follow. That is why the
    // test calls EquipRecord itself instead of EquipList.
    p.Text("Viewed", 24);
    for (int v : {10, 11, 12, 13, 14, 15, 16}) p.U16(v);
    p.U8(99);
    EquipRecord(p, {5, 1101, 4, 2, 2, 0, 0}, true);
    EquipRecord(p, {6, 1102, 4, 2, 0, 0, 0}, true);
    const auto bytes = p.Length().bytes;
    Feed(&CGameMode::OnEquipmentView, bytes);
    EXPECT_EQ(g_session.m_viewedName, "Viewed");
    // The stored order differs from the packet's: the byte 99 moves to second place and the last
    // two words change places, so 15, 16 is kept as 16, 15.
    EXPECT_EQ(std::vector<int>(g_session.m_viewedLook, g_session.m_viewedLook + 8),
              (std::vector<int>{10, 99, 11, 12, 13, 14, 16, 15}));
    // Counting rather than searching shows that location 2 fills one slot and no more.
    int viewed = 0;
    for (const ItemInfo& slot : g_session.m_viewedEquipSlots) viewed += slot.m_itemIndex == 5 ? 1 : 0;
    EXPECT_EQ(viewed, 1);
    for (const ItemInfo& slot : g_session.m_viewedEquipSlots) EXPECT_NE(slot.m_itemIndex, 6) << "not worn";
    ASSERT_NE(windowMgr.GetWindow(WID_OTHEREQUIP), nullptr);
    Feed(&CGameMode::OnEquipmentView, bytes);
    EXPECT_EQ(windowMgr.GetWindow(WID_OTHEREQUIP), nullptr) << "an open view is closed";
}
