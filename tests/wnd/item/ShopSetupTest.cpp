// The stall set-up windows as the manager makes them: rows, scrolling and the
// hit test, drags between the source list and the set-up with the per-item cap
// and full rows, taking entries back, every check of OK in its order with the
// request it sends, and the sale and buy lists written to the chat.
#include <gtest/gtest.h>

#include <climits>

#include "session/ModeMsgId.h"
#include "tests/wnd/item/ItemWndFixture.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIMerchantMirrorItemWnd.h"
#include "wnd/item/UIMerchantShopMakeWnd.h"
#include "wnd/item/UIPriceEditBox.h"

using namespace item_test;

namespace {

constexpr int kPotion = 501, kSword = 1201, kHerb = 507, kShield = 2101;
// Values of m_dragType that a window checks when something is dropped on it. The enum is unscoped
// with int beneath, so a value passes straight into Drop and compares with m_dragType without a
// cast. Vending and buying use separate pairs, 10 and 11 against 17 and 18.
enum Kind : int { kEquip = 2, kFromSetup = 10, kFromMirror = 11, kFromBuyingSetup = 17, kFromBuyingMirror = 18 };

// Reads a fixed-width text field out of a packet. It stops at the first zero byte, at the end of
// the field or at the end of the packet, whichever comes first, so a short packet gives a short
// string and not a read past the end. Text(p, 9, 80) looks at bytes 9 to 88.
std::string Text(const std::vector<std::uint8_t>& p, std::size_t at, std::size_t field) {
    std::string s;
    for (std::size_t i = at; i < at + field && i < p.size() && p[i]; ++i) s += static_cast<char>(p[i]);
    return s;
}

// The number a box's text stands for, commas left out.
long long Digits(const char* text) {
    // Wide enough for the 12-digit prices typed below. Characters that are not digits are skipped,
    // so "1,500" gives 1500, "0,000" gives 0, and a minus sign would be lost.
    long long n = 0;
    for (const char* q = text; *q; ++q)
        if (*q >= '0' && *q <= '9') n = n * 10 + (*q - '0');
    return n;
}

// Holds the set-up window and its source list for one variant at a time. A test first calls
// OpenVending or OpenBuying inside InGame, then moves entries with Drop or DragTo and reads the
// result from the session lists through Registered and Mirrored. The window manager owns both
// windows, so m_setup and m_mirror go stale once it removes them and must be set again by another
// open.
class ShopSetup : public ItemWndFixture {
protected:
    // The session is a global that outlives a test, so the lists are emptied both before and after
    // each one.
    void SetUp() override {
        ItemWndFixture::SetUp();
        Clear();
    }
    void TearDown() override {
        Clear();
        ItemWndFixture::TearDown();
    }
    // Puts the shop state in g_session and the service type back to zero. m_money is not reset
    // here, so a test whose result depends on it sets it first.
    static void Clear() {
        g_session.ClearCart();
        g_session.ClearShopSetupList();
        g_session.ClearShopMirror();
        g_session.m_shopMaxItems = g_session.m_buyingStoreMaxItems = 0;
        g_serviceType = 0;
    }
    // The vending set-up as the server's request opens it, with the cart's records as its source.
    void OpenVending(int slots, std::initializer_list<ItemInfo> cart) {
        // The cart and the slot limit go in before MakeWindow, because opening fills the source
        // list from the cart and builds the price boxes from the limit: 5 slots give boxes 0 to 4
        // and leave box 5 null.
        for (const ItemInfo& item : cart) g_session.AddCartItem(item);
        g_session.m_shopMaxItems = slots;
        m_setup = static_cast<UIMerchantShopMakeWnd*>(windowMgr.MakeWindow(WID_MERCHANTSHOPMAKE));
        // The source list is looked up and not made: making the set-up window has already made its
        // partner.
        m_mirror = static_cast<UIMerchantMirrorItemWnd*>(windowMgr.GetWindow(WID_MERCHANTMIRRORITEM));
        ASSERT_NE(m_setup, nullptr);
        ASSERT_NE(m_mirror, nullptr);
        // With the set-up's left edge at 300, a point such as (50, 25) in the source list does not
        // also lie on the set-up.
        m_setup->Move(300, 0);
        m_mirror->Move(0, 0);
    }
    // Takes no items and places no windows. Tests of this variant put a record into the source
    // list themselves or drop an item it does not hold, and they call the windows' handlers
    // directly instead of dragging across the screen.
    void OpenBuying(int slots) {
        g_session.m_buyingStoreMaxItems = slots;
        m_setup = static_cast<UIMerchantShopMakeWnd*>(windowMgr.MakeWindow(WID_BUYINGSTOREMAKE));
        m_mirror = static_cast<UIMerchantMirrorItemWnd*>(windowMgr.GetWindow(WID_BUYINGSTOREMIRRORITEM));
        ASSERT_NE(m_setup, nullptr);
        ASSERT_NE(m_mirror, nullptr);
    }
    // A drag of that kind dropped on the window.
    static void Drop(CGameMode& mode, UIWindow* on, int kind, const ItemInfo& item, int count) {
        // Skips the mouse: the drag state is set by hand and the window's own handler gets a
        // pointer to the mode's record. A window that takes or refuses the drop ends the drag
        // there, which the tests see as m_dragType 0. The item need not be in the source list. The
        // point (10, 50) lies in the icon column of the first row.
        mode.BeginItemDrag(kind, item, count, -1);
        on->DragAndDrop(10, 50, &mode.m_dragInfo);
    }
    static void EnterCount(const char* text) {
        auto* box = static_cast<UIItemDropCntWnd*>(windowMgr.GetWindow(WID_ITEMDROPCNT));
        // The manager can still hold a count box that is hidden after an earlier use, so finding
        // it is not enough; m_show tells whether it is really asking.
        ASSERT_TRUE(box && box->m_show);
        box->m_countEdit->SetText(text);
        box->m_countEdit->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    }
    // An index that is not in the list also reads as 0, so this cannot tell a missing entry from
    // one with a count of 0. Where that matters the tests use GetShopSetupCount.
    static int Registered(int index) { return g_session.GetShopSetupItem(index).m_num; }
    static int Mirrored(int index) { return g_session.GetShopMirrorItem(index).m_num; }
    void Ok() { m_setup->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0); }

