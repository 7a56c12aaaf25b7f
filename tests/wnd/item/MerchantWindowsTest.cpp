// Another player's stall and its basket, and the user's own stall, as the
// manager makes them under a game mode: drags between the stall and the basket
// with the counts the stall holds, the 30,000 cap, the money and spending-limit
// checks in 64 bits, the requests the buttons send, and the price texts.
#include <gtest/gtest.h>

#include <climits>

#include "session/ModeMsgId.h"
#include "tests/wnd/item/ItemWndFixture.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIMerchantItemMyShopWnd.h"
#include "wnd/item/UIMerchantItemPurchaseWnd.h"
#include "wnd/item/UIMerchantItemShopWnd.h"

using namespace item_test;

namespace {

// The four bytes of the owner id all differ, so the packet check in BuyingAndCancelling also
// proves their order: 0x01020304 must go out as 04 03 02 01.
constexpr std::uint32_t kOwner = 0x01020304, kStoreNumber = 77;
constexpr int kPotion = 501, kSword = 1201, kOre = 984;

std::string MsgText(int id, std::initializer_list<MsgArg> args) { return item_wnd::MsgText(id, args); }

// g_session and windowMgr are globals that outlive a case, so the session lists are emptied before
// and after each one. The window pointers held here own nothing: they go stale once a case closes
// the windows or calls RemoveAllWindows, and OpenStall and KeepChat set them again.
class MerchantWindows : public ItemWndFixture {
protected:
    void SetUp() override {
        ItemWndFixture::SetUp();
        g_session.ClearPlayerShopLists();
        g_session.ClearShopMirror();
        g_session.ClearOwnShop();
        KeepChat();
    }
    // The probe goes with the windows: each case keeps a new one.
    void KeepChat() { m_chat = KeepWindow<ChatLineProbe>(WID_CHAT); }
    void TearDown() override {
        m_chat = nullptr;
        g_session.ClearPlayerShopLists();
        g_session.ClearShopMirror();
        ItemWndFixture::TearDown();
    }
    // The stall's list and basket as the stall packet opens them.
    void OpenStall(std::initializer_list<ItemInfo> offered, bool buyingStore = false) {
        // The goods must be in the session before the windows are made and told to refresh,
        // because UM_REFRESHITEM is what fills their rows from it.
        for (const ItemInfo& item : offered) g_session.AddPlayerShopItem(item);
        m_shop = static_cast<UIMerchantItemShopWnd*>(
            windowMgr.MakeWindow(buyingStore ? WID_BUYINGSTOREITEMSHOP : WID_MERCHANTITEMSHOP));
        m_shop->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        m_shop->SendMsg(nullptr, UM_SETNAID, kOwner, 0, 0);
        m_basket = static_cast<UIMerchantItemPurchaseWnd*>(
            windowMgr.MakeWindow(buyingStore ? WID_BUYINGSTOREITEMSELL : WID_MERCHANTITEMPURCHASE));
        m_basket->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        // Only the basket is given the store number along with the owner, since it is the basket's
        // OK that sends the purchase, and both values stand in that request.
        m_basket->SendMsg(nullptr, UM_SETNAID, kOwner, kStoreNumber, 0);
        // Moved apart because the cases use the same local point (50, 25) in both windows; at one
        // position a drop there would lie in both.
        m_shop->Move(0, 0);
        m_basket->Move(300, 0);
    }
    static UIItemDropCntWnd* CountBox() { return static_cast<UIItemDropCntWnd*>(windowMgr.GetWindow(WID_ITEMDROPCNT)); }
    static void EnterCount(const char* text) {
        // A hidden count box counts as none. The ASSERT leaves only this helper when it fails, so
        // the calling case runs on and its own checks then report the wrong counts.
        ASSERT_TRUE(CountBox() && CountBox()->m_show);
        CountBox()->m_countEdit->SetText(text);
        CountBox()->m_countEdit->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    }
    // The index is the one the item carries, not its row in the basket: the stall's index when
    // buying, the inventory's index when selling to a buying store.
    static int InBasket(int index) { return g_session.GetPlayerShopBasketCountByIndex(index); }
    // An empty chat gives an empty string, so a case that expects no message can compare with one
    // instead of testing for it.
    std::string LastLine() const { return m_chat->lines.empty() ? std::string() : m_chat->lines.back(); }

