// The block-cipher routines: published vectors where the cipher is the
// published one, otherwise round trips, determinism and the structure's
// counts.
#include "net/cipher/Cast128.h"
#include "net/cipher/Crypton.h"
#include "net/cipher/Feal8.h"
#include "net/cipher/MacGuffin.h"
#include "net/cipher/Misty1.h"
#include "net/cipher/PermCipher.h"
#include "net/cipher/Safer.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(int n, int seed) {
    std::vector<std::uint8_t> v(static_cast<std::size_t>(n));
    std::uint32_t x = 0x9e3779b9u * static_cast<std::uint32_t>(seed + 1);
    for (auto& b : v) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return v;
}

TEST(Feal8, PublishedVectorAndRoundTrips) {
    const std::uint8_t key[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
    const std::uint8_t plain[8] = {};
    const std::uint8_t expected[8] = {0xce, 0xef, 0x2c, 0x86, 0xf2, 0x49, 0x07, 0x52};
    std::uint8_t coded[8], back[8];
    Feal8SetKey(key);
    Feal8Encrypt(plain, coded);
    EXPECT_EQ(std::memcmp(coded, expected, 8), 0);
    Feal8Decrypt(coded, back);
    EXPECT_EQ(std::memcmp(back, plain, 8), 0);
    for (int seed = 0; seed < 50; ++seed) {
        const auto k = Bytes(8, seed), p = Bytes(8, seed + 1000);
        Feal8SetKey(k.data());
        Feal8Encrypt(p.data(), coded);
        Feal8Decrypt(coded, back);
        ASSERT_EQ(std::memcmp(back, p.data(), 8), 0) << seed;
    }
}

struct SaferVector {
    const char* name;
    std::uint8_t key1[8], key2[8];
    int rounds;
    bool strengthened;
    std::uint8_t plain[8], coded[8];
};

TEST(Safer, PublishedVectors) {
    SaferInitTables();
    const SaferVector vectors[] = {
        {"K-64", {8, 7, 6, 5, 4, 3, 2, 1}, {8, 7, 6, 5, 4, 3, 2, 1}, 6, false, {1, 2, 3, 4, 5, 6, 7, 8},
         {200, 242, 156, 221, 135, 120, 62, 217}},
        {"SK-64", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, 6, true, {1, 2, 3, 4, 5, 6, 7, 8},
         {95, 206, 155, 162, 5, 132, 56, 199}},
        {"SK-128", {1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, 0, 0, 0, 0, 0, 0}, 10, true, {1, 2, 3, 4, 5, 6, 7, 8},
         {255, 120, 17, 228, 179, 167, 46, 113}},
    };
    for (const SaferVector& v : vectors) {
        std::uint8_t schedule[kSaferScheduleSize], coded[8], back[8];
        EXPECT_EQ(SaferExpandKey(v.key1, v.key2, v.rounds, v.strengthened, schedule), v.rounds);
        SaferEncrypt(v.plain, schedule, coded);
        EXPECT_EQ(std::memcmp(coded, v.coded, 8), 0) << v.name;
        SaferDecrypt(coded, schedule, back);
        EXPECT_EQ(std::memcmp(back, v.plain, 8), 0) << v.name;
    }
}

TEST(Safer, RoundsAreLimitedTo13AndEveryCountRoundTrips) {
    SaferInitTables();
    const auto k1 = Bytes(8, 1), k2 = Bytes(8, 2), p = Bytes(8, 3);
    std::uint8_t s20[kSaferScheduleSize], s13[kSaferScheduleSize], a[8], b[8];
    EXPECT_EQ(SaferExpandKey(k1.data(), k2.data(), 20, true, s20), 13);
    SaferExpandKey(k1.data(), k2.data(), 13, true, s13);
    SaferEncrypt(p.data(), s20, a);
    SaferEncrypt(p.data(), s13, b);
    EXPECT_EQ(std::memcmp(a, b, 8), 0);
    for (int rounds = 1; rounds <= 13; ++rounds) {
        for (bool sk : {false, true}) {
            SaferExpandKey(k1.data(), k2.data(), rounds, sk, s13);
            SaferEncrypt(p.data(), s13, a);
            SaferDecrypt(a, s13, b);
            EXPECT_EQ(std::memcmp(b, p.data(), 8), 0) << rounds << " " << sk;
        }
    }
}

TEST(Cast128, RoundsFollowTheKeyLengthAndDecryptionInverts) {
    const auto p = Bytes(8, 7);
    for (int length = 1; length <= 16; ++length) {
        const auto key = Bytes(length, length);
        Cast128Key k;
        Cast128SetKey(&k, key.data(), length);
        EXPECT_EQ(k.rounds, length <= 10 ? 12 : 16) << length;
        for (std::uint32_t r : k.rotate) EXPECT_LT(r, 32u);
        std::uint8_t coded[8], back[8];
        Cast128Encrypt(&k, p.data(), coded);
        EXPECT_NE(std::memcmp(coded, p.data(), 8), 0);
        Cast128Decrypt(&k, coded, back);
        EXPECT_EQ(std::memcmp(back, p.data(), 8), 0) << length;
    }
    // Shorter keys are padded with zero bytes.
    std::uint8_t ten[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Cast128Key a, b;
    Cast128SetKey(&a, ten, 10);
    Cast128SetKey(&b, ten, 16);
    EXPECT_EQ(std::memcmp(a.mask, b.mask, sizeof a.mask), 0);
    EXPECT_NE(a.rounds, b.rounds);
    // Nothing is read past the length: an empty key is the all-zero key.
    const std::uint8_t zeros[16] = {};
    Cast128SetKey(&a, nullptr, 0);
    Cast128SetKey(&b, zeros, 1);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

TEST(Crypton, KeyLengthsAndRoundTrips) {
    const std::uint32_t key[8] = {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210,
                                  0x0f1e2d3c, 0x4b5a6978, 0x8796a5b4, 0xc3d2e1f0};
    const std::uint32_t plain[4] = {0x00112233, 0x44556677, 0x8899aabb, 0xccddeeff};
    std::set<std::vector<std::uint32_t>> seen;
    for (int bits : {65, 100, 128, 129, 192, 193, 256}) {
        ASSERT_NE(CryptonSetKey(key, bits), nullptr) << bits;
        std::uint32_t coded[4], back[4];
        EXPECT_EQ(CryptonEncrypt(plain, coded), coded);
        CryptonDecrypt(coded, back);
        EXPECT_EQ(std::memcmp(back, plain, sizeof plain), 0) << bits;
        seen.insert(std::vector<std::uint32_t>(coded, coded + 4));
    }
    // Within a range the same words are taken: 65, 100 and 128 bits agree, and
    // so on; the three ranges differ.
    EXPECT_EQ(seen.size(), 3u);
    for (int seed = 0; seed < 20; ++seed) {
        const auto k = Bytes(32, seed), p = Bytes(16, seed + 50);
        std::uint32_t kw[8], pw[4], coded[4], back[4];
        std::memcpy(kw, k.data(), sizeof kw);
        std::memcpy(pw, p.data(), sizeof pw);
        CryptonSetKey(kw, 256);
        CryptonEncrypt(pw, coded);
        CryptonDecrypt(coded, back);
        ASSERT_EQ(std::memcmp(back, pw, sizeof pw), 0) << seed;
    }
}

TEST(Crypton, LengthsOutsideTheRangesAreRefusedAndKeepTheKey) {
    const std::uint32_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::uint32_t plain[4] = {9, 10, 11, 12};
    ASSERT_NE(CryptonSetKey(key, 128), nullptr);
    std::uint32_t before[4], after[4];
    CryptonEncrypt(plain, before);
    for (int bits : {0, 64, 257, -1}) {
        EXPECT_EQ(CryptonSetKey(key + 1, bits), nullptr) << bits;
        CryptonEncrypt(plain, after);
        EXPECT_EQ(std::memcmp(before, after, sizeof before), 0) << bits;
    }
    EXPECT_EQ(CryptonSetKey(nullptr, 128), nullptr);
}

TEST(MacGuffin, RoundTripsAndKeysAreTakenAsText) {
    MacGuffinKey k;
    for (int seed = 0; seed < 20; ++seed) {
        const auto key = Bytes(16, seed), p = Bytes(8, seed + 100);
        MacGuffinSetKey(key.data(), &k);
        std::uint8_t block[8];
        std::memcpy(block, p.data(), 8);
        MacGuffinEncrypt(block, &k);
        EXPECT_NE(std::memcmp(block, p.data(), 8), 0);
        MacGuffinDecrypt(block, &k);
        ASSERT_EQ(std::memcmp(block, p.data(), 8), 0) << seed;
    }
    // A zero byte in a half ends it: what follows counts as zero.
    std::uint8_t withTail[16] = {'k', 'e', 0, 'x', 'y', 'z', 1, 2, 'h', 'a', 'l', 'f', 0, 9, 9, 9};
    std::uint8_t zeroed[16] = {'k', 'e', 0, 0, 0, 0, 0, 0, 'h', 'a', 'l', 'f', 0, 0, 0, 0};
    std::uint8_t changed[16] = {'k', 'e', 'y', 0, 0, 0, 0, 0, 'h', 'a', 'l', 'f', 0, 0, 0, 0};
    MacGuffinKey a, b, c;
    MacGuffinSetKey(withTail, &a);
    MacGuffinSetKey(zeroed, &b);
    MacGuffinSetKey(changed, &c);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_NE(std::memcmp(&a, &c, sizeof a), 0);
}

TEST(Misty1, RoundTripsClearAndBoxesArePermutations) {
    std::set<std::uint32_t> s7, s9;
    for (std::uint32_t x = 0; x < 128; ++x) s7.insert(Misty1S7(x));
    for (std::uint32_t x = 0; x < 512; ++x) s9.insert(Misty1S9(x));
    EXPECT_EQ(s7.size(), 128u);
    EXPECT_EQ(*s7.rbegin(), 127u);
    EXPECT_EQ(s9.size(), 512u);
    EXPECT_EQ(*s9.rbegin(), 511u);
    Misty1Key k;
    for (int seed = 0; seed < 50; ++seed) {
        const auto key = Bytes(16, seed), p = Bytes(8, seed + 7);
        std::uint32_t kw[4], pw[2], coded[2], back[2];
        std::memcpy(kw, key.data(), sizeof kw);
        std::memcpy(pw, p.data(), sizeof pw);
        Misty1SetKey(&k, kw);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(k.words[16 + i], k.words[8 + i] & 0x1ff);
            EXPECT_EQ(k.words[24 + i], k.words[8 + i] >> 9);
        }
        Misty1Encrypt(&k, pw, coded);
        Misty1Decrypt(&k, coded, back);
        ASSERT_EQ(std::memcmp(back, pw, sizeof pw), 0) << seed;
    }
    EXPECT_EQ(Misty1ClearKey(&k), 0);
    for (std::uint32_t w : k.words) EXPECT_EQ(w, 0u);
}

TEST(PermCipher, BlockLengthsTablesAndRoundTrips) {
    static PermCipherKey k;
    const std::uint8_t key[] = {'q', 'u', 'o', 'r', 'v'};
    for (int bad : {3, 5, 6, 7, 9, 0}) EXPECT_EQ(PermCipherSetKey(key, 5, &k, bad), -1) << bad;
    EXPECT_EQ(PermCipherSetKey(nullptr, 5, &k, 4), -1);
    EXPECT_EQ(PermCipherSetKey(key, 0, &k, 4), -1);
    EXPECT_EQ(PermCipherSetKey(key, 5, nullptr, 4), -1);
    PermGenState gen;
    EXPECT_EQ(PermGenSeed(nullptr, 5, &gen), -1);
    EXPECT_EQ(PermGenSeed(key, 5, nullptr), -1);
    std::uint8_t block[8] = {};
    EXPECT_EQ(PermCipherEncrypt(nullptr, &k), -1);
    EXPECT_EQ(PermCipherDecrypt(block, nullptr), -1);

    for (int blockLen : {4, 8}) {
        const int n = blockLen * blockLen;
        ASSERT_EQ(PermCipherSetKey(key, 5, &k, blockLen), 0);
        EXPECT_EQ(k.blockLen, blockLen);
        EXPECT_EQ(k.zero, 0);
        EXPECT_EQ(k.quarter1, n / 4);
        EXPECT_EQ(k.quarter2, n / 2);
        EXPECT_EQ(k.quarter3, 3 * n / 4);
        for (int t = 0; t < n; ++t) {
            std::set<std::uint8_t> values(k.tables[t], k.tables[t] + 256);
            ASSERT_EQ(values.size(), 256u) << t;
        }
        for (int seed = 0; seed < 30; ++seed) {
            const auto p = Bytes(blockLen, seed);
            std::memcpy(block, p.data(), blockLen);
            ASSERT_EQ(PermCipherEncrypt(block, &k), 0);
            EXPECT_NE(std::memcmp(block, p.data(), blockLen), 0);
            ASSERT_EQ(PermCipherDecrypt(block, &k), 0);
            ASSERT_EQ(std::memcmp(block, p.data(), blockLen), 0) << blockLen << " " << seed;
        }
        // Exactly the first n tables take part: the last of them changes the
        // output, the one after it does not.
        const auto p = Bytes(blockLen, 99);
        std::uint8_t base[8], other[8];
        std::memcpy(base, p.data(), blockLen);
        PermCipherEncrypt(base, &k);
        for (int t : {n - 1, n}) {
            if (t >= kPermMaxTables) continue;
            std::uint8_t saved[256];
            std::memcpy(saved, k.tables[t], 256);
            for (int v = 0; v < 256; ++v) k.tables[t][v] = static_cast<std::uint8_t>(255 - saved[v]);
            std::memcpy(other, p.data(), blockLen);
            PermCipherEncrypt(other, &k);
            EXPECT_EQ(std::memcmp(base, other, blockLen) != 0, t < n) << blockLen << " table " << t;
            std::memcpy(k.tables[t], saved, 256);
        }
    }
}

TEST(PermCipher, GeneratorIsDeterministicAndSwitchesBanks) {
    const std::uint8_t key[] = {7, 1, 200};
    PermGenState a, b;
    ASSERT_EQ(PermGenSeed(key, 3, &a), 0);
    ASSERT_EQ(PermGenSeed(key, 3, &b), 0);
    EXPECT_EQ(std::memcmp(a.banks[0], a.banks[1], sizeof a.banks[0]), 0);
    for (int t = 0; t < 4; ++t) {
        std::set<std::uint8_t> values(a.banks[0][t], a.banks[0][t] + 256);
        EXPECT_EQ(values.size(), 256u);
    }
    for (int i = 0; i < 4 * 256; ++i) {
        EXPECT_EQ(a.bank, 0);
        ASSERT_EQ(PermGenNext(&a), PermGenNext(&b));
    }
    EXPECT_EQ(a.bank, 1);
    EXPECT_EQ(a.table, 0);
    EXPECT_EQ(a.position, 0);
}

}  // namespace
