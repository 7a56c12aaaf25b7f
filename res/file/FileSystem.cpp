#include "res/file/FileSystem.h"

#include "platform/log/Trace.h"
#include "platform/win/Win.h"
#include "res/file/SafePath.h"

CFileSystem g_fileSystem;

struct CFileSystem::ArchivePair {};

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

bool CFileSystem::AddArchive(const char*) { return false; }

std::uint8_t* CFileSystem::ReadFromArchives(const char*, std::uint32_t*) { return nullptr; }

bool CFileSystem::InArchives(const char*) { return false; }

std::uint8_t* CFileSystem::ReadDiskFile(const char* name, std::uint32_t* size) {
    if (!name || !IsSafeRelativePath(name)) return nullptr;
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
    if (!name || !IsSafeRelativePath(name)) return false;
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
