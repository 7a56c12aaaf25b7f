// The device's back buffer locked (waiting) while the object lives, for code
// that reads its pixels. Main thread only.
#pragma once

class CBackBufferLock {
public:
    CBackBufferLock();
    ~CBackBufferLock();
    CBackBufferLock(const CBackBufferLock&) = delete;
    CBackBufferLock& operator=(const CBackBufferLock&) = delete;

    // False without a back buffer or when the lock failed.
    bool IsLocked() const { return m_bits != nullptr; }
    const void* Bits() const { return m_bits; }
    void* WritableBits() const { return m_bits; }
    long Pitch() const { return m_pitch; }
    int BitCount() const { return m_bitCount; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    void* m_bits = nullptr;
    long m_pitch = 0;
    int m_bitCount = 0;
    int m_width = 0, m_height = 0;
};
