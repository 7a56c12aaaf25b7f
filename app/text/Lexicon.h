// The word-break lexicon: a character trie of the words, built by Insert and
// packed once into the byte array that the file carries and lookups walk.
// Reading and writing by file name go through the file system
// (LexiconFile.cpp); everything else here uses the standard library only.
//
// File: 256 zero bytes, 255, 2, 2, 0, u32 word count, u32 node count,
// u32 check (node count + 2 x word count), u32 packed size, u32 1 (valid),
// then the packed array.
//
// Packed array, the root list block first (offsets from its start):
// - list block: n entries of 3 bytes (22-bit body offset, high bits first,
//   in the low six bits of the first byte), then a terminator 0x40; bit 0x80
//   of each entry and of the terminator is set when the owner ends a word;
// - single body: the character, then the list block of its children (a leaf
//   has the terminator 0xC0 alone);
// - chain body: a count n (2..31), then per node its character, followed by a
//   flag byte (below 32) when the node ends a word (2) or it is the last one
//   and the chain goes on (4); a chain that goes on is followed by the list
//   block of the node after it.
// Bodies follow their list block depth first. Characters are 32 or above.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CLexicon {
public:
    static constexpr std::size_t kHeaderSize = 280;
    static constexpr std::uint32_t kMaxOffset = 0x3FFFFF;  // 22 bits
    static constexpr std::size_t kMaxChain = 31;

    CLexicon();
    ~CLexicon();
    CLexicon(const CLexicon&) = delete;
    CLexicon& operator=(const CLexicon&) = delete;

    // Header and packed array from the file (a name relative to the data
    // folder). A refused file leaves no packed array.
    bool Read(const char* fileName);
    // Replaces the file with the header and the packed array; true only when
    // every byte was written. Nothing is written before Pack.
    bool Write(const char* fileName) const;
    // The same over bytes in memory: a file shorter than its header and
    // packed size, or whose check field does not match, is refused.
    bool ReadBytes(const std::uint8_t* data, std::size_t size);
    // Header and packed array as the file holds them (empty before Pack).
    std::vector<std::uint8_t> FileBytes() const;

    // Adds a word to the building trie: true when it is new. Empty words,
    // bytes below 32 (the packing's flag bytes) and words given after Pack
    // are refused.
    bool Insert(const std::uint8_t* word, std::size_t length);
    // Packs the building trie once and returns the packed size; a second call
    // returns the existing size. 0 when the array would pass 22-bit offsets.
    std::size_t Pack();

    // Exact lookup of a zero-terminated text.
    bool IsWord(const char* text) const;
    bool IsWord(const std::uint8_t* text, std::size_t length) const;

    bool HasPacked() const { return !m_packed.empty(); }
    const std::vector<std::uint8_t>& Packed() const { return m_packed; }
    std::uint32_t WordCount() const { return m_wordCount; }
    std::uint32_t NodeCount() const { return m_nodeCount; }
    std::uint32_t PackedSize() const { return static_cast<std::uint32_t>(m_packed.size()); }

    struct Node;  // of the building trie

private:
    void Clear();
    void FillHeader();

    std::unique_ptr<Node> m_root;  // first root sibling; null in a read lexicon
    std::uint32_t m_wordCount = 0;
    std::uint32_t m_nodeCount = 0;
    std::vector<std::uint8_t> m_packed;
    std::uint8_t m_header[kHeaderSize] = {};
};

// A walk down the packed array, one text byte a step. Every read is checked
// against the array, so a damaged array only ends the walk.
class CLexiconWalk {
public:
    explicit CLexiconWalk(const std::vector<std::uint8_t>& packed) : m_packed(packed) {}
    // Follows the byte; false (and the walk is over) when no word goes on so.
    bool Step(std::uint8_t c);
    // The bytes stepped so far are a word.
    bool EndsWord() const { return m_endsWord; }

private:
    enum class At { List, Chain, Leaf };
    bool Arrive(std::size_t flagPos, std::size_t nodesLeft);

    const std::vector<std::uint8_t>& m_packed;
    At m_at = At::List;
    std::size_t m_pos = 0;        // list block, or next chain character
    std::size_t m_chainLeft = 0;  // chain nodes after the current one
    bool m_endsWord = false;
};

// Length of the longest word of the packed array that starts at pos and ends
// before end; 1000 at the end of the text (pos at end or at a zero byte).
int LongestWordAt(const std::vector<std::uint8_t>& packed, const std::uint8_t* pos, const std::uint8_t* end);
