// The block-cipher routines: published vectors where the cipher is the
// published one; for the structures with tables of their own, the properties
// the published tables have, outputs pinned, and round trips.
#include "net/cipher/Cast128.h"
#include "net/cipher/Crypton.h"
#include "net/cipher/Feal8.h"
#include "net/cipher/MacGuffin.h"
#include "net/cipher/Misty1.h"
#include "net/cipher/PermCipher.h"
#include "net/cipher/Safer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Each pass clears the lowest set bit and flips the result, so the loop runs once per set bit:
// 1011 in binary takes three passes and gives 1. Zero gives 0.
int Parity(std::uint32_t v) {
    int p = 0;
    for (; v; v &= v - 1) p ^= 1;
    return p;
}

// The largest |Walsh coefficient| of a Boolean function of n inputs given as
// a truth table: sum over x of (-1)^(f(x) + a.x), by the fast transform.
int MaxWalsh(const std::vector<int>& bits) {
    // The table's length must be a power of two: the transform below pairs entries h apart, and
    // with another length j + h would run past the end.
    std::vector<int> w(bits.size());
    for (std::size_t x = 0; x < bits.size(); ++x) w[x] = bits[x] ? -1 : 1;
    // The transform works in place, on blocks of 2, then 4, then 8 entries and so on. After the
    // last pass w[a] holds the sum for the linear function a. For the table {0, 1} the signs are
    // {1, -1} and the result {0, 2}: the function is x itself, so it agrees fully with a = 1.
    for (std::size_t h = 1; h < w.size(); h *= 2)
        for (std::size_t i = 0; i < w.size(); i += 2 * h)
            for (std::size_t j = i; j < i + h; ++j) {
                // Both values are read before either is written, since the sum replaces the first.
                const int a = w[j], b = w[j + h];
                w[j] = a + b;
                w[j + h] = a - b;
            }
    int best = 0;
    for (int v : w) best = std::max(best, std::abs(v));
    return best;
}

// The most inputs x, for one difference a != 0 and one output difference,
// with box(x) ^ box(x ^ a) equal to it.
template <typename Box>
int DifferentialUniformity(unsigned size, Box box) {
    int most = 0;
    // The difference 0 is left out: it gives output difference 0 for every x and would raise the
    // result to size whatever the box is.
    for (unsigned a = 1; a < size; ++a) {
        std::vector<int> count(size);
        // The box's values must stay below size, as their xor indexes count. Inputs x and x ^ a
        // give the same output difference, so each pair is counted twice, every count is even, and
        // 2 is the least result a box can have.
        for (unsigned x = 0; x < size; ++x) ++count[box(x) ^ box(x ^ a)];
        for (int c : count) most = std::max(most, c);
    }
    return most;
}

