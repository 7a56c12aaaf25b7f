/*
 * Gives one interface to two kinds of file: a read file is a memory block loaded whole by
 * g_fileSystem, a written file is an open m_disk. Open closes the previous file first, so at most
 * one of the two is active, and the other calls test m_disk before the buffer. For a buffer,
 * m_position never passes m_size.
 */
#include "res/file/File.h"

#include "platform/log/Trace.h"
#include "res/file/FileSystem.h"
#include "res/file/SafePath.h"
#include <cstring>
#include <string>

// The name must not lie inside destination, which is cleared before the name is read.
bool MakeDataPath(char* destination, std::uint32_t capacity, const char* name) {
    if (!destination || capacity == 0) return false;
    destination[0] = 0;
    if (!name) return false;
    std::string path = std::string("data\\") + name;
    const std::size_t colon = path.find(':');
    // Keeps the drive letter just before the colon: "data\C:/a.txt" has its colon at 6, so five
    // characters go and "C:/a.txt" remains.
    if (colon != std::string::npos && colon > 0) path.erase(0, colon - 1);
    // Searching again from the start after each removal also reduces "///" to "/".
    for (std::size_t at; (at = path.find("//")) != std::string::npos;) path.erase(at, 1);
    if (path.size() >= capacity) return false;
    std::memcpy(destination, path.c_str(), path.size() + 1);
    return true;
}

bool FileExists(const char* name) {
    char path[CFile::kNameField];
    return MakeDataPath(path, sizeof path, name) && g_fileSystem.Exists(path);
}

bool CFile::Open(const char* name, std::uint32_t mode) {
    Close();
    m_position = 0;
    m_size = 0;
    m_name[0] = 0;
    if (!name) return false;
    if (mode == kRead) {
        if (!MakeDataPath(m_name, sizeof m_name, name)) {
            Trace("CFile : name too long: %.64s...", name);
            return false;
        }
        m_buffer = g_fileSystem.LoadFile(m_name, &m_size);
        // Read and Seek rely on a size that matches the buffer, so a failed load leaves 0.
        if (!m_buffer) m_size = 0;
        return m_buffer != nullptr;
    }
    if ((mode & 1) == 0) return false;
    // A written file keeps its name as given, without the "data\" prefix that reading adds.
    const std::size_t length = std::strlen(name);
    if (length >= sizeof m_name || !IsSafeRelativePath(name)) {
        Trace("CFile : cannot write %.100s", name);
        return false;
    }
    std::memcpy(m_name, name, length + 1);
    if (!m_disk.Open(name, CSystemFile::kCreate)) {
        Trace("CFile : cannot write %s", name);
        return false;
    }
    return true;
}

bool CFile::Read(void* destination, std::uint32_t count) {
    if (m_disk.IsOpen()) {
        std::uint32_t got = 0;
        return m_disk.Read(destination, count, &got);
    }
    // The subtraction cannot wrap because the position stays within the size, whereas adding a
    // large count to the position could.
    if (!m_buffer || count > m_size - m_position) return false;
    if (count) std::memcpy(destination, m_buffer + m_position, count);
    m_position += count;
    return true;
}

bool CFile::Write(const void* source, std::uint32_t count) {
    return m_disk.Write(source, count);
}

bool CFile::Seek(std::uint32_t offset, int origin) {
    if (m_disk.IsOpen()) {
        m_disk.Seek(offset, origin);  // a written file's seek always reports success
        return true;
    }
    if (!m_buffer) return false;
    // Unsigned on purpose: a move before the start wraps and ends at the size.
    switch (origin) {
    case kBegin: m_position = offset; break;
    case kCurrent: m_position += offset; break;
    case kEnd: m_position = m_size + offset; break;
    default: break;
    }
    // An offset of 0xFFFFFFFC acts as -4: from position 10 it gives 6, but from 2 it gives
    // 0xFFFFFFFE and stops here.
    if (m_position > m_size) {
        m_position = m_size;
        return false;
    }
    return true;
}

// Returns false when nothing was open. The name stays readable until the next Open.
bool CFile::Close() {
    if (m_disk.IsOpen()) return m_disk.Close();
    if (m_buffer) {
        CFileSystem::FreeFile(m_buffer);
        m_buffer = nullptr;
        m_size = 0;
        m_position = 0;
        return true;
    }
    return false;
}
