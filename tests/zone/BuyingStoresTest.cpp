// Buying stores: the set-up and its refusals, the user's own store and what it
// buys, signs, another player's store and the sales to it.
#include "tests/zone/DealingsLines.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;
class BuyingStores : public DealingsFixture {};

// Appends one item record of 9 bytes: price (4), count (2), a fixed byte 3 (1) and item id (2). It
// returns the same packet, and its size is what the 39-byte check in the own-store test counts on.
Packet& StoreRecord(Packet& p, std::uint32_t price, int count, int itemId) {
    return p.U32(price).U16(count).U8(3).U16(itemId);
}

}  // namespace

TEST_F(BuyingStores, SetupHoldsTwoToFiveKindsAndNeverBesideAChatRoomOrShop) {
    // The asked size is held to the range 2 to 5: 0 and 1 rise to 2, 4 and 5 pass unchanged, and 9
    // and 255, the largest value the byte can carry, drop to 5.
    const struct {
        int asked, stored;
    } sizes[] = {{0, 2}, {1, 2}, {4, 4}, {5, 5}, {9, 5}, {255, 5}};
    for (const auto& c : sizes) {
        // Deleted before each packet, so the window found afterwards must come from this packet
        // and not from the previous row.
        windowMgr.DeleteWindow(WID_BUYINGSTOREMAKE);
        Feed(&CGameMode::OnOpenBuyingStoreSetup, Packet(0x0810).U8(c.asked).bytes);
        EXPECT_EQ(g_session.m_buyingStoreMaxItems, c.stored) << c.asked;
        EXPECT_NE(windowMgr.GetWindow(WID_BUYINGSTOREMAKE), nullptr);
    }
    // Each of these windows alone is enough to refuse the set-up.
    for (int open : {27, 28, 41}) {
        windowMgr.DeleteWindow(WID_BUYINGSTOREMAKE);
        KeepProbes({open});
        // A leftover entry in the set-up list, so that the count of 0 seen below proves the
        // handler emptied it.
        g_session.AddToShopSetup(Held(3, 501, 1), 1);
        // Runs while the refusal box is up, so "3/0" shows that the new size was stored and the
        // list emptied before the box opened, not after it closed.
        WhileBoxOpen() = [] {
            Add("open with " + std::to_string(g_session.m_buyingStoreMaxItems) + "/" +
                std::to_string(g_session.GetShopSetupCount()));
        };
        Sent().clear();
        Feed(&CGameMode::OnOpenBuyingStoreSetup, Packet(0x0810).U8(3).bytes);
        EXPECT_EQ(Take(), (std::vector<std::string>{"box:" + std::string(GetMsgString(587)), "open with 3/0"})) << open;
        EXPECT_EQ(windowMgr.GetWindow(WID_BUYINGSTOREMAKE), nullptr);
        // Removes the blocking window, so the next round is refused on account of its own window
        // only.
        windowMgr.DeleteWindow(open);
    }
}

TEST_F(BuyingStores, OpenFailures) {
    const auto setup = [](Fx& f) {
        f.KeepProbes({1, 174, 175});
        g_session.AddToShopSetup(Held(3, 501, 1), 1);
        // These two values feed the excess shown for reason 2: the packet's weight / 10, plus
        // value 24, minus 90% of value 25. Here the last two are 900 each and cancel out, leaving
        // weight / 10.
        g_session.m_statusValues[24] = 900;
        g_session.m_statusValues[25] = 1000;
    };
    // The weight is signed but travels as an unsigned field, so -1000 goes out as the same 32 bits
    // and must be read back as negative to give -100.
    const auto failed = [](int reason, std::int32_t weight) {
        return Packet(0x0812).U16(static_cast<std::uint16_t>(reason)).U32(static_cast<std::uint32_t>(weight)).bytes;
    };
    const auto excess = [](const char* n) { return "box:" + FormatMsgText(GetMsgString(1742), {n}); };
    RunRows({
        {"refused", &CGameMode::OnBuyingStoreOpenFailed, failed(1, 0), setup, {kChatShown, MsgRec(1741, 0x0000ff)}},
        // 505 / 10 + 900 - 900
        {"too heavy", &CGameMode::OnBuyingStoreOpenFailed, failed(2, 505), setup, {excess("50")}},
        {"too heavy, below the limit", &CGameMode::OnBuyingStoreOpenFailed, failed(2, -1000), setup, {excess("-100")}},
        {"too heavy, a hostile weight", &CGameMode::OnBuyingStoreOpenFailed, failed(2, 0x7fffffff), setup,
         {excess("214748364")}},
        {"too heavy, beyond the int range", &CGameMode::OnBuyingStoreOpenFailed, failed(2, 0x7fffffff),
         [](Fx&) {
             // With these extremes the sum is about 214748364 + 2147483647 + 1932735282, far above
             // an int. The expected text is the int maximum, so the result is clamped and does not
             // wrap to a negative number.
             g_session.m_statusValues[24] = 0x7fffffff;
             g_session.m_statusValues[25] = -0x7fffffff;
         },
         {excess("2147483647")}},
        {"another reason", &CGameMode::OnBuyingStoreOpenFailed, failed(3, 0), setup, {}},
    });
    // The rows compare what was shown; this pass checks what a refusal leaves behind. The set-up
    // starts with one entry and open windows, so the zero count and the null windows are the
    // packet's work.
    setup(*this);
    Feed(&CGameMode::OnBuyingStoreOpenFailed, failed(1, 0));
    EXPECT_EQ(g_session.GetShopSetupCount(), 0);
    EXPECT_EQ(windowMgr.GetWindow(WID_BUYINGSTOREMAKE), nullptr);
    EXPECT_EQ(windowMgr.GetWindow(WID_BUYINGSTOREMIRRORITEM), nullptr);
}

