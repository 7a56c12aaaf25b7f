#include "res/file/FileSystem.h"

#include "platform/file/PageBlock.h"
#include "platform/file/SystemFile.h"
#include "platform/log/Trace.h"
#include "res/file/Archive.h"
#include "res/file/FileNameKey.h"
#include "res/file/MemoryMappedFile.h"
#include "res/file/SafePath.h"
#include <cstring>
#include <string_view>

CFileSystem g_fileSystem;

struct CFileSystem::ArchivePair {
    CMemoryMappedFile source;
    CArchive archive;
};

CFileSystem::CFileSystem() = default;
CFileSystem::~CFileSystem() = default;

namespace {

// Blocks of closed files, kept for the next files: the first touch of each
// page of a fresh block costs more here than unpacking that page's bytes, and
// files are read one after another. Each block starts at a page and with a
// header holding its capacity; callers see the bytes after it.
class CBlockCache {
public:
    static constexpr std::size_t kMaxBlocks = 8;
    static constexpr std::uint64_t kMaxBytes = 48u << 20;  // cached blocks together
    static constexpr std::uint64_t kGranule = 64u << 10;
    // The bytes start a cache line past the page start. A system read copies
    // a file from page starts, and some processors copy several times slower
    // into a destination that lies fewer than 32 bytes past its source's page
    // offset (a 16-byte header made whole-file reads 6 times slower).
    static constexpr std::size_t kHeader = 64;

    std::uint8_t* Take(std::uint64_t size) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            std::size_t best = m_count;
            // The smallest that fits; of equals the last listed, so a block
            // just given back is taken first.
            for (std::size_t i = 0; i < m_count; ++i) {
                const std::uint64_t capacity = Capacity(m_blocks[i]);
                if (capacity >= size && (best == m_count || capacity <= Capacity(m_blocks[best]))) best = i;
            }
            if (best != m_count) {
                std::uint8_t* block = m_blocks[best];
                m_bytes -= Capacity(block);
                m_blocks[best] = m_blocks[--m_count];
                return block + kHeader;
            }
        }
        const std::uint64_t whole = (size + kHeader + kGranule - 1) / kGranule * kGranule;
        auto* block = static_cast<std::uint8_t*>(AllocPageBlock(whole));
        if (!block) return nullptr;
        const std::uint64_t capacity = whole - kHeader;
        std::memcpy(block, &capacity, sizeof capacity);
        return block + kHeader;
    }

    // Keeps the block unless it alone is too large; past the bounds the
    // smallest cached blocks go back to the system (large ones cost most).
    void Give(std::uint8_t* bytes) {
        std::uint8_t* block = bytes - kHeader;
        std::lock_guard<std::mutex> guard(m_lock);
        if (Capacity(block) > kMaxBytes / 2) {
            Release(block);
            return;
        }
        m_blocks[m_count++] = block;
        m_bytes += Capacity(block);
        while (m_count > kMaxBlocks || m_bytes > kMaxBytes) {
            std::size_t smallest = 0;
            for (std::size_t i = 1; i < m_count; ++i)
                if (Capacity(m_blocks[i]) < Capacity(m_blocks[smallest])) smallest = i;
            m_bytes -= Capacity(m_blocks[smallest]);
            Release(m_blocks[smallest]);
            m_blocks[smallest] = m_blocks[--m_count];
        }
    }

    std::uint64_t Bytes() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_bytes;
    }

private:
    static void Release(std::uint8_t* block) { FreePageBlock(block, Capacity(block) + kHeader); }

    static std::uint64_t Capacity(const std::uint8_t* block) {
        std::uint64_t capacity;
        std::memcpy(&capacity, block, sizeof capacity);
        return capacity;
    }

    std::mutex m_lock;
    std::uint8_t* m_blocks[kMaxBlocks + 1] = {};
    std::size_t m_count = 0;
    std::uint64_t m_bytes = 0;
};

// Never destroyed: files may be closed by destructors that run at exit.
CBlockCache& Blocks() {
    static CBlockCache* cache = new CBlockCache;
    return *cache;
}

}  // namespace