    UIMerchantShopMakeWnd* m_setup = nullptr;
    UIMerchantMirrorItemWnd* m_mirror = nullptr;
};

TEST_F(ShopSetup, BothVariantsAreMadeWithTheirSizesRowsAndSourceLists) {
    InGame([&](CGameMode&) {
        OpenVending(20, {});
        // 20 slots are asked for and 13 rows are made: the vending variant caps its rows.
        EXPECT_EQ(m_setup->m_rowCount, 13);
        EXPECT_EQ(m_setup->m_w, 280);
        EXPECT_EQ(m_setup->m_h, 220);
        EXPECT_EQ(m_mirror->m_mode, 0);
        EXPECT_EQ(m_setup->m_defOkId, ID_OK);
        EXPECT_EQ(windowMgr.GetFocusWindow(), m_setup->m_shopNameEdit);
        EXPECT_EQ(m_setup->m_shopNameEdit->m_maxLength, 36);
        EXPECT_STREQ(m_setup->m_priceEdits[0]->GetText(), "0,000");
        EXPECT_EQ(m_setup->m_priceEdits[0]->m_maxLength, 12);
        EXPECT_EQ(m_setup->m_limitEdit, nullptr);
        // Closing the set-up takes its source list along. Both pointers are stale from here until
        // OpenBuying sets them again.
        windowMgr.DeleteWindow(WID_MERCHANTSHOPMAKE);
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTMIRRORITEM), nullptr);

        OpenBuying(9);
        // 9 slots are asked for and 5 rows made, so index 4 below is the last row's count box.
        EXPECT_EQ(m_setup->m_rowCount, 5);
        EXPECT_EQ(m_setup->m_w, 330);
        EXPECT_EQ(m_setup->m_h, 249);
        EXPECT_EQ(m_mirror->m_mode, 1);
        ASSERT_NE(m_setup->m_limitEdit, nullptr);
        EXPECT_EQ(m_setup->m_limitEdit->m_maxLength, 11);
        EXPECT_STREQ(m_setup->m_countEdits[4]->GetText(), "0");
        EXPECT_EQ(m_setup->m_countEdits[4]->m_maxLength, 5);
    });
}

