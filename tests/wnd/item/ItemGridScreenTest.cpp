// Under the real device, over the sample skin: the item-grid windows (the
// inventory at its sizes, the NPC shop list and basket, in both shops, and the
// sell window) cover their whole body. Each frame is drawn twice, over two
// backgrounds; a pixel of a window's body that follows the background lets
// the map show through. The frames are kept as artifacts.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/SelectedSkin.h"
#include "tests/ui/ScreenShot.h"
#include "ui/DockMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/WndInfo.h"

namespace {

constexpr int kSetMode = 36;  // the shop pair's mode message: (sell mode, cash shop)

class ItemGridScreen : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_TRUE(selectedskin::AddSampleSkinAndSelect(std::string("item_grid_skin_") + test->name() + ".dpk"));
        LoadMsgStringTable();
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        windowMgr.SetScreenSize(640, 480);
    }
    void TearDown() override {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
    }
    // The frame over a background of that colour.
    static bool Frame(std::uint32_t background, Readback* frame) {
        g_3dDevice.Clear(background);
        windowMgr.DrawWindows();
        return g_renderer->DrawScene() && frame->ReadFrame();
    }
};

TEST_F(ItemGridScreen, TheBodiesHideWhatLiesBehindThem) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));
    struct Case {
        const char* name;
        int id;
        int w, h;    // the size asked for through the record (0: its default)
        int a, b;    // the shop pair's mode message (a -1: not sent)
        int bottom;  // rows checked down to the window's height less this
    } const kCases[] = {
        {"inventory", WID_ITEM, 0, 0, -1, 0, 1},
        {"inventory, 312 x 230", WID_ITEM, 312, 230, -1, 0, 1},
        {"inventory, 248 x 166", WID_ITEM, 248, 166, -1, 0, 1},
        {"shop list", WID_ITEMSHOP, 0, 0, 0, 0, 29},  // down to its check box's margin
        {"cash shop list", WID_ITEMSHOP, 280, 120, 0, 1, 29},
        {"cash shop list, 280 x 184", WID_ITEMSHOP, 280, 184, 0, 1, 29},
        {"sell list", WID_ITEMSHOP, 0, 0, 1, 0, 29},
        {"basket", WID_ITEMPURCHASE, 0, 0, 0, 0, 1},
        {"cash basket", WID_ITEMPURCHASE, 0, 0, 1, 0, 1},
        {"sell window", WID_ITEMSELL, 0, 0, -1, 0, 1},
    };
    int shot = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        for (auto [kind, record] : {std::pair{WndInfoKind::Item, static_cast<WndInfo*>(&ITEMWNDINFO)},
                                    std::pair{WndInfoKind::ItemShop, static_cast<WndInfo*>(&ITEMSHOPWNDINFO)},
                                    std::pair{WndInfoKind::ItemPurchase, static_cast<WndInfo*>(&ITEMPURCHASEWNDINFO)},
                                    std::pair{WndInfoKind::ItemSell, static_cast<WndInfo*>(&ITEMSELLWNDINFO)}}) {
            SetDefaultWndInfo(kind, record);
            record->y = 60;
            if (c.w) record->w = c.w, record->h = c.h;
        }
        ITEMWNDINFO.orgHeight = ITEMWNDINFO.h;
        UIWindow* window = windowMgr.MakeWindow(c.id);
        ASSERT_NE(window, nullptr);
        if (c.a >= 0) window->SendMsg(nullptr, kSetMode, c.a, c.b, 0);
        // The basket's comparison pop-up stays out of the way.
        if (UIWindow* compare = windowMgr.GetWindow(WID_ITEMPARAMCHANGEDISPLAY)) compare->Move(0, 0);
        window->Move(100, 60);
        if (c.w) {
            EXPECT_EQ(window->m_w, c.w);
            EXPECT_EQ(window->m_h, c.h);
        }
        Readback dark, light;
        ASSERT_TRUE(Frame(0xFF000000, &dark));
        ASSERT_TRUE(Frame(0xFFFFFFFF, &light));
        WriteArtifact("item_grid_" + std::to_string(shot++) + ".bmp", WriteBmp24(light.width, light.height, light.pixels));
        // Below the title bar.
        int through = 0, firstX = -1, firstY = -1;
        for (int y = window->m_y + 17; y < window->m_y + window->m_h - c.bottom; ++y)
            for (int x = window->m_x; x < window->m_x + window->m_w; ++x)
                if (dark.At(x, y) != light.At(x, y) && through++ == 0) firstX = x - window->m_x, firstY = y - window->m_y;
        EXPECT_EQ(through, 0) << "first at (" << firstX << ", " << firstY << ") of the " << window->m_w << " x "
                              << window->m_h << " window";
    }
}

}  // namespace
