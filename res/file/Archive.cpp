/*
 * Reads an archive's header and table into a list of entries sorted by key, then finds and unpacks
 * single entries on request. Open picks a table reader by version; both readers pass their entries
 * through AddEntry, whose size checks bound what ReadEntry later reads and unpacks. Find returns a
 * copy of an entry, which the caller gives to ReadEntry. The data source is only pointed to, so it
 * must outlive the use of the archive, and the work buffer is shared by successive reads.
 */
#include "res/file/Archive.h"

#include "platform/log/Trace.h"
#include "res/core/ByteReader.h"
#include "res/file/ArchiveFormat.h"
#include "res/file/DataSource.h"
#include "res/file/EntryCipher.h"
#include <algorithm>
#include <cstring>
#include <string_view>
#include <zlib.h>

using namespace ArchiveFormat;

namespace {

// The 17 bytes are four 32-bit fields and one flag byte. An entry thus takes at least 18 bytes in
// version 2, with the name's terminator, and 21 in version 1, with the length word. The table
// readers use this to refuse an impossible count before reserving memory for it.
constexpr std::uint64_t kMinV2Entry = 1 + 17;  // empty name and its fields
constexpr std::uint64_t kMinV1Entry = 4 + 17;
constexpr std::uint64_t kMaxInflateRatio = 1032;  // deflate cannot do better

// 0x4A becomes 0xA4. The cast drops the bits that the left shift pushed above the byte.
std::uint8_t SwapNibbles(std::uint8_t b) { return static_cast<std::uint8_t>((b << 4) | (b >> 4)); }

// Decides the cipher of version 1 entries. The extension must be exactly three characters after
// the last dot, in either case.
bool IsFirstBlocksExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name.size() - dot != 4) return false;
    char ext[4];
    for (int i = 0; i < 4; ++i) {
        const char c = name[dot + i];
        ext[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    const std::string_view e(ext, 4);
    return e == ".gnd" || e == ".gat" || e == ".act" || e == ".str";
}

}  // namespace

// Puts the object back into its empty state and frees its memory. It returns false so that a
// caller can leave with it, and Open also uses it to drop an earlier archive.
bool CArchive::Fail() {
    m_source = nullptr;
    m_version = m_entryCount = m_tableOffset = m_tableSize = 0;
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_work.clear();
    m_work.shrink_to_fit();
    return false;
}

bool CArchive::Open(CDataSource* source) {
    Fail();
    if (!source) return false;
    m_source = source;
    const std::uint8_t* header = source->GetData(0, kHeaderSize);
    if (!header || std::memcmp(header, kMagic, sizeof kMagic) != 0) return Fail();
    ByteReader r(header, kHeaderSize);
    r.Skip(30);
    const std::uint64_t tableOffset = kHeaderSize + std::uint64_t{r.U32()};
    const std::uint32_t countBase = r.U32();
    const std::uint32_t rawCount = r.U32();
    m_version = r.U32();
    // The arithmetic is modulo 2^32, so a damaged header may give a huge count; the table readers
    // compare it with the table size before they use it.
    const std::uint32_t count = rawCount - countBase - kCountBias;
    if (tableOffset > source->GetSize()) {
        Trace("Archive : table offset %llu past the end", static_cast<unsigned long long>(tableOffset));
        return Fail();
    }
    m_tableOffset = static_cast<std::uint32_t>(tableOffset);
    bool ok = false;
    // The second byte of the version chooses the format: 0x103 gives 1, 0x200 gives 2.
    switch ((m_version >> 8) & 0xFF) {
    case 1: ok = ReadTableV1(count); break;
    case 2: ok = ReadTableV2(count); break;
    default: Trace("Archive : unknown version 0x%X", m_version); break;
    }
    if (!ok) return Fail();
    // Find does a binary search, so the order here and the comparison there must agree. Entries
    // with equal keys are all kept, and Find gives the first of them.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const ArchiveEntry& a, const ArchiveEntry& b) { return a.key < b.key; });
    m_entryCount = static_cast<std::uint32_t>(m_entries.size());
    return true;
}

// An entry is kept only when its bytes lie inside the file in whole blocks
// and its sizes can be honoured without reading past them.
bool CArchive::AddEntry(ArchiveEntry& e) {
    // Added in 64 bits, so large offsets and sizes cannot wrap round to a small end that would
    // pass the test.
    const std::uint64_t end = kHeaderSize + std::uint64_t{e.dataOffset} + e.storedSize;
    const char* why = nullptr;
    // The first failing test names the reason. For compressed data the size limit keeps a small
    // entry from demanding a huge buffer: 10 packed bytes may claim at most 10 * 1032 + 64 = 10384
    // real bytes.
    if (e.storedSize % kBlock != 0) why = "stored size not whole blocks";
    else if (end > m_source->GetSize()) why = "data outside the file";
    else if (e.packedSize > e.storedSize) why = "packed size above stored size";
    else if ((e.flags & kCompressed) && (e.realSize > kMaxRealSize ||
                                         e.realSize > std::uint64_t{e.packedSize} * kMaxInflateRatio + 64))
        why = "real size beyond what the packed data can give";
    else if (!(e.flags & kCompressed) && e.realSize > e.storedSize) why = "real size above stored size";
    if (why) {
        Trace("Archive : entry %s refused: %s", e.key.Name(), why);
        return false;
    }
    m_entries.push_back(e);
    return true;
}

