// The count box and the NPC shop pair as the manager makes them: numbers read
// from the box, the receivers' count rules, drags between the shop list, the
// basket, the sell window and the inventory, the basket's limits and totals.
#include <gtest/gtest.h>

#include <climits>

#include "session/ModeMsgId.h"
#include "tests/wnd/item/ItemWndFixture.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIItemPurchaseWnd.h"
#include "wnd/item/UIItemSellWnd.h"
#include "wnd/item/UIItemShopWnd.h"
#include "wnd/item/UIItemWnd.h"

using namespace item_test;

namespace {

constexpr int kPotion = 501, kSword = 1201;

// An index of -1 stands for goods that are not in the inventory; OpenSell replaces it. Both prices
// are equal, so a total is the same whichever is used. The name is the id as decimal text, the key
// by which BasketCount finds the item.
ShopEntry Goods(int id, int type, int price) {
    ShopEntry entry;
    entry.itemIndex = -1;
    entry.price = entry.discountPrice = price;
    entry.itemType = type;
    entry.isIdentified = 1;
    entry.itemName = std::to_string(id);
    return entry;
}

// Opens the shop list with one partner: OpenBuy sets m_basket and OpenSell sets m_sell, and both
// set m_shop. The lists themselves live in the session, so tests read counts there and use the
// windows for drags, totals and OK. The manager owns the windows, so a pointer is stale after
// RemoveAllWindows.
class ShopWindows : public ItemWndFixture {
protected:
    // The NPC's goods in the session, and the shop list at (0, 0) with the basket at (300, 0),
    // opened as the goods packet opens them.
    void OpenBuy(std::initializer_list<ShopEntry> goods) {
        // The goods go into the session before the windows exist; UM_REFRESHITEM then makes a
        // window show them, and the mode is set before that refresh.
        for (const ShopEntry& g : goods) g_session.AddNpcShopEntry(g, false);
        Open(0);
        m_basket = static_cast<UIItemPurchaseWnd*>(windowMgr.MakeWindow(WID_ITEMPURCHASE));
        m_basket->SendMsg(nullptr, UM_SETSHOPMODE, 0, 0, 0);
        m_basket->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        m_basket->Move(300, 0);
    }
    // The sell list of the inventory's records, opened as the sell-list packet opens it.
    void OpenSell(std::initializer_list<ItemInfo> items) {
        for (const ItemInfo& item : items) {
            // The record goes into the inventory as well as the sell list, since OK sends a sale
            // only while the inventory still has the item. The shared index ties the two together.
            g_session.AddInventoryItemQuiet(item);
            ShopEntry entry = Goods(item.GetItemId(), item.m_itemType, item.m_price);
            entry.itemIndex = item.m_itemIndex;
            g_session.AddNpcShopEntry(entry, true);
        }
        Open(1);
        m_sell = static_cast<UIItemSellWnd*>(windowMgr.MakeWindow(WID_ITEMSELL));
        m_sell->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        m_sell->Move(300, 0);
    }
    void Open(int sellMode) {
        m_shop = static_cast<UIItemShopWnd*>(windowMgr.MakeWindow(WID_ITEMSHOP));
        m_shop->SendMsg(nullptr, UM_SETSHOPMODE, sellMode, 0, 0);
        m_shop->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        m_shop->Move(0, 0);
    }
    // Null until a count box has been made. A used box is hidden and kept, so callers look at
    // m_show as well.
    static UIItemDropCntWnd* CountBox() { return static_cast<UIItemDropCntWnd*>(windowMgr.GetWindow(WID_ITEMDROPCNT)); }
    // Types the count into the shown box and presses Enter in it.
    static void EnterCount(const char* text) {
        UIItemDropCntWnd* box = CountBox();
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->m_show, 1);
        box->m_countEdit->SetText(text);
        box->m_countEdit->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    }
    static int BasketCount(int id) { return g_session.GetPurchaseBasketItemNum(std::to_string(id)); }
    // Drags the row r of the shop list into the basket.
    void ShopRowToBasket(CGameMode& mode, int row) { DragTo(mode, m_shop, 50, 25 + 32 * row, m_basket, 50, 25); }

    UIItemShopWnd* m_shop = nullptr;
    UIItemPurchaseWnd* m_basket = nullptr;
    UIItemSellWnd* m_sell = nullptr;
};

