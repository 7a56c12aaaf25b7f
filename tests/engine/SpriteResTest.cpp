// Sprite sheets, actions and palettes through the resource manager, the
// sprite texture pool, the cursor animation and a fuzz-style run of mutated
// files. No device: textures have no surface, which the pool and the
// resources take like a device that lost them.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "app/config/ClientInfo.h"
#include "app/mode/Mode.h"
#include "engine/EngineSettings.h"
#include "engine/device/3dTexture.h"
#include "engine/device/ActRes.h"
#include "engine/device/PaletteRes.h"
#include "engine/device/SprRes.h"
#include "engine/render/SpriteTexturePool.h"
#include "platform/file/Folder.h"
#include "res/core/ResMgr.h"
#include "tests/support/FakeClock.h"
#include "tools/writers/SpriteWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The width is widened before the multiplication, so the product is not computed in int.
SprWriterPaletteImage Solid(int w, int h, std::uint8_t index) {
    return {w, h, Bytes(static_cast<std::size_t>(w) * h, index)};
}

// Binary mode keeps the bytes as they are, with no newline translation. A failed ASSERT leaves
// only this helper; the calling test goes on and fails later when it loads the file.
void WriteFile(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The resource manager and the engine settings are shared by the whole process, so each test
// starts with halving off and leaves neither cached resources nor changed settings to the next
// one.
class SpriteRes : public ::testing::Test {
protected:
    void SetUp() override {
        MakeFolder("data");
        MakeFolder("data\\sprite");
        MakeFolder("data\\palette");
        GetEngineSettings().sprHalveWidth = GetEngineSettings().sprHalveHeight = 0;
    }
    void TearDown() override {
        // Runs after the test body has ended, when its local resource handles are already gone.
        CResMgr::GetInstance()->UnloadAll();
        GetEngineSettings().sprHalveWidth = GetEngineSettings().sprHalveHeight = 0;
    }
};

// Loading an action turns a clip's centre into the corner of its image, which needs the size from
// the sheet of the same name. That is why the sheet is written as well and why the halving
// settings change the result.
TEST_F(SpriteRes, ActionOriginsComeFromTheCompanionSheetPerSpriteMode) {
    std::vector<std::uint32_t> colours(256, 0x00FF00FF);
    WriteFile("data\\sprite\\qvs_a.spr", WriteSpr(0x201, {Solid(31, 21, 3)}, {}, colours));
    ActWriterDoc doc;
    doc.version = 0x204;
    ActWriterClip clip;
    clip.x = 10;
    clip.y = 4;
    doc.actions = {{ActWriterMotion{{clip}}}};
    WriteFile("data\\sprite\\qvs_a.act", WriteAct(doc));
    const struct {
        int halveX, halveY;
        // Half of 31 is 15 when the width is halved, and 15 plus the odd pixel, 16, when it is
        // not. In the same way 21 gives 10 or 11 for the height.
        int x, y;
    } cases[] = {{1, 1, 10 - 15, 4 - 10}, {0, 1, 10 - 16, 4 - 10}, {0, 0, 10 - 16, 4 - 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.halveX << c.halveY);
        // Without this the manager could hand back the action loaded under the previous settings,
        // and its origins would be those of the previous case.
        CResMgr::GetInstance()->UnloadAll();
        GetEngineSettings().sprHalveWidth = c.halveX;
        GetEngineSettings().sprHalveHeight = c.halveY;
        CResHandle act = CResMgr::GetInstance()->Get("qvs_a.act");
        ASSERT_NE(act.As<CActRes>(), nullptr);
        const CSprClip& got = act.As<CActRes>()->GetMotion(0, 0).GetClip(0);
        EXPECT_EQ(got.x, c.x);
        EXPECT_EQ(got.y, c.y);
        CResHandle spr = CResMgr::GetInstance()->Get("qvs_a.spr");
        ASSERT_NE(spr.As<CSprRes>(), nullptr);
        const SprImg* img = spr.As<CSprRes>()->GetImage(0, 0);
        // Halving stores 15 columns and draws them twice as wide, so the odd 31st column is lost:
        // 30 instead of 31.
        EXPECT_EQ(img->width, c.halveX ? 15 : 31);
        EXPECT_EQ(img->DrawnWidth(), c.halveX ? 30 : 31);
        // The palette's magenta is the transparent value.
        EXPECT_EQ(spr.As<CSprRes>()->m_pal[0], 0x0421u);
    }
}

TEST_F(SpriteRes, AccessorsFallBackOutOfRange) {
    ActWriterDoc doc;
    doc.version = 0x202;
    doc.actions.resize(8);
    // Only action 1 has motions; the other seven are empty, which lets the checks tell an empty
    // action from an index out of range. Both report a count of 1.
    doc.actions[1] = {ActWriterMotion{}, ActWriterMotion{}, ActWriterMotion{}};
    doc.delays = {1, 2, 3, 4, 5, 6, 7, 8};
    WriteFile("data\\sprite\\qvs_b.act", WriteAct(doc));
    CResHandle h = CResMgr::GetInstance()->Get("qvs_b.act");
    const CActRes* act = h.As<CActRes>();
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->GetMotionCount(0), 1);
    EXPECT_EQ(act->GetMotionCount(1), 3);
    EXPECT_EQ(act->GetMotionCount(99), 1);
    // An index out of range reads 4, not the last delay in the file, which is 8.
    EXPECT_EQ(act->GetDelay(99), 4.0f);
    EXPECT_EQ(act->GetDelay(7), 8.0f);
    // With no events in the file the name is an empty string, not null, so it can be used as text
    // unchecked.
    EXPECT_STREQ(act->GetEventName(0), "");
    // The empty motion: no clips or attach points, every number 0.
    for (const auto& [a, m] : {std::pair{99, 0}, std::pair{1, 3}, std::pair{-1, 0}, std::pair{1, -1}}) {
        // Action 1 has motions 0 to 2, so 3 is the first index past its end. Negative indices must
        // fall back too instead of reading before the array.
        const CMotion& empty = act->GetMotion(a, m);
        EXPECT_TRUE(empty.clips.empty()) << a << "," << m;
        EXPECT_TRUE(empty.attachPoints.empty()) << a << "," << m;
        EXPECT_EQ(empty.eventIndex, 0) << a << "," << m;
        EXPECT_EQ(empty.storedClipCount, 0) << a << "," << m;
        EXPECT_EQ(empty.attachCount, 0) << a << "," << m;
    }
}

