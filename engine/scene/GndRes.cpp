/*
 * Both loads end in Parse, whose view reads the bytes in place, so m_file or m_copy must keep them
 * while the view is used.
 */
#include "engine/scene/GndRes.h"

#include <cstring>

#include "platform/log/Trace.h"

bool CGndRes::Load(const char* path) {
    m_file.Close();
    if (!m_file.Open(path, CFile::kRead)) return false;
    return Parse(path, m_file.GetBuffer(), m_file.GetSize());
}

bool CGndRes::LoadFromMemory(const char* name, const void* data, std::uint32_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Null data gives an empty copy, whatever size says.
    m_copy.assign(bytes, bytes ? bytes + size : bytes);
    return Parse(name, m_copy.data(), m_copy.size());
}

bool CGndRes::Parse(const char* name, const std::uint8_t* data, std::size_t size) {
    const GndResult r = m_view.Parse(data, size);
    // Depends on the magic alone, so a refused file can set it too.
    if (size >= 4 && std::memcmp(data, "VZGN", 4) == 0) m_newFormat = 1;
    if (r == GndResult::Ok) return true;
    Trace("ground %s refused: %s\n", name ? name : "", GndResultText(r));
    return false;
}