TEST(ItemNumbers, CountTextsSaturateInsteadOfWrapping) {
    struct Case {
        const char* text;
        int count, grouped;
    };
    // ParseCountText stops at the first character that is not part of the number, so "1,234,567"
    // gives 1; ParseGroupedText passes over the commas. "4,294,967,297" is 2 to the power 32 plus
    // 1, which would wrap to 1, but it stops at INT_MAX.
    const Case cases[] = {
        {"", 0, 0},           {"12ab", 12, 12},         {"  7", 7, 7},
        {"-3", -3, -3},       {"ab", 0, 0},             {"2147483647", INT_MAX, INT_MAX},
        {"2147483648", INT_MAX, INT_MAX},               {"99999999999999999999", INT_MAX, INT_MAX},
        {"-99999999999", INT_MIN, INT_MIN},             {"1,234,567", 1, 1234567},
        {"4,294,967,297", 4, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(item_wnd::ParseCountText(c.text), c.count) << c.text;
        EXPECT_EQ(item_wnd::ParseGroupedText(c.text), c.grouped) << c.text;
    }
}

TEST_F(ShopWindows, ThePurchaseCountIsCappedAt30000) {
    struct Case {
        const char* typed;
        int added;
    };
    const Case cases[] = {{"99999", 30000}, {"30000", 30000}, {"29999", 29999}, {"12ab", 12},
                          {"0", 0},         {"-4", 0},        {"1234567", 30000}};
    for (const Case& c : cases) {
        g_session.ClearNpcTradeLists();
        // With a price of 1 and this much money the cost cannot be what limits the count, which
        // leaves the cap of 30000.
        g_session.m_money = INT_MAX;
        InGame([&](CGameMode& mode) {
            OpenBuy({Goods(kPotion, 0, 1)});
            ShopRowToBasket(mode, 0);
            ASSERT_EQ(CountBox()->m_state, UIItemDropCntWnd::kPurchase) << c.typed;
            EnterCount(c.typed);
            EXPECT_EQ(BasketCount(kPotion), c.added) << c.typed;
            EXPECT_EQ(mode.m_dragInfo.m_dragType, 0) << c.typed;
            // The box is hidden after Enter even when the count typed added nothing, as with "0"
            // and "-4".
            EXPECT_EQ(CountBox()->m_show, 0) << c.typed;
        });
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(ShopWindows, AStackDroppedOnTheGroundAsksNoMoreThanItHolds) {
    g_session.AddInventoryItemQuiet(Item(7, kPotion, 0, 7));
    for (const char* typed : {"8", "7"}) {
        Sent().clear();
        InGame([&](CGameMode& mode) {
            SetDefaultWndInfo(WndInfoKind::Item, &ITEMWNDINFO);
            UIItemWnd* inventory = static_cast<UIItemWnd*>(windowMgr.MakeWindow(WID_ITEM));
            inventory->OnLBtnDown(50, 25);
            // A point outside the inventory window, so the drop counts as one on the ground and
            // the box opens in that state.
            mode.DropDraggedAt(500, 400);
            ASSERT_EQ(CountBox()->m_state, UIItemDropCntWnd::kGround);
            EnterCount(typed);
        });
        windowMgr.RemoveAllWindows();
        // More than the stack holds is not cut down to 7 but refused: typing 8 sends no request.
        EXPECT_EQ(Count(0x0116), typed[0] == '7' ? 1 : 0) << typed;
        if (const auto* drop = Find(0x0116)) {
            EXPECT_EQ((*drop)[15], 7);
        }
    }
}

TEST_F(ShopWindows, TheBasketKeepsItsLimitsIn64Bits) {
    struct Case {
        const char* what;
        int money;
        int id, type, price;
        int already;  // pieces of the same item in the basket first
        int otherTotal;  // price of one piece of another item in the basket
        const char* typed;
        int after;
    };
    // For the potions, 29,990 leave room for 10, so 20 is cut before the cost is worked out: 10
    // more bring the total to exactly 30,000, while 20 would make 30,010 and be refused. With 900
    // already spent, 200 more needs 1,100. Two pieces at 2,000,000,000 cost 4,000,000,000, which
    // in a signed 32-bit number turns negative and would look affordable.
    const Case cases[] = {
        {"a second sword is refused", INT_MAX, kSword, 4, 10, 1, 0, nullptr, 1},
        {"a first sword needs no count", INT_MAX, kSword, 4, 10, 0, 0, nullptr, 1},
        {"29,990 potions take only 10 more", INT_MAX, kPotion, 0, 1, 29990, 0, "20", 30000},
        {"the cost of the pieces added is checked", 30000, kPotion, 0, 1, 29990, 0, "20", 30000},
        {"900 of 1,000 spent leaves no room for 200", 1000, kPotion, 0, 200, 0, 900, "1", 0},
        {"exactly the money left is taken", 1100, kPotion, 0, 200, 0, 900, "1", 1},
        {"a cost past 32 bits is refused", 1000000, kPotion, 0, 2000000000, 0, 0, "2", 0},
    };
    for (const Case& c : cases) {
        g_session.ClearNpcTradeLists();
        g_session.m_money = c.money;
        // Put into the basket directly, before the windows open, so the drag under test meets a
        // basket that is already partly filled.
        if (c.already) g_session.AddToPurchaseBasket(Item(-1, c.id, c.type, c.already, c.price));
        if (c.otherTotal) g_session.AddToPurchaseBasket(Item(-1, 909, 0, 1, c.otherTotal));
        InGame([&](CGameMode& mode) {
            OpenBuy({Goods(c.id, c.type, c.price)});
            ShopRowToBasket(mode, 0);
            // A null text means that no count box is expected: a sword, type 4, is taken as a
            // single piece without a question.
            if (c.typed) EnterCount(c.typed);
            EXPECT_EQ(BasketCount(c.id), c.after) << c.what;
            EXPECT_EQ(mode.m_dragInfo.m_dragType, 0) << c.what;
        });
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(ShopWindows, TotalsShowPast32Bits) {
    g_session.AddToPurchaseBasket(Item(-1, kPotion, 0, 30000, 2000000000));
    g_session.AddToPurchaseBasket(Item(-1, 502, 0, 3, 50));
    InGame([&](CGameMode&) {
        OpenBuy({Goods(kPotion, 0, 2000000000)});
        // 30,000 x 2,000,000,000 is 60,000,000,000,000, and 3 x 50 adds 150.
        EXPECT_EQ(m_basket->m_totalLabel->m_fullText, "Total : 60,000,000,000,150 Zell");
    });
    windowMgr.RemoveAllWindows();
    g_session.ClearNpcTradeLists();
    InGame([&](CGameMode&) {
        OpenSell({Item(4, kPotion, 0, 3, 50), Item(5, 1202, 4, 1, 1200)});
        g_session.AddToSellList(Item(4, kPotion, 0, 3, 50));
        g_session.AddToSellList(Item(5, 1202, 4, 1, 1200));
        // Adding to the session list does not redraw the window; the label is worked out again on
        // this message: 3 x 50 + 1 x 1,200 = 1,350.
        m_sell->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        EXPECT_EQ(m_sell->m_totalLabel->m_fullText, "Total : 1,350 Zell");
    });
}

TEST_F(ShopWindows, EveryDropThatTakesNothingEndsTheDrag) {
    struct Case {
        const char* what;
        int target;  // window id
        int sellMode;
        int kind;
        bool tradeOpen;
    };
    // The kind is the drag's source, and most rows pair it with a window that does not accept it.
    // In the last two the exchange window is open as well, and the drag must end there too.
    const Case cases[] = {
        {"an inventory item on the basket", WID_ITEMPURCHASE, 0, 1, false},
        {"a basket item on the sell-mode list", WID_ITEMSHOP, 1, 4, false},
        {"a sell-window item on the buy-mode list", WID_ITEMSHOP, 0, 5, false},
        {"an inventory item on the shop list", WID_ITEMSHOP, 0, 1, false},
        {"an inventory item on the sell window", WID_ITEMSELL, 1, 1, false},
        {"a shop item on the inventory", WID_ITEM, 0, 3, false},
        {"a shop item on the basket during a trade", WID_ITEMPURCHASE, 0, 3, true},
        {"a storage item on the inventory during a trade", WID_ITEM, 0, 6, true},
    };
    for (const Case& c : cases) {
        InGame([&](CGameMode& mode) {
            if (c.sellMode) {
                OpenSell({Item(4, kPotion, 0, 3, 50)});
            } else {
                OpenBuy({Goods(kPotion, 0, 5)});
            }
            SetDefaultWndInfo(WndInfoKind::Item, &ITEMWNDINFO);
            windowMgr.MakeWindow(WID_ITEM);
            if (c.tradeOpen) windowMgr.MakeWindow(WID_EXCHANGE);
            mode.BeginItemDrag(c.kind, Item(4, kPotion, 0, 3, 50), 3, -1);
            UIWindow* target = windowMgr.GetWindow(c.target);
            ASSERT_NE(target, nullptr) << c.what;
            target->DragAndDrop(50, 25, &mode.m_dragInfo);
            EXPECT_EQ(mode.m_dragInfo.m_dragType, 0) << c.what;
            // No count box may have been made, or a made one must be hidden: a refused drop must
            // not leave a question open.
            EXPECT_EQ(CountBox() ? CountBox()->m_show : 0, 0) << c.what;
        });
        windowMgr.RemoveAllWindows();
        // OpenSell adds its potion to the inventory, so this has to be emptied or the next case
        // would start with it.
        g_session.ClearInventory();
        g_session.ClearNpcTradeLists();
    }
}

TEST_F(ShopWindows, PiecesMoveBetweenTheListsAndBack) {
    g_session.m_money = 100000;
    InGame([&](CGameMode& mode) {
        OpenBuy({Goods(kPotion, 0, 10), Goods(kSword, 4, 500)});
        ShopRowToBasket(mode, 0);
        EnterCount("5");
        ShopRowToBasket(mode, 1);
        ASSERT_EQ(m_basket->m_itemList.size(), 2u);
        // 5 potions at 10 and one sword at 500: 50 + 500 = 550.
        EXPECT_EQ(m_basket->m_totalLabel->m_fullText, "Total : 550 Zell");
        // Two potions back to the shop list through the count box.
        DragTo(mode, m_basket, 50, 25, m_shop, 50, 25);
        ASSERT_EQ(CountBox()->m_state, UIItemDropCntWnd::kShopFromBasket);
        EnterCount("2");
        EXPECT_EQ(BasketCount(kPotion), 3);
        // A count above the basket's is cut to what it holds.
        DragTo(mode, m_basket, 50, 25, m_shop, 50, 25);
        // 3 potions are left, so 9 is cut to 3 and the basket has none. This differs from a drop
        // on the ground, where too high a count is refused.
        EnterCount("9");
        EXPECT_EQ(BasketCount(kPotion), 0);
        EXPECT_EQ(BasketCount(kSword), 1);
    });
    windowMgr.RemoveAllWindows();
    g_session.ClearNpcTradeLists();
    g_session.ClearInventory();
    InGame([&](CGameMode& mode) {
        OpenSell({Item(4, kPotion, 0, 5, 50)});
        DragTo(mode, m_shop, 50, 25, m_sell, 50, 25);
        ASSERT_EQ(CountBox()->m_state, UIItemDropCntWnd::kSell);
        EnterCount("3");
        // A move takes pieces from one list and adds them to the other: of 5, 3 are to be sold and
        // 2 stay, and 3 x 50 gives the total of 150.
        EXPECT_EQ(g_session.GetSellListCountByIndex(4), 3);
        EXPECT_EQ(g_session.GetNpcShopCountByIndex(4), 2);
        EXPECT_EQ(m_sell->m_totalLabel->m_fullText, "Total : 150 Zell");
        // With the drag-all option a double click moves the rest at once.
        windowMgr.M_ISDRAGALL = 1;
        // Moves the remaining 2 without the count box, making 5 in the sell list. The shop list
        // drops the entry instead of keeping it with a count of 0.
        m_shop->OnLBtnDblClk(50, 25);
        EXPECT_EQ(g_session.GetSellListCountByIndex(4), 5);
        EXPECT_FALSE(g_session.HasNpcShopItem(4));
        m_sell->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    });
    const std::vector<std::uint8_t>* sale = Find(0x00c9);
    ASSERT_NE(sale, nullptr);
    // 4 bytes before the records, then one of 4: the inventory index and the count, 2 bytes each
    // with the low byte first.
    ASSERT_EQ(sale->size(), 8u);
    EXPECT_EQ((*sale)[4] | ((*sale)[5] << 8), 4);
    EXPECT_EQ((*sale)[6] | ((*sale)[7] << 8), 5);
}

TEST_F(ShopWindows, SellingAnItemUsedMeanwhileSendsNothing) {
    InGame([&](CGameMode& mode) {
        OpenSell({Item(4, kPotion, 0, 5, 50)});
        windowMgr.M_ISDRAGALL = 1;
        m_shop->OnLBtnDblClk(50, 25);
        // The item disappears after it was put on the sell list. OK looks at the inventory again,
        // finds nothing to sell and sends no request, but it still closes both windows.
        g_session.ClearInventory();
        m_sell->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        (void)mode;
    });
    EXPECT_EQ(Count(0x00c9), 0);
    EXPECT_EQ(windowMgr.GetWindow(WID_ITEMSHOP), nullptr);
    EXPECT_EQ(windowMgr.GetWindow(WID_ITEMSELL), nullptr);
}

TEST_F(ShopWindows, ListsResizeInRowsAndTheCheckBoxOnlyInSellMode) {
    InGame([&](CGameMode&) {
        OpenBuy({Goods(kPotion, 0, 10)});
        struct Case {
            int h, height;
        };
        // Heights settle at 56 plus 32 for each row, rounded down: 200 gives 56 + 4 x 32 = 184 and
        // 130 gives 56 + 2 x 32 = 120. 400 would fit 10 rows but stops at 8, which is 312.
        for (const Case& c : {Case{130, 120}, Case{400, 312}, Case{200, 184}}) {
            m_shop->SendMsg(nullptr, UM_RESIZE, 7, 280, c.h);
            EXPECT_EQ(m_shop->m_h, c.height) << c.h;
            EXPECT_EQ(m_shop->m_rows, (c.height - 29 - 17) / 32) << c.h;
            m_basket->SendMsg(nullptr, UM_RESIZE, 3, 500, c.h);
            EXPECT_EQ(m_basket->m_h, c.height) << c.h;
            // The width of 500 asked for is ignored; the basket changes its height alone.
            EXPECT_EQ(m_basket->m_w, 312) << c.h;
            EXPECT_EQ(m_basket->m_rows, (c.height - 38) / 32) << c.h;
        }
        EXPECT_EQ(m_shop->m_dragAllCheck->m_isHidden, 1);
        m_shop->SendMsg(nullptr, UM_SETSHOPMODE, 1, 0, 0);
        EXPECT_EQ(m_shop->m_dragAllCheck->m_isHidden, 0);
    });
}

}  // namespace

namespace {

TEST_F(ShopWindows, TheCashBasketTakesOneKindAndCutsTheFreeCash) {
    struct Case {
        const char* freeTyped;
        int cash, freeCash;
        const char* freeAfter;
        int question;  // message text of the box
    };
    // The basket ends up with one piece at 200. "5,000" is cut to the free balance of 300 and then
    // to the price, 200, so nothing is left to pay in cash. With "0" the whole 200 falls on a cash
    // balance of 100, too little, hence 1329. "-50" counts as 0 and 1,000 covers the price.
    const Case cases[] = {{"5,000", 1000, 300, "200", 1312}, {"0", 100, 300, "0", 1329}, {"-50", 1000, 300, "0", 1253}};
    for (const Case& c : cases) {
        g_session.ClearNpcTradeLists();
        g_session.m_cashPoints = c.cash;
        g_session.m_cashPoints2 = c.freeCash;
        Boxes().clear();
        Sent().clear();
        InGame([&](CGameMode& mode) {
            OpenBuy({Goods(kPotion, 0, 100), Goods(502, 0, 200)});
            m_shop->SendMsg(nullptr, UM_SETSHOPMODE, 0, 1, 0);
            m_basket->SendMsg(nullptr, UM_SETSHOPMODE, 1, 0, 0);
            ShopRowToBasket(mode, 0);
            EnterCount("1");
            ShopRowToBasket(mode, 1);
            EnterCount("1");
            // The second kind replaced the first.
            ASSERT_EQ(g_session.GetPurchaseBasketCount(), 1);
            EXPECT_EQ(BasketCount(502), 1);
            // Read after the second drag, so the name in the expected question is that of the item
            // which replaced the first.
            const ItemInfo line = g_session.GetPurchaseBasketItemAt(0);
            m_basket->m_freeCashEdit->SetText(c.freeTyped);
            m_basket->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
            EXPECT_STREQ(m_basket->m_freeCashEdit->GetText(), c.freeAfter) << c.freeTyped;
            ASSERT_EQ(Boxes().size(), 1u) << c.freeTyped;
            std::string question = GetMsgString(c.question);
            if (c.question == 1312) question = item_wnd::MsgText(1312, {line.GetDisplayName(), 0, 200});
            if (c.question == 1253) question = item_wnd::MsgText(1253, {line.GetDisplayName(), 200});
            EXPECT_EQ(Boxes()[0], question) << c.freeTyped;
            // Enter in the free-cash box keeps it within the free-cash balance.
            m_basket->m_freeCashEdit->SetText("5,000");
            // Enter compares with the balance and not with the price: 5,000 becomes 300, where OK
            // had cut the same text to 200.
            m_basket->SendMsg(nullptr, UM_COMMAND, UIItemPurchaseWnd::kFreeCashCommand, 0, 0);
            EXPECT_STREQ(m_basket->m_freeCashEdit->GetText(), std::to_string(c.freeCash).c_str());
        });
        windowMgr.RemoveAllWindows();
        EXPECT_TRUE(Sent().empty()) << "a cancelled question buys nothing";
    }
}

}  // namespace
