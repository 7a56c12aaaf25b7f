// The skill tree window's two views and their sizes: the list snapped to
// rows, raised to the tab strip's height, capped at the tree's; each view
// opened whole on the screen from the stored record.
#include "tests/wnd/char/SkillListFixture.h"

#include <string>

#include "ui/controls/UIMenuList.h"
#include "ui/controls/UIResizer.h"

using namespace skilllisttest;

namespace {

TEST_F(SkillListWnd, ViewsHaveTheirSizesAndTheListSnapsToRows) {
    Fill(0, {Entry(1, 0, 1, 5)});
    UISkillListWnd* w = Make(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_w, 560);
    EXPECT_EQ(w->m_h, 400);
    EXPECT_EQ(w->m_resizer->m_x, -100) << "the tree cannot be resized";
    EXPECT_EQ(w->m_x, 640 - 560) << "moved in from the record's 360 to stay on the screen";
    EXPECT_EQ(w->m_y, 480 - 400);
    w->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
    EXPECT_EQ(g_session.m_isSimpleSkillWnd, 1);
    EXPECT_EQ(w->m_w, 280);
    EXPECT_EQ(w->m_h, 400) << "the record holds the tree's size now";
    EXPECT_EQ(w->m_resizer->m_x, 280 - 15);
    // The grip's heights: raised to the strip + 12, capped at 400, snapped to 400 - 32 k.
    const int strip = w->m_tabStrip->m_h;
    const struct {
        int asked, got;
    } kHeights[] = {{250, 272}, {1000, 400}, {400, 400}, {369, 400}, {368, 368}, {10, ((strip + 12 - 400) / 32) * 32 + 400}};
    for (const auto& h : kHeights) {
        w->SendMsg(w->m_resizer, UM_RESIZE, UIResizer::kBottom, 280, h.asked);
        EXPECT_EQ(w->m_h, h.got) << h.asked;
        EXPECT_EQ(w->m_x, 640 - 560) << "where the tree left the record";
    }
    w->SendMsg(w->m_resizer, UM_RESIZE, UIResizer::kBottom, 280, 250);
    ASSERT_EQ(w->m_h, 272);
    EXPECT_EQ(w->m_shownRows, (272 - 62) / 32);
    w->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);  // the list's 272 is stored
    EXPECT_EQ(w->m_w, 560);
    EXPECT_EQ(w->m_h, 400);
    EXPECT_EQ(SKILLLISTWNDINFO.h, 272);
    w->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);  // the tree's 400 is stored: the list comes back 400 high
    EXPECT_EQ(w->m_h, 400);
    windowMgr.RemoveAllWindows();  // stores the placement
    EXPECT_EQ(SKILLLISTWNDINFO.w, 280);
    EXPECT_EQ(SKILLLISTWNDINFO.h, 400);
}

TEST_F(SkillListWnd, EachViewOpensWhollyOnTheScreen) {
    Fill(0, {Entry(1, 0, 1, 5)});
    struct Case {
        int screenW, screenH, list;
        WndInfo record;
        int x, y, w, h;
    } const kCases[] = {
        {640, 480, 0, {360, 200, 280, 240}, 80, 80, 560, 400},    // the default record on the smallest screen
        {800, 600, 0, {360, 200, 280, 240}, 240, 200, 560, 400},  // moved in across the right edge only
        {1024, 768, 0, {360, 200, 280, 240}, 360, 200, 560, 400}, // the record's place where the tree fits
        {640, 480, 1, {360, 200, 280, 240}, 360, 200, 280, 240},  // the list takes the record as it stands
        {640, 480, 1, {360, 220, 280, 250}, 360, 208, 280, 272},  // a list snapped taller than its record
        {640, 480, 0, {0, 0, 280, 240}, 0, 0, 560, 400},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.screenW) + (c.list ? " list " : " tree ") + std::to_string(c.record.y));
        windowMgr.RemoveAllWindows();
        windowMgr.SetScreenSize(c.screenW, c.screenH);
        g_session.m_isSimpleSkillWnd = c.list;
        static_cast<WndInfo&>(SKILLLISTWNDINFO) = c.record;
        UISkillListWnd* w = Make(0);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_w, c.w);
        EXPECT_EQ(w->m_h, c.h);
        EXPECT_EQ(w->m_x, c.x);
        EXPECT_EQ(w->m_y, c.y);
        // Back in the other view, and back again: still whole on the screen.
        for (int i = 0; i < 2; ++i) {
            w->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
            EXPECT_GE(w->m_x, 0);
            EXPECT_GE(w->m_y, 0);
            EXPECT_LE(w->m_x + w->m_w, c.screenW);
            EXPECT_LE(w->m_y + w->m_h, c.screenH);
        }
    }
    windowMgr.SetScreenSize(640, 480);
}

}  // namespace
