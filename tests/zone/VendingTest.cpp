// The cart's figures and lists, the vending set-up, shop signs, another
// player's shop, the purchase results and the user's own shop.
#include "tests/zone/DealingsLines.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;
class Vending : public DealingsFixture {
protected:
    // The cart and shop lists are part of the global session and outlive a fixture, so they are
    // cleared once the base set-up is done.
    void SetUp() override {
        DealingsFixture::SetUp();
        // The lists an earlier case's packets left in the session.
        g_session.ClearCart();
        g_session.ClearPlayerShopLists();
        g_session.ClearOwnShop();
        g_session.ClearShopSetupList();
    }
};

// The parameters are signed so that cases can pass negative figures; the casts keep the bit
// pattern, and a count of -2 goes out as 0xfffe.
std::vector<std::uint8_t> CartInfo(int count, int maxCount, std::int32_t weight, std::int32_t maxWeight) {
    return Packet(0x0121)
        .U16(static_cast<std::uint16_t>(count))
        .U16(static_cast<std::uint16_t>(maxCount))
        .U32(static_cast<std::uint32_t>(weight))
        .U32(static_cast<std::uint32_t>(maxWeight))
        .bytes;
}

// A vending record: price, then count and index (another player's shop) or index and count (own shop).
Packet& ShopRecord(Packet& p, std::uint32_t price, int first, int second, int itemId) {
    // A record takes 22 bytes. The type 4, refining level 7 and the slots 4001 and 4004 are fixed,
    // and the shop list test reads some of them back.
    return p.U32(price).U16(first).U16(second).U8(4).U16(itemId).U8(1).U8(0).U8(7).U16(4001).U16(0).U16(0).U16(4004);
}

}  // namespace

TEST_F(Vending, CartFiguresDivideTheWeightsTowardZero) {
    // Both weights are divided by ten and the fraction is dropped: -15 gives -1 where rounding
    // down would give -2, 19 gives 1, 0x7fffffff gives 214748364 and 9 gives 0. Negative values
    // show that the fields are read as signed.
    const struct {
        std::int32_t weight, maxWeight, storedWeight, storedMax;
    } cases[] = {{-15, 80000, -1, 8000}, {19, -19, 1, -1}, {0x7fffffff, 9, 214748364, 0}};
    KeepProbes({40});
    for (const auto& c : cases) {
        Feed(&CGameMode::OnCartInfo, CartInfo(-2, 100, c.weight, c.maxWeight));
        EXPECT_EQ(g_session.m_cartCount, -2);
        EXPECT_EQ(g_session.m_cartMaxCount, 100);
        EXPECT_EQ(g_session.m_cartWeight, c.storedWeight) << c.weight;
        EXPECT_EQ(g_session.m_cartMaxWeight, c.storedMax) << c.maxWeight;
        EXPECT_EQ(Take(), std::vector<std::string>{"W40.55:0,0,0"});
    }
    // Without its window the handler must still accept the figures, but has nobody to tell.
    windowMgr.DeleteWindow(WID_MERCHANTITEM);
    Feed(&CGameMode::OnCartInfo, CartInfo(1, 1, 1, 1));
    EXPECT_TRUE(Take().empty()) << "no cart window, no message";
}

