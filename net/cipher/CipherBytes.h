// Byte and word helpers shared by the cipher and hash routines. Standard
// library only (also built natively for the sanitizer runs).
#pragma once
#include <cstdint>

// Lowest byte first whatever the host's byte order: 0x11223344 is stored as 44 33 22 11.
inline void PutU32Le(std::uint8_t* out, std::uint32_t v) {
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
    out[2] = static_cast<std::uint8_t>(v >> 16);
    out[3] = static_cast<std::uint8_t>(v >> 24);
}

inline void PutU16Le(std::uint8_t* out, std::uint16_t v) {
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
}

// Little-endian.
inline std::uint32_t GetU32(const std::uint8_t* in) {
    // Each byte is widened before its shift; as a plain int, a byte of 0x80 or more moved up by 24
    // would run into the sign bit.
    return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
           static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

inline std::uint32_t GetU32Be(const std::uint8_t* in) {
    return static_cast<std::uint32_t>(in[0]) << 24 | static_cast<std::uint32_t>(in[1]) << 16 |
           static_cast<std::uint32_t>(in[2]) << 8 | static_cast<std::uint32_t>(in[3]);
}

inline void PutU32Be(std::uint8_t* out, std::uint32_t v) {
    out[0] = static_cast<std::uint8_t>(v >> 24);
    out[1] = static_cast<std::uint8_t>(v >> 16);
    out[2] = static_cast<std::uint8_t>(v >> 8);
    out[3] = static_cast<std::uint8_t>(v);
}

// high in bits 16-31, low in bits 0-15.
inline std::uint32_t JoinU16Pair(std::uint32_t high, std::uint32_t low) { return (high & 0xffff) << 16 | (low & 0xffff); }

inline std::uint32_t Rol32(std::uint32_t v, unsigned n) {
    n &= 31;
    // A count of 0 is kept apart because a right shift by 32 is undefined. Rol32(0x80000001, 4)
    // gives 0x00000018.
    return n ? (v << n | v >> (32 - n)) : v;
}

// For n = 0 the left count is 32, which Rol32 masks to 0, so v comes back unchanged.
inline std::uint32_t Ror32(std::uint32_t v, unsigned n) { return Rol32(v, 32 - (n & 31)); }
