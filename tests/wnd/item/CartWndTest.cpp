// The cart window as the manager makes it: refused while mail is open, the
// drops it asks the server for (a stack through the count box) and those it
// refuses, its resize steps, the figures line and drags out of it.
#include <gtest/gtest.h>

#include "tests/wnd/item/ItemWndFixture.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIMerchantItemWnd.h"

using namespace item_test;

namespace {

// Each test opens the cart window through the window manager inside a running game mode, drives it
// with messages, drops and presses, and checks the window's fields, the mode's drag state and the
// packets sent. A drop test begins a drag in the mode, hands that drag info to the window and
// reads it back to see whether the drag ended. The cart contents sit in the global session, so
// they are cleared before and after each test.
constexpr int kPotion = 501, kSword = 1201;


class CartWnd : public ItemWndFixture {
protected:
    void SetUp() override {
        ItemWndFixture::SetUp();
        g_session.ClearCart();
        // The size checks start from the default record (280 x 120), so a size or show flag left
        // by an earlier test must not carry over.
        SetDefaultWndInfo(WndInfoKind::MerchantItem, &MERCHANTITEMWNDINFO);
    }
    void TearDown() override {
        g_session.ClearCart();
        ItemWndFixture::TearDown();
    }
    static UIMerchantItemWnd* Open() {
        auto* cart = static_cast<UIMerchantItemWnd*>(windowMgr.MakeWindow(WID_MERCHANTITEM));
        EXPECT_NE(cart, nullptr);
        return cart;
    }
};

// The first MakeWindow has to return null and leave exactly one chat line. Once the mail window is
// deleted the same call succeeds, which shows that the refusal leaves no state behind. The
// record's show flag follows the window: 1 while it is open, 0 after ID_CLOSE.
TEST_F(CartWnd, TheCartDoesNotOpenWhileTheMailWindowIsOpen) {
    InGame([&](CGameMode&) {
        ChatProbe* chat = KeepChatProbe();
        windowMgr.MakeWindow(WID_MAILLIST);
        ASSERT_NE(windowMgr.GetWindow(WID_MAILLIST), nullptr);
        EXPECT_EQ(windowMgr.MakeWindow(WID_MERCHANTITEM), nullptr);
        ASSERT_EQ(chat->m_lines.size(), 1u);
        EXPECT_EQ(chat->m_lines[0].text, GetMsgString(1174));
        windowMgr.DeleteWindow(WID_MAILLIST);
        UIMerchantItemWnd* cart = Open();
        EXPECT_EQ(cart->m_w, 280);
        EXPECT_EQ(cart->m_h, 120);
        EXPECT_EQ(MERCHANTITEMWNDINFO.show, 1);
        cart->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTITEM), nullptr);
        EXPECT_EQ(MERCHANTITEMWNDINFO.show, 0);
    });
}

// A single piece of kind 1 sends 0x0126 and one of kind 6 sends 0x0128. With 5 pieces the count
// box opens instead and nothing goes out yet. The other kinds, and drops made while one of the
// blocker windows is open, send nothing and just end the drag.
TEST_F(CartWnd, InventoryAndStorageDropsAskTheServerAndOthersOnlyEndTheDrag) {
    struct Case {
        int kind, count;
        int blocker;         // a window open meanwhile, 0 for none
        std::uint16_t sent;  // the request that goes out, 0 for none
        bool asks;
    };
    const Case cases[] = {
        {1, 1, 0, 0x0126, false}, {6, 1, 0, 0x0128, false}, {1, 5, 0, 0, true},       {6, 5, 0, 0, true},
        {2, 1, 0, 0, false},      {3, 1, 0, 0, false},      {9, 1, 0, 0, false},      {11, 1, 0, 0, false},
        {1, 1, WID_EXCHANGE, 0, false},                     {1, 1, WID_SAYDIALOG, 0, false},
        {6, 1, WID_CHOOSE, 0, false},
    };
    for (const Case& c : cases) {
        Sent().clear();
        const std::string what = "kind " + std::to_string(c.kind) + " count " + std::to_string(c.count) +
                                 " with " + std::to_string(c.blocker);
        InGame([&](CGameMode& mode) {
            UIMerchantItemWnd* cart = Open();
            if (c.blocker) windowMgr.MakeWindow(c.blocker);
            mode.BeginItemDrag(c.kind, Item(4, kPotion, 0, c.count), c.count, -1);
            cart->DragAndDrop(50, 25, &mode.m_dragInfo);
            EXPECT_EQ(CountBoxAsks(UIItemDropCntWnd::kCart), c.asks) << what;
            // While the count box asks, the drag keeps its kind, because the typed count still has
            // to be applied to it. In the other cases the type is back to 0 as soon as the drop
            // returns.
            EXPECT_EQ(mode.m_dragInfo.m_dragType, c.asks ? c.kind : 0) << what;
        });
        windowMgr.RemoveAllWindows();
        // Both requests are added up, so together with the Find below a case also fails when the
        // wrong one goes out, alone or beside the right one.
        EXPECT_EQ(Count(0x0126) + Count(0x0128), c.sent ? 1 : 0) << what;
        if (!c.sent) continue;
        // [2..3] index  [4..7] count
        const auto* p = Find(c.sent);
        ASSERT_NE(p, nullptr) << what;
        ASSERT_EQ(p->size(), 8u) << what;
        EXPECT_EQ(PacketU16(*p, 2), 4) << what;
        EXPECT_EQ(PacketU32(*p, 4), 1) << what;
    }
}

