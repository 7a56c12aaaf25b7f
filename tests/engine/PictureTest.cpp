/*
 * Checks that BMP, TGA and JPEG bytes decode to the expected pixels, and that damaged bytes are
 * refused or at least do no harm. Most tests build a file in memory from Gradient's pixels with
 * the picture writers, then pass it through CBitmapRes, where the name's extension matters, or
 * straight to DecodeBmp and DecodeTga. Results are compared as 0xAARRGGBB values, top row first.
 * Two tests also hold the decoders to reusing a pixel buffer, both within one DecodedPicture and
 * from one CBitmapRes to the next.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "engine/device/BitmapRes.h"
#include "engine/device/PictureDecode.h"
#include "tests/support/BoxRecorder.h"
#include "tools/writers/PictureWriter.h"

namespace {

// Red follows x, green follows y and blue their sum, so swapped channels, flipped rows or a
// shifted column change the values. Opaque pixel (1, 1) is 0xFF253516: 37, 53 and 22. With alpha
// set, the top byte varies too, as x * 40 + y.
std::vector<std::uint32_t> Gradient(int w, int h, bool alpha = false) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[y * w + x] = (alpha ? static_cast<std::uint32_t>((x * 40 + y) & 0xFF) << 24 : 0xFF000000u) |
                           (x * 37 & 0xFF) << 16 | (y * 53 & 0xFF) << 8 | ((x + y) * 11 & 0xFF);
    return p;
}

bool Load(CBitmapRes& res, const char* name, const std::vector<std::uint8_t>& file) {
    return res.LoadFromMemory(name, file.data(), static_cast<std::uint32_t>(file.size()));
}

TEST(BitmapRes, Bmp24And8ReadTopRowFirst) {
    const auto pixels = Gradient(3, 2);
    const auto bmp = WriteBmp24(3, 2, pixels);
    EXPECT_EQ(bmp.size(), 54u + 2 * 12);  // rows of 9 bytes padded to 12
    CBitmapRes res;
    ASSERT_TRUE(Load(res, "a.BMP", bmp));
    EXPECT_EQ(res.m_width, 3);
    EXPECT_EQ(res.m_height, 2);
    EXPECT_EQ(res.m_hasAlpha, 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(res.GetColor(i % 3, i / 3), pixels[i]) << i;
    // Outside the picture GetColor answers a fixed red with zero alpha; x = 3 is the first column
    // past a width of 3.
    EXPECT_EQ(res.GetColor(-1, 0), 0xFF0000u);
    EXPECT_EQ(res.GetColor(3, 0), 0xFF0000u);

    // The palette has only three colours, and it must load whichever way the writer is told to
    // treat the colour count. Rows of 5 indices are padded to 8 bytes in the file, so a reader
    // that ignores padding gets the second row wrong.
    const std::vector<std::uint32_t> palette = {0xFF102030, 0xFFFF00FF, 0xFFABCDEF};
    const std::vector<std::uint8_t> indices = {0, 1, 2, 2, 1, 0, 1, 1, 1, 2};
    for (bool storeCount : {true, false}) {
        CBitmapRes eight;
        ASSERT_TRUE(Load(eight, "b.bmp", WriteBmp8(5, 2, indices, palette, storeCount)));
        for (int i = 0; i < 10; ++i) EXPECT_EQ(eight.GetColor(i % 5, i / 5), palette[indices[i]]);
    }
}

// A run-length packet holds at most 128 pixels, so a row of 130 cannot fit in one. Type 2 is raw
// and type 10 run-length. A 24-bit file also reports alpha, with every pixel opaque.
TEST(BitmapRes, TgaRawAndRunLength) {
    const auto pixels = Gradient(130, 3, true);
    for (int type : {2, 10})
        for (int bits : {24, 32}) {
            SCOPED_TRACE(type * 100 + bits);
            CBitmapRes res;
            ASSERT_TRUE(Load(res, "c.tga", WriteTga(130, 3, pixels, type, bits)));
            EXPECT_EQ(res.m_hasAlpha, 1);
            for (int i = 0; i < 390; ++i) {
                const std::uint32_t want = bits == 32 ? pixels[i] : (pixels[i] | 0xFF000000u);
                ASSERT_EQ(res.GetColor(i % 130, i / 130), want) << i;
            }
        }
    // 0x83 + one pixel gives four; 0x02 + three pixels gives three; a run past the row is cut there.
    std::vector<std::uint8_t> tga = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 2, 0, 24, 0};
    // The descriptor byte is 0, so the file starts with the bottom row and these two packets fill
    // y = 1: columns 0 to 3, then 4 to 6. Bytes come blue first, so 1, 2, 3 reads as 0xFF030201.
    tga.insert(tga.end(), {0x83, 1, 2, 3, 0x02, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    tga.insert(tga.end(), {0xFF, 20, 21, 22});  // 128 of one pixel into a row of 7
    CBitmapRes res;
    ASSERT_TRUE(Load(res, "d.tga", tga));
    EXPECT_EQ(res.GetColor(3, 1), 0xFF030201u);
    EXPECT_EQ(res.GetColor(4, 1), 0xFF060504u);
    EXPECT_EQ(res.GetColor(6, 1), 0xFF0C0B0Au);
    EXPECT_EQ(res.GetColor(6, 0), 0xFF161514u);
}

// The colours meet at row 8, and the samples at rows 2 and 12 stay away from that edge, where
// lossy compression could mix them. Magenta becomes 0x000A0A0A with zero alpha although m_hasAlpha
// stays 0. The blue half is compared with a tolerance because JPEG does not keep exact values.
TEST(BitmapRes, JpegNearMagentaBecomesTransparent) {
    std::vector<std::uint32_t> pixels(64 * 16, 0xFFFF00FF);
    for (int i = 0; i < 64 * 8; ++i) pixels[i] = 0xFF3060C0;
    CBitmapRes res;
    ASSERT_TRUE(Load(res, "e.jpg", WriteJpeg(64, 16, pixels, 100)));
    EXPECT_EQ(res.m_width, 64);
    EXPECT_EQ(res.m_hasAlpha, 0);
    EXPECT_EQ(res.GetColor(20, 12), 0x000A0A0Au);
    const std::uint32_t top = res.GetColor(20, 2);
    EXPECT_EQ(top >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((top >> 16) & 0xFF), 0x30, 6);
    EXPECT_NEAR(static_cast<int>(top & 0xFF), 0xC0, 6);
}

TEST(BitmapRes, ShadeAndBlank) {
    CBitmapRes res;
    res.MakeBlank(2, 1);
    EXPECT_EQ(res.GetColor(1, 0), 0xFFFFFFFFu);
    ASSERT_TRUE(Load(res, "f.bmp", WriteBmp24(3, 1, {0xFF0A141E, 0xFFF0F0F0, 0xFFFF00FF})));
    ASSERT_TRUE(res.MakeShade(1));
    // A second shade is refused until FreeShade drops the first, even at the same level.
    EXPECT_FALSE(res.MakeShade(1));
    // Red comes out as 0xC8 for both ordinary pixels; the dark green and blue, 0x14 and 0x1E, rise
    // to 0x64 while 0xF0 stays. The magenta pixel is left as it is.
    EXPECT_EQ(res.GetShade()[0], 0xFFC86464u);
    EXPECT_EQ(res.GetShade()[1], 0xFFC8F0F0u);
    EXPECT_EQ(res.GetShade()[2], 0xFFFF00FFu);
    res.FreeShade();
    EXPECT_TRUE(res.MakeShade(3));
}

TEST(BitmapRes, BrokenFilesAreRefused) {
    BoxRecorder boxes;
    auto bmp = WriteBmp24(4, 4, Gradient(4, 4));
    // Writes little-endian, the byte order of BMP header fields.
    auto set32 = [](std::vector<std::uint8_t>& f, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // Offsets into the BMP header: 10 is the start of the pixel data, 18 the width, 22 the height
    // and 46 the number of colours used.
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } bmpCases[] = {{"zero width", 18, 0},         {"negative height", 22, 0xFFFFFFFF},
                    {"huge width", 18, 100000},    {"rows past the end", 10, 0x7FFFFFF0},
                    {"huge colours used", 46, 0}};
    for (const Case& c : bmpCases) {
        SCOPED_TRACE(c.what);
        auto f = bmp;
        set32(f, c.at, c.value);
        // The colour count is tested on an 8-bit picture, which needs a palette, so the depth at
        // offset 28 changes too and 100000 replaces the table's 0.
        if (c.at == 46) {
            f[28] = 8;
            set32(f, 46, 100000);
        }
        CBitmapRes res;
        EXPECT_FALSE(Load(res, "g.bmp", f));
        EXPECT_EQ(res.GetPixels(), nullptr);
    }
    auto sixteen = bmp;
    sixteen[28] = 16;
    CBitmapRes res;
    EXPECT_FALSE(Load(res, "h.bmp", sixteen));
    EXPECT_FALSE(Load(res, "noext", bmp));
    EXPECT_FALSE(Load(res, "i.gif", bmp));
    const std::vector<std::string> texts = {"Only 16M or 8bit color format supported", "Unsupport fileformat!"};
    // Only two texts are expected for everything refused so far: the broken headers add none, and
    // one of the two bad names is refused silently.
    EXPECT_EQ(boxes.Texts(), texts);

    auto tga = WriteTga(4, 4, Gradient(4, 4), 2, 24);
    auto mapped = tga;
    // Byte 1 of a TGA header says that a colour map follows.
    mapped[1] = 1;
    EXPECT_FALSE(Load(res, "j.tga", mapped));
    auto wide = tga;
    wide[12] = wide[13] = 0xFF;  // 65535 pixels wide: far more than the data
    EXPECT_FALSE(Load(res, "k.tga", wide));
    // Truncation at every byte of each format.
    const std::vector<std::uint8_t> files[] = {bmp, tga, WriteTga(9, 3, Gradient(9, 3), 10, 32),
                                               WriteJpeg(16, 16, Gradient(16, 16), 90)};
    const char* names[] = {"l.bmp", "l.tga", "l.tga", "l.jpg"};
    // Cuts start at length 0, so empty input is covered. For BMP and TGA, losing even the last
    // byte must fail the load. A cut JPEG may load or not; it only has to return.
    for (int i = 0; i < 4; ++i)
        for (std::size_t n = 0; n < files[i].size() - (i == 3 ? 2 : 0); ++n) {
            std::vector<std::uint8_t> cut(files[i].begin(), files[i].begin() + n);
            CBitmapRes r;
            const bool ok = Load(r, names[i], cut);
            if (i < 3) { EXPECT_FALSE(ok) << names[i] << " cut at " << n; }
        }
}

TEST(PictureDecode, OneOutputServesPictureAfterPicture) {
    const auto big = Gradient(100, 60), small = Gradient(7, 5, true);
    const auto bmp = WriteBmp24(100, 60, big);
    const auto tga = WriteTga(7, 5, small, 10, 32);
    DecodedPicture out;
    ASSERT_EQ(DecodeBmp(bmp.data(), bmp.size(), out), PictureResult::Ok);
    // The larger picture comes first, so its 6000 pixels of capacity hold the 35 of the next one
    // without a new allocation.
    const std::uint32_t* buffer = out.pixels.data();
    ASSERT_EQ(DecodeTga(tga.data(), tga.size(), out), PictureResult::Ok);
    EXPECT_EQ(out.pixels.data(), buffer);  // the same buffer, not a fresh one
    EXPECT_GE(out.pixels.capacity(), 100u * 60u);
    EXPECT_EQ(out.pixels, small);
    EXPECT_EQ(out.width, 7);
    // A refused picture leaves the output empty, buffer kept.
    auto cut = bmp;
    // The 54-byte header survives and promises 60 rows of 300 bytes, so the refusal comes from the
    // missing pixel data.
    cut.resize(200);
    EXPECT_EQ(DecodeBmp(cut.data(), cut.size(), out), PictureResult::Truncated);
    EXPECT_EQ(out.width, 0);
    EXPECT_TRUE(out.pixels.empty());
    EXPECT_GE(out.pixels.capacity(), 100u * 60u);
    ASSERT_EQ(DecodeBmp(bmp.data(), bmp.size(), out), PictureResult::Ok);
    EXPECT_EQ(out.pixels.data(), buffer);
    EXPECT_EQ(out.pixels, big);
}

TEST(PictureDecode, TrueColourRowsOfEveryWidthKeepTheirPixels) {
    // Widths 1 to 4 already give 1, 2, 3 and 0 padding bytes per row; the larger ones repeat these
    // cases with longer rows.
    for (int width = 1; width <= 13; ++width) {
        const auto pixels = Gradient(width, 3);
        auto bmp = WriteBmp24(width, 3, pixels);
        DecodedPicture out;
        ASSERT_EQ(DecodeBmp(bmp.data(), bmp.size(), out), PictureResult::Ok) << width;
        EXPECT_EQ(out.pixels, pixels) << width;
        // The file may end with the last row's pixels: nothing past them is read.
        const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
        // Drops only the last row's padding: at width 5 a row is 15 bytes in a stride of 16, so
        // one byte goes. A decoder that demands whole strides would refuse this file.
        const std::vector<std::uint8_t> exact(bmp.begin(), bmp.end() - static_cast<std::ptrdiff_t>(stride - width * 3));
        ASSERT_EQ(DecodeBmp(exact.data(), exact.size(), out), PictureResult::Ok) << width;
        EXPECT_EQ(out.pixels, pixels) << width;
    }
}

TEST(BitmapRes, TheNextPictureReusesTheBufferOfTheLastUnloaded) {
    const auto first = WriteBmp24(64, 64, Gradient(64, 64));
    const auto second = WriteTga(16, 16, Gradient(16, 16, true), 2, 32);
    CBitmapRes a;
    ASSERT_TRUE(Load(a, "n.bmp", first));
    const std::uint32_t* buffer = a.GetPixels();
    a.Reset();
    EXPECT_EQ(a.GetPixels(), nullptr);
    // A block of the same size taken meanwhile cannot be the one handed on.
    std::vector<std::uint32_t> other(64 * 64, 1);
    // The second picture needs 256 pixels and the buffer handed on by Reset holds 4096, so it fits
    // without growing.
    CBitmapRes b;
    ASSERT_TRUE(Load(b, "n.tga", second));
    EXPECT_EQ(b.GetPixels(), buffer);
    EXPECT_NE(other.data(), buffer);
    // Index 255 is 15 + 15 * 16, the last pixel; it shows that the reused buffer is read with the
    // new width.
    EXPECT_EQ(b.GetColor(15, 15), Gradient(16, 16, true)[255]);
}

// Mutated files of every format: no crash, no hang, and whatever loads is
// self-consistent.
TEST(BitmapRes, MutatedFilesNeverCrash) {
    BoxRecorder boxes;
    const std::vector<std::uint8_t> seeds[] = {
        WriteBmp24(7, 5, Gradient(7, 5)),
        WriteBmp8(9, 3, std::vector<std::uint8_t>(27, 1), {0xFF000000, 0xFF123456}),
        WriteTga(12, 4, Gradient(12, 4, true), 10, 32),
        WriteTga(5, 5, Gradient(5, 5), 2, 24),
        WriteJpeg(16, 8, Gradient(16, 8), 75),
    };
    const char* names[] = {"m.bmp", "m.bmp", "m.tga", "m.tga", "m.jpg"};
    // The fixed seed gives the same edits on every run, so a failing round can be repeated.
    std::mt19937 rng(1234);
    const int rounds = 100000;
    for (int i = 0; i < rounds; ++i) {
        const int s = i % 5;
        std::vector<std::uint8_t> f = seeds[s];
        const int edits = 1 + static_cast<int>(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            // Kinds 0 to 4 overwrite a byte, 5 cuts the file, 6 sets four bytes to 0xFF to make
            // huge sizes and counts, and 7 inserts a byte. Kind 6 also inserts when fewer than
            // four bytes remain.
            const std::uint32_t kind = rng() % 8;
            const std::size_t at = rng() % f.size();
            if (kind < 5) f[at] = static_cast<std::uint8_t>(rng());
            else if (kind == 5) f.resize(at);
            else if (kind == 6 && at + 4 <= f.size()) f[at] = f[at + 1] = f[at + 2] = f[at + 3] = 0xFF;
            else f.insert(f.begin() + at, static_cast<std::uint8_t>(rng()));
            // A cut at position 0 empties the file, and the next edit would then take a remainder
            // by zero.
            if (f.empty()) break;
        }
        CBitmapRes res;
        // Either result is accepted; only a picture that claims to have loaded must have an
        // allowed size and pixels.
        if (res.LoadFromMemory(names[s], f.data(), static_cast<std::uint32_t>(f.size()))) {
            ASSERT_TRUE(PictureSizeAllowed(res.m_width, res.m_height));
            ASSERT_NE(res.GetPixels(), nullptr);
            // Reads the far corner, the pixel that a buffer too small for the stated size would
            // lack.
            res.GetColor(res.m_width - 1, res.m_height - 1);
        }
    }
}

}  // namespace
