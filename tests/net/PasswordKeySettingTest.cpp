// The password-field key comes from the registry settings, with the built-in
// key whenever the value is missing or malformed.
#include "app/config/ClientInfo.h"
#include "net/PasswordKey.h"
#include "net/PasswordKeySetting.h"
#include "platform/win/Win.h"
#include "tools/writers/SettingsWriter.h"

#include <cstring>
#include "tests/support/TestIsolation.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The fixture's g_settingsKey, Store and the delete in TearDown must all use this one path, or
// values would be written where the loader does not look or be left behind.
const std::string kKey = TestSettingsKey("password");

class PasswordKeySetting : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = g_settingsKey;
        g_settingsKey = kKey;
        // Null puts the built-in key in force first, so the copy taken next is the default and not
        // a key left by an earlier test.
        SetPasswordFieldKey(nullptr);
        std::memcpy(m_default, GetPasswordFieldKey(), sizeof m_default);
    }
    void TearDown() override {
        DeleteSettings(kKey.c_str());
        g_settingsKey = m_saved;
        SetPasswordFieldKey(nullptr);
    }
    static void Store(DWORD type, const std::vector<std::uint8_t>& value) {
        HKEY key = nullptr;
        // Creating a key that exists just opens it, so each later Store overwrites the same value.
        // A failed assertion here leaves only this helper, not the calling test.
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, "PasswordFieldKey", 0, type, value.data(), static_cast<DWORD>(value.size()));
        RegCloseKey(key);
    }
    std::string m_saved;
    std::uint8_t m_default[kPasswordKeySize];
};

TEST_F(PasswordKeySetting, StoredKeyReplacesTheDefaultAndBadValuesKeepIt) {
    std::uint8_t kBuiltIn[kPasswordKeySize];
    const char* hex = "b85e0f27c14a9d63e20b7f58a136d94c0e72b5f81a4c6d39";
    // Each byte takes two hex digits, so byte i starts at character 2 * i.
    for (int i = 0; i < kPasswordKeySize; ++i)
        kBuiltIn[i] = static_cast<std::uint8_t>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
    EXPECT_EQ(std::memcmp(m_default, kBuiltIn, kPasswordKeySize), 0);
    LoadPasswordKeySetting();  // no key at all
    EXPECT_EQ(std::memcmp(GetPasswordFieldKey(), kBuiltIn, kPasswordKeySize), 0);

    std::vector<std::uint8_t> mine(kPasswordKeySize);
    // The bytes run 1, 12, 23 up to 254 for 24 bytes, so none wraps and all differ.
    for (int i = 0; i < kPasswordKeySize; ++i) mine[i] = static_cast<std::uint8_t>(i * 11 + 1);
    Store(REG_BINARY, mine);
    LoadPasswordKeySetting();
    EXPECT_EQ(std::memcmp(GetPasswordFieldKey(), mine.data(), kPasswordKeySize), 0);

    // The cases are one byte short, one byte long, empty, and the right size under the wrong
    // registry type.
    const struct {
        DWORD type;
        std::size_t size;
    } bad[] = {{REG_BINARY, 23}, {REG_BINARY, 25}, {REG_BINARY, 0}, {REG_SZ, 24}};
    // The custom key is still in force when the first bad value is loaded, so the loader must
    // actively go back to the built-in key; leaving the current key alone would fail.
    for (const auto& b : bad) {
        Store(b.type, std::vector<std::uint8_t>(b.size, 0x41));
        LoadPasswordKeySetting();
        EXPECT_EQ(std::memcmp(GetPasswordFieldKey(), kBuiltIn, kPasswordKeySize), 0) << b.type << "/" << b.size;
    }
}

}  // namespace