TEST_F(ShopSetup, FiveVendingRowsShowFourAndTheWheelScrollsUpToThreeRows) {
    InGame([&](CGameMode&) {
        OpenVending(5, {});
        for (int i = 0; i < 5; ++i) EXPECT_NE(m_setup->m_priceEdits[i], nullptr) << i;
        EXPECT_EQ(m_setup->m_priceEdits[5], nullptr);
        const auto visibleRows = [&] {
            // The boxes are placed from m_startRow, so they must be placed again before their
            // positions are read. Rows out of view are not hidden but moved 340 to the right: 280
            // - 89 + 340 = 531, past the width of 280, which is what the count below relies on.
            m_setup->PlaceRows();
            int n = 0;
            for (int i = 0; i < m_setup->m_rowCount; ++i) n += m_setup->m_priceEdits[i]->m_x < m_setup->m_w;
            return n;
        };
        EXPECT_EQ(visibleRows(), 4);
        EXPECT_EQ(m_setup->m_priceEdits[0]->m_x, 280 - 89);
        EXPECT_EQ(m_setup->m_priceEdits[0]->m_y, 54);
        EXPECT_EQ(m_setup->m_priceEdits[4]->m_x, 280 - 89 + 340);
        // One notch down asks for three rows, but with 5 rows and 4 in view the first row can be
        // at most 5 - 4 = 1.
        m_setup->m_priceEdits[2]->OnWheel(-120);  // the wheel over a box scrolls the rows
        EXPECT_EQ(m_setup->m_startRow, 1);       // three asked, one possible
        EXPECT_EQ(visibleRows(), 4);
        EXPECT_EQ(m_setup->m_priceEdits[0]->m_x, 280 - 89 + 340);
        // With row 1 on top, row 4 stands in the fourth place, three steps of 32 below the first:
        // 54 + 96 = 150.
        EXPECT_EQ(m_setup->m_priceEdits[4]->m_y, 54 + 32 * 3);
        m_setup->OnWheel(120);
        EXPECT_EQ(m_setup->m_startRow, 0);
    });
    // The second part needs a window built for 13 slots, so the one with five rows goes first.
    // m_setup is stale until OpenVending returns.
    windowMgr.RemoveAllWindows();
    InGame([&](CGameMode&) {
        OpenVending(13, {});
        // Wheel direction, then the first row expected after it. With 13 rows and 4 in view the
        // last possible start is 13 - 4 = 9, so the fourth notch down stays at 9 and the notch up
        // goes back to 6.
        const int steps[][2] = {{-1, 3}, {-1, 6}, {-1, 9}, {-1, 9}, {1, 6}};
        for (const auto& s : steps) {
            m_setup->OnWheel(s[0] * 120);
            EXPECT_EQ(m_setup->m_startRow, s[1]);
        }
        EXPECT_EQ(m_setup->SendMsg(nullptr, UM_SCROLLPAGEUP, 0, 0, 0), -3);
        EXPECT_EQ(m_setup->SendMsg(nullptr, UM_SCROLLPAGEDOWN, 0, 0, 0), 3);
    });
}

TEST_F(ShopSetup, TheBuyingStoresLoadLinePadsBothFiguresToThreeDigits) {
    // Three is a least width and not a limit: 5 becomes "  5", while 2400 keeps its four digits.
    const struct {
        int weight, limit;
        const char* text;
    } kCases[] = {{5, 80, "Weight :   5 /  80"}, {120, 2400, "Weight : 120 / 2400"}, {0, 0, "Weight :   0 /   0"}};
    for (const auto& c : kCases) EXPECT_EQ(UIMerchantShopMakeWnd::WeightText(c.weight, c.limit), c.text);
}

TEST_F(ShopSetup, TheHitTestAnswersForTheIconColumnOfEachRow) {
    InGame([&](CGameMode& mode) {
        OpenVending(5, {Item(2, kSword, 4, 1), Item(3, kShield, 5, 1)});
        Drop(mode, m_setup, kFromMirror, Item(2, kSword, 4, 1), 1);
        Drop(mode, m_setup, kFromMirror, Item(3, kShield, 5, 1), 1);
        ASSERT_EQ(m_setup->m_items.size(), 2u);
        struct Hit {
            int x, y, id;
        };
        // Coordinates within the window and the id expected there, 0 for no entry. The columns x 1
        // to 34 answer. The first row takes y 27 to 75, more than the 32 of a row because the
        // strip above it counts too; the second takes 76 to 107. The points at y 108 and 171 fall
        // in rows 2 and 3, which hold no entry.
        const Hit hits[] = {{10, 27, kSword}, {10, 75, kSword}, {10, 76, kShield}, {10, 107, kShield},
                            {10, 108, 0},     {10, 26, 0},      {1, 50, kSword},   {0, 50, 0},
                            {34, 50, kSword}, {35, 50, 0},      {10, 171, 0}};
        for (const Hit& h : hits) {
            const ItemInfo got = m_setup->ItemAt(h.x, h.y);
            // An m_itemIndex of 0 marks the empty record returned for a miss, so its id is not
            // read.
            EXPECT_EQ(got.m_itemIndex ? got.GetItemId() : 0, h.id) << h.x << "," << h.y;
        }
        // A press on an entry drags it with kind 10 and its full count.
        m_setup->OnLBtnDown(10, 80);
        EXPECT_EQ(mode.m_dragInfo.m_dragType, kFromSetup);
        // The y of 80 is in the second row. The drag carries the entry's cart index, 3, and not
        // its row number.
        EXPECT_EQ(mode.m_dragInfo.m_dragIndex, 3);
    });
}

