// A file on disk through the system: open, read, write, seek, size, and
// whether a name is there. Paths are the program's own ("data\\x.dpk"); the
// native backing reads a backslash as a folder separator. Not shared between
// threads; failure is a false return, nothing is thrown.
#pragma once
#include <cstdint>

class CSystemFile {
public:
    enum Mode {
        kReadShared,  // an existing file, others may read it too
        kCreate,      // created or emptied, for reading and writing
        kAppend,      // kept, or created when missing; every write goes to its end
    };
    enum SeekOrigin { kBegin = 0, kCurrent = 1, kEnd = 2 };

    CSystemFile() = default;
    ~CSystemFile() { Close(); }
    CSystemFile(const CSystemFile&) = delete;
    CSystemFile& operator=(const CSystemFile&) = delete;

    bool Open(const char* path, Mode mode);
    // False when nothing was open or the system failed to close it.
    bool Close();
    bool IsOpen() const { return m_handle != kNoHandle; }

    // From the file position: true when the system read succeeded, with the
    // count read (fewer at the end of the file) in got.
    bool Read(void* destination, std::uint32_t count, std::uint32_t* got);
    // Exactly length bytes from offset, in as many system reads as it takes.
    bool ReadAt(std::uint64_t offset, std::uint64_t length, void* destination);
    bool Write(const void* source, std::uint32_t count);
    // distance is taken as signed 32 bits, as the system's own move does.
    bool Seek(std::uint32_t distance, int origin);
    bool GetSize(std::uint64_t* size) const;

    // For CFileMapping only.
    std::intptr_t Handle() const { return m_handle; }

private:
    static constexpr std::intptr_t kNoHandle = -1;
    std::intptr_t m_handle = kNoHandle;
    // A file opened to read shared: its size when it was opened (others may
    // only read it meanwhile), or -1 to ask the system.
    std::int64_t m_openSize = -1;
};

// A file or folder of that name is there (the name may hold wildcards on
// Windows, where any match counts).
bool SystemPathExists(const char* path);
