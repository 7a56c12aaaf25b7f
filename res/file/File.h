// One file of the client: read whole from the data folder or a data archive
// into memory, or written directly on disk. Not shared between threads.
#pragma once
#include "platform/file/SystemFile.h"
#include <cstdint>

class CFile {
public:
    static constexpr std::uint32_t kRead = 0;
    static constexpr std::uint32_t kWrite = 0x1001;  // any mode with bit 0 set writes
    static constexpr std::uint32_t kNameField = 128;  // name bytes with the terminator

    enum SeekOrigin { kBegin = 0, kCurrent = 1, kEnd = 2 };

    CFile() = default;
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Mode 0 reads "data\" + name (see MakeDataPath) from the archives and the
    // data folder in the order the file system's read-folder setting gives; the
    // whole file is then in memory. A writing mode creates or replaces the file
    // at name itself. Other modes, names too long for the name field and names
    // that are no safe relative path fail.
    bool Open(const char* name, std::uint32_t mode);
    // Buffer: copies count bytes from the position, or nothing (false) when
    // fewer are left. Written file: one system read.
    bool Read(void* destination, std::uint32_t count);
    bool Write(const void* source, std::uint32_t count);
    // A buffer position past the size ends at the size and fails.
    bool Seek(std::uint32_t offset, int origin);
    bool Close();

    // The whole file of a read file (the size is the file's size; an archive
    // entry's block has 8 more zero bytes after it); null otherwise.
    const std::uint8_t* GetBuffer() const { return m_buffer; }
    std::uint32_t GetSize() const { return m_size; }
    std::uint32_t GetPosition() const { return m_position; }
    const char* GetName() const { return m_name; }

private:
    CSystemFile m_disk;  // open while writing
    std::uint8_t* m_buffer = nullptr;
    std::uint32_t m_position = 0;
    std::uint32_t m_size = 0;
    char m_name[kNameField] = {};
};

// "data\" + name; a name with a drive letter drops the prefix; every "//"
// becomes "/". Returns false (and an empty destination) when the result does
// not fit the destination.
bool MakeDataPath(char* destination, std::uint32_t capacity, const char* name);

// The normalised name is an archive entry or a file or folder on disk.
bool FileExists(const char* name);
