// The option file written at shut-down and read back at start-up, and the
// registry options of a client without one.
#include "app/config/ClientInfo.h"
#include "app/script/ScriptMgr.h"
#include "engine/CameraSettings.h"
#include "engine/sound/SoundMgr.h"
#include "platform/file/Registry.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/TestIsolation.h"
#include "ui/SkinMgr.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// What the option scripts give: a table, its getter and the two hooks.
const char kScriptPart[] =
    "OptionInfoList = OptionInfoList or {}\r\n"
    "function l_GetOptionValue(k) local v = OptionInfoList[k] if v == nil then return -1 end return v end\r\n"
    "function SetCmdOnOffList() end\r\n"
    "function SaveToFileCmdOnOffValue() end\r\n";

// Reads in binary mode so that \r\n stays two bytes and can be compared with what the session
// wrote.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const char* path, const std::string& text) {
    std::filesystem::create_directories("data");
    std::ofstream(path, std::ios::binary) << text;
}

// Moves the settings key to one used by these tests alone, so that registry reads and writes stay
// away from the user's own options.
class OptionsTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        m_key = g_settingsKey;
        g_settingsKey = TestSettingsKey("options");
    }
    void TearDown() override {
        // The subkey goes before its parent, since a plain Windows key deletion refuses a key that
        // still has subkeys. Both calls need the test key in g_settingsKey, so the old value may
        // be restored only after them; done earlier, this would delete the real settings.
        DeleteRegistryKey(RegistryRoot::kLocalMachine, (g_settingsKey + "\\Option").c_str());
        DeleteRegistryKey(RegistryRoot::kLocalMachine, g_settingsKey.c_str());
        g_settingsKey = m_key;
        SessionFixture::TearDown();
    }
    // A new script state that has run the option file, as start-up leaves it.
    static void Restart() {
        // LoadOptionInfo takes its values from the script state and not straight from the file. A
        // test must therefore call this between saving and loading, or it would read the values
        // from before the save.
        CScriptMgr* scripts = g_session.GetScriptMgr();
        scripts->Open();
        ASSERT_TRUE(scripts->LoadFile("OptionInfo"));
    }

private:
    std::string m_key;
};

