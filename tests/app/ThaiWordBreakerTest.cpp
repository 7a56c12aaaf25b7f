// The word breaker with its lexicon file beside the data folder, and the Thai
// language object that loads it.
#include "app/text/ThaiWordBreaker.h"

#include "app/text/LanguageSupport.h"
#include "tools/writers/LexiconWriter.h"

#include "platform/win/Win.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Puts a lexicon file where the program looks for it and runs the word breaker, the lexicon class
// and the Thai language object on it. The fixture makes the data folder, from which the path is
// seen, and removes the file after each test so that the next one starts without it. The last test
// works on the global g_thaiWordBreaker instead of a breaker of its own.
const char kFile[] = "ftwrk.lex";  // "..\ftwrk.lex" seen from the data folder
const std::vector<std::string> kWords = {"\xA1\xA2", "\xA4\xA7", "\xA1\xA2\xA4"};
const char kTwoWords[] = "\xA1\xA2\xA4\xA7";

class ThaiWordBreakerTest : public ::testing::Test {
protected:
    void SetUp() override { CreateDirectoryA("data", nullptr); }
    void TearDown() override { std::remove(kFile); }
    static void WriteFile(const std::vector<std::uint8_t>& bytes) {
        FILE* f = std::fopen(kFile, "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    static std::vector<int> Segment(CThaiWordBreaker& breaker, const char* text) {
        // Nine bytes hold the eight lengths asked for and a closing zero.
        std::uint8_t out[9] = {};
        const int n = breaker.Segment(text, 0, out, 8, 0);
        return std::vector<int>(out, out + n);
    }
};

TEST_F(ThaiWordBreakerTest, SegmentLoadsTheLexiconItself) {
    WriteFile(WriteLexicon(kWords));
    CThaiWordBreaker breaker;
    // Nothing calls Load before this. The three-byte word would leave A7 alone, so the text splits
    // into 2 and 2.
    EXPECT_EQ(Segment(breaker, kTwoWords), (std::vector<int>{2, 2}));
    ASSERT_NE(breaker.GetLexicon(), nullptr);
    EXPECT_TRUE(breaker.GetLexicon()->IsWord("\xA1\xA2\xA4"));
    EXPECT_EQ(breaker.GetClass(0xA1), 0x20001u);
    EXPECT_TRUE(breaker.HasClass('.', 0x4));
    EXPECT_TRUE(breaker.CanJoin(0xA1, 0xD4, 0));
}

TEST_F(ThaiWordBreakerTest, MissingOrDamagedFileGivesNoSegments) {
    CThaiWordBreaker breaker;
    EXPECT_TRUE(breaker.Load());  // the lexicon object exists, without words
    EXPECT_FALSE(breaker.GetLexicon()->HasPacked());
    EXPECT_TRUE(Segment(breaker, kTwoWords).empty());
    std::vector<std::uint8_t> bytes = WriteLexicon(kWords);
    // One flipped bit leaves the words themselves intact, yet the whole file must be refused.
    bytes[268] ^= 1;  // check field
    WriteFile(bytes);
    EXPECT_TRUE(Segment(breaker, kTwoWords).empty());
    EXPECT_FALSE(breaker.GetLexicon()->HasPacked());
    // A good file is taken at the next call.
    WriteFile(WriteLexicon(kWords));
    EXPECT_EQ(Segment(breaker, kTwoWords), (std::vector<int>{2, 2}));
}

TEST_F(ThaiWordBreakerTest, WrittenLexiconReadsBack) {
    CLexicon built;
    for (const std::string& w : kWords) built.Insert(reinterpret_cast<const std::uint8_t*>(w.data()), w.size());
    EXPECT_FALSE(built.Write(kFile));  // nothing packed yet
    built.Pack();
    ASSERT_TRUE(built.Write(kFile));
    CLexicon read;
    ASSERT_TRUE(read.Read(CThaiWordBreaker::kLexiconFile));
    // The comparison is byte for byte, so Pack and the test's writer have to agree on the layout.
    EXPECT_EQ(read.FileBytes(), WriteLexicon(kWords));
    EXPECT_FALSE(read.Read("missing.lex"));
    // A failed read also drops the words of the read before it.
    EXPECT_FALSE(read.HasPacked());
}

TEST_F(ThaiWordBreakerTest, ThaiLanguageLoadsTheProgramsLexicon) {
    WriteFile(WriteLexicon(kWords));
    // The file must exist before this line, because the object loads the lexicon while it is
    // constructed.
    CLanguageSupportThai thai;
    EXPECT_TRUE(thai.m_lexiconLoaded);
    ASSERT_NE(g_thaiWordBreaker.GetLexicon(), nullptr);
    EXPECT_TRUE(g_thaiWordBreaker.GetLexicon()->IsWord("\xA4\xA7"));
}

}  // namespace
