// The hash and keystream routines: the published RIPEMD-128 and SHA-0 steps
// against published digests; the Snefru-, Tiger- and SEAL-structured ones
// against plain references written here from the published designs over the
// routines' own tables, on random inputs; round trips and determinism.
#include "net/cipher/CipherBytes.h"
#include "net/cipher/Rmd128.h"
#include "net/cipher/Seal.h"
#include "net/cipher/Sha0Compress.h"
#include "net/cipher/Snefru.h"
#include "net/cipher/Tiger.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The zero case returns early because a shift by the full 32 bits is undefined in C++. The
// generators here also use it for left turns: 27 to the right is 5 to the left.
std::uint32_t RotateRight(std::uint32_t v, int n) { return n % 32 ? v >> n % 32 | v << (32 - n % 32) : v; }

std::string Hex(const std::uint8_t* p, std::size_t n) {
    std::string s;
    // Two digits and the terminator; snprintf needs room for all three or it cuts the second digit
    // off.
    char b[3];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02x", p[i]);
        s += b;
    }
    return s;
}

// The whole message through the routines, from the given start words.
std::string Rmd128(const std::string& message, const std::uint32_t start[4]) {
    // Works on a copy, so a caller can pass the same start words for message after message.
    std::uint32_t state[4] = {start[0], start[1], start[2], start[3]};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(message.data());
    std::size_t at = 0;
    // The subtraction cannot wrap, since the offset grows by 64 only while at least 64 bytes
    // remain. A message of exactly 64 bytes is compressed here and leaves an empty tail for the
    // finish.
    for (; message.size() - at >= 64; at += 64) {
        std::uint32_t block[16];
        for (int i = 0; i < 16; ++i) block[i] = GetU32(bytes + at + 4 * i);
        Rmd128Compress(state, block);
    }
    // The pointer is to the unread tail, but the length is that of the whole message, because the
    // padding has to encode the total. The last argument stays zero for messages this short.
    Rmd128Finish(state, bytes + at, static_cast<std::uint32_t>(message.size()), 0);
    std::uint8_t digest[16];
    for (int i = 0; i < 4; ++i) PutU32Le(digest + 4 * i, state[i]);
    return Hex(digest, 16);
}

