/*
 * Commits 64 KiB, rounded up to whole pages because protection works by page, plus one page made
 * inaccessible exactly at m_base + m_size, where Place ends its bytes.
 */
#include "tests/support/GuardedBuffer.h"

#include "platform/win/Win.h"

GuardedBuffer::GuardedBuffer() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    m_page = info.dwPageSize;
    m_size = ((0x10000 + m_page - 1) / m_page) * m_page;
    m_base = static_cast<char*>(VirtualAlloc(nullptr, m_size + m_page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    if (m_base) VirtualProtect(m_base + m_size, m_page, PAGE_NOACCESS, &old);
}

GuardedBuffer::~GuardedBuffer() {
    if (m_base) VirtualFree(m_base, 0, MEM_RELEASE);
}
