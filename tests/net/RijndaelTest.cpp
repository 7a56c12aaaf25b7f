// Rijndael: the AES vectors, known answers for 24- and 32-byte blocks from an
// independent implementation, the modes, the password-field round trip and
// the order in which misuse is reported.
#include "net/PasswordKey.h"
#include "net/Rijndael.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Turns each pair of hex digits into one byte, so "2b7e" gives 0x2b, 0x7e. A single digit left at
// the end is dropped, and std::stoi throws on a pair that does not start with a hex digit.
std::vector<std::uint8_t> FromHex(const char* hex) {
    std::vector<std::uint8_t> out;
    // hex[1] is read only when hex[0] is not the terminator, so the loop never looks past the end
    // of the string.
    for (; hex[0] && hex[1]; hex += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex, 2), nullptr, 16)));
    return out;
}

// Gives the message of a CRijndaelError, or "nothing" if f returns normally. Exceptions of other
// types pass through and fail the test.
std::string Throws(const std::function<void()>& f) {
    try {
        f();
    } catch (const CRijndaelError& e) {
        return e.what();
    }
    return "nothing";
}

TEST(Rijndael, KnownAnswersForEveryBlockAndKeyLength) {
    const struct {
        const char *key, *plain, *cipher;
    } cases[] = {
        // AES (16-byte blocks) with 16-, 24- and 32-byte keys.
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
         "8ea2b7ca516745bfeafc49904b496089"},
        // Wider blocks.
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff0123456789abcdef",
         "6262a585425d80fe37853808f05519cbd0da7a7ac22a803b"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff0123456789abcdef",
         "1d56952bd69dd7c9eb3d3a27242fffc6e7a420b98585d68c"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff0123456789abcdeffedcba9876543210",
         "891ebacb6b12096046df40ff2956267e683da5b2d82372c712775d85deb2a5d2"},
    };
    // The key and block lengths come from the decoded strings, so a new row needs no separate
    // sizes.
    for (const auto& c : cases) {
        const auto key = FromHex(c.key), plain = FromHex(c.plain), cipher = FromHex(c.cipher);
        CRijndael r;
        r.Init(key.data(), nullptr, static_cast<int>(key.size()), static_cast<int>(plain.size()));
        std::vector<std::uint8_t> out(plain.size()), back(plain.size());
        // The result is the number of blocks handled: one here, and 3 for the 72 bytes in 24-byte
        // blocks of the chained test.
        EXPECT_EQ(r.Encrypt(plain.data(), out.data(), static_cast<int>(plain.size())), 1);
        EXPECT_EQ(out, cipher) << c.key << " / " << c.plain;
        // DecryptBlock takes no length; it handles one block of the size given to Init, so back
        // must hold that many bytes.
        r.DecryptBlock(out.data(), back.data());
        EXPECT_EQ(back, plain) << c.key << " / " << c.plain;
    }
}

TEST(Rijndael, PasswordFieldUnderTheDefaultKey) {
    // The stored key is shared state, so the test sets the default itself rather than rely on what
    // ran before.
    SetPasswordFieldKey(nullptr);
    // The initializer fills the other 18 bytes with zeros, which the fixed ciphertext below
    // depends on.
    std::uint8_t field[24] = "secret";
    std::uint8_t sealed[24], opened[24];
    EXPECT_EQ(CRijndael::EncryptWithStoredKey(field, sealed, 24), 1);
    EXPECT_EQ(std::vector<std::uint8_t>(sealed, sealed + 24),
              FromHex("08f578ca935eea55f79648998ce1aa4a957d10c25ec35eba"));
    EXPECT_EQ(CRijndael::DecryptWithStoredKey(sealed, opened, 24), 1);
    EXPECT_EQ(std::memcmp(opened, field, 24), 0);

    // Another configured key changes the result; the default comes back with null.
    std::uint8_t other[kPasswordKeySize] = {1};
    // One differing key byte pattern is enough here: the first byte is 1 and the rest are zero.
    SetPasswordFieldKey(other);
    std::uint8_t resealed[24];
    CRijndael::EncryptWithStoredKey(field, resealed, 24);
    EXPECT_NE(std::memcmp(resealed, sealed, 24), 0);
    // The default must be back before the comparison with sealed, and it also keeps the other key
    // from reaching later tests.
    SetPasswordFieldKey(nullptr);
    CRijndael::EncryptWithStoredKey(field, resealed, 24);
    EXPECT_EQ(std::memcmp(resealed, sealed, 24), 0);

    // A 32-byte key would read past the 24 stored bytes.
    std::uint8_t wide[32] = {};
    // 32 is a valid length for Init, as the known answers show, so this refusal belongs to the
    // stored key's 24 bytes; 20 is refused by the same message.
    EXPECT_EQ(Throws([&] { CRijndael::EncryptWithStoredKey(wide, wide, 32); }), "Incorrect key length");
    EXPECT_EQ(Throws([&] { CRijndael::EncryptWithStoredKey(wide, wide, 20); }), "Incorrect key length");
}