// The table is two 32-bit sizes followed by one zlib stream that holds all the entries.
bool CArchive::ReadTableV2(std::uint32_t count) {
    const std::uint64_t fileSize = m_source->GetSize();
    const std::uint8_t* sizes = m_source->GetData(m_tableOffset, 8);
    if (!sizes) return false;
    ByteReader head(sizes, 8);
    const std::uint32_t packed = head.U32();
    const std::uint32_t unpacked = head.U32();
    const std::uint64_t tableSize = 8 + std::uint64_t{packed};
    // These tests come before the allocation and the unpacking: 100 entries, for example, need at
    // least 1800 unpacked bytes.
    if (m_tableOffset + tableSize > fileSize || unpacked > kMaxTableSize ||
        unpacked > std::uint64_t{packed} * kMaxInflateRatio + 64 || std::uint64_t{count} * kMinV2Entry > unpacked) {
        Trace("Archive : table sizes %u/%u for %u entries do not fit", packed, unpacked, count);
        return false;
    }
    m_tableSize = static_cast<std::uint32_t>(tableSize);
    // Both sizes were read out before this call, since it may move the source's window and leave
    // the earlier pointer stale.
    const std::uint8_t* stream = m_source->GetData(m_tableOffset + 8, packed);
    if (!stream) return false;
    std::vector<std::uint8_t> table(std::size_t{unpacked} + 8);
    uLongf got = unpacked;
    if (uncompress(table.data(), &got, stream, packed) != Z_OK) {
        Trace("Archive : table does not unpack");
        return false;
    }
    m_entries.reserve(count);
    // The reader is bounded by the bytes actually unpacked, which can be fewer than the header
    // claimed.
    ByteReader r(table.data(), got);
    for (std::uint32_t i = 0; i < count; ++i) {
        const void* nul = std::memchr(r.Here(), 0, r.Remaining());
        if (!nul) {
            Trace("Archive : entry %u runs past the table", i);
            return false;
        }
        const std::size_t n = static_cast<const std::uint8_t*>(nul) - r.Here();
        // n + 1 takes the terminator along, so the reader then stands at the packed size.
        const std::string_view name = r.Str(n + 1);
        ArchiveEntry e;
        e.packedSize = r.U32();
        e.storedSize = r.U32();
        e.realSize = r.U32();
        e.flags = r.U8();
        e.dataOffset = r.U32();
        if (r.Failed()) {
            Trace("Archive : entry %u runs past the table", i);
            return false;
        }
        // A bad name costs only this entry, because the reader is already past its fields. An
        // entry that runs off the table fails the archive, as the start of the next one is
        // unknown.
        if (!e.key.Set(name)) {
            Trace("Archive : entry %u refused: name of %u bytes", i, static_cast<unsigned>(n));
            continue;
        }
        AddEntry(e);
    }
    return true;
}