TEST_F(ShopSetup, VendingTakesAtMost30000OfAnItemAndAsksTheCountOfAStack) {
    InGame([&](CGameMode& mode) {
        ChatProbe* chat = KeepChatProbe();
        OpenVending(5, {Item(2, kPotion, 0, 40000), Item(3, kSword, 4, 1)});
        DragTo(mode, m_mirror, 50, 25, m_setup, 10, 60);
        auto* box = static_cast<UIItemDropCntWnd*>(windowMgr.GetWindow(WID_ITEMDROPCNT));
        ASSERT_EQ(box->m_state, UIItemDropCntWnd::kShopSetup);
        // All 40000 are asked for, 30000 are registered and the other 10000 stay in the source
        // list, so the two counts still add up to the cart's.
        EnterCount("40000");
        EXPECT_EQ(Registered(2), 30000);
        EXPECT_EQ(Mirrored(2), 10000);
        ASSERT_EQ(chat->m_lines.size(), 1u);
        EXPECT_EQ(chat->m_lines[0].text, item_wnd::MsgText(1705, {30000}));
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0);
        // More of it registers nothing and says so again.
        DragTo(mode, m_mirror, 50, 25, m_setup, 10, 60);
        // The cap counts what is already registered: 30000 are in, so there is room for 0 of these
        // 5000 and neither list changes.
        EnterCount("5000");
        EXPECT_EQ(Registered(2), 30000);
        EXPECT_EQ(Mirrored(2), 10000);
        EXPECT_EQ(chat->m_lines.size(), 2u);
        // A single piece goes in at once; the new last row's box keeps its text.
        DragTo(mode, m_mirror, 82, 25, m_setup, 10, 60);
        EXPECT_EQ(Registered(3), 1);
        EXPECT_EQ(Mirrored(3), 0);
        EXPECT_EQ(m_setup->m_items.size(), 2u);
        EXPECT_STREQ(m_setup->m_priceEdits[1]->GetText(), "0,000");
        // Equipment and other sources are refused and the drag ends.
        for (int kind : {int{kEquip}, 1, 9, 17}) {
            Drop(mode, m_setup, kind, Item(4, kHerb, 0, 1), 1);
            EXPECT_EQ(mode.m_dragInfo.m_dragType, 0) << kind;
            EXPECT_EQ(Registered(4), 0) << kind;
        }
    });
}

TEST_F(ShopSetup, FullVendingRowsTakeOnlyMoreOfARegisteredItem) {
    InGame([&](CGameMode& mode) {
        OpenVending(3, {Item(2, kPotion, 0, 5), Item(3, kSword, 4, 1), Item(4, kShield, 5, 1), Item(5, kHerb, 0, 1)});
        // A dragged count of 1 goes in at once, although the source list holds 5 of this item, so
        // the three rows fill up without the count box.
        Drop(mode, m_setup, kFromMirror, Item(2, kPotion, 0, 1), 1);
        Drop(mode, m_setup, kFromMirror, Item(3, kSword, 4, 1), 1);
        Drop(mode, m_setup, kFromMirror, Item(4, kShield, 5, 1), 1);
        ASSERT_EQ(g_session.GetShopSetupCount(), 3);
        // A fourth kind of item finds no free row. The refusal must leave its piece in the source
        // list, or it would vanish from both.
        Drop(mode, m_setup, kFromMirror, Item(5, kHerb, 0, 1), 1);
        EXPECT_EQ(Registered(5), 0);
        EXPECT_EQ(Mirrored(5), 1);
        // This item already has a row, so the full set-up does not stop it: the entry grows from 1
        // to 2 and the source list falls to 5 - 2 = 3.
        Drop(mode, m_setup, kFromMirror, Item(2, kPotion, 0, 1), 1);
        EXPECT_EQ(Registered(2), 2);
        EXPECT_EQ(Mirrored(2), 3);
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0);
    });
}

