// The actors' shadow and the boss-kill mark, read back from the sample archive
// as the client loads them: the shadow is the first clip of motion 0 of
// action 0, a translucent dark ellipse centred on the ground point; the mark
// plays action 0 once over its owner, so its length and place are what shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "res/core/ResMgr.h"
#include "res/file/File.h"
#include "res/file/FileSystem.h"
#include "res/format/SprFormat.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/SampleActors.h"
#include "tools/writers/SampleArchive.h"
#include "tools/writers/SampleMarkSprites.h"

namespace {

// Builds the sample archive, mounts it and reads two sprites back through the resource manager, so
// writer, archive and loader are checked together. The archive is made once for the suite and has
// to be on disk before AddArchive opens it. Each test pairs an .act with its .spr: a clip gives
// offset, zoom and picture index, the .spr gives the picture, and together they tell where it
// lands on screen.
class SampleMarkSprites : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ArchiveWriter archive(0x200);
        AddSampleEntries(archive);
        ASSERT_TRUE(archive.WriteFile("mark_sprites.dpk"));
        ASSERT_TRUE(g_fileSystem.AddArchive("mark_sprites.dpk"));
    }
};

TEST_F(SampleMarkSprites, TheShadowIsATranslucentDarkEllipseCentredOnTheGround) {
    CResHandle actRes = CResMgr::GetInstance()->Get("shadow.act");
    CResHandle sprRes = CResMgr::GetInstance()->Get("shadow.spr");
    const auto* act = actRes.As<CActRes>();
    const auto* spr = sprRes.As<CSprRes>();
    ASSERT_NE(act, nullptr);
    ASSERT_NE(spr, nullptr);
    const CMotion& motion = act->GetMotion(0, 0);
    ASSERT_FALSE(motion.clips.empty());
    const CSprClip& clip = motion.clips[0];
    EXPECT_EQ(clip.sprType, 1) << "an RGBA picture carries the shadow's alpha";
    EXPECT_EQ(clip.a, 255) << "the picture's own alpha makes it translucent";
    const SprImg* image = spr->GetImage(clip.sprType, clip.sprIndex);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->DrawnWidth(), kSampleShadowWidth);
    EXPECT_EQ(image->DrawnHeight(), kSampleShadowHeight);
    EXPECT_GT(image->DrawnWidth(), kSampleBodyWidth) << "a player's feet stand inside it";
    // clip.x is the left edge, so the centre is clip.x + width / 2; doubling keeps that in whole
    // numbers. An odd width cannot be centred exactly, hence the slack: width 41 at x = -20 gives
    // 1 and passes, x = -19 gives 3 and fails.
    EXPECT_LE(std::abs(2 * clip.x + image->DrawnWidth()), 1) << clip.x;
    EXPECT_LE(std::abs(2 * clip.y + image->DrawnHeight()), 1) << clip.y;

    CFile file;
    // The sheet is parsed from the file's own bytes here, because the checks below need single
    // pixel words.
    ASSERT_TRUE(file.Open("sprite\\shadow.spr", CFile::kRead));
    SprFile sheet;
    std::string error;
    ASSERT_TRUE(ReadSpr(file.GetBuffer(), file.GetSize(), false, false, sheet, error)) << error;
    ASSERT_EQ(sheet.rgbaImages.size(), 1u);
    const SprRgbaImage& shadow = sheet.rgbaImages[0];
    ASSERT_EQ(shadow.width, kSampleShadowWidth);
    ASSERT_EQ(shadow.height, kSampleShadowHeight);
    const auto pixel = [&](int x, int y) { return shadow.pixels[static_cast<std::size_t>(y * shadow.width + x)]; };
    const auto alpha = [&](int x, int y) { return static_cast<int>(pixel(x, y) >> 24); };
    const int w = shadow.width, h = shadow.height;
    // Dark and half seen through at the middle, nothing at the corners and the ends.
    EXPECT_EQ(alpha(w / 2, h / 2), kSampleShadowAlpha);
    EXPECT_LT(kSampleShadowAlpha, 255);
    // The limit is on the sum of the three colour bytes, 192, so their order does not matter and
    // one may pass 0x40 if the others are low. Transparent pixels are held to it too.
    for (const std::uint32_t p : shadow.pixels)
        ASSERT_LT((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF), 3u * 0x40) << std::hex << p;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1},
                                                               {0, h / 2}, {w - 1, h / 2}, {w / 2, 0}, {w / 2, h - 1}})
        EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
    // Soft: fading outwards along the middle row and column, over several steps.
    std::set<int> levels;
    // Stops one short of the edge because each pass also reads x + 1. The mirror of x is w - 1 -
    // x: with w = 40, column 20 pairs with 19 and 38 with 1.
    for (int x = w / 2; x + 1 < w; ++x) {
        EXPECT_GE(alpha(x, h / 2), alpha(x + 1, h / 2)) << x;
        EXPECT_EQ(alpha(x, h / 2), alpha(w - 1 - x, h / 2)) << "lopsided at " << x;
        levels.insert(alpha(x, h / 2));
    }
    for (int y = h / 2; y + 1 < h; ++y) EXPECT_GE(alpha(w / 2, y), alpha(w / 2, y + 1)) << y;
    // Equal neighbours pass the fading check, so a flat disc with one sharp drop would get through
    // the loops; counting distinct alphas rules that out.
    EXPECT_GE(levels.size(), 4u) << "a hard edge";
}

