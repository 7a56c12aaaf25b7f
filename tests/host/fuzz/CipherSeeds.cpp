// Seeds for the cipher target: every length and mode choice over whole blocks.
#include "tests/host/fuzz/SeedFiles.h"

#include <cstdint>
#include <vector>

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    for (std::uint8_t choice = 0; choice < 36; ++choice) {
        std::vector<std::uint8_t> input{choice, static_cast<std::uint8_t>(choice * 7)};
        for (int i = 0; i < 32 + 32 + 96; ++i) input.push_back(static_cast<std::uint8_t>(i * 31 + choice));
        seeds.Write(input);
    }
    return seeds.Done();
}
