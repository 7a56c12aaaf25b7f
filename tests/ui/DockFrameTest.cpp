// Frame windows dragged through the manager: edge snapping at 10 pixels,
// docking groups that follow the leader, the growth push, the drag fade and
// the default OK and cancel ids.
#include <gtest/gtest.h>

#include "tests/ui/UiTestSupport.h"
#include "ui/UIFrameWnd.h"
#include "ui/controls/UIButton.h"

namespace {

class RecordingFrame : public UIFrameWnd {
public:
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        got.push_back({sender, message, a});
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    struct Got {
        UIWindow* sender;
        int message;
        std::intptr_t a;
    };
    std::vector<Got> got;
};

RecordingFrame* Frame(int x, int y, int w, int h) {
    auto* f = new RecordingFrame;
    f->Create(w, h);
    f->UIWindow::Move(x, y);
    windowMgr.AddWindow(f);
    windowMgr.UpdateSnapRect(f);
    return f;
}

// Drags the window by the mouse from one screen point to another.
void Drag(int fromX, int fromY, int toX, int toY) {
    MouseStep(fromX, fromY, true);
    MouseStep(toX, toY, true);
    MouseStep(toX, toY, false);
}

struct SnapCase {
    const char* name;
    int toX;        // where the frame's left edge is dragged
    int expectX;
    bool neighbour;  // a window at x 300 takes part
};

// The frame is 100 wide at y 100; the neighbour spans x 300..400 at the same height.
const SnapCase kSnaps[] = {
    {"ScreenLeftAt7", 7, 0, false},          {"ScreenLeftAt10", 10, 0, false},
    {"ScreenLeftAt11StaysPut", 11, 11, false}, {"ScreenRightWithin10", 535, 540, false},
    {"NeighbourAt10Pixels", 190, 200, true},  {"NeighbourAt11Pixels", 189, 189, true},
    {"NeighbourRightSide", 409, 400, true},
};

class Snapping : public UiFixture, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(Snapping, DragEndsOnTheEdge) {
    const SnapCase& c = GetParam();
    if (c.neighbour) Frame(300, 100, 100, 50);
    RecordingFrame* f = Frame(100, 100, 100, 50);
    Drag(150, 120, 150 + c.toX - 100, 120);
    EXPECT_EQ(f->m_x, c.expectX);
    EXPECT_EQ(f->m_y, 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, Snapping, ::testing::ValuesIn(kSnaps),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(UiFixture, WithSnappingOffWindowsMakeNoEntriesButOldOnesStay) {
    RecordingFrame* old = Frame(300, 100, 100, 50);
    windowMgr.m_isWindowSnap = false;
    RecordingFrame* late = Frame(300, 300, 100, 50);
    RecordingFrame* f = Frame(100, 100, 100, 50);
    Drag(150, 120, 240, 120);  // left edge at 190: the old entry still snaps
    EXPECT_EQ(f->m_x, 200);
    Drag(250, 120, 250, 325);  // 5 pixels below the late window's top: no entry, no snap
    EXPECT_EQ(f->m_y, 305);
    EXPECT_FALSE(windowMgr.HasSnapRect(late));
    EXPECT_TRUE(windowMgr.HasSnapRect(old));
}

// The docked kinds as the manager joins them: leader 0, then the members
// equipment 10, inventory 8, status 11, each 100 x 100.
class Docking : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        for (int id : {0, 10, 8, 11}) {
            auto* f = new RecordingFrame;
            f->Create(100, 100);
            f->UIWindow::Move(id == 11 ? 300 : 0, id == 0 ? 0 : id == 10 ? 100 : id == 8 ? 200 : 300);
            windowMgr.KeepWindow(id, f);
            if (id == 0)
                g_dockMgr.SetLeader(f);
            else
                g_dockMgr.AddWindow(f);
            windowMgr.UpdateSnapRect(f);
        }
    }
    UIWindow* W(int id) { return windowMgr.GetWindow(id); }
};

TEST_F(Docking, LeaderDragsItsChainButNotWindowsNearby) {
    EXPECT_TRUE(g_dockMgr.IsAttachedToLeader(W(8)));  // through the equipment window
    EXPECT_FALSE(g_dockMgr.IsInGroup(W(11)));
    Drag(50, 50, 100, 90);
    EXPECT_EQ(W(0)->m_x, 50);
    EXPECT_EQ(W(0)->m_y, 40);
    EXPECT_EQ(W(10)->m_y, 140);
    EXPECT_EQ(W(8)->m_x, 50);
    EXPECT_EQ(W(8)->m_y, 240);
    EXPECT_EQ(W(11)->m_x, 300);
    EXPECT_EQ(W(0)->m_targetAlpha, 255u);
}

TEST_F(Docking, MemberDraggedAwayNoLongerFollows) {
    Drag(50, 250, 250, 50);  // the inventory alone, to (200, 0)
    EXPECT_EQ(W(8)->m_x, 200);
    EXPECT_FALSE(g_dockMgr.IsAttachedToLeader(W(8)));
    Drag(50, 50, 50, 70);
    EXPECT_EQ(W(10)->m_y, 120);
    EXPECT_EQ(W(8)->m_y, 0);
}

TEST_F(Docking, GrowthAgainstTheScreenBottomMovesTheColumnUp) {
    // Leader at 100, equipment at 200, inventory at 300 down to the bottom (480).
    W(0)->m_y = 100;
    W(10)->m_y = 200;
    W(8)->m_y = 300;
    W(8)->m_h = 180;
    g_dockMgr.RebuildLinks(W(0));
    UIWindow* equip = W(10);
    equip->m_h += 20;
    g_dockMgr.OnWindowResized(equip, 0, 20, 3);
    EXPECT_EQ(equip->m_y, 180);
    EXPECT_EQ(W(0)->m_y, 80);
    EXPECT_EQ(W(8)->m_y, 300);
}

TEST_F(Docking, GrowthWithTheColumnFromTheTopPushesDown) {
    UIWindow* equip = W(10);
    equip->m_h += 20;
    g_dockMgr.OnWindowResized(equip, 0, 20, 3);
    EXPECT_EQ(equip->m_y, 100);
    EXPECT_EQ(W(8)->m_y, 220);
}

// Making the basic-information window makes it the leader; the member kinds
// join the dock when made, other windows never do.
TEST_F(UiFixture, MadeDockKindsJoinTheLeadersDock) {
    UIWindow* leader = windowMgr.MakeWindow(WID_BASICINFO);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(g_dockMgr.GetLeader(), leader);
    UIWindow* member = windowMgr.MakeWindow(WID_STATUS);
    UIWindow* other = windowMgr.MakeWindow(WID_ITEMCOLLECTION);
    ASSERT_NE(member, nullptr);
    ASSERT_NE(other, nullptr);
    for (UIWindow* w : {member, other}) w->UIWindow::Move(leader->m_x, leader->m_y + leader->m_h);
    g_dockMgr.RebuildLinks(leader);
    EXPECT_TRUE(g_dockMgr.IsAttachedToLeader(member));
    EXPECT_FALSE(g_dockMgr.IsAttachedToLeader(other));
}

// Each window that folds to its title bar pulls the windows docked below it up
// by what it lost, comes to the top, and on unfolding pushes them back down.
TEST_F(UiFixture, FoldingPullsTheWindowsDockedBelowUpAndBack) {
    for (const int id : {WID_EQUIP, WID_STATUS, WID_ITEM, WID_QUEST}) {
        SCOPED_TRACE(id);
        windowMgr.RemoveAllWindows();
        UIWindow* leader = windowMgr.MakeWindow(WID_BASICINFO);
        UIWindow* folding = windowMgr.MakeWindow(id);
        ASSERT_NE(leader, nullptr);
        ASSERT_NE(folding, nullptr);
        folding->UIWindow::Move(leader->m_x, leader->m_y + leader->m_h);
        RecordingFrame* below = Frame(folding->m_x, folding->m_y + folding->m_h, 100, 40);
        g_dockMgr.AddWindow(below);
        g_dockMgr.RebuildLinks(leader);
        ASSERT_TRUE(g_dockMgr.IsAttachedToLeader(below));
        const int height = folding->m_h, belowY = below->m_y;
        ASSERT_GT(height, 17);
        folding->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
        EXPECT_EQ(folding->m_h, 17);
        EXPECT_EQ(below->m_y, belowY - (height - 17));
        EXPECT_EQ(windowMgr.GetLiveWindows().back().get(), folding);
        windowMgr.BringToTop(below);
        folding->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
        EXPECT_EQ(folding->m_h, height);
        EXPECT_EQ(below->m_y, belowY);
        EXPECT_EQ(windowMgr.GetLiveWindows().back().get(), folding);
    }
}

TEST(Fade, StepsGrowWithTheTimeSinceTheTargetWasSet) {
    FakeClock clock(5000);
    UIWindow w;
    w.FadeTo(128);
    const struct {
        std::uint32_t at;
        std::uint32_t alpha;
    } steps[] = {{5000, 255}, {5100, 249}, {5200, 237}, {6000, 175}, {7000, 128}, {9000, 128}};
    for (const auto& s : steps) {
        clock.Set(s.at);
        EXPECT_EQ(w.GetColor(), s.alpha << 24 | 0xFFFFFF) << s.at;
    }
    w.FadeTo(255);
    clock.Advance(160);
    EXPECT_EQ(w.GetColor() >> 24, 138u);
}

TEST_F(UiFixture, DragFadesToHalfAndBack) {
    RecordingFrame* f = Frame(100, 100, 100, 50);
    MouseStep(150, 120, true);
    EXPECT_EQ(f->m_targetAlpha, 128u);
    EXPECT_EQ(windowMgr.GetCaptureWindow(), f);
    MouseStep(150, 120, false);
    EXPECT_EQ(f->m_targetAlpha, 255u);
    EXPECT_EQ(windowMgr.GetCaptureWindow(), nullptr);
}

TEST_F(UiFixture, EnterAndEscapeBecomeTheDefaultIds) {
    RecordingFrame* f = Frame(0, 0, 100, 100);
    auto* button = new UIBitmapButton;
    button->Create(10, 10);
    f->AddChild(button);
    f->m_defOkId = ID_OK;
    button->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    button->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0);
    ASSERT_EQ(f->got.size(), 4u);
    EXPECT_EQ(f->got[0].sender, button);
    EXPECT_EQ(f->got[0].message, UM_RETURN);
    EXPECT_EQ(f->got[1].message, UM_COMMAND);
    EXPECT_EQ(f->got[1].a, ID_OK);
    EXPECT_EQ(f->got[2].message, UM_ESCAPE);
    EXPECT_EQ(f->got[3].a, ID_NONE);
}

}  // namespace
