// The headers of sound files: RIFF WAVE files (format and where the samples
// lie) and MPEG layer 3 streams (the first frame). Platform-free; never reads
// outside the bytes it is given.
#pragma once
#include <cstddef>
#include <cstdint>

struct WaveInfo {
    std::uint16_t formatTag = 0;  // 1 PCM, 2 and 0x11 ADPCM, 0x55 MPEG layer 3, ...
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::size_t formatOffset = 0;  // the "fmt " chunk's body: a WAVEFORMATEX and its extra bytes
    std::size_t formatSize = 0;
    std::size_t dataOffset = 0;  // the "data" chunk's body
    std::size_t dataSize = 0;
};

enum class WaveResult { kOk, kNotWave, kTruncated, kNoFormat, kBadFormat, kNoData };

constexpr std::uint16_t kWaveFormatPcm = 1;

// Reads the header of a wave file whose first `size` bytes are at `data` and
// whose whole length is `fileSize` (>= size; equal for an image in memory).
// Every chunk up to the data chunk must lie in those bytes and the format
// chunk before the data chunk; the data chunk must end within the file and
// the RIFF size. PCM must be 8 or 16 bits with its block size and byte rate
// agreeing; every format needs 1 or 2 channels, a rate and a block size.
// Bytes past the RIFF size (padding) are ignored.
WaveResult ParseWaveHeader(const void* data, std::size_t size, std::uint64_t fileSize, WaveInfo& info);
inline WaveResult ParseWaveHeader(const void* data, std::size_t size, WaveInfo& info) {
    return ParseWaveHeader(data, size, size, info);
}

struct Mp3Info {
    std::size_t frameOffset = 0;  // the first frame, after any ID3v2 tag
    int version = 0;              // 1, 2 or 25 (2.5)
    int channels = 0;
    int rate = 0;
    int bitRate = 0;     // bits a second
    int frameBytes = 0;  // the first frame's length
};

// Finds the first layer 3 frame within the first 64 KiB after an ID3v2 tag
// (if any) whose header is followed by the next frame's sync or the end of
// the bytes given. False when there is none.
bool FindMp3Frame(const void* data, std::size_t size, Mp3Info& info);

// A short text for trace lines ("truncated", ...).
const char* WaveResultText(WaveResult result);