TEST_F(SpriteRes, PalettesOfFewerThan1024BytesAreRefused) {
    std::vector<std::uint32_t> colours(256, 0x00102030);
    colours[0] = 0x00FF00FF;
    Bytes pal = WritePal(colours);
    WriteFile("data\\palette\\qvs_good.pal", pal);
    // One byte short of 256 colours of 4 bytes each. The good file is already written, so the same
    // buffer can be cut.
    pal.resize(1023);
    WriteFile("data\\palette\\qvs_short.pal", pal);
    CResHandle good = CResMgr::GetInstance()->Get("qvs_good.pal");
    ASSERT_NE(good.As<CPaletteRes>(), nullptr);
    EXPECT_EQ(good.As<CPaletteRes>()->m_pal[0], 0x0421u);
    EXPECT_FALSE(CResMgr::GetInstance()->Get("qvs_short.pal"));
    EXPECT_FALSE(CResMgr::GetInstance()->Get("qvs_missing.pal"));
}

TEST_F(SpriteRes, MutatedFilesNeverBreakTheLoaders) {
    // 100,000 mutations of valid files of every version: each loads or is
    // refused; what loads keeps its accessors in range.
    std::vector<Bytes> seeds;
    // The order of the seeds matters: indices 0 to 3 are sheets, 4 to 10 actions and 11 the
    // palette, and the loop picks the loader by index. A new sheet version needs the limit of 4
    // below changed with it.
    const std::vector<std::uint32_t> colours(256, 0x00804020);
    for (std::uint16_t v : {0x100, 0x101, 0x200, 0x201})
        seeds.push_back(WriteSpr(v, {Solid(9, 4, 2), Solid(3, 7, 0)}, {{2, 2, std::vector<std::uint32_t>(4, 1)}},
                                 colours));
    for (std::uint16_t v : {0x101, 0x200, 0x201, 0x202, 0x203, 0x204, 0x205}) {
        ActWriterDoc doc;
        doc.version = v;
        ActWriterMotion m;
        m.clips.resize(3);
        m.attach = {{1, 2, 3}};
        doc.actions = {{m, m}, {m}};
        doc.events = {"e.wav"};
        seeds.push_back(WriteAct(doc));
    }
    seeds.push_back(WritePal(colours));
    // Takes the sheets through the halving of widths as well, with heights left whole.
    GetEngineSettings().sprHalveWidth = 1;
    // A fixed seed repeats the same sequence in each run, so a failing iteration can be
    // reproduced.
    std::mt19937 rng(12345);
    int loaded = 0;
    for (int i = 0; i < 100000; ++i) {
        const std::size_t which = rng() % seeds.size();
        Bytes file = seeds[which];
        const int edits = 1 + rng() % 8;
        for (int e = 0; e < edits; ++e) {
            switch (rng() % 4) {
            case 0: file[rng() % file.size()] = static_cast<std::uint8_t>(rng()); break;
            // The + 1 lets the new length be anything from 0 to the present size; the insertion
            // below uses it to allow the position after the last byte.
            case 1: file.resize(rng() % (file.size() + 1)); break;
            case 2: file.insert(file.begin() + rng() % (file.size() + 1), static_cast<std::uint8_t>(rng())); break;
            // Makes a number stored in bytes 4 to 7 very large. The size check keeps the index
            // within files that an earlier edit has cut.
            default: if (file.size() > 8) file[4 + rng() % 4] = 0xFF; break;
            }
            // An empty file would make the next edit take a remainder by zero.
            if (file.empty()) file.push_back(0);
        }
        const auto size = static_cast<std::uint32_t>(file.size());
        if (which < 4) {
            // A new object for each file, so nothing is left over from the previous load and its
            // destruction is exercised too.
            CSprRes spr;
            if (spr.LoadFromMemory("m.spr", file.data(), size)) {
                ++loaded;
                // The count must agree with the images really held, whatever the damaged header
                // claimed.
                ASSERT_EQ(spr.m_sprites[0].size(), static_cast<std::size_t>(spr.m_count));
            }
        } else if (which + 1 < seeds.size()) {
            CActRes act;
            if (act.LoadFromMemory("m.act", file.data(), size)) {
                ++loaded;
                // Asking for motion 0 is valid even in an action without motions, because
                // GetMotion then returns the empty one.
                for (int a = 0; a < act.GetActionCount(); ++a)
                    ASSERT_LE(act.GetMotion(a, 0).clips.size(), 1000u);
            }
        } else {
            CPaletteRes pal;
            loaded += pal.LoadFromMemory("m.pal", file.data(), size);
        }
    }
    EXPECT_GT(loaded, 1000);  // the mutations reach past the header checks
}

