// The archive reader against archives from the writer: every version and
// entry flag, name keys, header rules and damaged tables and entries.
#include "res/file/Archive.h"
#include "res/file/EntryCipher.h"
#include "tests/res/MemorySource.h"
#include "tools/writers/ArchiveWriter.h"

#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <random>
#include <zlib.h>

namespace {

std::string Noise(std::size_t n, unsigned seed, bool compressible) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = compressible ? "ab cde\nfgh"[rng() % 10 < 7 ? i % 10 : rng() % 10] : static_cast<char>(rng());
    return s;
}

// Reads with a capacity of exactly the real size, into a buffer with guard
// bytes after it; a capacity one short must fail without writing.
bool ReadBack(CArchive& a, const std::string& name, std::string* out) {
    ArchiveEntry e;
    if (!a.Find(CFileNameKey(name), &e)) return false;
    const std::string guard(8, '\x5A');
    std::string buffer = std::string(e.realSize, '\0') + guard;
    if (e.realSize > 0 && a.ReadEntry(e, &buffer[0], e.realSize - 1)) return false;
    if (buffer != std::string(e.realSize, '\0') + guard) return false;
    if (!a.ReadEntry(e, &buffer[0], e.realSize) || buffer.substr(e.realSize) != guard) return false;
    *out = buffer.substr(0, e.realSize);
    return true;
}

// Double-byte names: "\xB0\x41" and "\xC7\x5A" hold trail bytes in A-Z.
const char* const kNames[] = {"data\\sprite\\\xB0\x41\xC7\x5A.spr", "data\\map.GAT", "readme", "data\\e\\x.str",
                              "data\\big.bin", "data\\tiny.txt", "data\\empty.txt"};

struct Contents {
    std::string bytes[7];
    Contents() {
        bytes[0] = Noise(5000, 1, true);
        bytes[1] = Noise(161, 2, false);       // just over 20 blocks
        bytes[2] = Noise(99, 3, false);
        bytes[3] = Noise(3000, 4, true);
        bytes[4] = Noise(300000, 5, false);    // 6-digit packed size: cycle 15, shuffled blocks
        bytes[5] = "x";
        bytes[6] = "";
    }
};

class ArchiveRoundTrip : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ArchiveRoundTrip, EveryFlagReadsBackThroughTheKey) {
    const std::uint32_t version = GetParam();
    const Contents c;
    const std::uint8_t flagSets[] = {0, 1, 2, 3, 4, 5, 6, 7};
    ArchiveWriter w(version, 3);
    for (std::uint8_t flags : flagSets)
        for (int i = 0; i < 7; ++i) w.Add(std::string(kNames[i]) + "." + std::to_string(flags), c.bytes[i], flags);
    MemorySource src(w.Write());
    CArchive a;
    ASSERT_TRUE(a.Open(&src));
    EXPECT_EQ(a.GetEntries().size(), w.Count());
    for (std::uint8_t flags : flagSets)
        for (int i = 0; i < 7; ++i) {
            std::string name = std::string(kNames[i]) + "." + std::to_string(flags), got;
            for (char& ch : name)
                if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);  // the lookup folds case
            ASSERT_TRUE(ReadBack(a, name, &got)) << name;
            EXPECT_EQ(got, c.bytes[i]) << name;
        }
}

INSTANTIATE_TEST_SUITE_P(Versions, ArchiveRoundTrip, ::testing::Values(0x100u, 0x101u, 0x103u, 0x200u, 0x2FFu));

TEST(Archive, EnciphersOnlyWhatTheFlagsAsk) {
    // 40 stored blocks, packed size 320 (three digits: cycle 4). Mixed: blocks
    // 0-19, 20, 24, 28, 32, 36 get the round and the 8th and 15th of the other
    // 15 blocks are shuffled: 27 blocks change. First blocks: 20.
    const std::string plain = Noise(8 * 40, 9, false);
    const std::pair<std::uint8_t, int> cases[] = {{0, 0}, {2, 27}, {4, 20}, {6, 27}};
    for (const auto& c : cases) {
        ArchiveWriter w(0x200);
        w.Add("a", plain, c.first);
        const std::string stored = w.Write().substr(46, plain.size());
        std::string deciphered = plain;
        auto* d = reinterpret_cast<std::uint8_t*>(&deciphered[0]);
        if (c.first & 2) EntryCipher::DecipherMixed(d, plain.size(), EntryCipher::CycleOf(320));
        else if (c.first & 4) EntryCipher::DecipherFirstBlocks(d, plain.size());
        int written = 0, read = 0;
        for (int b = 0; b < 40; ++b) {
            written += stored.compare(b * 8, 8, plain, b * 8, 8) != 0;
            read += deciphered.compare(b * 8, 8, plain, b * 8, 8) != 0;
        }
        EXPECT_EQ(written, c.second) << int(c.first);
        EXPECT_EQ(read, c.second) << int(c.first);
    }
}

