// Seeds for the cipher-routines target: each routine with a few length
// choices over keys and data of several blocks.
#include "tests/host/fuzz/SeedFiles.h"

#include <cstdint>
#include <vector>

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    for (std::uint8_t routine = 0; routine < 9; ++routine) {
        for (std::uint8_t choice : {0, 1, 3, 64, 100, 129, 200, 255}) {
            std::vector<std::uint8_t> input{routine, choice};
            for (int i = 0; i < 32 + 130; ++i) input.push_back(static_cast<std::uint8_t>(i * 29 + routine + choice));
            seeds.Write(input);
        }
    }
    return seeds.Done();
}
