// Text tables read through the file system.
#include "app/text/TextTableReader.h"

#include "tools/writers/TextTableWriter.h"

#include "platform/win/Win.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <string>

namespace {

// Checks ReadTableFile against the disk. A missing file must return false and still empty the
// caller's list, and a table written under the data folder must be found by its bare name.
TEST(TextTableFileTest, ReadsAFileAndEmptiesTheListWithoutOne) {
    CTextTableReader reader;
    std::vector<const char*> fields = {"left over"};
    EXPECT_FALSE(reader.ReadTableFile(fields, "no such table.txt", 0));
    EXPECT_TRUE(fields.empty());

    CreateDirectoryA("data", nullptr);
    const char path[] = "data\\TextTableFileTest.txt";
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    const std::string bytes = WriteTextTable({{"// comment"}, {"1", "one"}, {"2", "two"}});
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    EXPECT_TRUE(reader.ReadTableFile(fields, "TextTableFileTest.txt", 0));
    std::remove(path);
    // The fields are 1, one, 2 and two; the comment row yields none.
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_STREQ(fields[3], "two");
}

}  // namespace
