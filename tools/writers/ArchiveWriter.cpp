/*
 * Collects named entries in memory and lays them out as one archive: a header, the entries' data
 * padded to whole cipher blocks, then a table describing them. Write handles the entries in the
 * order they were added, compressing, padding and enciphering each before recording its offset and
 * sizes. Version 1 and version 2 differ in how the cipher is picked and in the table, which is
 * obscured name by name in the first and deflated as a whole in the second. The header's numbers
 * go in last, because the table's position depends on the data before it.
 */
#include "tools/writers/ArchiveWriter.h"

#include "res/file/ArchiveFormat.h"
#include <cstdio>
#include <cstring>
#include <zlib.h>

using namespace ArchiveFormat;

namespace {

// Bit i of a table counts from the most significant bit of an n-bit value.
std::uint64_t Permute(std::uint64_t in, const std::uint8_t* table, int outBits, int inBits) {
    // Table entries are 1-based: with inBits 64, entry 1 shifts by 63 and reads the top bit, entry
    // 64 shifts by 0. An input bit may be named twice, which is how 32 bits expand to 48.
    std::uint64_t out = 0;
    for (int i = 0; i < outBits; ++i)
        if ((in >> (inBits - table[i])) & 1) out |= std::uint64_t{1} << (outBits - 1 - i);
    return out;
}

// Lowest byte first whatever the host's byte order: 0x200 is appended as 00 02 00 00.
void PutU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Overwrites four existing bytes, so the string must already reach at + 4.
void PutU32At(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string Deflate(const std::string& bytes) {
    // compressBound gives the worst-case size; compress then sets n to the size used, and the
    // buffer is cut to it.
    uLongf n = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(n, '\0');
    compress(reinterpret_cast<Bytef*>(&out[0]), &n, reinterpret_cast<const Bytef*>(bytes.data()),
             static_cast<uLong>(bytes.size()));
    out.resize(n);
    return out;
}

// Derives the cycle from the decimal digits of the size before padding: 999 gives 1, 1234 gives 5,
// 12345 gives 14 and 1234567 gives 22. The result is at least 1, so it can be used as a modulus.
std::uint32_t MixedCycle(std::uint32_t packed) {
    const int digits = static_cast<int>(std::to_string(packed).size());
    if (digits < 3) return 1;
    if (digits < 5) return digits + 1;
    if (digits < 7) return digits + 9;
    return digits + 15;
}

// Mixed mode: the round on blocks under 20 and on every cycle-th; of the
// others, the 8th, 15th, 22nd... are shuffled.
void EncipherMixed(std::string& data, std::uint32_t cycle) {
    // Counts the blocks passed over. Seven raise it from 0 to 7 and the 8th is shuffled;
    // restarting at 1 rather than 0 leaves six to pass over, so the next is the 15th.
    int sinceShuffle = 0;
    for (std::size_t i = 0; i * kBlock < data.size(); ++i) {
        // A whole block is touched here, so the data must already be padded to a multiple of
        // kBlock.
        auto* block = reinterpret_cast<std::uint8_t*>(&data[i * kBlock]);
        if (i < kLeadBlocks || i % cycle == 0) {
            ArchiveWriter::EncipherBlock(block);
        } else if (sinceShuffle == 7) {
            ArchiveWriter::UnshuffleBlock(block);
            sinceShuffle = 1;
        } else {
            ++sinceShuffle;
        }
    }
}

void EncipherFirstBlocks(std::string& data) {
    // The second condition ends the loop early for data shorter than the lead blocks.
    for (std::size_t i = 0; i < kLeadBlocks && i * kBlock < data.size(); ++i)
        ArchiveWriter::EncipherBlock(reinterpret_cast<std::uint8_t*>(&data[i * kBlock]));
}

bool HasFirstBlocksExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot);
    // Only ASCII capitals are folded, so ".GAT" and ".gat" pick the same cipher whatever the
    // locale.
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext == ".gnd" || ext == ".gat" || ext == ".act" || ext == ".str";
}

// 0x4A becomes 0xA4; applying it twice gives the byte back.
std::uint8_t SwapNibbles(std::uint8_t b) { return static_cast<std::uint8_t>(((b & 0x0F) << 4) | ((b & 0xF0) >> 4)); }

}  // namespace

// One DES round without swapping the halves: the right half passes through unchanged and only
// feeds the value XORed into the left. As the final permutation undoes the initial one, running
// this twice restores the block, so the same routine serves both directions.
void ArchiveWriter::EncipherBlock(std::uint8_t* block) {
    std::uint64_t in = 0;
    for (int i = 0; i < 8; ++i) in = (in << 8) | block[i];
    const std::uint64_t x = Permute(in, kDesIP, 64, 64);
    std::uint32_t left = static_cast<std::uint32_t>(x >> 32);
    const std::uint32_t right = static_cast<std::uint32_t>(x);
    const std::uint64_t e = Permute(right, kDesE, 48, 32);  // zero subkey: nothing to mix in
    std::uint32_t s = 0;
    for (int j = 0; j < 8; ++j) {
        const unsigned six = static_cast<unsigned>((e >> (42 - 6 * j)) & 63);
        // The outer two of the six bits pick the row and the inner four the column: 37 (100101)
        // gives row 3, column 2, which is index 50.
        const unsigned row = ((six >> 4) & 2) | (six & 1);
        const unsigned col = (six >> 1) & 15;
        s = (s << 4) | kDesS[j][row * 16 + col];
    }
    left ^= static_cast<std::uint32_t>(Permute(s, kDesP, 32, 32));
    const std::uint64_t out = Permute((std::uint64_t{left} << 32) | right, kDesFP, 64, 64);
    for (int i = 0; i < 8; ++i) block[i] = static_cast<std::uint8_t>(out >> (56 - 8 * i));
}

