/*
 * Implements the Rijndael block cipher for keys and blocks of 16, 24 or 32 bytes. Init checks the
 * lengths, sets the round count and expands the key; the block functions then run a local state
 * through substitution, row shift, column mix and round key. Encrypt and Decrypt walk whole
 * blocks, and in CBC and CFB carry m_chain from block to block and from call to call, so both
 * sides must process the data in the same order from the same starting chain. The stored-key
 * functions build a fresh cipher for each call.
 */
#include "net/Rijndael.h"

#include "net/PasswordKey.h"
#include <cstring>

namespace {

// Doubles x in GF(2^8): when the top bit falls out, 0x1b is XORed in, so 0x57 gives 0xae and 0x80
// gives 0x1b.
std::uint8_t XTime(std::uint8_t x) { return static_cast<std::uint8_t>(x << 1 ^ (x & 0x80 ? 0x1b : 0)); }

// Adds, by XOR, the doublings of a that the set bits of b select: 0x57 times 0x13 is 0x57 ^ 0xae ^
// 0x07 = 0xfe.
std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    for (; b; b >>= 1, a = XTime(a))
        if (b & 1) product ^= a;
    return product;
}

// The S-box: the multiplicative inverse in GF(2^8) followed by the affine map.
struct Boxes {
    std::uint8_t sbox[256];
    std::uint8_t inverse[256];
    Boxes() {
        for (int x = 0; x < 256; ++x) {
            std::uint8_t inv = 0;
            // Zero has no inverse: the test on x skips the search and inv stays 0, which makes
            // sbox[0] 0x63.
            for (int y = 1; x && y < 256; ++y)
                if (Mul(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)) == 1)
                    inv = static_cast<std::uint8_t>(y);
            std::uint8_t s = inv;
            // XORs the inverse with itself rotated left by 1 to 4 bits. For x = 1 that is 0x1f,
            // and the constant below turns it into 0x7c.
            for (int i = 1; i < 5; ++i) s ^= static_cast<std::uint8_t>(inv << i | inv >> (8 - i));
            s ^= 0x63;
            sbox[x] = s;
            inverse[s] = static_cast<std::uint8_t>(x);
        }
    }
};

// The tables are searched out once, on first use, and shared by all ciphers.
const Boxes& Box() {
    static const Boxes boxes;
    return boxes;
}

// Row shift offsets for 4, 6 and 8 columns.
void Shifts(int columns, int shift[4]) {
    shift[0] = 0;
    shift[1] = 1;
    shift[2] = columns == 8 ? 3 : 2;
    shift[3] = columns == 8 ? 4 : 3;
}

// The state is column-major: byte r + 4c is row r of column c.
void ShiftRows(std::uint8_t* state, int columns, bool inverse) {
    int shift[4];
    Shifts(columns, shift);
    std::uint8_t copy[32];
    std::memcpy(copy, state, 4 * columns);
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < columns; ++c) {
            // In row 1 of 4 columns, encryption fills column 3 from column 0 and the inverse fills
            // column 0 from column 3. Adding columns keeps the left side of % from going negative.
            const int from = inverse ? (c - shift[r] + columns) % columns : (c + shift[r]) % columns;
            state[r + 4 * c] = copy[r + 4 * from];
        }
}

// Multiplies each column by a fixed matrix whose rows are rotations of m; the inverse uses the
// matrix that undoes it. The column is copied first because every output byte needs all four old
// ones.
void MixColumns(std::uint8_t* state, int columns, bool inverse) {
    const std::uint8_t m[4] = {
        static_cast<std::uint8_t>(inverse ? 0x0e : 0x02), static_cast<std::uint8_t>(inverse ? 0x0b : 0x03),
        static_cast<std::uint8_t>(inverse ? 0x0d : 0x01), static_cast<std::uint8_t>(inverse ? 0x09 : 0x01)};
    for (int c = 0; c < columns; ++c) {
        std::uint8_t* col = state + 4 * c;
        const std::uint8_t a[4] = {col[0], col[1], col[2], col[3]};
        for (int r = 0; r < 4; ++r)
            col[r] =
                Mul(a[r], m[0]) ^ Mul(a[(r + 1) & 3], m[1]) ^ Mul(a[(r + 2) & 3], m[2]) ^ Mul(a[(r + 3) & 3], m[3]);
    }
}

void SubBytes(std::uint8_t* state, int n, const std::uint8_t* box) {
    for (int i = 0; i < n; ++i) state[i] = box[state[i]];
}

