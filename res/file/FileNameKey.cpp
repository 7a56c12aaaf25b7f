/*
 * Turns a file name into a comparable key by cutting it at the first zero byte, converting it
 * where LiteralNameToCodePage applies, lower-casing and then hashing it.
 */
#include "res/file/FileNameKey.h"

#include <string>

#include "platform/file/LiteralName.h"

std::uint32_t CFileNameKey::HashBytes(const char* bytes, std::size_t n) {
    std::uint32_t h = 5381;
    // The sign matters for bytes from 0x80 up: 0xE9 adds -23, not 233.
    for (std::size_t i = 0; i < n; ++i)
        h = h * 33u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(bytes[i])));
    return h;
}

void CFileNameKey::SetEmpty() {
    m_name[0] = 0;
    m_length = 0;
    m_hash = HashBytes(m_name, 0);
}

bool CFileNameKey::Set(std::string_view name) {
    name = name.substr(0, name.find('\0'));
    // Declared out here because name views its bytes after the conversion.
    std::string turned;
    if (LiteralNameToCodePage(name, turned)) name = turned;
    if (name.size() > kMaxName) {
        SetEmpty();
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        m_name[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    m_name[name.size()] = 0;
    m_length = static_cast<std::uint32_t>(name.size());
    m_hash = HashBytes(m_name, name.size());
    return true;
}