// The pool without a device: pages are kept and counted the same.
class SpritePool : public ::testing::Test {
protected:
    SprImg Image(int w, int h) {
        SprImg img;
        img.width = static_cast<std::int16_t>(w);
        img.height = static_cast<std::int16_t>(h);
        img.encoded = {1, 2};
        return img;
    }
    // Time stands still unless a test advances it, in milliseconds, so the ages of cells and pages
    // are exact.
    FakeClock clock{100000};
    // The two palettes have equal contents, so when the pool tells them apart it does so by
    // address.
    std::uint32_t palA[256] = {}, palB[256] = {};
    SpriteTextureUV uv{};
};

// Each side falls into a class by the smallest of 32, 64, 128 and 256 that holds it, numbered 0 to
// 3, and the bucket is 4 x width class + height class. 128 x 129 gives 4 x 2 + 3 = 11.
TEST_F(SpritePool, BucketsBySize) {
    const struct {
        int w, h, bucket;
    } cases[] = {{32, 32, 0}, {33, 20, 4}, {128, 129, 11}, {1, 256, 3}, {256, 256, 15}, {65, 64, 9}};
    for (const auto& c : cases) EXPECT_EQ(CSpriteTexturePool::BucketOf(c.w, c.h), c.bucket) << c.w << "x" << c.h;
}

