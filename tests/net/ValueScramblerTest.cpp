// The value encryptor and the seeded scrambler: determinism, the shared
// CRYPTON schedule, the nibble wiring and the masks as settings.
#include "net/cipher/Crypton.h"
#include "net/cipher/SeededScrambler.h"
#include "net/cipher/ValueEncryptor.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// The encryptor's key is shared by the whole process, so the default is set before each test and
// put back after it.
class ValueEncryptor : public ::testing::Test {
protected:
    void SetUp() override { SetValueEncryptorKey(nullptr); }
    void TearDown() override { SetValueEncryptorKey(nullptr); }
};

TEST_F(ValueEncryptor, SameValueSameBlockAndTheBlockDecryptsToTheValue) {
    std::uint8_t a[16], b[16], c[16];
    EXPECT_EQ(EncryptValueBlock(0x12345678, a), a);
    EncryptValueBlock(0x12345678, b);
    EncryptValueBlock(0x12345679, c);
    EXPECT_EQ(std::memcmp(a, b, 16), 0);
    EXPECT_NE(std::memcmp(a, c, 16), 0);
    // The first call set up the key as the process-wide CRYPTON schedule.
    std::uint32_t words[4], plain[4];
    // The block is copied into 32-bit words, the form CryptonDecrypt takes, which avoids reading a
    // byte array through a word pointer.
    std::memcpy(words, a, 16);
    CryptonDecrypt(words, plain);
    EXPECT_EQ(plain[0], 0x12345678u);
    // The three words or-ed together are zero only if each one is, so the value fills word 0 and
    // the rest is zero padding.
    EXPECT_EQ(plain[1] | plain[2] | plain[3], 0u);
}

TEST_F(ValueEncryptor, AnotherCryptonKeyInBetweenReplacesTheScheduleAndANewSettingRekeys) {
    std::uint8_t before[16], after[16];
    EncryptValueBlock(7, before);
    const std::uint32_t other[4] = {1, 2, 3, 4};
    // This replaces the schedule behind the encryptor's back. The encryptor does not set its own
    // key again, so the same value now gives another block.
    ASSERT_NE(CryptonSetKey(other, 128), nullptr);
    EncryptValueBlock(7, after);
    EXPECT_NE(std::memcmp(before, after, 16), 0);

    const std::uint32_t mine[kValueKeyWords] = {11, 22, 33, 44, 55, 66, 77, 88};
    // A new setting must make the next call set up the schedule again; otherwise the 128-bit key
    // from above would still be in use.
    SetValueEncryptorKey(mine);
    EXPECT_EQ(std::memcmp(GetValueEncryptorKey(), mine, sizeof mine), 0);
    EncryptValueBlock(7, after);
    // The same block is built directly: 256 bits are the eight words of mine, and the plaintext is
    // the value followed by three zero words.
    ASSERT_NE(CryptonSetKey(mine, 256), nullptr);
    std::uint32_t block[4] = {7, 0, 0, 0}, coded[4];
    CryptonEncrypt(block, coded);
    EXPECT_EQ(std::memcmp(after, coded, 16), 0);
    // Going back to the default must rekey too, so the result equals the block made at the start.
    SetValueEncryptorKey(nullptr);
    EncryptValueBlock(7, after);
    EXPECT_EQ(std::memcmp(before, after, 16), 0);
}

class Scrambler : public ::testing::Test {
protected:
    void TearDown() override { ResetScramblerMasks(); }
};

TEST_F(Scrambler, FreshAndResetObjectsAreUnseeded) {
    SeededScrambler s;
    EXPECT_EQ(s.Key16(), 0);
    EXPECT_EQ(s.Multiplier(), 1u);
    EXPECT_EQ(s.State(), 0u);
    s.Seed(0xdeadbeef, 5);
    EXPECT_EQ(s.Multiplier(), 214013u);
    EXPECT_EQ(s.Reset(), 0);
    EXPECT_EQ(s.Key16(), 0);
    EXPECT_EQ(s.Multiplier(), 1u);
    EXPECT_EQ(s.State(), 0u);
}

TEST_F(Scrambler, SeedWiresTheNibblesAndCarriesIntoBit16) {
    // Zero masks leave the bare nibble wiring visible: 0x7641 + 0x3528 is 0xab69, which appears in
    // both halves as 0xab69ab69.
    SetScramblerMasks({0x0000, 0x0000});
    SeededScrambler s;
    // Nibble k of a holds k + 1: c = 7 6 4 1, d = 3 5 2 8.
    EXPECT_EQ(s.Seed(0x87654321, 0), (0x7641u + 0x3528u) | (0x7641u + 0x3528u) << 16);
    EXPECT_EQ(s.Key16(), 0x7641);
    // In the last row 0xffff + 0xffff is 0x1fffe. Both halves keep 0xfffe, and the low half's
    // carry lands in bit 16, making the high half 0xffff.
    const struct {
        std::uint16_t m1, m2;
        std::uint32_t a;
        std::int32_t b;
        std::uint32_t state;
    } cases[] = {
        {0x5a3c, 0xc3a5, 0, 0, 0xc3a55a3c},                       // a = 0: b XOR (M1 | M2 << 16)
        {0x5a3c, 0xc3a5, 0, -1, ~0xc3a55a3cu},
        {0x1234, 0xabcd, 0, 0x0f0f0f0f, 0x0f0f0f0fu ^ 0xabcd1234u},
        {0xffff, 0x0000, 0x0000000f, 0, 0x000ffff0},              // c = 000f, d = 0: low fff0, high 000f
        {0x0000, 0x0000, 0xffffffff, 0, 0xfffffffe},              // c = d = ffff: low's carry sets bit 16
    };
    for (const auto& c : cases) {
        // The masks are set before Seed, which uses them. One object serves all rows, so a state
        // that depended on the previous seed would show up.
        SetScramblerMasks({c.m1, c.m2});
        EXPECT_EQ(s.Seed(c.a, c.b), c.state) << std::hex << c.a;
        EXPECT_EQ(s.State(), c.state);
    }
}

TEST_F(Scrambler, DefaultMasksAreTheBuiltInOnes) {
    ResetScramblerMasks();
    SeededScrambler s;
    const ScramblerMasks m = GetScramblerMasks();
    // With a and b zero the state is just the two masks, so no mask value needs spelling out here.
    // The casts come before the shift because a 16-bit value would be promoted to int, where a
    // high bit shifted by 16 may overflow.
    EXPECT_EQ(s.Seed(0, 0), static_cast<std::uint32_t>(m.m1) | static_cast<std::uint32_t>(m.m2) << 16);
}

}  // namespace
