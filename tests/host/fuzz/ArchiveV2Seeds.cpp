// Version-2 seeds.
#include "tests/host/fuzz/ArchiveSeeds.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    // The place in the list, not the version alone, rotates the flags, so five places give each
    // entry every flag set once.
    for (const auto& archive : SeedArchives({0x200, 0x201, 0x2FF, 0x200, 0x200})) seeds.Write(archive);
    return seeds.Done();
}
