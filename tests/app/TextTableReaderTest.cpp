// The "#" text-table format in each read mode, from bytes in memory.
#include "app/text/TextTableReader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Feeds byte strings to CTextTableReader and compares the resulting field list for each read mode,
// then checks how long fields live and how reading stops at a given length. The table cases go
// through Read, which copies the fields into strings while its reader is still alive, since the
// pointers lead into buffers the reader holds.
struct Case {
    const char* text;
    int mode;
    std::vector<const char*> fields;  // "~" stands for a null entry
};

std::vector<std::string> Read(const Case& c) {
    CTextTableReader reader;
    std::vector<const char*> fields;
    reader.ReadTableText(fields, c.text, std::string(c.text).size(), c.mode);
    std::vector<std::string> out;
    // A std::string cannot be built from a null pointer, so a null entry is turned into text
    // first.
    for (const char* f : fields) out.push_back(f ? f : "~");
    return out;
}

TEST(TextTableReaderTest, SplitsFieldsByMode) {
    // In mode 0 only "#" closes a field, so "a#b\r\n" gives a alone; in mode 1 the line end closes
    // b as well. Mode 2 adds a null after each field.
    const Case cases[] = {
        {"12#apple#\r\n", 0, {"12", "apple"}},
        {"12#apple#\r\n", 1, {"12", "apple"}},
        {"12#apple#\r\n", 2, {"12", "~", "apple", "~"}},
        {"line one\r\nline two\r\n", 0, {}},
        {"line one\r\nline two\r\n", 1, {"line one", "line two"}},
        {"a#b\r\n", 0, {"a"}},
        {"a#b\r\n", 1, {"a", "b"}},
        {"//x#y#\r\nz#\r\n", 0, {"z"}},
        {"//x#y#\r\nz#\r\n", 2, {"z", "~"}},
        {"a#//b#c#\r\nd#", 1, {"a", "d"}},
        {"#\r\n\r\n", 0, {""}},
        {"#\r\n\r\n", 2, {"", "~"}},
        {"a#b", 1, {"a"}},
        {" x #", 0, {" x "}},
        {"a//b#\nc\n#", 1, {"a//b", ""}},  // bare line feeds end no field and lose their text
        {"", 1, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> want(c.fields.begin(), c.fields.end());
        EXPECT_EQ(Read(c), want) << "mode " << c.mode << " text " << c.text;
    }
}

TEST(TextTableReaderTest, FieldsLiveUntilFreeBuffers) {
    CTextTableReader reader;
    std::vector<const char*> first, second;
    reader.ReadTableText(first, "one#", 4, 0);
    reader.ReadTableText(second, "two#", 4, 0);
    EXPECT_STREQ(first[0], "one");  // a later read keeps the earlier buffer
    EXPECT_EQ(reader.BufferCount(), 2u);
    reader.FreeBuffers();
    EXPECT_EQ(reader.BufferCount(), 0u);
}

TEST(TextTableReaderTest, EveryCutOfATableStaysInsideIt) {
    const std::string table = "// head#x#\r\n1#one#\r\n2#t\xb0\xa1o#\r\n#\r\n//\r\nlast#";
    for (std::size_t n = 0; n <= table.size(); ++n) {
        for (int mode = 0; mode < 3; ++mode) {
            CTextTableReader reader;
            std::vector<const char*> fields;
            // The string goes on past n, so a read beyond the cut would pick up more text.
            reader.ReadTableText(fields, table.data(), n, mode);
            std::size_t bytes = 0;
            for (const char* f : fields)
                if (f) bytes += std::string(f).size() + 1;
            // A field costs its length plus the byte that ended it: "1#one#" gives 2 + 4 = 6 of 6
            // bytes.
            EXPECT_LE(bytes, n) << "cut " << n << " mode " << mode;
        }
    }
}

}  // namespace