    ChatLineProbe* m_chat = nullptr;
    UIMerchantItemShopWnd* m_shop = nullptr;
    UIMerchantItemPurchaseWnd* m_basket = nullptr;
};

TEST_F(MerchantWindows, EachDragFromAVendingStallAddsOnePieceUpToTheStock) {
    g_session.m_money = 100000;
    InGame([&](CGameMode& mode) {
        OpenStall({Item(3, kPotion, 0, 5, 10)});
        // Six drags of one piece against a stock of five: the basket counts 1, 2, 3, 4, 5 and
        // stays at 5. The sixth brings message 1706 with the stock, and it must end the drag like
        // the others.
        for (int drag = 1; drag <= 6; ++drag) {
            DragTo(mode, m_shop, 50, 25, m_basket, 50, 25);
            EnterCount("1");
            EXPECT_EQ(InBasket(3), std::min(drag, 5)) << drag;
            EXPECT_EQ(mode.m_dragInfo.m_dragType, 0) << drag;
        }
        EXPECT_EQ(LastLine(), MsgText(1706, {5}));
        EXPECT_EQ(m_basket->m_totalLabel->m_fullText, "Total : 50 Zell");
        // A basket entry goes back to the stall whole.
        DragTo(mode, m_basket, 50, 25, m_shop, 50, 25);
        ASSERT_TRUE(CountBox() && CountBox()->m_show);
        // Dragging back asks for a count as well. Typing 2 takes two of the five pieces out, so
        // the entry stays in the basket with three.
        EXPECT_EQ(CountBox()->m_state, UIItemDropCntWnd::kPlayerShop);
        EnterCount("2");
        EXPECT_EQ(InBasket(3), 3);
        EXPECT_EQ(m_basket->m_itemList.size(), 1u);
    });
}

TEST_F(MerchantWindows, VendingBasketLimits) {
    // One drop onto a basket that may already hold `already` pieces of the same index and one
    // piece of another item at `otherPrice`. Type 4 stands for equipment here, which is dropped
    // without a count entry.
    struct Case {
        const char* what;
        long long money;
        int type, stock, price, already, otherPrice;
        const char* typed;  // the count entry's text, or none for equipment
        int after;
        int line;  // message text of the last chat line, or 0
    };
    // The money check covers the whole basket: 900 + 200 is over 1,000, while 900 + 100 just fits.
    // Two pieces at 2,000,000,000 cost 4,000,000,000, which would turn negative in a signed 32-bit
    // sum and seem affordable; two at 1,073,741,823 cost 2,147,483,646, one less than INT_MAX. For
    // the line cap, 29,990 + 20 is cut to 30,000.
    const Case cases[] = {
        {"900 of 1,000 spent leaves no room for 200", 1000, 0, 5, 200, 0, 900, "1", 0, 55},
        {"100 more fits exactly", 1000, 0, 5, 100, 0, 900, "1", 1, 0},
        {"a second sword of the index is refused unasked", 100000, 4, 2, 10, 1, 0, nullptr, 1, 119},
        {"a first sword needs no count", 100000, 4, 2, 10, 0, 0, nullptr, 1, 0},
        {"more than the stall holds is cut to its stock", 100000, 0, 40, 1, 0, 0, "99", 40, 1706},
        {"30,000 a line", INT_MAX, 0, 32000, 1, 29990, 0, "20", 30000, 1704},
        {"a cost past 32 bits is refused", INT_MAX, 0, 30000, 2000000000, 0, 0, "2", 0, 55},
        {"all the money for a cost in 32 bits", INT_MAX, 0, 30000, 1073741823, 0, 0, "2", 2, 0},
    };
    for (const Case& c : cases) {
        g_session.ClearPlayerShopLists();
        KeepChat();
        g_session.m_money = static_cast<int>(c.money);
        InGame([&](CGameMode& mode) {
            OpenStall({Item(3, c.type == 4 ? kSword : kPotion, c.type, c.stock, c.price)});
            if (c.already) g_session.AddToPlayerShopBasket(Item(3, kPotion, c.type, c.already, c.price));
            if (c.otherPrice) g_session.AddToPlayerShopBasket(Item(8, 909, 0, 1, c.otherPrice));
            // The entries above went straight into the session, past the window's own checks, so
            // the basket has to be refreshed before the drop.
            m_basket->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
            mode.BeginItemDrag(12, Item(3, c.type == 4 ? kSword : kPotion, c.type, c.stock, c.price), 1, -1);
            // A stack is dragged with its full stock as the count, and the typed number then
            // decides how much is taken. Equipment keeps the count of 1 from BeginItemDrag.
            if (c.typed) mode.m_dragInfo.m_dragCount = c.stock;
            m_basket->DragAndDrop(50, 25, &mode.m_dragInfo);
            if (c.typed) EnterCount(c.typed);
            EXPECT_EQ(InBasket(3), c.after) << c.what;
            EXPECT_EQ(mode.m_dragInfo.m_dragType, 0) << c.what;
            const std::string expected = c.line == 55 || c.line == 119 ? std::string(GetMsgString(c.line))
                                         : c.line == 1706 ? MsgText(1706, {c.stock})
                                         : c.line == 1704 ? MsgText(1704, {30000})
                                                          : std::string();
            EXPECT_EQ(LastLine(), expected) << c.what;
        });
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(MerchantWindows, BasketTotalsShowPast32Bits) {
    InGame([&](CGameMode&) {
        OpenStall({Item(3, kPotion, 0, 30000, 2000000000)});
        // 30,000 x 2,000,000,000 is 60,000,000,000,000, and 3 x 50 adds the last 150. The entries
        // skip the drop, whose money check would refuse such a sum.
        g_session.AddToPlayerShopBasket(Item(3, kPotion, 0, 30000, 2000000000));
        g_session.AddToPlayerShopBasket(Item(4, 502, 0, 3, 50));
        m_basket->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        EXPECT_EQ(m_basket->m_totalLabel->m_fullText, "Total : 60,000,000,000,150 Zell");
    });
}

TEST_F(MerchantWindows, BuyingAndCancelling) {
    g_session.m_money = 100000;
    InGame([&](CGameMode& mode) {
        OpenStall({Item(3, kPotion, 0, 5, 10), Item(6, kSword, 4, 1, 500)});
        DragTo(mode, m_shop, 50, 25, m_basket, 50, 25);
        EnterCount("1");
        // The second row lies 32 pixels below the first, hence y 57. The sword is equipment, so no
        // count is entered for it.
        DragTo(mode, m_shop, 50, 57, m_basket, 50, 25);
        m_basket->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTITEMSHOP), nullptr);
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTITEMPURCHASE), nullptr);
        EXPECT_EQ(g_session.GetPlayerShopBasketCount(), 0);
        EXPECT_EQ(g_session.GetPlayerShopItemCount(), 0);
    });
    // 0x0801: length 12 + 4 x 2, owner, store number, then count and index per entry.
    const auto* p = Find(0x0801);
    ASSERT_NE(p, nullptr);
    // The entries follow the order in which they were dragged: one piece of index 3, then one of
    // index 6. Every field is little-endian, so the length 20 is written as 20, 0.
    const std::vector<std::uint8_t> expected = {0x01, 0x08, 20, 0, 0x04, 0x03, 0x02, 0x01, 77, 0, 0, 0,
                                                1,    0,    3,  0, 1,    0,    6,    0};
    EXPECT_EQ(*p, expected);
    // Emptied so that the count at the end covers the cancelled visit alone.
    Sent().clear();
    InGame([&](CGameMode& mode) {
        OpenStall({Item(3, kPotion, 0, 5, 10)});
        // No count is typed after this drag, so Cancel arrives while the count box is still
        // waiting.
        DragTo(mode, m_shop, 50, 25, m_basket, 50, 25);
        m_basket->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTITEMSHOP), nullptr);
        EXPECT_EQ(g_session.GetPlayerShopBasketCount(), 0);
    });
    EXPECT_EQ(Count(0x0801), 0);
}

