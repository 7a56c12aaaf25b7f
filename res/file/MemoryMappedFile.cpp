#include "res/file/MemoryMappedFile.h"

#include "platform/win/Win.h"

CMemoryMappedFile::~CMemoryMappedFile() { Close(); }

bool CMemoryMappedFile::Open(const char* path) {
    Close();
    HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) {
        CloseHandle(file);
        return false;
    }
    m_file = file;
    m_fileSize = static_cast<std::uint64_t>(size.QuadPart);
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    m_alignMask = ~static_cast<std::uint64_t>(info.dwAllocationGranularity - 1);
    m_window = kWindowSize;
    // An unnamed mapping: a name taken from the path could be opened by others.
    m_mapping = m_fileSize ? CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr) : nullptr;
    if (!m_mapping) m_window = 0;
    return true;
}

void CMemoryMappedFile::Unmap() {
    if (m_view) UnmapViewOfFile(m_view);
    m_view = nullptr;
    m_viewBase = m_viewLength = 0;
}

void CMemoryMappedFile::Close() {
    Unmap();
    if (m_mapping) CloseHandle(static_cast<HANDLE>(m_mapping));
    if (m_file) CloseHandle(static_cast<HANDLE>(m_file));
    m_mapping = m_file = nullptr;
    m_fileSize = 0;
    m_readBuffer.clear();
    m_readBuffer.shrink_to_fit();
}

const std::uint8_t* CMemoryMappedFile::GetData(std::uint64_t offset, std::uint64_t length) {
    if (!m_file || offset > m_fileSize || length > m_fileSize - offset) return nullptr;
    if (m_window) {
        if (m_view && offset >= m_viewBase && offset + length <= m_viewBase + m_viewLength)
            return m_view + (offset - m_viewBase);
        Unmap();
        const std::uint64_t base = offset & m_alignMask;
        for (std::uint64_t window = m_window; window && base + window >= offset + length; window /= 2) {
            const std::uint64_t span = base + window > m_fileSize ? m_fileSize - base : window;
            if (span > SIZE_MAX) continue;
            void* view = MapViewOfFile(static_cast<HANDLE>(m_mapping), FILE_MAP_READ, static_cast<DWORD>(base >> 32),
                                       static_cast<DWORD>(base), static_cast<SIZE_T>(span));
            if (view) {
                m_window = window;
                m_view = static_cast<const std::uint8_t*>(view);
                m_viewBase = base;
                m_viewLength = span;
                return m_view + (offset - base);
            }
        }
        CloseHandle(static_cast<HANDLE>(m_mapping));
        m_mapping = nullptr;
        m_window = 0;
    }
    if (length > SIZE_MAX || length > 0x7FFFFFFF) return nullptr;
    if (m_readBuffer.size() < length) m_readBuffer.resize(static_cast<std::size_t>(length));
    return ReadAt(offset, length, m_readBuffer.data()) ? m_readBuffer.data() : nullptr;
}

bool CMemoryMappedFile::ReadAt(std::uint64_t offset, std::uint64_t length, void* destination) {
    auto* out = static_cast<std::uint8_t*>(destination);
    while (length > 0) {
        const DWORD chunk = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
        OVERLAPPED at = {};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (!ReadFile(static_cast<HANDLE>(m_file), out, chunk, &got, &at) || got != chunk) return false;
        out += chunk;
        offset += chunk;
        length -= chunk;
    }
    return true;
}

bool CMemoryMappedFile::Read(std::uint64_t offset, std::uint64_t length, void* destination) {
    if (!m_file || offset > m_fileSize || length > m_fileSize - offset || length > SIZE_MAX) return false;
    return ReadAt(offset, length, destination) || CDataSource::Read(offset, length, destination);
}