bool CArchive::ReadTableV1(std::uint32_t count) {
    if (m_version > 0x103) {
        Trace("Archive : version 0x%X refused", m_version);
        return false;
    }
    // This format gives no table size, so the table runs to the end of the file. Open has checked
    // the offset against the file size, so the subtraction cannot wrap.
    const std::uint64_t tableSize = m_source->GetSize() - m_tableOffset;
    if (tableSize > kMaxTableSize || std::uint64_t{count} * kMinV1Entry > tableSize) {
        Trace("Archive : %u entries do not fit a table of %llu bytes", count,
              static_cast<unsigned long long>(tableSize));
        return false;
    }
    m_tableSize = static_cast<std::uint32_t>(tableSize);
    const std::uint8_t* data = m_source->GetData(m_tableOffset, tableSize);
    if (!data && tableSize) return false;
    // The table is copied: the source's window may move while names are read.
    const std::vector<std::uint8_t> table(data, data + tableSize);
    m_entries.reserve(count);
    ByteReader r(table.data(), table.size());
    // The 8 extra bytes leave room for rounding a name of the greatest length up to whole blocks.
    std::uint8_t name[CFileNameKey::kNameField + 8];
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t fieldLength = r.U32();
        ByteReader field = r.Sub(fieldLength);
        const std::uint32_t packedWord = r.U32();
        const std::uint32_t storedWord = r.U32();
        ArchiveEntry e;
        e.realSize = r.U32();
        e.flags = r.U8();
        e.dataOffset = r.U32();
        if (r.Failed()) {
            Trace("Archive : entry %u runs past the table", i);
            return false;
        }
        std::size_t nameBytes = 0;
        if (m_version == 0x100) {
            // Version 0x100 only swaps nibbles. A longer field is cut to the buffer, and is
            // refused below if no terminator lies within that part.
            nameBytes = std::min<std::size_t>(fieldLength, CFileNameKey::kNameField);
            for (std::size_t k = 0; k < nameBytes; ++k) name[k] = SwapNibbles(field.Data()[k]);
        } else if (fieldLength >= 7 && fieldLength - 6 <= CFileNameKey::kNameField) {
            // Skip 2 bytes; L - 6 bytes are nibble-swapped, then deciphered in
            // whole blocks (a last partial block takes the following bytes).
            nameBytes = fieldLength - 6;
            // A field of 17 bytes has 11 name bytes, rounded up to 16. Only 15 bytes follow the 2
            // skipped ones, so 15 are copied and the last stays 0 from the memset.
            const std::size_t blocks = (nameBytes + kBlock - 1) / kBlock * kBlock;
            std::memset(name, 0, sizeof name);
            std::memcpy(name, field.Data() + 2, std::min<std::size_t>(blocks, fieldLength - 2));
            for (std::size_t k = 0; k < nameBytes; ++k) name[k] = SwapNibbles(name[k]);
            EntryCipher::DecipherMixed(name, blocks, 1);
        }
        // A field whose length fits neither case leaves nameBytes at 0 and is refused here. Bytes
        // after the terminator are ignored.
        const void* nul = nameBytes ? std::memchr(name, 0, nameBytes) : nullptr;
        if (!nul) {
            Trace("Archive : entry %u refused: name field of %u bytes", i, fieldLength);
            continue;
        }
        const std::string_view text(reinterpret_cast<const char*>(name),
                                    static_cast<const std::uint8_t*>(nul) - name);
        if (!e.key.Set(text)) continue;
        // The packed word holds the packed size plus the real size plus a bias, so realSize must
        // be read before this. A word that is too small wraps to a large value, which is left to
        // AddEntry's checks.
        e.packedSize = packedWord - e.realSize - kV1PackedBias;
        e.storedSize = storedWord - kV1StoredBias;
        // In version 1 the name's extension chooses the cipher, and the choice is added to the
        // flags so that ReadEntry can treat both versions alike.
        e.flags |= IsFirstBlocksExtension(text) ? kFirstBlocksCipher : kMixedCipher;
        AddEntry(e);
    }
    return true;
}

bool CArchive::Find(const CFileNameKey& key, ArchiveEntry* out) const {
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                     [](const ArchiveEntry& e, const CFileNameKey& k) { return e.key < k; });
    if (it == m_entries.end() || it->key != key) return false;
    // out may be null when only the presence of the key matters.
    if (out) *out = *it;
    return true;
}

// The stored bytes are read into the work buffer rather than used in place:
// a copy by the data source is cheaper and steadier than reading a mapped
// view whose pages went cold. A plain entry goes straight to the destination.
bool CArchive::ReadEntry(const ArchiveEntry& e, void* destination, std::size_t capacity) {
    if (!m_source || !destination || capacity < e.realSize) return false;
    const std::uint64_t at = kHeaderSize + std::uint64_t{e.dataOffset};
    const bool enciphered = e.flags & (kMixedCipher | kFirstBlocksCipher);
    if (!(e.flags & kCompressed) && !enciphered) {
        // Tested again although AddEntry did so, because the entry is handed in by the caller.
        if (e.realSize > e.storedSize) return false;
        return m_source->Read(at, e.realSize, destination);
    }
    // Deciphering works on whole stored blocks; unpacking needs the packed bytes.
    const std::uint32_t length = enciphered ? e.storedSize : e.packedSize;
    // The buffer only grows, so later reads of the same size or less allocate nothing; bytes
    // beyond length may be left from an earlier entry.
    if (m_work.size() < length) m_work.resize(length);
    if (!m_source->Read(at, length, m_work.data())) return false;
    if (e.flags & kMixedCipher)
        EntryCipher::DecipherMixed(m_work.data(), length, EntryCipher::CycleOf(e.packedSize));
    else if (e.flags & kFirstBlocksCipher)
        EntryCipher::DecipherFirstBlocks(m_work.data(), length);
    if (!(e.flags & kCompressed)) {
        if (e.realSize > e.storedSize) return false;
        if (e.realSize) std::memcpy(destination, m_work.data(), e.realSize);
        return true;
    }
    uLongf got = e.realSize;
    // For an enciphered entry length includes the padding after the zlib stream; uncompress stops
    // at the end of the stream and ignores the rest.
    const int rc = uncompress(static_cast<Bytef*>(destination), &got, m_work.data(), length);
    // got goes in as the room available and comes back as the bytes written. A stream that ends
    // early still returns Z_OK, so the size has to be compared as well. On failure the destination
    // may already be partly written.
    if (rc != Z_OK || got != e.realSize) {
        Trace("Archive : entry %s does not unpack (%d, %lu of %u bytes)", e.key.Name(), rc,
              static_cast<unsigned long>(got), e.realSize);
        return false;
    }
    return true;
}