void ArchiveWriter::UnshuffleBlock(std::uint8_t* block) {
    std::uint8_t in[7];
    // Works from a copy, since writing through kShufflePick in place could overwrite bytes not yet
    // moved.
    std::memcpy(in, block, 7);
    for (int i = 0; i < 7; ++i) block[kShufflePick[i]] = in[i];
    // The eighth byte stays in place but is exchanged with its partner, if it has one. Stopping at
    // the first match keeps a later pair from changing it again.
    for (const auto& pair : kShufflePairs) {
        if (block[7] == pair[0]) {
            block[7] = pair[1];
            break;
        }
        if (block[7] == pair[1]) {
            block[7] = pair[0];
            break;
        }
    }
}

void ArchiveWriter::Add(const std::string& name, const std::string& bytes, std::uint8_t flags) {
    m_entries.push_back({name, bytes, flags});
}

std::string ArchiveWriter::Write() const {
    const bool v1 = (m_version >> 8) == 1;
    std::string out(kHeaderSize, '\0');
    std::memcpy(&out[0], kMagic, sizeof kMagic);
    std::vector<std::string> records;
    std::string v2Table;
    for (const Entry& e : m_entries) {
        std::uint8_t flags = e.flags;
        // Version 1 enciphers every entry, chosen by the name's extension.
        if (v1) flags = (flags & kCompress) | (HasFirstBlocksExtension(e.name) ? kFirstBlocks : kMixed);
        std::string data = (flags & kCompress) ? Deflate(e.bytes) : e.bytes;
        // The size is taken before padding and again after it. Both go into the table, and the
        // mixed cycle must come from the unpadded one.
        const auto packed = static_cast<std::uint32_t>(data.size());
        data.resize((data.size() + kBlock - 1) / kBlock * kBlock, '\0');
        const auto stored = static_cast<std::uint32_t>(data.size());
        // Mixed wins when both cipher bits are set. With neither, the data is stored padded but
        // not enciphered.
        if (flags & kMixed)
            EncipherMixed(data, MixedCycle(packed));
        else if (flags & kFirstBlocks)
            EncipherFirstBlocks(data);
        // Offsets count from the end of the header, not from the start of the file.
        const auto offset = static_cast<std::uint32_t>(out.size() - kHeaderSize);
        out += data;
        const auto real = static_cast<std::uint32_t>(e.bytes.size());
        if (v1) {
            std::string rec;
            // The first field holds the sum of both sizes and a bias; the packed size comes back
            // by taking off the bias and the real size, stored two fields later.
            PutU32(rec, packed + real + kV1PackedBias);
            PutU32(rec, stored + kV1StoredBias);
            PutU32(rec, real);
            rec += static_cast<char>(e.flags & kCompress);
            PutU32(rec, offset);
            records.push_back(e.name);
            records.push_back(rec);
        } else {
            v2Table += e.name;
            v2Table += '\0';
            PutU32(v2Table, packed);
            PutU32(v2Table, stored);
            PutU32(v2Table, real);
            v2Table += static_cast<char>(flags);
            PutU32(v2Table, offset);
        }
    }
    const auto tableOffset = static_cast<std::uint32_t>(out.size() - kHeaderSize);
    if (v1) {
        out += WriteTableV1(records);
    } else {
        const std::string packedTable = Deflate(v2Table);
        // Both table sizes stay uncompressed ahead of the deflated table, so a reader can size its
        // buffers first. The version 1 table has no such prefix.
        PutU32(out, static_cast<std::uint32_t>(packedTable.size()));
        PutU32(out, static_cast<std::uint32_t>(v2Table.size()));
        out += packedTable;
    }
    PutU32At(out, 30, tableOffset);
    PutU32At(out, 34, m_countBase);
    // The stored count includes the base written at 34 and a fixed bias, so the real number of
    // entries is found by subtracting both.
    PutU32At(out, 38, static_cast<std::uint32_t>(m_entries.size()) + m_countBase + kCountBias);
    PutU32At(out, 42, m_version);
    return out;
}

// records: name, then the 17 bytes after the name field, per entry.
std::string ArchiveWriter::WriteTableV1(const std::vector<std::string>& records) const {
    std::string table;
    for (std::size_t i = 0; i + 1 < records.size(); i += 2) {
        std::string field(records[i]);
        field += '\0';
        if (m_version == 0x100) {
            for (char& c : field) c = static_cast<char>(SwapNibbles(static_cast<std::uint8_t>(c)));
        } else {
            // 2 bytes, the name in whole enciphered blocks, 4 unused bytes.
            field.resize((field.size() + kBlock - 1) / kBlock * kBlock, '\0');
            // Encipher first, swap nibbles second; reading a name back takes the same two steps in
            // reverse order.
            for (std::size_t b = 0; b < field.size(); b += kBlock)
                EncipherBlock(reinterpret_cast<std::uint8_t*>(&field[b]));
            for (char& c : field) c = static_cast<char>(SwapNibbles(static_cast<std::uint8_t>(c)));
            field = std::string("\x1F\x8B", 2) + field + std::string(4, '\x55');
        }
        // The length covers the whole field, extras included. With a kBlock of 8, a ten-character
        // name is 11 bytes with its NUL, 16 padded and 22 with the 2 bytes before and 4 after.
        PutU32(table, static_cast<std::uint32_t>(field.size()));
        table += field;
        table += records[i + 1];
    }
    return table;
}

bool ArchiveWriter::WriteFile(const std::string& path) const {
    const std::string bytes = Write();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and a failed close also counts as failure,
    // since buffered bytes may be flushed only then. A false result can leave a partial file
    // behind.
    return std::fclose(f) == 0 && ok;
}