TEST_F(Vending, CartListsAddEveryWholeRecordWithoutClearing) {
    // The size is that of one record in bytes and steers what the loop below writes. Stackable
    // items start at 10, gain 8 for the slots (18) and 4 for a time limit (22). Equipment has its
    // slots from the start at 20, then gains the time limit (24) and one more word (26). A handler
    // stepping by a wrong size would misread the second record.
    const struct {
        std::uint16_t id;
        void (CGameMode::*handler)(const char*);
        int size;
        bool equipment;
    } lists[] = {
        {0x0123, &CGameMode::OnCartStackList, 10, false},  {0x01ef, &CGameMode::OnCartStackList2, 18, false},
        {0x02e9, &CGameMode::OnCartStackList3, 22, false}, {0x0122, &CGameMode::OnCartEquipList, 20, true},
        {0x0297, &CGameMode::OnCartEquipList2, 24, true},  {0x02d2, &CGameMode::OnCartEquipList3, 26, true},
    };
    for (const auto& l : lists) {
        g_session.ClearCart();
        // An entry from before the packet; together with the two records it makes the 3 expected
        // below.
        g_session.AddCartItem(Held(1, 601, 3));
        KeepProbes({40});
        Packet p = Variable(l.id);
        // Most values grow with i, so the second record can be told from the first: index 11, item
        // 1202, count 21 or refining level 6, last slot 4005.
        for (int i = 0; i < 2; ++i) {
            p.U16(10 + i).U16(1201 + i).U8(l.equipment ? 4 : 3).U8(1);
            if (l.equipment) {
                p.U16(0x22).U16(0x02).U8(1).U8(5 + i).U16(4001).U16(4002).U16(4003).U16(4004 + i);
                if (l.size >= 24) p.U32(1700000000u + i);
                if (l.size == 26) p.U16(0x8001);
            } else {
                p.U16(20 + i).U16(0);
                if (l.size >= 18) p.U16(4001).U16(4002).U16(4003).U16(4004 + i);
                if (l.size == 22) p.U32(1700000000u + i);
            }
        }
        // Three bytes are too few for even the smallest record of 10, so the same tail serves all
        // six lists.
        p.U8(0xee).U8(0xee).U8(0xee);  // a partial record
        Feed(l.handler, p.Length().bytes);
        EXPECT_EQ(g_session.GetCartItemCount(), 3) << std::hex << l.id << ": the old entry stays";
        // The second record is the one checked because it is right only if the first was stepped
        // over by the exact size.
        const ItemInfo second = g_session.GetCartItem(11);
        EXPECT_EQ(second.m_itemName, "1202") << std::hex << l.id;
        // Equipment records carry no count and are stored as 1.
        EXPECT_EQ(second.m_num, l.equipment ? 1 : 21);
        EXPECT_EQ(second.m_isIdentified, 1);
        EXPECT_EQ(second.m_location, l.equipment ? 0x22u : 0u);
        EXPECT_EQ(second.m_refiningLevel, l.equipment ? 6 : 0);
        EXPECT_EQ(second.m_isDamaged, l.equipment ? 1 : 0);
        EXPECT_EQ(second.m_slot[3], l.size >= 18 ? 4005 : 0);
        // Only the sizes 22, 24 and 26 contain a time limit; for the others the field has to be 0.
        EXPECT_EQ(second.m_expireTime, l.size == 22 || l.size >= 24 ? 1700000001u : 0u);
        // 0x8001 has its top bit set, so as a signed 16-bit value it comes back as -32767.
        EXPECT_EQ(second.m_bindOnEquip, l.size == 26 ? static_cast<std::int16_t>(0x8001) : 0);
        const std::vector<std::string> lines = Take();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "W40.23:0,0,0") << "the cart window reloads after the last record";

        // A packet with a header and no records must not empty the cart either, so the count stays
        // at 3.
        Feed(l.handler, Variable(l.id).Length().bytes);
        EXPECT_EQ(g_session.GetCartItemCount(), 3);
        EXPECT_EQ(Take(), std::vector<std::string>{"W40.23:0,0,0"}) << "an empty list still refreshes";
    }
}

