/*
 * Turns a word list into a packed trie with a header in front. Sorted first drops empty and
 * repeated words and orders the rest by byte, so that the words sharing a prefix form one
 * contiguous range and no tree has to be built. Packer then walks those ranges, List and Body
 * calling each other to append the bytes. The header's node count is worked out separately, from
 * neighbouring words.
 */
#include "tools/writers/LexiconWriter.h"

#include "tools/writers/ByteWriter.h"
#include <algorithm>
#include <cstddef>

namespace {

// Words sorted byte-wise; a trie node is a prefix, its subtree the range of
// words that share it.
struct Range {
    std::size_t lo, hi;  // words[lo..hi) share the first depth bytes
    std::size_t depth;
};

class Packer {
public:
    explicit Packer(const std::vector<std::string>& words) : m_words(words) {}

    std::vector<std::uint8_t> Pack() {
        List({0, m_words.size(), 0}, false);
        return m_out;
    }

private:
    // The children of a prefix: one range per next byte.
    std::vector<Range> Children(const Range& r) const {
        std::vector<Range> out;
        for (std::size_t i = r.lo; i < r.hi;) {
            // A word that ends at this prefix has no next byte and is skipped. For "a", "ab", "ac"
            // at depth 1 the children are the ranges of "ab" and "ac".
            if (m_words[i].size() <= r.depth) {
                ++i;
                continue;
            }
            const char c = m_words[i][r.depth];
            std::size_t j = i;
            while (j < r.hi && m_words[j].size() > r.depth && m_words[j][r.depth] == c) ++j;
            out.push_back({i, j, r.depth + 1});
            i = j;
        }
        return out;
    }
    // The shortest word of a range sorts first and duplicates are gone, so only words[lo] can
    // equal the prefix.
    bool IsWord(const Range& r) const { return m_words[r.lo].size() == r.depth; }
    std::uint8_t Char(const Range& r) const { return static_cast<std::uint8_t>(m_words[r.lo][r.depth - 1]); }

    // Reserves three bytes per child and a closing byte, then appends the bodies and fills in
    // where each starts. The closing byte has 0x40 set, which the mask keeps out of the offsets'
    // first bytes. A leaf's list is the closing byte alone.
    void List(const Range& owner, bool ownerEnds) {
        const std::vector<Range> kids = Children(owner);
        const std::uint8_t flag = ownerEnds ? 0x80 : 0;
        const std::size_t table = m_out.size();
        m_out.resize(table + 3 * kids.size(), 0);
        m_out.push_back(static_cast<std::uint8_t>(0x40 | flag));
        for (std::size_t k = 0; k < kids.size(); ++k) {
            const std::size_t at = m_out.size();
            // Offsets count from the start of the array and have 22 bits, so the array must stay
            // under 4 MB. Position 0x012345 is stored as 01 23 45, or 81 23 45 when the owner ends
            // a word.
            m_out[table + 3 * k] = static_cast<std::uint8_t>(flag | ((at >> 16) & 0x3F));
            m_out[table + 3 * k + 1] = static_cast<std::uint8_t>(at >> 8);
            m_out[table + 3 * k + 2] = static_cast<std::uint8_t>(at);
            Body(kids[k], kids.size() == 1);
        }
    }

    void Body(const Range& node, bool onlyChild) {
        std::vector<Range> chain{node};
        // A chain length of at most 31 stays below the lowest word byte, 32, so a reader can tell
        // it from the character that starts a single body.
        while (onlyChild && chain.size() < 31) {
            const std::vector<Range> next = Children(chain.back());
            if (next.size() != 1) break;
            chain.push_back(next[0]);
        }
        if (chain.size() == 1) {
            m_out.push_back(Char(node));
            List(node, IsWord(node));
            return;
        }
        // The word "cat" alone packs to 00 00 04 40, then 03 'c' 'a' 't' 02.
        m_out.push_back(static_cast<std::uint8_t>(chain.size()));
        const bool goesOn = !Children(chain.back()).empty();
        for (std::size_t i = 0; i < chain.size(); ++i) {
            m_out.push_back(Char(chain[i]));
            // 2 marks the end of a word and 4, on the last character, a list that follows. The
            // byte is left out when zero; its values are below 32, so it cannot pass for the next
            // character.
            int flag = IsWord(chain[i]) ? 2 : 0;
            if (i + 1 == chain.size() && goesOn) flag |= 4;
            if (flag) m_out.push_back(static_cast<std::uint8_t>(flag));
        }
        if (goesOn) List(chain.back(), IsWord(chain.back()));
    }

    // Held by reference: the words must outlive the packer and be sorted without duplicates.
    const std::vector<std::string>& m_words;
    std::vector<std::uint8_t> m_out;
};

std::vector<std::string> Sorted(const std::vector<std::string>& words) {
    std::vector<std::string> out;
    for (const std::string& w : words) {
        if (!w.empty()) out.push_back(w);
    }
    const auto byteLess = [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is
            // signed.
            return static_cast<std::uint8_t>(x) < static_cast<std::uint8_t>(y);
        });
    };
    std::sort(out.begin(), out.end(), byteLess);
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

std::vector<std::uint8_t> PackLexiconWords(const std::vector<std::string>& words) {
    return Packer(Sorted(words)).Pack();
}

std::vector<std::uint8_t> WriteLexicon(const std::vector<std::string>& words) {
    const std::vector<std::string> sorted = Sorted(words);
    // Nodes are the distinct non-empty prefixes: each word adds the bytes it
    // does not share with the word before it.
    std::uint32_t nodes = 0;
    // For "car" and "cat" this adds 3, then 1, giving 4 nodes.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        std::size_t common = 0;
        if (i > 0) {
            const std::string& a = sorted[i - 1];
            while (common < a.size() && common < sorted[i].size() && a[common] == sorted[i][common]) ++common;
        }
        nodes += static_cast<std::uint32_t>(sorted[i].size() - common);
    }
    const auto wordCount = static_cast<std::uint32_t>(sorted.size());
    const std::vector<std::uint8_t> packed = Packer(sorted).Pack();
    ByteWriter w;
    w.Raw(std::vector<std::uint8_t>(256, 0).data(), 256);
    w.U8(255);
    w.U8(2);
    w.U8(2);
    w.U8(0);
    w.U32(wordCount);
    w.U32(nodes);
    w.U32(nodes + 2 * wordCount);
    w.U32(static_cast<std::uint32_t>(packed.size()));
    w.U32(1);
    w.Raw(packed.data(), packed.size());
    return w.Take();
}
