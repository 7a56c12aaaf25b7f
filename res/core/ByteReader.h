// Bounded little-endian reads over bytes from files and the network. Reads
// past the end return 0 and set a sticky failure flag; read a whole record,
// then check Failed() once. Standard library only: net/ and zone/ use it too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// A two- or four-byte field at p, the first byte the lowest, in one load
// (compilers do not merge byte loads by themselves), turned round where the
// processor keeps the highest byte first. For the fields of a record whose
// bytes a reader has already taken whole (Here(), then Skip of the record's
// size).
template <typename Word>
inline Word LoadLe(const std::uint8_t* p) {
    static_assert(sizeof(Word) == 2 || sizeof(Word) == 4, "a two- or four-byte field");
    Word v;
    std::memcpy(&v, p, sizeof v);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    if constexpr (sizeof(Word) == 4) v = __builtin_bswap32(v);
    else v = __builtin_bswap16(v);
#endif
    return v;
}
inline std::uint32_t LoadLe32(const std::uint8_t* p) { return LoadLe<std::uint32_t>(p); }
// A four-byte float the same way.
inline float LoadLeF32(const std::uint8_t* p) {
    const std::uint32_t bits = LoadLe32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const void* data, std::size_t size) : m_data(static_cast<const std::uint8_t*>(data)), m_size(size) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(Read(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Read(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Read(4)); }
    std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32() { return Take(4) ? LoadLeF32(m_data + m_pos - 4) : 0.0f; }

    // Copies n bytes; copies nothing (and fails) when fewer are left.
    bool Bytes(void* out, std::size_t n) {
        if (!Take(n)) return false;
        if (n) std::memcpy(out, m_data + m_pos - n, n);
        return true;
    }
    // A fixed-width field: the text up to its first NUL, never past the field.
    std::string_view Str(std::size_t field) {
        if (!Take(field)) return {};
        const char* p = reinterpret_cast<const char*>(m_data + m_pos - field);
        const void* nul = field ? std::memchr(p, 0, field) : nullptr;
        return std::string_view(p, nul ? static_cast<const char*>(nul) - p : field);
    }
    // A reader over the next n bytes only; fails (empty) when fewer are left.
    ByteReader Sub(std::size_t n) {
        if (!Take(n)) return ByteReader(nullptr, 0).Failing();
        return ByteReader(m_data + m_pos - n, n);
    }
    bool Skip(std::size_t n) { return Take(n); }
    // Moves to an absolute offset; fails past the end.
    bool Seek(std::size_t pos) {
        if (pos > m_size) return Fail();
        m_pos = pos;
        return true;
    }

    const std::uint8_t* Data() const { return m_data; }
    const std::uint8_t* Here() const { return m_data + m_pos; }
    std::size_t Size() const { return m_size; }
    std::size_t Pos() const { return m_pos; }
    std::size_t Remaining() const { return m_size - m_pos; }
    // count records of recordSize bytes fit in what is left (no product that
    // can overflow); a negative count never does.
    bool Fits(std::int64_t count, std::uint64_t recordSize) const {
        return count >= 0 && (recordSize == 0 || static_cast<std::uint64_t>(count) <= Remaining() / recordSize);
    }
    bool Failed() const { return m_failed; }

private:
    bool Fail() {
        m_failed = true;
        return false;
    }
    ByteReader Failing() {
        m_failed = true;
        return *this;
    }
    bool Take(std::size_t n) {
        if (m_failed || n > m_size - m_pos) return Fail();
        m_pos += n;
        return true;
    }
    // n is 1, 2 or 4, known where it is inlined: one load of the field.
    std::uint32_t Read(std::size_t n) {
        if (!Take(n)) return 0;
        const std::uint8_t* p = m_data + m_pos - n;
        if (n == 4) return LoadLe32(p);
        if (n == 2) return LoadLe<std::uint16_t>(p);
        return p[0];
    }

    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

// std::memcpy of n bytes, taken in pieces of at most 2 KiB when the destination
// lies 1 to 63 bytes past the source's offset in a 4 KiB page: some processors'
// string copy, which the library takes for larger blocks, runs there many times
// slower (a 128 KiB copy over 15 times). For records copied whole out of a file.
inline void CopyBytes(void* destination, const void* source, std::size_t n) {
    constexpr std::size_t kPiece = 2048;
    const std::uintptr_t past =
        (reinterpret_cast<std::uintptr_t>(destination) - reinterpret_cast<std::uintptr_t>(source)) & 4095u;
    if (n <= kPiece || past == 0 || past >= 64) {
        if (n) std::memcpy(destination, source, n);
        return;
    }
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    for (std::size_t at = 0; at < n; at += kPiece) std::memcpy(to + at, from + at, n - at < kPiece ? n - at : kPiece);
}