TEST_F(Vending, CartItemsComeGoAndFail) {
    Packet added(0x0124);
    added.U16(7).U32(5).U16(1201).U8(1).U8(1).U8(4).U16(4001).U16(0).U16(0).U16(4004);
    // The same packet is fed twice: the second one finds index 7 taken and adds to it, 5 + 5 = 10,
    // instead of making another entry.
    Feed(&CGameMode::OnCartItemAdded, added.bytes);
    Feed(&CGameMode::OnCartItemAdded, added.bytes);
    ItemInfo item = g_session.GetCartItem(7);
    EXPECT_EQ(item.m_num, 10);
    // This packet has no type field, so the type stays at 0.
    EXPECT_EQ(item.m_itemType, 0);
    EXPECT_EQ(item.m_refiningLevel, 4);
    EXPECT_EQ(item.m_slot[3], 4004);
    // 10 - 4 leaves 6. Removing those 6 as well takes the entry out of the cart, rather than
    // keeping it with a count of 0.
    Feed(&CGameMode::OnCartItemRemoved, Packet(0x0125).U16(7).U32(4).bytes);
    EXPECT_EQ(g_session.GetCartItem(7).m_num, 6);
    Feed(&CGameMode::OnCartItemRemoved, Packet(0x0125).U16(7).U32(6).bytes);
    EXPECT_EQ(g_session.GetCartItemCount(), 0);

    // Gives the cart something to lose, so that the empty list after OnCartOff means something.
    g_session.AddCartItem(Held(2, 501, 1));
    KeepProbes({40});
    Feed(&CGameMode::OnCartOff, Packet(0x012b).bytes);
    EXPECT_EQ(g_session.GetCartItemCount(), 0);
    EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTITEM), nullptr);

    const auto chat = [](Fx& f) { f.KeepProbes({1}); };
    // A reason other than 0 or 1 does not even bring up the chat.
    RunRows({
        {"overweight", &CGameMode::OnCartAddFailed, Packet(0x012c).U8(0).bytes, chat,
         {kChatShown, MsgRec(56, 0x0000ff)}},
        {"too many kinds", &CGameMode::OnCartAddFailed, Packet(0x012c).U8(1).bytes, chat,
         {kChatShown, MsgRec(221, 0x0000ff)}},
        {"another reason", &CGameMode::OnCartAddFailed, Packet(0x012c).U8(2).bytes, chat, {}},
    });
}

TEST_F(Vending, ShopSetupHoldsThreeToThirteenAndNeverBesideAChatRoom) {
    // The size asked for is held between 3 and 13. The -4 needs a signed read: taken as unsigned
    // it would be 65532 and end at 13 instead of 3.
    const struct {
        std::int16_t asked;
        int stored;
    } sizes[] = {{1, 3}, {3, 3}, {8, 8}, {13, 13}, {20, 13}, {-4, 3}};
    for (const auto& c : sizes) {
        windowMgr.DeleteWindow(WID_MERCHANTSHOPMAKE);
        // An item left from an earlier set-up, which opening a new one has to throw away.
        g_session.AddToShopSetup(Held(3, 501, 1), 0);
        Feed(&CGameMode::OnOpenShopSetup, Packet(0x012d).U16(static_cast<std::uint16_t>(c.asked)).bytes);
        EXPECT_EQ(g_session.m_shopMaxItems, c.stored) << c.asked;
        EXPECT_EQ(g_session.GetShopSetupCount(), 0);
        EXPECT_NE(windowMgr.GetWindow(WID_MERCHANTSHOPMAKE), nullptr);
    }
    // Either of the two chat room windows blocks the set-up, so each is tried alone.
    for (int chatRoom : {27, 28}) {
        windowMgr.DeleteWindow(WID_MERCHANTSHOPMAKE);
        KeepProbes({chatRoom});
        g_session.AddToShopSetup(Held(3, 501, 1), 0);
        // Set to 0 so that the 5 reported from inside the box can only come from this packet.
        g_session.m_shopMaxItems = 0;
        Sent().clear();
        // The box runs frames until answered: what the handler stores is there before it opens.
        WhileBoxOpen() = [] {
            // Runs while the box is still open. "open with 5/0, sent 0" means that the size is
            // stored, the old entry is gone and no packet has left yet; moving any of these steps
            // to the other side of the box would change the line.
            Add("open with " + std::to_string(g_session.m_shopMaxItems) + "/" +
                std::to_string(g_session.GetShopSetupCount()) + ", sent " + std::to_string(Sent().size()));
        };
        Feed(&CGameMode::OnOpenShopSetup, Packet(0x012d).U16(5).bytes);
        EXPECT_EQ(Take(), (std::vector<std::string>{"box:" + std::string(GetMsgString(587)), "open with 5/0, sent 0"}));
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTSHOPMAKE), nullptr);
        ASSERT_EQ(Sent().size(), 1u) << "the shop request is closed after the box";
        // The closing packet 0x012e, put together from its two bytes with the low one first.
        EXPECT_EQ(Sent()[0][0] | (Sent()[0][1] << 8), 0x012e);
        // Takes the chat room away again, so that the next round is blocked by its own window.
        windowMgr.DeleteWindow(chatRoom);
    }
}

