// An archive held in memory, for reading archives the tests build.
#pragma once
#include "res/core/ByteReader.h"
#include "res/file/DataSource.h"
#include <string>

// The little-endian 32-bit value at a byte offset of an archive image.
inline std::uint32_t U32At(const std::string& bytes, std::size_t at) {
    ByteReader r(bytes.data(), bytes.size());
    r.Skip(at);
    return r.U32();
}

class MemorySource : public CDataSource {
public:
    explicit MemorySource(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::uint64_t GetSize() const override { return m_bytes.size(); }
    const std::uint8_t* GetData(std::uint64_t offset, std::uint64_t length) override {
        if (offset > m_bytes.size() || length > m_bytes.size() - offset) return nullptr;
        return reinterpret_cast<const std::uint8_t*>(m_bytes.data()) + offset;
    }
    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};
