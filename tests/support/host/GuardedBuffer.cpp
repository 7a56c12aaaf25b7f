// The guard page of the native build: mapped memory, its last page made
// inaccessible.
#include "tests/support/GuardedBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

GuardedBuffer::GuardedBuffer() {
    m_page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    m_size = ((0x10000 + m_page - 1) / m_page) * m_page;
    void* block = ::mmap(nullptr, m_size + m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return;
    m_base = static_cast<char*>(block);
    ::mprotect(m_base + m_size, m_page, PROT_NONE);
}

GuardedBuffer::~GuardedBuffer() {
    if (m_base) ::munmap(m_base, m_size + m_page);
}
