// The key of archive entries and cached resources: a lower-cased name with its
// djb2 hash. Keys order by hash, then by name bytes (unsigned).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class CFileNameKey {
public:
    static constexpr std::size_t kNameField = 252;  // name bytes with the terminator
    static constexpr std::size_t kMaxName = kNameField - 1;

    CFileNameKey() { SetEmpty(); }
    explicit CFileNameKey(std::string_view name) { Set(name); }

    // Lower-cases A-Z only (both bytes of a double-byte character included) and
    // hashes the result. A name longer than kMaxName is refused: the key becomes
    // the empty key and false is returned.
    bool Set(std::string_view name);

    std::uint32_t Hash() const { return m_hash; }
    const char* Name() const { return m_name; }
    std::size_t Length() const { return m_length; }

    bool operator<(const CFileNameKey& o) const {
        if (m_hash != o.m_hash) return m_hash < o.m_hash;
        return std::strcmp(m_name, o.m_name) < 0;  // strcmp compares as unsigned char
    }
    bool operator==(const CFileNameKey& o) const {
        return m_hash == o.m_hash && m_length == o.m_length && std::memcmp(m_name, o.m_name, m_length) == 0;
    }
    bool operator!=(const CFileNameKey& o) const { return !(*this == o); }

    // h = h * 33 + c from 5381, c the byte as a signed 8-bit value.
    static std::uint32_t HashBytes(const char* bytes, std::size_t n);

private:
    void SetEmpty();

    std::uint32_t m_hash;
    std::uint32_t m_length;
    char m_name[kNameField];
};