TEST_F(Vending, SignsOverVendorsInSight) {
    // Longer than the field on purpose. Its first 80 characters fill the field with no room for an
    // end mark, so the reader has to stop at the field's edge by itself.
    const std::string longTitle(90, 'T');
    // The out-of-sight rows use id 8: the sign row adds actor 7 only, so a handler that ignored
    // the id would produce a line there. Taking a sign off reaches the actor as message 54.
    RunRows({
        {"a sign", &CGameMode::OnShopSign, Packet(0x0131).U32(7).Text("Cheap potions", 80).bytes,
         [](Fx& f) { AddSignActor(f, 7); }, {"sign55:Cheap potions"}},
        {"a title of 80 bytes without an end", &CGameMode::OnShopSign, Packet(0x0131).U32(7).Raw(longTitle.substr(0, 80)).bytes,
         [](Fx& f) { AddSignActor(f, 7); }, {"sign55:" + longTitle.substr(0, 80)}},
        {"a vendor out of sight", &CGameMode::OnShopSign, Packet(0x0131).U32(8).Text("x", 80).bytes,
         [](Fx& f) { AddSignActor(f, 7); }, {}},
        {"sign off", &CGameMode::OnShopSignOff, Packet(0x0132).U32(7).bytes, [](Fx& f) { f.AddActor(7); },
         {"A7.54:0,0"}},
        {"sign off out of sight", &CGameMode::OnShopSignOff, Packet(0x0132).U32(8).bytes, nullptr, {}},
    });
}

TEST_F(Vending, BothShopListsFillTheShopAndItsBasket) {
    KeepProbes({WID_MERCHANTITEMSHOP, WID_MERCHANTITEMPURCHASE});
    // One handler serves both ids, and the test gives them the same layout: a header with 7 and
    // 31337, then the records.
    for (std::uint16_t id : {std::uint16_t{0x0133}, std::uint16_t{0x0800}}) {
        g_session.ClearPlayerShop();
        // An item from a previous shop, which must be gone when the new list is in.
        g_session.AddPlayerShopItem(Held(99, 501, 1));
        m_mode.m_npcTalkLock = 0;
        Packet p = Variable(id).U32(7).U32(31337);
        ShopRecord(p, 1500, 3, 12, 1201);
        // This record mainly adds to the count; its price has the top bit set and must not keep it
        // out of the list.
        ShopRecord(p, 0xfffffff0u, 1, 13, 1202);
        p.U8(0);  // a partial record
        Feed(&CGameMode::OnPlayerShopItems, p.Length().bytes);
        EXPECT_EQ(g_session.GetPlayerShopItemCount(), 2) << std::hex << id << ": the old list went";
        const ItemInfo first = g_session.GetPlayerShopItemAt(0);
        // In another player's shop the count comes before the index, so the 3 and 12 passed to
        // ShopRecord end up as count 3 and index 12. If the two were swapped, this check and the
        // next would fail.
        EXPECT_EQ(first.m_itemIndex, 12);
        EXPECT_EQ(first.m_num, 3);
        EXPECT_EQ(first.m_price, 1500);
        EXPECT_EQ(first.m_discountPrice, 1500);
        EXPECT_EQ(first.m_itemType, 4);
        EXPECT_EQ(first.m_itemName, "1201");
        EXPECT_EQ(first.m_refiningLevel, 7);
        EXPECT_EQ(first.m_slot[3], 4004);
        // Each window is first reloaded with message 23 and then told about the shop with message
        // 28. Only the basket window 44 also gets the second header value, 31337.
        EXPECT_EQ(Take(), (std::vector<std::string>{"W43.23:0,0,0", "W43.28:7,0,0", "W44.23:0,0,0",
                                                    "W44.28:7,31337,0"}));
        EXPECT_EQ(m_mode.m_npcTalkLock, 1);
    }
}

