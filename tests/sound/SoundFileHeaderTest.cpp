// Wave and MPEG layer 3 headers: valid files, a table of broken ones, and
// every truncation of a small valid file.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <ostream>

#include "platform/sound/SoundFileHeader.h"
#include "tools/writers/WaveWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the value low byte first, as RIFF fields are, so 201 becomes C9 00 00 00. It overwrites
// in place and never grows the buffer, so at + 4 must not pass the end.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// 16-bit mono at 8,000 Hz, 100 samples: fmt body at 20, data body at 44.
Bytes SmallWave() { return WritePcmWave(8000, 1, 16, std::vector<std::int16_t>(100, 1000)); }

TEST(SoundFileHeader, ValidWavesGiveTheirFormatAndData) {
    WaveInfo info;
    Bytes pcm = SmallWave();
    ASSERT_EQ(ParseWaveHeader(pcm.data(), pcm.size(), info), WaveResult::kOk);
    EXPECT_EQ(info.formatTag, kWaveFormatPcm);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.rate, 8000u);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_EQ(info.formatOffset, 20u);
    EXPECT_EQ(info.formatSize, 16u);
    EXPECT_EQ(info.dataOffset, 44u);
    EXPECT_EQ(info.dataSize, 200u);

    // Padding after the RIFF size (archive entries end in zero bytes) is ignored.
    Bytes padded = pcm;
    // The file is now 252 bytes while its RIFF size still says 236, which ends the RIFF at 8 + 236
    // = 244.
    padded.resize(pcm.size() + 8, 0);
    EXPECT_EQ(ParseWaveHeader(padded.data(), padded.size(), info), WaveResult::kOk);

    // At 11,025 Hz, 200 ms are 2,205 samples. They need three blocks of 1,017 samples, so the data
    // is 3 x 256 = 768 bytes.
    Bytes adpcm = WriteImaAdpcmWave(11025, MakeTone(11025, 1, 440, 200));
    ASSERT_EQ(ParseWaveHeader(adpcm.data(), adpcm.size(), info), WaveResult::kOk);
    EXPECT_EQ(info.formatTag, 0x11);
    EXPECT_EQ(info.blockAlign, 256);
    EXPECT_EQ(info.formatSize, 20u);
    EXPECT_EQ(info.dataSize % 256, 0u);

    // A file read in part: the header's bytes, with the whole file's length.
    EXPECT_EQ(ParseWaveHeader(pcm.data(), 44, pcm.size(), info), WaveResult::kOk);
    // The size comes from the data chunk's header. It is accepted although none of the 200 bytes
    // were passed, because 44 + 200 fits the stated length of 244.
    EXPECT_EQ(info.dataSize, 200u);
}

// The inserted chunk has an odd body of 3 bytes, so a pad byte follows that its size does not
// count. A reader that forgot the pad would look for the format chunk one byte too early.
TEST(SoundFileHeader, AChunkBeforeTheFormatAndAnOddChunkAreSkipped) {
    Bytes base = SmallWave();
    Bytes b(base.begin(), base.begin() + 12);
    const std::uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    b.insert(b.end(), list, list + sizeof list);
    b.insert(b.end(), base.begin() + 12, base.end());
    // Without the new size the RIFF would still end at 244, while the data now ends at 256, and
    // the file would count as truncated.
    Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    WaveInfo info;
    ASSERT_EQ(ParseWaveHeader(b.data(), b.size(), info), WaveResult::kOk);
    // 44 plus the 12 inserted bytes: 8 of chunk header, 3 of body and 1 of padding.
    EXPECT_EQ(info.dataOffset, 56u);
    EXPECT_EQ(info.dataSize, 200u);
}

// One row of the table: spoil damages a fresh valid wave in place and may change its length, and
// expected is the exact refusal.
struct BrokenCase {
    const char* what;
    std::function<void(Bytes&)> spoil;
    WaveResult expected;
};
// GoogleTest finds this by argument lookup and prints the case's text in its messages instead of
// the object's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class BrokenWave : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenWave, IsRefused) {
    Bytes b = SmallWave();
    GetParam().spoil(b);
    WaveInfo info;
    EXPECT_EQ(ParseWaveHeader(b.data(), b.size(), info), GetParam().expected) << GetParam().what;
}

