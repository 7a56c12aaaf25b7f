/*
 * Spreads the eight nibbles of a seed over a 16-bit key and a second 16-bit value, then mixes both
 * with the process-wide masks into the state; a mask change reaches only later Seed calls.
 */
#include "net/cipher/SeededScrambler.h"

namespace {

constexpr ScramblerMasks kDefaultMasks = {0x5a3c, 0xc3a5};

ScramblerMasks& Masks() {
    static ScramblerMasks masks = kDefaultMasks;
    return masks;
}

std::uint32_t Nibble(std::uint32_t a, int k) { return a >> (4 * k) & 15; }

}  // namespace

int SeededScrambler::Reset() {
    m_multiplier = 1;
    m_key16 = 0;
    m_state = 0;
    return 0;
}

std::uint32_t SeededScrambler::Seed(std::uint32_t a, std::int32_t b) {
    m_multiplier = 214013;
    const std::uint32_t c = Nibble(a, 6) << 12 | Nibble(a, 5) << 8 | Nibble(a, 3) << 4 | Nibble(a, 0);
    m_key16 = static_cast<std::int32_t>(c);
    const std::uint32_t d = Nibble(a, 2) << 12 | Nibble(a, 4) << 8 | Nibble(a, 1) << 4 | Nibble(a, 7);
    const ScramblerMasks masks = Masks();
    // A carry out of the low sum lands in bit 16.
    const std::uint32_t low = (c ^ masks.m1) + d;
    // For a = 0x12345678, c is 0x2358 and d 0x6471; with the default masks low is 0xddd5 and high
    // 0x1456e, whose carry the shift drops, so b = 0 gives 0x456eddd5.
    const std::uint32_t high = (c ^ masks.m2) + d;
    m_state = static_cast<std::uint32_t>(b) ^ (low | high << 16);
    return m_state;
}

ScramblerMasks GetScramblerMasks() { return Masks(); }

void SetScramblerMasks(ScramblerMasks masks) { Masks() = masks; }

void ResetScramblerMasks() { Masks() = kDefaultMasks; }
