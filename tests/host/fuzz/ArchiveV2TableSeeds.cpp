// Seeds for the entry-list target: the writer's version-2 archives taken apart
// into entry count, unpacked list and entry data.
#include "res/core/ByteReader.h"
#include "res/file/ArchiveFormat.h"
#include "tests/host/fuzz/ArchiveSeeds.h"

#include <zlib.h>

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    for (const auto& archive : SeedArchives({0x200, 0x200, 0x200, 0x200, 0x200})) {
        // [30] table offset  [34] count base  [38] raw count; table: P, U, zlib stream
        ByteReader r(archive.data(), archive.size());
        r.Seek(30);
        const std::uint32_t tableOffset = r.U32();
        const std::uint32_t base = r.U32();
        const std::uint32_t count = r.U32() - base - ArchiveFormat::kCountBias;
        r.Seek(ArchiveFormat::kHeaderSize + std::size_t{tableOffset});
        const std::uint32_t packed = r.U32();
        uLongf listSize = r.U32();
        if (r.Failed() || packed > r.Remaining()) return 1;
        std::vector<std::uint8_t> input(6 + listSize);
        if (uncompress(&input[6], &listSize, r.Here(), packed) != Z_OK) return 1;
        for (int i = 0; i < 2; ++i) input[i] = static_cast<std::uint8_t>(count >> (8 * i));
        for (int i = 0; i < 4; ++i) input[2 + i] = static_cast<std::uint8_t>(listSize >> (8 * i));
        input.insert(input.end(), archive.begin() + ArchiveFormat::kHeaderSize,
                     archive.begin() + ArchiveFormat::kHeaderSize + tableOffset);
        seeds.Write(input);
    }
    return seeds.Done();
}
