// A buffer whose bytes end where an inaccessible page begins: a read past
// what was placed in it faults at once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class GuardedBuffer {
public:
    GuardedBuffer();  // room for 64 KiB
    ~GuardedBuffer();
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;
    // The bytes, copied to end right before the guard page.
    char* Place(const std::vector<std::uint8_t>& bytes) {
        char* at = m_base + m_size - bytes.size();
        if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
        return at;
    }
    bool Ok() const { return m_base != nullptr; }

private:
    char* m_base = nullptr;
    std::size_t m_size = 0, m_page = 0;
};
