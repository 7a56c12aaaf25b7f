// Files of the native build through POSIX calls; paths are named as on
// Windows, a backslash a folder separator and case no matter (NativePath.h).
#include "platform/file/SystemFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/NativePath.h"

namespace {
int AsFd(std::intptr_t h) { return static_cast<int>(h); }
}  // namespace

bool CSystemFile::Open(const char* path, Mode mode) {
    // The old file is closed before anything is checked, so a failed Open leaves nothing open.
    Close();
    if (!path) return false;
    static const int kFlags[] = {O_RDONLY, O_RDWR | O_CREAT | O_TRUNC, O_WRONLY | O_CREAT | O_APPEND};
    if (mode < kReadShared || mode > kAppend) return false;
    const int flags = kFlags[mode] | O_CLOEXEC;
    int fd = -1;
    std::string native;
    // A file to read is most often there as written: it is opened so first,
    // and only when that fails is its name looked for whatever the case. A
    // file to make or append to may be one named in another case, so that is
    // looked for first.
    const bool writes = mode != kReadShared;
    if (!writes) {
        native = NativePathAsWritten(path);
        fd = ::open(native.c_str(), flags);
    }
    if (fd < 0) {
        const std::string found = NativePath(path);
        if (writes || found != native) fd = ::open(found.c_str(), flags, 0644);
    }
    if (fd < 0) return false;
    struct stat info;
    // POSIX lets a folder be opened for reading, so folders are turned away here.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }
    m_handle = fd;
    // Only a file opened to read keeps its size; -1 makes GetSize ask the system each time, since
    // a written file can grow.
    m_openSize = mode == kReadShared && info.st_size >= 0 ? static_cast<std::int64_t>(info.st_size) : -1;
    return true;
}

// False also when nothing was open. The handle is forgotten even if close fails, so the same
// descriptor is not closed twice.
bool CSystemFile::Close() {
    if (!IsOpen()) return false;
    const bool ok = ::close(AsFd(m_handle)) == 0;
    m_handle = kNoHandle;
    m_openSize = -1;
    return ok;
}

// Loops because read may return less than asked. Reaching the end is success with *got below
// count: 10 bytes asked with 4 left gives true and 4.
bool CSystemFile::Read(void* destination, std::uint32_t count, std::uint32_t* got) {
    std::uint32_t done = 0;
    bool ok = IsOpen();
    while (ok && done < count) {
        const ssize_t n = ::read(AsFd(m_handle), static_cast<std::uint8_t*>(destination) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        done += static_cast<std::uint32_t>(n);
    }
    if (got) *got = done;
    return ok;
}

// pread leaves the file position alone, so Read and Seek are not disturbed. Unlike in Read, an end
// before length bytes is a failure, with the bytes read so far already in destination.
bool CSystemFile::ReadAt(std::uint64_t offset, std::uint64_t length, void* destination) {
    if (!IsOpen()) return false;
    auto* out = static_cast<std::uint8_t*>(destination);
    while (length > 0) {
        // At most 1 GiB a turn, which keeps the count within what ssize_t can return.
        const std::size_t chunk = length > 0x40000000 ? 0x40000000 : static_cast<std::size_t>(length);
        const ssize_t n = ::pread(AsFd(m_handle), out, chunk, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        offset += static_cast<std::uint64_t>(n);
        length -= static_cast<std::uint64_t>(n);
    }
    return true;
}

bool CSystemFile::Write(const void* source, std::uint32_t count) {
    const auto* in = static_cast<const std::uint8_t*>(source);
    if (!IsOpen()) return false;
    while (count > 0) {
        const ssize_t n = ::write(AsFd(m_handle), in, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        in += n;
        // A short write resumes after the bytes taken: of 100 with 60 written, 40 are left.
        count -= static_cast<std::uint32_t>(n);
    }
    return true;
}

bool CSystemFile::Seek(std::uint32_t distance, int origin) {
    static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (!IsOpen() || origin < kBegin || origin > kEnd) return false;
    // From the start the distance is unsigned and reaches almost 4 GiB; from the other origins it
    // is signed, so 0xFFFFFFFC moves back 4 bytes.
    const off_t move = origin == kBegin ? off_t{distance} : off_t{static_cast<std::int32_t>(distance)};
    return ::lseek(AsFd(m_handle), move, kWhence[origin]) >= 0;
}

bool CSystemFile::GetSize(std::uint64_t* size) const {
    if (IsOpen() && m_openSize >= 0) {
        if (size) *size = static_cast<std::uint64_t>(m_openSize);
        return true;
    }
    struct stat info;
    if (!IsOpen() || ::fstat(AsFd(m_handle), &info) != 0 || info.st_size < 0) return false;
    if (size) *size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

bool SystemPathExists(const char* path) {
    struct stat info;
    return path && ::stat(NativePath(path).c_str(), &info) == 0;
}
