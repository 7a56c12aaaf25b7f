// Feeds the input to the ground reader and reads every table it accepted:
// each lightmap, surface and cube must lie inside the input.
#include "res/format/GndFormat.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GndFileView ground;
    if (ground.Parse(data, size) != GndResult::Ok) return 0;
    std::uint8_t lightmap[kGndLightmapSize];
    for (std::int32_t i = 0; i < ground.lightmapCount; ++i) ground.GetLightmap(static_cast<std::size_t>(i), lightmap);
    for (std::int32_t i = 0; i < ground.surfaceCount; ++i) ground.Surface(static_cast<std::size_t>(i));
    const std::size_t cubes = static_cast<std::size_t>(ground.width) * static_cast<std::size_t>(ground.height);
    for (std::size_t i = 0; i < cubes; ++i) ground.Cube(i);
    return 0;
}
