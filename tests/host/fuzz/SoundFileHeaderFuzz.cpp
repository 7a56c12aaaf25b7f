// Feeds the input to the wave and MPEG layer 3 header readers, whole and as a
// header read in part: what they accept lies inside the bytes and the file.
#include "platform/sound/SoundFileHeader.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Expect(bool ok) {
    if (!ok) std::abort();
}

void CheckWave(const std::uint8_t* data, std::size_t size, std::uint64_t fileSize) {
    WaveInfo info;
    if (ParseWaveHeader(data, size, fileSize, info) != WaveResult::kOk) return;
    Expect(info.formatOffset + info.formatSize <= size && info.formatSize >= 16);
    Expect(info.dataOffset <= size && info.dataOffset + static_cast<std::uint64_t>(info.dataSize) <= fileSize);
    Expect(info.channels >= 1 && info.channels <= 2 && info.rate > 0 && info.blockAlign > 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckWave(data, size, size);
    CheckWave(data, size / 2, size);
    Mp3Info mp3;
    if (FindMp3Frame(data, size, mp3))
        Expect(mp3.frameOffset + 4 <= size && mp3.frameBytes > 0 &&
               mp3.frameOffset + static_cast<std::size_t>(mp3.frameBytes) <= size);
    return 0;
}
