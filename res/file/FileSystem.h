// Named files from the data folder and the data archives. One global object;
// archives are added during start-up only, later lookups only read the list.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CArchive;
class CMemoryMappedFile;

class CFileSystem {
public:
    CFileSystem();
    ~CFileSystem();
    CFileSystem(const CFileSystem&) = delete;
    CFileSystem& operator=(const CFileSystem&) = delete;

    // Opens the archive at path (used unchanged) and puts it before the
    // archives added earlier. False when it cannot be read; it then stays in
    // the list without entries.
    bool AddArchive(const char* fileName);

    // The named entry (name unchanged) from the first archive that holds it
    // and reads it, in a new block of its size plus 8 zero bytes; null when
    // none does. Entry reads are serialised: any thread may call it.
    std::uint8_t* ReadFromArchives(const char* name, std::uint32_t* size);

    // The whole named file (name unchanged): disk first when m_readFolder is
    // set, archives first otherwise. Free the block with FreeFile.
    std::uint8_t* LoadFile(const char* name, std::uint32_t* size);
    static void FreeFile(void* buffer);

    bool Exists(const char* name);
    // A disk file alone; an empty file or an unsafe path counts as absent.
    std::uint8_t* ReadDiskFile(const char* name, std::uint32_t* size);
    bool DiskFileExists(const char* name);

    std::uint32_t GetArchiveCount() const { return static_cast<std::uint32_t>(m_archives.size()); }

    // Blocks for file contents, released with FreeFile; null when the memory
    // cannot be had. The bytes are not cleared: a block may be one that a
    // closed file gave back. Thread-safe.
    static std::uint8_t* AllocBuffer(std::uint64_t size);
    // The bytes of the blocks given back and kept for the next reads (bounded: a few blocks, tens of MB).
    static std::uint64_t CachedBytes();

    // Loose files win over archive entries when true.
    bool m_readFolder = false;

private:
    struct ArchivePair;
    bool InArchives(const char* name);

    std::vector<std::unique_ptr<ArchivePair>> m_archives;  // the last added first
    std::mutex m_readLock;
};

extern CFileSystem g_fileSystem;
