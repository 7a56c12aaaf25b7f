// Display and sound settings from an empty, a full and an odd registry key.
#include "app/config/ClientInfo.h"
#include "app/config/DisplaySettings.h"
#include "app/startup/ReadSettings.h"
#include "effect/weather/WeatherController.h"
#include "engine/sound/SoundMgr.h"
#include "tools/writers/SettingsWriter.h"

#include "tests/support/TestIsolation.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// Writes settings under a registry key of the tests' own, runs ReadDisplaySettings and checks the
// globals it fills. The fixture points g_settingsKey at that key for the length of a test and
// starts with the key deleted, so a test must write it before a read can succeed. Only some
// globals are reset in SetUp; a test that looks at another one for a kept or overwritten value
// sets it first.
const std::string kTestKey = TestSettingsKey("display");

class DisplaySettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedKey = g_settingsKey;
        g_settingsKey = kTestKey;
        // Also done before the test, so that a key left by a run that broke off cannot stand in
        // for the missing one.
        DeleteSettings(kTestKey.c_str());
        g_windowWidth = 640;
        g_windowHeight = 480;
        g_soundMode = 2;
        g_serviceType = 0;
        g_showTipsAtStartup = 1;
    }
    void TearDown() override {
        DeleteSettings(kTestKey.c_str());
        g_settingsKey = m_savedKey;
        // The service type changes what the read returns, so the 15 one test sets must not outlast
        // it.
        g_serviceType = 0;
    }
    std::string m_savedKey;
};

TEST_F(DisplaySettingsTest, NoKeyIsFalseAndChangesNothing) {
    // A value other than the default 1, so a read that filled in defaults before failing would
    // show.
    g_textureDetail = 7;
    EXPECT_FALSE(ReadDisplaySettings());
    EXPECT_EQ(g_textureDetail, 7);
    EXPECT_EQ(g_windowWidth, 640);
}

TEST_F(DisplaySettingsTest, EmptyKeyGivesTheDefaults) {
    ASSERT_TRUE(WriteSettings(kTestKey.c_str(), {}));
    // Set to 1 so that the zeros below must come from the read.
    g_sprHalveWidth = g_sprHalveHeight = 1;
    ASSERT_TRUE(ReadDisplaySettings());
    EXPECT_EQ(g_windowWidth, 640);
    EXPECT_EQ(g_windowHeight, 480);
    EXPECT_EQ(g_isLightmap, 1);
    EXPECT_TRUE(g_weather.m_lightmapOn);
    EXPECT_EQ(g_sprHalveWidth, 0);
    EXPECT_EQ(g_sprHalveHeight, 0);
    EXPECT_EQ(g_textureDetail, 1);
    EXPECT_EQ(g_numSampleType, 2);
    EXPECT_EQ(g_soundMode, 2);
    EXPECT_EQ(g_mipmapOption, 0);
}

TEST_F(DisplaySettingsTest, FullKeyIsReadAndDerived) {
    SettingsValues v = DefaultSettings();
    v.numbers["WIDTH"] = 1024;
    v.numbers["HEIGHT"] = 768;
    // The mode is turned into a detail level, here 0 into 4; the empty key above ends at 1.
    v.numbers["TEXTUREMODE"] = 0;
    v.numbers["SPRITEMODE"] = 1;
    // The number is stored as it is, but 3 leaves the weather's lightmap switch off, where 1 turns
    // it on.
    v.numbers["ISLIGHTMAP"] = 3;
    // Any flag but zero is not kept as written: 7 is read as 1.
    v.numbers["SHOWTIPSATSTARTUP"] = 7;
    v.numbers["SOUNDMODE"] = 0;
    v.numbers["ISVOODOO"] = 1;
    v.texts["PROVIDERNAME"] = "Null 3D";
    ASSERT_TRUE(WriteSettings(kTestKey.c_str(), v));
    ASSERT_TRUE(ReadDisplaySettings());
    EXPECT_EQ(g_windowWidth, 1024);
    EXPECT_EQ(g_windowHeight, 768);
    EXPECT_EQ(g_textureDetail, 4);
    EXPECT_EQ(g_sprHalveWidth, 0);
    EXPECT_EQ(g_sprHalveHeight, 1);
    EXPECT_EQ(g_isLightmap, 3);
    EXPECT_FALSE(g_weather.m_lightmapOn);
    EXPECT_EQ(g_showTipsAtStartup, 1);
    EXPECT_EQ(g_soundMode, 0);
    EXPECT_EQ(g_isVoodoo, 1);
    EXPECT_STREQ(g_providerName, "Null 3D");
}

// In full screen WIDTH reaches g_displayWidth only, and the window size keeps the 640x480 from
// SetUp.
TEST_F(DisplaySettingsTest, FullScreenKeepsTheWindowAt640x480) {
    SettingsValues v;
    v.numbers = {{"ISFULLSCREENMODE", 1}, {"WIDTH", 1024}, {"HEIGHT", 768}, {"SHOWTIPSATSTARTUP", 0}};
    ASSERT_TRUE(WriteSettings(kTestKey.c_str(), v));
    ASSERT_TRUE(ReadDisplaySettings());
    EXPECT_EQ(g_windowWidth, 640);
    EXPECT_EQ(g_windowHeight, 480);
    EXPECT_EQ(g_displayWidth, 1024);
    EXPECT_EQ(g_showTipsAtStartup, 0);
}

// A value of the wrong type or too long is passed over by itself: the read still returns true.
TEST_F(DisplaySettingsTest, OddValuesKeepTheirDefaults) {
    SettingsValues v;
    v.texts = {{"WIDTH", "wide"}, {"DEVICENAME", std::string(300, 'x')}};
    ASSERT_TRUE(WriteSettings(kTestKey.c_str(), v));
    g_displayWidth = 5;
    g_deviceName[0] = 0;
    ASSERT_TRUE(ReadDisplaySettings());
    EXPECT_EQ(g_displayWidth, 5);         // a text where a number belongs
    EXPECT_EQ(std::strlen(g_deviceName), 0u);  // longer than its 40-byte buffer
}

TEST_F(DisplaySettingsTest, VietnamWithoutFullScreenValueAsksForTheEditor) {
    g_serviceType = 15;
    ASSERT_TRUE(WriteSettings(kTestKey.c_str(), {}));
    // The same empty key reads as true under service type 0.
    EXPECT_FALSE(ReadDisplaySettings());
    SettingsValues v;
    // A stored 0 is enough: it is the value's presence that counts, not full screen being on.
    v.numbers = {{"ISFULLSCREENMODE", 0}};
    ASSERT_TRUE(WriteSettings(kTestKey.c_str(), v));
    EXPECT_TRUE(ReadDisplaySettings());
}

}  // namespace
