/*
 * Holds one Win32 file handle as an integer and runs each operation on it synchronously. Open sets
 * the handle, the methods that use it check IsOpen first, and Close puts back kNoHandle, so a
 * closed object can be opened again. Read, Write and Seek work from the system's file position,
 * while ReadAt brings its own offset.
 */
#include "platform/file/SystemFile.h"

#include "platform/win/Win.h"

namespace {
HANDLE AsHandle(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }
}  // namespace

bool CSystemFile::Open(const char* path, Mode mode) {
    // The old file goes first, so a failed Open leaves the object closed, not on the earlier file.
    Close();
    if (!path) return false;
    DWORD access = GENERIC_READ, share = FILE_SHARE_READ, disposition = OPEN_EXISTING;
    if (mode == kCreate) {
        access = GENERIC_READ | GENERIC_WRITE;
        disposition = CREATE_ALWAYS;
    } else if (mode == kAppend) {
        // Another writer may append meanwhile, as the C library's "ab" allows.
        access = FILE_APPEND_DATA;
        share |= FILE_SHARE_WRITE;
        disposition = OPEN_ALWAYS;
    }
    HANDLE h = CreateFileA(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    m_handle = reinterpret_cast<std::intptr_t>(h);
    return true;
}

bool CSystemFile::Close() {
    if (!IsOpen()) return false;
    const bool ok = CloseHandle(AsHandle(m_handle)) != FALSE;
    m_handle = kNoHandle;
    return ok;
}

bool CSystemFile::Read(void* destination, std::uint32_t count, std::uint32_t* got) {
    DWORD n = 0;
    const bool ok = IsOpen() && ReadFile(AsHandle(m_handle), destination, count, &n, nullptr) != FALSE;
    if (got) *got = n;
    return ok;
}

bool CSystemFile::ReadAt(std::uint64_t offset, std::uint64_t length, void* destination) {
    if (!IsOpen()) return false;
    auto* out = static_cast<std::uint8_t*>(destination);
    while (length > 0) {
        // A DWORD count cannot hold every 64-bit length, so 2.5 GiB goes as reads of 1, 1 and 0.5
        // GiB.
        const DWORD chunk = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
        // The offset travels in two halves: 0x100000010 gives Offset 0x10 and OffsetHigh 1. On a
        // synchronous handle this read also moves the file position, so Seek before the next Read.
        OVERLAPPED at = {};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (!ReadFile(AsHandle(m_handle), out, chunk, &got, &at) || got != chunk) return false;
        out += chunk;
        offset += chunk;
        length -= chunk;
    }
    return true;
}

bool CSystemFile::Write(const void* source, std::uint32_t count) {
    DWORD put = 0;
    return IsOpen() && WriteFile(AsHandle(m_handle), source, count, &put, nullptr) != FALSE;
}

bool CSystemFile::Seek(std::uint32_t distance, int origin) {
    // 0xFFFFFFFC becomes -4, so with kEnd it lands four bytes before the end; SeekOrigin uses the
    // numbers of FILE_BEGIN, FILE_CURRENT and FILE_END.
    return IsOpen() && SetFilePointer(AsHandle(m_handle), static_cast<LONG>(distance), nullptr,
                                      static_cast<DWORD>(origin)) != INVALID_SET_FILE_POINTER;
}

bool CSystemFile::GetSize(std::uint64_t* size) const {
    LARGE_INTEGER length;
    if (!IsOpen() || !GetFileSizeEx(AsHandle(m_handle), &length) || length.QuadPart < 0) return false;
    if (size) *size = static_cast<std::uint64_t>(length.QuadPart);
    return true;
}

bool SystemPathExists(const char* path) {
    if (!path) return false;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(path, &found);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}
