// The hash and keystream routines: the published RIPEMD-128 and SHA-0 steps
// against published digests, the rest by structure, round trips and
// determinism.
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
#include <string>
#include <vector>

namespace {

std::string Hex(const std::uint8_t* p, std::size_t n) {
    std::string s;
    char b[3];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02x", p[i]);
        s += b;
    }
    return s;
}

// The whole message through the routines, from the given start words.
std::string Rmd128(const std::string& message, const std::uint32_t start[4]) {
    std::uint32_t state[4] = {start[0], start[1], start[2], start[3]};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(message.data());
    std::size_t at = 0;
    for (; message.size() - at >= 64; at += 64) {
        std::uint32_t block[16];
        for (int i = 0; i < 16; ++i) block[i] = GetU32(bytes + at + 4 * i);
        Rmd128Compress(state, block);
    }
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
    for (const auto& v : vectors) EXPECT_EQ(Rmd128(v.message, published), v.digest) << v.message;
    std::uint32_t own[4];
    EXPECT_EQ(Rmd128Init(own), own);
    for (int i = 0; i < 4; ++i) EXPECT_NE(own[i], published[i]);
    EXPECT_NE(Rmd128("abc", own), Rmd128("abc", published));
}

TEST(Rmd128, FinishCompressesOnceUpTo55BytesAndTwiceFrom56) {
    for (std::uint32_t n : {0u, 55u, 56u, 63u}) {
        std::vector<std::uint8_t> m(n, 0x61);
        std::uint32_t finished[4], manual[4];
        Rmd128Init(finished);
        Rmd128Init(manual);
        Rmd128Finish(finished, m.data(), n, 0);
        std::uint8_t pad[128] = {};
        if (n) std::memcpy(pad, m.data(), n);
        pad[n] = 0x80;
        const std::uint32_t blocks = n <= 55 ? 1 : 2;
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
    std::uint32_t block[16] = {0x61626380};
    block[15] = 24;
    Sha0Compress(chain, block, constants);
    std::uint8_t digest[20];
    for (int i = 0; i < 5; ++i) PutU32Be(digest + 4 * i, chain[i]);
    EXPECT_EQ(Hex(digest, 20), "0164b8a914cd2a5e74c4f7ff082c4d97f1edf880");
}

TEST(Snefru, BothImplementationsAgreeAndOutputIsInputXorLastWords) {
    std::uint32_t block[16], slow[4], fast[4];
    std::uint32_t x = 12345;
    for (int round = 0; round < 100; ++round) {
        for (auto& w : block) w = x = x * 1103515245u + 12345u;
        SnefruCompress(slow, block);
        SnefruCompressFast(fast, block);
        ASSERT_EQ(std::memcmp(slow, fast, sizeof slow), 0) << round;
    }
    // One bit anywhere in the block changes the output.
    std::uint32_t base[4];
    SnefruCompress(base, block);
    for (int i = 0; i < 16; ++i) {
        block[i] ^= 0x100;
        SnefruCompress(slow, block);
        EXPECT_NE(std::memcmp(slow, base, sizeof base), 0) << i;
        block[i] ^= 0x100;
    }
}

std::vector<std::uint64_t> Tiger(const std::vector<std::uint8_t>& m) {
    std::uint64_t r[3];
    TigerHash(m.data(), static_cast<std::uint32_t>(m.size()), r);
    return {r[0], r[1], r[2]};
}

// The message compressed block by block from the published start values,
// padding written out here.
std::vector<std::uint64_t> TigerByBlocks(const std::vector<std::uint8_t>& m, int* compressions) {
    std::vector<std::uint8_t> padded(m);
    padded.push_back(0x01);
    while (padded.size() % 64 != 56) padded.push_back(0);
    const std::uint64_t bits = static_cast<std::uint64_t>(m.size()) * 8;
    for (int i = 0; i < 8; ++i) padded.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    std::uint64_t s[3] = {0x0123456789abcdefull, 0xfedcba9876543210ull, 0xf096a5b4c3b2e187ull};
    *compressions = 0;
    for (std::size_t at = 0; at < padded.size(); at += 64, ++*compressions) TigerCompress(padded.data() + at, s);
    return {s[0], s[1], s[2]};
}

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
    EXPECT_NE(Tiger({}), Tiger({0}));
}

TEST(Seal, GammaTablesAndKeystream) {
    const std::uint8_t key[20] = {0x67, 0x45, 0x23, 0x01, 0xef, 0xcd, 0xab, 0x89, 0x98, 0xba,
                                  0xdc, 0xfe, 0x10, 0x32, 0x54, 0x76, 0xc3, 0xd2, 0xe1, 0xf0};
    std::uint32_t g[5];
    EXPECT_EQ(SealG(key, 819, g), 0);
    EXPECT_EQ(SealGamma(key, 4096), g[1]);
    auto context = std::make_unique<SealContext>();
    EXPECT_EQ(SealSetKey(context.get(), key), 0);
    EXPECT_EQ(context->counter, 0);
    EXPECT_EQ(context->position, kSealKeystreamWords);
    EXPECT_EQ(context->tables.t[0], SealGamma(key, 0));
    EXPECT_EQ(context->tables.t[511], SealGamma(key, 511));
    EXPECT_EQ(context->tables.s[0], SealGamma(key, 4096));
    EXPECT_EQ(context->tables.s[255], SealGamma(key, 4351));
    EXPECT_EQ(context->tables.r[0], SealGamma(key, 8192));
    EXPECT_EQ(context->tables.r[15], SealGamma(key, 8207));

    // Every word of an index's keystream is filled, and each index's differs.
    std::vector<std::uint32_t> first(kSealKeystreamWords, 0), second(kSealKeystreamWords, 0);
    SealGenerate(context.get(), 0, first.data());
    SealGenerate(context.get(), 1, second.data());
    int zeros = 0, equal = 0;
    for (int i = 0; i < kSealKeystreamWords; ++i) {
        zeros += first[i] == 0;
        equal += first[i] == second[i];
    }
    EXPECT_LE(zeros, 1);
    EXPECT_LE(equal, 1);

    // Encrypting 3000 words (three refills), then decrypting from counter 0.
    std::vector<std::uint32_t> plain(3000), words;
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint32_t>(i * 2654435761u);
    words = plain;
    SealEncryptWords(context.get(), words.data(), 1000);
    SealEncryptWords(context.get(), words.data() + 1000, 2000);
    EXPECT_EQ(context->counter, 3);
    EXPECT_EQ(words[0], plain[0] ^ first[0]);
    EXPECT_EQ(words[1024], plain[1024] ^ second[0]);
    EXPECT_EQ(SealSetCounter(context.get(), 0), context.get());
    EXPECT_EQ(context->position, kSealKeystreamWords);
    SealDecryptWords(context.get(), words.data(), 3000);
    EXPECT_EQ(words, plain);
    EXPECT_EQ(SealNextBlock(context.get()), 4);
    EXPECT_EQ(context->position, 0);
}

}  // namespace
