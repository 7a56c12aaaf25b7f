// Trade, shop, store, NPC talk and chat-room requests: the list packets from
// the session's baskets with their 2048-byte bound, the windows a finished
// dialogue closes, and the pacing of requests the server must not get twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/GameModeRecords.h"
#include "session/ModeMsgId.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "tests/game/GameModeFixture.h"

namespace {

// Fills the session's baskets and shop lists by hand, sends the mode the message a window would
// send, and checks the recorded packet byte by byte together with what is left in the session and
// the mode. Entry builds the list items. The session is global, so the fixture empties its lists
// before each test. Several checks depend on the order of the sends, because packet counts add up
// within a test and a request may wait for the answer to the one before.
ItemInfo Entry(int index, int id, int count, int price) {
    ItemInfo item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_num = count;
    item.m_discountPrice = price;
    return item;
}

class TradeRequests : public GameModeFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the session state these tests rely on. Actor id
        // 500 marks the player's own shop in the request checks further down.
        GameModeFixture::SetUp();
        g_session.ClearNpcTradeLists();
        g_session.m_purchaseBasket.clear();
        g_session.m_shopSetupItems.clear();
        g_session.m_userActorId = 500;
    }
};

}  // namespace

TEST_F(TradeRequests, PurchaseBasketsUpTo2048Bytes) {
    // A packet is 4 bytes of head plus 4 per entry. 511 entries make exactly 2048 bytes and still
    // go, while 512 would make 2052 and are refused.
    const struct {
        int entries;
        bool sent;
    } cases[] = {{1, true}, {511, true}, {512, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        Sent().clear();
        // Both windows are opened anew for each case, since the message closes them even when the
        // basket is refused.
        Open(22);
        Open(23);
        g_session.m_purchaseBasket.clear();
        for (int i = 0; i < c.entries; ++i) g_session.m_purchaseBasket.push_back(Entry(i + 1, 501 + i, 2, 0));
        m_mode.SendMsg(MM_REQ_NPC_BUY, 0, 0, 0);
        EXPECT_EQ(windowMgr.GetWindowById(WID_ITEMSHOP), nullptr);
        EXPECT_EQ(windowMgr.GetWindowById(WID_ITEMPURCHASE), nullptr);
        ASSERT_EQ(Count(0x00c8), c.sent ? 1 : 0);
        // A refused basket stays for another try.
        EXPECT_EQ(g_session.GetPurchaseBasketCount(), c.sent ? 0 : c.entries);
        if (!c.sent) continue;
        const std::vector<std::uint8_t>& p = Sent().back();
        ASSERT_EQ(p.size(), static_cast<std::size_t>(4 + 4 * c.entries));
        EXPECT_EQ(U16At(p, 2), static_cast<int>(p.size()));
        // An entry is the count followed by the item id, two bytes each. The basket index and the
        // price are not sent.
        EXPECT_EQ(U16At(p, 4), 2);
        EXPECT_EQ(U16At(p, 6), 501);
    }
}

TEST_F(TradeRequests, VendingShopEntriesFollowEachOther) {
    // An empty list opens nothing: 85 bytes with the open byte 0.
    m_mode.SendMsg(MM_REQ_OPENSTORE, Text("My shop"), 1, 0);
    ASSERT_EQ(Count(0x01b2), 1);
    // 85 bytes are id, length, an 80-byte title field and the open byte. That byte is 0 although
    // the message asked for 1, because the list is empty.
    EXPECT_EQ(Sent().back().size(), 85u);
    EXPECT_EQ(Sent().back()[84], 0);

    // The middle entry has item id 0 and is the invalid one. 70000 does not fit in 16 bits, so it
    // also checks the full width of the price.
    g_session.m_shopSetupItems = {Entry(3, 601, 5, 1000), Entry(0, 0, 0, 0), Entry(4, 602, 1, 70000)};
    const std::string longTitle(120, 't');
    m_mode.SendMsg(MM_REQ_OPENSTORE, Text(longTitle.c_str()), 1, 0);
    ASSERT_EQ(Count(0x01b2), 2);
    const std::vector<std::uint8_t>& p = Sent().back();
    ASSERT_EQ(p.size(), 85u + 3 * 8);  // the invalid entry is counted
    EXPECT_EQ(U16At(p, 2), 109);
    // The title of 120 characters is cut to 79, which leaves room for the terminator in its 80
    // bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data()) + 4), std::string(79, 't'));
    EXPECT_EQ(p[84], 1);
    EXPECT_EQ(U16At(p, 85), 3);
    EXPECT_EQ(U16At(p, 87), 5);
    EXPECT_EQ(U32At(p, 89), 1000u);
    EXPECT_EQ(U16At(p, 93), 4);  // no gap for the invalid entry
    EXPECT_EQ(U32At(p, 97), 70000u);
    // The size was reckoned for three entries but only two were written, one after the other at 85
    // and 93, so the last 8 bytes stay zero.
    EXPECT_EQ(std::vector<std::uint8_t>(p.begin() + 101, p.end()), std::vector<std::uint8_t>(8, 0));
    EXPECT_EQ(g_session.GetShopSetupCount(), 0);

    // The buying store keeps its list and names item ids; closing sends no title.
    g_session.m_shopSetupItems = {Entry(3, 601, 5, 1000)};
    m_mode.SendMsg(MM_REQ_OPENBUYINGSTORE, Text("Buying"), 0, 5000);
    ASSERT_EQ(Count(0x0811), 1);
    const std::vector<std::uint8_t>& store = Sent().back();
    // The head is 89 bytes and the one entry adds 8. With the open argument 0 the amount 5000 is
    // not carried either, yet the entry still follows.
    ASSERT_EQ(store.size(), 97u);
    EXPECT_EQ(U32At(store, 4), 0u);
    EXPECT_EQ(store[8], 0);
    EXPECT_EQ(store[9], 0);
    EXPECT_EQ(U16At(store, 89), 601);
    EXPECT_EQ(g_session.GetShopSetupCount(), 1);
}

TEST_F(TradeRequests, RequestsTheServerMustNotGetTwice) {
    NpcContactRecord warp;
    warp.actorId = 0x0a0b0c0d;
    warp.npcKind = 45;
    warp.contactKind = 1;
    m_mode.SendMsg(MM_CONTACTNPC, reinterpret_cast<std::intptr_t>(&warp), 0, 0);
    m_mode.SendMsg(MM_CONTACTNPC, reinterpret_cast<std::intptr_t>(&warp), 0, 0);
    ASSERT_EQ(Count(0x0090), 1);
    // The actor id goes low byte first, then the contact kind. The NPC kind 45 does not appear in
    // the packet.
    const std::vector<std::uint8_t> contact = {0x90, 0x00, 0x0d, 0x0c, 0x0b, 0x0a, 0x01};
    EXPECT_EQ(Sent().back(), contact);

    // The sent counts add up over the cases. An open join holds back the next one, still at
    // exactly 1000 ms. Clearing the pending mark lets one through at once, and 1001 ms without an
    // answer does so too.
    const struct {
        std::uint32_t advance;
        bool answered;
        int sent;
    } joins[] = {{0, false, 1}, {1000, false, 1}, {0, true, 2}, {1001, false, 3}};
    for (const auto& j : joins) {
        m_clock.Advance(j.advance);
        if (j.answered) m_mode.m_chatRoomJoinPending = 0;
        m_mode.SendMsg(MM_REQ_PKT_00D9, 77, Text("pass-longer"), 0);
        EXPECT_EQ(Count(0x00d9), j.sent);
    }
    // The password field has 8 bytes, so the 11 characters are cut without a terminator.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Sent().back().data()) + 6, 8), "pass-lon");

    m_mode.SendMsg(MM_REQ_PKT_0130, 500, 0, 0);  // the own shop
    m_mode.SendMsg(MM_REQ_PKT_0130, 501, 0, 0);
    EXPECT_EQ(Count(0x0130), 1);
    // The joins advanced the clock by 1000 and 1001 ms from its start at 100000. Setting the time
    // by hand puts this request exactly on the limit, where it is still refused.
    m_mode.m_lastShopOpenTime = 102001 - 1000;  // the clock stands at 102001
    m_mode.SendMsg(MM_REQ_PKT_0817, 501, 0, 0);
    EXPECT_EQ(Count(0x0817), 0) << "exactly 1000 ms later";

    m_mode.SendMsg(MM_EXCHANGE_ADD_ITEM, 0, 5000, 0);
    m_mode.SendMsg(MM_EXCHANGE_ADD_ITEM, 0, 6000, 0);
    ASSERT_EQ(Count(0x00e8), 1);
    // The refused second amount must not overwrite the one already sent.
    EXPECT_EQ(m_mode.m_lastExchangeAmount, 5000);
}

TEST_F(TradeRequests, ChatRoomsAndNpcTexts) {
    ChatRoomInfo room;
    room.title = "Hello room";
    room.secondText = "123456789";
    // Only the low byte of the type is sent, so 0x101 arrives as 1.
    room.type = 0x101;
    room.maxCount = 20;
    m_mode.SendMsg(MM_REQ_CHANGE_CHATROOM, reinterpret_cast<std::intptr_t>(&room), 0, 0);
    EXPECT_EQ(Count(0x00de), 0) << "no chat room to change";
    m_mode.SendMsg(MM_REQ_MAKE_CHATROOM, reinterpret_cast<std::intptr_t>(&room), 0, 0);
    ASSERT_EQ(Count(0x00d5), 1);
    const std::vector<std::uint8_t>& p = Sent().back();
    // 15 bytes of head, including 8 of the second text, plus the 10 characters of the title, which
    // has no terminator.
    ASSERT_EQ(p.size(), 25u);
    EXPECT_EQ(U16At(p, 2), 25);
    EXPECT_EQ(U16At(p, 4), 20);
    EXPECT_EQ(p[6], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data()) + 7, 8), "12345678");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data()) + 15, 10), "Hello room");
    EXPECT_EQ(m_mode.m_chatRoomInfo.title, "Hello room") << "the request is the current room";
    EXPECT_EQ(m_mode.m_chatRoomInfo.maxCount, 20);
    // A title longer than a packet is cut to the packet's bound.
    const std::string huge(5000, 'h');
    room.title = huge;
    m_mode.SendMsg(MM_REQ_MAKE_CHATROOM, reinterpret_cast<std::intptr_t>(&room), 0, 0);
    ASSERT_EQ(Count(0x00d5), 2);
    // The head takes 15 of the 2048 bytes, so 2033 of the 5000 characters remain.
    EXPECT_EQ(Sent().back().size(), 2048u);
    EXPECT_EQ(U16At(Sent().back(), 2), 2048);

    m_mode.SendMsg(MM_REQ_PKT_01D5, 0, Text(huge.c_str()), 0);
    ASSERT_EQ(Count(0x01d5), 1);
    EXPECT_EQ(Sent().back().size(), 2048u);
    // Unlike the room title, this text keeps a closing zero inside the bound.
    EXPECT_EQ(Sent().back().back(), 0);
    m_mode.SendMsg(MM_REQ_PKT_01D5, 99, Text("x"), 0);  // no such NPC in the world
    EXPECT_EQ(Count(0x01d5), 1);

    Open(16);
    Open(43);
    m_mode.m_npcTalkLock = 1;
    m_mode.SendMsg(MM_CLOSE_TRADE_WNDS, 0, 0, 0);
    EXPECT_EQ(windowMgr.GetWindowById(WID_SAYDIALOG), nullptr);
    EXPECT_EQ(windowMgr.GetWindowById(WID_MERCHANTITEMSHOP), nullptr);
    EXPECT_EQ(m_mode.m_npcTalkLock, 0);
    // -1 stands for no illustration: PlaceIllustration takes its window away on that value.
    EXPECT_EQ(m_mode.m_cutInPosition, -1);
}
