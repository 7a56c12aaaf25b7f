// A seeded random source for the comparisons of the program with plain
// references: the same numbers on every machine and build.
#pragma once
#include <cstdint>
#include <random>

class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : m_gen(seed) {}
    std::uint32_t Next() { return m_gen(); }
    // 0 .. n - 1.
    int Below(int n) { return static_cast<int>(m_gen() % static_cast<std::uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    // In [lo, hi), in steps of 1/4, so that equal values come up often.
    float Quarter(int lo, int hi) { return static_cast<float>(lo) + static_cast<float>(Below(4 * (hi - lo))) / 4; }
    // In [0, 1).
    float Unit() { return static_cast<float>(m_gen() >> 8) / 16777216.0f; }
    std::mt19937& Engine() { return m_gen; }

private:
    std::mt19937 m_gen;
};
