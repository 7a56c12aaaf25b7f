// The bitmap menu strip: cell hits on both axes, the highlight and its shift,
// disabled cells, and the choice sent to the owner before the pop-up closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/DibSurface.h"
#include "tests/support/KeptWindows.h"
#include "tests/ui/UiPictures.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/UIAnimBitmapWnd.h"

namespace {

// Puts a menu strip inside the auction menu and drives it by direct calls, checking the cell a
// point falls in, the pixels drawn for it and the message a click sends. Cells run along the long
// side, and hovering, drawing and clicking agree on them: (50, 120) is cell 2 in each. HitCell and
// the owner's message count cells from 0, while kSetShifted and kSetDisabled count from 1.
class AnimFixture : public UiFixture {
protected:
    // A vertical strip of four cells, 100 x 203, inside the auction menu (the pop-up).
    UIAnimBitmapWnd* Strip(int cells = 4, int horizontal = 0) {
        UIWindow* host = windowMgr.MakeWindow(WID_AUCTIONMENU);
        auto* strip = new UIAnimBitmapWnd;
        AnimBitmapInfo info;
        // The strip comes out 3 pixels larger than the size given here, 97 x 200 becoming 100 x
        // 203, and four cells share the 200, 50 each.
        info.width = horizontal ? 200 : 97;
        info.height = horizontal ? 97 : 200;
        info.isHorizontal = horizontal;
        info.cellCount = cells;
        info.baseName = "menu";
        strip->SetAnimInfo(info);
        host->AddChild(strip);
        return strip;
    }
};

struct HitCase {
    int horizontal;
    int x, y;
    int cell;
};

// Down the strip the cell is y / 50, valid for 0 < y < 200 and 0 < x < 97: y = 199 gives 3, while
// 0 and 200 give -1 for no cell. Across, x and y swap roles.
const HitCase kHits[] = {
    {0, 50, 120, 2}, {0, 50, 1, 0},  {0, 50, 199, 3}, {0, 50, 200, -1}, {0, 0, 50, -1},
    {0, 97, 50, -1}, {0, 96, 50, 1}, {0, 50, 0, -1},  {1, 120, 50, 2},  {1, 200, 50, -1},
};

class AnimHit : public AnimFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(AnimHit, CellsOfAStripOf4) {
    UIAnimBitmapWnd* strip = Strip(4, GetParam().horizontal);
    ASSERT_EQ(strip->m_w, GetParam().horizontal ? 203 : 100);
    EXPECT_EQ(strip->HitCell(GetParam().x, GetParam().y), GetParam().cell);
    strip->OnMouseHover(GetParam().x, GetParam().y);
    EXPECT_EQ(strip->m_hoverCell, GetParam().cell);
}

// googletest takes only letters, digits and underscores in these names, so coordinates have to
// stay non-negative; the first case becomes DownAt50x120.
INSTANTIATE_TEST_SUITE_P(Cases, AnimHit, ::testing::ValuesIn(kHits), [](const auto& test) {
    const HitCase& c = test.param;
    return std::string(c.horizontal ? "Across" : "Down") + "At" + std::to_string(c.x) + "x" + std::to_string(c.y);
});

TEST_F(AnimFixture, TheHighlightIsDrawnOverItsCellAndShiftedOnRequest) {
    PutInterfacePicture("menu_2.bmp", 10, 10, 0xFFFF0000);
    UIAnimBitmapWnd* strip = Strip();
    const auto pixel = [strip](int x, int y) {
        return strip->m_surface->GetPixels()[y * static_cast<int>(strip->m_surface->GetWidth()) + x] & 0xFFFFFF;
    };
    strip->OnMouseMove(50, 120);
    strip->OnDraw();
    EXPECT_EQ(strip->m_cellHeight, 50);
    EXPECT_EQ(pixel(1, 101), 0xFF0000u);
    EXPECT_EQ(pixel(1, 100), 0xACA899u) << "the frame colour above the highlight";
    strip->SendMsg(nullptr, UIAnimBitmapWnd::kSetShifted, 3, 1, 0);
    strip->OnDraw();
    // The redraw has to paint over the old highlight. Red gone from row 101 but present at 104
    // means it moved down by 1 to 3 rows.
    EXPECT_EQ(pixel(1, 101), 0xACA899u);
    EXPECT_EQ(pixel(1, 104), 0xFF0000u);
    strip->SendMsg(nullptr, UIAnimBitmapWnd::kSetDisabled, 3, 1, 0);
    strip->OnDraw();
    EXPECT_EQ(pixel(1, 104), 0xACA899u) << "a disabled cell shows no highlight";
}

TEST_F(AnimFixture, AClickSendsTheCellToTheOwnerAndClosesThePopUp) {
    struct Case {
        const char* name;
        int cells;
        int ownerId;
        int disabledCell;  // from 1, 0 for none
        bool sent, closed;
    };
    // Each click is aimed at cell 2. A disabled cell keeps the pop-up open, an owner that is not
    // there loses only the message, and a strip without cells has nothing to hit.
    const Case cases[] = {
        {"Enabled", 4, 40, 0, true, true},
        {"DisabledCell", 4, 40, 3, false, false},
        {"NoOwner", 4, 182, 0, false, true},
        {"NoCells", 0, 40, 0, false, false},
    };
    for (const Case& c : cases) {
        UIAnimBitmapWnd* strip = Strip(c.cells);
        // The merchant item window is the owner that logs.
        auto* owner = KeepWindow<EventWindow>(WID_MERCHANTITEM, &log, "owner");
        ASSERT_EQ(windowMgr.MakeWindow(WID_MERCHANTITEM), owner);
        strip->SendMsg(nullptr, UM_SETPARENTID, c.ownerId, 0, 0);
        strip->SendMsg(nullptr, UIAnimBitmapWnd::kSetControlId, 777, 0, 0);
        strip->SendMsg(nullptr, UIAnimBitmapWnd::kSetDisabled, c.disabledCell, 1, 0);
        strip->SendMsg(nullptr, UIAnimBitmapWnd::kSetShifted, 9, 1, 0);  // no such cell: nothing
        // Empties the log, so that only events from the click below are judged.
        Take();
        strip->OnLBtnUp(50, 120);
        const auto events = Take();
        EXPECT_EQ(std::find(events.begin(), events.end(), "owner.msg48:2") != events.end(), c.sent) << c.name;
        EXPECT_EQ(windowMgr.GetWindow(WID_AUCTIONMENU) == nullptr, c.closed) << c.name;
        windowMgr.DeleteWindow(WID_AUCTIONMENU);
        windowMgr.DeleteWindow(WID_MERCHANTITEM);
        MouseStep(300, 300);
    }
}

TEST_F(AnimFixture, SetWndInfoTakesTheCellsWithoutResizing) {
    UIAnimBitmapWnd* strip = Strip(0);
    const std::string name = "auction";
    // Passes the direction, the cell count and the address of the base name, which must stay alive
    // during the call.
    strip->SendMsg(nullptr, UM_SETWNDINFO, 1, 3, reinterpret_cast<std::intptr_t>(name.c_str()));
    EXPECT_EQ(strip->m_cellCount, 3);
    EXPECT_EQ(strip->m_isHorizontal, 1);
    EXPECT_EQ(strip->m_backBitmap, "auction.bmp");
    EXPECT_EQ(strip->m_cellDisabled.size(), 3u);
    EXPECT_EQ(strip->m_w, 100);
    EXPECT_EQ(strip->HitCell(40, 10), 1);  // (100 - 3) / 3 = 32 pixels a cell
}

}  // namespace
