// The storage window, its seven category sub-windows and the find window as
// the manager makes them under a game mode: the categories, the drops from the
// inventory and the cart, the name sort and its way back, the resize steps,
// the search by composed name, and the sub-windows and find window following
// the check boxes, the close button and deletion from outside.
#include <gtest/gtest.h>

#include "session/ModeMsgId.h"
#include "session/tables/ItemTables.h"
#include "tests/wnd/item/ItemWndFixture.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIItemStoreFindWnd.h"
#include "wnd/item/UIItemStoreSubWnd.h"
#include "wnd/item/UIItemStoreWnd.h"
#include "wnd/item/UIItemWnd.h"

using namespace item_test;

namespace {

// The names are picked for their order: "Apple" is the start of "Apple Pie", and "apple" differs
// from it only in case.
constexpr int kApple = 7001, kApplePie = 7002, kZebra = 7003, kLowApple = 7004, kBow = 7005;

// Prepares the storage, the window records and a few named items for the tests. All of these are
// globals, so each test begins by clearing what an earlier one may have changed.
class StoreWindows : public ItemWndFixture {
protected:
    void SetUp() override {
        ItemWndFixture::SetUp();
        g_session.ClearStorage();
        g_session.SetArrowIndex(0);
        SetDefaultWndInfo(WndInfoKind::ItemStore, &ITEMSTOREWNDINFO);
        for (int i = 0; i < 7; ++i) SetDefaultWndInfo(WndInfoKind::ItemStoreSub, &ITEMSTOREWNDINFO.sub[i], i);
        SetDefaultWndInfo(WndInfoKind::ItemStoreFind, &ITEMSTOREFINDWNDINFO);
        SetDefaultWndInfo(WndInfoKind::Item, &ITEMWNDINFO);
        const std::pair<int, const char*> names[] = {
            {kApple, "Apple"}, {kApplePie, "Apple Pie"}, {kZebra, "Zebra"}, {kLowApple, "apple"}, {kBow, "Bow"}};
        // Indexing the table creates the entry where there is none. TearDown erases these ids
        // whole, so they must not be ids that other tests rely on.
        for (const auto& n : names) g_itemTable[n.first].identifiedName = n.second;
    }
    void TearDown() override {
        for (int id : {kApple, kApplePie, kZebra, kLowApple, kBow}) g_itemTable.erase(id);
        g_session.ClearStorage();
        ItemWndFixture::TearDown();
    }
    static UIItemStoreWnd* Store() {
        auto* store = dynamic_cast<UIItemStoreWnd*>(windowMgr.MakeWindow(WID_ITEMSTORE));
        // An ASSERT can only be used in a function returning void, so this check does not stop the
        // test: after a failure the caller still gets the null pointer.
        EXPECT_NE(store, nullptr);
        return store;
    }
    // Keeps the order of the window's list, so comparing the result checks the sorting as well as
    // the contents.
    static std::vector<int> Ids(const UIItemGridWnd* window) {
        std::vector<int> ids;
        for (const ItemInfo& item : window->m_itemList) ids.push_back(item.GetItemId());
        return ids;
    }
    // Null when no count box has been made. One that exists may still be hidden, so callers look
    // at m_show too.
    static UIItemDropCntWnd* CountBox() { return static_cast<UIItemDropCntWnd*>(windowMgr.GetWindow(WID_ITEMDROPCNT)); }
};

TEST(StoreCategories, EachTypeBelongsToOneTabOrNone) {
    // The position is the item type and the value its tab: type 6 goes to tab 5 and type 15 to tab
    // 3. The last two, 20 and 21, have no tab.
    const int expected[] = {0, 0, 0, 6, 2, 3, 5, 6, 3, 3, 4, 2, 2, 2, 2, 3, 4, 4, 1, 4, -1, -1};
    for (int type = 0; type < 22; ++type) EXPECT_EQ(UIItemStoreWnd::StoreCategory(type), expected[type]) << type;
}

TEST_F(StoreWindows, TabsFilterTheStoredItems) {
    g_session.AddStorageItem(Item(1, 501, 0, 5));
    g_session.AddStorageItem(Item(2, 1301, 15, 1));
    g_session.AddStorageItem(Item(3, 9999, 20, 1));
    g_session.AddStorageItem(Item(4, 4001, 6, 1));
    InGame([&](CGameMode&) {
        UIItemStoreWnd* store = Store();
        // The stored types 0, 15 and 6 land in tabs 0, 3 and 5. Item 9999 has type 20 and so shows
        // in none of them.
        const std::vector<std::vector<int>> byTab = {{501}, {}, {}, {1301}, {}, {4001}, {}};
        for (int tab = 0; tab < 7; ++tab) {
            store->SendMsg(nullptr, UM_TABCHANGED, tab, 0, 0);
            EXPECT_EQ(Ids(store), byTab[tab]) << tab;
        }
        // There are only tabs 0 to 6, so 9 is ignored and the last tab of the loop stays current.
        store->SendMsg(nullptr, UM_TABCHANGED, 9, 0, 0);
        EXPECT_EQ(store->m_curTab, 6);
        store->SendMsg(nullptr, UM_SETITEMCOUNT, 4, 300, 0);
        EXPECT_EQ(store->m_countText, "4/300");
    });
}

// The drag kinds are 1 for the inventory, 2 for the equipment, 6 for the storage and 9 for the
// cart. Only 1 and 9 may be dropped here, each with its own packet.
TEST_F(StoreWindows, DropsFromTheInventoryAndTheCart) {
    struct Case {
        const char* what;
        int kind;
        int index;
        int count;
        bool arrowEquipped;
        std::uint16_t packet;  // sent at once, or 0
        bool asksCount;
        bool errorBox;
    };
    // A count of 1 is sent before the arrows are looked at, so one equipped arrow goes out while
    // 40 are refused. The refusal goes by index alone, which is why a cart stack that happens to
    // have index 9 is turned down as well.
    const Case cases[] = {
        {"one potion from the inventory goes at once", 1, 5, 1, false, 0x0094, false, false},
        {"a stack from the inventory asks the count", 1, 5, 7, false, 0, true, false},
        {"one piece from the cart goes at once", 9, 5, 1, false, 0x0129, false, false},
        {"a stack from the cart asks the count", 9, 5, 7, false, 0, true, false},
        {"the equipped arrows are refused", 1, 9, 40, true, 0, false, true},
        {"a cart stack with the arrows' index is refused too", 9, 9, 40, true, 0, false, true},
        {"one equipped arrow is left to the server", 1, 9, 1, true, 0x0094, false, false},
        {"an arrow index naming nothing asks the count", 1, 9, 40, false, 0, true, false},
        {"an equipment item is refused", 2, 5, 1, false, 0, false, false},
        {"a storage item is refused", 6, 5, 1, false, 0, false, false},
    };
    for (const Case& c : cases) {
        // The sent packets and the message boxes pile up across cases, and the counts below are
        // exact, so both are emptied for each one.
        Sent().clear();
        Boxes().clear();
        g_session.ClearInventory();
        g_session.AddInventoryItemQuiet(Item(5, 501, 0, 7));
        // The arrow index is 9 in every case. Only the next line decides whether an item stands
        // behind it.
        g_session.SetArrowIndex(9);
        if (c.arrowEquipped) g_session.AddInventoryItemQuiet(Item(9, 1750, 10, 40));
        InGame([&](CGameMode& mode) {
            UIItemStoreWnd* store = Store();
            // The dragged item is always 501 with type 0, even for index 9, so a refusal cannot
            // come from the dragged item's own type.
            mode.BeginItemDrag(c.kind, Item(c.index, 501, 0, c.count), c.count, -1);
            store->DragAndDrop(50, 30, &mode.m_dragInfo);
            const bool shown = CountBox() && CountBox()->m_show;
            EXPECT_EQ(shown, c.asksCount) << c.what;
            if (shown) {
                EXPECT_EQ(CountBox()->m_state, UIItemDropCntWnd::kStorage) << c.what;
            }
            // With no count to ask for, the drag must be over, whether the item was sent or
            // refused.
            if (!shown) {
                EXPECT_EQ(mode.m_dragInfo.m_dragType, 0) << c.what;
            }
        });
        // Takes the count box down too, or the next case could find this one's still showing.
        windowMgr.RemoveAllWindows();
        EXPECT_EQ(Boxes().size(), c.errorBox ? 1u : 0u) << c.what;
        if (c.errorBox && !Boxes().empty()) {
            EXPECT_EQ(Boxes()[0], GetMsgString(657)) << c.what;
        }
        // Adding up both ids also proves that the other packet was not sent: the sum is 1 and the
        // expected one is looked up below.
        EXPECT_EQ(Count(0x0094) + Count(0x0129), c.packet ? 1 : 0) << c.what;
        if (c.packet == 0x0094) {
            const auto* p = Find(0x0094);
            ASSERT_NE(p, nullptr);
            // The offsets count from the two-byte id. A filler byte follows it, so the index lies
            // at 3 and 4, low byte first, and the count begins at 15.
            EXPECT_EQ((*p)[3] | (*p)[4] << 8, c.index) << c.what;
            EXPECT_EQ((*p)[15], c.count) << c.what;
        }
        if (c.packet == 0x0129) {
            const auto* p = Find(0x0129);
            ASSERT_NE(p, nullptr);
            // The cart's packet has no filler: the index follows the id directly and the count
            // begins at 4.
            EXPECT_EQ((*p)[2] | (*p)[3] << 8, c.index) << c.what;
            EXPECT_EQ((*p)[4], c.count) << c.what;
        }
    }
}

TEST_F(StoreWindows, AStackThroughTheCountBoxAndAStoredItemDraggedOut) {
    g_session.AddInventoryItemQuiet(Item(5, 501, 0, 7));
    g_session.AddStorageItem(Item(3, 502, 0, 12));
    InGame([&](CGameMode& mode) {
        UIItemStoreWnd* store = Store();
        // Moved clear of the inventory at the left edge, so that the drop point falls on the
        // storage.
        store->Move(300, 0);
        auto* inventory = static_cast<UIItemWnd*>(windowMgr.MakeWindow(WID_ITEM));
        inventory->Move(0, 0);
        DragTo(mode, inventory, 50, 25, store, 50, 30);
        ASSERT_TRUE(CountBox() && CountBox()->m_show);
        CountBox()->m_countEdit->SetText("9");  // more than carried: the carried 7 go
        CountBox()->m_countEdit->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0);
        // Out of storage onto the inventory: kind 6 with the stored count.
        store->OnLBtnDown(50, 30);
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 6);
        EXPECT_EQ(mode.m_dragInfo.m_dragIndex, 3);
        EXPECT_EQ(mode.m_dragInfo.m_dragCount, 12);
        // Ends the first drag, so that a drag type of 0 after the next press can only mean that
        // nothing was picked up.
        mode.SendMsg(MM_CANCEL_DRAG, 0, 0, 0);
        // The cells start at 17 and are 32 high. With 8 rows they end at 273, and the press at 274
        // lies just beneath them.
        store->OnLBtnDown(50, 17 + 32 * store->m_rows + 1);  // below the cells: nothing
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0);
    });
    const auto* p = Find(0x0094);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ((*p)[3], 5);
    EXPECT_EQ((*p)[15], 7);
}