TEST_F(BuyingStores, OwnStoreNumbersItsItemsFromOne) {
    KeepProbes({174, 175, WID_BUYINGSTOREITEMMYSHOP});
    // An entry from an earlier store. The count of exactly 3 below shows that the packet replaces
    // the list and does not add to it.
    g_session.AddOwnShopItem(Held(40, 909, 1));
    Packet p = Variable(0x0813).U32(kUserId).U32(500000);
    StoreRecord(p, 100, 10, 501);
    StoreRecord(p, 200, 20, 502);
    StoreRecord(p, 300, 30, 503);
    // 12 bytes of header (id, length, two 32-bit fields) and 3 records of 9 make 39. Stopping here
    // keeps a wrong layout from being fed to the handler.
    ASSERT_EQ(p.Length().bytes.size(), 39u);
    Feed(&CGameMode::OnOwnBuyingStore, p.bytes);
    EXPECT_EQ(windowMgr.GetWindow(WID_BUYINGSTOREMAKE), nullptr);
    EXPECT_EQ(windowMgr.GetWindow(WID_BUYINGSTOREMIRRORITEM), nullptr);
    ASSERT_EQ(g_session.GetOwnShopCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const ItemInfo item = g_session.GetOwnShopItemAt(i);
        // The index comes from the record's place in the packet, starting at 1, since the record
        // carries none. The single price fills both price fields, and the name is the item id as
        // text.
        EXPECT_EQ(item.m_itemIndex, i + 1);
        EXPECT_EQ(item.m_num, 10 * (i + 1));
        EXPECT_EQ(item.m_price, 100 * (i + 1));
        EXPECT_EQ(item.m_discountPrice, 100 * (i + 1));
        EXPECT_EQ(item.m_itemName, std::to_string(501 + i));
        EXPECT_EQ(item.m_isIdentified, 1);
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"W176.23:0,0,0", "W176.36:0,0,0", "W176.119:500000,0,0"}));
    EXPECT_EQ(m_mode.m_npcTalkLock, 1);

    KeepProbes({8});
    // The packet names the item by id, 502, while the check looks it up by its index 2: 20 wanted
    // less 5 bought leaves 15.
    Feed(&CGameMode::OnOwnBuyingStoreBought, Packet(0x081b).U16(502).U16(5).U32(499000).bytes);
    EXPECT_EQ(g_session.GetOwnShopCountByIndex(2), 15);
    EXPECT_EQ(Take(), (std::vector<std::string>{"W8.23:0,0,0", "W176.119:499000,0,0", "W176.23:0,0,0"}));
    // Buying the remaining 15 brings the count to 0, which removes the entry instead of keeping it
    // at zero.
    Feed(&CGameMode::OnOwnBuyingStoreBought, Packet(0x081b).U16(502).U16(15).U32(0).bytes);
    EXPECT_EQ(g_session.GetOwnShopCount(), 2) << "bought up: the entry goes";
}

