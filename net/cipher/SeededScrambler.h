// Derives a 16-bit key and a 32-bit state from a 32-bit seed, with two 16-bit
// masks that are a setting. Standard library only.
#pragma once
#include <cstdint>

class SeededScrambler {
public:
    SeededScrambler() = default;
    virtual ~SeededScrambler() = default;

    // Unseeded again; returns 0.
    int Reset();
    // The key is nibbles 6, 5, 3 and 0 of a (high to low), d nibbles 2, 4, 1
    // and 7; the state is b XOR ((key ^ M1) + d | (key ^ M2) + d << 16).
    // Returns the new state.
    std::uint32_t Seed(std::uint32_t a, std::int32_t b);

    std::int32_t Key16() const { return m_key16; }
    std::uint32_t Multiplier() const { return m_multiplier; }
    std::uint32_t State() const { return m_state; }

private:
    std::int32_t m_key16 = 0;
    std::uint32_t m_multiplier = 1;
    std::uint32_t m_state = 0;
};

struct ScramblerMasks {
    std::uint16_t m1, m2;
};

// The masks in use: the built-in default until a setting replaced them.
ScramblerMasks GetScramblerMasks();
void SetScramblerMasks(ScramblerMasks masks);
void ResetScramblerMasks();
