// Little-endian appends for the binary format writers.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Grows one byte buffer; the wider appends are built from the narrower ones down to U8, which
// keeps the low 8 bits. U16(0x1234) therefore appends 34 12 on any host.
class ByteWriter {
public:
    void U8(std::uint32_t v) { m_bytes.push_back(static_cast<std::uint8_t>(v)); }
    void U16(std::uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(v);
        U16(v >> 16);
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float f) {
        std::uint32_t bits;
        // Copies the bit pattern; a cast would convert the value instead.
        std::memcpy(&bits, &f, 4);
        U32(bits);
    }
    void F32s(const float* f, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) F32(f[i]);
    }
    void Raw(const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), p, p + n);
    }
    // The text in a field of that width, NUL-padded, cut to the width.
    void Field(const std::string& text, std::size_t width) {
        // Text that fills the width gets no terminating NUL.
        const std::size_t n = text.size() < width ? text.size() : width;
        Raw(text.data(), n);
        m_bytes.insert(m_bytes.end(), width - n, 0);
    }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    // Moves the buffer out and leaves the writer empty, so call it last.
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};