TEST_F(BuyingStores, SignsAndClosing) {
    // Only actor 7 exists, so the sign sent for actor 9 finds nobody and must leave no trace.
    const auto actor = [](Fx& f) { AddSignActor(f, 7); };
    const auto chat = [](Fx& f) { f.KeepProbes({1, 176}); };
    RunRows({
        {"a sign", &CGameMode::OnBuyingStoreSign, Packet(0x0814).U32(7).Text("Buying cards", 80).bytes, actor,
         {"sign141:Buying cards"}},
        {"out of sight", &CGameMode::OnBuyingStoreSign, Packet(0x0814).U32(9).Text("x", 80).bytes, actor, {}},
        {"sign off", &CGameMode::OnBuyingStoreSignOff, Packet(0x0816).U32(7).bytes, actor, {"A7.142:0,0"}},
        {"closed at the limit", &CGameMode::OnBuyingStoreClosed, Packet(0x081a).U16(3).bytes, chat,
         {kChatShown, MsgRec(1743, 0x0000ff)}},
        {"closed, all bought", &CGameMode::OnBuyingStoreClosed, Packet(0x081a).U16(4).bytes, chat,
         {kChatShown, MsgRec(1744, 0x0000ff)}},
        {"closed, another reason", &CGameMode::OnBuyingStoreClosed, Packet(0x081a).U16(1).bytes, chat, {}},
    });
    // Reason 1 prints no chat line, so it is the case that shows closing does not depend on the
    // message.
    KeepProbes({176});
    Feed(&CGameMode::OnBuyingStoreClosed, Packet(0x081a).U16(1).bytes);
    EXPECT_EQ(windowMgr.GetWindow(WID_BUYINGSTOREITEMMYSHOP), nullptr) << "every reason closes the store";
}

TEST_F(BuyingStores, AnotherPlayersStoreAndSellingToIt) {
    Packet p = Variable(0x0818).U32(7).U32(88).U32(1000000);
    StoreRecord(p, 50, 4, 601);
    StoreRecord(p, 70, 2, 602);
    KeepProbes({WID_BUYINGSTOREITEMSHOP, WID_BUYINGSTOREITEMSELL, WID_BUYINGSTOREMIRRORSELLLIST});
    Feed(&CGameMode::OnPlayerBuyingStore, p.Length().bytes);
    EXPECT_EQ(g_session.GetPlayerShopItemCount(), 2);
    // Positions count from 0 and item indexes from 1, so the second record has index 2.
    EXPECT_EQ(g_session.GetPlayerShopItemAt(1).m_itemIndex, 2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"W177.23:0,0,0", "W177.28:7,0,0", "W177.119:1000000,0,0",
                                                "W178.23:0,0,0", "W178.28:7,88,0", "W179.23:0,0,0"}));
    EXPECT_EQ(m_mode.m_npcTalkLock, 1);

    KeepProbes({1});
    // Ten pieces at inventory index 9; selling 4 must leave 6. The price is the int maximum, so 4
    // x 2147483647 = 8589934588 needs more than 32 bits.
    g_session.m_inventory = {Held(9, 601, 10)};
    Feed(&CGameMode::OnSoldToBuyingStore, Packet(0x081c).U16(9).U16(4).U32(0x7fffffff).bytes);
    // clang-format off
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          kChatShown, ChatRec(FormatMsgText(GetMsgString(1746), {NameOf(601), "4", "8589934588"}),
                                              0xffff64)}))
        << "count x price does not overflow";
    // clang-format on
    EXPECT_EQ(g_session.GetInventoryItem(9).m_num, 6);

    const auto open = [](Fx& f) {
        f.KeepProbes({1, 177, 178, 179});
        g_session.m_inventory = {Held(9, 601, 10)};
    };
    // The item id goes with every reason, but only reason 6 puts the item's name in its line; 5
    // and 7 show fixed texts and 9 shows none.
    const auto sellFailed = [](int reason) { return Packet(0x0824).U16(reason).U16(601).bytes; };
    // clang-format off
    RunRows({
        {"trade failed", &CGameMode::OnBuyingStoreSellFailed, sellFailed(5), open, {kChatShown, MsgRec(57, 0xff)}},
        {"more than wanted", &CGameMode::OnBuyingStoreSellFailed, sellFailed(6), open,
         {kChatShown, ChatRec(FormatMsgText(GetMsgString(1747), {NameOf(601)}), 0xff)}},
        {"buyer too poor", &CGameMode::OnBuyingStoreSellFailed, sellFailed(7), open, {kChatShown, MsgRec(1745, 0xff)}},
        {"another reason", &CGameMode::OnBuyingStoreSellFailed, sellFailed(9), open, {}},
    });
    // clang-format on
    for (int id : {177, 178, 179}) EXPECT_EQ(windowMgr.GetWindow(id), nullptr) << "every reason closes " << id;
}