TEST_F(ShopSetup, EntriesGoBackToTheSourceListByDragAndDrop) {
    InGame([&](CGameMode& mode) {
        OpenVending(5, {Item(2, kPotion, 0, 5), Item(3, kSword, 4, 1)});
        Drop(mode, m_setup, kFromMirror, Item(3, kSword, 4, 1), 1);
        ASSERT_EQ(Registered(3), 1);
        // A single piece goes back without a question, unlike the stack below.
        DragTo(mode, m_setup, 10, 50, m_mirror, 50, 25);
        EXPECT_EQ(Registered(3), 0);
        EXPECT_EQ(Mirrored(3), 1);
        // A stack asks its count (state 10) and goes back in part.
        Drop(mode, m_setup, kFromMirror, Item(2, kPotion, 0, 4), 4);
        EnterCount("4");
        ASSERT_EQ(Registered(2), 4);
        DragTo(mode, m_setup, 10, 50, m_mirror, 50, 25);
        auto* box = static_cast<UIItemDropCntWnd*>(windowMgr.GetWindow(WID_ITEMDROPCNT));
        ASSERT_EQ(box->m_state, UIItemDropCntWnd::kShopSetupSource);
        // Of the 5 potions 4 were registered; 3 going back leave 4 - 3 = 1 in the set-up and bring
        // the source list to 1 + 3 = 4.
        EnterCount("3");
        EXPECT_EQ(Registered(2), 1);
        EXPECT_EQ(Mirrored(2), 4);
        // Equipment dropped on the source list is refused.
        Drop(mode, m_mirror, kEquip, Item(7, kShield, 5, 1), 1);
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0);
        EXPECT_EQ(Mirrored(7), 0);
    });
}

TEST_F(ShopSetup, ABuyingStoreEntryIsRegisteredWholeOnceAndGoesBackWhole) {
    InGame([&](CGameMode& mode) {
        OpenBuying(2);
        // The record is put into the source list by hand, as OpenBuying is given no items.
        g_session.AddCountToShopMirror(Item(5, kPotion, 0, 7), 1);
        Drop(mode, m_setup, kFromBuyingMirror, Item(5, kPotion, 0, 7), 7);
        EXPECT_EQ(Registered(5), 7);
        // The whole record has left the source list, seen by the empty record with index 0 that
        // comes back. A buying store moves all 7 at once and asks no count.
        EXPECT_EQ(g_session.GetShopMirrorItem(5).m_itemIndex, 0);
        EXPECT_TRUE(Boxes().empty());
        // Drop builds its own record, so the same item can be dropped again although the source
        // list no longer has it. The entry stays single and a message box says why.
        Drop(mode, m_setup, kFromBuyingMirror, Item(5, kPotion, 0, 7), 7);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0], GetMsgString(1729));
        EXPECT_EQ(g_session.GetShopSetupCount(), 1);
        // The press is sent to the window itself because OpenBuying does not place the two windows
        // apart.
        m_setup->OnLBtnDown(10, 50);
        EXPECT_EQ(mode.m_dragInfo.m_dragType, kFromBuyingSetup);
        m_mirror->DragAndDrop(50, 25, &mode.m_dragInfo);
        EXPECT_EQ(g_session.GetShopSetupCount(), 0);
        EXPECT_EQ(Mirrored(5), 7);
    });
}

struct BuyCase {
    const char* what;
    const char* price;
    const char* count;
    const char* limit;
    const char* name;
    // held is the count the player already has, carried as the entry's own count until OK replaces
    // it with the typed one; money is what the limit is checked against.
    int held, money;
    int refusal;  // the message text of the box, 0 when the request goes out
};