TEST(Archive, CipherBlockKnownAnswersAndCycles) {
    struct { const char* in; const char* out; } kat[] = {
        {"\x00\x00\x00\x00\x00\x00\x00\x00", "\x04\x04\x01\x55\x55\x01\x54\x55"},
        {"\x01\x23\x45\x67\x89\xAB\xCD\xEF", "\x51\x76\x05\x76\x98\xEA\xD9\xEB"},
    };
    for (const auto& k : kat) {
        std::uint8_t b[8];
        std::memcpy(b, k.in, 8);
        EntryCipher::TransformBlock(b);
        EXPECT_EQ(0, std::memcmp(b, k.out, 8));
        ArchiveWriter::EncipherBlock(b);  // its own inverse, and the writer agrees
        EXPECT_EQ(0, std::memcmp(b, k.in, 8));
    }
    const std::pair<std::uint32_t, std::uint32_t> cycles[] = {
        {0, 1}, {99, 1}, {100, 4}, {9999, 5}, {10000, 14}, {999999, 15}, {1000000, 22}, {0xFFFFFFFF, 25}};
    for (const auto& c : cycles) EXPECT_EQ(EntryCipher::CycleOf(c.first), c.second) << c.first;
    std::uint8_t b[8] = {1, 2, 3, 4, 5, 6, 7, 0x2B};
    ArchiveWriter::UnshuffleBlock(b);
    EntryCipher::ShuffleBlock(b);
    const std::uint8_t back[8] = {1, 2, 3, 4, 5, 6, 7, 0x2B};
    EXPECT_EQ(0, std::memcmp(b, back, 8));
}

TEST(Archive, KeysFoldCaseButNotSlashes) {
    ArchiveWriter w(0x200);
    w.Add("data\\sprite\\a.spr", "A");
    MemorySource src(w.Write());
    CArchive a;
    ASSERT_TRUE(a.Open(&src));
    EXPECT_TRUE(a.Find(CFileNameKey("Data\\Sprite\\A.SPR"), nullptr));
    EXPECT_FALSE(a.Find(CFileNameKey("data/sprite/a.spr"), nullptr));
    EXPECT_EQ(CFileNameKey("").Hash(), 5381u);
    EXPECT_EQ(CFileNameKey("\x80").Hash(), 5381u * 33u - 128u);  // bytes count as signed
    EXPECT_FALSE(CFileNameKey().Set(std::string(252, 'a')));
}

void PutU32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

TEST(Archive, HeaderRules) {
    ArchiveWriter w(0x200);
    w.Add("a", "abc");
    const std::string good = w.Write();
    struct Case { const char* what; std::size_t at; std::uint32_t value; bool opens; std::size_t entries; };
    const Case cases[] = {
        {"version 0x2FF", 42, 0x2FF, true, 1},
        {"version 0x300", 42, 0x300, false, 0},
        {"version 0x104", 42, 0x104, false, 0},
        {"version 0", 42, 0, false, 0},
        {"table past the end", 30, 0x7FFFFFF0, false, 0},
        {"more entries than the table holds", 38, 1000007, false, 0},
    };
    for (const Case& c : cases) {
        MemorySource src(good);
        PutU32(src.Bytes(), c.at, c.value);
        CArchive a;
        EXPECT_EQ(a.Open(&src), c.opens) << c.what;
        EXPECT_EQ(a.GetEntries().size(), c.entries) << c.what;
    }
    MemorySource space(good);
    space.Bytes()[15] = ' ';
    CArchive a;
    EXPECT_FALSE(a.Open(&space));
    // raw count 10 and base 3: no entries; raw 107 and base 0: 100.
    ArchiveWriter none(0x200, 3);
    MemorySource empty(none.Write());
    ASSERT_TRUE(a.Open(&empty));
    EXPECT_TRUE(a.GetEntries().empty());
    ArchiveWriter hundred(0x200, 0);
    for (int i = 0; i < 100; ++i) hundred.Add("f" + std::to_string(i), "x");
    MemorySource full(hundred.Write());
    ASSERT_TRUE(a.Open(&full));
    EXPECT_EQ(a.GetEntries().size(), 100u);
}

