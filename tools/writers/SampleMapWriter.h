// The sample map: ground, attributes, world file, models and their pictures,
// as (path under the data folder, bytes) entries. The small map is 40 x 40
// ground cells with a raised blocked block, a pond, three textured models and
// a light; larger sizes spread more models over the same pattern.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SampleMapFiles {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    std::string rsw, gnd, gat;  // names as the resource manager takes them
};

struct SampleMapLayout {
    int width = 40, height = 40;  // ground cells
    int models = 3;
    std::string name = "sample";
    // The map a person looks at: textured ground with rolling relief and a
    // sandy shore, lapping water, more models, lights and a sound by the
    // pond. Off, the ground is flat and one colour a material (what tests probe).
    bool scenic = false;
};

// Ground cells (x, z): the pond covers x, z in 4..11, the blocked block x, z in 26..33 (raised by 20). The
// block's attribute cells are not walkable, nor are the ponds' on the scenic map.
constexpr int kSamplePondFirst = 4, kSamplePondLast = 11;
constexpr int kSampleBlockFirst = 26, kSampleBlockLast = 33;
constexpr std::uint32_t kSampleGrass = 0xFF30A030, kSampleStone = 0xFF909090, kSampleCrate = 0xFFC02020,
                        kSampleWater = 0xFF2040E0;

SampleMapFiles MakeSampleMap(const SampleMapLayout& layout = SampleMapLayout());