TEST_F(ShopSetup, TheBuyingStoreChecksPricesCountsTheLimitAndTheName) {
    // The typed count and the held one together must stay below 10,000: 9,000 + 1,000 is refused,
    // 8,999 + 1,000 goes out. The long numbers catch a parse that wraps: 99999999999 cut to 32
    // bits is 1215752191, less than the INT_MAX held, and would look affordable. The first case
    // also shows that price times count is not compared with the limit.
    const BuyCase cases[] = {
        {"the highest price and count", "99,990,000", "9,999", "1,000,000", "Stall", 0, 2000000, 0},
        {"a price one above", "99,990,001", "1", "1,000", "Stall", 0, 2000000, 1726},
        {"a price of 0", "0", "1", "1,000", "Stall", 0, 2000000, 1725},
        {"an emptied price box", "", "1", "1,000", "Stall", 0, 2000000, 1725},
        {"letters in the price", "12a", "1", "1,000", "Stall", 0, 2000000, 602},
        {"a price past 32 bits", "999999999999", "1", "1,000", "Stall", 0, 2000000, 1726},
        {"no count", "100", "0", "1,000", "Stall", 0, 2000000, 1727},
        {"the held count brought to 10,000", "100", "9,000", "1,000", "Stall", 1000, 2000000, 1728},
        {"the held count brought to 9,999", "100", "8,999", "1,000", "Stall", 1000, 2000000, 0},
        {"letters in the count", "100", "1x", "1,000", "Stall", 0, 2000000, 602},
        {"no limit", "100", "1", "0", "Stall", 0, 2000000, 1730},
        {"a limit above the money", "100", "1", "2,000,001", "Stall", 0, 2000000, 1731},
        {"a limit past 32 bits", "100", "1", "99999999999", "Stall", 0, INT_MAX, 1731},
        {"a limit of all the money", "100", "1", "2,000,000", "Stall", 0, 2000000, 0},
        {"no name", "100", "1", "1,000", "", 0, 2000000, 225},
    };
    for (const BuyCase& c : cases) {
        Sent().clear();
        Boxes().clear();
        g_session.ClearShopSetupList();
        // Set before the window opens, since the limit is checked against it when OK is pressed.
        g_session.m_money = c.money;
        InGame([&](CGameMode& mode) {
            OpenBuying(2);
            Drop(mode, m_setup, kFromBuyingMirror, Item(5, kPotion, 0, c.held), c.held);
            m_setup->m_priceEdits[0]->SetText(c.price);
            m_setup->m_countEdits[0]->SetText(c.count);
            m_setup->m_limitEdit->SetText(c.limit);
            m_setup->m_shopNameEdit->SetText(c.name);
            Ok();
            // A refusal stores nothing; the window stays either way until the server answers.
            if (c.refusal) EXPECT_EQ(Registered(5), c.held) << c.what;
            EXPECT_NE(windowMgr.GetWindow(WID_BUYINGSTOREMAKE), nullptr) << c.what;
        });
        windowMgr.RemoveAllWindows();
        if (c.refusal) {
            EXPECT_EQ(Count(0x0811), 0) << c.what;
            ASSERT_EQ(Boxes().size(), 1u) << c.what;
            const std::string name = Item(5, kPotion, 0, 0).GetDisplayName();
            // Messages 1725 to 1728 concern one entry and carry its item name. The others, such as
            // 602 for letters or 1731 for the limit, are compared as they stand.
            const bool named = c.refusal >= 1725 && c.refusal <= 1728;
            EXPECT_EQ(Boxes()[0], named ? item_wnd::MsgText(c.refusal, {name}) : std::string(GetMsgString(c.refusal)))
                << c.what;
            continue;
        }
        EXPECT_TRUE(Boxes().empty()) << c.what;
        const auto* p = Find(0x0811);
        ASSERT_NE(p, nullptr) << c.what;
        // [4..7] limit  [8] open  [9..88] name  [89..] item id, count, price
        ASSERT_EQ(p->size(), 97u) << c.what;
        EXPECT_EQ(PacketU16(*p, 2), 97) << c.what;
        EXPECT_EQ(PacketU32(*p, 4), Digits(c.limit)) << c.what;
        EXPECT_EQ((*p)[8], 1) << c.what;
        EXPECT_EQ(Text(*p, 9, 80), "Stall") << c.what;
        EXPECT_EQ(PacketU16(*p, 89), kPotion) << c.what;
        EXPECT_EQ(PacketU16(*p, 91), Digits(c.count)) << c.what;
        EXPECT_EQ(PacketU32(*p, 93), Digits(c.price)) << c.what;
    }
}

