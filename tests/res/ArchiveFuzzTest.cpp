// Mutated archives (cut, flipped bytes, lying sizes in the header, the table
// and the entries) never make the reader read out of bounds, crash or hang.
#include "res/file/Archive.h"
#include "tests/res/MemorySource.h"
#include "tools/writers/ArchiveWriter.h"

#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include <zlib.h>

namespace {

std::string Seed(std::uint32_t version, std::mt19937& rng) {
    ArchiveWriter w(version, rng() % 4);
    const char* names[] = {"data\\a.act", "data\\b.spr", "data\\c.gat", "readme", "data\\\xB0\x41.txt"};
    for (int i = 0; i < 5; ++i) {
        std::string bytes(rng() % 400, '\0');
        for (char& c : bytes) c = static_cast<char>(rng() % (i + 2) + 'a');
        w.Add(names[i], bytes, static_cast<std::uint8_t>(rng() % 8));
    }
    return w.Write();
}

// Lies inside the unpacked version-2 table, packed again so that the entry
// parser sees them.
std::string MutateV2Table(const std::string& a, std::mt19937& rng) {
    const std::uint32_t off = 46 + U32At(a, 30);
    uLongf n = U32At(a, off + 4);
    std::string t(n, '\0');
    if (uncompress(reinterpret_cast<Bytef*>(&t[0]), &n, reinterpret_cast<const Bytef*>(&a[off + 8]),
                   U32At(a, off)) != Z_OK || t.empty())
        return a;
    for (int k = rng() % 4 + 1; k > 0; --k) t[rng() % t.size()] = static_cast<char>(rng());
    if (rng() % 4 == 0) t.resize(rng() % t.size());
    uLongf m = compressBound(t.size());
    std::string z(m, '\0');
    compress(reinterpret_cast<Bytef*>(&z[0]), &m, reinterpret_cast<const Bytef*>(t.data()), t.size());
    z.resize(m);
    std::string out = a.substr(0, off + 8);
    const std::uint32_t sizes[2] = {static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(t.size())};
    std::memcpy(&out[off], sizes, 8);
    return out + z;
}

void Mutate(std::string& a, std::mt19937& rng) {
    switch (rng() % 5) {
    case 0: a.resize(rng() % (a.size() + 1)); break;
    case 1:
        for (int k = rng() % 8 + 1; k > 0; --k) a[rng() % a.size()] ^= static_cast<char>(1u << (rng() % 8));
        break;
    case 2: {  // a lying 32-bit value at a random place, header fields often
        static const std::uint32_t lies[] = {0, 1, 7, 8, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFF8, 46};
        const std::size_t at = rng() % 2 ? 30 + 4 * (rng() % 4) : rng() % (a.size() - 3);
        const std::uint32_t v = rng() % 2 ? lies[rng() % 9] : static_cast<std::uint32_t>(a.size() + rng() % 64 - 32);
        std::memcpy(&a[at], &v, 4);
        break;
    }
    case 3:
        if (a[43] == 2) a = MutateV2Table(a, rng);
        else a[a.size() - 1 - rng() % 64] = static_cast<char>(rng());  // the version-1 table is at the end
        break;
    default:
        for (int k = rng() % 32 + 1; k > 0; --k) a[46 + rng() % (a.size() - 46)] = static_cast<char>(rng());
        break;
    }
}

TEST(ArchiveFuzz, HundredThousandMutatedArchives) {
    std::mt19937 rng(20261215);
    const std::uint32_t versions[] = {0x100, 0x101, 0x103, 0x200};
    std::string seeds[4];
    int opened = 0, read = 0;
    std::vector<std::uint8_t> out;
    for (int i = 0; i < 100000; ++i) {
        if (i % 500 == 0)
            for (int v = 0; v < 4; ++v) seeds[v] = Seed(versions[v], rng);
        std::string bytes = seeds[i % 4];
        Mutate(bytes, rng);
        MemorySource src(bytes);
        CArchive a;
        if (!a.Open(&src)) continue;
        ++opened;
        for (const ArchiveEntry& e : a.GetEntries()) {
            ASSERT_LE(e.realSize, CArchive::kMaxRealSize);
            out.assign(std::size_t{e.realSize} + 8, 0);
            read += a.ReadEntry(e, out.data(), out.size());
        }
    }
    // The mutations must leave enough archives readable to reach the entries.
    EXPECT_GT(opened, 20000);
    EXPECT_GT(read, 20000);
}

}  // namespace
