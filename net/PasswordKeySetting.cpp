/*
 * Puts the built-in password-field key in place first and replaces it only with a binary registry
 * value of exactly the key's size, so each early return leaves the built-in key in use.
 */
#include "net/PasswordKeySetting.h"

#include "app/config/ClientInfo.h"
#include "net/PasswordKey.h"
#include "platform/file/Registry.h"
#include "platform/log/Trace.h"

void LoadPasswordKeySetting() {
    SetPasswordFieldKey(nullptr);
    void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, g_settingsKey.c_str(), RegistryAccess::kRead, false);
    if (!key) return;
    std::uint8_t value[kPasswordKeySize];
    std::uint32_t type = 0;
    std::uint32_t size = sizeof value;
    const RegistryStatus status = QueryRegistryValue(key, "PasswordFieldKey", &type, value, &size);
    CloseRegistryKey(key);
    // A missing value is an ordinary case and writes no trace line.
    if (status == RegistryStatus::kMissing) return;
    if (status != RegistryStatus::kOk || type != kRegistryBinary || size != sizeof value) {
        Trace("PasswordFieldKey: not %d binary bytes, the built-in key stays", kPasswordKeySize);
        return;
    }
    SetPasswordFieldKey(value);
}
