#include "res/file/RegKey.h"

#include "platform/win/Win.h"

bool CRegKey::Open(void* root, const char* subKey) {
    Close();
    HKEY key = nullptr;
    if (RegOpenKeyExA(static_cast<HKEY>(root), subKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
    m_key = key;
    return true;
}

bool CRegKey::Create(void* root, const char* subKey) {
    Close();
    HKEY key = nullptr;
    if (RegCreateKeyExA(static_cast<HKEY>(root), subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    m_key = key;
    return true;
}

void CRegKey::Close() {
    if (m_key) RegCloseKey(static_cast<HKEY>(m_key));
    m_key = nullptr;
}

bool CRegKey::SetValue(const char* name, std::uint32_t type, const void* data, std::uint32_t size) {
    return m_key && RegSetValueExA(static_cast<HKEY>(m_key), name, 0, type, static_cast<const BYTE*>(data), size) ==
                        ERROR_SUCCESS;
}

bool CRegKey::GetValueSize(const char* name, std::uint32_t* size) {
    DWORD n = 0;
    if (!m_key || RegQueryValueExA(static_cast<HKEY>(m_key), name, nullptr, nullptr, nullptr, &n) != ERROR_SUCCESS)
        return false;
    if (size) *size = n;
    return true;
}

bool CRegKey::GetValue(const char* name, void* buffer, std::uint32_t size) {
    DWORD n = size;
    return m_key &&
           RegQueryValueExA(static_cast<HKEY>(m_key), name, nullptr, nullptr, static_cast<BYTE*>(buffer), &n) ==
               ERROR_SUCCESS &&
           n == size;
}