TEST_F(OptionsTest, HostileSkinNamesReadBackByteForByte) {
    BoxRecorder boxes;
    // Each name would break or leave a quoted Lua string if written unescaped. The third would
    // even set the volume to 5, which the check for 42 below would catch. The last is built with
    // its length of 10, because a plain literal would stop at the zero byte.
    const std::string names[] = {
        "\"] = 1 os.exit(1) --",
        "back\\slash\\",
        "line\r\nOptionInfoList[\"Bgm_Volume\"] = 5",
        "]] --[[",
        "tab\there \x01 ctl",
        std::string(300, 'w') + "\xb0\xa1",
        std::string("nul\0inside", 10),
    };
    WriteFile("data/OptionInfo.lua", kScriptPart);
    Restart();
    for (const std::string& name : names) {
        g_skinMgr.SetCurSkinName(name);
        g_session.m_bgmVolume = 42;
        g_cameraSettings.outdoorLatitude = -50.5f;
        g_session.SaveOptionInfo();
        // The leftover name shows that a save must not leave its temporary file behind once it has
        // finished.
        EXPECT_FALSE(std::filesystem::exists("data/OptionInfo.lua.tmp"));
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Texts().front();

        // Name and volume are changed after the save, so the right values can only come back
        // through the file.
        g_skinMgr.SetCurSkinName("changed");
        g_session.m_bgmVolume = 0;
        Restart();
        g_session.LoadOptionInfo();
        // The name is passed on as a C string and so ends at its first zero byte: "nul\0inside"
        // returns as "nul". For a name without one, find gives npos and substr keeps all of it.
        EXPECT_EQ(std::string(g_skinMgr.GetCurSkinName()), name.substr(0, name.find('\0')));
        EXPECT_EQ(g_session.m_bgmVolume, 42);
        // Loading must also hand the volume to the sound manager; setting the session field alone
        // would not be heard.
        EXPECT_EQ(CSoundMgr::GetBgmVolume(), 42);
        EXPECT_FLOAT_EQ(g_cameraSettings.outdoorLatitude, -50.5f);
        // The next save starts from this file again: one line per option.
        WriteFile("data/OptionInfo.lua", kScriptPart);
        Restart();
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(OptionsTest, FileLinesFollowTheOrderAndFormat) {
    BoxRecorder boxes;
    WriteFile("data/OptionInfo.lua", kScriptPart);
    Restart();
    g_skinMgr.SetCurSkinName("<Basic Skin>");
    g_cameraSettings.indoorLatitude = -45.0f;
    g_session.SaveOptionInfo();
    const std::string text = ReadFile("data/OptionInfo.lua");
    // Saving keeps the text already in the file and adds the option lines behind it. The getter
    // and hook functions at the top have to survive, or the next start could not read the options.
    ASSERT_EQ(text.compare(0, sizeof kScriptPart - 1, kScriptPart), 0);
    EXPECT_NE(text.find("OptionInfoList[\"Indoor_ViewLatitude\"] = -45.000000\r\n"), std::string::npos);
    EXPECT_NE(text.find("OptionInfoList[\"SkinName\"] = \"<Basic Skin>\"\r\n"), std::string::npos);
    // The keys are listed in file order. The quote after the first AutoOpen1to1Window is part of
    // the search, because without it the text would also match AutoOpen1to1Window_Friend.
    const char* order[] = {"Trilinear", "Bgm_Volume", "Effect_Volume", "AutoOpen1to1Window\"",
                           "AutoOpen1to1Window_Friend", "PlaySound_Open1to1Window", "Outdoor_ViewLatitude",
                           "Outdoor_ViewDistance", "Indoor_ViewLatitude", "Indoor_ViewDistance", "SkinName",
                           "ChannelCopID", "Window_XPos", "Window_YPos", "Simplicity_SkillList",
                           "Show_SkillDescript", "ChangeChatMode", "LockMouse"};
    std::size_t at = 0;
    for (const char* key : order) {
        // Each search starts at the previous hit, so a key written too early is not found and the
        // test fails with its name.
        const std::size_t found = text.find(std::string("[\"") + key, at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
}

TEST_F(OptionsTest, TheSkinNameIsWrittenAsItStandsButForQuoteBackslashAndLineBreaks) {
    const struct {
        std::string name, written;
    } cases[] = {
        {"Skin_A", "Skin_A"},
        {"tab\there \x01 \xb0\xa1", "tab\there \x01 \xb0\xa1"},
        {"say \"hi\" C:\\skin", "say \\\"hi\\\" C:\\\\skin"},
        {"two\r\nlines", "two\\r\\nlines"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, as the function adds its line to what the string already
        // holds.
        std::string file;
        CSession::WriteOptionString(file, "SkinName", c.name.c_str());
        // Quotes and backslashes gain a backslash, and a line break becomes the letters \r\n,
        // which keeps every option on one line. Tabs, control bytes and bytes above 0x7F pass
        // unchanged.
        EXPECT_EQ(file, "OptionInfoList[\"SkinName\"] = \"" + c.written + "\"\r\n") << c.name;
    }
}

TEST_F(OptionsTest, NoFileAndNoKeyGiveTheDefaults) {
    BoxRecorder boxes;
    std::remove("data/OptionInfo.lua");
    // The fields start away from their defaults, so the checks prove that loading writes the
    // defaults and does not merely leave the fields untouched.
    g_session.m_bgmVolume = 3;
    CSoundMgr::SetBgmVolume(3);
    g_session.m_isFogOn = 0;
    g_session.onHoUserAI = 1;
    g_session.LoadOptionInfo();
    EXPECT_EQ(g_session.m_bgmVolume, 100);
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 100);
    EXPECT_EQ(CSoundMgr::GetEffectVolume(), 100);
    EXPECT_EQ(g_session.m_isFogOn, 1);
    EXPECT_EQ(g_session.onHoUserAI, 0);
}

TEST_F(OptionsTest, RegistryValuesAreFlagsAndLimited) {
    BoxRecorder boxes;
    std::remove("data/OptionInfo.lua");
    void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, (g_settingsKey + "\\Option").c_str(),
                                RegistryAccess::kAll, true);
    ASSERT_NE(key, nullptr);
    const auto dword = [&](const char* name, std::uint32_t value) {
        SetRegistryValue(key, name, kRegistryDword, &value, sizeof value);
    };
    // Camera values are stored as a DWORD holding the bits of the float, not a rounded number.
    // memcpy copies the bits without breaking the aliasing rules.
    const auto number = [&](const char* name, float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        dword(name, bits);
    };
    dword("m_isShowWhisperWnd_Friend", 5);
    dword("m_isShowWhisperWnd", 0);
    dword("m_bCanSetChatMode", 0);
    dword("streamVolume", 60);
    number("g_outdoorViewLatitude", -90.0f);
    number("g_indoorViewLatitude", -60.0f);
    number("g_outdoorViewDistance", 1000.0f);
    const char skin[] = "Skin_A";
    // The size includes the terminating zero, as is usual for registry strings.
    SetRegistryValue(key, "SKINNAME", kRegistryString, skin, sizeof skin);
    CloseRegistryKey(key);
    // Starts at 0 so that the 1 expected below must come from loading, which sets the chat mode
    // when m_bCanSetChatMode is 0.
    WindowState().m_chatMode = 0;

    g_session.LoadOptionInfo();
    // A stored 5 becomes 1: flags are reduced to 0 or 1.
    EXPECT_EQ(g_session.m_isShowWhisperWnd_Friend, 1);
    EXPECT_EQ(g_session.m_isShowWhisperWnd, 0);
    EXPECT_EQ(WindowState().m_bCanSetChatMode, 0);
    EXPECT_EQ(WindowState().m_chatMode, 1);
    EXPECT_EQ(g_session.m_bgmVolume, 60);
    EXPECT_FLOAT_EQ(g_cameraSettings.outdoorLatitude, -65.0f);
    EXPECT_FLOAT_EQ(g_cameraSettings.indoorLatitude, -55.0f);
    EXPECT_FLOAT_EQ(g_cameraSettings.outdoorDistance, 816.0f);
    // No indoor distance was stored, so this is the default, while the three camera values above
    // were pulled to their nearest limit.
    EXPECT_FLOAT_EQ(g_cameraSettings.indoorDistance, 300.0f);
    EXPECT_STREQ(g_skinMgr.GetCurSkinName(), "Skin_A");
    EXPECT_EQ(g_session.m_monsterSnapOn, 0);
}

TEST(OptionLimits, CameraValuesOutsideTheirRange) {
    struct Case {
        float outLat, outDist, inLat, inDist;
        float wantOutLat, wantOutDist, wantInLat, wantInDist;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows give the ranges: outdoor latitude -65 to -25 and distance 230 to 816, indoor
    // latitude -55 to -35 and distance 230 to 300. Values inside stay as they are. NaN ends at the
    // lower limit; it compares false with everything, so a check for "too small" or "too large"
    // alone would let it through.
    const Case cases[] = {
        {-90.0f, 100.0f, -60.0f, 100.0f, -65.0f, 230.0f, -55.0f, 230.0f},
        {-0.5f, 900.0f, -30.0f, 400.0f, -25.0f, 816.0f, -35.0f, 300.0f},
        {nan, nan, nan, nan, -65.0f, 230.0f, -55.0f, 230.0f},
        {-45.0f, 300.0f, -40.0f, 250.0f, -45.0f, 300.0f, -40.0f, 250.0f},
    };
    for (const Case& c : cases) {
        g_cameraSettings.outdoorLatitude = c.outLat;
        g_cameraSettings.outdoorDistance = c.outDist;
        g_cameraSettings.indoorLatitude = c.inLat;
        g_cameraSettings.indoorDistance = c.inDist;
        CSession::ApplyCameraLimits();
        EXPECT_FLOAT_EQ(g_cameraSettings.outdoorLatitude, c.wantOutLat);
        EXPECT_FLOAT_EQ(g_cameraSettings.outdoorDistance, c.wantOutDist);
        EXPECT_FLOAT_EQ(g_cameraSettings.indoorLatitude, c.wantInLat);
        EXPECT_FLOAT_EQ(g_cameraSettings.indoorDistance, c.wantInDist);
    }
}

}  // namespace