// Offsets in the valid 244-byte file: RIFF size 4, format size 16, channels 22, rate 24, byte rate
// 28, block size 32, bits 34, data size 40. Each row breaks one thing and leaves the rest
// consistent, so the result names that fault. The sizes near 4 billion catch sums done in 32 bits:
// 44 + 0xFFFFFFF0 would wrap to 28 and seem to fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWave,
    ::testing::Values(
        BrokenCase{"not RIFF", [](Bytes& b) { b[0] = 'X'; }, WaveResult::kNotWave},
        BrokenCase{"not WAVE", [](Bytes& b) { b[8] = 'A'; }, WaveResult::kNotWave},
        BrokenCase{"RIFF size past the file", [](Bytes& b) { Put32(b, 4, static_cast<std::uint32_t>(b.size())); },
                   WaveResult::kTruncated},
        BrokenCase{"RIFF size of 4 billion", [](Bytes& b) { Put32(b, 4, 0xFFFFFFFFu); }, WaveResult::kTruncated},
        BrokenCase{"data size past the RIFF", [](Bytes& b) { Put32(b, 40, 201); }, WaveResult::kTruncated},
        BrokenCase{"data size of 4 billion", [](Bytes& b) { Put32(b, 40, 0xFFFFFFF0u); }, WaveResult::kTruncated},
        BrokenCase{"format size past the RIFF", [](Bytes& b) { Put32(b, 16, 1000); }, WaveResult::kTruncated},
        BrokenCase{"format chunk of 14 bytes",
                   [](Bytes& b) {
                       // The two bytes of the bits field go as well, so the data chunk still
                       // follows directly after the shorter body and the RIFF size still matches.
                       // The short format is then the only fault.
                       Put32(b, 16, 14);
                       b.erase(b.begin() + 34, b.begin() + 36);
                       Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
                   },
                   WaveResult::kBadFormat},
        BrokenCase{"no channels", [](Bytes& b) { Put16(b, 22, 0); }, WaveResult::kBadFormat},
        BrokenCase{"three channels", [](Bytes& b) { Put16(b, 22, 3); }, WaveResult::kBadFormat},
        BrokenCase{"rate 0", [](Bytes& b) { Put32(b, 24, 0); }, WaveResult::kBadFormat},
        BrokenCase{"block size 0", [](Bytes& b) { Put16(b, 32, 0); }, WaveResult::kBadFormat},
        BrokenCase{"PCM of 12 bits", [](Bytes& b) { Put16(b, 34, 12); }, WaveResult::kBadFormat},
        BrokenCase{"PCM block size that lies", [](Bytes& b) { Put16(b, 32, 4); }, WaveResult::kBadFormat},
        BrokenCase{"PCM byte rate that lies", [](Bytes& b) { Put32(b, 28, 1); }, WaveResult::kBadFormat},
        BrokenCase{"data before the format",
                   [](Bytes& b) {
                       // Both chunks are copied before the resize drops them. Swapping them leaves
                       // the length at 244, so the RIFF size needs no change.
                       Bytes fmt(b.begin() + 12, b.begin() + 36), data(b.begin() + 36, b.end());
                       b.resize(12);
                       b.insert(b.end(), data.begin(), data.end());
                       b.insert(b.end(), fmt.begin(), fmt.end());
                   },
                   WaveResult::kNoFormat},
        BrokenCase{"no data chunk",
                   [](Bytes& b) {
                       // Keeps the 12-byte RIFF header and the 24-byte format chunk. The size
                       // becomes 36 - 8 = 28, as the old one would give kTruncated instead of
                       // kNoData.
                       b.resize(36);
                       Put32(b, 4, 28);
                   },
                   WaveResult::kNoData}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) {
        // Test names may not hold spaces, so "rate 0" becomes "rate0". The texts must stay
        // different from each other once stripped, because GoogleTest refuses duplicate names.
        std::string name;
        for (const char* p = param.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST(SoundFileHeader, EveryTruncationIsRefused) {
    const Bytes b = SmallWave();
    // Lengths 0 to 243 all fall short of the 244 bytes the RIFF size promises. Even a cut inside
    // the first 12 bytes must give kTruncated, not kNotWave.
    for (std::size_t n = 0; n < b.size(); ++n) {
        WaveInfo info;
        const WaveResult r = ParseWaveHeader(b.data(), n, info);
        EXPECT_EQ(r, WaveResult::kTruncated) << n << " bytes";
    }
    WaveInfo info;
    EXPECT_EQ(ParseWaveHeader(nullptr, 100, info), WaveResult::kTruncated);
}

TEST(SoundFileHeader, Mp3FramesAreFoundAfterATag) {
    Bytes mp3 = WriteSilentMp3(4);
    Mp3Info info;
    ASSERT_TRUE(FindMp3Frame(mp3.data(), mp3.size(), info));
    EXPECT_EQ(info.frameOffset, 0u);
    EXPECT_EQ(info.version, 1);
    EXPECT_EQ(info.rate, 44100);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.bitRate, 32000);
    // A layer 3 frame of version 1 takes 144 x 32,000 / 44,100 = 104.49 bytes, rounded down when
    // the frame has no padding.
    EXPECT_EQ(info.frameBytes, 104);

    // An ID3v2 tag of 200 bytes and some bytes that look like a sync.
    Bytes tagged = {'I', 'D', '3', 3, 0, 0, 0, 0, 1, 72};
    // The tag's size field holds 7 bits in each byte, so 1, 72 means 1 x 128 + 72 = 200, not
    // counting the tag's own 10-byte header.
    tagged.resize(10 + 200, 0);
    tagged[50] = 0xFF;
    tagged[51] = 0xFB;
    tagged.insert(tagged.end(), {0xFF, 0xFB, 0x10});  // a header cut short
    tagged.insert(tagged.end(), mp3.begin(), mp3.end());
    ASSERT_TRUE(FindMp3Frame(tagged.data(), tagged.size(), info));
    // The tag ends at 210 and the three stray bytes push the first real frame to 213. Stopping at
    // the false sync at 50 or at the one at 210 would fail here.
    EXPECT_EQ(info.frameOffset, 213u);

    // The sync bits are set at every position, but a header of all ones has a bit rate index and a
    // sample rate index that are not valid.
    Bytes noise(4096, 0xFF);
    EXPECT_FALSE(FindMp3Frame(noise.data(), noise.size(), info));
    // Three bytes cannot hold the four-byte frame header.
    EXPECT_FALSE(FindMp3Frame(mp3.data(), 3, info));
    EXPECT_FALSE(FindMp3Frame(nullptr, 100, info));
    // A frame longer than the bytes there is no frame.
    EXPECT_FALSE(FindMp3Frame(mp3.data(), 60, info));
}

}  // namespace
