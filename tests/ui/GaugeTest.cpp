// Gauges: filled widths of the box gauges, the colour switch at 25 percent,
// the live-value gauges' guards and the hover text, read from the surfaces.
#include <gtest/gtest.h>

#include "engine/device/DibSurface.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/SkinMgr.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIDualBarGauge.h"
#include "ui/controls/UIDualBarPtrGauge.h"
#include "ui/controls/UIPercentGauge.h"
#include "ui/controls/UISingleBarGauge.h"
#include "ui/controls/UIStatGauge.h"
#include "ui/controls/UIValueBar.h"

namespace {

// A surface pixel as a GDI colour (red in the low byte).
std::uint32_t Gdi(const UIWindow& w, int x, int y) {
    const std::uint32_t argb = w.m_surface->GetPixels()[y * w.m_w + x];
    return (argb >> 16 & 0xFF) | (argb & 0xFF00) | (argb & 0xFF) << 16;
}

// Pixels of row y from x = 1 on in the colour.
int RunOf(const UIWindow& w, int y, std::uint32_t colour) {
    int n = 0;
    while (1 + n < w.m_w && Gdi(w, 1 + n, y) == colour) ++n;
    return n;
}

struct FillCase {
    int cur, max, width;
    int filled;
};

// pct x width x 0.01f - 2, truncated: a full bar is width - 3.
const FillCase kFills[] = {
    {50, 100, 60, 27}, {100, 100, 60, 57}, {10, 100, 60, 3},
    {25, 100, 60, 12}, {1, 3, 60, 17}, {99, 100, 108, 104},
};

TEST(BarGauge, FilledWidthsAsTheFactorTruncatesThem) {
    for (const FillCase& c : kFills)
        EXPECT_EQ(UIBarGauge::FillWidth(UIBarGauge::Percent(c.cur, c.max), c.width), c.filled)
            << c.cur << "/" << c.max << " of " << c.width;
}

TEST(BarGauge, SingleBarDrawsItsFillAndNeverTakesTheMouse) {
    UISingleBarGauge gauge;
    gauge.Create(60, 5);
    EXPECT_FALSE(gauge.IsHitTestable());
    const std::uint32_t fill = RgbToGdi(gauge.m_bar1Color), empty = RgbToGdi(gauge.m_bar1BackColor);
    for (const FillCase& c : {kFills[0], kFills[1], kFills[2]}) {
        gauge.SetValue(c.cur, c.max);
        gauge.OnDraw();
        EXPECT_EQ(RunOf(gauge, 2, fill), c.filled);
        EXPECT_EQ(Gdi(gauge, 1 + c.filled, 2), empty);
        EXPECT_EQ(Gdi(gauge, 0, 2), RgbToGdi(gauge.m_backColor));
    }
}

TEST(BarGauge, DualBarTurnsRedBelowAQuarter) {
    UIDualBarGauge gauge;
    gauge.Create(60, 5);
    struct Case {
        int cur, max;
        std::uint32_t colour;
        int filled;
    };
    const std::uint32_t green = RgbToGdi(gauge.m_bar1Color), red = RgbToGdi(gauge.m_lowColor);
    for (const Case& c : {Case{24, 100, red, 12}, Case{25, 100, green, 12}, Case{1, 1000, green, 0}}) {
        gauge.SetBar1(c.cur, c.max);
        gauge.OnDraw();
        EXPECT_EQ(RunOf(gauge, 2, c.colour), c.filled) << c.cur;
    }
}

TEST(BarGauge, PointerGaugeCountsAZeroMaximumAsOne) {
    UIDualBarPtrGauge gauge;
    gauge.Create(60, 5);
    EXPECT_TRUE(gauge.IsDataDependent());
    int cur1 = 1, max1 = 0, cur2 = 50, max2 = 100;
    gauge.OnDraw();  // no sources: nothing drawn, no crash
    gauge.SetBar1Source(&cur1, &max1);
    gauge.SetBar2Source(&cur2, &max2);
    gauge.OnDraw();
    EXPECT_EQ(RunOf(gauge, 1, RgbToGdi(gauge.m_bar1Color)), 57);
    EXPECT_EQ(RunOf(gauge, 3, RgbToGdi(gauge.m_bar2Color)), 27);
    for (int y : {0, 2, 4}) EXPECT_EQ(Gdi(gauge, 30, y), RgbToGdi(gauge.m_backColor));
}

TEST(PercentGauge, HorizontalAndVerticalFills) {
    UIPercentGauge gauge;
    gauge.Create(102, 20);
    gauge.SetPercent(50.0f);
    gauge.OnDraw();
    EXPECT_EQ(Gdi(gauge, 0, 0), 0xFFFF00u);
    EXPECT_EQ(Gdi(gauge, 50, 1), RgbToGdi(gauge.m_barColor));
    EXPECT_EQ(Gdi(gauge, 51, 1), RgbToGdi(gauge.m_backColor));
    gauge.m_isVertical = 1;
    gauge.SetPercent(25.0f);
    gauge.OnDraw();
    EXPECT_EQ(Gdi(gauge, 5, 14), RgbToGdi(gauge.m_backColor));
    EXPECT_EQ(Gdi(gauge, 5, 15), RgbToGdi(gauge.m_barColor));
}

TEST(ValueGauges, GuardsAndHoverText) {
    UIValueBar bar;
    bar.Create(60, 6);
    EXPECT_EQ(bar.HoverText(), "");
    int cur = 2, max = 3;
    bar.SetValueSource(&cur, &max);
    EXPECT_EQ(bar.HoverText(), "66.6 %");  // truncated, not rounded
    bar.OnDraw();
    cur = 5;  // above the maximum: the last picture stays
    bar.ClearSurface(0x123456);
    bar.OnDraw();
    EXPECT_EQ(Gdi(bar, 20, 2), 0x123456u);
    EXPECT_EQ(bar.HoverText(), "");
    cur = 10;
    max = 100;  // below a quarter: red
    bar.OnDraw();
    EXPECT_EQ(Gdi(bar, 2, 2), 0x0000FFu);
    bar.m_noLowColor = 1;
    bar.OnDraw();
    int chip[3];
    GetColorChip(2, 6, &chip[0], &chip[1], &chip[2]);
    EXPECT_EQ(Gdi(bar, 2, 2), RgbToGdi(chip));

    UIStatGauge stat;
    stat.Create(108, 12);
    int hp = 101, hpMax = 100;
    stat.SetValueSource(&hp, &hpMax);
    stat.ClearSurface(0x654321);
    stat.OnDraw();  // current above maximum: nothing at all
    EXPECT_EQ(Gdi(stat, 50, 5), 0x654321u);
}

}  // namespace
