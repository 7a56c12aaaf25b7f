#include "net/PasswordKeySetting.h"

#include "app/config/ClientInfo.h"
#include "net/PasswordKey.h"
#include "platform/log/Trace.h"
#include "platform/win/Win.h"

void LoadPasswordKeySetting() {
    SetPasswordFieldKey(nullptr);
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, g_settingsKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    std::uint8_t value[kPasswordKeySize];
    DWORD type = 0;
    DWORD size = sizeof value;
    const LONG rc = RegQueryValueExA(key, "PasswordFieldKey", nullptr, &type, value, &size);
    RegCloseKey(key);
    if (rc == ERROR_FILE_NOT_FOUND) return;
    if (rc != ERROR_SUCCESS || type != REG_BINARY || size != sizeof value) {
        Trace("PasswordFieldKey: not %d binary bytes, the built-in key stays", kPasswordKeySize);
        return;
    }
    SetPasswordFieldKey(value);
}