bool ValidLength(int n) { return n == 16 || n == 24 || n == 32; }

}  // namespace

// Takes 16 or 24 byte keys from the front of the stored key. Lengths that are not valid at all are
// left for Init to reject.
CRijndael::CRijndael(int keyLength, int blockLength) {
    // The setting holds kPasswordKeySize bytes; a longer key would read past it.
    if (ValidLength(keyLength) && keyLength > kPasswordKeySize) throw CRijndaelError("Incorrect key length");
    Init(GetPasswordFieldKey(), nullptr, keyLength, blockLength);
}

CRijndael::~CRijndael() = default;

void CRijndael::Init(const void* key, const void* chain, int keyLength, int blockLength) {
    if (!key) throw CRijndaelError("Empty key");
    if (!ValidLength(keyLength)) throw CRijndaelError("Incorrect key length");
    if (!ValidLength(blockLength)) throw CRijndaelError("Incorrect block length");
    const int keyWords = keyLength / 4;
    const int columns = blockLength / 4;
    m_keyLength = keyLength;
    m_blockLength = blockLength;
    // The larger of key and block decides: 16 and 16 bytes give 10 rounds, and 32 bytes in either
    // gives 14.
    m_rounds = (keyWords > columns ? keyWords : columns) + 6;
    std::memset(m_initialChain, 0, sizeof m_initialChain);
    // A given chain must hold blockLength bytes; without one the chain starts as zeros.
    if (chain) std::memcpy(m_initialChain, chain, blockLength);
    std::memcpy(m_chain, m_initialChain, sizeof m_chain);

    // The key schedule: columns * (rounds + 1) words, round r taking words r*columns...
    const auto* k = static_cast<const std::uint8_t*>(key);
    // Room for the largest case: 8 columns times 14 + 1 round keys.
    std::uint32_t w[120];
    const int total = columns * (m_rounds + 1);
    std::uint8_t rcon = 1;
    for (int i = 0; i < total; ++i) {
        if (i < keyWords) {
            w[i] = static_cast<std::uint32_t>(k[4 * i]) << 24 | k[4 * i + 1] << 16 | k[4 * i + 2] << 8 | k[4 * i + 3];
            continue;
        }
        std::uint32_t t = w[i - 1];
        const std::uint8_t* s = Box().sbox;
        auto sub = [s](std::uint32_t v) {
            return static_cast<std::uint32_t>(s[v >> 24]) << 24 | s[v >> 16 & 0xff] << 16 | s[v >> 8 & 0xff] << 8 |
                   s[v & 0xff];
        };
        if (i % keyWords == 0) {
            t = sub(t << 8 | t >> 24) ^ static_cast<std::uint32_t>(rcon) << 24;
            rcon = XTime(rcon);
        } else if (keyWords > 6 && i % keyWords == 4) {
            // Only 32-byte keys get here, with one more substitution halfway through each group of
            // 8 words.
            t = sub(t);
        }
        w[i] = w[i - keyWords] ^ t;
    }
    std::memset(m_roundKeys, 0, sizeof m_roundKeys);
    // Words are regrouped by block columns, not key words: with a 24-byte key and 16-byte blocks,
    // word 6 becomes column 2 of round key 1.
    for (int i = 0; i < total; ++i) m_roundKeys[i / columns][i % columns] = w[i];
    m_keySet = true;
}

// Key words hold row 0 in their top byte, so row r is found 24 - 8r bits up.
void CRijndael::AddRoundKey(std::uint8_t* state, int round) const {
    for (int c = 0; c < m_blockLength / 4; ++c)
        for (int r = 0; r < 4; ++r)
            state[r + 4 * c] ^= static_cast<std::uint8_t>(m_roundKeys[round][c] >> (24 - 8 * r));
}

// Works on a copy, so in and out may be the same buffer.
void CRijndael::EncryptBlock(const void* in, void* out) {
    if (!m_keySet) throw CRijndaelError("Object not Initialized");
    const int columns = m_blockLength / 4;
    std::uint8_t state[32];
    std::memcpy(state, in, m_blockLength);
    AddRoundKey(state, 0);
    for (int round = 1; round <= m_rounds; ++round) {
        SubBytes(state, m_blockLength, Box().sbox);
        ShiftRows(state, columns, false);
        // The last round has no column mix, and DecryptBlock relies on that by skipping its first
        // one.
        if (round != m_rounds) MixColumns(state, columns, false);
        AddRoundKey(state, round);
    }
    std::memcpy(out, state, m_blockLength);
}

