// The SPR, ACT and PAL readers on files from the sprite writers.
#include <gtest/gtest.h>

#include <cstring>

#include "res/format/ActFormat.h"
#include "res/format/PalFormat.h"
#include "res/format/SprFormat.h"
#include "tests/support/AllocationCount.h"
#include "tools/writers/SpriteWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Sets each seventh index to 0 so that the run-length coding has zeros to work on; the others
// count up to 250. A 5 x 3 image holds 0, 1 to 6, 0, 8 to 13, 0.
SprWriterPaletteImage Ramp(int w, int h) {
    SprWriterPaletteImage img{w, h, Bytes(static_cast<std::size_t>(w) * h)};
    for (std::size_t i = 0; i < img.indices.size(); ++i) img.indices[i] = static_cast<std::uint8_t>(i % 7 ? i % 251 : 0);
    return img;
}

// Entry i is i times 0x010203, which gives the three colours different values and so exposes a
// swapped order. Entry 10 is 0x0A141E: red 10, green 20, blue 30.
std::vector<std::uint32_t> Colours() {
    std::vector<std::uint32_t> c(256);
    for (int i = 0; i < 256; ++i) c[i] = static_cast<std::uint32_t>(i) * 0x010203u;
    return c;
}

// Reads a file that is expected to load; hx and hy ask for half the width and half the height. A
// failure is recorded but does not stop the test, which then goes on with whatever was read.
SprFile Read(const Bytes& file, bool hx = false, bool hy = false) {
    SprFile out;
    std::string error;
    EXPECT_TRUE(ReadSpr(file.data(), file.size(), hx, hy, out, error)) << error;
    return out;
}

struct RunCase {
    const char* name;
    Bytes indices;
    Bytes encoded;
};

// A zero is stored as 0 and a run count, other indices as themselves. The count is one byte, so
// 300 zeros split into 255 and 45. Both encoders must give the same bytes, and decoding must give
// the indices back.
TEST(SprRunLength, EncodesAndDecodesTheTable) {
    const RunCase cases[] = {
        {"leading zeros", {0, 0, 0, 5}, {0, 3, 5}},
        {"run of 300", Bytes(300, 0), {0, 255, 0, 45}},
        {"run of 255 exactly", Bytes(255, 0), {0, 255}},
        {"open run at the end", {7, 0, 0}, {7, 0, 2}},
        {"no zeros", {1, 2, 3}, {1, 2, 3}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeSprIndices(c.indices.data(), c.indices.size()), c.encoded);
        EXPECT_EQ(SprRunLength(c.indices), c.encoded);
        EXPECT_EQ(DecodeSprIndices(c.encoded.data(), c.encoded.size(), c.indices.size()), c.indices);
    }
}

// The result has exactly the requested number of pixels: longer runs and surplus bytes are cut,
// and pixels the stream does not reach are 0. In the second case the run of 4 goes on from row 0
// into row 1.
TEST(SprRunLength, DecodingIsBoundedByTheImageAndTheStream) {
    const struct {
        const char* name;
        Bytes encoded;
        std::size_t count;
        Bytes pixels;
    } cases[] = {
        {"count byte 0 is one zero", {0, 0, 9}, 2, {0, 9}},
        {"run across the row end (3 x 2)", {4, 0, 4, 6}, 6, {4, 0, 0, 0, 0, 6}},
        {"run longer than the image", {3, 0, 200, 8}, 4, {3, 0, 0, 0}},
        {"stream ends early", {1, 2}, 5, {1, 2, 0, 0, 0}},
        {"zero without its count", {5, 0}, 3, {5, 0, 0}},
        {"bytes past the image", {1, 2, 3, 4}, 2, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeSprIndices(c.encoded.data(), c.encoded.size(), c.count), c.pixels);
    }
}