TEST_F(StoreWindows, SortingByNameAndBack) {
    for (int i : {0, 1, 2, 3}) {
        const int ids[] = {kZebra, kApplePie, kLowApple, kApple};
        g_session.AddStorageItem(Item(10 + i, ids[i], 0, 1));
    }
    InGame([&](CGameMode&) {
        UIItemStoreWnd* store = Store();
        // Opened before the sort, because the test also checks that an open sub-window is
        // reordered along with the storage.
        store->m_subWndChecks[0]->SetCheck(1);
        auto* sub = dynamic_cast<UIItemStoreSubWnd*>(store->m_subWnds[0]);
        ASSERT_NE(sub, nullptr);
        const std::vector<int> stored = {kZebra, kApplePie, kLowApple, kApple};
        // The comparison goes by character code: "Apple" comes before the longer "Apple Pie", and
        // lower case follows all capitals, which puts "apple" behind "Zebra".
        const std::vector<int> sorted = {kApple, kApplePie, kZebra, kLowApple};
        EXPECT_EQ(Ids(store), stored);
        store->SendMsg(nullptr, UM_COMMAND, ID_SORT, 0, 0);
        EXPECT_EQ(Ids(store), sorted);
        EXPECT_EQ(Ids(sub), sorted);
        // The two buttons share one place, 24 above the bottom edge. The one not in use is parked
        // 100 lower, outside the window.
        EXPECT_EQ(store->m_buttons[3]->m_y, store->m_h - 24);  // back in view, sort below the edge
        EXPECT_EQ(store->m_buttons[1]->m_y, store->m_h + 76);
        // A newly stored item keeps the sorted order.
        g_session.AddStorageItem(Item(20, kBow, 0, 1));
        EXPECT_EQ(Ids(store), (std::vector<int>{kApple, kApplePie, kBow, kZebra, kLowApple}));
        EXPECT_EQ(Ids(sub), Ids(store));
        store->SendMsg(nullptr, UM_COMMAND, ID_BACK, 0, 0);
        // The stored order was kept through the sort, and the bow added meanwhile takes its place
        // at the end.
        EXPECT_EQ(Ids(store), (std::vector<int>{kZebra, kApplePie, kLowApple, kApple, kBow}));
        EXPECT_EQ(Ids(sub), Ids(store));
        EXPECT_EQ(store->m_buttons[1]->m_y, store->m_h - 24);
    });
}

