// Storage and cart: single additions, the lists and their merge, items taken
// out, the count, closing; and the item-use answer for the user and others.
#include "tests/zone/PeopleFixture.h"

using namespace zonetest;

namespace {

// The packet id chooses storage (0x01c4) or cart (0x01c5); the layout is the same for both. The
// count takes 32 bits here, against 16 in the list records.
std::vector<std::uint8_t> Added(std::uint16_t id, int index, std::uint32_t count, int itemId) {
    return Packet(id).U16(index).U32(count).U16(itemId).U8(3).U8(1).U8(0).U8(0).U16(0).U16(0).U16(0).U16(0).bytes;
}
std::vector<std::uint8_t> UseAck(int index, int itemId, std::uint32_t actor, int remaining, int result) {
    return Packet(0x01c8).U16(index).U16(itemId).U32(actor).U16(remaining).U8(result).bytes;
}
// One stack record of each form.
Packet& StackRecord(Packet& p, int form, int index, int itemId, int count) {
    // Form 1 ends here at 10 bytes. Form 2 adds four 16-bit slots for 18, form 3 a 32-bit expiry
    // time for 22. A handler that steps by another form's size would misread the second record.
    p.U16(index).U16(itemId).U8(3).U8(1).U16(count).U16(0);
    if (form >= 2) p.U16(4001).U16(0).U16(0).U16(0);
    if (form == 3) p.U32(1800000000);
    return p;
}

// Storage and cart belong to the global session, so both are emptied before each test.
class Storage : public PeopleFixture {
protected:
    void SetUp() override {
        PeopleFixture::SetUp();
        g_session.ClearStorage();
        g_session.ClearCart();
    }
    // Returns -1 for an index that is not stored, which keeps a removed item apart from one left
    // standing with a count of 0.
    static int Stored(int index) {
        for (const ItemInfo& item : g_session.m_storageItems)
            if (item.m_itemIndex == index) return item.m_num;
        return -1;
    }
};

}  // namespace

TEST_F(Storage, AdditionsMergeByIndex) {
    Feed(&CGameMode::OnStorageItemAdded2, Added(0x01c4, 3, 5, 501));
    Feed(&CGameMode::OnStorageItemAdded2, Added(0x01c4, 3, 2, 501));
    // Uses index 3 again, this time in the cart. Storage must stay at 5 + 2 = 7 and the cart must
    // hold its own 7 of item 502, so the two lists do not share indices.
    Feed(&CGameMode::OnCartItemAdded2, Added(0x01c5, 3, 7, 502));
    EXPECT_EQ(Stored(3), 7);
    ASSERT_EQ(g_session.m_cartItems.size(), 1u);
    EXPECT_EQ(g_session.m_cartItems.front().GetItemId(), 502);
    EXPECT_EQ(g_session.m_cartItems.front().m_num, 7);
}