TEST(SprRunLength, ARectangleDecodesAsTheSameCutOfTheWholeImage) {
    // 7 x 5, with runs that cross rows and one run past the end.
    const Bytes encoded = {3, 0, 9, 4, 5, 0, 2, 6, 7, 8, 0, 4, 1, 2, 0, 200};
    // The stream gives 3, nine zeros, 4, 5, two zeros, 6, 7, 8, four zeros, 1, 2, which is 23
    // pixels. The last run of 200 is cut to the 12 that remain of 35.
    const Bytes whole = DecodeSprIndices(encoded.data(), encoded.size(), 35);
    const struct {
        // x1 and y1 are one past the last column and row.
        int x0, y0, x1, y1;
    } cases[] = {{0, 0, 7, 5}, {2, 1, 5, 3}, {6, 4, 7, 5}, {0, 2, 1, 5}, {3, 0, 7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1);
        Bytes cut;
        for (int y = c.y0; y < c.y1; ++y)
            for (int x = c.x0; x < c.x1; ++x) cut.push_back(whole[y * 7 + x]);
        EXPECT_EQ(DecodeSprRect(encoded.data(), encoded.size(), 7, c.x0, c.y0, c.x1, c.y1), cut);
    }
    // A rectangle without width is empty, and one that reaches past the 7 columns gives nothing
    // instead of being clipped.
    EXPECT_TRUE(DecodeSprRect(encoded.data(), encoded.size(), 7, 3, 1, 3, 4).empty());
    EXPECT_TRUE(DecodeSprRect(encoded.data(), encoded.size(), 7, 0, 0, 8, 1).empty());
}

TEST(SprRead, AnImageItsBytesCannotHoldIsRefusedBeforeItIsDecoded) {
    // 1,152 bytes: 20 images of 32767 x 32767 with no encoded bytes at all.
    Bytes bomb = {'S', 'P', 0x01, 0x02, 20, 0, 0, 0};
    // Six bytes per image: width 0x7FFF, height 0x7FFF and an encoded length of 0. Together with
    // the 8-byte header and the 1024-byte palette that makes 8 + 120 + 1024 = 1152 bytes, yet each
    // image claims over a billion pixels.
    for (int i = 0; i < 20; ++i) bomb.insert(bomb.end(), {0xFF, 0x7F, 0xFF, 0x7F, 0, 0});
    bomb.resize(bomb.size() + 1024);
    ASSERT_EQ(bomb.size(), 1152u);
    for (const bool halve : {false, true}) {
        SprFile s;
        std::string error;
        AllocationCount count;
        EXPECT_FALSE(ReadSpr(bomb.data(), bomb.size(), halve, halve, s, error)) << halve;
        // The limit is 64 MiB, far below the size of even one decoded image.
        EXPECT_LT(count.Bytes(), 64u << 20) << halve;
        // Byte 8 is where the first image begins, so the reader must stop there and not after some
        // of the twenty.
        EXPECT_NE(error.find("at byte 8"), std::string::npos) << error;
    }
    // 255 pixels per pair of bytes, one for an odd byte: a full stream loads, one pixel more does not.
    const struct {
        // Two pairs allow 510 pixels: 255 x 2 is exactly that, while 256 x 2 is 512. A fifth byte
        // raises the limit to 511. An image with no area needs no bytes and loads.
        int w, h;
        Bytes encoded;
        bool loads;
    } cases[] = {
        {255, 2, {0, 255, 0, 255}, true}, {256, 2, {0, 255, 0, 255}, false},
        {511, 1, {0, 255, 0, 255, 4}, true}, {512, 1, {0, 255, 0, 255, 4}, false}, {0, 9, {}, true},
    };
    for (const auto& c : cases) {
        Bytes file = {'S', 'P', 0x01, 0x02, 1, 0, 0, 0};
        file.insert(file.end(), {static_cast<std::uint8_t>(c.w), static_cast<std::uint8_t>(c.w >> 8),
                                 static_cast<std::uint8_t>(c.h), 0, static_cast<std::uint8_t>(c.encoded.size()), 0});
        file.insert(file.end(), c.encoded.begin(), c.encoded.end());
        file.resize(file.size() + 1024);
        // The limit applies to the size in the file, so halving must not let a refused image
        // through.
        for (const bool halve : {false, true}) {
            SprFile s;
            std::string error;
            EXPECT_EQ(ReadSpr(file.data(), file.size(), halve, halve, s, error), c.loads) << c.w << "x" << c.h;
        }
    }
}

