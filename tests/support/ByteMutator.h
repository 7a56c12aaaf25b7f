// Random edits of file images for the fuzz-style tests: each edit cuts the
// file, flips bits, writes a lying 32-bit value or sets a random byte.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

using FileBytes = std::vector<std::uint8_t>;

// extraLies: values worth lying with for this format (counts, limits,
// versions), after the usual ones.
inline void MutateBytes(FileBytes& b, std::mt19937& rng, const std::vector<std::uint32_t>& extraLies) {
    if (b.empty()) return;
    switch (rng() % 4) {
    case 0: b.resize(rng() % b.size()); break;
    case 1:
        for (int k = static_cast<int>(rng() % 8) + 1; k > 0; --k)
            b[rng() % b.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        break;
    case 2: {
        static const std::uint32_t kUsual[] = {0, 1, 2, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFF};
        constexpr std::size_t kUsualCount = sizeof kUsual / sizeof *kUsual;
        if (b.size() < 4) break;
        const std::size_t pick = rng() % (kUsualCount + extraLies.size());
        const std::uint32_t v = pick < kUsualCount ? kUsual[pick] : extraLies[pick - kUsualCount];
        std::memcpy(&b[rng() % (b.size() - 3)], &v, 4);
        break;
    }
    default: b[rng() % b.size()] = static_cast<std::uint8_t>(rng()); break;
    }
}

// count files, each a seed (in turn) with one to three edits, given to read;
// the first fatal failure ends the run.
inline void ForEachMutatedFile(const std::vector<FileBytes>& seeds, std::uint32_t rngSeed, int count,
                               const std::vector<std::uint32_t>& extraLies,
                               const std::function<void(const FileBytes&, int)>& read) {
    std::mt19937 rng(rngSeed);
    for (int i = 0; i < count; ++i) {
        FileBytes b = seeds[static_cast<std::size_t>(i) % seeds.size()];
        for (int k = static_cast<int>(rng() % 3) + 1; k > 0; --k) MutateBytes(b, rng, extraLies);
        read(b, i);
        if (::testing::Test::HasFatalFailure()) return;
    }
}