// Repeatable filler for keys and blocks: the same seed gives the same bytes on each run, so a seed
// printed by a failed check is enough to reproduce it. A longer request with the same seed starts
// with the bytes of the shorter one, which is why the tests give key and block different seeds.
std::vector<std::uint8_t> Bytes(int n, int seed) {
    std::vector<std::uint8_t> v(static_cast<std::size_t>(n));
    std::uint32_t x = 0x9e3779b9u * static_cast<std::uint32_t>(seed + 1);
    for (auto& b : v) {
        x = x * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator, modulo 2^32, repeat
        // after short periods.
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return v;
}

TEST(Feal8, PublishedVectorAndRoundTrips) {
    const std::uint8_t key[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
    const std::uint8_t plain[8] = {};
    const std::uint8_t expected[8] = {0xce, 0xef, 0x2c, 0x86, 0xf2, 0x49, 0x07, 0x52};
    std::uint8_t coded[8], back[8];
    // Encrypt and Decrypt take no key argument: they work with the one set last, so the key must
    // be set before them and again for each new seed.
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

// One known answer for a key setup and a block. The key is given as two halves of 8 bytes; the
// 64-bit variants repeat the same half in both. The strengthened flag selects the SK key schedule
// instead of the K one.
struct SaferVector {
    const char* name;
    std::uint8_t key1[8], key2[8];
    int rounds;
    bool strengthened;
    std::uint8_t plain[8], coded[8];
};

TEST(Safer, PublishedVectors) {
    // The tables must be filled before a key is expanded or a block coded. Each Safer test does
    // this itself, so that it can run alone or in any order.
    SaferInitTables();
    const SaferVector vectors[] = {
        {"K-64", {8, 7, 6, 5, 4, 3, 2, 1}, {8, 7, 6, 5, 4, 3, 2, 1}, 6, false, {1, 2, 3, 4, 5, 6, 7, 8},
         {200, 242, 156, 221, 135, 120, 62, 217}},
        {"SK-64", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, 6, true, {1, 2, 3, 4, 5, 6, 7, 8},
         {95, 206, 155, 162, 5, 132, 56, 199}},
        {"SK-128", {1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, 0, 0, 0, 0, 0, 0}, 10, true, {1, 2, 3, 4, 5, 6, 7, 8},
         {255, 120, 17, 228, 179, 167, 46, 113}},
        {"K-64 zeros", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, 6, false, {0, 0, 0, 0, 0, 0, 0, 0},
         {0x5a, 0xb2, 0x7f, 0x72, 0x14, 0xa3, 0x3a, 0xe1}},
        {"SK-128 ten rounds", {0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 1}, 10, true, {1, 2, 3, 4, 5, 6, 7, 8},
         {0x41, 0x4c, 0x54, 0x5a, 0xb6, 0x99, 0x4a, 0xf7}},
    };
    for (const SaferVector& v : vectors) {
        std::uint8_t schedule[kSaferScheduleSize], coded[8], back[8];
        // The return value is the number of rounds really used. Encrypt and Decrypt are not told
        // the count, so they must find it in the schedule.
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
    // A request for 20 rounds is cut to 13, not refused. The same plaintext under this schedule
    // and under one made for 13 must then give the same output, which shows that the cut reached
    // the schedule and not just the return value.
    EXPECT_EQ(SaferExpandKey(k1.data(), k2.data(), 20, true, s20), 13);
    SaferExpandKey(k1.data(), k2.data(), 13, true, s13);
    SaferEncrypt(p.data(), s20, a);
    SaferEncrypt(p.data(), s13, b);
    EXPECT_EQ(std::memcmp(a, b, 8), 0);
    // The one buffer serves every count, since a schedule of 13 rounds, the longest, fits in it.
    // Each expansion replaces the one before.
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
        // Keys of up to 10 bytes, 80 bits, take 12 rounds; 11 bytes and more take the full 16.
        EXPECT_EQ(k.rounds, length <= 10 ? 12 : 16) << length;
        // The amounts rotate 32-bit words. One of 32 or more would lead to a shift by the whole
        // width, which C++ leaves undefined.
        for (std::uint32_t r : k.rotate) EXPECT_LT(r, 32u);
        std::uint8_t coded[8], back[8];
        Cast128Encrypt(&k, p.data(), coded);
        EXPECT_NE(std::memcmp(coded, p.data(), 8), 0);
        Cast128Decrypt(&k, coded, back);
        EXPECT_EQ(std::memcmp(back, p.data(), 8), 0) << length;
    }
    // Shorter keys are padded with zero bytes.
    std::uint8_t ten[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The array holds ten key bytes and six zeros, so the lengths 10 and 16 describe the same
    // padded key. The masks must agree, while the round counts are 12 and 16: the length decides
    // the rounds even where it adds nothing to the key.
    Cast128Key a, b;
    Cast128SetKey(&a, ten, 10);
    Cast128SetKey(&b, ten, 16);
    EXPECT_EQ(std::memcmp(a.mask, b.mask, sizeof a.mask), 0);
    EXPECT_NE(a.rounds, b.rounds);
    // Nothing is read past the length: an empty key is the all-zero key.
    const std::uint8_t zeros[16] = {};
    Cast128SetKey(&a, nullptr, 0);
    // One zero byte and not sixteen: the whole structures are compared below, and a length of 16
    // would set 16 rounds where the empty key has 12.
    Cast128SetKey(&b, zeros, 1);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

// A bent function of 8 inputs has every Walsh coefficient +-16, so its
// distance to the nearest affine function is 128 - 16 / 2 = 120, the most
// eight inputs allow; the published tables' columns are bent.
TEST(Cast128, EveryTableColumnIsBent) {
    // Collects the words of all eight tables together, so that a word repeated in another table is
    // found as well as one repeated in its own.
    std::set<std::uint32_t> words;
    for (int box = 1; box <= 8; ++box) {
        for (int column = 0; column < 32; ++column) {
            std::vector<int> bits(256);
            // The shift binds tighter than the &, so this takes the bit of the given column from
            // each word.
            for (unsigned i = 0; i < 256; ++i) bits[i] = Cast128Table(box, i) >> column & 1;
            // Checking the largest coefficient is enough to prove all of them. The squares of the
            // 256 coefficients add up to 256 * 256 = 65536, and 256 * 16 * 16 is the same number,
            // so if none exceeds 16, none can be below it.
            ASSERT_EQ(MaxWalsh(bits), 16) << "box " << box << " column " << column;
        }
        for (unsigned i = 0; i < 256; ++i) words.insert(Cast128Table(box, i));
    }
    EXPECT_EQ(words.size(), 8u * 256u);
}

// The tables are constants of the program: these outputs hold from one build
// to the next (recorded from the construction; 12 and 16 rounds).
TEST(Cast128, OutputsArePinned) {
    const std::uint8_t key[16] = {0x01, 0x23, 0x45, 0x67, 0x12, 0x34, 0x56, 0x78,
                                  0x23, 0x45, 0x67, 0x89, 0x34, 0x56, 0x78, 0x9a};
    const std::uint8_t plain[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
    const struct {
        int length;
        std::uint8_t coded[8];
    } pins[] = {
        {5, {0x1d, 0xdf, 0x3d, 0xe7, 0xf4, 0x60, 0x82, 0xec}},
        {10, {0x44, 0x2b, 0xd3, 0x6f, 0x33, 0xae, 0xfb, 0x58}},
        {16, {0x36, 0xe6, 0xd1, 0xb3, 0x61, 0x7d, 0x53, 0x34}},
    };
    // The three lengths take prefixes of the same key. 5 and 10 bytes run 12 rounds, 10 being the
    // longest that does, and 16 bytes run all 16.
    for (const auto& pin : pins) {
        Cast128Key k;
        Cast128SetKey(&k, key, pin.length);
        std::uint8_t coded[8];
        Cast128Encrypt(&k, plain, coded);
        EXPECT_EQ(std::memcmp(coded, pin.coded, 8), 0) << pin.length;
    }
}

std::vector<std::uint8_t> Hex(const char* text) {
    std::vector<std::uint8_t> out;
    // Takes two digits at a time, so "1a4d" gives 0x1a, 0x4d; an odd digit at the end is dropped
    // and an empty text gives no bytes. text[1] is read only when text[0] is not the end. A pair
    // that does not start with a hex digit makes stoi throw.
    for (; text[0] && text[1]; text += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text, 2), nullptr, 16)));
    return out;
}

// Bytes pack into the routine's words lowest first.
std::vector<std::uint32_t> Words(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint32_t> words((bytes.size() + 3) / 4);
    // The bytes 00 01 02 03 give 0x03020100. The count of words is rounded up and they start at
    // zero, so the missing bytes of a last, partial word are zero. The cast comes before the shift
    // because a byte would otherwise be widened to a signed int, and 0x80 or more shifted by 24
    // would reach its sign bit.
    for (std::size_t i = 0; i < bytes.size(); ++i) words[i / 4] |= static_cast<std::uint32_t>(bytes[i]) << (8 * (i % 4));
    return words;
}

TEST(Crypton, PublishedVectors) {
    const struct {
        const char *key, *plain, *coded;
    } vectors[] = {
        {"00000000000000000000000000000000", "00000000000000000000000000000000", "eb195fb347aef6beb7542c635e7421fc"},
        {"000102030405060708090a0b0c0d0e0f", "000102030405060708090a0b0c0d0e0f", "cf7765084dbdb10363267adf33cf8bdf"},
        {"80000000000000000000000000000000", "00000000000000000000000000000000", "c4daa9a4f775fec8877464f14815804e"},
        {"00000000000000000000000000000000", "80000000000000000000000000000000", "01932f4c2e400970f8abfd745974d333"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "1a4dd8e16763bdf12258e212cb6fe902"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "000102030405060708090a0b0c0d0e0f",
         "11c5088c50f36307386e6b76bd127c67"},
        {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", "101112131415161718191a1b1c1d1e1f",
         "6cb522538e44fd52fd3d22970e774091"},
    };
    for (const auto& v : vectors) {
        const auto keyBytes = Hex(v.key);
        const auto key = Words(keyBytes), plain = Words(Hex(v.plain)), coded = Words(Hex(v.coded));
        // The length is given in bits: 48 hex digits are 24 bytes, hence 192. Encrypt and Decrypt
        // use the key set last, so a refused key has to stop the test here; going on would check
        // the vector against an earlier key.
        ASSERT_NE(CryptonSetKey(key.data(), static_cast<int>(keyBytes.size() * 8)), nullptr) << v.key;
        std::uint32_t out[4], back[4];
        CryptonEncrypt(plain.data(), out);
        EXPECT_EQ(std::vector<std::uint32_t>(out, out + 4), coded) << v.key;
        CryptonDecrypt(out, back);
        EXPECT_EQ(std::vector<std::uint32_t>(back, back + 4), plain) << v.key;
    }
    // The same cipher given words.
    const std::uint32_t key[8] = {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210,
                                  0x0f1e2d3c, 0x4b5a6978, 0x8796a5b4, 0xc3d2e1f0};
    const std::uint32_t plain[4] = {0x00112233, 0x44556677, 0x8899aabb, 0xccddeeff};
    const struct {
        int bits;
        std::uint32_t coded[4];
    } words[] = {
        {128, {0x7d6a9f22, 0xf3a5fb14, 0x32355791, 0xbf7db08a}},
        {192, {0x0e3f7f3e, 0x9b7bfe17, 0x62c16f84, 0x71c1ae95}},
        {256, {0x72811cc4, 0x52b6547d, 0xa3607331, 0x4c0ed736}},
    };
    // All three lengths start from the same array, and the bit count decides how much of it is the
    // key.
    for (const auto& w : words) {
        ASSERT_NE(CryptonSetKey(key, w.bits), nullptr);
        std::uint32_t out[4];
        CryptonEncrypt(plain, out);
        EXPECT_EQ(std::memcmp(out, w.coded, sizeof out), 0) << w.bits;
    }
}

TEST(Crypton, KeyLengthsAndRoundTrips) {
    const std::uint32_t key[8] = {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210,
                                  0x0f1e2d3c, 0x4b5a6978, 0x8796a5b4, 0xc3d2e1f0};
    const std::uint32_t plain[4] = {0x00112233, 0x44556677, 0x8899aabb, 0xccddeeff};
    std::set<std::vector<std::uint32_t>> seen;
    // The lengths sit at the edges of the ranges: 65 to 128, 129 to 192 and 193 to 256 bits.
    for (int bits : {65, 100, 128, 129, 192, 193, 256}) {
        ASSERT_NE(CryptonSetKey(key, bits), nullptr) << bits;
        std::uint32_t coded[4], back[4];
        // Encrypt returns the output pointer it was given.
        EXPECT_EQ(CryptonEncrypt(plain, coded), coded);
        CryptonDecrypt(coded, back);
        EXPECT_EQ(std::memcmp(back, plain, sizeof plain), 0) << bits;
        // The set keeps one copy of equal outputs, so the seven lengths should leave three
        // entries.
        seen.insert(std::vector<std::uint32_t>(coded, coded + 4));
    }
    // Within a range the same words are taken: 65, 100 and 128 bits agree, and
    // so on; the three ranges differ.
    EXPECT_EQ(seen.size(), 3u);
    for (int seed = 0; seed < 20; ++seed) {
        const auto k = Bytes(32, seed), p = Bytes(16, seed + 50);
        std::uint32_t kw[8], pw[4], coded[4], back[4];
        // The bytes are copied into words, not read through a cast pointer, which keeps alignment
        // and aliasing in order. The words' values depend on the machine's byte order, but a round
        // trip holds either way.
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
    // 64 and 257 are the nearest lengths outside the accepted 65 to 256.
    for (int bits : {0, 64, 257, -1}) {
        // The refused call is given other key words, starting at 2 instead of 1. Had it loaded any
        // of them before refusing, the output below would be likely to change; with the same key
        // such a partial load would go unseen.
        EXPECT_EQ(CryptonSetKey(key + 1, bits), nullptr) << bits;
        CryptonEncrypt(plain, after);
        EXPECT_EQ(std::memcmp(before, after, sizeof before), 0) << bits;
    }
    // A null key is refused even with a length that is otherwise accepted.
    EXPECT_EQ(CryptonSetKey(nullptr, 128), nullptr);
}

TEST(MacGuffin, PublishedVectors) {
    const struct {
        std::uint8_t key[16], plain[8], coded[8];
    } vectors[] = {
        {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10},
         {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07},
         {0xc6, 0x87, 0xd0, 0xa6, 0x49, 0x66, 0xdb, 0x74}},
        {{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff, 0x00},
         {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77},
         {0x9e, 0x6f, 0x7b, 0x27, 0x72, 0x81, 0xc9, 0x48}},
        {{0x80}, {0x08, 0x19, 0x2a, 0x3b, 0x4c, 0x5d, 0x6e, 0x7f}, {0x8d, 0xab, 0x78, 0x6d, 0xec, 0x41, 0x40, 0x28}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0x01},
         {0x08, 0x19, 0x2a, 0x3b, 0x4c, 0x5d, 0x6e, 0x7f},
         {0xd6, 0xec, 0x40, 0x0f, 0x45, 0x48, 0x9a, 0x60}},
        {{0x4d, 0x61, 0x63, 0x47, 0x75, 0x66, 0x66, 0x69, 0x6e, 0x2d, 0x4b, 0x65, 0x79, 0x2d, 0x30, 0x31},
         {0x42, 0x6c, 0x6f, 0x63, 0x6b, 0x73, 0x21, 0x21},
         {0xf9, 0xc4, 0xff, 0x2c, 0x89, 0xc0, 0x7f, 0xa3}},
        // Each half ends at its first zero byte.
        {{0x6b, 0x65, 0x00, 0x78, 0x79, 0x7a, 0x01, 0x02, 0x68, 0x61, 0x6c, 0x66, 0x00, 0x09, 0x09, 0x09},
         {},
         {0xd2, 0xc2, 0x8d, 0x60, 0x1b, 0x60, 0xa9, 0x7c}},
    };
    for (const auto& v : vectors) {
        MacGuffinKey k;
        MacGuffinSetKey(v.key, &k);
        std::uint8_t block[8];
        // The routines code the block in place, so they work on a copy and the vector's plaintext
        // stays whole for the comparison after decryption.
        std::memcpy(block, v.plain, 8);
        MacGuffinEncrypt(block, &k);
        EXPECT_EQ(std::memcmp(block, v.coded, 8), 0) << static_cast<int>(v.key[0]);
        MacGuffinDecrypt(block, &k);
        EXPECT_EQ(std::memcmp(block, v.plain, 8), 0) << static_cast<int>(v.key[0]);
    }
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
    // The same two texts, "ke" and "half", with the bytes after their zeros cleared; it must
    // expand to exactly the same key as withTail.
    std::uint8_t zeroed[16] = {'k', 'e', 0, 0, 0, 0, 0, 0, 'h', 'a', 'l', 'f', 0, 0, 0, 0};
    // Here the third byte is no longer zero, so the first half is one character longer and the
    // expanded key must differ.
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
    // A set drops duplicates. 128 distinct unsigned values whose largest is 127 can only be 0 to
    // 127, each once, so the size and the last element together prove a permutation; the same goes
    // for 512 and 511.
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
        // Words 8 to 15 are also stored split, the low nine bits in 16 to 23 and the rest in 24 to
        // 31, to fit the nine-bit and seven-bit boxes. A word 0xabcd gives 0x1cd and 0x55.
        // Changing one group without the others breaks this.
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(k.words[16 + i], k.words[8 + i] & 0x1ff);
            EXPECT_EQ(k.words[24 + i], k.words[8 + i] >> 9);
        }
        Misty1Encrypt(&k, pw, coded);
        Misty1Decrypt(&k, coded, back);
        ASSERT_EQ(std::memcmp(back, pw, sizeof pw), 0) << seed;
    }
    // Clearing reports 0 and must wipe every word, the split copies included.
    EXPECT_EQ(Misty1ClearKey(&k), 0);
    for (std::uint32_t w : k.words) EXPECT_EQ(w, 0u);
}

