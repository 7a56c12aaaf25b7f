// Tests of the actor's option word: a test takes the word, a change test
// takes (new word, old word) and tells whether its bit differs.
#pragma once
#include <cstdint>

// Shifts the wanted bit down to position 0 and masks off the rest: word 0x24 with bit 5 gives 1,
// so true. The bit must be 0 to 31, as a wider shift is undefined.
constexpr bool OptionBit(std::uint32_t word, int bit) { return ((word >> bit) & 1u) != 0; }
// Swapping the two words gives the same answer, so this tells that the bit flipped but not which
// way. A caller that needs the direction tests the new word as well: from 0x04 to 0x24 bit 5
// changed, and IsRiding(0x24) shows it was set.
constexpr bool OptionBitChanged(std::uint32_t now, std::uint32_t old, int bit) {
    return OptionBit(now, bit) != OptionBit(old, bit);
}

inline bool IsOptionSight(std::uint32_t w) { return OptionBit(w, 0); }
inline bool IsOptionHide(std::uint32_t w) { return OptionBit(w, 1); }
inline bool IsOptionCloak(std::uint32_t w) { return OptionBit(w, 2); }
// Bits 3, 7, 8, 9 and 10: one of five cart kinds.
inline bool HasCart(std::uint32_t w) { return (w & 0x788u) != 0; }
// Independent of bit 20, which IsOptionCompanion2 tests; neither test implies the other.
inline bool IsOptionCompanion(std::uint32_t w) { return OptionBit(w, 4); }
inline bool IsRiding(std::uint32_t w) { return OptionBit(w, 5); }
inline bool IsOptionHide2(std::uint32_t w) { return OptionBit(w, 6); }
// Changes the caller's word in place and leaves the other bits alone, so 0x03 becomes 0x43.
// Setting it twice does no harm.
inline void SetOptionHide2(std::uint32_t& w) { w |= 1u << 6; }
inline void ClearOptionHide2(std::uint32_t& w) { w &= ~(1u << 6); }
inline bool IsOptionBit11(std::uint32_t w) { return OptionBit(w, 11); }
inline bool IsOptionBit12(std::uint32_t w) { return OptionBit(w, 12); }
inline bool IsOptionSight2(std::uint32_t w) { return OptionBit(w, 13); }
inline bool IsOptionBit14(std::uint32_t w) { return OptionBit(w, 14); }
// The mount bits (15, 19 and 21 to 26) are tested one by one and apart from the riding bit 5.
// Nothing here makes them exclude each other, so the order in which a caller asks decides which
// wins when several are set.
inline bool IsMountBit15(std::uint32_t w) { return OptionBit(w, 15); }
inline bool IsOptionBit16(std::uint32_t w) { return OptionBit(w, 16); }
inline bool IsOptionBit17(std::uint32_t w) { return OptionBit(w, 17); }
inline bool IsOptionBit18(std::uint32_t w) { return OptionBit(w, 18); }
inline bool IsMountBit19(std::uint32_t w) { return OptionBit(w, 19); }
inline bool IsOptionCompanion2(std::uint32_t w) { return OptionBit(w, 20); }
inline bool IsMountBit21(std::uint32_t w) { return OptionBit(w, 21); }
inline bool IsMountBit22(std::uint32_t w) { return OptionBit(w, 22); }
inline bool IsMountBit23(std::uint32_t w) { return OptionBit(w, 23); }
inline bool IsMountBit24(std::uint32_t w) { return OptionBit(w, 24); }
inline bool IsMountBit25(std::uint32_t w) { return OptionBit(w, 25); }
inline bool IsMountBit26(std::uint32_t w) { return OptionBit(w, 26); }
// Looks at the whole word, so a set bit without a test of its own, such as bit 27, also makes this
// false.
inline bool IsZeroFlag(std::uint32_t w) { return w == 0; }

inline bool OptionSightChanged(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 0); }
inline bool OptionHideChanged(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 1); }
inline bool OptionCloakChanged(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 2); }
// The XOR keeps the bits that differ and the mask keeps the cart bits among them. A swap of one
// cart kind for another therefore counts as a change: 0x008 to 0x080 gives 0x088, although HasCart
// is true for both words.
inline bool CartChanged(std::uint32_t n, std::uint32_t o) { return n != o && ((n ^ o) & 0x788u) != 0; }
inline bool OptionCompanionChanged(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 4); }
inline bool RidingChanged(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 5); }
inline bool OptionHide2Changed(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 6); }
inline bool OptionBit11Changed(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 11); }
// Bits 12, 14, 16 and 18 have plain tests but no change test in this list.
inline bool OptionSight2Changed(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 13); }
inline bool MountBit15Changed(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 15); }
inline bool OptionBit17Changed(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 17); }
inline bool MountBit19Changed(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 19); }
inline bool OptionCompanion2Changed(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 20); }
inline bool MountBit21Changed(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 21); }
inline bool MountBit22Changed(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 22); }
inline bool MountBit23Changed(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 23); }
inline bool MountBit24Changed(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 24); }
inline bool MountBit25Changed(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 25); }
inline bool MountBit26Changed(std::uint32_t n, std::uint32_t o) { return OptionBitChanged(n, o, 26); }
