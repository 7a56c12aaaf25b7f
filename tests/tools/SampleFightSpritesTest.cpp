// The sprites a fight shows over the sample world's actors, read back from
// the sample archive as the client loads them: a digit picture per motion of
// the number sprite, narrow enough for the display's 8-pixel digit spacing,
// and the message pictures of a miss, a guard, a critical and a lucky hit,
// on the plain and the blue sheet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "res/core/ResMgr.h"
#include "res/file/FileSystem.h"
#include "session/tables/PathWords.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/SampleArchive.h"
#include "tools/writers/SampleFightSprites.h"

namespace {

TEST(SampleFightSprites, TheSampleArchiveHoldsTheDigitsAndTheFightMessages) {
    ArchiveWriter archive(0x200);
    AddSampleEntries(archive);
    ASSERT_TRUE(archive.WriteFile("fight_sprites.dpk"));
    ASSERT_TRUE(g_fileSystem.AddArchive("fight_sprites.dpk"));

    CResHandle numberAct = CResMgr::GetInstance()->Get(pathwords::kNumberAct);
    CResHandle numberSpr = CResMgr::GetInstance()->Get(pathwords::kNumberSpr);
    const auto* act = numberAct.As<CActRes>();
    const auto* spr = numberSpr.As<CSprRes>();
    ASSERT_NE(act, nullptr);
    ASSERT_NE(spr, nullptr);
    // Motion d of action 0 is the digit d, centred on the point, each its own picture.
    ASSERT_EQ(act->GetMotionCount(0), 10);
    std::set<std::vector<std::uint8_t>> pictures;
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        const CMotion& motion = act->GetMotion(0, digit);
        ASSERT_EQ(motion.clips.size(), 1u);
        const CSprClip& clip = motion.clips[0];
        const SprImg* image = spr->GetImage(clip.sprType, clip.sprIndex);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->DrawnWidth(), kSampleDigitWidth);
        EXPECT_EQ(image->DrawnHeight(), kSampleDigitHeight);
        EXPECT_LT(image->DrawnWidth(), kSampleDigitPitch) << "neighbouring digits would overlap";
        // Centred on the digit's point to within a pixel.
        EXPECT_LE(std::abs(2 * clip.x + image->DrawnWidth()), 1) << clip.x;
        EXPECT_LE(std::abs(2 * clip.y + image->DrawnHeight()), 1) << clip.y;
        pictures.insert(image->encoded);
    }
    EXPECT_EQ(pictures.size(), 10u) << "two digits share a picture";

    // The balloon (action 0) and the guard, critical and lucky marks (1 to 3);
    // the critical mark starts on motion 1.
    CResHandle msgAct = CResMgr::GetInstance()->Get("\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act");
    CResHandle msgSpr = CResMgr::GetInstance()->Get("\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr");
    const auto* marks = msgAct.As<CActRes>();
    const auto* sheet = msgSpr.As<CSprRes>();
    ASSERT_NE(marks, nullptr);
    ASSERT_NE(sheet, nullptr);
    // The blue sheet is drawn through the same actions: it holds the same pictures.
    CResHandle blueSpr = CResMgr::GetInstance()->Get("\xC0\xCC\xC6\xD1\xC6\xAE\\bluemsg.spr");
    const auto* blue = blueSpr.As<CSprRes>();
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->m_count, sheet->m_count);
    ASSERT_EQ(marks->GetActionCount(), 4);
    for (int action = 0; action < 4; ++action) {
        SCOPED_TRACE(kSampleFightMessages[action]);
        ASSERT_GE(marks->GetMotionCount(action), 2);
        for (int motion = 0; motion < marks->GetMotionCount(action); ++motion) {
            const CMotion& m = marks->GetMotion(action, motion);
            ASSERT_EQ(m.clips.size(), 1u);
            const SprImg* image = sheet->GetImage(m.clips[0].sprType, m.clips[0].sprIndex);
            ASSERT_NE(image, nullptr);
            // One letter of the pixel font is 6 pixels wide with its gap; the outline adds 2.
            EXPECT_EQ(image->DrawnWidth(), 6 * static_cast<int>(std::string(kSampleFightMessages[action]).size()) + 1);
            EXPECT_EQ(image->DrawnHeight(), kSampleDigitHeight);
        }
    }
}

}  // namespace