std::uint8_t* CFileSystem::AllocBuffer(std::uint64_t size) {
    if (size == 0 || size > 0x7FFFFFFFu) return nullptr;
    return Blocks().Take(size);
}

std::uint64_t CFileSystem::CachedBytes() { return Blocks().Bytes(); }

void CFileSystem::FreeFile(void* buffer) {
    if (buffer) Blocks().Give(static_cast<std::uint8_t*>(buffer));
}

bool CFileSystem::AddArchive(const char* fileName) {
    if (!fileName) return false;
    auto pair = std::make_unique<ArchivePair>();
    const bool opened = pair->source.Open(fileName);
    CArchive& archive = pair->archive;
    CMemoryMappedFile& source = pair->source;
    m_archives.insert(m_archives.begin(), std::move(pair));
    return opened && archive.Open(&source);
}

std::uint8_t* CFileSystem::ReadFromArchives(const char* name, std::uint32_t* size) {
    if (!name || m_archives.empty()) return nullptr;
    CFileNameKey key;
    if (!key.Set(name)) return nullptr;
    // Entry reads share each archive's work buffer and mapped window.
    std::lock_guard<std::mutex> guard(m_readLock);
    for (auto& pair : m_archives) {
        ArchiveEntry entry;
        if (!pair->archive.Find(key, &entry)) continue;
        std::uint8_t* buffer = AllocBuffer(std::uint64_t{entry.realSize} + 8);
        if (buffer && pair->archive.ReadEntry(entry, buffer, std::size_t{entry.realSize} + 8)) {
            std::memset(buffer + entry.realSize, 0, 8);
            if (size) *size = entry.realSize;
            return buffer;
        }
        FreeFile(buffer);
    }
    return nullptr;
}

bool CFileSystem::InArchives(const char* name) {
    if (m_archives.empty()) return false;
    CFileNameKey key;
    if (!key.Set(name)) return false;
    for (auto& pair : m_archives)
        if (pair->archive.Find(key, nullptr)) return true;
    return false;
}

namespace {
bool IsSafeDiskName(const char* name) {
    if (!name) return false;
    if (IsSafeRelativePath(name)) return true;
    Trace("FileSystem : refused path %.200s", name);
    return false;
}
}  // namespace

std::uint8_t* CFileSystem::ReadDiskFile(const char* name, std::uint32_t* size) {
    if (!IsSafeDiskName(name)) return nullptr;
    CSystemFile file;
    std::uint64_t length = 0;
    if (!file.Open(name, CSystemFile::kReadShared)) return nullptr;
    std::uint8_t* buffer = nullptr;
    if (file.GetSize(&length) && length > 0 && length <= 0x7FFFFFFF) {
        const auto n = static_cast<std::uint32_t>(length);
        // As archive entries: 8 zero bytes after the data (blocks are reused,
        // so nothing else there is zero).
        buffer = AllocBuffer(std::uint64_t{n} + 8);
        std::uint32_t got = 0;
        if (buffer && (!file.Read(buffer, n, &got) || got != n)) {
            Trace("FileSystem : short read of %s", name);
            FreeFile(buffer);
            buffer = nullptr;
        }
        if (buffer) std::memset(buffer + n, 0, 8);
        if (buffer && size) *size = n;
    }
    return buffer;
}

bool CFileSystem::DiskFileExists(const char* name) {
    return IsSafeDiskName(name) && SystemPathExists(name);
}

std::uint8_t* CFileSystem::LoadFile(const char* name, std::uint32_t* size) {
    if (!name) return nullptr;
    if (m_readFolder) {
        if (std::uint8_t* b = ReadDiskFile(name, size)) return b;
        return ReadFromArchives(name, size);
    }
    if (std::uint8_t* b = ReadFromArchives(name, size)) return b;
    return ReadDiskFile(name, size);
}

bool CFileSystem::Exists(const char* name) { return name && (InArchives(name) || DiskFileExists(name)); }
