// Seeds for the queue target: appends that grow and compact the queue between
// reads, peeks and skips.
#include "tests/host/fuzz/SeedFiles.h"

#include <cstdint>
#include <vector>

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    // kind, count low, count high: 0 append, 1 read, 2 peek, 3 skip, 5 reset
    const std::vector<std::vector<std::uint8_t>> programs = {
        {1, 0, 10, 0, 1, 4, 0, 0, 30, 0, 2, 20, 0, 3, 16, 0, 0, 40, 0, 1, 50, 0},
        {0, 0, 100, 0, 3, 99, 0, 0, 200, 0, 5, 8, 0, 0, 9, 0, 1, 9, 0},
    };
    for (const auto& p : programs) {
        std::vector<std::uint8_t> input{static_cast<std::uint8_t>(p.size() / 3)};
        input.insert(input.end(), p.begin(), p.end());
        for (int i = 0; i < 400; ++i) input.push_back(static_cast<std::uint8_t>(i * 13));
        seeds.Write(input);
    }
    return seeds.Done();
}
