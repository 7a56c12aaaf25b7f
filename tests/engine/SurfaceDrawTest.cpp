// Sprites and enlarged texture copies drawn onto the two surface kinds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/device/3dTexture.h"
#include "engine/device/DDrawSurface.h"
#include "engine/device/DibSurface.h"
#include "engine/device/SprRes.h"
#include "engine/render/TexMgr.h"
#include "res/format/ActFormat.h"
#include "res/format/SprFormat.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/support/AllocationCount.h"
#include "tools/writers/SpriteWriter.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000, kRed = 0xFFF80000, kGreen = 0xFF00F800, kBlue = 0xFF0000F8;

std::uint32_t At(const CDibSurface& s, unsigned x, unsigned y) { return s.GetPixels()[y * s.GetWidth() + x]; }

struct Point {
    unsigned x, y;
    std::uint32_t colour;
};

// 4 x 2: red green . blue / blue green red green (index 0 keeps the surface).
bool LoadStrip(CSprRes& spr) {
    std::vector<std::uint32_t> colours(256, 0);
    colours[1] = 0xFF0000;
    colours[2] = 0x00FF00;
    colours[3] = 0x0000FF;
    const auto file = WriteSpr(0x201, {{4, 2, {1, 2, 0, 3, 3, 2, 1, 2}}}, {}, colours);
    return spr.LoadFromMemory("qvs_strip.spr", file.data(), static_cast<std::uint32_t>(file.size()));
}

