/*
 * Holds at most one registry key through the platform's registry calls. Open and Create differ
 * only in the last flag they pass; each closes the key held before, so a failed call leaves none
 * open.
 */
#include "res/file/RegKey.h"

bool CRegKey::Open(RegistryRoot root, const char* subKey) {
    Close();
    m_key = OpenRegistryKey(root, subKey, RegistryAccess::kAll, false);
    return m_key != nullptr;
}

bool CRegKey::Create(RegistryRoot root, const char* subKey) {
    Close();
    m_key = OpenRegistryKey(root, subKey, RegistryAccess::kAll, true);
    return m_key != nullptr;
}

void CRegKey::Close() {
    CloseRegistryKey(m_key);
    m_key = nullptr;
}

bool CRegKey::SetValue(const char* name, std::uint32_t type, const void* data, std::uint32_t size) {
    return m_key && SetRegistryValue(m_key, name, type, data, size);
}

bool CRegKey::GetValueSize(const char* name, std::uint32_t* size) {
    std::uint32_t n = 0;
    if (!m_key || QueryRegistryValue(m_key, name, nullptr, nullptr, &n) != RegistryStatus::kOk) return false;
    if (size) *size = n;
    return true;
}

bool CRegKey::GetValue(const char* name, void* buffer, std::uint32_t size) {
    std::uint32_t n = size;
    // n goes in as the buffer's room and comes back as the stored size, so a shorter value gives
    // false too.
    return m_key && QueryRegistryValue(m_key, name, nullptr, buffer, &n) == RegistryStatus::kOk && n == size;
}
