/*
 * Stores a set of byte words as a tree and packs it into one byte array that is searched as it
 * stands. Insert builds the tree and Pack writes it through Packer; after that Insert refuses
 * words until Clear. ReadBytes fills the packed form directly, without a tree, and FileBytes
 * returns it behind its header. IsWord and LongestWordAt follow the packed bytes through
 * CLexiconWalk, so inserted words are found only after Pack. Packer and walker must agree on each
 * flag and offset.
 */
#include "app/text/Lexicon.h"

#include "res/core/ByteReader.h"
#include <cstring>

// "car" and "cat" take four nodes: c, its child a, then r with t as its sibling.
struct CLexicon::Node {
    std::uint8_t character = 0;
    bool endsWord = false;
    std::unique_ptr<Node> next;   // siblings in ascending byte order
    std::unique_ptr<Node> child;  // first child
};

namespace {

// The first byte of a list entry uses its low six bits for the offset, which leaves 0x40 and 0x80
// free as marks.
constexpr std::uint8_t kTerminator = 0x40;
constexpr std::uint8_t kOwnerEndsWord = 0x80;
constexpr std::uint8_t kChainEndsWord = 2;
constexpr std::uint8_t kChainGoesOn = 4;
// Lowest byte allowed in a word. Smaller bytes in a body are chain lengths or chain flags, which
// is how the walker tells them from characters.
constexpr std::uint8_t kFirstCharacter = 32;

// Header fields.
constexpr std::size_t kWordCountAt = 260, kNodeCountAt = 264, kCheckAt = 268, kSizeAt = 272, kValidAt = 276;

// Lowest byte first on any machine: 0x0102 becomes 02 01 00 00.
void PutU32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

using Node = CLexicon::Node;

class Packer {
public:
    explicit Packer(std::vector<std::uint8_t>& out) : m_out(out) {}
    bool Ok() const { return m_ok; }

    // The list block of first and its siblings, then each sibling's body.
    void List(const Node* first, bool ownerEndsWord) {
        // The owner's end mark is stored on the list behind it. A node without children therefore
        // still gets a list, made of the terminator alone.
        const std::uint8_t flag = ownerEndsWord ? kOwnerEndsWord : 0;
        const std::size_t entries = m_out.size();
        std::size_t n = 0;
        // Three bytes per sibling are reserved now, because an offset is known only when its body
        // is about to be written.
        for (const Node* s = first; s; s = s->next.get(), ++n) m_out.insert(m_out.end(), 3, 0);
        m_out.push_back(static_cast<std::uint8_t>(kTerminator | flag));
        std::size_t i = 0;
        for (const Node* s = first; s; s = s->next.get(), ++i) {
            const std::size_t offset = m_out.size();
            if (offset > CLexicon::kMaxOffset) {
                m_ok = false;
                return;
            }
            // Looked up by index in each round, since Body grows m_out and may move its storage.
            // Offset 0x012345 is stored as 01 23 45, plus the flag.
            std::uint8_t* e = &m_out[entries + 3 * i];
            e[0] = static_cast<std::uint8_t>(flag | (offset >> 16 & 0x3F));
            e[1] = static_cast<std::uint8_t>(offset >> 8);
            e[2] = static_cast<std::uint8_t>(offset);
            Body(s, n == 1);
            if (!m_ok) return;
        }
    }

private:
    // A node alone in its list starts a chain when its only children go on
    // for at least one more node.
    void Body(const Node* node, bool alone) {
        std::vector<const Node*> run{node};
        if (alone) {
            while (run.size() < CLexicon::kMaxChain && run.back()->child && !run.back()->child->next)
                run.push_back(run.back()->child.get());
        }
        // The single word "a" packs to 00 00 04 40 61 C0: its entry, the terminator, the character
        // at offset 4 and a terminator carrying the end mark.
        if (run.size() < 2) {
            m_out.push_back(node->character);
            List(node->child.get(), node->endsWord);
            return;
        }
        // A chain saves the lists between its nodes: the lone word "cat", if kMaxChain allows
        // three nodes, has the body 03 63 61 74 02.
        m_out.push_back(static_cast<std::uint8_t>(run.size()));
        for (const Node* r : run) {
            m_out.push_back(r->character);
            const bool last = r == run.back();
            const std::uint8_t flag = static_cast<std::uint8_t>((r->endsWord ? kChainEndsWord : 0) |
                                                                (last && r->child ? kChainGoesOn : 0));
            if (flag) m_out.push_back(flag);
        }
        if (run.back()->child) List(run.back()->child.get(), run.back()->endsWord);
    }

