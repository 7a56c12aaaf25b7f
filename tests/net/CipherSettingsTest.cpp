// The value encryptor's key and the scrambler's masks come from the registry
// settings, with the built-in values whenever a value is missing or malformed.
#include "app/config/ClientInfo.h"
#include "net/cipher/CipherSettings.h"
#include "net/cipher/SeededScrambler.h"
#include "net/cipher/ValueEncryptor.h"
#include "platform/win/Win.h"
#include "tests/support/TestIsolation.h"
#include "tools/writers/SettingsWriter.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs the cipher settings loader against a registry key reserved for the test and compares the
// resulting process-wide key and masks with the built-in ones. The fixture points the global
// settings key at that test key, resets both ciphers and records their defaults. Each step then
// stores values, loads them and looks at the globals. Teardown removes the registry key and
// restores the globals, so other tests see no change.
const std::string kKey = TestSettingsKey("cipher");

class CipherSettings : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = g_settingsKey;
        g_settingsKey = kKey;
        SetValueEncryptorKey(nullptr);
        ResetScramblerMasks();
        // Copied only after the resets above, so the snapshot holds the built-in values and not
        // what an earlier test loaded.
        std::memcpy(m_defaultKey, GetValueEncryptorKey(), sizeof m_defaultKey);
        m_defaultMasks = GetScramblerMasks();
    }
    void TearDown() override {
        DeleteSettings(kKey.c_str());
        g_settingsKey = m_saved;
        SetValueEncryptorKey(nullptr);
        ResetScramblerMasks();
    }
    // Creating a key that exists just opens it, so repeated calls add to the same key, and setting
    // a name again replaces both its type and its data. The function returns void because
    // ASSERT_EQ needs that.
    static void Store(const char* name, DWORD type, const std::vector<std::uint8_t>& value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, type, value.data(), static_cast<DWORD>(value.size()));
        RegCloseKey(key);
    }
    bool KeyIsDefault() const { return std::memcmp(GetValueEncryptorKey(), m_defaultKey, sizeof m_defaultKey) == 0; }
    bool MasksAreDefault() const {
        const ScramblerMasks m = GetScramblerMasks();
        return m.m1 == m_defaultMasks.m1 && m.m2 == m_defaultMasks.m2;
    }
    std::string m_saved;
    std::uint32_t m_defaultKey[kValueKeyWords];
    ScramblerMasks m_defaultMasks;
};

TEST_F(CipherSettings, StoredValuesReplaceTheDefaultsAndBadValuesKeepThem) {
    LoadCipherSettings();  // no settings at all
    EXPECT_TRUE(KeyIsDefault());
    EXPECT_TRUE(MasksAreDefault());

    std::vector<std::uint8_t> key(4 * kValueKeyWords);
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i * 9 + 3);
    Store("ValueEncryptorKey", REG_BINARY, key);
    // The four bytes form the little-endian DWORD 0xabcd1234. Its low half becomes m1, 0x1234, and
    // its high half m2, 0xabcd.
    Store("ScramblerMasks", REG_DWORD, {0x34, 0x12, 0xcd, 0xab});
    LoadCipherSettings();
    EXPECT_EQ(GetValueEncryptorKey()[0], 0x1e150c03u);  // bytes 3, 12, 21, 30 as a little-endian word
    EXPECT_EQ(std::memcmp(GetValueEncryptorKey(), key.data(), key.size()), 0);
    EXPECT_EQ(GetScramblerMasks().m1, 0x1234);
    EXPECT_EQ(GetScramblerMasks().m2, 0xabcd);

    // Each row spoils both values at once, by type, by length or by both. For the masks, the first
    // row has the right four bytes under the wrong type, and the second the right type with only
    // two bytes.
    const struct {
        DWORD keyType;
        std::size_t keySize;
        DWORD maskType;
        std::size_t maskSize;
    } bad[] = {{REG_BINARY, 31, REG_BINARY, 4}, {REG_BINARY, 33, REG_DWORD, 2}, {REG_SZ, 32, REG_SZ, 4},
               {REG_BINARY, 0, REG_QWORD, 8}};
    for (const auto& b : bad) {
        Store("ValueEncryptorKey", b.keyType, std::vector<std::uint8_t>(b.keySize, 0x41));
        Store("ScramblerMasks", b.maskType, std::vector<std::uint8_t>(b.maskSize, 0x42));
        // The good values are still in force when the first row is loaded, so that pass shows a
        // malformed value bringing the defaults back, not merely leaving the current values alone.
        LoadCipherSettings();
        EXPECT_TRUE(KeyIsDefault()) << b.keyType << "/" << b.keySize;
        EXPECT_TRUE(MasksAreDefault()) << b.maskType << "/" << b.maskSize;
    }
}

}  // namespace
