// The item grid as the inventory shows it: hit tests, the hidden pet egg,
// scrolling, the resize steps, tabs, the placement record and double clicks.
#include <gtest/gtest.h>

#include "tests/wnd/item/ItemWndFixture.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/item/UIItemWnd.h"

using namespace item_test;

namespace {

// Drives the inventory window through hit tests and window messages, then checks its fields, the
// shared placement record ITEMWNDINFO and the packets and boxes the fixture records. Tests usually
// fill the session first and make the window after; one that refills the session under an open
// window sends UM_REFRESHITEM before looking again. The geometry behind the numbers is 32-pixel
// cells starting at (40, 17), with 56 pixels of width and 38 of height outside the cells.
class ItemGrid : public ItemWndFixture {
protected:
    // The inventory made by the manager, at its default 280 x 120 (7 columns, 2 rows).
    static UIItemWnd* Inventory() {
        // ITEMWNDINFO is global and outlives a window, so it is reset here; otherwise a size, tab
        // or fold stored by an earlier window would carry over.
        SetDefaultWndInfo(WndInfoKind::Item, &ITEMWNDINFO);
        return static_cast<UIItemWnd*>(windowMgr.MakeWindow(WID_ITEM));
    }
    // Gives position i the index i + 2, so a position cannot pass for an index and 0 stays free to
    // mean no record. It changes only the session, not a window already open.
    static void FillInventory(int n, int eggAt = -1) {
        g_session.ClearInventory();
        for (int i = 0; i < n; ++i) {
            ItemInfo item = Item(i + 2, i == eggAt ? 9001 : 501 + i, 0, 1);
            if (i == eggAt) item.m_isDamaged = 1;  // the egg of the pet that is out
            g_session.AddInventoryItemQuiet(item);
        }
    }
};

TEST_F(ItemGrid, PointsMapToRecordsByTheCellRule) {
    FillInventory(14);
    UIItemWnd* wnd = Inventory();
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(wnd->m_w, 280);
    ASSERT_EQ(wnd->m_columns, 7);
    ASSERT_EQ(wnd->m_rows, 2);
    // The two lookups differ at the right edge. GetItemAtPoint finds nothing at x 262, while
    // GetListPosAtPoint still answers there and holds the column to the last one: (275, 50) works
    // out as column 7 of row 1 but gives 7 + 6 = 13.
    struct Case {
        int x, y;
        int atPoint;  // index of GetItemAtPoint's record, 0 none
        int listPos;  // GetListPosAtPoint
    };
    const Case cases[] = {
        {40, 17, 2, 0},        {71, 48, 2, 0},        {72, 49, 10, 8},      {40 + 32 * 6, 49, 15, 13},
        {259, 17, 8, 6},       {262, 17, 0, 6},       {39, 20, 0, -1},     {50, 16, 0, -1},
        {50, 17 + 64, 0, -1},  {275, 50, 0, 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wnd->GetItemAtPoint(c.x, c.y).m_itemIndex, c.atPoint) << c.x << "," << c.y;
        EXPECT_EQ(wnd->GetListPosAtPoint(c.x, c.y), c.listPos) << c.x << "," << c.y;
    }
    // Positions run from 0 to 13 here; one past either end gives a record of index 0.
    EXPECT_EQ(wnd->GetItemByListPos(14).m_itemIndex, 0);
    EXPECT_EQ(wnd->GetItemByListPos(-1).m_itemIndex, 0);
}

TEST_F(ItemGrid, FourteenRecordsFitAFifteenthScrolls) {
    FillInventory(14);
    UIItemWnd* wnd = Inventory();
    EXPECT_EQ(wnd->m_isScrollable, 0);
    FillInventory(15);
    wnd->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
    // 15 records need three rows and two are visible, so the last start row is 1.
    EXPECT_EQ(wnd->m_isScrollable, 1);
    EXPECT_EQ(wnd->m_scrollBar->m_maxPos, 1);
    // The message returns the rows really moved: 5 are asked for, 1 is left.
    EXPECT_EQ(wnd->SendMsg(wnd->m_scrollBar, UM_SCROLLROWS, 5, 0, 0), 1);
    EXPECT_EQ(wnd->m_startRow, 1);
    EXPECT_EQ(wnd->GetItemAtPoint(40, 17).m_itemIndex, 2 + 7);
}

TEST_F(ItemGrid, TheOutPetsEggTakesNoCellButCountsInTheSkip) {
    // The egg sits at position 2 with index 4; the 20 records leave room to scroll.
    FillInventory(20, 2);
    UIItemWnd* wnd = Inventory();
    EXPECT_EQ(wnd->GetListPosAtPoint(40 + 64, 17), 3);  // cell 2 is taken by position 3
    EXPECT_EQ(wnd->GetItemAtPoint(40 + 64, 17).m_itemIndex, 5);
    wnd->SendMsg(wnd->m_scrollBar, UM_SCROLLROWS, 1, 0, 0);
    EXPECT_EQ(wnd->GetListPosAtPoint(40, 17), 7);  // one row skips seven positions, the egg among them
}

TEST_F(ItemGrid, ResizeStepsToWholeCells) {
    struct Case {
        int w, h, width, height, columns, rows;
    };
    // Columns are (w - 56) / 32 rounded down and held to 6 to 8, rows (h - 38) / 32 held to 2 to
    // 6. So 311 x 197 gives 7 and 4, one pixel short of the 8 and 5 that 312 x 198 reaches.
    const Case cases[] = {{500, 500, 312, 230, 8, 6}, {100, 50, 248, 102, 6, 2}, {290, 150, 280, 134, 7, 3},
                          {311, 197, 280, 166, 7, 4}, {312, 198, 312, 198, 8, 5}};
    UIItemWnd* wnd = Inventory();
    for (const Case& c : cases) {
        wnd->SendMsg(nullptr, UM_RESIZE, 7, c.w, c.h);
        EXPECT_EQ(wnd->m_w, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(wnd->m_h, c.height) << c.w << "x" << c.h;
        EXPECT_EQ(wnd->m_columns, c.columns);
        EXPECT_EQ(wnd->m_rows, c.rows);
        EXPECT_EQ(wnd->m_scrollBar->m_x, c.width - 15);
        // The bar is as tall as the visible rows, 32 pixels each.
        EXPECT_EQ(wnd->m_scrollBar->m_h, c.height - 38);
        EXPECT_EQ(wnd->m_closeButton->m_x, c.width - 14);
    }
    wnd->SendMsg(nullptr, UM_RESIZE, 3, 500, 500);  // only the corner grip resizes
    EXPECT_EQ(wnd->m_w, 312);
}

TEST_F(ItemGrid, PagesAndWheelMoveByTheVisibleRows) {
    FillInventory(56);  // 8 rows of 7
    UIItemWnd* wnd = Inventory();
    wnd->SendMsg(nullptr, UM_RESIZE, 7, 280, 166);  // 4 rows
    // A page is the visible rows less one, so one row of the old page stays in view: 4 rows move
    // by 3.
    EXPECT_EQ(wnd->SendMsg(wnd->m_scrollBar, UM_SCROLLPAGEDOWN, 0, 0, 0), 3);
    EXPECT_EQ(wnd->SendMsg(wnd->m_scrollBar, UM_SCROLLPAGEDOWN, 0, 0, 0), 1);  // clamped to 4
    EXPECT_EQ(wnd->m_startRow, 4);
    EXPECT_EQ(wnd->SendMsg(wnd->m_scrollBar, UM_SCROLLPAGEUP, 0, 0, 0), -3);
    FillInventory(105);  // 15 rows
    wnd->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
    struct Case {
        int height, step;
    };
    // Heights 134, 102 and 230 show 3, 2 and 6 rows.
    for (const Case& c : {Case{134, 2}, Case{102, 1}, Case{230, 3}}) {
        wnd->SendMsg(nullptr, UM_RESIZE, 7, 280, c.height);
        // Scrolling far past the top clamps to row 0, so each case measures its step from there.
        wnd->SendMsg(wnd->m_scrollBar, UM_SCROLLROWS, -100, 0, 0);
        wnd->OnWheel(-120);
        EXPECT_EQ(wnd->m_startRow, c.step) << c.height;
        wnd->OnWheel(120);
        EXPECT_EQ(wnd->m_startRow, 0) << c.height;
    }
}

TEST_F(ItemGrid, TabsListTheirTypesAndNeverAnEmptyIndex) {
    g_session.ClearInventory();
    for (int type = 0; type <= 20; ++type) g_session.AddInventoryItemQuiet(Item(100 + type, 501 + type, type, 1));
    // Type 0 belongs to the first tab, so this record would add a second 0 to that list if index 0
    // were not left out.
    g_session.AddInventoryItemQuiet(Item(0, 700, 0, 1));
    UIItemWnd* wnd = Inventory();
    // The lists keep the order of the inventory, here rising by type. Type 20 was added too but is
    // in none of the tabs.
    const std::vector<int> tabs[] = {{0, 1, 2, 18}, {4, 5, 8, 9, 11, 12, 13, 14, 15}, {3, 6, 7, 10, 16, 17, 19}};
    for (int tab = 0; tab < 3; ++tab) {
        wnd->SendMsg(nullptr, UM_TABCHANGED, tab, 0, 0);
        std::vector<int> types;
        for (const ItemInfo& item : wnd->m_itemList) types.push_back(item.m_itemType);
        EXPECT_EQ(types, tabs[tab]) << tab;
    }
    // A tab number out of range is ignored and the last tab stays chosen.
    wnd->SendMsg(nullptr, UM_TABCHANGED, 7, 0, 0);
    EXPECT_EQ(wnd->m_curTab, 2);
}

TEST_F(ItemGrid, TheRecordSetsUpTabSizeAndFold) {
    SetDefaultWndInfo(WndInfoKind::Item, &ITEMWNDINFO);
    ITEMWNDINFO.x = 10;
    ITEMWNDINFO.y = 20;
    ITEMWNDINFO.w = 312;
    // 17 is the folded height; orgHeight holds the height to unfold to, 38 + 4 x 32 = 166.
    ITEMWNDINFO.h = 17;
    ITEMWNDINFO.orgHeight = 166;
    ITEMWNDINFO.curTab = 1;
    // Made directly, since Inventory() would first overwrite the record set up above.
    auto* wnd = static_cast<UIItemWnd*>(windowMgr.MakeWindow(WID_ITEM));
    EXPECT_EQ(wnd->m_curTab, 1);
    EXPECT_EQ(wnd->m_h, 17);  // kept folded
    EXPECT_EQ(wnd->m_w, 312);
    wnd->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
    EXPECT_EQ(wnd->m_h, 166);
    EXPECT_EQ(ITEMWNDINFO.show, 1);
    windowMgr.DeleteWindow(WID_ITEM);
    windowMgr.RemoveAllWindows();  // the queued delete stores the placement
    EXPECT_EQ(ITEMWNDINFO.h, 166);
    EXPECT_EQ(ITEMWNDINFO.orgHeight, 166);

    windowMgr.RemoveAllWindows();
    ITEMWNDINFO.curTab = 3;  // no such tab: the whole record goes back to its default
    wnd = static_cast<UIItemWnd*>(windowMgr.MakeWindow(WID_ITEM));
    EXPECT_EQ(wnd->m_curTab, 0);
    // y was 20 in the record, so 120 shows that the placement was reset along with the tab.
    EXPECT_EQ(wnd->m_y, 120);
    EXPECT_EQ(wnd->m_h, 102);  // the default 120 in whole rows: 38 + 2 x 32
}

TEST_F(ItemGrid, DoubleClicksUseWearOrAskByType) {
    struct Case {
        const char* what;
        ItemInfo item;
        int manner;
        std::uint16_t packet;  // 0: none
        std::size_t boxes;
    };
    // The variants are copies: wornSpecial changes only the id, and loose only clears the wear
    // state, keeping its location.
    ItemInfo worn = Item(3, 1201, 4, 1);
    worn.m_location = 2;
    worn.m_wearState = 2;
    ItemInfo wornSpecial = worn;
    wornSpecial.SetItemId(10005);
    ItemInfo loose = worn;
    loose.m_wearState = 0;
    const Case cases[] = {
        {"a potion is used", Item(3, 501, 0, 5), 0, 0x0439, 0},
        {"a loose weapon is worn", loose, 0, 0x00a9, 0},
        {"a worn weapon stays", worn, 0, 0, 0},
        {"a worn item of 10001 to 10038 is worn again", wornSpecial, 0, 0x00a9, 0},
        {"a box asks first", Item(3, 616, 18, 1), 0, 0, 1},
        {"a box asks nothing while banned", Item(3, 616, 18, 1), -5, 0, 0},
        {"a type-20 record is never listed", Item(3, 700, 20, 1), 0, 0, 0},
    };
    for (const Case& c : cases) {
        Sent().clear();
        Boxes().clear();
        g_session.ClearInventory();
        g_session.AddInventoryItemQuiet(c.item);
        // Status value 4 carries the manner; the case with -5 is the banned one.
        g_session.SetStatusValue(4, c.manner);
        windowMgr.RemoveAllWindows();
        // The window is made and clicked while the game mode is current, as its packets go out
        // through that mode to the recorder.
        InGame([&](CGameMode&) {
            UIItemWnd* wnd = Inventory();
            // Type 4 is listed on the second tab; without the switch its cell would be empty.
            wnd->SendMsg(nullptr, UM_TABCHANGED, c.item.m_itemType == 4 ? 1 : 0, 0, 0);
            // (50, 30) lies in the first cell, which holds the only record if the tab lists it.
            wnd->OnLBtnDblClk(50, 30);
        });
        // The total is checked as well as the id, so an extra packet fails the case. The box item
        // sends none because the fixture answers its question as cancelled.
        EXPECT_EQ(Sent().size(), c.packet ? 1u : 0u) << c.what;
        if (c.packet) {
            EXPECT_NE(Find(c.packet), nullptr) << c.what;
        }
        EXPECT_EQ(Boxes().size(), c.boxes) << c.what;
    }
}

}  // namespace