// Rewrites the unpacked table of a version-2 archive.
std::string WithTable(const std::string& archive, const std::function<void(std::string&)>& edit) {
    const std::uint32_t off = 46 + U32At(archive, 30);
    const std::uint32_t packed = U32At(archive, off);
    uLongf n = U32At(archive, off + 4);
    std::string table(n, '\0');
    uncompress(reinterpret_cast<Bytef*>(&table[0]), &n, reinterpret_cast<const Bytef*>(&archive[off + 8]), packed);
    edit(table);
    uLongf m = compressBound(table.size());
    std::string z(m, '\0');
    compress(reinterpret_cast<Bytef*>(&z[0]), &m, reinterpret_cast<const Bytef*>(table.data()), table.size());
    z.resize(m);
    std::string out = archive.substr(0, off);
    out.resize(off + 8);
    PutU32(out, off, static_cast<std::uint32_t>(z.size()));
    PutU32(out, off + 4, static_cast<std::uint32_t>(table.size()));
    return out + z;
}

TEST(Archive, DamagedEntriesAreLeftOutAndTheRestReads) {
    ArchiveWriter w(0x200);
    w.Add("bad", Noise(64, 7, false), 0);
    w.Add("good", "fine", 1);
    const std::string archive = w.Write();
    // "bad" fields: name 4 bytes, packed at 4, stored at 8, real at 12, flags 16, offset 17.
    struct Case { const char* what; std::size_t at; std::uint32_t value; };
    const Case cases[] = {
        {"stored size not whole blocks", 8, 63},
        {"data outside the file", 17, 0x10000000},
        {"data end wraps", 17, 0xFFFFFFF8},
        {"packed above stored", 4, 72},
        {"real above stored", 12, 72},
    };
    for (const Case& c : cases) {
        MemorySource src(WithTable(archive, [&](std::string& t) { PutU32(t, c.at, c.value); }));
        CArchive a;
        ASSERT_TRUE(a.Open(&src)) << c.what;
        std::string got;
        EXPECT_FALSE(a.Find(CFileNameKey("bad"), nullptr)) << c.what;
        EXPECT_TRUE(ReadBack(a, "good", &got) && got == "fine") << c.what;
    }
    // A name running past the table, or a table that does not unpack, refuses the archive.
    MemorySource cut(WithTable(archive, [](std::string& t) { t.resize(30); }));
    CArchive a;
    EXPECT_FALSE(a.Open(&cut));
    MemorySource broken(archive);
    broken.Bytes()[broken.Bytes().size() - 3] ^= 0x55;
    EXPECT_FALSE(a.Open(&broken));
    // A name of 252 bytes is left out.
    ArchiveWriter longName(0x200);
    longName.Add(std::string(252, 'n'), "x");
    longName.Add("short", "y");
    MemorySource ln(longName.Write());
    ASSERT_TRUE(a.Open(&ln));
    EXPECT_EQ(a.GetEntries().size(), 1u);
}

TEST(Archive, VersionOneNameFieldsOutsideTheirLimitsAreLeftOut) {
    ArchiveWriter w(0x101);
    w.Add("first", "1");
    w.Add("second", "2");
    const std::string archive = w.Write();
    const std::size_t table = 46 + U32At(archive, 30);
    // First field: L = 2 + 8 + 4 = 14. L of 6 keeps the table walkable (the
    // rest of the old field is read as sizes, so "second" moves): the entry is
    // refused; an L past the table refuses the archive.
    MemorySource shortField(archive);
    PutU32(shortField.Bytes(), table, 6);
    CArchive a;
    a.Open(&shortField);
    EXPECT_FALSE(a.Find(CFileNameKey("first"), nullptr));
    MemorySource longField(archive);
    PutU32(longField.Bytes(), table, 0x7FFFFFFF);
    EXPECT_FALSE(a.Open(&longField));
}

TEST(Archive, EntryThatDoesNotUnpackFails) {
    ArchiveWriter w(0x200);
    w.Add("z", Noise(4000, 8, true), 1);
    MemorySource src(w.Write());
    CArchive a;
    ASSERT_TRUE(a.Open(&src));
    ArchiveEntry e;
    ASSERT_TRUE(a.Find(CFileNameKey("z"), &e));
    src.Bytes()[46 + 20] ^= 0xFF;
    std::string buffer(e.realSize + 8, '\0');
    EXPECT_FALSE(a.ReadEntry(e, &buffer[0], buffer.size()));
    e.realSize += 1;  // a table that lies about the size
    src.Bytes()[46 + 20] ^= 0xFF;
    buffer.resize(e.realSize + 8);
    EXPECT_FALSE(a.ReadEntry(e, &buffer[0], buffer.size()));
}

}  // namespace
