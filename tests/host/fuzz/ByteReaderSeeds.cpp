// Seeds for the reader target: a few programs over a short record.
#include "tests/host/fuzz/SeedFiles.h"

#include <cstdint>
#include <vector>

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    const std::vector<std::uint8_t> record = {3, 0, 'a', 'b', 'c', 0x78, 0x56, 0x34, 0x12, 0, 0, 0x80, 0x3F};
    const std::vector<std::vector<std::uint8_t>> programs = {
        {1, 0, 1, 5, 3, 2, 0},
        {4, 6, 9, 1, 0, 2, 0, 3, 0},
        {3, 4, 2, 8, 0, 7, 20},
    };
    for (auto program : programs) {
        program.insert(program.end(), record.begin(), record.end());
        seeds.Write(program);
    }
    return seeds.Done();
}
