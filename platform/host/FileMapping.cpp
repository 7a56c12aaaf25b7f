// Views of the native build through mmap; the mapping itself is only the
// file it maps.
#include "platform/file/FileMapping.h"

#include <sys/mman.h>
#include <unistd.h>

bool CFileMapping::Create(const CSystemFile& file) {
    Close();
    std::uint64_t size = 0;
    if (!file.IsOpen() || !file.GetSize(&size) || size == 0) return false;
    // A descriptor of its own lets the mapping outlive the CSystemFile it came from.
    const int fd = ::dup(static_cast<int>(file.Handle()));
    if (fd < 0) return false;
    // Stored one higher, so descriptor 0 becomes 1 and is not taken for the null that means
    // closed.
    m_mapping = reinterpret_cast<void*>(static_cast<std::intptr_t>(fd) + 1);
    return true;
}

void CFileMapping::Close() {
    if (m_mapping) ::close(static_cast<int>(reinterpret_cast<std::intptr_t>(m_mapping) - 1));
    m_mapping = nullptr;
}

const std::uint8_t* CFileMapping::MapView(std::uint64_t base, std::size_t span) {
    if (!m_mapping || span == 0) return nullptr;
    const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(m_mapping) - 1);
    // The view keeps the file mapped by itself, so Close may come before UnmapView. mmap refuses a
    // base that is not a multiple of the page size.
    void* view = ::mmap(nullptr, span, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(base));
    return view == MAP_FAILED ? nullptr : static_cast<const std::uint8_t*>(view);
}

void CFileMapping::UnmapView(const std::uint8_t* view, std::size_t span) {
    if (view) ::munmap(const_cast<std::uint8_t*>(view), span);
}

std::uint64_t CFileMapping::Granularity() {
    const long page = ::sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::uint64_t>(page) : 4096;
}
