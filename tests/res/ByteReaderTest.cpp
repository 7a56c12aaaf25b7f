// The bounded reader: values, fields, sub-readers and the sticky failure.
#include "res/core/ByteReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

TEST(ByteReader, LittleEndianValuesAndStickyFailure) {
    const std::uint8_t bytes[] = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF};
    ByteReader r(bytes, sizeof bytes);
    EXPECT_EQ(r.U8(), 0x01);
    EXPECT_EQ(r.U16(), 0x1234);
    EXPECT_EQ(r.U32(), 0x12345678u);
    EXPECT_FALSE(r.Failed());
    EXPECT_EQ(r.U16(), 0u);  // one byte left: nothing is read
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.U8(), 0u);   // stays failed even where a byte would fit
    EXPECT_EQ(r.Remaining(), 1u);
}

TEST(ByteReader, FieldsStopAtNulAndNeverPassTheField) {
    const char bytes[] = "ab\0cdefgh";
    ByteReader r(bytes, 9);
    EXPECT_EQ(r.Str(4), "ab");
    EXPECT_EQ(r.Str(5), "defgh");  // no NUL inside: the whole field
    EXPECT_EQ(r.Str(1), "");
    EXPECT_TRUE(r.Failed());
}

TEST(ByteReader, SubReaderIsBoundedAndAdvancesTheParent) {
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5};
    ByteReader r(bytes, sizeof bytes);
    ByteReader sub = r.Sub(2);
    EXPECT_EQ(sub.U16(), 0x0201);
    EXPECT_EQ(sub.U8(), 0);
    EXPECT_TRUE(sub.Failed());
    EXPECT_FALSE(r.Failed());
    EXPECT_EQ(r.U8(), 3);
    ByteReader tooLong = r.Sub(3);
    EXPECT_TRUE(tooLong.Failed());
    EXPECT_TRUE(r.Failed());
    std::uint8_t out[2] = {9, 9};
    ByteReader c(bytes, 1);
    EXPECT_FALSE(c.Bytes(out, 2));
    EXPECT_EQ(out[0], 9);
}

// Whole or in pieces (a destination just past the source's page offset), the copy is memcpy's.
TEST(ByteReader, CopyBytesCopiesEveryByteAtAnyOffset) {
    std::vector<unsigned char> source(16384 + 4096), target(16384 + 8192);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<unsigned char>(i * 7 + i / 251);
    const unsigned char* from = source.data() + 78;
    const auto sourceOffset = reinterpret_cast<std::uintptr_t>(from) & 4095u;
    for (std::size_t past : {0, 1, 16, 63, 64, 100}) {
        for (std::size_t n : {0, 1, 2047, 2048, 2049, 5000, 16384}) {
            SCOPED_TRACE(testing::Message() << past << " " << n);
            const auto targetOffset = reinterpret_cast<std::uintptr_t>(target.data()) & 4095u;
            unsigned char* to = target.data() + ((sourceOffset + past + 4096 - targetOffset) & 4095u);
            std::fill(target.begin(), target.end(), 0xEE);
            CopyBytes(to, from, n);
            EXPECT_TRUE(std::equal(from, from + n, to));
            EXPECT_EQ(to[n], 0xEE);  // nothing past the end
            if (to != target.data()) EXPECT_EQ(to[-1], 0xEE);
        }
    }
}

}  // namespace