    std::vector<std::uint8_t>& m_out;
    bool m_ok = true;
};

}  // namespace

CLexicon::CLexicon() = default;

CLexicon::~CLexicon() { Clear(); }

void CLexicon::Clear() {
    // Iteratively, so that long words cannot exhaust the stack.
    std::vector<std::unique_ptr<Node>> pending;
    if (m_root) pending.push_back(std::move(m_root));
    while (!pending.empty()) {
        std::unique_ptr<Node> n = std::move(pending.back());
        pending.pop_back();
        // Both links are taken out before n is destroyed, so its destructor has nothing left to
        // recurse into.
        if (n->next) pending.push_back(std::move(n->next));
        if (n->child) pending.push_back(std::move(n->child));
    }
    m_wordCount = m_nodeCount = 0;
    m_packed.clear();
    std::memset(m_header, 0, sizeof m_header);
}

bool CLexicon::Insert(const std::uint8_t* word, std::size_t length) {
    // Words added after packing would be missing from the packed bytes, and a loaded lexicon has
    // no tree to add to.
    if (!word || length == 0 || !m_packed.empty()) return false;
    // The whole word is checked before the tree is touched, so a refused word leaves no nodes
    // behind.
    for (std::size_t i = 0; i < length; ++i) {
        if (word[i] < kFirstCharacter) return false;
    }
    // link is the owning pointer of the current place, which makes inserting at the head, middle
    // or end of a sibling list one and the same step.
    std::unique_ptr<Node>* link = &m_root;
    Node* node = nullptr;
    for (std::size_t i = 0; i < length; ++i) {
        while (*link && (*link)->character < word[i]) link = &(*link)->next;
        if (!*link || (*link)->character != word[i]) {
            auto created = std::make_unique<Node>();
            created->character = word[i];
            // The new node takes over the rest of the list before the link is overwritten; the
            // other way round would destroy those siblings.
            created->next = std::move(*link);
            *link = std::move(created);
            ++m_nodeCount;
        }
        node = link->get();
        link = &node->child;
    }
    // A duplicate is refused and not counted again.
    if (node->endsWord) return false;
    node->endsWord = true;
    ++m_wordCount;
    return true;
}

// Packs once; later calls return the known size. An empty tree gives 0, and so does an offset
// beyond the limit, where the partial bytes are dropped and the tree stays.
std::size_t CLexicon::Pack() {
    if (!m_packed.empty()) return m_packed.size();
    if (!m_root) return 0;
    m_packed.reserve(std::size_t{m_nodeCount} * 10);
    Packer packer(m_packed);
    packer.List(m_root.get(), false);
    if (!packer.Ok()) {
        m_packed.clear();
        return 0;
    }
    m_packed.shrink_to_fit();
    FillHeader();
    return m_packed.size();
}

void CLexicon::FillHeader() {
    std::memset(m_header, 0, sizeof m_header);
    m_header[256] = 255;
    m_header[257] = 2;
    m_header[258] = 2;
    PutU32(m_header + kWordCountAt, m_wordCount);
    PutU32(m_header + kNodeCountAt, m_nodeCount);
    // ReadBytes tests this sum: "car" and "cat" give 4 nodes + 2 * 2 words = 8.
    PutU32(m_header + kCheckAt, m_nodeCount + 2 * m_wordCount);
    PutU32(m_header + kSizeAt, PackedSize());
    PutU32(m_header + kValidAt, 1);
}

std::vector<std::uint8_t> CLexicon::FileBytes() const {
    if (m_packed.empty()) return {};
    std::vector<std::uint8_t> bytes(m_header, m_header + kHeaderSize);
    bytes.insert(bytes.end(), m_packed.begin(), m_packed.end());
    return bytes;
}

