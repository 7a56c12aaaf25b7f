// The conversion windows as the conversion packet opens them: the fixed sell
// mode and titles, items moved both ways (a stack through the count box), drops
// from elsewhere refused, and what OK and cancel answer the NPC.
#include <gtest/gtest.h>

#include "tests/wnd/item/ItemWndFixture.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIItemExchangeSellWnd.h"
#include "wnd/item/UIItemExchangeShopWnd.h"

using namespace item_test;

namespace {

// The tests fill the session's inventory and its shop list, open the pair of conversion windows
// over them and move items between the two by drags. What is chosen is read back from the
// session's sell list and what remains from its shop list, so the windows are checked through the
// data they share. OK or cancel on the list window then closes both windows, and the answer to the
// NPC is read from the sent packets. Everything shared is global, so a test that opens the windows
// repeatedly has to clear it in between.
constexpr int kOre = 994, kSword = 1201;
constexpr int kConversion = 7;


class Conversion : public ItemWndFixture {
protected:
    // The inventory's records as the convertible list, opened as the conversion packet opens it.
    void Open(std::initializer_list<ItemInfo> items) {
        for (const ItemInfo& item : items) {
            // The quantity stands only in the inventory record; the shop entry below is given
            // none. The remainders checked later, such as 5 - 3 = 2, depend on this record.
            g_session.AddInventoryItemQuiet(item);
            ShopEntry entry;
            entry.itemIndex = item.m_itemIndex;
            entry.price = 1;
            entry.discountPrice = 2;
            entry.itemType = item.m_itemType;
            entry.isIdentified = 1;
            entry.itemName = item.m_itemName;
            g_session.AddNpcShopEntry(entry, true);
        }
        m_shop = static_cast<UIItemExchangeShopWnd*>(windowMgr.MakeWindow(WID_ITEMEXCHANGESHOP));
        // The mode is set before the refresh, so that the list is already built for selling.
        m_shop->SendMsg(nullptr, UM_SETSHOPMODE, 1, 0, 0);
        m_shop->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        m_list = static_cast<UIItemExchangeSellWnd*>(windowMgr.MakeWindow(WID_ITEMEXCHANGESELL));
        m_list->SendMsg(nullptr, UM_REFRESHITEM, kConversion, 0, 0);
        // Both windows are 280 wide, so at x 0 and x 300 they do not overlap and a drop point
        // belongs to one window only.
        m_shop->Move(0, 0);
        m_list->Move(300, 0);
    }
    static void EnterCount(int state, const char* text) {
        auto* box = static_cast<UIItemDropCntWnd*>(windowMgr.GetWindow(WID_ITEMDROPCNT));
        ASSERT_TRUE(box && box->m_show);
        // The state tells which way the items are moving, so a box opened for the opposite
        // direction fails here before a count is entered.
        ASSERT_EQ(box->m_state, state);
        box->m_countEdit->SetText(text);
        box->m_countEdit->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    }
    // Gives the chosen quantity of one inventory index as the session's sell list holds it.
    static int Chosen(int index) { return g_session.GetSellListItem(index).m_num; }

