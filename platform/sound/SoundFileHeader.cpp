/*
 * Recognises wave files and MPEG layer 3 streams from their first bytes, without any file access.
 * The wave side walks the RIFF chunks, checks the format chunk and stops at the data chunk, so the
 * samples themselves need not be in the buffer. The MPEG side skips an ID3v2 tag and tries each
 * offset until a plausible frame header is confirmed by what follows it. Both clear their result
 * first, and its content counts only on success.
 */
#include "platform/sound/SoundFileHeader.h"

// [0..3] "RIFF"  [4..7] size of what follows  [8..11] "WAVE", then chunks:
// [0..3] id  [4..7] body size  body, padded to an even length.
// "fmt " body: [0..1] format tag  [2..3] channels  [4..7] rate  [8..11] byte
// rate  [12..13] block size  [14..15] bits per sample  [16..] extra bytes.

namespace {

// Little-endian. The top byte is widened to unsigned before the shift, as a value of 0x80 or more
// would not fit a signed int.
std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
bool Is(const std::uint8_t* p, const char* id) { return p[0] == id[0] && p[1] == id[1] && p[2] == id[2] && p[3] == id[3]; }

constexpr std::uint32_t kMaxRate = 192000;

// Reads the 16 bytes common to all wave formats. For PCM the fields must agree: 44100 Hz, 2
// channels and 16 bits need a block of 4 and a byte rate of 176400. Other formats leave these
// relations to their codec.
WaveResult CheckFormat(const std::uint8_t* body, std::size_t size, WaveInfo& info) {
    if (size < 16) return WaveResult::kBadFormat;
    info.formatTag = U16(body);
    info.channels = U16(body + 2);
    info.rate = U32(body + 4);
    info.byteRate = U32(body + 8);
    info.blockAlign = U16(body + 12);
    info.bitsPerSample = U16(body + 14);
    if (info.channels < 1 || info.channels > 2 || info.rate == 0 || info.rate > kMaxRate || info.blockAlign == 0)
        return WaveResult::kBadFormat;
    if (info.formatTag == kWaveFormatPcm) {
        if (info.bitsPerSample != 8 && info.bitsPerSample != 16) return WaveResult::kBadFormat;
        if (info.blockAlign != info.channels * info.bitsPerSample / 8) return WaveResult::kBadFormat;
        if (info.byteRate != info.rate * info.blockAlign) return WaveResult::kBadFormat;
    }
    return WaveResult::kOk;
}

}  // namespace

WaveResult ParseWaveHeader(const void* data, std::size_t size, std::uint64_t fileSize, WaveInfo& info) {
    info = WaveInfo{};
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!bytes) size = 0;
    if (fileSize < size) fileSize = size;
    // Four bytes are enough to rule out RIFF and let the caller try another format. Anything
    // shorter, or a RIFF start that breaks off, counts as truncated.
    if (size < 12) return size >= 4 && !Is(bytes, "RIFF") ? WaveResult::kNotWave : WaveResult::kTruncated;
    if (!Is(bytes, "RIFF") || !Is(bytes + 8, "WAVE")) return WaveResult::kNotWave;
    // Held in 64 bits, so that adding 8 to a size near 4 GiB cannot wrap round and pass the
    // checks.
    const std::uint64_t riffEnd = 8 + static_cast<std::uint64_t>(U32(bytes + 4));
    if (riffEnd > fileSize) return WaveResult::kTruncated;
    bool haveFormat = false;
    std::uint64_t pos = 12;
    while (pos + 8 <= riffEnd) {
        if (pos + 8 > size) return WaveResult::kTruncated;
        const std::uint8_t* chunk = bytes + pos;
        const std::uint64_t body = pos + 8;
        const std::uint64_t bodySize = U32(chunk + 4);
        if (body + bodySize > riffEnd) return WaveResult::kTruncated;
        // Checked before the test that the body is in the buffer: the data may reach beyond size,
        // but not beyond riffEnd.
        if (Is(chunk, "data")) {
            if (!haveFormat) return WaveResult::kNoFormat;
            info.dataOffset = static_cast<std::size_t>(body);
            info.dataSize = static_cast<std::size_t>(bodySize);
            return WaveResult::kOk;
        }
        if (body + bodySize > size) return WaveResult::kTruncated;
        if (Is(chunk, "fmt ") && !haveFormat) {
            const WaveResult r = CheckFormat(bytes + body, static_cast<std::size_t>(bodySize), info);
            if (r != WaveResult::kOk) return r;
            info.formatOffset = static_cast<std::size_t>(body);
            info.formatSize = static_cast<std::size_t>(bodySize);
            haveFormat = true;
        }
        // An odd body is followed by a pad byte its size does not count: a body of 5 bytes at
        // offset 20 puts the next chunk at 26.
        pos = body + bodySize + (bodySize & 1);
    }
    return haveFormat ? WaveResult::kNoData : WaveResult::kNoFormat;
}

