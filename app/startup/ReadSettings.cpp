/*
 * Loads the display and sound settings from the registry into the globals, then copies them to the
 * engine and sound settings. The key is opened three times: to see that it exists, for the display
 * values and for the sound values. The small readers share one rule: a value that is missing or
 * does not fit leaves its target alone, so what a global held before acts as the default, except
 * where ReadIntOr names another.
 */
#include <cstring>
#include <cstdio>
#include "app/startup/ReadSettings.h"

#include "app/config/ClientInfo.h"
#include "app/config/DisplaySettings.h"
#include "effect/weather/WeatherController.h"
#include "engine/EngineSettings.h"
#include "engine/sound/SoundMgr.h"
#include "platform/file/Registry.h"

namespace {

void* OpenSettingsKey() {
    return OpenRegistryKey(RegistryRoot::kLocalMachine, g_settingsKey.c_str(), RegistryAccess::kRead, false);
}

// A value is taken only when it exists and fits its buffer; else *out keeps its value.
bool ReadBytes(void* key, const char* name, void* out, std::uint32_t size, std::uint32_t* got = nullptr) {
    std::uint32_t needed = 0;
    // Asks for the size only, so a value too large for the caller is refused before any data is
    // read.
    if (QueryRegistryValue(key, name, nullptr, nullptr, &needed) != RegistryStatus::kOk || needed > size) return false;
    std::uint8_t buffer[1024];
    std::uint32_t length = sizeof buffer;
    // The value may have changed since the first query, so its length is checked again before the
    // copy.
    if (QueryRegistryValue(key, name, nullptr, buffer, &length) != RegistryStatus::kOk || length > size) return false;
    std::memcpy(out, buffer, length);
    if (got) *got = length;
    return true;
}

bool ReadInt(void* key, const char* name, int* out) {
    std::uint32_t value = 0;
    std::uint32_t got = 0;
    // The size must match exactly: a stored value of two bytes passes ReadBytes but is refused
    // here, so *out is never half written.
    if (!ReadBytes(key, name, &value, sizeof value, &got) || got != sizeof value) return false;
    *out = static_cast<int>(value);
    return true;
}

int ReadIntOr(void* key, const char* name, int missing) {
    int value = missing;
    ReadInt(key, name, &value);
    return value;
}

// Texts are kept NUL-terminated even when the stored one is not.
void ReadText(void* key, const char* name, char* out, std::uint32_t size) {
    char buffer[1024] = {};
    std::uint32_t got = 0;
    if (!ReadBytes(key, name, buffer, size, &got)) return;
    // Leaves room for the terminator. With size 8, a stored text of 5 bytes is kept whole and
    // ended at out[5], while one of 8 bytes loses its last byte.
    const std::uint32_t n = got < size ? got : size - 1;
    std::memcpy(out, buffer, n);
    out[n] = 0;
}

}  // namespace

bool ReadDisplaySettings() {
    void* key = OpenSettingsKey();
    if (!key) return false;
    CloseRegistryKey(key);

    if ((key = OpenSettingsKey()) != nullptr) {
        int fullScreen = g_isFullScreenMode;
        // Only this service treats the missing value as missing settings; the others go on with
        // the mode already in g_isFullScreenMode.
        if (!ReadInt(key, "ISFULLSCREENMODE", &fullScreen) && g_serviceType == kServiceVietnam) {
            CloseRegistryKey(key);
            return false;
        }
        g_isFullScreenMode = fullScreen;
        // Windowed, the client size follows the values that are there: a
        // missing one keeps 640 x 480 rather than a window of no size.
        const bool hasWidth = ReadInt(key, "WIDTH", &g_displayWidth);
        const bool hasHeight = ReadInt(key, "HEIGHT", &g_displayHeight);
        // Full screen leaves the window size alone, whatever display size was read.
        if (g_isFullScreenMode == 0) {
            if (hasWidth) g_windowWidth = g_displayWidth;
            if (hasHeight) g_windowHeight = g_displayHeight;
        }
        ReadInt(key, "BITPERPIXEL", &g_bitPerPixel);
        ReadInt(key, "DEVICECNT", &g_deviceCount);
        ReadInt(key, "MODECNT", &g_modeCount);
        int voodoo = g_isVoodoo;
        ReadInt(key, "ISVOODOO", &voodoo);
        ReadInt(key, "SHOWTIPSATSTARTUP", &g_showTipsAtStartup);
        // A missing value counts as on. The weather's flag needs exactly 1, so a stored 2 stays in
        // g_isLightmap but turns that flag off.
        g_isLightmap = ReadIntOr(key, "ISLIGHTMAP", 1);
        g_weather.m_lightmapOn = g_isLightmap == 1;
        g_mipmapOption = ReadIntOr(key, "TRILINEARFILTER", 0);
        const int spriteMode = ReadIntOr(key, "SPRITEMODE", 2);
        // Mode 0 halves width and height, mode 1 the height only, and 2 or any other value
        // neither.
        g_sprHalveWidth = spriteMode == 0;
        g_sprHalveHeight = spriteMode == 0 || spriteMode == 1;
        const int textureMode = ReadIntOr(key, "TEXTUREMODE", 2);
        // Mode 0 gives 4, mode 1 gives 2, and any other value 1, so a bad value falls back to the
        // same result as the default.
        g_textureDetail = textureMode == 0 ? 4 : textureMode == 1 ? 2 : 1;
        // Forces the flag to 0 or 1; a stored 5 becomes 1.
        if (g_showTipsAtStartup != 0 && g_showTipsAtStartup != 1) g_showTipsAtStartup = 1;
        ReadText(key, "DEVICENAME", g_deviceName, sizeof g_deviceName);
        ReadBytes(key, "GUIDDEVICE", g_guidDevice, sizeof g_guidDevice);
        ReadBytes(key, "GUIDDRIVER", g_guidDriver, sizeof g_guidDriver);
        CloseRegistryKey(key);
        g_isVoodoo = voodoo;
        // The engine reads its own copy, so a later change to these globals reaches it only when
        // they are copied again.
        EngineSettings& engine = GetEngineSettings();
        engine.isLightmap = g_isLightmap;
        engine.mipmapOption = g_mipmapOption;
        engine.textureDetail = g_textureDetail;
        engine.sprHalveWidth = g_sprHalveWidth;
        engine.sprHalveHeight = g_sprHalveHeight;
    }

    if ((key = OpenSettingsKey()) != nullptr) {
        ReadInt(key, "SOUNDMODE", &g_soundMode);
        ReadInt(key, "SPEAKERTYPE", &g_speakerType);
        ReadInt(key, "DIGITALRATETYPE", &g_digitalRateType);
        ReadInt(key, "DIGITALBITSTYPE", &g_digitalBitsType);
        g_numSampleType = ReadIntOr(key, "NUMSAMPLETYPE", 2);
        ReadText(key, "PROVIDERNAME", g_providerName, sizeof g_providerName);
        CloseRegistryKey(key);
    }
    // Runs even when the second part could not open the key; the sound settings then get the
    // values the globals already had.
    SoundSettings& sound = GetSoundSettings();
    sound.speakerType = g_speakerType;
    sound.digitalRateType = g_digitalRateType;
    sound.digitalBitsType = g_digitalBitsType;
    sound.numSampleType = g_numSampleType;
    // strnlen keeps the read inside the array even if it holds no terminator.
    sound.providerName.assign(g_providerName, strnlen(g_providerName, sizeof g_providerName));
    return true;
}
