// The word-break lexicon: building and packing the trie, the file's header
// check, lookups in packed arrays made by the lexicon and by the writer.
#include "app/text/Lexicon.h"
#include "tools/writers/LexiconWriter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the trie lexicon from four sides: the packed bytes, agreement with the writer's
// PackLexiconWords and WriteLexicon, the reading of whole and damaged files, and longest-word
// lookups. Words go in through Insert, Pack turns the trie into one byte array, and lookups then
// work on that array, whether it was packed here or read from a file. Pack closes the lexicon to
// further words, so inserting has to come first.
std::vector<std::uint8_t> Bytes(const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

// The length is passed on its own, so the lexicon needs no terminating zero. The result is true
// only for a word that was stored and is new.
bool Insert(CLexicon& lexicon, const std::string& word) {
    return lexicon.Insert(reinterpret_cast<const std::uint8_t*>(word.data()), word.size());
}

// Results of Insert are dropped, so a refused word would show up only in the later checks. Pack
// comes last because Insert refuses words after it.
void Build(CLexicon& lexicon, const std::vector<std::string>& words) {
    for (const std::string& w : words) Insert(lexicon, w);
    lexicon.Pack();
}

int Longest(const std::vector<std::uint8_t>& packed, const std::string& text) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.c_str());
    return LongestWordAt(packed, p, p + text.size());
}

TEST(LexiconTest, PackingAbAndAbcGivesTheRootBlockAndOneChain) {
    // The first four bytes are the root block. The chain after it holds the three nodes a, b and
    // c, with a 2 after b and after c, where "ab" and "abc" end.
    const std::vector<std::uint8_t> expected = {0x00, 0x00, 0x04, 0x40, 3, 'a', 'b', 2, 'c', 2};
    CLexicon lexicon;
    Build(lexicon, {"ab", "abc"});
    EXPECT_EQ(lexicon.Packed(), expected);
    EXPECT_EQ(lexicon.Pack(), 10u);  // packed once
    EXPECT_EQ(lexicon.WordCount(), 2u);
    EXPECT_EQ(lexicon.NodeCount(), 3u);
    // The words are given in the other order here, and the bytes must not depend on it.
    EXPECT_EQ(PackLexiconWords({"abc", "ab"}), expected);
}

TEST(LexiconTest, InsertCountsNewWordsAndRefusesWhatCannotBeStored) {
    CLexicon lexicon;
    EXPECT_TRUE(Insert(lexicon, "abc"));
    // A prefix of a stored word adds a word but no node: the counts below are 2 words on 3 nodes.
    EXPECT_TRUE(Insert(lexicon, "ab"));
    EXPECT_FALSE(Insert(lexicon, "abc"));
    EXPECT_FALSE(Insert(lexicon, ""));
    EXPECT_FALSE(Insert(lexicon, "a\x05"));  // below 32: a chain's flag byte
    EXPECT_EQ(lexicon.WordCount(), 2u);
    EXPECT_EQ(lexicon.NodeCount(), 3u);
    lexicon.Pack();
    // The word is well formed and new, so only the earlier Pack can be the reason for refusing it.
    EXPECT_FALSE(Insert(lexicon, "abd"));
    EXPECT_FALSE(lexicon.IsWord("abd"));
}

// Word sets that reach every body shape: siblings at each depth, chains that
// end in a leaf or go on into a list, chains longer than 31 nodes, words that
// are prefixes of others, and bytes of 0x80 and above.
const std::vector<std::vector<std::string>> kWordSets = {
    {"ab", "abc"},
    {"a", "b", "c"},
    {"abcdef", "abxy", "abxz", "q"},
    {"car", "card", "care", "cart", "cat", "dog", "do"},
    {std::string(40, 'k'), std::string(31, 'k') + "m", "kk"},
    {"\xB5\xD2", "\xB5\xD2\xA1", "\xC5\xC1", "\xA1\xC5\xC1", "\xC3\xE9\xD2\xB9", "\xC3\xE9\xD2\xB9\xA4\xE9\xD2"},
};

