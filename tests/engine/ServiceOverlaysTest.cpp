/*
 * Checks which pictures the overlays list for a frame and how the screen distortion moves rows of
 * pixels. Each picture test fills an OverlayFrame, calls ServiceOverlayPictures and compares
 * positions, colours and zooms; each distortion test hands a small numbered surface to DistortRows
 * and reads back where the pixels went. The scores, the notice's state and alpha, and the
 * distortion's mode, phase and frame count are globals that carry over from call to call. A test
 * therefore sets the ones it depends on first, and the order of calls within a test is part of
 * what it checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/math/Trig.h"
#include "engine/render/ServiceOverlays.h"

namespace {

struct Digit {
    int action;
    float x, y;
};

// Keeps the order of the list, so the expected digits in a table must stand in the order in which
// the overlay emits them.
std::vector<Digit> Digits(const std::vector<OverlayPicture>& pictures) {
    std::vector<Digit> out;
    for (const OverlayPicture& p : pictures)
        if (p.sprite) out.push_back({p.action, p.x, p.y});
    return out;
}

// A base frame that lists nothing by itself, so that a test sees only the overlay it turns on.
OverlayFrame Frame(int width, int height) {
    OverlayFrame f;
    f.width = width;
    f.height = height;
    f.serviceType = 1;  // no hourly notice
    f.minute = 30;
    return f;
}

TEST(ServiceOverlays, BattlePanelDigitsAndLayout) {
    const int w = 800;
    const struct {
        int a, b;
        // Units come first, then the tens 32 pixels to their left. There is no third digit: 123
        // gives 3 and 2, while 0 still gives one digit.
        std::vector<Digit> digits;
    } cases[] = {
        {3, 4, {{3, w - 207.0f, 50}, {4, w - 207.0f, 108}}},
        // 12 forces the two-digit layout on both: the 7 moves 32 right.
        {7, 12, {{7, w - 175.0f, 50}, {2, w - 175.0f, 108}, {1, w - 207.0f, 108}}},
        {123, 0, {{3, w - 175.0f, 50}, {2, w - 207.0f, 50}, {0, w - 175.0f, 108}}},
    };
    OverlayFrame f = Frame(w, 600);
    f.mapFlag2 = 1;
    for (const auto& c : cases) {
        g_teamScoreA = c.a;
        g_teamScoreB = c.b;
        const auto pictures = ServiceOverlayPictures(f);
        // Stops the test here if the two panel pictures are absent, because the next lines index
        // them directly.
        ASSERT_GE(pictures.size(), 2u);
        EXPECT_EQ(pictures[0].left, w - 280);
        EXPECT_EQ(pictures[0].bottom, 74);
        EXPECT_EQ(pictures[1].top, 84);
        EXPECT_EQ(pictures[1].colour, 0xCDFFFFFFu);
        const auto digits = Digits(pictures);
        ASSERT_EQ(digits.size(), c.digits.size()) << c.a << ":" << c.b;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            EXPECT_EQ(digits[i].action, c.digits[i].action) << c.a << ":" << c.b << " #" << i;
            EXPECT_FLOAT_EQ(digits[i].x, c.digits[i].x) << c.a << ":" << c.b << " #" << i;
            EXPECT_FLOAT_EQ(digits[i].y, c.digits[i].y) << c.a << ":" << c.b << " #" << i;
        }
    }
    // Hidden scores, or a map of another type: no panel.
    g_teamScoreA = g_teamScoreB = -1;
    EXPECT_TRUE(ServiceOverlayPictures(f).empty());
    // Visible scores again, so the empty list below can only come from the map flag.
    g_teamScoreA = g_teamScoreB = 5;
    f.mapFlag2 = 0;
    EXPECT_TRUE(ServiceOverlayPictures(f).empty());
}

// The zoom is built on the height divided by 700 without remainder: 768 gives 1 and 1400 gives 2.
// The second picture takes that number and the first takes half of it. At 600 both zooms are 0,
// yet both pictures are still listed.
TEST(ServiceOverlays, TimeDisplayZoomFollowsWholeSevenHundredLines) {
    const struct {
        int height;
        float zoom0, zoom1;
    } cases[] = {{600, 0, 0}, {768, 0.5f, 1}, {1400, 1, 2}};
    for (const auto& c : cases) {
        OverlayFrame f = Frame(1024, c.height);
        f.timeDisplay = true;
        const auto p = ServiceOverlayPictures(f);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0].action, 0);
        EXPECT_FLOAT_EQ(p[0].y, 100);
        EXPECT_FLOAT_EQ(p[0].zoom, c.zoom0) << c.height;
        EXPECT_EQ(p[1].action, 1);
        EXPECT_FLOAT_EQ(p[1].y, 200);
        EXPECT_FLOAT_EQ(p[1].zoom, c.zoom1) << c.height;
    }
}

// Follows the notice through its states: 0 idle, 1 fading in, 2 fading out. The alpha moves by one
// for each call, not by time, so the number of calls decides every value below.
TEST(ServiceOverlays, HourlyNoticeFadesInFromSecondZeroAndOutFromSecondTen) {
    g_hourlyNoticeState = g_hourlyNoticeAlpha = 0;
    OverlayFrame f = Frame(800, 600);
    f.serviceType = 0;
    f.minute = 0;
    f.second = 1;  // too late to start
    EXPECT_TRUE(ServiceOverlayPictures(f).empty());
    f.second = 0;
    auto p = ServiceOverlayPictures(f);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].left, 800 - 343);
    EXPECT_EQ(p[0].right, 800 - 140);
    EXPECT_EQ(p[0].colour, 0x01FFFFFFu);
    // The first call left the alpha at 1, so 219 more reach 220; the rest show that it stays
    // there.
    for (int i = 0; i < 300; ++i) ServiceOverlayPictures(f);
    EXPECT_EQ(g_hourlyNoticeAlpha, 220);
    f.minute = 5;  // the fade goes on at any minute
    EXPECT_EQ(ServiceOverlayPictures(f).size(), 1u);
    EXPECT_EQ(g_hourlyNoticeState, 1);
    f.minute = 0;
    f.second = 10;
    p = ServiceOverlayPictures(f);
    EXPECT_EQ(g_hourlyNoticeState, 2);
    // 0xDB is 219: the call that switches to state 2 already takes the first step down from 220.
    EXPECT_EQ(p.at(0).colour, 0xDBFFFFFFu);
    for (int i = 0; i < 219; ++i) ServiceOverlayPictures(f);
    EXPECT_EQ(g_hourlyNoticeAlpha, 0);
    EXPECT_EQ(ServiceOverlayPictures(f).size(), 1u);  // the call that returns to idle still draws
    EXPECT_EQ(g_hourlyNoticeState, 0);
    EXPECT_TRUE(ServiceOverlayPictures(f).empty());
    // Minute 0 and second 0 would start the notice for service type 0; type 3 leaves it idle.
    f.serviceType = 3;
    f.second = 0;
    EXPECT_TRUE(ServiceOverlayPictures(f).empty());
    EXPECT_EQ(g_hourlyNoticeState, 0);
}

// A 32-bit surface whose pixel (x, y) is y * 10000 + x.
struct Surface {
    int width, height;
    std::vector<std::uint32_t> pixels;
    // A value tells where its pixel came from: 40003 found in row 2 was copied from row 4, column
    // 3. This is unambiguous for widths up to 10000.
    Surface(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint32_t>(y * 10000 + x);
    }
    // The view borrows the pixels, so the Surface must outlive it. The pitch is in bytes, four per
    // pixel with no padding between rows.
    DistortSurface View() {
        DistortSurface s;
        s.bits = reinterpret_cast<std::uint8_t*>(pixels.data());
        s.pitch = width * 4;
        s.width = width;
        s.height = height;
        return s;
    }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

TEST(ServiceOverlays, WaveMovesRowsBySineOfTheirAngle) {
    InitTrigTables();
    g_screenDistortMode = 2;
    const struct {
        // The phase grows by 7 a call and wraps at 360. The bottom row takes the new phase as its
        // angle, and each row above it adds 2.
        int phase, newPhase;
        // Positive values move a row right. For angle 347, 10 x sine is about -2.25, which gives
        // -2; for 349 it is about -1.91, which gives -1.
        int shift[3];  // rows 0, 1, 2
    } cases[] = {
        {0, 7, {1, 1, 1}},         // angles 11, 9, 7 from the top: 10 x sine rounds toward zero to 1
        {340, 347, {0, -1, -2}},   // angles 351, 349, 347; the top row never moves left
        {355, 2, {1, 0, 0}},       // 362 wraps to 2: angles 6, 4, 2, only the top row reaches a pixel
    };
    for (const auto& c : cases) {
        Surface s(1000, 3);
        g_screenDistortPhase = static_cast<std::uint16_t>(c.phase);
        DistortRows(s.View(), [] { return 0; });
        EXPECT_EQ(g_screenDistortPhase, c.newPhase);
        for (int y = 0; y < 3; ++y) {
            const int d = c.shift[y];
            SCOPED_TRACE(testing::Message() << "phase " << c.phase << " row " << y);
            // A row moved right by d leaves its first d pixels as they were, and its last column
            // shows what stood d columns before.
            if (d > 0) {
                EXPECT_EQ(s.At(0, y), static_cast<std::uint32_t>(y * 10000));  // uncovered: kept
                EXPECT_EQ(s.At(d, y), static_cast<std::uint32_t>(y * 10000));
                EXPECT_EQ(s.At(999, y), static_cast<std::uint32_t>(y * 10000 + 999 - d));
            } else {
                // A row moved left starts with its own pixel number -d, while the last column
                // keeps its old value. With d = 0 both checks say the row is unchanged.
                EXPECT_EQ(s.At(0, y), static_cast<std::uint32_t>(y * 10000 - d));
                EXPECT_EQ(s.At(999, y), static_cast<std::uint32_t>(y * 10000 + 999));
            }
        }
    }
}

TEST(ServiceOverlays, ShakeRepeatsRowsOfThePeriodAndCountsFrames) {
    // Phase 4: period 4. From the bottom: row 5 and row 4 are copied, rows 3..1 repeat row 4, row 0 is copied.
    g_screenDistortMode = 0;
    g_screenDistortPhase = 4;
    g_screenDistortFrames = 1;
    Surface still(8, 6);
    DistortRows(still.View(), [] { return 0; });
    // For each row, the original row whose pixels it should now hold.
    const int source[6] = {0, 4, 4, 4, 4, 5};
    for (int y = 0; y < 6; ++y) EXPECT_EQ(still.At(3, y), static_cast<std::uint32_t>(source[y] * 10000 + 3)) << y;
    EXPECT_EQ(g_screenDistortPhase, 6);
    // The period is not finished at phase 6, so no frame is counted off.
    EXPECT_EQ(g_screenDistortFrames, 1);

    // Mode 1 moves the repeated row right by 16 x random bytes (3: 48 bytes, 12 pixels).
    g_screenDistortMode = 1;
    g_screenDistortPhase = 4;
    // Wide enough to show both sides of the 12-pixel move: columns 0 to 11 keep row 3's own
    // pixels, column 12 gets row 4's column 0, and column 63 gets column 63 - 12 = 51.
    Surface shaken(64, 6);
    DistortRows(shaken.View(), [] { return 3; });
    EXPECT_EQ(shaken.At(11, 3), static_cast<std::uint32_t>(3 * 10000 + 11));
    EXPECT_EQ(shaken.At(12, 3), static_cast<std::uint32_t>(4 * 10000 + 0));
    EXPECT_EQ(shaken.At(63, 2), static_cast<std::uint32_t>(4 * 10000 + 51));
    // A surface narrower than the move keeps its rows.
    Surface narrow(4, 6);
    g_screenDistortPhase = 4;
    // 7 x 16 = 112 bytes are 28 pixels, far more than the 4 in a row.
    DistortRows(narrow.View(), [] { return 7; });
    EXPECT_EQ(narrow.At(0, 3), 30000u);

    // Past phase 16 the phase restarts at 2 and one frame is done; the count stops at 0.
    for (int frames : {1, 0}) {
        g_screenDistortPhase = 16;
        g_screenDistortFrames = frames;
        Surface s(8, 6);
        DistortRows(s.View(), [] { return 0; });
        EXPECT_EQ(g_screenDistortPhase, 2);
        EXPECT_EQ(g_screenDistortFrames, 0);
    }
    // Other modes only step the phase.
    g_screenDistortMode = 5;
    g_screenDistortPhase = 0;
    Surface other(8, 6);
    DistortRows(other.View(), [] { return 0; });
    // Compared with a freshly numbered surface, so a change to any pixel would show.
    EXPECT_EQ(other.pixels, Surface(8, 6).pixels);
    EXPECT_EQ(g_screenDistortPhase, 4);
}

}  // namespace
