// Under the real device on the sample data: the cart beside the conversion
// lists, and the buying-store set-up with its source list, drawn with session
// values; the frames are kept as artifacts.
#include "tests/wnd/item/ItemWndFixture.h"

#include "res/file/FileSystem.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/SampleDataRun.h"
#include "tests/ui/ScreenShot.h"
#include "wnd/item/UIMerchantShopMakeWnd.h"
#include "wnd/item/UIPriceEditBox.h"

using namespace item_test;

namespace {

// The session is global and outlives a test, so its lists are emptied on both sides of the run. If
// an assertion in SetUp fails, the test body is skipped but TearDown still runs, so it must cope
// with a half-finished set-up.
class TradeWndScreen : public ItemWndFixture {
protected:
    void SetUp() override {
        ItemWndFixture::SetUp();
        const std::string folder = MakeSampleDataFolder("tradewnd_sample");
        ASSERT_FALSE(folder.empty()) << "makedata failed";
        ASSERT_TRUE(g_fileSystem.AddArchive((folder + "\\data.dpk").c_str()));
        LoadMsgStringTable();
        g_session.ClearCart();
        g_session.ClearShopSetupList();
    }
    void TearDown() override {
        g_session.ClearCart();
        g_session.ClearShopSetupList();
        // The conversion test fills this list through AddNpcShopEntry; SetUp does not empty it, so
        // it has to be done here.
        g_session.ClearNpcTradeLists();
        ItemWndFixture::TearDown();
    }
};

TEST_F(TradeWndScreen, TheCartConversionAndBuyingStoreWindowsReachTheScreen) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));
    g_session.AddCartItem(Item(2, 501, 0, 20));
    g_session.AddCartItem(Item(3, 1201, 4, 1));
    g_session.m_cartCount = 2, g_session.m_cartMaxCount = 100, g_session.m_cartWeight = 21;
    g_session.m_cartMaxWeight = 8000;
    SetDefaultWndInfo(WndInfoKind::MerchantItem, &MERCHANTITEMWNDINFO);
    UIWindow* cart = windowMgr.MakeWindow(WID_MERCHANTITEM);
    ASSERT_NE(cart, nullptr);
    cart->SendMsg(nullptr, 55, 0, 0, 0);
    cart->Move(0, 0);
    ItemInfo ore = Item(4, 994, 3, 5);
    g_session.AddInventoryItemQuiet(ore);
    ShopEntry entry;
    // The entry uses index 4, the same as the ore just put in the inventory, so both describe one
    // item.
    entry.itemIndex = 4;
    entry.itemType = 3;
    entry.isIdentified = 1;
    entry.itemName = ore.m_itemName;
    g_session.AddNpcShopEntry(entry, true);
    UIWindow* shop = windowMgr.MakeWindow(WID_ITEMEXCHANGESHOP);
    shop->SendMsg(nullptr, UM_SETSHOPMODE, 1, 0, 0);
    shop->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
    shop->Move(0, 200);
    UIWindow* list = windowMgr.MakeWindow(WID_ITEMEXCHANGESELL);
    list->SendMsg(nullptr, UM_REFRESHITEM, 7, 0, 0);
    list->Move(320, 200);
    Readback frame;
    ASSERT_TRUE(screen.Take("item_cart_conversion.bmp", &frame));
    // The mask drops the top byte, so a black pixel with alpha set does not pass. The later points
    // fall at (100, 40) inside their windows: 240 - 200 = 40 and 420 - 320 = 100.
    EXPECT_NE(frame.At(120, 28) & 0xFFFFFF, 0u) << "a cell of the cart";
    EXPECT_NE(frame.At(100, 240) & 0xFFFFFF, 0u) << "the convertible list";
    EXPECT_NE(frame.At(420, 240) & 0xFFFFFF, 0u) << "the conversion list";

    // The first three windows go away so that the second frame shows the set-up without them.
    windowMgr.RemoveAllWindows();
    g_session.m_buyingStoreMaxItems = 3;
    g_session.m_money = 1234567;
    auto* setup = static_cast<UIMerchantShopMakeWnd*>(windowMgr.MakeWindow(WID_BUYINGSTOREMAKE));
    ASSERT_NE(setup, nullptr);
    // The row is added before its price and count boxes are filled in, as both are reached by the
    // row's index 0.
    g_session.AddToShopSetup(Item(5, 501, 0, 2), 1);
    setup->m_priceEdits[0]->SetText("1,200");
    setup->m_countEdits[0]->SetText("30");
    setup->Move(300, 100);
    ASSERT_TRUE(screen.Take("item_buying_setup.bmp", &frame));
    EXPECT_NE(frame.At(350, 200) & 0xFFFFFF, 0u) << "the set-up's rows";
}

}  // namespace