TEST(LexiconTest, LexiconAndWriterPackAlikeAndFindEveryWord) {
    for (const auto& words : kWordSets) {
        SCOPED_TRACE(words.front());
        CLexicon lexicon;
        Build(lexicon, words);
        EXPECT_EQ(lexicon.Packed(), PackLexiconWords(words));
        CLexicon read;
        const std::vector<std::uint8_t> file = WriteLexicon(words);
        ASSERT_TRUE(read.ReadBytes(file.data(), file.size()));
        EXPECT_EQ(read.FileBytes(), file);
        EXPECT_EQ(lexicon.FileBytes(), file);
        for (const std::string& w : words) {
            EXPECT_TRUE(read.IsWord(w.c_str())) << w;
            // Proper prefixes must be found only if they are words themselves: of "card", "car" is
            // stored in the fourth set, while "c" and "ca" are not.
            for (std::size_t n = 1; n < w.size(); ++n) {
                const std::string prefix = w.substr(0, n);
                bool stored = false;
                for (const std::string& other : words) stored = stored || other == prefix;
                EXPECT_EQ(read.IsWord(prefix.c_str()), stored) << prefix;
            }
            // The exclamation mark is 33, a byte that may be stored, so the lookup fails for want
            // of a branch and not because of the byte's value.
            EXPECT_FALSE(read.IsWord((w + "!").c_str()));
        }
        EXPECT_FALSE(read.IsWord(""));
    }
}

TEST(LexiconTest, HeaderCheckAndSizesRefuseDamagedFiles) {
    const std::vector<std::uint8_t> file = WriteLexicon({"car", "card", "dog"});
    CLexicon lexicon;
    ASSERT_TRUE(lexicon.ReadBytes(file.data(), file.size()));
    // Tries each shorter length, from 0 to one byte less than the file. The lexicon held a good
    // array before the loop, so a refused read must also drop the earlier contents.
    for (std::size_t n = 0; n < file.size(); ++n) {
        EXPECT_FALSE(lexicon.ReadBytes(file.data(), n)) << n;
        EXPECT_FALSE(lexicon.HasPacked());
    }
    std::vector<std::uint8_t> badCheck = file;
    ++badCheck[268];
    EXPECT_FALSE(lexicon.ReadBytes(badCheck.data(), badCheck.size()));
    EXPECT_FALSE(lexicon.HasPacked());
    EXPECT_FALSE(lexicon.IsWord("car"));
    std::vector<std::uint8_t> hugeSize = file;
    // The header check is left as it was, so here the size alone has to get the file refused.
    hugeSize[275] = 0x7F;
    EXPECT_FALSE(lexicon.ReadBytes(hugeSize.data(), hugeSize.size()));
}

TEST(LexiconTest, LongestWordAtFindsTheLongestStoredPrefix) {
    CLexicon lexicon;
    Build(lexicon, {"car", "card", "cards", "do"});
    // In "cardx" the walk passes "car" and "card", finds no branch for x and gives 4. "ca" gives 0
    // because no word ended on the way, while an empty text gives 1000, which keeps it apart from
    // a text without a match.
    const struct {
        std::string text;
        int expected;
    } cases[] = {
        {"cardsx", 5}, {"cardx", 4}, {"carx", 3}, {"cax", 0}, {"ca", 0},
        {"dot", 2}, {"x", 0}, {"", 1000}, {"cards", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(Longest(lexicon.Packed(), c.text), c.expected) << c.text;
    // The text ends at its zero byte or its end, whichever comes first.
    const char text[] = "card\0s";
    // The zero byte stops the first walk at 4 although the end lies at 6. In the second the end at
    // 3 cuts "card" down to "car". The third starts on the zero and counts as empty.
    const auto* p = reinterpret_cast<const std::uint8_t*>(text);
    EXPECT_EQ(LongestWordAt(lexicon.Packed(), p, p + 6), 4);
    EXPECT_EQ(LongestWordAt(lexicon.Packed(), p, p + 3), 3);
    EXPECT_EQ(LongestWordAt(lexicon.Packed(), p + 4, p + 6), 1000);
}

TEST(LexiconTest, WalksOfDamagedArraysEndInsideTheArray) {
    // Offsets past the end, a chain count of 0, a missing terminator.
    const std::vector<std::vector<std::uint8_t>> arrays = {
        {0x3F, 0xFF, 0xFF, 0x40}, {0x00, 0x00, 0x04, 0x40, 0, 'a'}, {0x00, 0x00, 0x03, 'a'},
        {0x00, 0x00, 0x04, 0x40, 5, 'a', 'b'}, {},
    };
    for (const auto& packed : arrays) {
        EXPECT_EQ(Longest(packed, "abab"), 0);
        // Steps go on after the first miss, and a walk that has failed must stay failed.
        CLexiconWalk walk(packed);
        for (std::uint8_t c : Bytes("abab")) walk.Step(c);
        EXPECT_FALSE(walk.EndsWord());
    }
}

}  // namespace