void CRijndael::DecryptBlock(const void* in, void* out) {
    if (!m_keySet) throw CRijndaelError("Object not Initialized");
    const int columns = m_blockLength / 4;
    std::uint8_t state[32];
    std::memcpy(state, in, m_blockLength);
    // Undoes the encryption steps in reverse order, from the last round key to the first.
    for (int round = m_rounds; round >= 1; --round) {
        AddRoundKey(state, round);
        if (round != m_rounds) MixColumns(state, columns, true);
        ShiftRows(state, columns, true);
        SubBytes(state, m_blockLength, Box().inverse);
    }
    AddRoundKey(state, 0);
    std::memcpy(out, state, m_blockLength);
}

void CRijndael::Check(int n) const {
    if (!m_keySet) throw CRijndaelError("Object not Initialized");
    // Nothing is padded here: with 16-byte blocks 32 passes, while 0 and 20 throw before any
    // output is written.
    if (n <= 0 || n % m_blockLength != 0) throw CRijndaelError("Data not multiple of Block Size");
}

int CRijndael::Encrypt(const void* in, void* out, int n, int mode) {
    Check(n);
    const auto* src = static_cast<const std::uint8_t*>(in);
    auto* dst = static_cast<std::uint8_t*>(out);
    const int blocks = n / m_blockLength;
    for (int b = 0; b < blocks; ++b, src += m_blockLength, dst += m_blockLength) {
        std::uint8_t block[32];
        if (mode == CBC) {
            // The previous ciphertext block, held in m_chain, is mixed into the plaintext before
            // encryption, and the result becomes the next chain.
            for (int i = 0; i < m_blockLength; ++i) m_chain[i] ^= src[i];
            EncryptBlock(m_chain, dst);
            std::memcpy(m_chain, dst, m_blockLength);
        } else if (mode == CFB) {
            // The encrypted chain serves as a key stream for a whole block at a time; the
            // ciphertext is the next chain.
            EncryptBlock(m_chain, block);
            for (int i = 0; i < m_blockLength; ++i) dst[i] = block[i] ^ src[i];
            std::memcpy(m_chain, dst, m_blockLength);
        } else {
            EncryptBlock(src, dst);
        }
    }
    return blocks;
}

int CRijndael::Decrypt(const void* in, void* out, int n, int mode) {
    Check(n);
    const auto* src = static_cast<const std::uint8_t*>(in);
    auto* dst = static_cast<std::uint8_t*>(out);
    const int blocks = n / m_blockLength;
    for (int b = 0; b < blocks; ++b, src += m_blockLength, dst += m_blockLength) {
        // The input is kept first: it may be the output buffer too.
        std::uint8_t input[32], block[32];
        std::memcpy(input, src, m_blockLength);
        if (mode == CBC) {
            DecryptBlock(input, block);
            for (int i = 0; i < m_blockLength; ++i) dst[i] = block[i] ^ m_chain[i];
            // Chains the saved ciphertext, since writing dst may have replaced src.
            std::memcpy(m_chain, input, m_blockLength);
        } else if (mode == CFB) {
            // Decryption also encrypts the chain here, because both directions need the same key
            // stream.
            EncryptBlock(m_chain, block);
            for (int i = 0; i < m_blockLength; ++i) dst[i] = block[i] ^ input[i];
            std::memcpy(m_chain, input, m_blockLength);
        } else {
            DecryptBlock(input, dst);
        }
    }
    return blocks;
}

namespace {

// Uses n as both key and block length, so the data is exactly one block and the result is 1. Only
// 16 and 24 work: 32 exceeds the stored key, and it and other lengths throw in the constructor,
// before out is touched.
template <class Run> int WithStoredKey(const void* in, void* out, int n, Run run) {
    CRijndael cipher(n, n);
    std::uint8_t work[128] = {};
    const int blocks = run(cipher, in, work, n);
    std::memcpy(out, work, n);
    return blocks;
}

}  // namespace

int CRijndael::EncryptWithStoredKey(const void* in, void* out, int n) {
    return WithStoredKey(in, out, n,
                         [](CRijndael& c, const void* i, void* o, int len) { return c.Encrypt(i, o, len, ECB); });
}

int CRijndael::DecryptWithStoredKey(const void* in, void* out, int n) {
    return WithStoredKey(in, out, n,
                         [](CRijndael& c, const void* i, void* o, int len) { return c.Decrypt(i, o, len, ECB); });
}