// Clears first, so a failed read leaves an empty lexicon, not the former one.
bool CLexicon::ReadBytes(const std::uint8_t* data, std::size_t size) {
    Clear();
    ByteReader r(data, size);
    std::uint8_t header[kHeaderSize];
    if (!r.Bytes(header, sizeof header)) return false;
    ByteReader fields(header + kWordCountAt, kHeaderSize - kWordCountAt);
    const std::uint32_t words = fields.U32();
    const std::uint32_t nodes = fields.U32();
    const std::uint32_t check = fields.U32();
    const std::uint32_t packedSize = fields.U32();
    if (check != nodes + 2 * words || packedSize > r.Remaining()) return false;
    m_packed.assign(r.Here(), r.Here() + packedSize);
    std::memcpy(m_header, header, sizeof m_header);
    m_wordCount = words;
    m_nodeCount = nodes;
    PutU32(m_header + kValidAt, 1);
    return true;
}

bool CLexicon::IsWord(const char* text) const {
    return text && IsWord(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
}

bool CLexicon::IsWord(const std::uint8_t* text, std::size_t length) const {
    if (!text || length == 0) return false;
    CLexiconWalk walk(m_packed);
    for (std::size_t i = 0; i < length; ++i) {
        if (!walk.Step(text[i])) return false;
    }
    // Reaching the last character is not enough: with "cart" alone, "car" passes each step but
    // ends no word.
    return walk.EndsWord();
}

bool CLexiconWalk::Step(std::uint8_t c) {
    const std::size_t size = m_packed.size();
    m_endsWord = false;
    // A failed step leaves the walk in this state, so later steps fail too.
    if (m_at == At::Leaf) return false;
    if (m_at == At::Chain) {
        if (m_pos >= size || m_packed[m_pos] != c) return (m_at = At::Leaf), false;
        return Arrive(m_pos + 1, m_chainLeft);
    }
    // Entries until the terminator; siblings are ordered, so a greater
    // character ends the search.
    for (std::size_t e = m_pos; e + 3 <= size && !(m_packed[e] & kTerminator); e += 3) {
        const std::size_t body = std::size_t{m_packed[e] & 0x3Fu} << 16 | std::size_t{m_packed[e + 1]} << 8 |
                                 m_packed[e + 2];
        if (body >= size) break;
        // A body starts with a chain length below 32 or directly with its character.
        const bool chain = m_packed[body] < kFirstCharacter;
        const std::size_t at = chain ? body + 1 : body;
        if (at >= size || (chain && m_packed[body] == 0)) break;
        if (m_packed[at] > c) break;
        if (m_packed[at] != c) continue;
        if (chain) return Arrive(at + 1, m_packed[body] - 1u);
        // The end mark sits on the first byte of the node's own list, right behind the character.
        m_endsWord = at + 1 < size && (m_packed[at + 1] & kOwnerEndsWord);
        m_at = At::List;
        m_pos = at + 1;
        return true;
    }
    m_at = At::Leaf;
    return false;
}

// After a chain character: its flag byte, if any, and where the walk goes on.
bool CLexiconWalk::Arrive(std::size_t flagPos, std::size_t nodesLeft) {
    std::uint8_t flag = 0;
    if (flagPos < m_packed.size() && m_packed[flagPos] < kFirstCharacter) flag = m_packed[flagPos++];
    m_endsWord = (flag & kChainEndsWord) != 0;
    m_pos = flagPos;
    // nodesLeft counts the chain nodes after this one. A chain of three arrives with 2, 1 and 0,
    // and at 0 the flag tells whether a list follows.
    m_chainLeft = nodesLeft ? nodesLeft - 1 : 0;
    if (nodesLeft) m_at = At::Chain;
    else m_at = (flag & kChainGoesOn) ? At::List : At::Leaf;
    return true;
}

// Returns 1000 at the end of the text or at NUL, which is no length, and 0 when no word starts
// here. With "car" and "carpet", the text "carpets" notes 3, then 6, and stops at the s with 6.
int LongestWordAt(const std::vector<std::uint8_t>& packed, const std::uint8_t* pos, const std::uint8_t* end) {
    if (pos >= end || *pos == 0) return 1000;
    CLexiconWalk walk(packed);
    int longest = 0;
    for (const std::uint8_t* p = pos; p < end && *p && walk.Step(*p); ++p) {
        if (walk.EndsWord()) longest = static_cast<int>(p - pos + 1);
    }
    return longest;
}
