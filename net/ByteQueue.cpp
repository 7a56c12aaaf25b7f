/*
 * Keeps bytes first in, first out in one contiguous buffer, the unread ones lying between
 * m_readPos and m_writePos. Append adds at the end, Peek copies from the front, and Read is a Peek
 * that also moves m_readPos on. A refused call changes nothing.
 */
#include "net/ByteQueue.h"

#include <cstring>

CByteQueue::CByteQueue(int n) { Reset(n); }

void CByteQueue::Reset(int n) {
    m_storage.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    m_data = m_storage.data();
    m_readPos = 0;
    m_writePos = 0;
}

bool CByteQueue::Append(int n, const void* source) {
    if (n < 0 || (n > 0 && !source)) return false;
    const std::int64_t capacity = Capacity();
    // Room at the tail has run out, but read bytes may have left enough in front. With capacity 8,
    // positions 6 and 8, adding 4 needs only 6, so two bytes move and nothing grows; needing 18
    // would double 8 to 32.
    if (m_writePos + static_cast<std::int64_t>(n) > capacity) {
        const std::int64_t needed = static_cast<std::int64_t>(Size()) + n;
        if (needed > kMaxStorage) return false;
        if (needed > capacity) {
            std::int64_t grown = capacity > 0 ? capacity : 1;
            while (grown < needed) grown *= 2;
            if (grown > kMaxStorage) grown = kMaxStorage;
            m_storage.resize(static_cast<std::size_t>(grown));
            m_data = m_storage.data();
        }
        // The unread bytes move to the front; the ranges may overlap.
        const int queued = Size();
        if (queued > 0 && m_readPos > 0) std::memmove(m_data, m_data + m_readPos, static_cast<std::size_t>(queued));
        m_readPos = 0;
        m_writePos = queued;
    }
    if (n > 0) std::memcpy(m_data + m_writePos, source, static_cast<std::size_t>(n));
    m_writePos += n;
    return true;
}

bool CByteQueue::Peek(int n, void* destination) const {
    if (n < 0 || n > Size() || (n > 0 && !destination)) return false;
    if (n > 0) std::memcpy(destination, m_data + m_readPos, static_cast<std::size_t>(n));
    return true;
}

bool CByteQueue::Read(int n, void* destination) {
    if (!Peek(n, destination)) return false;
    m_readPos += n;
    return true;
}
