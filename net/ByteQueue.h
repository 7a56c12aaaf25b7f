// A growable first-in, first-out byte buffer: bytes are appended at the write
// end and taken all-or-nothing from the read end. One contiguous block,
// compacted and grown only when an append does not fit behind the queued bytes.
// Standard library only (also built natively for the sanitizer runs).
#pragma once
#include <cstdint>
#include <vector>

class CByteQueue {
public:
    CByteQueue() = default;
    // n zero bytes of storage, nothing queued.
    explicit CByteQueue(int n);

    // Queued count.
    int Size() const { return m_writePos - m_readPos; }
    // Empties the queue and sets the storage to exactly n bytes.
    void Reset(int n);
    // Queues n bytes. False (nothing queued) for n < 0, a null source with
    // n > 0, or when the queue would pass kMaxStorage.
    bool Append(int n, const void* source);
    // Copies out and consumes n bytes; false, nothing copied or consumed, when
    // fewer are queued.
    bool Read(int n, void* destination);
    // As Read, without consuming.
    bool Peek(int n, void* destination) const;
    // Consumes n bytes; false, consuming nothing, when fewer are queued.
    bool Skip(int n) {
        if (n < 0 || n > Size()) return false;
        m_readPos += n;
        return true;
    }

    // The queued bytes, Size() of them.
    const std::uint8_t* Front() const { return m_data + m_readPos; }
    int Capacity() const { return static_cast<int>(m_storage.size()); }
    int ReadPos() const { return m_readPos; }
    int WritePos() const { return m_writePos; }
    const std::uint8_t* Storage() const { return m_data; }

    // Positions are 32-bit signed; the storage never doubles past this.
    static constexpr int kMaxStorage = 1 << 30;

private:
    std::uint8_t* m_data = nullptr;
    int m_readPos = 0;
    int m_writePos = 0;
    std::vector<std::uint8_t> m_storage;
};