TEST_F(StoreWindows, ResizeStepsOfTheStorageAndItsSubWindows) {
    struct Case {
        int screenH, w, h, width, height;
    };
    // Heights are 74 plus 32 for each row, rounded down: 361 still gives 8 rows and 330, while 362
    // gives 9. Eight rows is the least, and on a 600-high screen 999 is cut to 10 rows, 394.
    // Widths step by 32 as well, between 248 and 312.
    const Case store[] = {{768, 280, 340, 280, 330}, {768, 280, 361, 280, 330}, {768, 280, 362, 280, 362},
                          {600, 280, 999, 280, 394}, {768, 100, 100, 248, 330}, {768, 999, 400, 312, 394}};
    // The sub-windows use the same step of 32 from a smallest size of 140 x 145, so 172 x 192
    // becomes 172 x 177. The largest is 300 x 305.
    const Case sub[] = {{768, 400, 400, 300, 305}, {768, 150, 150, 140, 145}, {768, 172, 192, 172, 177}};
    for (const Case& c : store) {
        windowMgr.SetScreenSize(800, c.screenH);
        InGame([&](CGameMode&) {
            UIItemStoreWnd* w = Store();
            w->SendMsg(nullptr, UM_RESIZE, 3, c.w, c.h);
            EXPECT_EQ(w->m_w, c.width) << c.w << " x " << c.h;
            EXPECT_EQ(w->m_h, c.height) << c.w << " x " << c.h;
            EXPECT_EQ(w->m_rows, (c.height - 74) / 32);
            // The check boxes hang from the bottom edge, so they must be moved with every change
            // of height.
            EXPECT_EQ(w->m_subWndChecks[6]->m_y, c.height - 55);
            w->SendMsg(nullptr, UM_RESIZE, 7, 400, 600);  // the corner grip is not this window's
            EXPECT_EQ(w->m_h, c.height);
        });
        windowMgr.RemoveAllWindows();
    }
    // The last storage case may leave another height behind, and the sub-window cases are meant
    // for 768.
    windowMgr.SetScreenSize(800, 768);
    for (const Case& c : sub) {
        InGame([&](CGameMode&) {
            UIWindow* w = windowMgr.MakeWindow(WID_ITEMSTORESUB2);
            // Grip 7, which the storage window ignores, does resize a sub-window, in both
            // directions at once.
            w->SendMsg(nullptr, UM_RESIZE, 7, c.w, c.h);
            EXPECT_EQ(w->m_w, c.width) << c.w << " x " << c.h;
            EXPECT_EQ(w->m_h, c.height) << c.w << " x " << c.h;
        });
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(StoreWindows, TheFindWindowListsNamesHoldingTheText) {
    // The search runs over the composed name, refinement included. "+1" is thus found in +1, +10
    // and +19, indexes 31 to 33, but not in +2.
    const int refines[] = {0, 1, 10, 19, 2};
    for (int i = 0; i < 5; ++i) {
        ItemInfo bow = Item(30 + i, kBow, 5, 1);
        bow.m_refiningLevel = refines[i];
        g_session.AddStorageItem(bow);
    }
    g_session.AddStorageItem(Item(40, kApple, 20, 1));  // a type of no category
    struct Case {
        const char* text;
        std::vector<int> indexes;
    };
    // Case counts, so "bow" finds nothing, yet the find window still opens with an empty list.
    // "Apple" finds the item of no category, so the search is not bound to the current tab.
    const Case cases[] = {
        {"+1", {31, 32, 33}}, {"Bow", {30, 31, 32, 33, 34}}, {"bow", {}}, {"Apple", {40}}, {"+19", {33}},
    };
    for (const Case& c : cases) {
        InGame([&](CGameMode&) {
            UIItemStoreWnd* store = Store();
            store->m_findEdit->SetText(c.text);
            store->SendMsg(nullptr, UM_RETURN, 0, 0, 0);  // Enter runs the find command
            auto* find = dynamic_cast<UIItemStoreFindWnd*>(windowMgr.GetWindow(WID_ITEMSTOREFIND));
            ASSERT_NE(find, nullptr) << c.text;
            EXPECT_EQ(store->m_findWnd, find);
            std::vector<int> indexes;
            for (const ItemInfo& item : find->m_itemList) indexes.push_back(item.m_itemIndex);
            EXPECT_EQ(indexes, c.indexes) << c.text;
            EXPECT_STREQ(store->m_findEdit->GetText(), "") << c.text;
        });
        windowMgr.RemoveAllWindows();
    }
    InGame([&](CGameMode&) {  // an empty search opens nothing
        Store()->SendMsg(nullptr, UM_COMMAND, ID_FIND, 0, 0);
        EXPECT_EQ(windowMgr.GetWindow(WID_ITEMSTOREFIND), nullptr);
    });
}

// The find window may be closed by Escape or any other DeleteWindow: the storage
// window forgets it then, and its later rebuilds and sorts do not reach it.
TEST_F(StoreWindows, TheFindWindowIsForgottenWhenItIsDeleted) {
    g_session.AddStorageItem(Item(30, kBow, 5, 1));
    InGame([&](CGameMode& mode) {
        UIItemStoreWnd* store = Store();
        store->m_findEdit->SetText("Bow");
        store->SendMsg(nullptr, UM_COMMAND, ID_FIND, 0, 0);
        ASSERT_NE(store->m_findWnd, nullptr);
        EXPECT_TRUE(windowMgr.DeleteWindow(WID_ITEMSTOREFIND));
        EXPECT_EQ(store->m_findWnd, nullptr);
        // Until this update the deleted window may still exist. After it, a pointer kept by the
        // storage window would dangle, and the add and the sort below would use it.
        mode.OnUpdate();  // the pending delete is carried out
        g_session.AddStorageItem(Item(31, kApple, 0, 1));
        store->SendMsg(nullptr, UM_COMMAND, ID_SORT, 0, 0);
        // The storage shows tab 0, where only the apple of type 0 belongs. The bow has type 5 and
        // is filed under tab 3.
        EXPECT_EQ(store->m_itemList.size(), 1u);
        store->m_findEdit->SetText("Apple");
        store->SendMsg(nullptr, UM_COMMAND, ID_FIND, 0, 0);
        ASSERT_NE(store->m_findWnd, nullptr);
        EXPECT_EQ(store->m_findWnd, windowMgr.GetWindow(WID_ITEMSTOREFIND));
    });
}

TEST_F(StoreWindows, SubWindowsFollowTheirBoxesAndTheRecord) {
    // The storage record's default place (360, 200) at 330 high lies on an 800 x 600 screen.
    windowMgr.SetScreenSize(800, 600);
    g_session.AddStorageItem(Item(1, 501, 0, 5));
    g_session.AddStorageItem(Item(4, 4001, 6, 1));
    InGame([&](CGameMode&) {
        UIItemStoreWnd* store = Store();
        store->m_subWndChecks[5]->SetCheck(1);
        store->m_subWndChecks[0]->SetCheck(1);
        auto* cards = dynamic_cast<UIItemStoreSubWnd*>(windowMgr.GetWindow(WID_ITEMSTORESUB5));
        ASSERT_NE(cards, nullptr);
        EXPECT_EQ(Ids(cards), std::vector<int>{4001});
        // One bit for each open sub-window: 0x20 for number 5 and 0x01 for number 0.
        EXPECT_EQ(ITEMSTOREWNDINFO.subWnd, 0x21);
        store->m_subWndChecks[0]->SetCheck(0);  // unchecking closes it
        EXPECT_EQ(windowMgr.GetWindow(WID_ITEMSTORESUB0), nullptr);
        EXPECT_EQ(ITEMSTOREWNDINFO.subWnd, 0x20);
        windowMgr.DeleteWindow(WID_ITEMSTORESUB5);  // as Escape does: the box follows
        EXPECT_EQ(store->m_subWndChecks[5]->m_state, 0);
        EXPECT_EQ(store->m_subWnds[5], nullptr);
        EXPECT_EQ(ITEMSTOREWNDINFO.subWnd, 0);
    });
    windowMgr.RemoveAllWindows();
    // Reopening the storage with sub-window 5 recorded as open puts it back where it was.
    ITEMSTOREWNDINFO.subWnd = 0x20;
    // Position, then size. The size is one of the sub-window's own steps, 140 + 32 by 145 + 32.
    // The record has to be filled before Store() below, which opens the sub-windows it names.
    ITEMSTOREWNDINFO.sub[5] = {120, 130, 172, 177};
    InGame([&](CGameMode&) {
        UIItemStoreWnd* store = Store();
        EXPECT_EQ(store->m_subWndChecks[5]->m_state, 1);
        UIWindow* cards = windowMgr.GetWindow(WID_ITEMSTORESUB5);
        ASSERT_NE(cards, nullptr);
        EXPECT_EQ(cards->m_x, 120);
        EXPECT_EQ(cards->m_y, 130);
        EXPECT_EQ(cards->m_w, 172);
        EXPECT_EQ(cards->m_h, 177);
        // The close button closes every companion and asks the server.
        store->m_findEdit->SetText("5");
        store->SendMsg(nullptr, UM_COMMAND, ID_FIND, 0, 0);
        store->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        // Relies on the ids of the seven sub-windows and the find window following one another
        // without a gap.
        for (int id = WID_ITEMSTORESUB0; id <= WID_ITEMSTOREFIND; ++id) EXPECT_EQ(windowMgr.GetWindow(id), nullptr) << id;
        EXPECT_EQ(store->m_findWnd, nullptr);
        EXPECT_EQ(ITEMSTOREWNDINFO.subWnd, 0);
        EXPECT_EQ(windowMgr.GetWindow(WID_ITEMSTORE), store);  // until the server's notice
    });
    EXPECT_EQ(Count(0x0193), 1);
}

TEST_F(StoreWindows, SubWindowsTakeDropsAndDragOut) {
    g_session.AddStorageItem(Item(3, 502, 0, 12));
    g_session.AddCartItem(Item(8, 503, 0, 1));
    InGame([&](CGameMode& mode) {
        // Made without a storage window, so the sub-window has to handle drops and drags by
        // itself.
        UIWindow* sub = windowMgr.MakeWindow(WID_ITEMSTORESUB0);
        mode.BeginItemDrag(9, Item(8, 503, 0, 1), 1, -1);
        sub->DragAndDrop(30, 30, &mode.m_dragInfo);
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0);
        // The icons begin at x = 20, so 19 is the last column that picks nothing up and 20 the
        // first that does.
        sub->OnLBtnDown(19, 30);  // left of the icons
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0);
        sub->OnLBtnDown(20, 30);
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 6);
        EXPECT_EQ(mode.m_dragInfo.m_dragCount, 12);
    });
    // A single piece from the cart is sent at once, just as when it is dropped on the storage
    // window.
    EXPECT_EQ(Count(0x0129), 1);
}

}  // namespace