TEST_F(SampleMarkSprites, TheMvpMarkIsAShortAnimatedBadgeAboveItsOwner) {
    CResHandle actRes = CResMgr::GetInstance()->Get("\xC0\xCC\xC6\xD1\xC6\xAE\\mvp.act");
    CResHandle sprRes = CResMgr::GetInstance()->Get("\xC0\xCC\xC6\xD1\xC6\xAE\\mvp.spr");
    const auto* act = actRes.As<CActRes>();
    const auto* spr = sprRes.As<CSprRes>();
    ASSERT_NE(act, nullptr);
    ASSERT_NE(spr, nullptr);
    // Played once through at 24 ms a frame, then the mark ends.
    ASSERT_EQ(act->GetMotionCount(0), kSampleMvpMotions);
    EXPECT_FLOAT_EQ(act->GetDelay(0), kSampleMvpDelay);
    // A delay of 4 over 12 motions, for example, would last 4 * 24 * 12 = 1152 ms, inside the
    // limits below.
    const float ms = act->GetDelay(0) * 24.0f * static_cast<float>(act->GetMotionCount(0));
    EXPECT_GE(ms, 800.0f);
    EXPECT_LE(ms, 2500.0f);

    // Keyed by the encoded bytes: motions that reuse a picture count once, and a change of zoom
    // alone adds nothing.
    std::set<std::vector<std::uint8_t>> pictures;
    float firstWidth = 0.0f, lastWidth = 0.0f;
    for (int m = 0; m < act->GetMotionCount(0); ++m) {
        SCOPED_TRACE(m);
        const CMotion& motion = act->GetMotion(0, m);
        ASSERT_EQ(motion.clips.size(), 1u);
        const CSprClip& clip = motion.clips[0];
        const SprImg* image = spr->GetImage(clip.sprType, clip.sprIndex);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->DrawnWidth(), kSampleMvpWidth);
        EXPECT_EQ(image->DrawnHeight(), kSampleMvpHeight);
        // On screen the picture spans clip.x .. clip.x + width, times the clip's zoom.
        const float left = static_cast<float>(clip.x) * clip.zoomX;
        // Zoom scales the offset as well as the size: x = -50, width 100 and zoom 0.5 run from -25
        // to 25.
        const float right = static_cast<float>(clip.x + image->DrawnWidth()) * clip.zoomX;
        const float bottom = static_cast<float>(clip.y + image->DrawnHeight()) * clip.zoomY;
        // The sum is twice the centre's distance from the owner's point, so the centre may stray
        // by 0.75 pixels.
        EXPECT_LE(std::abs(left + right), 1.5f) << "not centred across its owner";
        EXPECT_LE(bottom, 0.0f) << "hangs below its point";
        if (m == 0) firstWidth = right - left;
        lastWidth = right - left;
        pictures.insert(image->encoded);
    }
    EXPECT_LT(firstWidth, lastWidth) << "does not grow in";
    EXPECT_FLOAT_EQ(lastWidth, static_cast<float>(kSampleMvpWidth));
    EXPECT_GE(pictures.size(), 4u) << "hardly animated";
}

}  // namespace