TEST(Rmd128, PublishedDigestsFromThePublishedStartAndOwnStartDiffers) {
    const std::uint32_t published[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const struct {
        const char* message;
        const char* digest;
    } vectors[] = {
        {"", "cdf26213a150dc3ecb610f18f6b38b46"},
        {"a", "86be7afa339d0fc7cfc785e72f578d33"},
        {"abc", "c14a12199c66e4ba84636b0f69144c77"},
        {"message digest", "9e327b3d6e523062afc1132d7df9d1b8"},
        {"abcdefghijklmnopqrstuvwxyz", "fd2aa607f71dc8f510714922b371834e"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "a1aa0689d0fafa2ddc22e88b49133a06"},
    };
    // The last vector is 56 bytes long, so its padding no longer fits in the first block and the
    // two-block finish is checked against a known digest too.
    for (const auto& v : vectors) EXPECT_EQ(Rmd128(v.message, published), v.digest) << v.message;
    std::uint32_t own[4];
    // The init routine hands back the array it filled, and all four of its words must differ from
    // the published ones, not just one.
    EXPECT_EQ(Rmd128Init(own), own);
    for (int i = 0; i < 4; ++i) EXPECT_NE(own[i], published[i]);
    EXPECT_NE(Rmd128("abc", own), Rmd128("abc", published));
}

// Builds the padded blocks by hand and compares the chaining words. The marker byte and the eight
// length bytes need 9 bytes: 55 + 9 = 64 just fits one block, while 56 + 9 = 65 spills into a
// second.
TEST(Rmd128, FinishCompressesOnceUpTo55BytesAndTwiceFrom56) {
    for (std::uint32_t n : {0u, 55u, 56u, 63u}) {
        std::vector<std::uint8_t> m(n, 0x61);
        std::uint32_t finished[4], manual[4];
        Rmd128Init(finished);
        Rmd128Init(manual);
        Rmd128Finish(finished, m.data(), n, 0);
        std::uint8_t pad[128] = {};
        // An empty vector may return a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (n) std::memcpy(pad, m.data(), n);
        pad[n] = 0x80;
        const std::uint32_t blocks = n <= 55 ? 1 : 2;
        // The bit count goes into the last eight bytes of the final block, at offset 56 for one
        // block or 120 for two. For 55 bytes it is 440. Only the low half is written; the high
        // half is already zero from the initializer.
        PutU32Le(pad + 64 * blocks - 8, n << 3);
        for (std::uint32_t b = 0; b < blocks; ++b) {
            std::uint32_t w[16];
            for (int i = 0; i < 16; ++i) w[i] = GetU32(pad + 64 * b + 4 * i);
            Rmd128Compress(manual, w);
        }
        EXPECT_EQ(std::memcmp(finished, manual, sizeof manual), 0) << n;
    }
}

TEST(Sha0Compress, PublishedDigestWithThePublishedConstants) {
    // "abc", padded, one block; SHA-0's published start values and constants.
    std::uint32_t chain[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
    const std::uint32_t constants[4] = {0x5a827999, 0x6ed9eba1, 0x8f1bbcdc, 0xca62c1d6};
    // The three letters and the 0x80 marker fill the first big-endian word, the other words start
    // as zero, and the last one holds the length in bits, 3 * 8 = 24.
    std::uint32_t block[16] = {0x61626380};
    block[15] = 24;
    Sha0Compress(chain, block, constants);
    std::uint8_t digest[20];
    // This digest is written high byte first, unlike the RIPEMD one above, which is written low
    // byte first.
    for (int i = 0; i < 5; ++i) PutU32Be(digest + 4 * i, chain[i]);
    EXPECT_EQ(Hex(digest, 20), "0164b8a914cd2a5e74c4f7ff082c4d97f1edf880");
}

TEST(Snefru, BothImplementationsAgreeAndOutputIsInputXorLastWords) {
    std::uint32_t block[16], slow[4], fast[4];
    std::uint32_t x = 12345;
    for (int round = 0; round < 100; ++round) {
        // Each word is the generator's next value and x carries over between rounds, so all
        // hundred blocks come from one repeatable sequence.
        for (auto& w : block) w = x = x * 1103515245u + 12345u;
        SnefruCompress(slow, block);
        SnefruCompressFast(fast, block);
        ASSERT_EQ(std::memcmp(slow, fast, sizeof slow), 0) << round;
    }
    // One bit anywhere in the block changes the output.
    std::uint32_t base[4];
    // The block still holds the last round's words, and this output is the baseline for the flips
    // below.
    SnefruCompress(base, block);
    for (int i = 0; i < 16; ++i) {
        block[i] ^= 0x100;
        SnefruCompress(slow, block);
        EXPECT_NE(std::memcmp(slow, base, sizeof base), 0) << i;
        // Undoes the flip, so each comparison differs from the baseline block in exactly one bit.
        block[i] ^= 0x100;
    }
}

// Snefru's compression as published, eight passes, over the routine's boxes:
// each word's low byte picks an entry of the pass's box (the second one for
// words 2-3, 6-7, 10-11 and 14-15) that is XORed into both neighbours; after
// each of the four sub-passes every word turns right by 16, 8, 16 and 24.
void SnefruReference(std::uint32_t out[4], const std::uint32_t in[16]) {
    static const int kRotations[4] = {16, 8, 16, 24};
    std::uint32_t w[16];
    std::memcpy(w, in, sizeof w);
    for (int pass = 0; pass < 8; ++pass) {
        for (int rotation : kRotations) {
            for (int i = 0; i < 16; ++i) {
                // Pass 0 uses boxes 0 and 1 and pass 7 uses 14 and 15, sixteen boxes in all.
                // Within a pass, words 0 and 1 of each group of four take the even box, words 2
                // and 3 the odd one.
                const int box = 2 * pass + (i % 4 >= 2 ? 1 : 0);
                const std::uint32_t entry = SnefruTable(box, w[i] % 256);
                // The updates are made in place and in order: word i + 1 is changed before its own
                // low byte is read in the next step. Working from a copy of the words would give
                // another result. Adding 15 modulo 16 steps back one word without going negative,
                // so word 0 reaches word 15.
                w[(i + 1) % 16] ^= entry;
                w[(i + 15) % 16] ^= entry;
            }
            for (std::uint32_t& word : w) word = RotateRight(word, rotation);
        }
    }
    // The last four words are taken in reverse: out[0] is in[0] ^ w[15] and out[3] is in[3] ^
    // w[12].
    for (int i = 0; i < 4; ++i) out[i] = in[i] ^ w[15 - i];
}

// Both routines are held to the independent reference, so a mistake they shared would show here,
// though not in the test that only compares them with each other. The fixed seed makes a failing
// round repeatable.
TEST(Snefru, BothImplementationsGiveThePublishedStructuresAnswers) {
    std::mt19937 random(20240517);
    for (int round = 0; round < 200; ++round) {
        std::uint32_t block[16], want[4], slow[4], fast[4];
        for (auto& w : block) w = random();
        SnefruReference(want, block);
        SnefruCompress(slow, block);
        SnefruCompressFast(fast, block);
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(slow[i], want[i]) << "round " << round << " word " << i;
            ASSERT_EQ(fast[i], want[i]) << "round " << round << " word " << i;
        }
    }
}

// Returns the three result words as a vector so that one comparison covers them all.
std::vector<std::uint64_t> Tiger(const std::vector<std::uint8_t>& m) {
    std::uint64_t r[3];
    TigerHash(m.data(), static_cast<std::uint32_t>(m.size()), r);
    return {r[0], r[1], r[2]};
}

// The message compressed block by block from the published start values,
// padding written out here.
std::vector<std::uint64_t> TigerByBlocks(const std::vector<std::uint8_t>& m, int* compressions) {
    std::vector<std::uint8_t> padded(m);
    // The marker is 0x01, not the 0x80 that the RIPEMD and SHA padding uses. Zeros follow up to 56
    // modulo 64, which leaves eight bytes for the bit count, low byte first.
    padded.push_back(0x01);
    while (padded.size() % 64 != 56) padded.push_back(0);
    const std::uint64_t bits = static_cast<std::uint64_t>(m.size()) * 8;
    for (int i = 0; i < 8; ++i) padded.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    std::uint64_t s[3] = {0x0123456789abcdefull, 0xfedcba9876543210ull, 0xf096a5b4c3b2e187ull};
    *compressions = 0;
    // Uses the routine's own compression, so comparing this with the full hash tests the padding
    // and block walk alone; the compression has its own reference further down.
    for (std::size_t at = 0; at < padded.size(); at += 64, ++*compressions) TigerCompress(padded.data() + at, s);
    return {s[0], s[1], s[2]};
}

// The lengths sit on both sides of the padding edge: 55 + 9 = 64 bytes is one block, 56 + 9 = 65
// needs two, 119 + 9 = 128 is still two and 120 needs three. For 1000 bytes, 1009 rounds up to
// 1024, which is 16 blocks.
TEST(Tiger, PaddingGivesTheStatedNumberOfCompressions) {
    const struct {
        std::size_t length;
        int compressions;
    } cases[] = {{0, 1}, {1, 1}, {55, 1}, {56, 2}, {63, 2}, {64, 2}, {119, 2}, {120, 3}, {1000, 16}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> m(c.length);
        for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<std::uint8_t>(i * 7);
        int compressions = 0;
        EXPECT_EQ(Tiger(m), TigerByBlocks(m, &compressions)) << c.length;
        EXPECT_EQ(compressions, c.compressions) << c.length;
    }
    // An empty message and a single zero byte differ only in where the marker falls and in the
    // length, so this fails if either is lost.
    EXPECT_NE(Tiger({}), Tiger({0}));
}

// Tiger's compression as published, over the routine's boxes: three passes
// of eight rounds with multipliers 5, 7 and 9, the registers turning one place
// each round and each pass, the key schedule between passes, then the
// feed-forward (XOR, subtract, add).
void TigerReferenceCompress(const std::uint8_t block[64], std::uint64_t state[3]) {
    std::uint64_t x[8] = {};
    // Assembles little-endian words whatever the host's byte order: byte 9 lands in bits 8 to 15
    // of x[1].
    for (int i = 0; i < 64; ++i) x[i / 8] |= static_cast<std::uint64_t>(block[i]) << (8 * (i % 8));
    std::uint64_t r[3] = {state[0], state[1], state[2]};
    auto byte = [](std::uint64_t v, int i) { return static_cast<unsigned>(v >> (8 * i) & 0xff); };
    const struct {
        std::uint64_t multiplier;
        int first;  // the register in the a role of the pass's first round
    } passes[3] = {{5, 0}, {7, 2}, {9, 1}};
    // The roles simply keep turning across passes. Eight rounds advance them by 8 % 3 = 2, so the
    // second pass starts at register 2, and (2 + 8) % 3 = 1 gives the third pass its start.
    for (int p = 0; p < 3; ++p) {
        // The key schedule: sixteen steps over the words in turn, each taking
        // the word before it by subtraction (with a mask), XOR or addition; the
        // masks are two constants and the complement of the word two before,
        // shifted left by 19 or right by 23.
        for (int j = 0; p > 0 && j < 16; ++j) {
            std::uint64_t& w = x[j % 8];
            const std::uint64_t before = x[(j + 7) % 8], twoBefore = ~x[(j + 6) % 8];
            if (j % 3 == 1) {
                w ^= before;
            } else if (j % 3 == 2) {
                w += before;
            } else {
                // Only steps 0, 3, 6, 9, 12 and 15 come here. Steps 3 and 9 shift left, 6 and 12
                // shift right. Step 15 also satisfies j % 6 == 3, so its constant must be tested
                // for first. The word two before was complemented when it was read.
                const std::uint64_t mask = j == 0       ? 0xa5a5a5a5a5a5a5a5ull
                                           : j == 15    ? 0x0123456789abcdefull
                                           : j % 6 == 3 ? twoBefore << 19
                                                        : twoBefore >> 23;
                w -= before ^ mask;
            }
        }
        for (int k = 0; k < 8; ++k) {
            std::uint64_t& a = r[(passes[p].first + k) % 3];
            std::uint64_t& b = r[(passes[p].first + k + 1) % 3];
            std::uint64_t& c = r[(passes[p].first + k + 2) % 3];
            // The message word has to go into c first, because both table sums below read the
            // bytes of the new c. Even bytes go through boxes 0 to 3 in rising order, odd bytes
            // through the same boxes in falling order.
            c ^= x[k];
            a -= TigerTable(0, byte(c, 0)) ^ TigerTable(1, byte(c, 2)) ^ TigerTable(2, byte(c, 4)) ^
                 TigerTable(3, byte(c, 6));
            b += TigerTable(3, byte(c, 1)) ^ TigerTable(2, byte(c, 3)) ^ TigerTable(1, byte(c, 5)) ^
                 TigerTable(0, byte(c, 7));
            b *= passes[p].multiplier;
        }
    }
    // Each register is combined with the state from before the block, a different way for each
    // word. The middle one is the new value minus the old, so the operands cannot be swapped.
    state[0] ^= r[0];
    state[1] = r[1] - state[1];
    state[2] += r[2];
}

TEST(Tiger, CompressionAndHashGiveThePublishedStructuresAnswers) {
    std::mt19937 random(7531);
    for (int round = 0; round < 100; ++round) {
        std::uint8_t block[64];
        for (auto& b : block) b = static_cast<std::uint8_t>(random());
        std::uint64_t want[3], got[3];
        // One value is stored in both arrays, so the reference and the routine start from the same
        // state whichever of the two random calls runs first.
        for (int i = 0; i < 3; ++i) want[i] = got[i] = static_cast<std::uint64_t>(random()) << 32 | random();
        TigerReferenceCompress(block, want);
        TigerCompress(block, got);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(got[i], want[i]) << "round " << round << " word " << i;
    }
    // Whole messages: the published start values and padding.
    for (int round = 0; round < 40; ++round) {
        std::vector<std::uint8_t> m(random() % 300);
        for (auto& b : m) b = static_cast<std::uint8_t>(random());
        std::vector<std::uint8_t> padded(m);
        padded.push_back(0x01);
        // Computes the padded length without a loop, leaving room for the bit count. With the
        // marker included, 56 bytes stay 56, as 127 / 64 * 64 - 8 = 56, and 57 grow to 120. The
        // resize fills the gap with zeros.
        padded.resize((padded.size() + 8 + 63) / 64 * 64 - 8);
        for (int i = 0; i < 8; ++i) padded.push_back(static_cast<std::uint8_t>((m.size() * 8) >> (8 * i)));
        std::uint64_t want[3] = {0x0123456789abcdefull, 0xfedcba9876543210ull, 0xf096a5b4c3b2e187ull};
        for (std::size_t at = 0; at < padded.size(); at += 64) TigerReferenceCompress(padded.data() + at, want);
        EXPECT_EQ(Tiger(m), (std::vector<std::uint64_t>{want[0], want[1], want[2]})) << m.size();
    }
}

TEST(Seal, GammaTablesAndKeystream) {
    const std::uint8_t key[20] = {0x67, 0x45, 0x23, 0x01, 0xef, 0xcd, 0xab, 0x89, 0x98, 0xba,
                                  0xdc, 0xfe, 0x10, 0x32, 0x54, 0x76, 0xc3, 0xd2, 0xe1, 0xf0};
    std::uint32_t g[5];
    // Each index yields five words, and 4096 = 5 * 819 + 1, so table position 4096 is word 1 of
    // index 819.
    EXPECT_EQ(SealG(key, 819, g), 0);
    EXPECT_EQ(SealGamma(key, 4096), g[1]);
    auto context = std::make_unique<SealContext>();
    EXPECT_EQ(SealSetKey(context.get(), key), 0);
    EXPECT_EQ(context->counter, 0);
    // A position at the end of the keystream means that no words are left, so the first encryption
    // has to generate a block.
    EXPECT_EQ(context->position, kSealKeystreamWords);
    EXPECT_EQ(context->tables.t[0], SealGamma(key, 0));
    EXPECT_EQ(context->tables.t[511], SealGamma(key, 511));
    EXPECT_EQ(context->tables.s[0], SealGamma(key, 4096));
    EXPECT_EQ(context->tables.s[255], SealGamma(key, 4351));
    EXPECT_EQ(context->tables.r[0], SealGamma(key, 8192));
    EXPECT_EQ(context->tables.r[15], SealGamma(key, 8207));

    // Every word of an index's keystream is filled, and each index's differs.
    std::vector<std::uint32_t> first(kSealKeystreamWords, 0), second(kSealKeystreamWords, 0);
    // Generating into a caller's buffer leaves the context's counter alone: the encryption below
    // still starts with index 0 and ends at counter 3.
    SealGenerate(context.get(), 0, first.data());
    SealGenerate(context.get(), 1, second.data());
    int zeros = 0, equal = 0;
    for (int i = 0; i < kSealKeystreamWords; ++i) {
        zeros += first[i] == 0;
        equal += first[i] == second[i];
    }
    // A random 32-bit word may be zero, or match its counterpart, by chance, so one such case is
    // tolerated; more would point to unfilled or repeated output.
    EXPECT_LE(zeros, 1);
    EXPECT_LE(equal, 1);

    // Encrypting 3000 words (three refills), then decrypting from counter 0.
    std::vector<std::uint32_t> plain(3000), words;
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint32_t>(i * 2654435761u);
    words = plain;
    SealEncryptWords(context.get(), words.data(), 1000);
    // The first call stops inside a keystream block and this one must carry on from the same
    // position. Blocks end after 1024, 2048 and 3072 words, so 3000 words use three and leave the
    // counter at 3.
    SealEncryptWords(context.get(), words.data() + 1000, 2000);
    EXPECT_EQ(context->counter, 3);
    EXPECT_EQ(words[0], plain[0] ^ first[0]);
    EXPECT_EQ(words[1024], plain[1024] ^ second[0]);
    // Setting the counter must also discard the unused rest of the current block, or decryption
    // would begin with leftover words of index 2.
    EXPECT_EQ(SealSetCounter(context.get(), 0), context.get());
    EXPECT_EQ(context->position, kSealKeystreamWords);
    SealDecryptWords(context.get(), words.data(), 3000);
    EXPECT_EQ(words, plain);
    // Decryption has brought the counter back to 3. The call makes the block for that index,
    // returns the stepped counter and sets the position to the block's start.
    EXPECT_EQ(SealNextBlock(context.get()), 4);
    EXPECT_EQ(context->position, 0);
}

// SEAL as published, over the generator's own round constants: G is SHA-0's
// compression keyed with the key's five big-endian words, fed the index and
// fifteen zero words; the keystream of an index is four iterations (R words
// 4l to 4l + 3) of 64 rounds, four words each.
struct SealReference {
    std::uint32_t t[512], s[256], r[16];

    static void G(const std::uint8_t key[20], std::uint32_t index, std::uint32_t h[5]) {
        std::uint32_t w[80] = {index};
        // The expansion has no rotation, which is what separates SHA-0 from SHA-1. Only w[0] is
        // nonzero at the start, so the whole schedule derives from the index.
        for (int i = 16; i < 80; ++i) w[i] = w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16];
        for (int i = 0; i < 5; ++i)
            h[i] = std::uint32_t{key[4 * i]} << 24 | std::uint32_t{key[4 * i + 1]} << 16 |
                   std::uint32_t{key[4 * i + 2]} << 8 | key[4 * i + 3];
        std::uint32_t v[5];
        std::memcpy(v, h, sizeof v);
        for (int i = 0; i < 80; ++i) {
            const std::uint32_t b = v[1], c = v[2], d = v[3];
            const std::uint32_t f = i < 20              ? (b & c) | (~b & d)
                                    : i >= 40 && i < 60 ? (b & c) | (b & d) | (c & d)
                                                        : b ^ c ^ d;
            // The right turn by 27 is SHA's left turn by 5, and the right turn by 2 below is its
            // left turn by 30. One round constant serves each group of twenty steps.
            const std::uint32_t next = RotateRight(v[0], 27) + f + v[4] + w[i] + SealRoundConstants()[i / 20];
            v[4] = d;
            v[3] = c;
            v[2] = RotateRight(b, 2);
            v[1] = v[0];
            v[0] = next;
        }
        // The key words double as the chaining value and are added back after the eighty steps.
        for (int i = 0; i < 5; ++i) h[i] += v[i];
    }
    static std::uint32_t Gamma(const std::uint8_t key[20], std::uint32_t n) {
        std::uint32_t h[5];
        // Five consecutive table positions share one compression: n = 4096 takes index 819 and
        // word 1.
        G(key, n / 5, h);
        return h[n % 5];
    }
    explicit SealReference(const std::uint8_t key[20]) {
        for (std::uint32_t i = 0; i < 512; ++i) t[i] = Gamma(key, i);
        for (std::uint32_t i = 0; i < 256; ++i) s[i] = Gamma(key, 0x1000 + i);
        for (std::uint32_t i = 0; i < 16; ++i) r[i] = Gamma(key, 0x2000 + i);
    }
    std::vector<std::uint32_t> Keystream(std::uint32_t n) const {
        std::vector<std::uint32_t> y;
        for (int l = 0; l < 4; ++l) {
            std::uint32_t v[4];  // a, b, c, d
            for (int k = 0; k < 4; ++k) v[k] = RotateRight(n, 8 * k) ^ r[4 * l + k];
            // Register k picks an entry by its bits 2-10 for the next one, then turns right by 9.
            auto mix = [&](int k) {
                // The mask keeps a multiple of four up to 2044, so dividing by four gives an entry
                // from 0 to 511, within the table.
                v[(k + 1) % 4] += t[(v[k] & 0x7fc) / 4];
                v[k] = RotateRight(v[k], 9);
            };
            for (int k = 0; k < 8; ++k) mix(k % 4);
            // These four are captured after two turns through the registers and before the last
            // one. Taken later, they would hold different values and every iteration after the
            // first round would go wrong.
            const std::uint32_t n1 = v[3], n2 = v[1], n3 = v[0], n4 = v[2];
            for (int k = 0; k < 4; ++k) mix(k);
            for (int i = 0; i < 64; ++i) {
                std::uint32_t pq[2] = {};
                for (int step = 0; step < 8; ++step) {
                    const int from = step % 4, to = (step + 1) % 4;
                    std::uint32_t& index = pq[step % 2];
                    // The even steps share one running index and the odd steps the other. Steps 0
                    // and 1 start them afresh in each round; later steps add the current register
                    // to what the index already holds, then mask again.
                    index = ((step < 2 ? 0 : index) + v[from]) & 0x7fc;
                    const bool add = step == 0 || step == 2 || step == 5 || step == 7;
                    v[to] = add ? v[to] + t[index / 4] : v[to] ^ t[index / 4];
                    v[from] = RotateRight(v[from], 9);
                    // Only the first four steps also mix the source register into its neighbour.
                    // It must already have been turned by 9, so this line cannot move above the
                    // rotation.
                    if (step < 4) v[to] = step % 2 ? v[to] + v[from] : v[to] ^ v[from];
                }
                y.push_back(v[1] + s[4 * i]);
                y.push_back(v[2] ^ s[4 * i + 1]);
                y.push_back(v[3] + s[4 * i + 2]);
                y.push_back(v[0] ^ s[4 * i + 3]);
                // Even rounds add the first captured pair and odd rounds the second, after the
                // round's four words are out, so the change first shows in the next round.
                v[0] += i % 2 ? n3 : n1;
                v[2] += i % 2 ? n4 : n2;
            }
        }
        return y;
    }
};

