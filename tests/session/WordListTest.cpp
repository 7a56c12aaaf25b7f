// The unwanted-word list of "manner.txt".
#include "session/tables/WordList.h"

#include "app/config/ClientInfo.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

namespace {

void WriteDataFile(const char* name, const std::string& text) {
    std::filesystem::create_directories("data");
    std::ofstream(std::string("data/") + name, std::ios::binary) << text;
}

// Three of the five lines count: those with only spaces or a tab are dropped. The leading blank of
// " bad" belongs to the word, so "bad" alone does not match while "so bad" does. The hash after
// "Ogre" is not part of the word.
TEST(WordList, WordsMatchAnywhereWithoutCaseAndKeepTheirBlanks) {
    WriteDataFile("manner_a.txt", "abc\r\n   \r\n\t\r\n bad\r\nOgre#\r\n");
    CWordList list;
    ASSERT_TRUE(list.LoadFile("manner_a.txt"));
    EXPECT_EQ(list.Count(), 3u);
    struct Case {
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"xABCy", true}, {"ABC", true},  {"ab", false},    {"", false},
        {"bad", false},  // the word is " bad"
        {"so bad", true}, {"an OGRE", true}, {"og re", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.ContainsListedWord(c.text), c.found) << c.text;
        EXPECT_EQ(list.HasNoListedWord(c.text), !c.found) << c.text;
    }
}

// In code page 949 the bytes \xB0\xA1 form one character, so a search may not start at its second
// byte. The same word is found when \xA1 stands at the start of the text.
TEST(WordList, WordsStartOnlyAtCharacterStarts) {
    const int saved = g_codePage;
    g_codePage = 949;
    // The word "\xA1" + "b" is the trail byte of "\xB0\xA1" and the next letter.
    WriteDataFile("manner_b.txt", "\xA1" "b\r\n");
    CWordList list;
    ASSERT_TRUE(list.LoadFile("manner_b.txt"));
    EXPECT_FALSE(list.ContainsListedWord("\xB0\xA1" "b"));
    EXPECT_TRUE(list.ContainsListedWord("\xA1" "b"));
    // Upper-case bytes inside a two-byte character are not lower-cased.
    char text[] = "\xB0" "AB";
    EXPECT_STREQ(LowerCaseText(text), "\xB0" "Ab");
    g_codePage = saved;
}

TEST(WordList, MissingFileKeepsTheListAndAClearedReloadDoesNotDouble) {
    WriteDataFile("manner_c.txt", "abc\r\n");
    CWordList list;
    EXPECT_FALSE(list.LoadFile("no_such_manner.txt"));
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FALSE(list.ContainsListedWord("abc"));
    ASSERT_TRUE(list.LoadFile("manner_c.txt"));
    ASSERT_TRUE(list.LoadFile("manner_c.txt"));
    EXPECT_EQ(list.Count(), 2u);  // a load appends
    EXPECT_TRUE(list.ContainsListedWord("abc"));
    // Loading never empties the list itself, so a reload without this call would hold "abc" more
    // than once.
    list.Clear();
    ASSERT_TRUE(list.LoadFile("manner_c.txt"));
    EXPECT_EQ(list.Count(), 1u);
    // The word sits after 100000 other characters, so the search must not stop at a fixed text
    // length.
    EXPECT_TRUE(list.ContainsListedWord(std::string(100000, 'x').append("abc").c_str()));
}

}  // namespace