// Checks that one long call equals several short ones and that decryption undoes both. A mode
// without chaining would pass that as well, so the CBC check at the end pins the chaining itself.
TEST(Rijndael, ChainedModesRoundTripAndCarryTheChainAcrossCalls) {
    const auto key = FromHex("000102030405060708090a0b0c0d0e0f1011121314151617");
    const auto iv = FromHex("f0e1d2c3b4a5968778695a4b3c2d1e0f0011223344556677");
    // 72 bytes are three 24-byte blocks, enough for a first call of one block and a second of two.
    std::vector<std::uint8_t> plain(72);
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 7);
    for (int mode : {0, 1, 2, 9}) {
        // Each object carries its own chain, which moves on with every call, so each run needs a
        // fresh object started from the same iv.
        CRijndael whole, split, back;
        whole.Init(key.data(), iv.data(), 24, 24);
        split.Init(key.data(), iv.data(), 24, 24);
        back.Init(key.data(), iv.data(), 24, 24);
        std::vector<std::uint8_t> a(72), b(72), c(72);
        EXPECT_EQ(whole.Encrypt(plain.data(), a.data(), 72, mode), 3);
        split.Encrypt(plain.data(), b.data(), 24, mode);
        // This call must continue from the chain the first one left; starting again from the iv
        // would make b differ from a at byte 24 in a chained mode.
        split.Encrypt(plain.data() + 24, b.data() + 24, 48, mode);
        EXPECT_EQ(a, b) << mode;
        EXPECT_EQ(back.Decrypt(a.data(), c.data(), 72, mode), 3);
        EXPECT_EQ(c, plain) << mode;
        // Decrypting in place gives the same.
        CRijndael inPlace;
        // The chain in back has already advanced over three blocks, so the in-place run needs a
        // new object.
        inPlace.Init(key.data(), iv.data(), 24, 24);
        // In place, each ciphertext block is overwritten by its plaintext, yet a chained mode
        // still needs it for the next block, so it has to be kept first. This also destroys a,
        // which is why it comes last.
        inPlace.Decrypt(a.data(), a.data(), 72, mode);
        EXPECT_EQ(a, plain) << mode;
    }
    // CBC: the first block is E(iv xor p0).
    CRijndael cbc, ecb;
    cbc.Init(key.data(), iv.data(), 24, 24);
    ecb.Init(key.data(), nullptr, 24, 24);
    std::uint8_t x[24], e[24], first[24];
    // The xor is done by hand: byte 0 is 0x00 ^ 0xf0 = 0xf0 and byte 1 is 0x07 ^ 0xe1 = 0xe6.
    // Encrypting x as a single block must then equal the first CBC block.
    for (int i = 0; i < 24; ++i) x[i] = plain[i] ^ iv[i];
    ecb.EncryptBlock(x, e);
    cbc.Encrypt(plain.data(), first, 24, CRijndael::CBC);
    EXPECT_EQ(std::memcmp(e, first, 24), 0);
}

// Most calls here are wrong in more than one way, and the message shows which check runs first:
// initialization before data size, then key presence, key length and block length.
TEST(Rijndael, MisuseIsReportedInOrder) {
    std::uint8_t key[32] = {}, data[32] = {};
    CRijndael bare;
    EXPECT_EQ(Throws([&] { bare.Encrypt(data, data, 25); }), "Object not Initialized");
    EXPECT_EQ(Throws([&] { bare.Decrypt(data, data, 0); }), "Object not Initialized");
    EXPECT_EQ(Throws([&] { bare.EncryptBlock(data, data); }), "Object not Initialized");
    // The null key and both lengths of 20 are all wrong; each following line mends one of them to
    // reach the next check.
    EXPECT_EQ(Throws([&] { bare.Init(nullptr, nullptr, 20, 20); }), "Empty key");
    EXPECT_EQ(Throws([&] { bare.Init(key, nullptr, 20, 20); }), "Incorrect key length");
    EXPECT_EQ(Throws([&] { bare.Init(key, nullptr, 24, 20); }), "Incorrect block length");
    // 24 bytes would be a fine size, so this shows that the refused Init calls left the object
    // uninitialized.
    EXPECT_EQ(Throws([&] { bare.Encrypt(data, data, 24); }), "Object not Initialized");
    bare.Init(key, nullptr, 24, 24);
    // 0 and -24 are multiples of 24 by arithmetic, so a remainder test alone would let them
    // through; they must be refused as well.
    for (int n : {0, 25, 23, -24}) {
        // The 0x5A marks the output, to show that a refused call has not written its first byte.
        std::uint8_t out[32] = {0x5A};
        EXPECT_EQ(Throws([&] { bare.Encrypt(data, out, n); }), "Data not multiple of Block Size") << n;
        EXPECT_EQ(Throws([&] { bare.Decrypt(data, out, n); }), "Data not multiple of Block Size") << n;
        EXPECT_EQ(out[0], 0x5A);
    }
    // The same object still works after the refused calls, here with input and output in one
    // buffer.
    EXPECT_EQ(Throws([&] { bare.Encrypt(data, data, 24); }), "nothing");
}

}  // namespace