TEST(Seal, TablesAndKeystreamGiveThePublishedStructuresAnswers) {
    std::mt19937 random(4112);
    for (int round = 0; round < 3; ++round) {
        std::uint8_t key[20];
        for (auto& b : key) b = static_cast<std::uint8_t>(random());
        for (int i = 0; i < 20; ++i) {
            const std::uint32_t index = random();
            std::uint32_t got[5], want[5];
            SealG(key, index, got);
            SealReference::G(key, index, want);
            for (int w = 0; w < 5; ++w) ASSERT_EQ(got[w], want[w]) << "round " << round << " index " << index;
            EXPECT_EQ(SealGamma(key, index), SealReference::Gamma(key, index)) << index;
        }
        const SealReference reference(key);
        auto context = std::make_unique<SealContext>();
        SealSetKey(context.get(), key);
        // Compares whole tables, where the earlier test samples only their first and last entries.
        EXPECT_EQ(std::memcmp(context->tables.t, reference.t, sizeof reference.t), 0) << round;
        EXPECT_EQ(std::memcmp(context->tables.s, reference.s, sizeof reference.s), 0) << round;
        EXPECT_EQ(std::memcmp(context->tables.r, reference.r, sizeof reference.r), 0) << round;
        std::vector<std::uint32_t> got(kSealKeystreamWords);
        for (const std::uint32_t index : {0u, 1u, static_cast<std::uint32_t>(random())}) {
            SealGenerate(context.get(), index, got.data());
            const auto want = reference.Keystream(index);
            for (std::size_t w = 0; w < want.size(); ++w)
                ASSERT_EQ(got[w], want[w]) << "round " << round << " index " << index << " word " << w;
        }
        // Encryption runs the keystreams of counters 0, 1 and 2.
        std::vector<std::uint32_t> keystream;
        // Three blocks of 1024 words give 3072, enough for the 2500 encrypted below. The direct
        // generate calls above must not have moved the context off counter 0.
        for (std::uint32_t counter = 0; counter < 3; ++counter) {
            const auto k = reference.Keystream(counter);
            keystream.insert(keystream.end(), k.begin(), k.end());
        }
        std::vector<std::uint32_t> words(2500), want(2500);
        for (std::size_t i = 0; i < words.size(); ++i) {
            words[i] = random();
            want[i] = words[i] ^ keystream[i];
        }
        SealEncryptWords(context.get(), words.data(), static_cast<int>(words.size()));
        for (std::size_t i = 0; i < words.size(); ++i)
            ASSERT_EQ(words[i], want[i]) << "round " << round << " word " << i;
    }
}

}  // namespace