    UIItemExchangeShopWnd* m_shop = nullptr;
    UIItemExchangeSellWnd* m_list = nullptr;
};

// The conversion number arrives with the refresh message and is kept by the list window. A later
// refresh that carries 0 must not wipe it, since the answer to the NPC needs it.
TEST_F(Conversion, TheListsOpenInSellModeWithTheirTitlesAndTheConversionNumber) {
    InGame([&](CGameMode&) {
        Open({Item(2, kOre, 3, 5)});
        EXPECT_EQ(m_shop->m_isSellMode, 1);
        EXPECT_EQ(m_shop->m_showItemNum, 1);
        EXPECT_EQ(m_shop->m_titleLabel->m_fullText, GetMsgString(1568));
        EXPECT_EQ(m_shop->m_dragAllCheck->m_isDisabled, 0);
        EXPECT_EQ(m_shop->m_cashFooterHeight, 0);
        EXPECT_EQ(m_list->m_conversionId, kConversion);
        EXPECT_EQ(m_list->m_totalLabel->m_fullText, "");
        // A refresh without a number keeps it.
        m_list->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        EXPECT_EQ(m_list->m_conversionId, kConversion);
        EXPECT_EQ(m_list->m_w, 280);
        EXPECT_EQ(m_shop->m_w, 280);
    });
}

// Ore goes 3 of 5 to the basket, leaving 2, and then 2 come back, which makes 1 chosen and 4 left.
// The sword is a single piece and moves without the count box. Its row is at y 57, 32 below the
// first.
TEST_F(Conversion, ItemsMoveBothWaysAndOtherDropsEndTheDrag) {
    InGame([&](CGameMode& mode) {
        Open({Item(2, kOre, 3, 5), Item(3, kSword, 4, 1)});
        DragTo(mode, m_shop, 50, 25, m_list, 50, 25);
        EnterCount(UIItemDropCntWnd::kExchangeBasket, "3");
        EXPECT_EQ(Chosen(2), 3);
        EXPECT_EQ(g_session.GetNpcShopCountByIndex(2), 2);
        DragTo(mode, m_shop, 50, 57, m_list, 50, 25);  // one piece goes at once
        EXPECT_EQ(Chosen(3), 1);
        ASSERT_EQ(m_list->m_itemList.size(), 2u);
        EXPECT_EQ(m_list->m_totalLabel->m_fullText, "");
        DragTo(mode, m_list, 50, 25, m_shop, 50, 25);
        EnterCount(UIItemDropCntWnd::kExchangeList, "2");
        EXPECT_EQ(Chosen(2), 1);
        EXPECT_EQ(g_session.GetNpcShopCountByIndex(2), 4);
        // Each of the two windows gets a drop of each of four foreign kinds: the drag has to end
        // and the chosen count has to stay at 1.
        for (UIWindow* on : {static_cast<UIWindow*>(m_shop), static_cast<UIWindow*>(m_list)}) {
            for (int kind : {1, 2, 6, 9}) {
                mode.BeginItemDrag(kind, Item(2, kOre, 3, 1), 1, -1);
                on->DragAndDrop(50, 25, &mode.m_dragInfo);
                EXPECT_EQ(mode.m_dragInfo.m_dragType, 0) << kind;
            }
        }
        EXPECT_EQ(Chosen(2), 1);
    });
}

// With 4 ore chosen and yes, the packet is 12 + 4 = 16 bytes with flag 1; after no, or on cancel,
// it is the bare 12 bytes with flag 0. OK with nothing chosen closes the windows without asking or
// sending.
TEST_F(Conversion, OkAsksFirstAndAnswersTheNpcWithTheConversionNumber) {
    struct Case {
        const char* what;
        int command, answer;
        bool chosen;
        bool asked;
        int entries;  // -1: nothing sent; 0: the refusal; more: the list
    };
    const Case cases[] = {
        {"OK, yes", ID_OK, ID_YES, true, true, 1},
        {"OK, no", ID_OK, ID_NO, true, true, 0},
        {"OK with nothing chosen", ID_OK, ID_YES, false, false, -1},
        {"cancel", ID_CANCEL, 0, true, false, 0},
    };
    for (const Case& c : cases) {
        Sent().clear();
        Boxes().clear();
        // Open adds record 2 again in each case, so the stack and the lists of the case before
        // have to go first.
        g_session.ClearInventory();
        g_session.ClearNpcTradeLists();
        // The reply is set before the command, because the question is asked and answered while OK
        // is being handled.
        BoxAnswer() = c.answer;
        InGame([&](CGameMode& mode) {
            Open({Item(2, kOre, 3, 5)});
            if (c.chosen) {
                DragTo(mode, m_shop, 50, 25, m_list, 50, 25);
                EnterCount(UIItemDropCntWnd::kExchangeBasket, "4");
            }
            m_list->SendMsg(nullptr, UM_COMMAND, c.command, 0, 0);
            // The command closes both windows, so they are looked up by id; m_shop and m_list must
            // not be followed any more.
            EXPECT_EQ(windowMgr.GetWindow(WID_ITEMEXCHANGESHOP), nullptr) << c.what;
            EXPECT_EQ(windowMgr.GetWindow(WID_ITEMEXCHANGESELL), nullptr) << c.what;
            EXPECT_EQ(g_session.GetSellListCount(), 0) << c.what;
            EXPECT_EQ(g_session.GetNpcShopItemCount(), 0) << c.what;
        });
        windowMgr.RemoveAllWindows();
        BoxAnswer() = 0;
        EXPECT_EQ(Boxes().size(), c.asked ? 1u : 0u) << c.what;
        if (c.asked) EXPECT_EQ(Boxes()[0], GetMsgString(1584)) << c.what;
        ASSERT_EQ(Count(0x07e4), c.entries < 0 ? 0 : 1) << c.what;
        if (c.entries < 0) continue;
        // [2..3] length  [4..7] conversion  [8..11] 1 with entries  [12..] index, count
        const auto& p = *Find(0x07e4);
        ASSERT_EQ(p.size(), 12u + 4u * c.entries) << c.what;
        EXPECT_EQ(PacketU32(p, 4), kConversion) << c.what;
        EXPECT_EQ(PacketU32(p, 8), c.entries > 0 ? 1 : 0) << c.what;
        if (c.entries > 0) {
            EXPECT_EQ(PacketU16(p, 12), 2) << c.what;
            EXPECT_EQ(PacketU16(p, 14), 4) << c.what;
        }
        EXPECT_EQ(Count(0x00c9), 0) << c.what;
    }
}

}  // namespace