TEST_F(ShopSetup, ABuyingStoreWithoutItemsOrWithAChatRoomSendsNothing) {
    InGame([&](CGameMode&) {
        OpenBuying(2);
        m_setup->m_shopNameEdit->SetText("Stall");
        Ok();
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0], GetMsgString(1724));
        windowMgr.MakeWindow(WID_CHATROOM);
        // The set-up still has no items, yet the message is now the one about the chat room, so
        // that check comes before the item check. It also closes the window, which the refusal for
        // missing items did not.
        Ok();
        ASSERT_EQ(Boxes().size(), 2u);
        EXPECT_EQ(Boxes()[1], GetMsgString(587));
        EXPECT_EQ(windowMgr.GetWindow(WID_BUYINGSTOREMAKE), nullptr);
    });
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ShopSetup, VendingAsksAboutZeroAndHighPricesAndRefusesUnidentifiedItems) {
    struct Case {
        const char* what;
        const char* price;
        bool identified;
        int answer;   // the user's answer to a question
        int asked;    // the message text asked or refused with, 0 for none
        bool sent;
    };
    // Zero and too high a price are questions, so the same text is tried with both answers.
    // Missing identification and letters are plain refusals and their answer stays 0.
    const Case cases[] = {
        {"a price", "1,500", true, 0, 0, true},
        {"zero, answered no", "0,000", true, ID_NO, 604, false},
        {"zero, answered yes", "0,000", true, ID_YES, 604, true},
        {"too high, answered no", "150,000,000", true, ID_NO, 920, false},
        {"too high, answered yes", "150,000,000", true, ID_YES, 920, true},
        {"unidentified", "1,500", false, 0, 603, false},
        {"letters", "1,5x0", true, 0, 602, false},
    };
    for (const Case& c : cases) {
        Sent().clear();
        Boxes().clear();
        g_session.ClearCart();
        g_session.ClearShopSetupList();
        // Has to be set before OK, as the question is answered while the press is still being
        // handled.
        BoxAnswer() = c.answer;
        InGame([&](CGameMode& mode) {
            ItemInfo sword = Item(3, kSword, 4, 1);
            sword.m_isIdentified = c.identified ? 1 : 0;
            OpenVending(3, {sword});
            Drop(mode, m_setup, kFromMirror, sword, 1);
            m_setup->m_priceEdits[0]->SetText(c.price);
            m_setup->m_shopNameEdit->SetText("Blades");
            Ok();
            // Vending closes its window as soon as the request is sent, whereas the buying store
            // waits for the server. After a refusal or a "no" it stays open for another try.
            EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTSHOPMAKE) != nullptr, !c.sent) << c.what;
        });
        windowMgr.RemoveAllWindows();
        BoxAnswer() = 0;
        if (c.asked) {
            ASSERT_EQ(Boxes().size(), 1u) << c.what;
            EXPECT_EQ(Boxes()[0], GetMsgString(c.asked)) << c.what;
        } else {
            EXPECT_TRUE(Boxes().empty()) << c.what;
        }
        ASSERT_EQ(Count(0x01b2), c.sent ? 1 : 0) << c.what;
        if (!c.sent) continue;
        // [4..83] name  [84] open  [85..] index, count, price
        const auto& p = *Find(0x01b2);
        // A fixed part of 85 bytes and one record of 8. The record names the cart index, here 3,
        // where the buying store sends an item id.
        ASSERT_EQ(p.size(), 93u) << c.what;
        EXPECT_EQ(Text(p, 4, 80), "Blades") << c.what;
        EXPECT_EQ(p[84], 1) << c.what;
        EXPECT_EQ(PacketU16(p, 85), 3) << c.what;
        EXPECT_EQ(PacketU16(p, 87), 1) << c.what;
        // The price goes out as typed: after a "yes", 150,000,000 is sent uncut, though the sale
        // list in the chat shows the highest price instead.
        EXPECT_EQ(PacketU32(p, 89), Digits(c.price)) << c.what;
    }
}

TEST_F(ShopSetup, AnOpenedStallWritesItsSaleList) {
    g_session.m_money = 1234567;
    InGame([&](CGameMode& mode) {
        ChatProbe* chat = KeepChatProbe();
        OpenVending(3, {Item(3, kSword, 4, 1), Item(4, kShield, 5, 1)});
        Drop(mode, m_setup, kFromMirror, Item(3, kSword, 4, 1), 1);
        Drop(mode, m_setup, kFromMirror, Item(4, kShield, 5, 1), 1);
        // Above the highest price, so OK asks first and the list later shows 99,990,000. The
        // second price is typed without a comma and is still listed as 2,500, because the list
        // formats the number and does not copy the box's text.
        m_setup->m_priceEdits[0]->SetText("150,000,000");
        m_setup->m_priceEdits[1]->SetText("2500");
        m_setup->m_shopNameEdit->SetText("Blades");
        BoxAnswer() = ID_YES;
        Ok();
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTSHOPMAKE), nullptr);
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTMIRRORITEM), nullptr);
        // Lines with their colours in the order written: heading, one line for each row of the
        // set-up, the money held, closing rule.
        const std::vector<std::pair<std::string, std::uint32_t>> expected = {
            {"======================  SALE LIST  ======================", 0x96ffff},
            {"    " + Item(3, kSword, 4, 1).GetDisplayName() + "  :  99,990,000  Zell", 0x5affff},
            {"    " + Item(4, kShield, 5, 1).GetDisplayName() + "  :  2,500  Zell", 0x5affff},
            {"                                          Current Zell : 1,234,567 Z", 0x78ffff},
            {"============================ ============================", 0x96ffff},
        };
        ASSERT_EQ(chat->m_lines.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(chat->m_lines[i].text, expected[i].first) << i;
            EXPECT_EQ(chat->m_lines[i].colour, expected[i].second) << i;
        }
    });
    EXPECT_EQ(Count(0x01b2), 1);
}

