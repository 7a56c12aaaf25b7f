// The row lists of the shops as the manager makes them under a game mode,
// resized by their grips: the size steps, the rows, grip and scroll bar, and
// what stands below the rows.
#include <gtest/gtest.h>

#include "tests/wnd/item/ItemWndFixture.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/item/UIItemPurchaseWnd.h"
#include "wnd/item/UIItemSellWnd.h"
#include "wnd/item/UIItemShopWnd.h"
#include "wnd/item/UIMerchantItemPurchaseWnd.h"
#include "wnd/item/UIMerchantItemShopWnd.h"

using namespace item_test;

namespace {

class PriceListResize : public ItemWndFixture {};

template <class Wnd>
UIWindow* Total(UIWindow* w) {
    return static_cast<Wnd*>(w)->m_totalLabel;
}
UIWindow* DragAllCheck(UIWindow* w) { return static_cast<UIItemShopWnd*>(w)->m_dragAllCheck; }
UIWindow* LimitLabel(UIWindow* w) { return static_cast<UIMerchantItemShopWnd*>(w)->m_limitLabel; }

TEST_F(PriceListResize, EachListStepsItsRowsAndCarriesWhatStandsBelowThem) {
    const struct {
        const char* what;
        int id, direction;
        int width;          // after a request of 500 x 200: the height is 184 (120 + 2 x 32)
        int chrome;         // the height less the rows' area
        int footerY;        // the footer label's y after it
        bool footerAlways;  // the footer is placed again after a request that changes nothing
        bool buttons;       // the two basket buttons stand at (w - 106, h - 24) and (w - 61, h - 24)
        UIWindow* (*footer)(UIWindow*);
    } cases[] = {
        {"sell list", WID_ITEMSELL, UIResizer::kBottom, 312, 38, 164, true, true, Total<UIItemSellWnd>},
        {"purchase basket", WID_ITEMPURCHASE, UIResizer::kBottom, 312, 38, 164, true, true, Total<UIItemPurchaseWnd>},
        {"stall basket", WID_MERCHANTITEMPURCHASE, UIResizer::kBottom, 312, 38, 164, false, true,
         Total<UIMerchantItemPurchaseWnd>},
        {"shop list", WID_ITEMSHOP, UIResizer::kRightBottom, 312, 46, 164, false, false, DragAllCheck},
        {"stall list", WID_MERCHANTITEMSHOP, UIResizer::kBottom, 312, 38, -1, false, false, LimitLabel},
        // The buying store's list is up to 426 wide, and its limit label keeps to the bottom edge.
        {"buying store list", WID_BUYINGSTOREITEMSHOP, UIResizer::kBottom, 408, 38, 163, false, false, LimitLabel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InGame([&](CGameMode&) {
            auto* list = static_cast<UIItemGridWnd*>(windowMgr.MakeWindow(c.id));
            ASSERT_NE(list, nullptr);
            UIWindow* footer = c.footer(list);
            ASSERT_EQ(footer != nullptr, c.footerY >= 0);
            const int other = c.direction == UIResizer::kBottom ? UIResizer::kRightBottom : UIResizer::kBottom;
            list->SendMsg(nullptr, UM_RESIZE, c.direction, 280, 120);
            list->SendMsg(nullptr, UM_RESIZE, other, 500, 200);
            EXPECT_EQ(list->m_w, 280) << "another grip's direction";
            EXPECT_EQ(list->m_h, 120) << "another grip's direction";
            list->SendMsg(nullptr, UM_RESIZE, c.direction, 500, 200);
            EXPECT_EQ(list->m_w, c.width);
            EXPECT_EQ(list->m_h, 184);
            EXPECT_EQ(list->m_rows, (184 - c.chrome) / 32);
            EXPECT_EQ(list->m_resizer->m_x, c.width - 15);
            EXPECT_EQ(list->m_resizer->m_y, 184 - 15);
            EXPECT_EQ(list->m_scrollBar->m_x, c.width - 15);
            EXPECT_EQ(list->m_scrollBar->m_y, 14);
            EXPECT_EQ(list->m_scrollBar->m_h, 184 - c.chrome);
            if (c.buttons) {
                EXPECT_EQ(list->m_buttons[0]->m_x, c.width - 106);
                EXPECT_EQ(list->m_buttons[1]->m_x, c.width - 61);
                EXPECT_EQ(list->m_buttons[0]->m_y, 160);
                EXPECT_EQ(list->m_buttons[1]->m_y, 160);
            }
            if (!footer) return;
            EXPECT_EQ(footer->m_x, 12);
            EXPECT_EQ(footer->m_y, c.footerY);
            footer->Move(0, 0);
            list->SendMsg(nullptr, UM_RESIZE, c.direction, 500, 200);  // the size stays
            EXPECT_EQ(footer->m_x, c.footerAlways ? 12 : 0);
            EXPECT_EQ(footer->m_y, c.footerAlways ? c.footerY : 0);
        });
        windowMgr.RemoveAllWindows();
    }
}

}  // namespace
