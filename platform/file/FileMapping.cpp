/*
 * Maps read-only windows of an open file through one mapping object.
 */
#include "platform/file/FileMapping.h"

#include "platform/win/Win.h"

// The zero sizes cover the file's current length; an empty file cannot be mapped and gives false.
bool CFileMapping::Create(const CSystemFile& file) {
    Close();
    if (!file.IsOpen()) return false;
    // Unnamed: a name taken from the path could be opened by others.
    m_mapping = CreateFileMappingA(reinterpret_cast<HANDLE>(file.Handle()), nullptr, PAGE_READONLY, 0, 0, nullptr);
    return m_mapping != nullptr;
}

// Views already mapped stay valid and still need UnmapView.
void CFileMapping::Close() {
    if (m_mapping) CloseHandle(static_cast<HANDLE>(m_mapping));
    m_mapping = nullptr;
}

// base must be a multiple of Granularity(), and a span of 0 maps to the end of the file. An offset
// of 0x100010000 is passed as high 1 and low 0x10000.
const std::uint8_t* CFileMapping::MapView(std::uint64_t base, std::size_t span) {
    if (!m_mapping) return nullptr;
    return static_cast<const std::uint8_t*>(MapViewOfFile(static_cast<HANDLE>(m_mapping), FILE_MAP_READ,
                                                          static_cast<DWORD>(base >> 32), static_cast<DWORD>(base),
                                                          static_cast<SIZE_T>(span)));
}

void CFileMapping::UnmapView(const std::uint8_t* view, std::size_t) {
    if (view) UnmapViewOfFile(view);
}

std::uint64_t CFileMapping::Granularity() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwAllocationGranularity;
}
