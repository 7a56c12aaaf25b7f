// The fixed tables that are this client's own (the S-boxes of the
// CAST-128-, MISTY1-, Snefru- and Tiger-structured routines): made at compile
// time by one fixed generator, so they are constants of the program like any
// written-out table. Standard library only.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace own_tables {

// splitmix64: a small generator with a full 64-bit period.
struct Generator {
    std::uint64_t state;
    constexpr std::uint64_t Next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    constexpr std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(Next() % n); }
};

// count tables of 256 random 32-bit words.
template <std::size_t count>
constexpr std::array<std::array<std::uint32_t, 256>, count> Words32(std::uint64_t seed) {
    std::array<std::array<std::uint32_t, 256>, count> t{};
    Generator g{seed};
    for (auto& table : t)
        for (auto& w : table) w = static_cast<std::uint32_t>(g.Next() >> 16);
    return t;
}

// count tables of 256 random 64-bit words.
template <std::size_t count>
constexpr std::array<std::array<std::uint64_t, 256>, count> Words64(std::uint64_t seed) {
    std::array<std::array<std::uint64_t, 256>, count> t{};
    Generator g{seed};
    for (auto& table : t)
        for (auto& w : table) w = g.Next();
    return t;
}

// A permutation of 0..n-1 (Fisher-Yates).
template <std::size_t n>
constexpr std::array<std::uint16_t, n> Permutation(std::uint64_t seed) {
    std::array<std::uint16_t, n> p{};
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint16_t>(i);
    Generator g{seed};
    for (std::size_t i = n - 1; i > 0; --i) {
        const std::size_t j = g.Below(static_cast<std::uint32_t>(i + 1));
        const std::uint16_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    return p;
}

// count tables of 256 32-bit words in which each of the four byte columns is
// a permutation of 0..255, as in the published Snefru boxes.
template <std::size_t count>
constexpr std::array<std::array<std::uint32_t, 256>, count> ColumnPermutations(std::uint64_t seed) {
    std::array<std::array<std::uint32_t, 256>, count> t{};
    Generator g{seed};
    for (auto& table : t) {
        for (unsigned column = 0; column < 4; ++column) {
            std::uint8_t p[256] = {};
            for (unsigned i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
            for (unsigned i = 255; i > 0; --i) {
                const unsigned j = g.Below(i + 1);
                const std::uint8_t x = p[i];
                p[i] = p[j];
                p[j] = x;
            }
            for (unsigned i = 0; i < 256; ++i) table[i] |= static_cast<std::uint32_t>(p[i]) << (8 * column);
        }
    }
    return t;
}

}  // namespace own_tables