TEST(SprRead, EveryVersionLoads) {
    const std::vector<SprWriterPaletteImage> pal = {Ramp(5, 3), Ramp(1, 1)};
    const std::vector<SprWriterRgbaImage> rgba = {{2, 2, {0x80102030u, 0xFF0000FFu, 0x01020304u, 0xFFFFFFFFu}}};
    for (std::uint16_t version : {0x100, 0x101, 0x200, 0x201}) {
        SCOPED_TRACE(version);
        const SprFile s = Read(WriteSpr(version, pal, rgba, Colours()));
        ASSERT_EQ(s.paletteImages.size(), 2u);
        EXPECT_EQ(s.paletteImageCount, 2);
        EXPECT_EQ(s.hasPalette, version >= 0x101);
        EXPECT_EQ(s.paletteImages[0].width, 5);
        EXPECT_EQ(s.paletteImages[0].height, 3);
        // The same encoded bytes are expected from each version, so images that a file stores raw
        // are also held run-length coded after reading.
        EXPECT_EQ(s.paletteImages[0].encoded, SprRunLength(pal[0].indices));
        EXPECT_EQ(s.rgbaImages.size(), version >= 0x200 ? 1u : 0u);
        if (version >= 0x200) {
            EXPECT_EQ(s.rgbaImages[0].pixels, rgba[0].pixels);
        }
    }
}

TEST(SprRead, RgbaBytesAndRowOrder) {
    // File order alpha, blue, green, red; bottom row first.
    Bytes file = {'S', 'P', 0x00, 0x02, 0, 0, 1, 0, 1, 0, 2, 0, 0x80, 0x10, 0x20, 0x30, 0x11, 0x22, 0x33, 0x44};
    file.resize(file.size() + 1024);
    const SprFile s = Read(file);
    ASSERT_EQ(s.rgbaImages.size(), 1u);
    // The first pixel in the file has alpha 0x80, blue 0x10, green 0x20 and red 0x30, which
    // becomes 0x80302010. It lies in the bottom row, so it lands at index 1 of this 1 x 2 image.
    EXPECT_EQ(s.rgbaImages[0].pixels[1], 0x80302010u);  // bottom row
    EXPECT_EQ(s.rgbaImages[0].pixels[0], 0x11443322u);
}

TEST(SprRead, PaletteIsTheLast1024Bytes) {
    Bytes file = WriteSpr(0x201, {Ramp(4, 4)}, {}, Colours());
    const SprFile s = Read(file);
    // The palette is located from the end of the file and not from where the images stop.
    EXPECT_EQ(0, std::memcmp(s.palette, file.data() + file.size() - 1024, 1024));
    EXPECT_EQ(s.palette[4 * 10 + 0], 10);  // red of entry 10
    EXPECT_EQ(s.palette[4 * 10 + 2], 30);  // blue
    // Bytes added at the end move the palette with them.
    file.insert(file.end(), 16, 0xAB);
    EXPECT_EQ(Read(file).palette[1023], 0xAB);
}

// Halving rounds down, so 31 x 21 becomes 15 x 10 and a 1 x 1 image ends up empty. The flags
// record which sides were halved, since the kept size no longer tells whether the original was
// odd.
TEST(SprRead, HalvingOfOddSizes) {
    const struct {
        int w, h;
        bool hx, hy;
        int keptW, keptH;
    } cases[] = {
        {31, 20, true, true, 15, 10}, {31, 21, false, true, 31, 10}, {31, 21, false, false, 31, 21},
        {1, 1, true, true, 0, 0},     {2, 3, true, false, 1, 3},
    };
    for (std::uint16_t version : {0x100, 0x201}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << version << " " << c.w << "x" << c.h << " " << c.hx << c.hy);
            const SprWriterPaletteImage source = Ramp(c.w, c.h);
            const SprFile s = Read(WriteSpr(version, {source}, {}, Colours()), c.hx, c.hy);
            const SprPaletteImage& img = s.paletteImages[0];
            EXPECT_EQ(img.width, c.keptW);
            EXPECT_EQ(img.height, c.keptH);
            EXPECT_EQ(img.widthHalved, c.hx ? 1 : 0);
            EXPECT_EQ(img.heightHalved, c.hy ? 1 : 0);
            const Bytes kept = DecodeSprIndices(img.encoded.data(), img.encoded.size(),
                                                static_cast<std::size_t>(c.keptW) * c.keptH);
            // Halving keeps every second pixel and blends nothing. For a width of 31, columns 0,
            // 2, up to 28 stay and column 30 is dropped.
            for (int i = 0; i < c.keptH; ++i)
                for (int j = 0; j < c.keptW; ++j)
                    ASSERT_EQ(kept[i * c.keptW + j], source.indices[(i * (c.hy + 1)) * c.w + j * (c.hx + 1)]);
        }
    }
}

