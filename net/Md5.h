// The MD5 message digest (RFC 1321), for the digested login. Standard library
// only (also built natively for the sanitizer runs).
#pragma once
#include <cstdint>

class CMd5 {
public:
    CMd5() { Init(); }
    // Starts a new digest.
    void Init();
    // Feeds length bytes; a length below 1 does nothing.
    void Update(const void* data, int length);
    // Pads, appends the bit length and writes the 16-byte digest (the four
    // chaining words, little-endian). A new digest starts with Init.
    void Final(std::uint8_t digest[16]);

private:
    void Transform(const std::uint8_t block[64]);

    std::uint32_t m_bits[2];   // message length in bits, low word first
    std::uint32_t m_state[4];  // A, B, C, D
    std::uint8_t m_buffer[64];
};