TEST(SurfaceSprite, ClipsAreCentredCutAndMirrored) {
    CSprRes spr;
    ASSERT_TRUE(LoadStrip(spr));

    struct Case {
        int x, y;
        std::uint32_t flags;
        std::vector<Point> expected;
    };
    const Case cases[] = {
        // Centred at (5, 3) whatever the clip's own offset: the top-left lands at (3, 2).
        {5, 3, 0, {{3, 2, kRed}, {4, 2, kGreen}, {5, 2, kBlack}, {6, 2, kBlue}, {3, 3, kBlue}, {6, 3, kGreen},
                   {2, 2, kBlack}, {7, 2, kBlack}, {3, 1, kBlack}, {3, 4, kBlack}}},
        // Mirrored: each row written from its right end.
        {5, 3, 1, {{6, 2, kRed}, {5, 2, kGreen}, {4, 2, kBlack}, {3, 2, kBlue}, {6, 3, kBlue}, {3, 3, kGreen}}},
        // At (0, 0) only the lower right quarter shows.
        {0, 0, 0, {{0, 0, kRed}, {1, 0, kGreen}, {2, 0, kBlack}, {0, 1, kBlack}}},
        // Mirrored there, the whole image is flipped before it is cut: the lower row's left half shows.
        {0, 0, 1, {{0, 0, kGreen}, {1, 0, kBlue}, {2, 0, kBlack}, {0, 1, kBlack}}},
        // At the far corner only the upper left quarter.
        {10, 6, 0, {{8, 5, kRed}, {9, 5, kGreen}, {8, 4, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " flags " << c.flags);
        CDibSurface s(10, 6);
        s.Fill(nullptr, 0xFF000000);
        CMotion motion;
        CSprClip none;
        none.sprIndex = -1;
        CSprClip clip;
        clip.x = 100;
        clip.y = -50;
        clip.flags = c.flags;
        motion.clips = {none, clip};
        motion.storedClipCount = 3;  // one clip more than kept: dropped at load, never drawn
        s.DrawSprite(c.x, c.y, &spr, &motion, spr.m_pal);
        for (const Point& p : c.expected)
            EXPECT_EQ(At(s, p.x, p.y), p.colour) << std::hex << "pixel " << std::dec << p.x << "," << p.y;
        int drawn = 0;
        for (unsigned i = 0; i < 60; ++i) drawn += s.GetPixels()[i] != kBlack;
        EXPECT_LE(drawn, 7);
    }
}

TEST(SurfaceSprite, ZoomedImagesAreBlocksFlippedWhole) {
    // The strip with its top-left at (x, y), each pixel a zoomX x zoomY block.
    CSprRes spr;
    ASSERT_TRUE(LoadStrip(spr));
    struct Case {
        int x, y, zoomX, zoomY;
        bool mirrored;
        std::vector<Point> expected;
    };
    const Case cases[] = {
        {1, 1, 2, 1, false, {{0, 1, kBlack}, {1, 1, kRed}, {2, 1, kRed}, {3, 1, kGreen}, {5, 1, kBlack},
                             {8, 1, kBlue}, {9, 1, kBlack}, {5, 2, kRed}, {1, 3, kBlack}}},
        // 8 x 4 mirrored, three columns off the left edge: rows B . G R and G R G B, two columns each.
        {-3, 0, 2, 2, true, {{0, 0, kBlack}, {1, 0, kGreen}, {2, 1, kGreen}, {3, 0, kRed}, {4, 1, kRed},
                             {5, 0, kBlack}, {0, 2, kRed}, {1, 3, kGreen}, {4, 3, kBlue}, {0, 4, kBlack}}},
        // Unzoomed it is DrawSprite's image, placed by its corner.
        {6, 4, 1, 1, false, {{6, 4, kRed}, {9, 4, kBlue}, {6, 5, kBlue}, {5, 4, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " zoom " << c.zoomX << "x" << c.zoomY);
        CDibSurface s(10, 6);
        s.Fill(nullptr, 0xFF000000);
        s.DrawSprImage(c.x, c.y, *spr.GetImage(CSprRes::kPaletteImage, 0), c.mirrored, spr.m_pal, c.zoomX, c.zoomY);
        for (const Point& p : c.expected)
            EXPECT_EQ(At(s, p.x, p.y), p.colour) << std::hex << "pixel " << std::dec << p.x << "," << p.y;
    }
}

TEST(SurfaceSprite, OnlyTheVisiblePartIsDecoded) {
    // 32767 x 200, index 1 on the diagonal: 6.5 million pixels, of which 64 x 64 show.
    constexpr int kW = 32767, kH = 200;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(kW) * kH, 0);
    for (int y = 0; y < kH; ++y) indices[static_cast<std::size_t>(y) * kW + y] = 1;
    CSprRes spr;
    spr.m_pal[1] = 0x7C00;  // red in 1-5-5-5
    auto* img = new SprImg;
    img->width = kW;
    img->height = kH;
    img->encoded = EncodeSprIndices(indices.data(), indices.size());
    spr.m_sprites[CSprRes::kPaletteImage].push_back(img);
    CMotion motion;
    motion.clips = {CSprClip{}};
    motion.storedClipCount = 1;
    CDibSurface s(64, 64);
    s.Fill(nullptr, 0xFF000000);
    {
        AllocationCount probe;  // the counter sees what is asked of it
        const std::vector<std::uint8_t> megabyte(1u << 20);
        EXPECT_GE(probe.Bytes(), megabyte.size());
    }
    {
        AllocationCount count;
        s.DrawSprite(kW / 2, kH / 2, &spr, &motion, spr.m_pal);  // the image's top-left at (0, 0)
        EXPECT_LT(count.Bytes(), 1u << 20);
    }
    EXPECT_EQ(At(s, 5, 5), kRed);
    EXPECT_EQ(At(s, 63, 63), kRed);
    EXPECT_EQ(At(s, 6, 5), kBlack);
    EXPECT_EQ(At(s, 5, 6), kBlack);
}

// 2 x 2 texels of a texture: red, transparent / green, blue.
std::unique_ptr<C3dTexture> Texels2x2(int format) {
    std::unique_ptr<C3dTexture> t(CreateTexture(4, 4, format, nullptr));
    const std::uint32_t px[4] = {0xFFFF0000, 0x00000000, 0xFF00FF00, 0xFF0000FF};
    if (t) t->Upload(0, 0, 2, 2, px, false);
    return t;
}

TEST(SurfaceZoom, TexelsBecomeBlocksOnBothKinds) {
    DeviceWindow device;
    ASSERT_EQ(device.Start(320, 240), 0);
    {
        std::unique_ptr<C3dTexture> t1555 = Texels2x2(TF_1555), t4444 = Texels2x2(TF_4444), t565 = Texels2x2(TF_565);
        ASSERT_TRUE(t1555 && t1555->GetSurface());
        ASSERT_TRUE(t4444 && t4444->GetSurface());

        CDibSurface dib(8, 8);
        dib.Fill(nullptr, 0xFF000000);
        dib.DrawTextureZoomed(1, 1, t1555.get(), 0, 0, 2, 2, false, 2, 2);
        EXPECT_EQ(At(dib, 1, 1), kRed);
        EXPECT_EQ(At(dib, 2, 2), kRed);
        EXPECT_EQ(At(dib, 3, 1), kBlack);  // the transparent texel leaves its block
        EXPECT_EQ(At(dib, 4, 2), kBlack);
        EXPECT_EQ(At(dib, 1, 3), kGreen);
        EXPECT_EQ(At(dib, 4, 4), kBlue);
        EXPECT_EQ(At(dib, 5, 5), kBlack);
        // Mirrored, from the right end of each source row; cut at the surface's edges, and
        // a source rectangle past the texture reads nothing outside it.
        dib.DrawTextureZoomed(5, 5, t1555.get(), 0, 0, 2, 2, true, 2, 2);
        EXPECT_EQ(At(dib, 5, 5), kBlack);
        EXPECT_EQ(At(dib, 7, 5), kRed);
        EXPECT_EQ(At(dib, 5, 7), kBlue);
        EXPECT_EQ(At(dib, 7, 7), kGreen);
        dib.DrawTextureZoomed(-1, -1, t1555.get(), 0, 0, 1000, 1000, false, 3, 3);
        EXPECT_EQ(At(dib, 0, 0), kRed);
        // 4-4-4-4 texels are written without alpha; 5-6-5 ones not at all.
        dib.Fill(nullptr, 0xFF000000);
        dib.DrawTextureZoomed(0, 0, t4444.get(), 0, 0, 2, 2, false, 1, 1);
        EXPECT_EQ(At(dib, 0, 0), 0x00F00000u);
        EXPECT_EQ(At(dib, 1, 0), kBlack);
        EXPECT_EQ(At(dib, 1, 1), 0x000000F0u);
        dib.Fill(nullptr, 0xFF000000);
        dib.DrawTextureZoomed(0, 0, t565.get(), 0, 0, 2, 2, false, 1, 1);
        EXPECT_EQ(At(dib, 0, 0), kBlack);

        // The DirectDraw kind takes format 0 only, in screen pixels.
        CDDrawSurface dd(8, 8);
        ASSERT_NE(dd.GetTexture().GetSurface(), nullptr);
        dd.Fill(nullptr, 0x000000);
        dd.DrawTextureZoomed(1, 1, t1555.get(), 0, 0, 2, 2, false, 2, 2);
        dd.DrawTextureZoomed(6, 6, t4444.get(), 0, 0, 2, 2, false, 1, 1);
        dd.DrawTextureZoomed(7, 7, t1555.get(), 0, 0, 2, 2, false, 2, 2);  // cut at the edge
        Readback back;
        ASSERT_TRUE(back.Read(dd.GetTexture().GetSurface(), 0, 0, 8, 8));
        EXPECT_EQ(back.At(2, 2), kRed & 0xFFFFFF);
        EXPECT_EQ(back.At(3, 1), 0u);
        EXPECT_EQ(back.At(4, 4), kBlue & 0xFFFFFF);
        EXPECT_EQ(back.At(6, 6), 0u);
        EXPECT_EQ(back.At(7, 7), kRed & 0xFFFFFF);
    }
    EXPECT_EQ(device.Stop(), 0);
}

}  // namespace
