// Guild emblems from generated files: the picture, the cut to 24 x 24, the
// white emblem for bytes that are no compressed BMP, and bounded reads.
#include "engine/device/EmblemRes.h"
#include "platform/log/Trace.h"
#include "tests/support/BoxRecorder.h"
#include "tools/writers/EmblemWriter.h"
#include "tools/writers/PictureWriter.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A pixel's colour encodes its place: red is x * 7, green y * 5 and blue a fixed 0x40, so pixel
// (3, 5) is 0xFF151940. A picture that is shifted, flipped or read with the wrong row length
// therefore fails the comparison.
std::vector<std::uint32_t> Pattern(int w, int h) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | (x * 7) << 16 | (y * 5) << 8 | 0x40;
    return p;
}

class EmblemRes : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so it may only stay installed while the fixture lives;
        // TearDown takes it out again.
        SetTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override { SetTraceSink(nullptr); }

    // The size is checked before the loop, because the loop reads 576 pixels and would run past
    // the end of a smaller picture.
    bool IsWhite24() const {
        const CBitmapRes& pic = emblem.GetPicture();
        if (pic.m_width != 24 || pic.m_height != 24 || !pic.GetPixels()) return false;
        for (int i = 0; i < 24 * 24; ++i)
            if (pic.GetPixels()[i] != 0xFFFFFFFFu) return false;
        return true;
    }

    CEmblemRes emblem;
    std::vector<std::string> traces;
};

TEST_F(EmblemRes, PictureIsKeptAndCutToItsTopLeft24) {
    for (const int side : {24, 32, 10}) {
        SCOPED_TRACE(side);
        // The height is one more than the width, so swapped dimensions would show. The sides cover
        // a picture that loses only its last row (24 x 25), one cut both ways (32 x 33) and one
        // that stays whole (10 x 11).
        const auto pixels = Pattern(side, side + 1);
        const Bytes file = WriteEmblem(WriteBmp24(side, side + 1, pixels));
        emblem.LoadBytes(file.data(), file.size());
        const CBitmapRes& pic = emblem.GetPicture();
        const int w = side < 24 ? side : 24, h = side + 1 < 24 ? side + 1 : 24;
        ASSERT_EQ(pic.m_width, w);
        ASSERT_EQ(pic.m_height, h);
        // The two sides have different row lengths: for side 32, pixel (0, 1) is entry 24 of the
        // cut picture but entry 32 of the source.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(pic.GetPixels()[y * w + x], pixels[static_cast<std::size_t>(y) * side + x]) << x << "," << y;
    }
    EXPECT_EQ(traces.back(), "Emblem Uncomp Success!");
}

TEST_F(EmblemRes, BytesThatAreNoCompressedBmpGiveTheWhiteEmblem) {
    std::mt19937 random(7);
    Bytes noise(600);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    const Bytes bmp = WriteBmp24(24, 24, Pattern(24, 24));
    const Bytes packed = WriteEmblem(bmp);
    // A 16-bit picture: the BMP reader refuses it.
    Bytes bmp16 = bmp;
    // Offset 28 of a BMP is the low byte of its bits-per-pixel field, so only the declared depth
    // changes.
    bmp16[28] = 16;
    // Inflates to exactly the 8,192-byte buffer, or beyond it.
    const Bytes fills = WriteEmblem(Bytes(8192, 'B'));
    // 60 x 60 pixels at three bytes each are 10,800 bytes, well over the 8,192 the buffer holds.
    const Bytes beyond = WriteEmblem(WriteBmp24(60, 60, Pattern(60, 60)));
    // The trace reports the unpacking alone: a file may trace success and still end as the white
    // emblem, because its unpacked bytes are no usable BMP.
    struct {
        const char* why;
        Bytes file;
        const char* trace;
        const char* box;  // the BMP reader's, or none
    } const kCases[] = {
        {"random bytes", noise, "Failed - Emblem Uncompress!", nullptr},
        {"empty", {}, "Failed - Emblem Uncompress!", nullptr},
        {"cut stream", Bytes(packed.begin(), packed.begin() + packed.size() / 2), "Failed - Emblem Uncompress!",
         nullptr},
        {"16 bits", WriteEmblem(bmp16), "Emblem Uncomp Success!", "Only 16M or 8bit color format supported"},
        {"not a BMP", WriteEmblem(Bytes(100, 'x')), "Emblem Uncomp Success!", nullptr},
        {"fills the buffer", fills, "Emblem Uncomp Success!", nullptr},
        {"more than the buffer", beyond, "Failed - Emblem Uncompress!", nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        traces.clear();
        BoxRecorder boxes;
        emblem.LoadBytes(c.file.data(), c.file.size());
        EXPECT_TRUE(IsWhite24());
        if (c.box) EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.box});
        else EXPECT_TRUE(boxes.Texts().empty());
        // front() on an empty vector is undefined, so this has to stop the test first.
        ASSERT_FALSE(traces.empty());
        EXPECT_EQ(traces.front(), c.trace);
    }
}

TEST_F(EmblemRes, OnlyTheFirst8192BytesOfALongFileAreRead) {
    // A valid stream padded past 8,192 bytes still reads: the tail is never looked at.
    Bytes file = WriteEmblem(WriteBmp24(24, 24, Pattern(24, 24)));
    // The stream must end before byte 8,192, so that the cut falls in the padding and not in the
    // stream.
    ASSERT_LT(file.size(), 8192u);
    file.resize(20000, 0xEE);
    emblem.LoadBytes(file.data(), file.size());
    EXPECT_EQ(emblem.GetPicture().m_width, 24);
    EXPECT_FALSE(IsWhite24());
    // A stream that needs bytes beyond the first 8,192 is cut there: white.
    std::mt19937 random(3);
    // Random colours hardly compress, so 2,700 pixels keep the packed stream above 8,192 bytes; a
    // regular pattern would shrink below it.
    std::vector<std::uint32_t> noisy(90 * 30);
    for (auto& p : noisy) p = 0xFF000000u | (random() & 0xFFFFFFu);
    Bytes long_stream = WriteEmblem(WriteBmp24(90, 30, noisy));
    ASSERT_GT(long_stream.size(), 8192u);
    emblem.LoadBytes(long_stream.data(), long_stream.size());
    EXPECT_TRUE(IsWhite24());
}

}  // namespace