// A 256-pixel page holds 8 x 8 = 64 cells of 32 pixels. The test fills one page exactly, spills
// into a second, then moves the clock to see when cells are reused and when pages return to the
// spares. The counts depend on each step before.
TEST_F(SpritePool, PairsCellsPagesAndAgeing) {
    CSpriteTexturePool pool;
    EXPECT_EQ(pool.SpareCount(), 50u);
    std::vector<SprImg> images(65);
    for (auto& img : images) img = Image(32, 32);
    EXPECT_EQ(pool.Find(&images[0], palA, uv), nullptr);
    C3dTexture* first = pool.Add(&images[0], palA, uv);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.Find(&images[0], palA, uv), first);
    EXPECT_EQ(pool.Find(&images[0], palB, uv), nullptr);  // another palette, another cell
    pool.Add(&images[0], palB, uv);
    EXPECT_FLOAT_EQ(uv.tu0, 32.0f / 256);
    EXPECT_FLOAT_EQ(uv.tu1, 64.0f / 256);
    // Images 1 to 62 join the two cells that image 0 already takes with its two palettes: 64 in
    // all.
    for (int i = 1; i < 63; ++i) pool.Add(&images[i], palA, uv);
    EXPECT_EQ(pool.PageCount(0), 1u);  // 64 cells full
    pool.Add(&images[63], palA, uv);
    EXPECT_EQ(pool.PageCount(0), 2u);
    EXPECT_EQ(pool.SpareCount(), 48u);

    // Cells are free once older than 3.75 s: at 3 s the pair goes to the
    // second page's next cell, not over the first page's oldest one.
    clock.Advance(3000);
    EXPECT_NE(pool.Add(&images[64], palA, uv), first);
    EXPECT_FLOAT_EQ(uv.tu0, 32.0f / 256);
    EXPECT_FLOAT_EQ(uv.tv0, 0.0f);
    EXPECT_EQ(pool.PageCount(0), 2u);
    clock.Advance(1000);
    // Add does not look for an existing pair, so each call takes another cell. Page 2 has 62 left;
    // the 63rd call takes the first cell of page 1, now 4 s old, which held image 0.
    for (int i = 0; i < 63; ++i) pool.Add(&images[64], palA, uv);  // fills page 2, then reuses page 1
    EXPECT_EQ(pool.Find(&images[0], palA, uv), nullptr);  // overwritten
    EXPECT_EQ(pool.PageCount(0), 2u);

    // One millisecond past 15 s, after which Purge gives both pages back: 48 + 2 = 50 spares.
    clock.Advance(15001);
    pool.Purge();
    EXPECT_EQ(pool.PageCount(0), 0u);
    EXPECT_EQ(pool.SpareCount(), 50u);
}

TEST_F(SpritePool, PagesBeyondTheSparesAreMadeAndDeleted) {
    CSpriteTexturePool pool;
    std::vector<SprImg> images(51);
    // An image of this size fills a page alone, so 51 of them need one page more than the 50
    // spares.
    for (auto& img : images) img = Image(256, 256);
    for (auto& img : images) ASSERT_NE(pool.Add(&img, palA, uv), nullptr);
    EXPECT_EQ(pool.PageCount(15), 51u);
    EXPECT_EQ(pool.SpareCount(), 0u);
    pool.Clear();
    EXPECT_EQ(pool.SpareCount(), 50u);  // the one made on demand is gone
}

TEST_F(SpritePool, ImagesLargerThanACellAreRefused) {
    CSpriteTexturePool pool;
    SprImg wide = Image(257, 10), tall = Image(10, 300);
    // One image breaks the limit of 256 by width only and the other by height only, so both sides
    // are checked. A refused image takes no page.
    EXPECT_EQ(pool.Add(&wide, palA, uv), nullptr);
    EXPECT_EQ(pool.Add(&tall, palA, uv), nullptr);
    EXPECT_EQ(pool.SpareCount(), 50u);
}

TEST_F(SpritePool, ServiceTenPullsWideCoordinatesIn) {
    const int saved = g_serviceType;
    g_serviceType = 10;
    CSpriteTexturePool pool;
    SprImg img = Image(100, 50);
    pool.Add(&img, palA, uv);
    // Put back before the checks; uv already holds the result.
    g_serviceType = saved;
    // Only the right edge is pulled in, from 0.390625 to 0.385625; the bottom edge stays at 50 /
    // 256.
    EXPECT_FLOAT_EQ(uv.tu1, 100.0f / 256 - 0.005f);
    EXPECT_FLOAT_EQ(uv.tv1, 50.0f / 256);
}

TEST(CursorAnimation, FramesByType) {
    const struct {
        int type;
        // A step is 24 ms, as 20 steps make the 480 ms of type 5. There 19 / 20 is frame 0, 20 /
        // 20 is frame 1, and 80 / 20 = 4 wraps to 0 of 4 frames.
        std::uint32_t steps;
        int n;
        // The type 9 rows show its effect: the same 2 steps give frame 2 while held, but frame 0
        // and a reset once released.
        bool buttonUp;
        int frame;
        bool reset;
    } cases[] = {
        {5, 19, 4, true, 0, false},  {5, 20, 4, true, 1, false},   // 480 ms a frame
        {5, 80, 4, true, 0, false},  {0, 9, 3, true, 2, false},    // loops
        {1, 7, 3, true, 1, false},   {1, 500, 3, true, 2, false},  // plays once, stays on the last
        {9, 2, 5, false, 2, false},  {9, 2, 5, true, 0, true},     // held / released
        {2, 100, 5, false, 4, false}, {7, 30, 2, true, 1, false},
    };
    for (const auto& c : cases) {
        bool reset = false;
        EXPECT_EQ(CursorFrame(c.type, c.steps, c.n, c.buttonUp, &reset), c.frame) << c.type << " " << c.steps;
        EXPECT_EQ(reset, c.reset) << c.type << " " << c.steps;
    }
}

}  // namespace