// As the published boxes: differential uniformity 2 (almost perfect
// nonlinear: no input difference gives one output difference more than
// twice), and, in these odd widths, almost bent: every nonzero combination of
// output bits has Walsh coefficients of at most 2^((n+1)/2), 16 for seven
// bits and 32 for nine.
TEST(Misty1, BoxesAreAlmostPerfectNonlinearAndAlmostBent) {
    EXPECT_EQ(DifferentialUniformity(128, Misty1S7), 2);
    EXPECT_EQ(DifferentialUniformity(512, Misty1S9), 2);
    const struct {
        int n, walsh;
        std::uint32_t (*box)(std::uint32_t);
    } boxes[] = {{7, 16, Misty1S7}, {9, 32, Misty1S9}};
    for (const auto& b : boxes) {
        const unsigned size = 1u << b.n;
        // Each mask picks a combination of output bits, whose parity is one Boolean function. Mask
        // 0 is left out: its function is constant and its coefficient would be the whole size, 128
        // or 512.
        for (unsigned mask = 1; mask < size; ++mask) {
            std::vector<int> bits(size);
            for (unsigned x = 0; x < size; ++x) bits[x] = Parity(b.box(x) & mask);
            ASSERT_EQ(MaxWalsh(bits), b.walsh) << b.n << " bits, mask " << mask;
        }
    }
}

