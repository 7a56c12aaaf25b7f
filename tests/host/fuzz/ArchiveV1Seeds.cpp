// Version-1 seeds, each ending in the byte that makes the target keep its version.
#include "tests/host/fuzz/ArchiveSeeds.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    for (std::uint8_t pick = 0; pick < 4; ++pick) {
        for (auto archive : SeedArchives({0x100u + pick, 0x100u + pick})) {
            archive.push_back(pick);
            seeds.Write(archive);
        }
    }
    return seeds.Done();
}
