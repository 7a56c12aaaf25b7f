// One open registry key: open, create, write and read values. Every operation
// reports false while no key is open.
#pragma once
#include "platform/file/Registry.h"
#include <cstdint>

class CRegKey {
public:
    CRegKey() = default;
    ~CRegKey() { Close(); }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;

    // Both take full access.
    bool Open(RegistryRoot root, const char* subKey);
    bool Create(RegistryRoot root, const char* subKey);
    void Close();

    // type: kRegistryString, kRegistryBinary, kRegistryDword.
    bool SetValue(const char* name, std::uint32_t type, const void* data, std::uint32_t size);
    bool GetValueSize(const char* name, std::uint32_t* size);
    // True only when the value reads and holds exactly size bytes.
    bool GetValue(const char* name, void* buffer, std::uint32_t size);

private:
    void* m_key = nullptr;
};
