// Version-2 seeds.
#include "tests/host/fuzz/ArchiveSeeds.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    WriteArchiveSeeds(seeds, {0x200, 0x201, 0x2FF, 0x200, 0x200});
    return seeds.Done();
}
