// Scroll bars: thumb geometry, the part under a point, the messages of
// clicks and thumb drags, and a bar without a range lending the mouse.
#include <gtest/gtest.h>

#include "engine/device/DibSurface.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/UIDialScrollBar.h"
#include "ui/controls/UIScrollBar.h"

namespace {

// Records scroll messages and answers them, moving at most `limit` per message.
class ScrollTarget : public UIWindow {
public:
    // Takes the messages from UM_SCROLLROWS to UM_SCROLLRIGHT as one unbroken range and hands the
    // others to UIWindow. The request is logged as asked, but the answer is what was moved, which
    // the bar adds up during a thumb drag. The limit caps positive amounts; a request of -1 is
    // answered with -1.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (message >= UM_SCROLLROWS && message <= UM_SCROLLRIGHT) {
            got.push_back({message, static_cast<int>(a)});
            const int moved = static_cast<int>(a) > limit ? limit : static_cast<int>(a);
            return moved;
        }
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    void OnLBtnDown(int x, int y) override { presses.push_back({x, y}); }
    struct Msg {
        int message, a;
        bool operator==(const Msg& o) const { return message == o.message && a == o.a; }
    };
    std::vector<Msg> got;
    std::vector<std::pair<int, int>> presses;
    int limit = 1000;
};

struct GeometryCase {
    int length, maxPos, page, total, pos;
    int thumb, track, thumbStart;
};

// A 100-pixel bar: (100 - 26) x page / total, at least 8, the rest is the track.
const GeometryCase kGeometry[] = {
    {100, 20, 10, 30, 0, 24, 50, 13},
    {100, 20, 10, 30, 20, 24, 50, 63},
    {100, 20, 10, 30, 10, 24, 50, 38},
    {100, 99, 1, 100, 0, 8, 66, 13},
    {100, 1, 10, 0, 1, 74, 0, 13},
};

class BarFixture : public UiFixture {
protected:
    // Pass a bar to test a derived kind. It has no range until the test calls SetRange.
    UIScrollBar* MakeBar(int orientation, int length, UIScrollBar* bar = nullptr) {
        target = new ScrollTarget;
        target->Create(300, 300);
        windowMgr.AddWindow(target);
        if (!bar) bar = new UIScrollBar;
        bar->Create(0, 0, orientation, length);
        target->AddChild(bar);
        return bar;
    }
    ScrollTarget* target = nullptr;
};

TEST_F(BarFixture, ThumbGeometry) {
    // Two 13-pixel arrows leave 74 of the 100 pixels. Page 10 of 30 gives a thumb of 74 x 10 / 30
    // = 24 and a track of 50, so position 10 of 20 starts it at 13 + 25 = 38. Page 1 of 100 would
    // give 0 and is raised to 8; a total of 0 fills all 74 and leaves no track.
    for (const GeometryCase& c : kGeometry) {
        UIScrollBar bar;
        bar.Create(0, 0, 1, c.length);
        bar.SetRange(c.maxPos, c.page, c.total);
        bar.SetPos(c.pos);
        EXPECT_EQ(bar.GetThumbLength(), c.thumb) << c.page << "/" << c.total;
        EXPECT_EQ(bar.TrackLength(), c.track);
        EXPECT_EQ(bar.m_arrowSize + bar.ThumbOffset(), c.thumbStart);
    }
}

struct ClickCase {
    const char* name;
    int orientation;
    // The values sit on the part edges: 61 is the thumb's last pixel, 62 the first of the track
    // after it, and 87 = 100 - 13 the first of the far arrow.
    int along;  // the pressed point along the bar
    int message, a;  // -1: no message
    bool captures;
};

// A 100-pixel bar with page 10 of 30, maximum 20, at position 10: thumb 38..61.
const ClickCase kClicks[] = {
    {"VerticalNearArrow", 1, 5, UM_SCROLLROWS, -1, false},
    {"VerticalTrackBefore", 1, 20, UM_SCROLLPAGEUP, 0, false},
    {"VerticalThumb", 1, 40, -1, 0, true},
    {"VerticalTrackAfter", 1, 70, UM_SCROLLPAGEDOWN, 0, false},
    {"VerticalFarArrow", 1, 95, UM_SCROLLROWS, 1, false},
    {"HorizontalNearArrow", 0, 5, UM_SCROLLCOLS, -1, false},
    {"HorizontalTrackBefore", 0, 20, UM_SCROLLLEFT, 0, false},
    {"HorizontalThumb", 0, 61, -1, 0, true},
    {"HorizontalTrackAfter", 0, 62, UM_SCROLLRIGHT, 0, false},
    {"HorizontalFarArrow", 0, 87, UM_SCROLLCOLS, 1, false},
};

class BarClicks : public BarFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(BarClicks, EachPartSendsItsMessage) {
    const ClickCase& c = GetParam();
    UIScrollBar* bar = MakeBar(c.orientation, 100);
    bar->SetRange(20, 10, 30);
    bar->SetPos(10);
    const int x = c.orientation == 1 ? 5 : c.along, y = c.orientation == 1 ? c.along : 5;
    bar->OnLBtnDown(x, y);
    if (c.message < 0) {
        EXPECT_TRUE(target->got.empty());
    } else {
        EXPECT_EQ(target->got, (std::vector<ScrollTarget::Msg>{{c.message, c.a}}));
    }
    EXPECT_EQ(windowMgr.GetCaptureWindow() == bar, c.captures);
    // A thumb press leaves the capture set in the shared window manager, and no button release
    // follows here to end it.
    windowMgr.ReleaseCaptureWindow();
}

