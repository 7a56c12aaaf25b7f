// Seeds for the entry-packet target: every entry version built with values in
// its fields, with and without a name or spare bytes, and a dropped item.
#include "tests/host/fuzz/SeedFiles.h"
#include "tests/zone/ZoneEntryWire.h"

#include <cstdint>
#include <vector>

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    std::uint8_t choice = 0;
    for (const WireVersion& v : kWireVersions) {
        for (const std::string tail : {"", "Name"}) {
            std::vector<std::uint8_t> input{choice};
            const auto packet = BuildEntry(v.id, v.id, {{"id", 7}, {"job", 1002}, {"level", 9}, {"style", 2}},
                                           WireCells{1, 2, 3, 4, 5, 6, 7, 8, 9}, tail, !tail.empty());
            input.insert(input.end(), packet.begin(), packet.end());
            seeds.Write(input);
        }
        ++choice;
    }
    std::vector<std::uint8_t> drop{choice, 0xf3, 0x02, 19, 0, 1, 2, 3, 4, 5, 6, 1, 7, 0, 8, 0, 9, 10, 2, 0};
    seeds.Write(drop);
    return seeds.Done();
}
