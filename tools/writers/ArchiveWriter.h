// Writes data archives ("Master of Magic", versions 1 and 2) with entries of
// every kind: plain, compressed, mixed cipher, first-blocks cipher.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ArchiveWriter {
public:
    // Entry flags as stored in a version-2 table; version 1 stores only
    // kCompress and enciphers by the name's extension.
    static constexpr std::uint8_t kCompress = 1;
    static constexpr std::uint8_t kMixed = 2;
    static constexpr std::uint8_t kFirstBlocks = 4;

    // version: 0x100-0x103 (version 1) or 0x200-0x2FF (version 2).
    explicit ArchiveWriter(std::uint32_t version = 0x200, std::uint32_t countBase = 0)
        : m_version(version), m_countBase(countBase) {}

    void Add(const std::string& name, const std::string& bytes, std::uint8_t flags = kCompress);
    std::size_t Count() const { return m_entries.size(); }

    // The whole archive.
    std::string Write() const;
    bool WriteFile(const std::string& path) const;

    // The one-round block cipher and the shuffle in the writer's direction.
    static void EncipherBlock(std::uint8_t* block);
    static void UnshuffleBlock(std::uint8_t* block);

private:
    struct Entry {
        std::string name;
        std::string bytes;
        std::uint8_t flags;
    };
    std::string WriteTableV1(const std::vector<std::string>& records) const;

    std::uint32_t m_version;
    std::uint32_t m_countBase;
    std::vector<Entry> m_entries;
};