TEST_F(MerchantWindows, SellingToABuyingStore) {
    struct Case {
        const char* what;
        int wanted, carried, price, limit;
        const char* typed;
        int after;
        int line;
        bool sent;
    };
    // The first row carries 40,000 but a line takes 30,000, so 10,000 stay with the user; the
    // second is cut to the 10 wanted. The last two rows sell 5 x 2,000 = 10,000 against limits of
    // 10,000 and 9,999: a sum equal to the limit passes.
    const Case cases[] = {
        {"40,000 into a store wanting 50,000 adds 30,000", 50000, 40000, 1, INT_MAX, "40000", 30000, 1705, true},
        {"more than the store wants is cut", 10, 40, 1, INT_MAX, "40", 10, 1739, true},
        {"a basket worth the limit is sold", 5, 5, 2000, 10000, "5", 5, 0, true},
        {"a basket worth one more than the limit is refused", 5, 5, 2000, 9999, "5", 5, 0, false},
    };
    for (const Case& c : cases) {
        g_session.ClearPlayerShopLists();
        g_session.ClearShopMirror();
        KeepChat();
        Sent().clear();
        Boxes().clear();
        InGame([&](CGameMode& mode) {
            // The store's entry has the index -1 and the carried one 12, so the two agree in id
            // and type but not in index. The basket and the mirror are both asked for 12, the
            // user's index.
            OpenStall({Item(-1, kOre, 3, c.wanted, c.price)}, true);
            m_shop->SendMsg(nullptr, UIMerchantItemShopWnd::kSetLimit, c.limit, 0, 0);
            g_session.m_shopMirrorItems.push_back(Item(12, kOre, 3, c.carried, c.price));
            mode.BeginItemDrag(20, Item(12, kOre, 3, c.carried, c.price), c.carried, -1);
            m_basket->DragAndDrop(50, 25, &mode.m_dragInfo);
            EnterCount(c.typed);
            EXPECT_EQ(InBasket(12), c.after) << c.what;
            // What enters the basket leaves the mirror of the user's goods, so the two counts must
            // still add up to what was carried.
            EXPECT_EQ(g_session.GetShopMirrorItem(12).m_num, c.carried - c.after) << c.what;
            if (c.line == 1705) {
                EXPECT_EQ(LastLine(), MsgText(1705, {30000})) << c.what;
            }
            if (c.line == 1739) {
                EXPECT_EQ(LastLine(), MsgText(1739, {c.wanted})) << c.what;
            }
            m_basket->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
            // The limit is applied by OK and not by the drop: the row over the limit has its five
            // pieces in the basket, yet its window stays open, nothing is sent and one message box
            // appears.
            EXPECT_EQ(windowMgr.GetWindow(WID_BUYINGSTOREITEMSELL) == nullptr, c.sent) << c.what;
        });
        windowMgr.RemoveAllWindows();
        EXPECT_EQ(Count(0x0819), c.sent ? 1 : 0) << c.what;
        EXPECT_EQ(Boxes().size(), c.sent ? 0u : 1u) << c.what;
        // The size check above does not stop the case when it fails, so the list is tested again
        // before its first entry is read.
        if (!c.sent && !Boxes().empty()) {
            EXPECT_EQ(Boxes()[0], GetMsgString(1740)) << c.what;
        }
    }
}