INSTANTIATE_TEST_SUITE_P(Cases, BarClicks, ::testing::ValuesIn(kClicks),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(BarFixture, DoubleClickOnTheFarArrowScrollsTwice) {
    UIScrollBar* bar = MakeBar(1, 100);
    bar->SetRange(20, 10, 30);
    MouseStep(5, 95, true);
    MouseStep(5, 95, false);
    MouseStep(5, 95, true);
    MouseStep(5, 95, false);
    ASSERT_EQ(target->got.size(), 2u);
    EXPECT_EQ(target->got[0], (ScrollTarget::Msg{UM_SCROLLROWS, 1}));
    EXPECT_EQ(target->got[1], (ScrollTarget::Msg{UM_SCROLLROWS, 1}));
}

TEST_F(BarFixture, ThumbDragIsMeasuredFromThePressAndCountsWhatTheParentMoved) {
    UIScrollBar* bar = MakeBar(1, 100);
    bar->SetRange(20, 10, 30);  // track 50
    MouseStep(5, 20);
    MouseStep(5, 20, true);  // on the thumb at 13..36
    EXPECT_EQ(windowMgr.GetCaptureWindow(), bar);
    // The first drag asks for 4 rows and gets 3, so 3 are counted as sent. The second wants 21 in
    // all and asks for the missing 18, not 17. Another 3 are moved, which makes m_dragSent 6.
    target->limit = 3;  // the parent moves at most three rows per message
    MouseStep(5, 30, true);  // 10 px of 50 -> 21 x 10 / 50 = 4 rows wanted
    MouseStep(5, 70, true);  // the whole track: 21 rows in all
    MouseStep(5, 70, false);
    ASSERT_EQ(target->got.size(), 2u);
    EXPECT_EQ(target->got[0], (ScrollTarget::Msg{UM_SCROLLROWS, 4}));
    EXPECT_EQ(target->got[1], (ScrollTarget::Msg{UM_SCROLLROWS, 21 - 3}));
    EXPECT_EQ(bar->m_dragSent, 6);
    EXPECT_EQ(windowMgr.GetCaptureWindow(), nullptr);
}

TEST_F(BarFixture, ADragWithoutATrackDoesNothing) {
    UIScrollBar* bar = MakeBar(1, 100);
    bar->SetRange(1, 10, 0);  // thumb fills the space between the arrows
    bar->OnLBtnDown(5, 40);
    EXPECT_EQ(windowMgr.GetCaptureWindow(), bar);
    // A thumb of 74 pixels leaves a track of 0, which the rows-per-pixel sum would divide by. The
    // bar still captures the mouse but must send nothing.
    bar->OnMouseMove(5, 90);
    EXPECT_TRUE(target->got.empty());
    windowMgr.ReleaseCaptureWindow();
}

TEST_F(BarFixture, WithoutARangeTheBarLendsTheMouseToItsParent) {
    UIScrollBar* bar = MakeBar(1, 100);
    bar->Move(50, 20);
    EXPECT_EQ(bar->PartAt(5, 5), UIScrollBar::kNone);
    bar->OnLBtnDown(3, 4);
    // The press arrives in the parent's coordinates: 50 + 3 and 20 + 4.
    EXPECT_EQ(target->presses, (std::vector<std::pair<int, int>>{{53, 24}}));
    EXPECT_TRUE(target->got.empty());
    EXPECT_EQ(bar->IsMouseThrough(), target->IsMouseThrough());
}

TEST_F(BarFixture, RangeAndPosition) {
    UIScrollBar bar;
    bar.Create(0, 0, 1, 100);
    bar.SetRange(20, 10, 30);
    bar.SetPos(15);
    // A smaller range pulls the position along, here from 15 down to 5. SetPos has no such limit,
    // so a caller that needs a valid position must check it first.
    bar.SetRange(5, 10, 15);
    EXPECT_EQ(bar.m_pos, 5);
    bar.SetPos(99);  // stored unchanged
    EXPECT_EQ(bar.m_pos, 99);
    // Resizing keeps the thickness.
    bar.Resize(40, 60);
    // A vertical bar takes the new length of 60 but ignores the width of 40.
    EXPECT_EQ(bar.m_w, 13);
    EXPECT_EQ(bar.m_h, 60);
}

TEST_F(BarFixture, AHorizontalDialBarDrawsNothingButStillScrolls) {
    UIScrollBar* bar = MakeBar(0, 100, new UIDialScrollBar);
    bar->SetRange(20, 10, 30);
    bar->OnDraw();
    // The alpha byte is masked off, so just the colour of the first pixel counts.
    EXPECT_EQ(bar->m_surface->GetPixels()[0] & 0xFFFFFF, 0xFF00FFu);
    bar->OnLBtnDown(95, 5);
    EXPECT_EQ(target->got, (std::vector<ScrollTarget::Msg>{{UM_SCROLLCOLS, 1}}));
}

}  // namespace
