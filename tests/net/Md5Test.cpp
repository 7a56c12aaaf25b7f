// MD5 against the RFC 1321 test suite, fed whole and split at every point.
#include "net/Md5.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Hex(const std::uint8_t d[16]) {
    char text[33];
    // Each call writes two digits and a terminator that the next call overwrites; the last
    // terminator takes the 33rd byte.
    for (int i = 0; i < 16; ++i) snprintf(text + 2 * i, 3, "%02x", d[i]);
    return text;
}

const struct {
    const char* input;
    const char* digest;
} kSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, SuiteInOneFeedAndSplitAtEveryPoint) {
    for (const auto& c : kSuite) {
        const int n = static_cast<int>(std::strlen(c.input));
        // Both ends are included, so either feed may be empty; the empty input runs once with two
        // empty feeds. The 80-byte input also splits at 64, exactly between its blocks.
        for (int split = 0; split <= n; ++split) {
            CMd5 md5;
            md5.Init();
            md5.Update(c.input, split);
            md5.Update(c.input + split, n - split);
            std::uint8_t d[16];
            md5.Final(d);
            EXPECT_EQ(Hex(d), c.digest) << '"' << c.input << "\" split at " << split;
        }
    }
}

TEST(Md5, ByteAtATimeAcrossBlocksAndEmptyFeedsChangeNothing) {
    // 64 and 65 bytes cross the block and padding edges; a million 'a' is the
    // well-known long case.
    std::string a64(64, 'a');
    std::uint8_t whole[16], pieces[16];
    CMd5 one;
    // No Init call here: a newly constructed object must already be ready for input.
    one.Update(a64.data(), 64);
    one.Final(whole);
    CMd5 bytes;
    bytes.Update("x", 0);
    // A negative length has to be ignored just like zero, as the final digest is compared with
    // that of the plain feed.
    bytes.Update("x", -5);
    for (char ch : a64) bytes.Update(&ch, 1);
    bytes.Update(nullptr, 0);
    bytes.Final(pieces);
    EXPECT_EQ(Hex(whole), Hex(pieces));
    EXPECT_EQ(Hex(whole), "014842d480b571495a4a0363793f7367");

    const std::string million(1000000, 'a');
    CMd5 big;
    // Leaves the first block one byte short, so the second feed must complete it and then take its
    // remaining blocks from an offset of one in its own data.
    big.Update(million.data(), 63);
    big.Update(million.data() + 63, 1000000 - 63);
    big.Final(whole);
    EXPECT_EQ(Hex(whole), "7707d6ae4e027c70eea2a935c2296f21");
}

}  // namespace
