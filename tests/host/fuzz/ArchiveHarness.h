// One fuzz input as a data archive: open it, look every entry up by its key
// and read it. The data source hands out fresh, exactly sized copies, so a read
// past what the reader asked for is a sanitizer report.
#pragma once
#include "res/file/Archive.h"
#include "res/file/DataSource.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

class FuzzDataSource : public CDataSource {
public:
    FuzzDataSource(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint64_t GetSize() const override { return m_size; }
    const std::uint8_t* GetData(std::uint64_t offset, std::uint64_t length) override {
        if (offset > m_size || length > m_size - offset) return nullptr;
        m_view.reset(new std::uint8_t[length ? length : 1]);
        if (length) std::memcpy(m_view.get(), m_data + offset, length);
        return m_view.get();
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::unique_ptr<std::uint8_t[]> m_view;
};

// Opens the archive, looks every entry up by its key and reads the first ones.
inline void ReadWholeArchive(std::vector<std::uint8_t>& bytes) {
    constexpr std::uint32_t kMaxEntryBytes = 4u << 20;  // keeps each run small
    FuzzDataSource source(bytes.data(), bytes.size());
    CArchive archive;
    if (!archive.Open(&source)) return;
    int read = 0;
    for (const ArchiveEntry& entry : archive.GetEntries()) {
        ArchiveEntry found;
        if (!archive.Find(entry.key, &found)) std::abort();
        if (entry.realSize > kMaxEntryBytes || ++read > 64) continue;
        std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[entry.realSize ? entry.realSize : 1]);
        archive.ReadEntry(entry, out.get(), entry.realSize);
    }
}

// The archive with the 4-byte version at [42..45] replaced, so each target
// stays on one table format.
inline int FuzzArchive(const std::uint8_t* data, std::size_t size, std::uint32_t version) {
    constexpr std::size_t kVersionAt = 42;
    std::vector<std::uint8_t> bytes(data, data + size);
    if (bytes.size() >= kVersionAt + 4) {
        for (int i = 0; i < 4; ++i) bytes[kVersionAt + i] = static_cast<std::uint8_t>(version >> (8 * i));
    }
    ReadWholeArchive(bytes);
    return 0;
}