// Recorded from the construction: the boxes and the cipher stay as built.
TEST(Misty1, OutputsArePinned) {
    // Fixed values are needed beside the property tests: a box with its entries in another order
    // can still be a permutation.
    EXPECT_EQ(Misty1S7(0), 93u);
    EXPECT_EQ(Misty1S7(127), 88u);
    EXPECT_EQ(Misty1S9(0), 336u);
    EXPECT_EQ(Misty1S9(511), 169u);
    const std::uint32_t key[4] = {0x00112233, 0x44556677, 0x8899aabb, 0xccddeeff};
    const std::uint32_t plain[2] = {0x01234567, 0x89abcdef};
    Misty1Key k;
    Misty1SetKey(&k, key);
    std::uint32_t coded[2];
    Misty1Encrypt(&k, plain, coded);
    EXPECT_EQ(coded[0], 0x41ab422au);
    EXPECT_EQ(coded[1], 0xc24e77f5u);
}

TEST(PermCipher, BlockLengthsTablesAndRoundTrips) {
    // Static because it is big: block length 8 uses 64 tables of 256 bytes, 16 KB, which is kept
    // off the stack.
    static PermCipherKey k;
    const std::uint8_t key[] = {'q', 'u', 'o', 'r', 'v'};
    // Only 4 and 8 are accepted. The other arguments are valid here, so the -1 can come from the
    // block length alone; the calls after this one spoil one argument each in the same way.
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
        // The cipher uses the square of the block length in tables, 16 or 64. The quarter marks
        // checked below are then 4, 8, 12 or 16, 32, 48.
        const int n = blockLen * blockLen;
        ASSERT_EQ(PermCipherSetKey(key, 5, &k, blockLen), 0);
        EXPECT_EQ(k.blockLen, blockLen);
        EXPECT_EQ(k.zero, 0);
        EXPECT_EQ(k.quarter1, n / 4);
        EXPECT_EQ(k.quarter2, n / 2);
        EXPECT_EQ(k.quarter3, 3 * n / 4);
        for (int t = 0; t < n; ++t) {
            // Each table must hold all 256 byte values once, or decryption could not undo a
            // lookup.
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
            // With the largest block, table n may lie past the end of the array, and then there is
            // nothing to change.
            if (t >= kPermMaxTables) continue;
            std::uint8_t saved[256];
            std::memcpy(saved, k.tables[t], 256);
            // 255 - v never equals v for a whole number, so every entry changes and a lookup in
            // this table cannot give its old result. The table also stays a permutation.
            for (int v = 0; v < 256; ++v) k.tables[t][v] = static_cast<std::uint8_t>(255 - saved[v]);
            std::memcpy(other, p.data(), blockLen);
            PermCipherEncrypt(other, &k);
            EXPECT_EQ(std::memcmp(base, other, blockLen) != 0, t < n) << blockLen << " table " << t;
            // The table is put back so that the next one is tried against the same key that gave
            // base.
            std::memcpy(k.tables[t], saved, 256);
        }
    }
}

