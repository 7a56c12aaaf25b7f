// The version-2 entry list itself: the input carries the list unpacked and the
// target packs it, so mutations reach the entry parser instead of breaking the
// zlib stream. Input: [0..1] entry count  [2..5] list length U  [6..U+5] list
// [U+6..] entry data (the bytes after the header). The archive built from it:
// header, entry data, then the table (packed size, U, zlib stream).
#include "res/core/ByteReader.h"
#include "res/file/ArchiveFormat.h"
#include "tests/host/fuzz/ArchiveHarness.h"

#include <zlib.h>

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader r(data, size);
    const std::uint32_t count = r.U16();
    const std::uint32_t listSize = r.U32();
    if (r.Failed() || listSize > r.Remaining()) return 0;
    const std::uint8_t* list = r.Here();
    r.Skip(listSize);
    const std::size_t dataSize = r.Remaining();

    uLongf packedSize = compressBound(listSize);
    std::vector<std::uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, list, listSize) != Z_OK) return 0;

    std::vector<std::uint8_t> archive(ArchiveFormat::kHeaderSize + dataSize + 8 + packedSize, 0);
    std::memcpy(archive.data(), ArchiveFormat::kMagic, sizeof ArchiveFormat::kMagic);
    PutU32(archive, 30, static_cast<std::uint32_t>(dataSize));
    PutU32(archive, 34, 0);
    PutU32(archive, 38, count + ArchiveFormat::kCountBias);
    PutU32(archive, 42, 0x200);
    if (dataSize) std::memcpy(&archive[ArchiveFormat::kHeaderSize], r.Here(), dataSize);
    const std::size_t table = ArchiveFormat::kHeaderSize + dataSize;
    PutU32(archive, table, static_cast<std::uint32_t>(packedSize));
    PutU32(archive, table + 4, listSize);
    std::memcpy(&archive[table + 8], packed.data(), packedSize);
    ReadWholeArchive(archive);
    return 0;
}
