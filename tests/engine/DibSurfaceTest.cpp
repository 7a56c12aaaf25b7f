// Window surfaces in memory: fills, pixel copies, surface copies, growth.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/device/3dDevice.h"
#include "engine/device/DibSurface.h"

namespace {

std::uint32_t At(const CDibSurface& s, unsigned x, unsigned y) { return s.GetPixels()[y * s.GetWidth() + x]; }

TEST(DibSurface, WindowSurfacesStartTransparentAndFillTakesColourReferences) {
    std::unique_ptr<CDibSurface> s(g_3dDevice.CreateWndSurface(20, 10));
    ASSERT_NE(s->GetPixels(), nullptr);
    for (unsigned i = 0; i < 200; ++i) ASSERT_EQ(s->GetPixels()[i], kKeyColour);
    s->Fill(nullptr, 0xFF0000FF);  // red in the low byte
    EXPECT_EQ(At(*s, 19, 9), 0xFFFF0000u);
    const TexRect r{2, 3, 5, 4};
    s->Fill(&r, 0x80123456);
    EXPECT_EQ(At(*s, 2, 3), 0x80563412u);
    EXPECT_EQ(At(*s, 4, 3), 0x80563412u);
    EXPECT_EQ(At(*s, 5, 3), 0xFFFF0000u);
    EXPECT_EQ(At(*s, 2, 4), 0xFFFF0000u);
    // A rectangle past the edges is cut to the surface.
    const TexRect wide{-5, 8, 40, 30};
    s->Fill(&wide, 0xFF00FF00);
    EXPECT_EQ(At(*s, 0, 9), 0xFF00FF00u);
    EXPECT_EQ(At(*s, 19, 8), 0xFF00FF00u);
    EXPECT_EQ(At(*s, 0, 7), 0xFFFF0000u);
}

TEST(DibSurface, PixelsSkipTheKeyAndAreCutAtTheEdges) {
    CDibSurface s(8, 4);
    s.Fill(nullptr, 0xFF000000);
    const std::uint32_t px[6] = {0xFF111111, kKeyColour, 0xFF333333, 0xFF444444, 0xFF555555, 0xFF666666};
    s.DrawPixels(6, 2, 3, 2, px, true);  // the third column falls off the right edge
    EXPECT_EQ(At(s, 6, 2), 0xFF111111u);
    EXPECT_EQ(At(s, 7, 2), 0xFF000000u);  // key skipped
    EXPECT_EQ(At(s, 6, 3), 0xFF444444u);
    EXPECT_EQ(At(s, 7, 3), 0xFF555555u);
    s.DrawPixels(-1, -1, 3, 2, px, false);
    EXPECT_EQ(At(s, 0, 0), 0xFF555555u);
    EXPECT_EQ(At(s, 1, 0), 0xFF666666u);
    s.DrawPixels(0, 0, 1, 1, px, false);
    EXPECT_EQ(At(s, 0, 0), 0xFF111111u);
}

TEST(DibSurface, SurfaceCopiesAreCutAtRightAndBottomOnly) {
    CDibSurface dst(10, 6), src(6, 3);
    dst.Fill(nullptr, 0xFF000000);
    src.Fill(nullptr, 0xFFFFFFFF);
    const TexRect hole{1, 0, 2, 1};
    src.Fill(&hole, kKeyColour);
    dst.DrawSurface(10, 0, 6, 3, &src);  // x at the width: nothing
    dst.DrawSurface(-1, 0, 6, 3, &src);  // negative: nothing
    dst.DrawSurface(0, -1, 6, 3, &src);
    for (unsigned i = 0; i < 60; ++i) ASSERT_EQ(dst.GetPixels()[i], 0xFF000000u);
    dst.DrawSurface(7, 4, 6, 3, &src);  // cut at the right and the bottom
    EXPECT_EQ(At(dst, 7, 4), 0xFFFFFFFFu);
    EXPECT_EQ(At(dst, 8, 4), 0xFF000000u);  // the key of the source
    EXPECT_EQ(At(dst, 9, 5), 0xFFFFFFFFu);
    EXPECT_EQ(At(dst, 6, 4), 0xFF000000u);
    // Asking for more than the source holds copies only what it has.
    dst.DrawSurface(0, 0, 9, 5, &src);
    EXPECT_EQ(At(dst, 5, 2), 0xFFFFFFFFu);
    EXPECT_EQ(At(dst, 6, 0), 0xFF000000u);
    EXPECT_EQ(At(dst, 0, 3), 0xFF000000u);
}

TEST(DibSurface, GrowingLosesThePixelsAndTiles) {
    CDibSurface s(4, 4);
    s.Fill(nullptr, 0xFF0000FF);
    s.EnsureSize(2, 2);  // smaller: kept
    EXPECT_EQ(s.GetWidth(), 4u);
    EXPECT_EQ(At(s, 0, 0), 0xFFFF0000u);
    s.EnsureSize(600, 300);
    EXPECT_EQ(s.GetWidth(), 600u);
    EXPECT_EQ(s.GetHeight(), 300u);
    EXPECT_TRUE(s.IsChanged());
    EXPECT_TRUE(s.GetTiles().empty());
    // A surface that cannot be made has no pixels; drawing on it does nothing.
    CDibSurface none(0, 0);
    EXPECT_EQ(none.GetPixels(), nullptr);
    none.Fill(nullptr, 0xFF0000FF);
    none.DrawPixels(0, 0, 1, 1, nullptr, false);
    HDC__* dc = nullptr;
    EXPECT_TRUE(none.GetDC(&dc));
}

}  // namespace
