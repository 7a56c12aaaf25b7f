// The reader of one data archive: header and table read once, entries sorted
// by name key, single entries deciphered and unpacked into a caller's buffer.
// Not for concurrent use (one work buffer, one data-source window).
#pragma once
#include "res/file/FileNameKey.h"
#include <cstddef>
#include <cstdint>
#include <vector>

class CDataSource;

struct ArchiveEntry {
    std::uint32_t storedSize = 0;  // bytes in the archive, whole 8-byte blocks
    std::uint32_t packedSize = 0;  // bytes of zlib data
    std::uint32_t realSize = 0;    // bytes after unpacking
    std::uint32_t dataOffset = 0;  // after the header
    std::uint8_t flags = 0;        // ArchiveFormat::EntryFlags
    CFileNameKey key;
};

class CArchive {
public:
    // Largest table and entry this reader accepts; larger ones are damage.
    static constexpr std::uint32_t kMaxTableSize = 256u << 20;
    static constexpr std::uint32_t kMaxRealSize = 1024u << 20;

    CArchive() = default;
    virtual ~CArchive() = default;

    // Reads header and table. Damaged entries are left out with a trace line;
    // a table that cannot be walked fails the whole archive (empty, false).
    bool Open(CDataSource* source);
    bool Find(const CFileNameKey& key, ArchiveEntry* out) const;
    // Writes exactly realSize bytes to destination, or fails (capacity below
    // realSize, bytes missing, unpacking failed or gave another size).
    bool ReadEntry(const ArchiveEntry& entry, void* destination, std::size_t capacity);

    std::uint32_t GetVersion() const { return m_version; }
    std::uint32_t GetTableOffset() const { return m_tableOffset; }
    std::uint32_t GetTableSize() const { return m_tableSize; }
    const std::vector<ArchiveEntry>& GetEntries() const { return m_entries; }

private:
    bool ReadTableV1(std::uint32_t count);
    bool ReadTableV2(std::uint32_t count);
    bool AddEntry(ArchiveEntry& entry);
    bool Fail();

    CDataSource* m_source = nullptr;
    std::uint32_t m_version = 0;
    std::uint32_t m_entryCount = 0;
    std::uint32_t m_tableOffset = 0;
    std::uint32_t m_tableSize = 0;
    std::vector<ArchiveEntry> m_entries;
    std::vector<std::uint8_t> m_work;
};