TEST_F(CartWnd, AStackFromTheInventoryGoesInWithTheCountTyped) {
    g_session.AddInventoryItemQuiet(Item(4, kPotion, 0, 9));
    InGame([&](CGameMode& mode) {
        UIMerchantItemWnd* cart = Open();
        mode.BeginItemDrag(1, Item(4, kPotion, 0, 9), 9, -1);
        cart->DragAndDrop(50, 25, &mode.m_dragInfo);
        auto* box = static_cast<UIItemDropCntWnd*>(windowMgr.GetWindow(WID_ITEMDROPCNT));
        ASSERT_TRUE(box && box->m_show);
        box->m_countEdit->SetText("3");
        // Return in the edit box confirms the count: 3 of the 9 pieces go out in one request, and
        // the drag that was kept for the box ends.
        box->m_countEdit->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0);
    });
    ASSERT_EQ(Count(0x0126), 1);
    EXPECT_EQ(PacketU32(*Find(0x0126), 4), 3);
}

// Sizes snap down to whole steps of 32 and stay within 248 to 312 wide and 120 to 216 high. For
// 311 x 152 the width falls back to 280, being one short of 312, while the height just reaches
// 152.
TEST_F(CartWnd, ResizingStepsByWholeCellsAndMovesTheFiguresAndTheCloseButton) {
    struct Case {
        int w, h, width, height;
    };
    const Case cases[] = {{100, 50, 248, 120}, {247, 130, 248, 120}, {280, 151, 280, 120}, {311, 152, 280, 152},
                          {312, 200, 312, 184}, {999, 999, 312, 216}};
    InGame([&](CGameMode&) {
        UIMerchantItemWnd* cart = Open();
        for (const Case& c : cases) {
            cart->SendMsg(nullptr, UM_RESIZE, 7, c.w, c.h);
            EXPECT_EQ(cart->m_w, c.width) << c.w << "x" << c.h;
            EXPECT_EQ(cart->m_h, c.height) << c.w << "x" << c.h;
            // Integer division drops the part that is no whole cell: (248 - 40) / 32 gives 6
            // columns and (120 - 38) / 32 gives 2 rows.
            EXPECT_EQ(cart->m_columns, (c.width - 40) / 32);
            EXPECT_EQ(cart->m_rows, (c.height - 38) / 32);
            EXPECT_EQ(cart->m_statusLabel->m_y, c.height - 19);
            EXPECT_EQ(cart->m_closeButton->m_x, c.width - 14);
        }
        cart->SendMsg(nullptr, UM_RESIZE, 3, 280, 120);  // another direction does nothing
        // 280 is a valid step, so a width still at 312 shows that the direction was refused and
        // not the size.
        EXPECT_EQ(cart->m_w, 312);
    });
}

TEST_F(CartWnd, TheFiguresLineAndTheListFollowTheSession) {
    InGame([&](CGameMode& mode) {
        UIMerchantItemWnd* cart = Open();
        g_session.m_cartCount = 2;
        g_session.m_cartMaxCount = 100;
        g_session.m_cartWeight = 21;
        g_session.m_cartMaxWeight = 8000;
        // The message makes the window compose its label from the session's four figures, so they
        // are set first.
        cart->SendMsg(nullptr, UIMerchantItemWnd::UM_CARTFIGURES, 0, 0, 0);
        EXPECT_EQ(cart->m_statusLabel->m_fullText, "Num: 2/100 Weight: 21/8000");
        // Items added to the session reach the window's list without a further message from the
        // test.
        g_session.AddCartItem(Item(4, kPotion, 0, 7));
        g_session.AddCartItem(Item(5, kSword, 4, 1));
        ASSERT_EQ(cart->m_itemList.size(), 2u);
        // A press on the second cell drags that cart record with its full count.
        cart->OnLBtnDown(82, 25);
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 9);
        EXPECT_EQ(mode.m_dragInfo.m_dragIndex, 5);
        EXPECT_EQ(mode.m_dragInfo.m_dragCount, 1);
        // Cells are 32 apart: x 50 lies in the first and 50 + 32 = 82 in the second. This press
        // replaces the drag that is still held.
        cart->OnLBtnDown(50, 25);
        EXPECT_EQ(mode.m_dragInfo.m_dragIndex, 4);
        EXPECT_EQ(mode.m_dragInfo.m_dragCount, 7);
    });
}

}  // namespace
