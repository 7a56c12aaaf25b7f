/*
 * Reads and writes single values under g_settingsKey in the local machine root of the registry.
 * Each call opens the key for itself and closes it on return, so no handle is kept between calls;
 * reads open it with read access and writes with full access.
 */
#include "login/LoginRegistry.h"

#include "app/config/ClientInfo.h"
#include "platform/file/Registry.h"
#include <cstring>
#include <vector>

namespace {

// Owns one key handle for a scope. Copying is deleted because two owners would close the same
// handle twice.
class LoginKey {
public:
    explicit LoginKey(bool write)
        : m_key(OpenRegistryKey(RegistryRoot::kLocalMachine, g_settingsKey.c_str(),
                                write ? RegistryAccess::kAll : RegistryAccess::kRead, write)) {}
    ~LoginKey() { CloseRegistryKey(m_key); }
    LoginKey(const LoginKey&) = delete;
    LoginKey& operator=(const LoginKey&) = delete;
    void* Get() const { return m_key; }

private:
    void* m_key;
};

}  // namespace

bool ReadLoginDword(const char* name, std::uint32_t* value) {
    const LoginKey key(false);
    std::uint32_t type = 0, read = 0, size = sizeof read;
    // A stored value that is not exactly four bytes is refused, and *value is then left unchanged.
    if (!key.Get() || QueryRegistryValue(key.Get(), name, &type, &read, &size) != RegistryStatus::kOk ||
        size != sizeof read)
        return false;
    *value = read;
    return true;
}

bool WriteLoginDword(const char* name, std::uint32_t value) {
    const LoginKey key(true);
    return key.Get() && SetRegistryValue(key.Get(), name, kRegistryDword, &value, sizeof value);
}

bool ReadLoginText(const char* name, char* out, std::size_t size) {
    if (!out || size == 0) return false;
    out[0] = '\0';
    const LoginKey key(false);
    if (!key.Get()) return false;
    // The stored value may be longer than the room: read it whole, keep the front.
    std::uint32_t type = 0, length = 0;
    // With no buffer given, this query only fetches the stored length.
    if (QueryRegistryValue(key.Get(), name, &type, nullptr, &length) != RegistryStatus::kOk) return false;
    // The extra zero byte ends the text even when the stored data has no terminator or is empty,
    // so strnlen stays inside the vector.
    std::vector<char> data(length + 1u, '\0');
    std::uint32_t room = length;
    if (length && QueryRegistryValue(key.Get(), name, &type, data.data(), &room) != RegistryStatus::kOk) return false;
    const std::size_t n = strnlen(data.data(), size - 1);
    std::memcpy(out, data.data(), n);
    out[n] = '\0';
    return true;
}

bool WriteLoginTextField(const char* name, const char* data, std::size_t size) {
    const LoginKey key(true);
    return key.Get() && SetRegistryValue(key.Get(), name, kRegistryString, data, static_cast<std::uint32_t>(size));
}
