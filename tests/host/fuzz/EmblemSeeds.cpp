// Seeds for the emblem target: compressed BMPs from the writers.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/EmblemWriter.h"
#include "tools/writers/PictureWriter.h"

#include <cstdint>
#include <vector>

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    // Sized for the larger picture, 32 x 32 = 1024 pixels; the 24 x 24 one has only 576.
    const std::vector<std::uint32_t> pixels(32 * 32, 0xFF336699u);
    seeds.Write(WriteEmblem(WriteBmp24(24, 24, pixels)));
    seeds.Write(WriteEmblem(WriteBmp24(32, 32, pixels)));
    std::vector<std::uint8_t> indices(24 * 24);
    // The indices cycle 0, 1, 2, 3, 0 and so on, so each one has an entry in the four-colour
    // palette passed below.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i % 4);
    seeds.Write(WriteEmblem(WriteBmp8(24, 24, indices, {0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u})));
    return seeds.Done();
}
