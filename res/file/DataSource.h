// Random access to the bytes of an archive file.
#pragma once
#include <cstdint>

class CDataSource {
public:
    virtual ~CDataSource() = default;
    virtual std::uint64_t GetSize() const = 0;
    // length bytes at offset, valid until the next GetData of this source;
    // null when the range lies outside the source or cannot be read.
    virtual const std::uint8_t* GetData(std::uint64_t offset, std::uint64_t length) = 0;
};
