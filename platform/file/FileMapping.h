// Read-only views of an open file mapped into memory. A mapping that cannot be
// made is a false return; callers then read the file instead. Views are
// independent of each other and of the mapping's lifetime once made, and are
// released with UnmapView.
#pragma once
#include "platform/file/SystemFile.h"
#include <cstddef>
#include <cstdint>

class CFileMapping {
public:
    CFileMapping() = default;
    ~CFileMapping() { Close(); }
    CFileMapping(const CFileMapping&) = delete;
    CFileMapping& operator=(const CFileMapping&) = delete;

    // An unnamed read-only mapping of the whole of a non-empty file.
    bool Create(const CSystemFile& file);
    void Close();
    bool IsOpen() const { return m_mapping != nullptr; }

    // span bytes from base, which must be a multiple of Granularity(); null
    // when the view cannot be had.
    const std::uint8_t* MapView(std::uint64_t base, std::size_t span);
    static void UnmapView(const std::uint8_t* view, std::size_t span);
    static std::uint64_t Granularity();

private:
    void* m_mapping = nullptr;
};
