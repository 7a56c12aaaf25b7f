// An archive file read through mapped windows of up to 512 MB; when no window
// can be mapped, through plain reads into a buffer. Read copies straight from
// the file. Not for concurrent use.
#pragma once
#include "platform/file/FileMapping.h"
#include "platform/file/SystemFile.h"
#include "res/file/DataSource.h"
#include <cstdint>
#include <vector>

class CMemoryMappedFile : public CDataSource {
public:
    static constexpr std::uint64_t kWindowSize = 0x20000000;

    CMemoryMappedFile() = default;
    ~CMemoryMappedFile() override;
    CMemoryMappedFile(const CMemoryMappedFile&) = delete;
    CMemoryMappedFile& operator=(const CMemoryMappedFile&) = delete;

    // Opens an existing file for shared reading; false when it does not open.
    bool Open(const char* path);
    void Close();

    std::uint64_t GetSize() const override { return m_fileSize; }
    const std::uint8_t* GetData(std::uint64_t offset, std::uint64_t length) override;
    // A system read into the destination, or the mapped bytes when that read
    // fails. Faster and steadier than copying from the view: the pages of a
    // view that sat unused for a while cost far more to read again here than
    // the system's own copy does.
    bool Read(std::uint64_t offset, std::uint64_t length, void* destination) override;

private:
    void Unmap();

    CSystemFile m_file;
    CFileMapping m_mapping;
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_viewBase = 0;
    std::uint64_t m_viewLength = 0;
    const std::uint8_t* m_view = nullptr;
    std::uint64_t m_window = kWindowSize;
    std::uint64_t m_alignMask = ~std::uint64_t{0xFFFF};
    std::vector<std::uint8_t> m_readBuffer;
};
