/*
 * Builds sound files in memory: sine tones as 16-bit samples, wave files holding such samples
 * either uncompressed or as IMA ADPCM, and MP3 data made of empty frames. Both wave writers
 * prepare a format body and the sample bytes, then let one routine add the chunk ids and sizes.
 * The ADPCM path treats its input as one channel and carries a predictor and a step index from
 * sample to sample, so samples must be encoded in order.
 */
#include "tools/writers/WaveWriter.h"

#include <cmath>
#include <cstring>

namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Copies exactly four characters and no terminator, so id must have at least four.
void PutId(std::vector<std::uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

// RIFF WAVE around a format chunk body and the sample bytes.
std::vector<std::uint8_t> Riff(const std::vector<std::uint8_t>& format, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    PutId(out, "RIFF");
    // Counts everything after this field: "WAVE", two 8-byte chunk headers, both bodies and the
    // pad byte. A 16-byte format with 3 data bytes gives 4 + 8 + 16 + 8 + 3 + 1 = 40.
    Put32(out, static_cast<std::uint32_t>(4 + 8 + format.size() + 8 + data.size() + (data.size() & 1)));
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    Put32(out, static_cast<std::uint32_t>(format.size()));
    out.insert(out.end(), format.begin(), format.end());
    PutId(out, "data");
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // RIFF chunks start on even offsets. The pad counts in the outer size but not in the data
    // chunk's own. The format body gets no pad, so its length must be even.
    if (data.size() & 1) out.push_back(0);
    return out;
}

std::vector<std::uint8_t> FormatBody(int tag, int channels, int rate, int byteRate, int block, int bits) {
    std::vector<std::uint8_t> f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, byteRate);
    Put16(f, block);
    Put16(f, bits);
    return f;
}

const int kImaSteps[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
                           25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
                           88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
                           307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
                           1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
                           3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
                           12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
const int kImaIndexStep[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// One 4-bit code for the sample, updating the predictor as a decoder would.
int ImaEncode(int sample, int& predictor, int& index) {
    // index must lie in 0 to 88 on entry; the limits at the end keep it so for the next call.
    const int step = kImaSteps[index];
    int diff = sample - predictor;
    int code = 0;
    if (diff < 0) {
        // Bit 3 holds the sign, and the low three bits hold the size of the difference measured in
        // steps.
        code = 8;
        diff = -diff;
    }
    // delta collects the change a decoder will rebuild from the code, not the true difference.
    // With step 16 and a difference of 21, bits 4 and 1 are set, delta is 2 + 16 + 4 = 22, and
    // index rises by 4.
    int delta = step >> 3;
    if (diff >= step) { code |= 4; diff -= step; delta += step; }
    if (diff >= step >> 1) { code |= 2; diff -= step >> 1; delta += step >> 1; }
    if (diff >= step >> 2) { code |= 1; delta += step >> 2; }
    predictor += (code & 8) ? -delta : delta;
    // A decoder limits its value to 16 bits in the same way; without this the two would drift
    // apart.
    if (predictor > 32767) predictor = 32767;
    if (predictor < -32768) predictor = -32768;
    // Small codes lower the step by one place and large ones raise it by up to eight, so the step
    // follows the signal.
    index += kImaIndexStep[code & 7];
    if (index < 0) index = 0;
    if (index > 88) index = 88;
    return code;
}

}  // namespace

std::vector<std::int16_t> MakeTone(int rate, int channels, int frequency, int milliseconds) {
    // The product is taken in 64 bits: 44,100 x 60,000 is 2,646,000,000, too large for a 32-bit
    // int.
    const int count = static_cast<int>(static_cast<long long>(rate) * milliseconds / 1000);
    std::vector<std::int16_t> out;
    out.reserve(static_cast<std::size_t>(count) * channels);
    for (int i = 0; i < count; ++i) {
        const double v = std::sin(2.0 * 3.141592653589793 * frequency * i / rate) * 16000.0;
        // Every channel gets the same value, interleaved sample by sample.
        for (int c = 0; c < channels; ++c) out.push_back(static_cast<std::int16_t>(v));
    }
    return out;
}

std::vector<std::uint8_t> WritePcmWave(int rate, int channels, int bits, const std::vector<std::int16_t>& samples) {
    // Bytes for one sample across all channels: 2 channels of 16 bits give 4.
    const int block = channels * bits / 8;
    std::vector<std::uint8_t> data;
    for (std::int16_t s : samples) {
        // 8-bit wave samples are unsigned with silence at 128, so -32768 becomes 0 and 32767
        // becomes 255. Any other bits value writes 16-bit samples, so bits must be 8 or 16.
        if (bits == 8)
            data.push_back(static_cast<std::uint8_t>((s >> 8) + 128));
        else
            Put16(data, static_cast<std::uint16_t>(s));
    }
    return Riff(FormatBody(1, channels, rate, rate * block, block, bits), data);
}

std::vector<std::uint8_t> WriteImaAdpcmWave(int rate, const std::vector<std::int16_t>& samples) {
    constexpr int kBlock = 256;
    // The 4-byte header carries one sample and the other 252 bytes two each, which makes 505.
    constexpr int kPerBlock = (kBlock - 4) * 2 + 1;
    std::vector<std::uint8_t> data;
    // Declared outside the loop so that the step carries over from block to block; each header
    // records the value it starts with.
    int index = 0;
    for (std::size_t at = 0; at < samples.size(); at += kPerBlock) {
        // Reading past the end gives 0, which fills the last block to its full 256 bytes. Empty
        // input produces no blocks.
        auto sample = [&](std::size_t i) { return i < samples.size() ? samples[i] : 0; };
        // Block header: the first sample as it stands, the step index, a zero byte.
        int predictor = sample(at);
        // Starting from the exact sample keeps rounding errors of one block out of the next.
        Put16(data, static_cast<std::uint16_t>(predictor));
        data.push_back(static_cast<std::uint8_t>(index));
        data.push_back(0);
        for (int i = 1; i < kPerBlock; i += 2) {
            // The earlier sample takes the low four bits. The two calls must stay in this order,
            // as each changes predictor and index for the next.
            const int lo = ImaEncode(sample(at + i), predictor, index);
            const int hi = ImaEncode(sample(at + i + 1), predictor, index);
            data.push_back(static_cast<std::uint8_t>(lo | hi << 4));
        }
    }
    // The byte rate follows from whole blocks: at 22,050 Hz it is 22,050 * 256 / 505 = 11,177.
    std::vector<std::uint8_t> format = FormatBody(0x11, 1, rate, rate * kBlock / kPerBlock, kBlock, 4);
    Put16(format, 2);  // extra bytes: samples per block
    Put16(format, kPerBlock);
    return Riff(format, data);
}

std::vector<std::uint8_t> WriteSilentMp3(int frames) {
    // Header: sync, MPEG-1, layer 3, no CRC; 32 kbit/s, 44,100 Hz, no padding;
    // one channel. A frame is 144 x 32,000 / 44,100 = 104 bytes.
    const std::uint8_t header[4] = {0xFF, 0xFB, 0x10, 0xC0};
    constexpr std::size_t kFrame = 104;
    // Everything after each 4-byte header stays zero, so the frames carry no coded sound and
    // decode as silence. frames must not be negative; 0 gives an empty result.
    std::vector<std::uint8_t> out(kFrame * static_cast<std::size_t>(frames), 0);
    for (int i = 0; i < frames; ++i) std::memcpy(out.data() + kFrame * i, header, sizeof header);
    return out;
}
