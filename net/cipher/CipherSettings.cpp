/*
 * Puts the value encryptor and the scrambler on their built-in settings, then replaces each with
 * the registry's value if that has the exact type and size. Query does the checking, and the two
 * values are judged separately, so a bad one does not hold back the other.
 */
#include "net/cipher/CipherSettings.h"

#include "app/config/ClientInfo.h"
#include "net/cipher/CipherBytes.h"
#include "net/cipher/SeededScrambler.h"
#include "net/cipher/ValueEncryptor.h"
#include "platform/file/Registry.h"
#include "platform/log/Trace.h"

namespace {

// kMissing when the value is not there.
RegistryStatus Query(void* key, const char* name, std::uint32_t wantType, std::uint8_t* value, std::uint32_t want) {
    std::uint32_t type = 0;
    std::uint32_t size = want;
    const RegistryStatus rc = QueryRegistryValue(key, name, &type, value, &size);
    // An absent value is normal and stays silent; one that is there but unusable is traced below.
    if (rc == RegistryStatus::kMissing) return rc;
    if (rc != RegistryStatus::kOk || type != wantType || size != want) {
        Trace("%s: not a value of %lu bytes, the built-in one stays", name, static_cast<unsigned long>(want));
        return RegistryStatus::kFailed;
    }
    return RegistryStatus::kOk;
}

}  // namespace

void LoadCipherSettings() {
    // Both resets come before the open, so a failed open does not leave values from an earlier
    // load.
    SetValueEncryptorKey(nullptr);
    ResetScramblerMasks();
    void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, g_settingsKey.c_str(), RegistryAccess::kRead, false);
    if (!key) return;
    std::uint8_t bytes[4 * kValueKeyWords];
    if (Query(key, "ValueEncryptorKey", kRegistryBinary, bytes, sizeof bytes) == RegistryStatus::kOk) {
        std::uint32_t words[kValueKeyWords];
        for (int i = 0; i < kValueKeyWords; ++i) words[i] = GetU32(bytes + 4 * i);
        SetValueEncryptorKey(words);
    }
    std::uint8_t masks[4];
    if (Query(key, "ScramblerMasks", kRegistryDword, masks, sizeof masks) == RegistryStatus::kOk) {
        const std::uint32_t m = GetU32(masks);
        // A DWORD of 0x00020001 gives a first mask of 1 and a second of 2.
        SetScramblerMasks({static_cast<std::uint16_t>(m & 0xffff), static_cast<std::uint16_t>(m >> 16)});
    }
    CloseRegistryKey(key);
}
