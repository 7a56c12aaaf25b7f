// The variants of the shop, sell and storage lists: what each window of the
// program draws its rows with, which picture its first button takes, and
// from how many rows its sort command sorts.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "app/config/ClientInfo.h"
#include "wnd/item/UIItemExchangeSellWnd.h"
#include "wnd/item/UIItemExchangeShopWnd.h"
#include "wnd/item/UIItemStoreFindWnd.h"
#include "wnd/item/UIItemStoreSubWnd.h"

namespace {

// Reads the protected choices through the base class, so each window's own override answers.
struct SellPeek : UIItemSellWnd {
    static std::string Currency(const UIItemSellWnd& w) { return (w.*(&SellPeek::RowCurrency))(); }
    static std::string Button(const UIItemSellWnd& w) { return (w.*(&SellPeek::FirstButton))(); }
};
struct ShopPeek : UIItemShopWnd {
    static std::string Currency(const UIItemShopWnd& w) { return (w.*(&ShopPeek::RowCurrency))(); }
};
struct StorePeek : UIItemStoreListWnd {
    static std::size_t SortFrom(const UIItemStoreListWnd& w) { return (w.*(&StorePeek::SortMinimum))(); }
};

TEST(ItemWndVariants, EachListDrawsItsOwnCurrencyButtonAndSortLimit) {
    const int serviceType = g_serviceType;
    g_serviceType = 1;
    UIItemSellWnd sell;
    UIItemExchangeSellWnd exchangeSell;
    EXPECT_EQ(SellPeek::Currency(sell), "Zell");
    EXPECT_EQ(SellPeek::Button(sell), "btn_sell");
    EXPECT_EQ(SellPeek::Currency(exchangeSell), "") << "conversions show no price";
    EXPECT_EQ(SellPeek::Button(exchangeSell), "btn_exchange");

    UIItemShopWnd shop, cashShop;
    cashShop.m_isCashShop = 1;
    UIItemExchangeShopWnd exchangeShop;
    EXPECT_EQ(ShopPeek::Currency(shop), "Zell");
    EXPECT_EQ(ShopPeek::Currency(cashShop), "Point") << "the cash word of service 1";
    EXPECT_EQ(ShopPeek::Currency(exchangeShop), "");
    g_serviceType = serviceType;

    UIItemStoreSubWnd category;
    UIItemStoreFindWnd find;
    EXPECT_EQ(StorePeek::SortFrom(category), 1u);
    EXPECT_EQ(StorePeek::SortFrom(find), 2u) << "a found list of one row stays as it is";
}

}  // namespace