TEST_F(MerchantWindows, PriceTextsAndLooks) {
    // With a second price the first is written without separators and the second with them; a
    // single price has separators.
    EXPECT_EQ(UIMerchantItemShopWnd::ListPriceText(Item(1, kPotion, 0, 1, 1500, 1200)), " 1500 -> 1,200 ");
    EXPECT_EQ(UIMerchantItemShopWnd::ListPriceText(Item(1, kPotion, 0, 1, 1500)), " 1,500 ");
    EXPECT_EQ(UIItemPriceListWnd::PriceText(Item(1, kPotion, 0, 1, 1500, 1200), "Zell"), " 1500 -> 1,200 Zell");
    struct Case {
        long long price;
        bool bold;
        std::uint32_t colour, second;
    };
    // Neighbouring prices pin the steps at 10, 1,000,000 and 100,000,000: 999,999 and 1,000,000,
    // for example, must differ in both weight and colour.
    const Case cases[] = {
        {100000000, true, 0x64c8c8, 0}, {99999999, false, 255, 0},      {1000000, true, 0xff00, 0},
        {999999, false, 0xff0000, 0},   {10000, false, 0xff1eff, 0},    {9999, true, 0xffff, 0xff},
        {100, true, 0xffff00, 0xff0000}, {10, true, 0xc800c8, 0xff0000}, {9, true, 0xffff00, 0},
    };
    for (const Case& c : cases) {
        const auto look = UIMerchantItemShopWnd::PriceLookOf(c.price);
        EXPECT_EQ(look.bold, c.bold) << c.price;
        EXPECT_EQ(look.colour, c.colour) << c.price;
        EXPECT_EQ(look.second, c.second) << c.price;
    }
}