TEST(SprRead, RefusesBadFiles) {
    const Bytes good = WriteSpr(0x201, {Ramp(6, 5), Ramp(3, 3)}, {}, Colours());
    std::string error;
    SprFile s;
    Bytes wrongMagic = good;
    wrongMagic[1] = 'Q';
    EXPECT_FALSE(ReadSpr(wrongMagic.data(), wrongMagic.size(), false, false, s, error));
    Bytes v202 = good;
    v202[2] = 0x02;
    v202[3] = 0x02;
    EXPECT_FALSE(ReadSpr(v202.data(), v202.size(), false, false, s, error));
    // Every cut of the file fails: the images and palette it counts are not all there.
    for (std::size_t n = 0; n < good.size(); ++n)
        ASSERT_FALSE(ReadSpr(good.data(), n, false, false, s, error)) << n;
    // A raw image larger than the data.
    Bytes huge = {'S', 'P', 0x00, 0x01, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_FALSE(ReadSpr(huge.data(), huge.size(), false, false, s, error));
    // Version 0x100 has no count of RGBA images, so its header is 6 bytes and the first image
    // begins at byte 6, not 8.
    EXPECT_NE(error.find("at byte 6"), std::string::npos) << error;
}

// Two actions, with two motions and one, that carry a value for each field some version lacks. The
// values differ from the reader's defaults, such as zoom 1.5 against 1 and delay 6 against 4, so a
// dropped field cannot pass for one that was read.
ActWriterDoc Doc(std::uint16_t version) {
    ActWriterDoc doc;
    doc.version = version;
    ActWriterMotion m;
    ActWriterClip c;
    c.x = 10;
    c.y = 4;
    c.index = 0;
    c.zoomX = 1.5f;
    c.zoomY = 1.5f;
    c.width = 31;
    c.height = 20;
    c.rgba = 0x80402010;
    m.clips = {c};
    m.eventIndex = 0;
    m.attach = {{3, 4, 5}};
    doc.actions = {{m, m}, {m}};
    doc.events = {"sound.wav"};
    doc.delays = {2.5f, 6.0f};
    return doc;
}

// Without a size callback the reader cannot learn an image's size from the sheet, and clips of
// versions before 0x205 keep their stored origin.
ActFile ReadA(const Bytes& file, const ActImageSize& size = {}) {
    ActFile out;
    std::string error;
    EXPECT_TRUE(ReadAct(file.data(), file.size(), size, out, error)) << error;
    return out;
}

TEST(ActRead, EveryVersion) {
    for (std::uint16_t v : {0x101, 0x200, 0x201, 0x202, 0x203, 0x204, 0x205}) {
        SCOPED_TRACE(v);
        // In 0x205 the clip brings its own width of 31, whose larger half is 16. Its x becomes (10
        // - 1.5 * 16) / 1.5 = -9.33, cut to -9.
        const ActFile a = ReadA(WriteAct(Doc(v)));
        ASSERT_EQ(a.actions.size(), 2u);
        ASSERT_EQ(a.actions[0].size(), 2u);
        const CMotion& m = a.actions[0][0];
        ASSERT_EQ(m.clips.size(), 1u);
        const CSprClip& c = m.clips[0];
        EXPECT_EQ(c.zoomX, v >= 0x200 ? 1.5f : 1.0f);
        EXPECT_EQ(c.zoomY, c.zoomX);
        EXPECT_EQ(c.r, v >= 0x200 ? 0x10 : 255);
        EXPECT_EQ(m.eventIndex, v >= 0x201 ? 0 : -1);
        EXPECT_EQ(m.attachPoints.size(), v >= 0x203 ? 1u : 0u);
        EXPECT_EQ(a.eventNames.size(), v >= 0x201 ? 1u : 0u);
        EXPECT_EQ(a.delays[1], v >= 0x202 ? 6.0f : 4.0f);
        // Only 0x205 carries its own image size; the others need the sheet.
        EXPECT_EQ(c.x, v == 0x205 ? static_cast<int>((10 - 1.5 * 16) / 1.5) : 10);
    }
}

// The origin moves by half of the size that the halved sheet reports, so the odd pixel lost in
// halving matters: a width of 31 gives 16 when kept whole, but 15 when it was halved to 15 and
// doubled to 30.
TEST(ActRead, ClipOriginPerSpriteMode) {
    // A 31 x 21 palette image: SPRITEMODE 0 halves both sides, 1 the height, 2 nothing.
    const Bytes sheet = WriteSpr(0x201, {Ramp(31, 21)}, {}, Colours());
    ActWriterDoc doc = Doc(0x204);
    doc.actions[0][0].clips[0].zoomX = doc.actions[0][0].clips[0].zoomY = 1.0f;
    const Bytes act = WriteAct(doc);
    const struct {
        int spriteMode;
        int x, y;  // from x 10, y 4
    } cases[] = {{0, 10 - 15, 4 - 10}, {1, 10 - 16, 4 - 10}, {2, 10 - 16, 4 - 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spriteMode);
        const SprFile s = Read(sheet, c.spriteMode == 0, c.spriteMode <= 1);
        // Gives the size in original pixels by doubling the halved sides, and returns false for an
        // image the sheet does not have.
        const ActImageSize size = [&](int type, int index, int& w, int& h) {
            if (type != 0 || index < 0 || static_cast<std::size_t>(index) >= s.paletteImages.size()) return false;
            const SprPaletteImage& img = s.paletteImages[index];
            w = img.width * (1 + img.widthHalved);
            h = img.height * (1 + img.heightHalved);
            return true;
        };
        const ActFile a = ReadA(act, size);
        const CSprClip& clip = a.actions[0][0].clips[0];
        EXPECT_EQ(clip.x, c.x);
        EXPECT_EQ(clip.y, c.y);
    }
}

// The new x is (x - zoom * half) / zoom, cut to a whole number, where half is the size divided by
// 2 and rounded away from zero: 31 gives 16 and -3 gives -2. For x 10, zoom 2 and size 4 that is
// (10 - 4) / 2 = 3. The range check belongs on the final value: in the last case INT32_MIN - 2
// does not fit in 32 bits, but half of it does.
TEST(ActRead, OriginArithmetic) {
    const struct {
        int x;
        float zoom;
        int size;
        int result;
    } cases[] = {
        {10, 1.0f, 31, -6}, {10, 1.0f, 40, -10}, {10, 2.0f, 4, 3}, {-3, 1.0f, -3, -1}, {7, 0.0f, 10, 7},  // zoom 0 keeps
        // Results past 32 bits keep the stored value; the largest sizes still give one.
        {INT32_MIN, 1.0f, 2, INT32_MIN}, {INT32_MAX, 1.0f, -4, INT32_MAX}, {INT32_MIN, 1.0f, -2, INT32_MIN + 1},
        {5, 1.0f, INT32_MIN, 1073741829}, {-5, 1.0f, INT32_MAX, -1073741829}, {INT32_MIN, 2.0f, 2, INT32_MIN / 2 - 1},
    };
    for (const auto& c : cases) {
        CSprClip clip;
        clip.x = c.x;
        clip.zoomX = c.zoom;
        AdjustClipOrigin(clip, c.size, 0);
        EXPECT_EQ(clip.x, c.result) << c.x << " " << c.zoom << " " << c.size;
    }
}

// A motion keeps 1000 clips, but the remaining three records must still be read past, or the next
// motion and the delays would start at the wrong byte. The counts of 1003 report what the file
// stored.
TEST(ActRead, ClipsPast1000AreConsumedAndDropped) {
    ActWriterDoc doc = Doc(0x204);
    doc.actions[0][0].clips.assign(1003, doc.actions[0][0].clips[0]);
    doc.actions[0][0].clips[1002].x = 77;
    const ActFile a = ReadA(WriteAct(doc));
    EXPECT_EQ(a.actions[0][0].clips.size(), 1000u);
    EXPECT_EQ(a.actions[0][0].storedClipCount, 1003);
    EXPECT_EQ(a.largestClipCount, 1003);
    EXPECT_EQ(a.actions[0][1].clips.size(), 1u);  // the next motion is read in step
    EXPECT_EQ(a.delays[0], 2.5f);
}

TEST(ActRead, RefusesBadFiles) {
    const Bytes good = WriteAct(Doc(0x205));
    ActFile a;
    std::string error;
    for (std::size_t n = 0; n < good.size(); ++n) ASSERT_FALSE(ReadAct(good.data(), n, {}, a, error)) << n;
    Bytes magic = good;
    magic[1] = 'D';
    EXPECT_FALSE(ReadAct(magic.data(), magic.size(), {}, a, error));
    Bytes v206 = good;
    v206[2] = 0x06;
    EXPECT_FALSE(ReadAct(v206.data(), v206.size(), {}, a, error));
    // A clip count far past the bytes is refused before anything is reserved.
    ActWriterDoc doc = Doc(0x204);
    // Changes the written count without adding clips, so the file claims far more records than it
    // has bytes for.
    doc.actions[0][0].clipCountOverride = 0x7FFFFFFF;
    const Bytes counted = WriteAct(doc);
    EXPECT_FALSE(ReadAct(counted.data(), counted.size(), {}, a, error));
    EXPECT_NE(error.find("clip count"), std::string::npos) << error;
    EXPECT_TRUE(a.actions.empty());
}

// Each version has a record layout of its own: a file cut at any byte is refused, whole it reads.
TEST(ActRead, EveryVersionRefusesEveryCut) {
    for (std::uint16_t v : {0x101, 0x200, 0x201, 0x202, 0x203, 0x204, 0x205}) {
        SCOPED_TRACE(v);
        ActWriterDoc doc = Doc(v);
        // A second clip in the last motion adds cuts that fall between two clip records and inside
        // the second one.
        doc.actions[1][0].clips.push_back(doc.actions[1][0].clips[0]);
        const Bytes file = WriteAct(doc);
        ActFile a;
        std::string error;
        for (std::size_t n = 0; n < file.size(); ++n) ASSERT_FALSE(ReadAct(file.data(), n, {}, a, error)) << n;
        ASSERT_TRUE(ReadAct(file.data(), file.size(), {}, a, error)) << error;
        EXPECT_EQ(a.actions[1][0].clips.size(), 2u);
    }
}

// The motions of all actions share one block, which grows when a later action has more than the first: each
// action still holds its own, in order, whatever the counts around it (a negative count is no motions).
TEST(ActRead, ActionsKeepTheirOwnMotions) {
    for (std::uint16_t v : {0x101, 0x204, 0x205}) {
        SCOPED_TRACE(v);
        // The counts add up to 8. The step from 1 to 4 makes the shared block grow, and the empty
        // actions check that a neighbour's motions are not handed out in their place.
        const std::vector<int> counts = {0, 1, 4, 0, 3};
        ActWriterDoc doc;
        doc.version = v;
        int next = 0;
        for (int n : counts) {
            std::vector<ActWriterMotion> action(static_cast<std::size_t>(n));
            for (ActWriterMotion& m : action) {
                ActWriterClip c;
                // The numbers run on across actions, so a motion that is lost, repeated or given
                // to the wrong action breaks the sequence.
                c.x = ++next;  // the motion's number across the file
                c.index = -1;
                m.clips = {c};
            }
            doc.actions.push_back(action);
        }
        Bytes file = WriteAct(doc);
        // The first action has no motions, so changing its count from 0 to -1 leaves the position
        // of everything after it unchanged.
        file[16] = file[17] = file[18] = file[19] = 0xFF;  // the first action's count: -1
        const ActFile a = ReadA(file);
        ASSERT_EQ(a.actions.size(), counts.size());
        next = 0;
        std::size_t i = 0;
        for (const auto& action : a.actions) {
            ASSERT_EQ(action.size(), static_cast<std::size_t>(counts[i++]));
            for (const CMotion& m : action) EXPECT_EQ(m.GetClip(0).x, ++next);
        }
        EXPECT_EQ(next, 8);
        EXPECT_EQ(a.actions[4][2].GetClip(0).x, 8);
    }
}

// Asking a motion without clips for clip 5 gives a default clip, opaque and at zoom 1, and does
// not read outside the list.
TEST(ActRead, DefaultsOutOfRange) {
    CMotion m;
    const CSprClip& c = m.GetClip(5);
    EXPECT_EQ(c.sprIndex, 0);
    EXPECT_EQ(c.a, 255);
    EXPECT_EQ(c.zoomY, 1.0f);
}

TEST(PalRead, NeedsAll1024Bytes) {
    const Bytes file = WritePal(Colours());
    ASSERT_EQ(file.size(), 1024u);
    std::uint8_t out[kPalFileSize];
    // The fill value shows that a refused read leaves the caller's buffer untouched, even though
    // 1023 bytes were there to copy.
    std::memset(out, 0x5A, sizeof out);
    EXPECT_FALSE(ReadPal(file.data(), 1023, out));
    EXPECT_EQ(out[0], 0x5A);
    ASSERT_TRUE(ReadPal(file.data(), file.size(), out));
    EXPECT_EQ(out[4 * 10 + 1], 20);  // green of entry 10
    EXPECT_EQ(out[4 * 10 + 3], 0);
}

}  // namespace
