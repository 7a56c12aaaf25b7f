// Random access to the bytes of an archive file.
#pragma once
#include <cstdint>
#include <cstring>

class CDataSource {
public:
    virtual ~CDataSource() = default;
    virtual std::uint64_t GetSize() const = 0;
    // length bytes at offset, valid until the next GetData of this source;
    // null when the range lies outside the source or cannot be read.
    virtual const std::uint8_t* GetData(std::uint64_t offset, std::uint64_t length) = 0;
    // Copies length bytes at offset to destination; false when the range lies
    // outside the source or cannot be read (destination then unspecified).
    virtual bool Read(std::uint64_t offset, std::uint64_t length, void* destination) {
        const std::uint8_t* data = length <= SIZE_MAX ? GetData(offset, length) : nullptr;
        if (!data) return false;
        if (length) std::memcpy(destination, data, static_cast<std::size_t>(length));
        return true;
    }
};