TEST_F(Vending, PurchaseResultsNameThePendingItem) {
    // The order matters: the basket is cleared of earlier rows, item 12 is put in, and only then
    // is the basket kept as the pending purchase against which the results are matched.
    const auto pending = [](Fx& f) {
        f.KeepProbes({1});
        g_session.ClearPlayerShopBasket();
        ItemInfo item = Held(12, 1201, 2);
        g_session.AddToPlayerShopBasket(item);
        g_session.KeepPendingShopPurchase();
    };
    // The count is narrowed to 16 bits, so -1 goes out as 0xffff; the "out of stock" row expects
    // it back as "-1", a signed read.
    const auto result = [](int index, int count, int r) {
        return Packet(0x0135).U16(index).U16(static_cast<std::uint16_t>(count)).U8(r).bytes;
    };
    const std::string name = NameOf(1201);
    const std::uint32_t c = 0x6464ff;
    // clang-format off
    RunRows({
        {"bought", &CGameMode::OnShopPurchaseResult, result(12, 2, 0), pending, {kChatShown}},
        {"no money", &CGameMode::OnShopPurchaseResult, result(12, 2, 1), pending,
         {kChatShown, ChatRec(FormatMsgText(GetMsgString(229), {name, GetMsgString(55)}), c)}},
        {"overweight", &CGameMode::OnShopPurchaseResult, result(12, 2, 2), pending,
         {kChatShown, ChatRec(FormatMsgText(GetMsgString(229), {name, GetMsgString(56)}), c)}},
        {"out of stock", &CGameMode::OnShopPurchaseResult, result(12, -1, 4), pending,
         {kChatShown, ChatRec(FormatMsgText(GetMsgString(240), {name, "-1"}), c)}},
        {"in an exchange", &CGameMode::OnShopPurchaseResult, result(12, 2, 5), pending, {kChatShown, MsgRec(281, c)}},
        {"unknown result", &CGameMode::OnShopPurchaseResult, result(12, 2, 9), pending, {kChatShown}},
        {"not pending", &CGameMode::OnShopPurchaseResult, result(13, 2, 1), pending, {}},
        {"shop changed", &CGameMode::OnShopPurchaseResult, result(13, 2, 6), pending, {MsgRec(1695, c)}},
    });
    // clang-format on
}

TEST_F(Vending, OwnShopOpensAndSellsOut) {
    // The own shop's records put the index before the count, the reverse of another player's shop,
    // although ShopRecord writes both.
    Packet p = Variable(0x0136).U32(kUserId);
    ShopRecord(p, 100, 5, 2, 501);  // index 5, count 2
    ShopRecord(p, 900, 6, 1, 1201);
    KeepProbes({WID_MERCHANTITEMMYSHOP});
    Feed(&CGameMode::OnOwnShopItems, p.Length().bytes);
    EXPECT_EQ(g_session.GetOwnShopCount(), 2);
    EXPECT_EQ(g_session.GetOwnShopCountByIndex(5), 2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"W45.23:0,0,0", "W45.36:0,0,0"}));
    EXPECT_EQ(m_mode.m_npcTalkLock, 1);

    // The expected W45 lines below rely on the shop window's probe from above still being there
    // beside these two.
    KeepProbes({1, 40});
    const auto sold = [](int index, int count) { return Packet(0x0137).U16(index).U16(count).bytes; };
    const auto soldLine = [](int itemId, int count) {
        return ChatRec(FormatMsgText(GetMsgString(231), {NameOf(itemId), std::to_string(count)}), 0xffff64);
    };
    // One of two potions is sold, so the shop stays open: a chat line, then a reload of the cart
    // and of the shop window.
    Feed(&CGameMode::OnOwnShopSold, sold(5, 1));
    EXPECT_EQ(Take(), (std::vector<std::string>{kChatShown, soldLine(501, 1), "W40.23:0,0,0", "W45.23:0,0,0"}));
    // The second potion empties index 5 and the next sale takes the last item, index 6.
    Feed(&CGameMode::OnOwnShopSold, sold(5, 1));
    Feed(&CGameMode::OnOwnShopSold, sold(6, 1));
    const std::vector<std::string> last = Take();
    // Take() returns the lines of both sales, and the last six belong to the final one. Besides
    // the usual lines it has message 311, between the cart's reload and the shop's, and W45.6:139
    // at the very end, once nothing is left to sell.
    EXPECT_EQ(std::vector<std::string>(last.end() - 6, last.end()),
              (std::vector<std::string>{kChatShown, soldLine(1201, 1), "W40.23:0,0,0", MsgRec(311, 0x00ff00),
                                        "W45.23:0,0,0", "W45.6:139,0,0"}));
    EXPECT_EQ(g_session.GetOwnShopCount(), 0);
}
