/*
 * Passes registry calls to Win32 with the HKEY carried as void*, so callers need no Windows types.
 * A key from OpenRegistryKey goes through the value functions and must end in CloseRegistryKey;
 * system result codes shrink to null, false or a RegistryStatus.
 */
#include "platform/file/Registry.h"

#include "platform/win/Win.h"

namespace {
HKEY RootKey(RegistryRoot root) { return root == RegistryRoot::kLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
}  // namespace

void* OpenRegistryKey(RegistryRoot root, const char* subKey, RegistryAccess access, bool create) {
    const REGSAM sam = access == RegistryAccess::kRead ? KEY_READ : KEY_ALL_ACCESS;
    HKEY key = nullptr;
    // With create set, a key that already exists is opened with its values kept.
    const LONG rc = create ? RegCreateKeyExA(RootKey(root), subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr,
                                             &key, nullptr)
                           : RegOpenKeyExA(RootKey(root), subKey, 0, sam, &key);
    return rc == ERROR_SUCCESS ? key : nullptr;
}

void CloseRegistryKey(void* key) {
    if (key) RegCloseKey(static_cast<HKEY>(key));
}

bool DeleteRegistryKey(RegistryRoot root, const char* subKey) {
    return subKey && RegDeleteKeyA(RootKey(root), subKey) == ERROR_SUCCESS;
}

bool SetRegistryValue(void* key, const char* name, std::uint32_t type, const void* data, std::uint32_t size) {
    return key && RegSetValueExA(static_cast<HKEY>(key), name, 0, type, static_cast<const BYTE*>(data), size) ==
                      ERROR_SUCCESS;
}

RegistryStatus QueryRegistryValue(void* key, const char* name, std::uint32_t* type, void* data, std::uint32_t* size) {
    if (!key) return RegistryStatus::kFailed;
    DWORD t = 0;
    DWORD n = size ? *size : 0;
    const LONG rc = RegQueryValueExA(static_cast<HKEY>(key), name, nullptr, &t, static_cast<BYTE*>(data), &n);
    // A missing value gets its own status. A 10-byte binary value asked for with *size 4 gives
    // ERROR_MORE_DATA, so kFailed, and *size stays 4; with data null the same call gives kOk and
    // *size 10.
    if (rc == ERROR_FILE_NOT_FOUND) return RegistryStatus::kMissing;
    if (rc != ERROR_SUCCESS) return RegistryStatus::kFailed;
    if (type) *type = t;
    if (size) *size = n;
    return RegistryStatus::kOk;
}
