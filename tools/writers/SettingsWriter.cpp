/*
 * Stores named numbers and texts as values of one registry key under HKEY_LOCAL_MACHINE, and
 * removes such a key again with everything below it. DefaultSettings only builds a value set in
 * memory; a caller hands it to WriteSettings together with a key name such as kSettingsKey.
 * DeleteSettings goes through a recursive helper, because a key has to be emptied of sub-keys
 * before it can be deleted.
 */
#include "tools/writers/SettingsWriter.h"

#include "platform/win/Win.h"

const char kSettingsKey[] = "Software\\Vornetz Soft\\Quorvale";

SettingsValues DefaultSettings() {
    SettingsValues v;
    v.numbers = {{"ISFULLSCREENMODE", 0}, {"WIDTH", 640},        {"HEIGHT", 480},       {"BITPERPIXEL", 32},
                 {"DEVICECNT", 1},        {"MODECNT", 1},        {"ISVOODOO", 0},       {"SHOWTIPSATSTARTUP", 0},
                 {"ISLIGHTMAP", 1},       {"TRILINEARFILTER", 0}, {"SPRITEMODE", 2},    {"TEXTUREMODE", 2},
                 {"SOUNDMODE", 1},        {"SPEAKERTYPE", 0},    {"DIGITALRATETYPE", 0}, {"DIGITALBITSTYPE", 0},
                 {"NUMSAMPLETYPE", 2}};
    v.texts = {{"DEVICENAME", "Direct3D HAL"}, {"PROVIDERNAME", ""}};
    return v;
}

bool WriteSettings(const std::string& keyName, const SettingsValues& values) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyName.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // A value that fails does not stop the others, so a false result can leave the key partly
    // written.
    bool ok = true;
    for (const auto& [name, number] : values.numbers) {
        const DWORD value = number;
        ok &= RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
              ERROR_SUCCESS;
    }
    // REG_SZ data includes its terminating zero, hence size + 1; an empty text is stored as one
    // byte.
    for (const auto& [name, text] : values.texts)
        ok &= RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

namespace {

// RegDeleteKey leaves a key that has sub-keys (the program's own "\UIRectInfo" and others).
void DeleteKeyTree(HKEY parent, const std::string& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ | KEY_WRITE, &key) == ERROR_SUCCESS) {
        char child[256];
        DWORD size = sizeof child;
        // The index stays 0 because deleting the first child moves the next one into its place; a
        // rising index would skip keys.
        while (RegEnumKeyExA(key, 0, child, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
            const std::string childName(child, size);
            DeleteKeyTree(key, childName);
            // The call overwrote size with the name's length, so the full buffer size has to be
            // restored before the next round.
            size = sizeof child;
            HKEY left = nullptr;
            if (RegOpenKeyExA(key, childName.c_str(), 0, KEY_READ, &left) == ERROR_SUCCESS) {
                RegCloseKey(left);  // could not be removed: stop rather than loop
                break;
            }
        }
        RegCloseKey(key);
    }
    // Runs after the key's own handle is closed and its children are gone. The result is dropped,
    // so callers learn nothing of a failure.
    RegDeleteKeyA(parent, name.c_str());
}

}  // namespace

void DeleteSettings(const std::string& keyName) { DeleteKeyTree(HKEY_LOCAL_MACHINE, keyName); }