TEST_F(Storage, ListsOfEveryFormAddUpAndCloseEmpties) {
    const struct {
        // Each form has its own handler, so the member function is kept in the row beside the
        // packet id it belongs to.
        void (CGameMode::*handler)(const char*);
        std::uint16_t id;
        int form;
    } lists[] = {
        {&CGameMode::OnStorageStackList, 0x00a5, 1},
        {&CGameMode::OnStorageStackList2, 0x01f0, 2},
        {&CGameMode::OnStorageStackList3, 0x02ea, 3},
    };
    for (const auto& list : lists) {
        Packet p = Variable(list.id);
        StackRecord(p, list.form, 2, 501, 4);
        StackRecord(p, list.form, 7, 502, 1);
        // Length() is called after the two extra bytes, so the packet's length covers them. They
        // are fewer than the 10 bytes of the smallest record, and the handler has to stop there.
        p.Raw("xy").Length();  // a partial record is not read
        Feed(list.handler, p.bytes);
        Feed(list.handler, p.bytes);  // the same list again doubles the counts
        EXPECT_EQ(Stored(2), 8) << list.id;
        EXPECT_EQ(Stored(7), 2) << list.id;
        EXPECT_EQ(g_session.m_storageItems.size(), 2u) << list.id;
        if (list.form >= 2) {
            EXPECT_EQ(g_session.m_storageItems.front().m_slot[0], 4001) << list.id;
        }
        if (list.form == 3) {
            EXPECT_EQ(g_session.m_storageItems.front().m_expireTime, 1800000000u) << list.id;
        }
        EXPECT_NE(windowMgr.GetWindow(WID_ITEMSTORE), nullptr);
        // Closing has to empty the storage, and the next form relies on it: with items left over,
        // its counts would not start from 0 and the 8 and 2 above would be missed.
        Feed(&CGameMode::OnStorageClosed, Packet(0x00f8).bytes);
        EXPECT_TRUE(g_session.m_storageItems.empty()) << list.id;
    }
    Feed(&CGameMode::OnStorageEquipList,
         Variable(0x00a6).U16(9).U16(1201).U8(4).U8(1).U16(2).U16(0).U8(0).U8(5).U16(0).U16(0).U16(0).U16(0).Length().bytes);
    // The equipment record carries no count; the stored item gets 1.
    ASSERT_EQ(Stored(9), 1);
    EXPECT_EQ(g_session.m_storageItems.front().m_refiningLevel, 5);
    EXPECT_EQ(g_session.m_storageItems.front().m_location, 2u);
}

TEST_F(Storage, TakenAndCount) {
    Feed(&CGameMode::OnStorageItemAdded2, Added(0x01c4, 3, 5, 501));
    // Removes an amount and does not set one: 5 - 2 leaves 3.
    Feed(&CGameMode::OnStorageTaken, Packet(0x00f6).U16(3).U32(2).bytes);
    EXPECT_EQ(Stored(3), 3);
    Feed(&CGameMode::OnStorageTaken, Packet(0x00f6).U16(3).U32(9).bytes);  // more than stored
    // Taking 9 from 3 removes the entry; it must not stay behind with a count of 0 or below.
    EXPECT_EQ(Stored(3), -1);
    KeepProbes({WID_ITEMSTORE});
    Feed(&CGameMode::OnStorageCount, Packet(0x00f2).U16(12).U16(300).bytes);
    EXPECT_EQ(Take(), (std::vector<std::string>{"W33.55:12,300,0"}));
}

TEST_F(Storage, UseItemAnswers) {
    // The remaining field is the new count and not the amount used: holding 5, an answer of 3
    // leaves 3. It counts only on success, so a failed answer with 0 remaining leaves the 5 in
    // place. Another actor's answer does not touch the user's inventory even if the index matches.
    const struct {
        const char* name;
        std::uint32_t actor;
        int remaining, result;
        int heldAfter;  // -1: removed
    } cases[] = {
        {"user, used", kUserId, 3, 1, 3},
        {"user, remaining as held", kUserId, 5, 1, 5},
        {"user, none left", kUserId, 0, 1, -1},
        {"user, failed", kUserId, 0, 0, 5},
        {"another actor", 77, 0, 1, 5},
    };
    for (const auto& c : cases) {
        g_session.m_inventory.clear();
        g_session.m_inventory.push_back(Held(4, 501, 5));
        // Set before each answer. An answer to the user clears it on failure too, or no further
        // item could be told apart from one still waiting; another actor's answer leaves it at 1.
        m_mode.m_useItemPending = 1;
        Feed(&CGameMode::OnUseItemAck2, UseAck(4, 501, c.actor, c.remaining, c.result));
        EXPECT_EQ(g_session.HasInventoryItem(4) ? g_session.GetInventoryItem(4).m_num : -1, c.heldAfter) << c.name;
        EXPECT_EQ(m_mode.m_useItemPending, c.actor == kUserId ? 0 : 1) << c.name;
    }
    // An index the inventory lacks is ignored.
    Feed(&CGameMode::OnUseItemAck2, UseAck(9, 501, kUserId, 0, 1));
    // The stack comes from the last case above, which left all 5 in place, so a handler that took
    // the wrong index would show here.
    EXPECT_EQ(g_session.GetInventoryItem(4).m_num, 5);
}