const char* WaveResultText(WaveResult result) {
    switch (result) {
    case WaveResult::kOk: return "ok";
    case WaveResult::kNotWave: return "not a RIFF WAVE file";
    case WaveResult::kTruncated: return "truncated";
    case WaveResult::kNoFormat: return "no format chunk before the data";
    case WaveResult::kBadFormat: return "bad format chunk";
    case WaveResult::kNoData: return "no data chunk";
    }
    return "?";
}

namespace {

// [0..1] sync (11 bits) and version (2)  [1] layer (2), no-CRC bit
// [2] bit-rate index (4), rate index (2), padding  [3] channel mode (2) ...
bool ReadMp3Header(const std::uint8_t* p, Mp3Info& info) {
    static const int kRates[3] = {44100, 48000, 32000};
    static const int kBitRates1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kBitRates2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int versionBits = (p[1] >> 3) & 3;
    // Version value 1 is reserved, and layer value 1 means layer 3.
    if (versionBits == 1 || ((p[1] >> 1) & 3) != 1) return false;
    const int bitIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3;
    if (rateIndex == 3) return false;
    info.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    const int kbit = info.version == 1 ? kBitRates1[bitIndex] : kBitRates2[bitIndex];
    // Rate indexes 0 (free format) and 15 (invalid) are both 0 in the tables; without a bit rate
    // the frame length cannot be worked out.
    if (kbit == 0) return false;
    info.rate = kRates[rateIndex] >> (info.version == 1 ? 0 : info.version == 2 ? 1 : 2);
    info.bitRate = kbit * 1000;
    info.channels = (p[3] >> 6) == 3 ? 1 : 2;
    const int perFrame = info.version == 1 ? 144 : 72;
    // At 128 kbit/s and 44100 Hz this is 144 * 128000 / 44100 = 417 bytes, or 418 with the padding
    // bit set.
    info.frameBytes = perFrame * info.bitRate / info.rate + ((p[2] >> 1) & 1);
    return true;
}

}  // namespace

bool FindMp3Frame(const void* data, std::size_t size, Mp3Info& info) {
    info = Mp3Info{};
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!bytes) return false;
    std::size_t start = 0;
    // ID3v2: "ID3", version (2), flags, size in four 7-bit bytes.
    if (size >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3')
        start = 10 + (static_cast<std::size_t>(bytes[6] & 0x7F) << 21 | (bytes[7] & 0x7F) << 14 |
                      (bytes[8] & 0x7F) << 7 | (bytes[9] & 0x7F));
    // Also covers a tag that claims to be longer than the buffer: end is then size, below start,
    // and the loop does not run.
    const std::size_t end = size < start + 65536 ? size : start + 65536;
    for (std::size_t at = start; at + 4 <= end; ++at) {
        Mp3Info found;
        if (!ReadMp3Header(bytes + at, found)) continue;
        const std::size_t next = at + static_cast<std::size_t>(found.frameBytes);
        // Sync bits can turn up by chance, so the place where the next frame should start must
        // carry them too. When fewer than two bytes remain there, the header is accepted alone,
        // provided the frame itself fits.
        if (next + 2 <= size && (bytes[next] != 0xFF || (bytes[next + 1] & 0xE0) != 0xE0)) continue;
        if (next > size) continue;
        found.frameOffset = at;
        info = found;
        return true;
    }
    return false;
}
