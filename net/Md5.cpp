/*
 * Computes an MD5 digest from data fed in pieces of any size. Update counts the bits, passes whole
 * 64-byte blocks to Transform and keeps the remainder in m_buffer; Final pads through Update
 * itself and then writes out the state. The bit count doubles as the fill position of the buffer.
 * Final leaves the padded state behind, so Init must run before the object digests another
 * message.
 */
#include "net/Md5.h"

#include <cstring>

namespace {

// Needs s from 1 to 31, as a shift by 32 is undefined; kShift holds 4 to 23.
inline std::uint32_t Rotl(std::uint32_t x, int s) { return x << s | x >> (32 - s); }

// Per-step shift amounts and the sine-derived constants of the four rounds.
const int kShift[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};
const std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

}  // namespace

void CMd5::Init() {
    m_bits[0] = m_bits[1] = 0;
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void CMd5::Transform(const std::uint8_t block[64]) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t* p = block + 4 * i;
        // Assembles the word little-endian whatever the host's byte order. The top byte is made
        // unsigned first, since a promoted int would be shifted into its sign bit.
        x[i] = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int k;
        if (i < 16) {
            f = (b & c) | (~b & d);
            k = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            // Each round visits all 16 words in its own order: this one starts 1, 6, 11, the next
            // 5, 8, 11 and the last 0, 7, 14.
            k = (5 * i + 1) & 15;
        } else if (i < 48) {
            f = b ^ c ^ d;
            k = (3 * i + 5) & 15;
        } else {
            f = c ^ (b | ~d);
            k = (7 * i) & 15;
        }
        const std::uint32_t next = b + Rotl(a + f + kSine[i] + x[k], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void CMd5::Update(const void* data, int length) {
    if (length < 1 || !data) return;
    const auto* in = static_cast<const std::uint8_t*>(data);
    // Taken before the count grows below, because it is the number of bytes left in the buffer by
    // earlier calls.
    std::uint32_t have = (m_bits[0] >> 3) & 63;
    const std::uint32_t addBits = static_cast<std::uint32_t>(length) << 3;
    m_bits[0] += addBits;
    // A sum smaller than what was added has wrapped: 0xfffffff8 plus 8 bits gives 0, so one is
    // carried. The next line adds the length bits that the shift by 3 pushed out.
    if (m_bits[0] < addBits) ++m_bits[1];
    m_bits[1] += static_cast<std::uint32_t>(length) >> 29;

    std::uint32_t left = static_cast<std::uint32_t>(length);
    if (have) {
        const std::uint32_t take = left < 64 - have ? left : 64 - have;
        std::memcpy(m_buffer + have, in, take);
        in += take;
        left -= take;
        have += take;
        if (have < 64) return;
        Transform(m_buffer);
    }
    for (; left >= 64; in += 64, left -= 64) Transform(in);
    if (left) std::memcpy(m_buffer, in, left);
}

void CMd5::Final(std::uint8_t digest[16]) {
    std::uint8_t length[8];
    // The length is saved before padding, since the Update calls below count their own bytes into
    // m_bits.
    for (int i = 0; i < 4; ++i) {
        length[i] = static_cast<std::uint8_t>(m_bits[0] >> (8 * i));
        length[4 + i] = static_cast<std::uint8_t>(m_bits[1] >> (8 * i));
    }
    const std::uint32_t have = (m_bits[0] >> 3) & 63;
    // Padding ends 8 bytes short of a block, leaving room for the length: 3 bytes get 53, 55 get
    // 1, and 56 get 64 and spill into another block.
    const std::uint32_t pad = have < 56 ? 56 - have : 120 - have;
    static const std::uint8_t kPadding[64] = {0x80};
    Update(kPadding, static_cast<int>(pad));
    Update(length, 8);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<std::uint8_t>(m_state[i] >> (8 * j));
}
