/*
 * Serves byte ranges of a file through one mapped window that moves on demand. When mapping fails,
 * the window is halved, and once no window can cover a request, reads go through m_readBuffer
 * until the next Open. m_window holds the current window size, with 0 meaning no mapping.
 */
#include "res/file/MemoryMappedFile.h"

CMemoryMappedFile::~CMemoryMappedFile() { Close(); }

bool CMemoryMappedFile::Open(const char* path) {
    Close();
    std::uint64_t size = 0;
    if (!m_file.Open(path, CSystemFile::kReadShared)) return false;
    if (!m_file.GetSize(&size)) {
        m_file.Close();
        return false;
    }
    m_fileSize = size;
    m_alignMask = ~(CFileMapping::Granularity() - 1);
    m_window = kWindowSize;
    // An empty file cannot be mapped. Open still succeeds without a mapping.
    if (!m_fileSize || !m_mapping.Create(m_file)) m_window = 0;
    return true;
}

void CMemoryMappedFile::Unmap() {
    CFileMapping::UnmapView(m_view, static_cast<std::size_t>(m_viewLength));
    m_view = nullptr;
    m_viewBase = m_viewLength = 0;
}

void CMemoryMappedFile::Close() {
    Unmap();
    m_mapping.Close();
    m_file.Close();
    m_fileSize = 0;
    m_readBuffer.clear();
    m_readBuffer.shrink_to_fit();
}

const std::uint8_t* CMemoryMappedFile::GetData(std::uint64_t offset, std::uint64_t length) {
    // Checking the offset first keeps the subtraction from wrapping.
    if (!m_file.IsOpen() || offset > m_fileSize || length > m_fileSize - offset) return nullptr;
    if (m_window) {
        if (m_view && offset >= m_viewBase && offset + length <= m_viewBase + m_viewLength)
            return m_view + (offset - m_viewBase);
        Unmap();
        // Views must start on a granularity boundary: with 65536, offset 70000 gives base 65536.
        const std::uint64_t base = offset & m_alignMask;
        for (std::uint64_t window = m_window; window && base + window >= offset + length; window /= 2) {
            const std::uint64_t span = base + window > m_fileSize ? m_fileSize - base : window;
            if (span > SIZE_MAX) continue;
            if (const std::uint8_t* view = m_mapping.MapView(base, static_cast<std::size_t>(span))) {
                // Later calls start from the size that worked.
                m_window = window;
                m_view = view;
                m_viewBase = base;
                m_viewLength = span;
                return m_view + (offset - base);
            }
        }
        m_mapping.Close();
        m_window = 0;
    }
    if (length > SIZE_MAX || length > 0x7FFFFFFF) return nullptr;
    if (m_readBuffer.size() < length) m_readBuffer.resize(static_cast<std::size_t>(length));
    return m_file.ReadAt(offset, length, m_readBuffer.data()) ? m_readBuffer.data() : nullptr;
}

bool CMemoryMappedFile::Read(std::uint64_t offset, std::uint64_t length, void* destination) {
    // Reading straight from the file leaves the window, and pointers GetData gave out, untouched;
    // only a failed read falls back to GetData.
    if (!m_file.IsOpen() || offset > m_fileSize || length > m_fileSize - offset || length > SIZE_MAX) return false;
    return m_file.ReadAt(offset, length, destination) || CDataSource::Read(offset, length, destination);
}