TEST_F(ShopSetup, TheBuyListShowsCountsAbove9999As9999) {
    g_session.m_money = 5000;
    InGame([&](CGameMode& mode) {
        ChatProbe* chat = KeepChatProbe();
        OpenBuying(2);
        Drop(mode, m_setup, kFromBuyingMirror, Item(5, kPotion, 0, 0), 0);
        m_setup->m_priceEdits[0]->SetText("150,000,000");
        m_setup->m_countEdits[0]->SetText("10000");
        // Called directly, so the checks of OK do not run and values above the limits reach the
        // list. There 150,000,000 is shown as 99,990,000 and 10000 as 9,999.
        m_setup->PrintBuyList();
        ASSERT_EQ(chat->m_lines.size(), 4u);
        EXPECT_EQ(chat->m_lines[0].text, "======================  BUY LIST  ======================");
        EXPECT_EQ(chat->m_lines[1].text,
                  item_wnd::MsgText(1732, {Item(5, kPotion, 0, 0).GetDisplayName(), "99,990,000", "9,999"}));
        EXPECT_EQ(chat->m_lines[1].colour, 0x5affffu);
        EXPECT_EQ(chat->m_lines[2].text, "                                          Current Zell : 5,000 Z");
    });
}

TEST_F(ShopSetup, TheOpenedBuyingStoreWritesTheBuyListBeforeTheSetUpCloses) {
    g_session.m_money = 5000;
    InGame([&](CGameMode& mode) {
        ChatProbe* chat = KeepChatProbe();
        OpenBuying(2);
        Drop(mode, m_setup, kFromBuyingMirror, Item(5, kPotion, 0, 0), 0);
        m_setup->m_priceEdits[0]->SetText("300");
        m_setup->m_countEdits[0]->SetText("12");
        // [2..3] length 12  [4..7] account  [8..11] limit; no records
        const char opened[12] = {0x13, 0x08, 12, 0, 0, 0, 0, 0, static_cast<char>(0xe8), 0x03, 0, 0};
        mode.OnOwnBuyingStore(opened);
        EXPECT_EQ(windowMgr.GetWindow(WID_BUYINGSTOREMAKE), nullptr);
        EXPECT_EQ(windowMgr.GetWindow(WID_BUYINGSTOREMIRRORITEM), nullptr);
        ASSERT_EQ(chat->m_lines.size(), 4u);
        EXPECT_EQ(chat->m_lines[0].text, "======================  BUY LIST  ======================");
        // The packet has no records, so 300 and 12 can come only from the set-up's boxes. The list
        // therefore has to be written before the windows are closed.
        EXPECT_EQ(chat->m_lines[1].text, item_wnd::MsgText(1732, {Item(5, kPotion, 0, 0).GetDisplayName(), "300", "12"}));
    });
}

TEST_F(ShopSetup, AnEmptiedPriceBoxIsRefusedOnlyInServiceTwo) {
    for (int service : {0, 2}) {
        Sent().clear();
        Boxes().clear();
        g_session.ClearCart();
        g_serviceType = service;
        BoxAnswer() = ID_YES;
        InGame([&](CGameMode& mode) {
            OpenVending(3, {Item(3, kSword, 4, 1)});
            Drop(mode, m_setup, kFromMirror, Item(3, kSword, 4, 1), 1);
            m_setup->m_priceEdits[0]->SetText("100");
            // The second row has a box but no item. Service 0 ignores it and sends the request;
            // service 2 refuses with the same message as for letters.
            m_setup->m_priceEdits[1]->SetText("");
            m_setup->m_shopNameEdit->SetText("Blades");
            Ok();
        });
        windowMgr.RemoveAllWindows();
        BoxAnswer() = 0;
        EXPECT_EQ(Count(0x01b2), service == 2 ? 0 : 1) << service;
        if (service == 2) {
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0], GetMsgString(602));
        }
    }
    g_serviceType = 0;
}

}  // namespace