TEST_F(MerchantWindows, TheTitleWaitsForTheOwnersName) {
    InGame([&](CGameMode& mode) {
        OpenStall({Item(3, kPotion, 0, 5, 10)});
        // Starts as true so that the false checked below can only come from TitleText.
        bool known = true;
        EXPECT_EQ(m_shop->TitleText(&known), GetMsgString(227));
        EXPECT_FALSE(known);
        mode.m_actorNames[kOwner] = "Merle";
        EXPECT_EQ(m_shop->TitleText(&known), std::string(GetMsgString(227)) + " - Merle");
        EXPECT_TRUE(known);
    });
}

TEST_F(MerchantWindows, SellingTheLastItemClosesTheOwnStall) {
    g_session.AddOwnShopItem(Item(4, kPotion, 0, 2, 10));
    InGame([&](CGameMode& mode) {
        auto* own = static_cast<UIMerchantItemMyShopWnd*>(windowMgr.MakeWindow(WID_MERCHANTITEMMYSHOP));
        own->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        EXPECT_EQ(own->m_itemList.size(), 1u);
        // Eighty letters are too wide for the caption: the shown text is cut and ends in dots,
        // while the full text keeps the whole title.
        mode.m_shopTitle = std::string(80, 'S');
        own->SendMsg(nullptr, UIMerchantItemMyShopWnd::kShowTitle, 0, 0, 0);
        EXPECT_EQ(own->m_captionLabel->m_isCut, 1);
        EXPECT_EQ(own->m_captionLabel->m_shownText.substr(own->m_captionLabel->m_shownText.size() - 3), "...");
        EXPECT_EQ(own->m_captionLabel->m_fullText, std::string(GetMsgString(226)) + " : " + mode.m_shopTitle);
        own->OnLBtnDown(50, 25);  // entries are not dragged out
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0);
        // Packet 0x0137 in little-endian, then index 4 and count 2. That is the whole stock of the
        // only entry, so the list becomes empty and the window closes.
        const char sold[6] = {0x37, 0x01, 4, 0, 2, 0};
        mode.OnOwnShopSold(sold);
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTITEMMYSHOP), nullptr);
        EXPECT_EQ(g_session.GetOwnShopCount(), 0);
    });
    EXPECT_EQ(Count(0x012e), 1);
}

TEST_F(MerchantWindows, OwnStallResizeSteps) {
    struct Case {
        int w, h, width, height;
    };
    // Sizes go in steps of 32 between 248 x 120 and 312 x 216, rounded down: a height of 151 falls
    // back to 120, and 152 is the first to give one more row.
    const Case cases[] = {{100, 100, 248, 120}, {400, 400, 312, 216}, {280, 151, 280, 120}, {280, 152, 280, 152}};
    for (const Case& c : cases) {
        InGame([&](CGameMode&) {
            UIWindow* own = windowMgr.MakeWindow(WID_BUYINGSTOREITEMMYSHOP);
            own->SendMsg(nullptr, UM_RESIZE, 7, c.w, c.h);
            EXPECT_EQ(own->m_w, c.width) << c.w;
            EXPECT_EQ(own->m_h, c.height) << c.h;
        });
        windowMgr.RemoveAllWindows();
    }
}

}  // namespace
