// The graphics settings window made by the manager: its sliders step and
// clamp the pending resolutions, closing applies them to the display and
// engine settings, and its snap and input check boxes apply at once.
#include "tests/wnd/char/CharWndFixture.h"

#include "app/config/DisplaySettings.h"
#include "engine/EngineSettings.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/char/UIDetailLevelWnd.h"

namespace {

// Works the graphics settings window through its sliders and check boxes and watches when a choice
// reaches the global settings. Slider moves stay inside the window until ID_CLOSE, which writes
// them to the display globals and to the engine's own settings, while the snap and input boxes
// write to the session on the click. Those globals outlive a test, so the fixture saves them,
// starts from full resolution and restores them afterwards.
class DetailLevelWnd : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        // TearDown reads these back by position, so the order here and there must stay the same.
        m_saved = {g_sprHalveWidth, g_sprHalveHeight, g_textureDetail, g_mipmapOption};
        m_savedEngine = GetEngineSettings();
        g_sprHalveWidth = g_sprHalveHeight = 0;
        g_textureDetail = 1;
        g_mipmapOption = 0;
        DETAILLEVELWNDINFO = WndInfo{};
    }
    void TearDown() override {
        g_sprHalveWidth = m_saved[0], g_sprHalveHeight = m_saved[1], g_textureDetail = m_saved[2];
        g_mipmapOption = m_saved[3];
        // Sprites load by the engine's copy: later cases must not get them halved.
        GetEngineSettings() = m_savedEngine;
        CharWndTest::TearDown();
    }
    UIDetailLevelWnd* Make() {
        auto* detail = dynamic_cast<UIDetailLevelWnd*>(windowMgr.MakeWindow(WID_DETAILLEVEL));
        EXPECT_NE(detail, nullptr);
        return detail;
    }
    std::vector<int> m_saved;
    EngineSettings m_savedEngine;
};

TEST_F(DetailLevelWnd, ClosingAppliesTheResolutionsTheSlidersChose) {
    // Sprite steps 0, -1 and -2 give the halving pairs 0/0, 0/1 and 1/1, and the same texture
    // steps give details 1, 2 and 4. Moving left thus means a coarser picture.
    const struct {
        int spriteSteps, textureSteps;
        int halveWidth, halveHeight, textureDetail;
    } kCases[] = {
        {0, 0, 0, 0, 1},
        {-1, -1, 0, 1, 2},
        {-2, -2, 1, 1, 4},
        {-5, 0, 1, 1, 1},  // clamped at 0
    };
    for (const auto& c : kCases) {
        // The close at the end of the previous case wrote its choice to these globals, and a new
        // window takes its slider positions from them.
        g_sprHalveWidth = g_sprHalveHeight = 0;
        g_textureDetail = 1;
        windowMgr.RemoveAllWindows();
        UIDetailLevelWnd* detail = Make();
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->m_spriteSlider->m_pos, 2);
        // One step each way from the top: the right arrow moves nothing there.
        EXPECT_EQ(detail->SendMsg(detail->m_textureSlider, UM_SCROLLRIGHT, 0, 0, 0), 0);
        // The reply is the distance the slider really moved. Left gives -1 and right brings it
        // back with 1, so the texture slider is at the top again before the case's own steps.
        EXPECT_EQ(detail->SendMsg(detail->m_textureSlider, UM_SCROLLLEFT, 0, 0, 0), -1);
        EXPECT_EQ(detail->SendMsg(detail->m_textureSlider, UM_SCROLLRIGHT, 0, 0, 0), 1);
        // From position 2 there is room for two steps down, so a request for -5 moves -2 and
        // reports that.
        EXPECT_EQ(detail->SendMsg(detail->m_spriteSlider, UM_SCROLLCOLS, c.spriteSteps, 0, 0),
                  std::max(c.spriteSteps, -2));
        EXPECT_EQ(detail->SendMsg(detail->m_textureSlider, UM_SCROLLCOLS, c.textureSteps, 0, 0),
                  std::max(c.textureSteps, -2));
        EXPECT_EQ(g_textureDetail, 1) << "nothing changes before the window closes";
        detail->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        EXPECT_EQ(windowMgr.GetWindow(WID_DETAILLEVEL), nullptr);
        EXPECT_EQ(g_sprHalveWidth, c.halveWidth);
        EXPECT_EQ(g_sprHalveHeight, c.halveHeight);
        EXPECT_EQ(g_textureDetail, c.textureDetail);
        // The engine keeps a copy of its own, so the close has to reach both places.
        EXPECT_EQ(GetEngineSettings().textureDetail, c.textureDetail);
        EXPECT_EQ(GetEngineSettings().sprHalveHeight, c.halveHeight);
        // The next window starts from what was applied.
        windowMgr.RemoveAllWindows();
        UIDetailLevelWnd* again = Make();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->m_spriteSlider->m_pos, UIDetailLevelWnd::CurrentSpriteLevel());
        // Level and detail run in opposite directions: detail 4 is level 0, detail 2 is level 1
        // and detail 1 is level 2.
        EXPECT_EQ(again->m_textureLevel, c.textureDetail == 4 ? 0 : c.textureDetail == 2 ? 1 : 2);
    }
}

TEST_F(DetailLevelWnd, SnapAndInputOptionsApplyAtOnce) {
    g_session.m_monsterSnapOn_NoSkill = 0;
    // One option starts at 1 and the other three at 0, so the clicks below cover switching off as
    // well as on.
    g_session.m_monsterSnapOn_Skill = 1;
    g_session.m_isItemSnap = 0;
    g_session.m_isNoCtrl = 0;
    UIDetailLevelWnd* detail = Make();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->m_skillCheck->m_state, 1);
    const struct {
        UICheckBox* box;
        int* option;
    } kBoxes[] = {{detail->m_attackCheck, &g_session.m_monsterSnapOn_NoSkill},
                  {detail->m_skillCheck, &g_session.m_monsterSnapOn_Skill},
                  {detail->m_itemCheck, &g_session.m_isItemSnap},
                  {detail->m_noCtrlCheck, &g_session.m_isNoCtrl}};
    for (const auto& b : kBoxes) {
        const int before = *b.option;
        b.box->OnLBtnDown(2, 2);
        // Options hold 0 or 1, so 1 - before is the flipped value: 0 becomes 1, and the skill
        // option goes from 1 to 0.
        EXPECT_EQ(*b.option, 1 - before);
    }
    // Unlike the four boxes above, this click changes a value held by the window, not the global.
    detail->m_trilinearCheck->OnLBtnDown(2, 2);
    EXPECT_EQ(detail->m_trilinear, 1);
    EXPECT_EQ(g_mipmapOption, 0) << "trilinear waits for the close";
}

}  // namespace
