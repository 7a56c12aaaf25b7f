// The inventory, equipment, trade offers and shop lists, and the window
// messages each operation sends.
#include "app/config/MsgStringTable.h"
#include "tests/session/SessionFixture.h"

#include <limits>

namespace {

using ContainersTest = SessionFixture;

// The two recording windows collect messages over the whole test, so each size checked is a
// running total.
TEST_F(ContainersTest, InventoryMergesUpdatesAndDecreases) {
    RecordingWindow* inventory = Open(8);
    RecordingWindow* quickSlots = Open(159);
    CSession& s = g_session;
    EXPECT_TRUE(s.AddInventoryItem(Item(5, 2)));
    // The result tells whether a new entry was made: index 5 is already there, so the counts merge
    // to 2 + 3 = 5 and the answer is false.
    EXPECT_FALSE(s.AddInventoryItem(Item(5, 3)));
    EXPECT_EQ(s.GetInventoryCount(), 1);
    EXPECT_EQ(s.GetInventoryItem(5).m_num, 5);
    EXPECT_TRUE(s.AddInventoryItemQuiet(Item(6, 1, 502)));
    // Two messages for three adds: the quiet one changes the inventory without telling the window.
    EXPECT_EQ(inventory->messages, (std::vector<int>{UM_REFRESHITEM, UM_REFRESHITEM}));

    s.DecItem(5, 4);
    EXPECT_EQ(s.GetInventoryItem(5).m_num, 1);
    // An entry whose count reaches 0 is removed, not kept as an empty stack.
    s.DecItem(5, 1);
    EXPECT_FALSE(s.HasInventoryItem(5));
    s.DecItem(99, 1);  // absent: only the refresh
    // Two from the adds and three from the DecItem calls, the one for the absent item included.
    EXPECT_EQ(inventory->messages.size(), 5u);
    EXPECT_EQ(quickSlots->messages.size(), 5u);

    // The same call with count 0 has two outcomes: an absent item is added with count 0, while one
    // already present is removed.
    s.UpdateInventoryItem(Item(7, 0));
    EXPECT_TRUE(s.HasInventoryItem(7));
    EXPECT_EQ(s.GetInventoryItem(7).m_num, 0);
    s.UpdateInventoryItem(Item(7, 0));
    EXPECT_FALSE(s.HasInventoryItem(7));

    ItemInfo text = Item(8, 1);
    // The id is kept as text, but the lookup by id compares its number, so a leading space and
    // zero still match 501.
    text.m_itemName = " 0501";
    s.AddInventoryItem(text);
    EXPECT_EQ(s.GetInventoryItemById(501).m_itemIndex, 8);
    // Here the argument is a position in the list, not an item index. Position 9 is past the end
    // and gives an empty record with index 0.
    EXPECT_EQ(s.GetInventoryItemAt(0).m_itemIndex, 6);
    EXPECT_EQ(s.GetInventoryItemAt(9).m_itemIndex, 0);
    EXPECT_EQ(s.GetItemIdTextByIndex(404), "검은물약");
}

TEST_F(ContainersTest, EquipFillsEverySlotAndTakesOnePiece) {
    CSession& s = g_session;
    RecordingWindow* compare = Open(50);
    ItemInfo blade = Item(10, 2, 1101, 4);
    // Each bit names the slot of its own number: 0x1, 0x4 and 0x200 are bits 0, 2 and 9, the slots
    // checked below.
    blade.m_wearState = 0x1 | 0x4 | 0x200;
    blade.m_bindOnEquip = 1;
    blade.m_expireTime = 1234;
    s.AddInventoryItem(blade);
    EXPECT_TRUE(s.OnEquipItem(blade));
    for (int slot : {0, 2, 9}) {
        EXPECT_EQ(s.GetEquipSlotItem(slot).m_itemIndex, 10) << slot;
        // Each slot holds a copy with count 1, yet the three together take just one piece from the
        // stack, which goes from 2 to 1.
        EXPECT_EQ(s.GetEquipSlotItem(slot).m_num, 1);
        // Equipping moves the bind mark from 1 to 2 in the slot's copy.
        EXPECT_EQ(s.GetEquipSlotItem(slot).m_bindOnEquip, 2);
        EXPECT_EQ(s.GetEquipSlotItem(slot).m_expireTime, 1234u);
    }
    EXPECT_EQ(s.GetEquipSlotItem(1).m_itemIndex, 0);
    EXPECT_EQ(s.GetEquipSlotItem(10).m_itemIndex, 0);
    EXPECT_EQ(s.GetInventoryItem(10).m_num, 1);
    EXPECT_TRUE(s.IsItemEquipped(10));
    EXPECT_EQ(compare->messages, (std::vector<int>{UM_REDRAW}));
    // An ASSERT, since the next lines read element 0 and must not run on an empty vector.
    ASSERT_EQ(WindowState().m_pendingChatLines.size(), 1u);
    EXPECT_EQ(WindowState().m_pendingChatLines[0].colour, 0xC8FF00u);
    EXPECT_EQ(WindowState().m_pendingChatLines[0].kind, 6);

    EXPECT_TRUE(s.OnUnequipItem(0x4));
    // The piece returns to the stack at the first unequip, although slot 0 still holds its copy.
    EXPECT_EQ(s.GetInventoryItem(10).m_num, 2);
    EXPECT_EQ(s.GetEquipSlotItem(2).m_itemIndex, 0);
    EXPECT_EQ(s.GetEquipSlotItem(0).m_itemIndex, 10);  // only the named slots empty

    s.m_arrowIndex = 10;
    // 0x8000 stands for the arrows, not for a slot: it clears m_arrowIndex, and the stack stays at
    // 2.
    EXPECT_TRUE(s.OnUnequipItem(0x8000));
    EXPECT_EQ(s.m_arrowIndex, 0);
    EXPECT_EQ(s.GetInventoryItem(10).m_num, 2);
    // A word naming no slot changes nothing.
    EXPECT_TRUE(s.OnUnequipItem(0x1000));
    EXPECT_EQ(s.GetInventoryCount(), 1);
    // One line came from the equip, and one from the three unequip calls together.
    EXPECT_EQ(WindowState().m_pendingChatLines.size(), 2u);

    ItemInfo arrows = Item(11, 50, 1750, 10);
    arrows.m_wearState = 0x8000;
    s.AddInventoryItem(arrows);
    s.OnEquipItem(arrows);
    // Arrows also give up one piece when equipped, 50 to 49, but no equipment slot receives them.
    EXPECT_EQ(s.GetInventoryItem(11).m_num, 49);
    for (int slot = 0; slot < CSession::kEquipSlots; ++slot) EXPECT_NE(s.m_equipSlots[slot].m_itemIndex, 11);
    EXPECT_EQ(s.GetViewedEquipSlotItem(15).m_itemIndex, 0);
}

TEST_F(ContainersTest, TradeOfferFillsTenAndRefreshesTheTradeWindow) {
    CSession& s = g_session;
    RecordingWindow* trade = Open(31);
    // Ten entries fill the offer. Each round carries 5 and offers 2, so 3 of every item stay in
    // the inventory.
    for (int i = 1; i <= 10; ++i) {
        s.AddInventoryItem(Item(i, 5));
        EXPECT_TRUE(s.AddToOwnExchange(Item(i, 2)));
    }
    EXPECT_TRUE(s.IsOwnExchangeFull());
    s.AddInventoryItem(Item(11, 5));
    // A full list refuses even an index it already holds, and takes nothing from the inventory.
    EXPECT_FALSE(s.AddToOwnExchange(Item(3, 1)));
    EXPECT_EQ(s.GetInventoryItem(3).m_num, 3);
    // One message for each accepted item; the refused offer sends none.
    EXPECT_EQ(trade->messages.size(), 10u);
    s.AddOtherExchangeItem(Item(4, 1));
    s.AddOtherExchangeItem(Item(4, 1));
    // The partner's list does not merge: the same index added twice makes two entries.
    EXPECT_EQ(s.GetPartnerExchangeItemCount(), 2);
    s.SetOwnExchangeZell(500);
    s.RestoreExchangeOffer();
    EXPECT_EQ(s.GetOwnExchangeItemCount(), 0);
    EXPECT_EQ(s.m_exchangeZell, 0);
    EXPECT_EQ(s.GetInventoryItem(3).m_num, 3);  // nothing given back
}

TEST_F(ContainersTest, ShopListsKeepTheirRulesAndWindows) {
    CSession& s = g_session;
    RecordingWindow* storage = Open(33);
    RecordingWindow* mirrorVending = Open(42);
    RecordingWindow* mirrorSellable = Open(179);
    RecordingWindow* setup = Open(41);

    s.AddInventoryItem(Item(20, 5));
    ItemInfo three = Item(20, 3);
    s.AddToSellList(three);
    // Both adds together would be 6 of the 5 carried; the entry stays at 3.
    s.AddToSellList(three);
    EXPECT_EQ(s.GetSellListCountByIndex(20), 3);
    // Item 21 is not in the inventory, so it is not listed.
    s.AddToSellList(Item(21, 1));
    EXPECT_EQ(s.GetSellListCount(), 1);
    EXPECT_TRUE(s.IsSellListValid());
    s.DecItem(20, 5);
    // Validity is judged against the inventory at the time of the call: the list still names 3
    // pieces, but none are carried any more.
    EXPECT_FALSE(s.IsSellListValid());

    EXPECT_FALSE(s.TakeFromStorage(Item(1, 1)));
    EXPECT_TRUE(s.AddStorageItem(Item(1, 2)));
    EXPECT_TRUE(s.TakeFromStorage(Item(1, 2)));
    EXPECT_EQ(s.GetStorageCount(), 0);
    // Three messages for the three storage calls, of which the first took nothing.
    EXPECT_EQ(storage->messages.size(), 3u);

    EXPECT_TRUE(s.AddToShopSetup(Item(30, 4), 1));
    // With 1 as the second argument a repeated index is left alone at 4. With 0, as below, its
    // count grows to 4 + 1 = 5, yet the answer is false again, so false does not mean that nothing
    // changed.
    EXPECT_FALSE(s.AddToShopSetup(Item(30, 4), 1));
    EXPECT_EQ(s.GetShopSetupItemNum(30), 4);
    EXPECT_FALSE(s.AddToShopSetup(Item(30, 1), 0));
    EXPECT_EQ(s.GetShopSetupItemNum(30), 5);
    // Of the three calls on the setup list, only one told the window.
    EXPECT_EQ(setup->messages.size(), 1u);

    s.AddCountToShopMirror(Item(40, 5), 0);
    EXPECT_FALSE(s.AddCountToShopMirror(Item(40, 5), 1));
    EXPECT_EQ(s.GetShopMirrorCountByIndex(40), 5);
    // The last argument decides how much goes: 2 subtracts the given count, 5 - 1 = 4, while 1
    // drops the whole entry, here all 4 although the record says 1.
    EXPECT_TRUE(s.RemoveFromShopMirrorList(Item(40, 1), 2));
    EXPECT_EQ(s.GetShopMirrorCountByIndex(40), 4);
    EXPECT_TRUE(s.RemoveFromShopMirrorList(Item(40, 1), 1));
    EXPECT_EQ(s.GetShopMirrorItemCount(), 0);
    EXPECT_EQ(mirrorVending->messages.size(), 1u);
    EXPECT_EQ(mirrorSellable->messages.size(), 1u);

    ItemInfo a = Item(50, 3, 601);
    a.m_price = 100;
    a.m_discountPrice = 90;
    s.AddToPurchaseBasket(a);
    ItemInfo b = Item(51, 2, 601);
    s.AddToPurchaseBasket(b);  // same id text: one basket entry
    EXPECT_EQ(s.GetPurchaseBasketCount(), 1);
    // The merged entry holds 3 + 2 = 5 pieces at the first record's discount price: 5 * 90 = 450,
    // not 5 * 100.
    EXPECT_EQ(s.GetPurchaseBasketTotal(), 450);
    // The basket is matched by id text, so index 0 does no harm here.
    s.RemoveFromPurchaseBasket(Item(0, 5, 601));
    EXPECT_EQ(s.GetPurchaseBasketCount(), 0);

    ItemInfo costly = Item(60, 40000, 602);
    // 40000 * 1000000 is 40000000000, far beyond a 32-bit int.
    costly.m_discountPrice = 1000000;
    s.AddToPlayerShopBasket(costly);
    EXPECT_EQ(s.GetPlayerShopBasketTotal(), 2147483647);  // summed wide, held at the bound
}

TEST_F(ContainersTest, BuyingStoreListPricesOnlyWhatTheOtherShopBuys) {
    CSession& s = g_session;
    // Each id fails or passes for its own reason: 501 has a price, 502 is priced -1, 503 has no
    // entry in the other shop, and 504 is carried but not in this list. Only the first is left.
    s.m_buyingStoreItemIds = {501, 502, 503};
    s.AddInventoryItem(Item(1, 3, 501));
    s.AddInventoryItem(Item(2, 3, 502));
    s.AddInventoryItem(Item(3, 3, 503));
    s.AddInventoryItem(Item(4, 3, 504));
    ItemInfo buys = Item(9, 1, 501);
    buys.m_price = 77;
    s.AddPlayerShopItem(buys);
    ItemInfo refused = Item(10, 1, 502);
    refused.m_price = -1;
    s.AddPlayerShopItem(refused);
    s.PriceBuyingStoreItems();
    ASSERT_EQ(s.GetShopMirrorItemCount(), 1);
    // The result has the inventory's index 1, not the shop's 9: the two sides are matched by id,
    // and the shop's price 77 becomes the discount price.
    EXPECT_EQ(s.GetShopMirrorItemAt(0).m_itemIndex, 1);
    EXPECT_EQ(s.GetShopMirrorItemAt(0).m_discountPrice, 77);
}

TEST_F(ContainersTest, PriceTextLosesCommasAndRefusesLetters) {
    struct Case {
        const char* in;
        bool ok;
        const char* out;
    };
    // The text is edited in place and keeps its length: in 1,000 the digits close up over the
    // comma and a space fills the end. Two commas in a row are refused.
    const Case cases[] = {
        {"1,000", true, "1000 "}, {"1,,0", false, nullptr}, {"12a", false, nullptr}, {"", true, ""}, {"1 2", true, "1 2"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        // &text[0] is a writable, zero-terminated buffer even for the empty string.
        EXPECT_EQ(CSession::CleanPriceText(&text[0]), c.ok) << c.in;
        // After a refusal the buffer's content is not checked.
        if (c.out) {
            EXPECT_EQ(text, c.out);
        }
    }
}

}  // namespace

namespace {

// Counts come from the server: stacking and taking stay within an int.
TEST_F(ContainersTest, StackedCountsStopAtTheLimitsOfAnInt) {
    CSession& s = g_session;
    const int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    s.AddCartItem(Item(3, 1819044972));
    // The plain sum would be 2273806215, which is above 2147483647, so the count is held at the
    // maximum.
    s.AddCartItem(Item(3, 454761243));
    EXPECT_EQ(s.GetCartItem(3).m_num, kMax);
    s.AddInventoryItem(Item(4, kMax));
    s.AddInventoryItem(Item(4, 5));
    EXPECT_EQ(s.GetInventoryItem(4).m_num, kMax);
    s.AddInventoryItem(Item(5, -5));
    // The lower end is held as well: -5 plus the minimum would wrap around to a positive count.
    s.AddInventoryItem(Item(5, kMin));
    EXPECT_EQ(s.GetInventoryItem(5).m_num, kMin);
}

}  // namespace