TEST(PermCipher, GeneratorIsDeterministicAndSwitchesBanks) {
    const std::uint8_t key[] = {7, 1, 200};
    PermGenState a, b;
    ASSERT_EQ(PermGenSeed(key, 3, &a), 0);
    ASSERT_EQ(PermGenSeed(key, 3, &b), 0);
    // Seeding leaves both banks alike; they are compared before any draw.
    EXPECT_EQ(std::memcmp(a.banks[0], a.banks[1], sizeof a.banks[0]), 0);
    for (int t = 0; t < 4; ++t) {
        std::set<std::uint8_t> values(a.banks[0][t], a.banks[0][t] + 256);
        EXPECT_EQ(values.size(), 256u);
    }
    // A bank lasts for 4 tables of 256 entries, 1024 draws. The bank is checked before each draw,
    // so it is still 0 ahead of the last one, and that draw itself makes the switch and sets table
    // and position back to 0.
    for (int i = 0; i < 4 * 256; ++i) {
        EXPECT_EQ(a.bank, 0);
        // The macro evaluates each argument once, so both generators move one step per pass and
        // stay level.
        ASSERT_EQ(PermGenNext(&a), PermGenNext(&b));
    }
    EXPECT_EQ(a.bank, 1);
    EXPECT_EQ(a.table, 0);
    EXPECT_EQ(a.position, 0);
}

}  // namespace
