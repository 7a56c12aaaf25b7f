// Seeds for the effect launch target: ids of each dispatch block, the ring
// and STR-driven cases and ids past the life table, with a small clip.
#include <cstdint>
#include <vector>

#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/EffectWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    StrWriteLayer layer;
    layer.textures = {"spark", "ring.tga"};
    layer.keys.resize(3);
    layer.keys[1].frame = 10;
    layer.keys[1].kind = 1;
    layer.keys[1].texStep = 5;
    layer.keys[2].frame = 20;
    StrWriteClip clip;
    clip.layers = {StrWriteLayer(), layer};
    const std::vector<std::uint8_t> str = WriteStr(clip);
    for (std::int32_t id : {0, 19, 54, 56, 86, 89, 145, 170, 172, 200, 220, 305, 343, 357, 488, 600, 959, 960, -1}) {
        std::vector<std::uint8_t> input = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8),
                                           static_cast<std::uint8_t>(id >> 16), static_cast<std::uint8_t>(id >> 24),
                                           200, 0, 0xFF, 0};
        seeds.Write(input);
        input.insert(input.end(), str.begin(), str.end());
        seeds.Write(input);
    }
    return seeds.Done();
}
