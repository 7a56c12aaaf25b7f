#include "res/file/FileSystem.h"

#include "platform/log/Trace.h"
#include "platform/win/Win.h"
#include "res/file/Archive.h"
#include "res/file/FileNameKey.h"
#include "res/file/MemoryMappedFile.h"
#include "res/file/SafePath.h"
#include <string_view>

CFileSystem g_fileSystem;

struct CFileSystem::ArchivePair {
    CMemoryMappedFile source;
    CArchive archive;
};

CFileSystem::CFileSystem() = default;
CFileSystem::~CFileSystem() = default;

std::uint8_t* CFileSystem::AllocBuffer(std::uint64_t size) {
    if (size == 0 || size > 0x7FFFFFFFu) return nullptr;
    return static_cast<std::uint8_t*>(
        VirtualAlloc(nullptr, static_cast<SIZE_T>(size), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

void CFileSystem::FreeFile(void* buffer) {
    if (buffer) VirtualFree(buffer, 0, MEM_RELEASE);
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
    if (!name) return nullptr;
    CFileNameKey key;
    if (!key.Set(name)) return nullptr;
    // Entry reads share each archive's work buffer and mapped window.
    std::lock_guard<std::mutex> guard(m_readLock);
    for (auto& pair : m_archives) {
        ArchiveEntry entry;
        if (!pair->archive.Find(key, &entry)) continue;
        std::uint8_t* buffer = AllocBuffer(std::uint64_t{entry.realSize} + 8);
        if (buffer && pair->archive.ReadEntry(entry, buffer)) {
            if (size) *size = entry.realSize;
            return buffer;
        }
        FreeFile(buffer);
    }
    return nullptr;
}

bool CFileSystem::InArchives(const char* name) {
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
    HANDLE h = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    LARGE_INTEGER length;
    std::uint8_t* buffer = nullptr;
    if (GetFileSizeEx(h, &length) && length.QuadPart > 0 && length.QuadPart <= 0x7FFFFFFF) {
        const DWORD n = static_cast<DWORD>(length.QuadPart);
        buffer = AllocBuffer(n);
        DWORD got = 0;
        if (buffer && (!ReadFile(h, buffer, n, &got, nullptr) || got != n)) {
            Trace("FileSystem : short read of %s", name);
            FreeFile(buffer);
            buffer = nullptr;
        }
        if (buffer && size) *size = n;
    }
    CloseHandle(h);
    return buffer;
}

bool CFileSystem::DiskFileExists(const char* name) {
    if (!IsSafeDiskName(name)) return false;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(name, &found);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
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
