// The user's options: "data\OptionInfo.lua" (run at start-up, written at
// shut-down) or, before that file exists, the registry key "\Option".
#include "session/Session.h"

#include "app/config/ClientInfo.h"
#include "app/script/ScriptMgr.h"
#include "engine/CameraSettings.h"
#include "engine/EngineSettings.h"
#include "engine/sound/SoundMgr.h"
#include "platform/file/Registry.h"
#include "platform/log/HookEntry.h"
#include "platform/file/SystemFile.h"
#include "res/file/File.h"
#include "session/WindowLink.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// LoadOptionInfo and SaveOptionInfo read this file through the resource layer as "OptionInfo.lua";
// the two paths here are used only on the writing side, by CSystemFile, rename and remove.
constexpr const char* kOptionFile = "data/OptionInfo.lua";
// In the same folder as the real file, so the final rename stays within one volume.
constexpr const char* kOptionTempFile = "data/OptionInfo.lua.tmp";
constexpr std::size_t kLineSize = 200;

// Filled by SetWindowOriginSource and called once in each save that gets as far as building its
// lines.
HookSlot<bool (*)(int* left, int* top)> s_windowOrigin("session", "window origin");

// Brings any non-zero value to 1, so a stored 5 or -1 both count as on.
int Flag(int value) { return value ? 1 : 0; }

// Below the lower bound (a value that is no number too) and above the upper.
float Limit(float value, float low, float lowGives, float high, float highGives) {
    // Written as a negated comparison because every comparison with NaN is false: NaN takes this
    // branch, while a plain "value < low" would let it through.
    if (!(value >= low)) return lowGives;
    return value > high ? highGives : value;
}

// Holds one read-only registry key for the length of a scope. Copying is deleted because two
// copies would close the same handle twice. Callers test IsOpen before reading, as the handle may
// be null.
class OptionKey {
public:
    explicit OptionKey(const std::string& subKey)
        : m_key(OpenRegistryKey(RegistryRoot::kLocalMachine, subKey.c_str(), RegistryAccess::kRead, false)) {}
    ~OptionKey() { CloseRegistryKey(m_key); }
    OptionKey(const OptionKey&) = delete;
    OptionKey& operator=(const OptionKey&) = delete;
    bool IsOpen() const { return m_key != nullptr; }

    // Gives the default unless the query succeeds and yields exactly four bytes. The type is not
    // compared, so Float can keep its bit patterns in the same kind of value.
    std::uint32_t Dword(const char* name, std::uint32_t missing) const {
        std::uint32_t value = 0, type = 0, size = sizeof value;
        if (QueryRegistryValue(m_key, name, &type, &value, &size) != RegistryStatus::kOk || size != sizeof value)
            return missing;
        return value;
    }
    // The default passes through unsigned and back unchanged, so -1 travels as 0xFFFFFFFF and
    // comes out as -1 again.
    int Int(const char* name, int missing) const {
        return static_cast<int>(Dword(name, static_cast<std::uint32_t>(missing)));
    }
    // Floats are stored as their raw 32 bits, not as converted numbers: -45.0f is 0xC2340000. The
    // default is turned into bits first so that Dword can hand it back untouched when the value is
    // missing.
    float Float(const char* name, float missing) const {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &missing, sizeof bits);
        bits = Dword(name, bits);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Leaves *text alone on failure, so the caller decides on the default. At most 128 bytes are
    // asked for, which keeps the last byte of the buffer free for the terminator.
    bool String(const char* name, std::string* text) const {
        char buffer[129] = {};
        std::uint32_t type = 0, size = sizeof buffer - 1;
        if (QueryRegistryValue(m_key, name, &type, buffer, &size) != RegistryStatus::kOk) return false;
        // Registry data need not end in a zero byte, so one is put after the bytes received; the
        // bound keeps the index inside the buffer whatever size comes back.
        buffer[size < sizeof buffer ? size : sizeof buffer - 1] = 0;
        *text = buffer;
        return true;
    }

private:
    void* m_key;
};

// The plain and the 3D effect volume are set together, which is why one Effect_Volume entry is
// enough when saving.
void ApplyEffectVolume(int volume) {
    CSoundMgr::SetEffectVolume(volume);
    CSoundMgr::SetEffect3dVolume(volume);
}

// A skin name as the line's "%s" takes it, but for the four bytes that would
// end or break a Lua string: a quote, a backslash, CR and LF are written as
// \" \\ \r \n, so every name reads back as it was.
std::string OptionText(const char* value) {
    std::string out;
    // A null value gives an empty string. Other bytes are copied as they are: a"b\c becomes
    // a\"b\\c.
    for (const char* p = value; p && *p; ++p) {
        switch (*p) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += *p;
        }
    }
    return out;
}

// A number line; the keys are the program's own, so every line fits.
void AppendLine(std::string& file, int length, const char* line) {
    // snprintf returns a negative number on failure, or the length it needed even when it cut the
    // text. A length of 200 or more therefore means a cut line, and it is dropped whole rather
    // than leaving broken Lua in the file.
    if (length > 0 && static_cast<std::size_t>(length) < kLineSize) file.append(line, length);
}

}  // namespace

void SetWindowOriginSource(bool (*source)(int* left, int* top)) { s_windowOrigin = source; }

bool HasWindowOriginSource() { return s_windowOrigin.IsSet(); }

// Without the option scripts every getter gives its default, without a box.
bool CSession::HaveOptionScript() { return GetScriptMgr()->HasFunction("l_GetOptionValue"); }

// -1 marks "no value" here and in the two getters below, so an option stored as -1 reads as its
// default. The result starts at -1 to cover the case where the script is not there to be called.
int CSession::GetOptionValue(const char* name, int defaultValue) {
    int result = -1;
    if (HaveOptionScript()) GetScriptMgr()->Call("l_GetOptionValue", "s>d", name, &result);
    return result == -1 ? defaultValue : result;
}

std::string CSession::GetOptionValueString(const char* name, const std::string& defaultValue) {
    const char* result = "-1";
    if (HaveOptionScript()) GetScriptMgr()->Call("l_GetOptionValue", "s>s", name, &result);
    // Null is tested first because building a std::string from a null pointer is undefined. The
    // text is returned as a copy, so callers do not depend on the script's own string.
    if (!result || std::string(result) == "-1") return defaultValue;
    return result;
}

// The exact comparison works because -1 has an exact floating-point form. WriteOptionFloat relies
// on this marker for values that Lua cannot read.
float CSession::GetOptionValueFloat(const char* name, float defaultValue) {
    double result = -1.0;
    if (HaveOptionScript()) GetScriptMgr()->Call("l_GetOptionValue", "s>l", name, &result);
    return result == -1.0 ? defaultValue : static_cast<float>(result);
}

// Works in place on g_cameraSettings, so both loaders must fill the four values before calling it.
void CSession::ApplyCameraLimits() {
    CameraSettings& camera = g_cameraSettings;
    camera.indoorLatitude = Limit(camera.indoorLatitude, -55.0f, -55.0f, -35.0f, -35.0f);
    camera.indoorDistance = Limit(camera.indoorDistance, 230.0f, 230.0f, 300.0f, 300.0f);
    // Unlike the other three, this one does not stop at the bound it passed but falls back to a
    // value further inside: -90 gives -65 and 0 gives -25, while -89 and -1 are kept.
    camera.outdoorLatitude = Limit(camera.outdoorLatitude, -89.0f, -65.0f, -1.0f, -25.0f);
    camera.outdoorDistance = Limit(camera.outdoorDistance, 230.0f, 230.0f, 816.0f, 816.0f);
}

void CSession::LoadOptionInfo() {
    // Data without the option scripts reads the defaults, without a box.
    if (GetScriptMgr()->HasFunction("SetCmdOnOffList")) GetScriptMgr()->Call("SetCmdOnOffList", "");
    // Returning here keeps the two sources apart: options come from the registry or from the Lua
    // file, never a mix of both within one load.
    if (!FileExists("OptionInfo.lua")) {
        LoadRegistryOptions();
        return;
    }
    GetEngineSettings().mipmapOption = GetOptionValue("Trilinear", 0);
    m_bgmVolume = GetOptionValue("Bgm_Volume", 100);
    // The volume is kept in m_bgmVolume as well as sent to the sound manager, because
    // SaveOptionInfo writes the member.
    CSoundMgr::SetBgmVolume(m_bgmVolume);
    ApplyEffectVolume(GetOptionValue("Effect_Volume", 100));
    m_isShowWhisperWnd = GetOptionValue("AutoOpen1to1Window", 1);
    m_isShowWhisperWnd_Friend = GetOptionValue("AutoOpen1to1Window_Friend", 1);
    m_isPlayWhisperOpenSound = GetOptionValue("PlaySound_Open1to1Window", 1);
    m_isSimpleSkillWnd = GetOptionValue("Simplicity_SkillList", 0);
    m_bShowSkillDescript = GetOptionValue("Show_SkillDescript", 0);
    // Flag comes before the narrowing cast: casting 256 straight to eight bits would give 0 and
    // turn the option off.
    WindowState().m_bCanSetChatMode = static_cast<std::uint8_t>(Flag(GetOptionValue("ChangeChatMode", 1)));
    m_bLockMouse = static_cast<std::uint8_t>(Flag(GetOptionValue("LockMouse", 0)));
    m_channelCopId = GetOptionValue("ChannelCopID", 0);
    g_cameraSettings.outdoorLatitude = GetOptionValueFloat("Outdoor_ViewLatitude", -45.0f);
    g_cameraSettings.outdoorDistance = GetOptionValueFloat("Outdoor_ViewDistance", 300.0f);
    g_cameraSettings.indoorLatitude = GetOptionValueFloat("Indoor_ViewLatitude", -45.0f);
    g_cameraSettings.indoorDistance = GetOptionValueFloat("Indoor_ViewDistance", 300.0f);
    WindowState().m_wantedSkinName = GetOptionValueString("SkinName", "<Basic Skin>");
    // Has to follow the four reads above, since a hand-edited file can hold any number.
    ApplyCameraLimits();
    // m_monsterSnapOn_NoSkill is not read from the file in this function; the copy takes whatever
    // it holds by now.
    m_monsterSnapOn = Flag(m_monsterSnapOn_NoSkill);
}

void CSession::LoadRegistryOptions() {
    {
        // The inner scope closes this key before the "\Option" key below it is opened. If it
        // cannot be opened, m_isFogOn is not changed here.
        const OptionKey client(g_settingsKey);
        if (client.IsOpen()) m_isFogOn = Flag(client.Int("FOG", 1));
    }
    const OptionKey key(g_settingsKey + "\\Option");
    if (!key.IsOpen()) {
        // Without the "\Option" key only these values are set, and fog is on even if FOG was just
        // read as 0. Camera, skin and window options keep what they held before the call.
        m_isFogOn = isEffectOn = isBgmOn = g_isSoundOn = 1;
        ApplyEffectVolume(100);
        m_bgmVolume = 100;
        CSoundMgr::SetBgmVolume(100);
        onHoUserAI = onMerUserAI = 0;
        return;
    }
    isEffectOn = Flag(key.Int("isEffectOn", 1));
    isBgmOn = Flag(key.Int("isBgmOn", 1));
    g_isSoundOn = Flag(key.Int("isSoundOn", 1));
    m_bgmVolume = key.Int("streamVolume", 100);
    CSoundMgr::SetBgmVolume(m_bgmVolume);
    ApplyEffectVolume(key.Int("soundVolume", 100));
    m_bAutoOpenDetailWindowIfLowMemory = key.Int("m_bAutoOpenDetailWindowIfLowMemory", 1);
    m_monsterSnapOn_Skill = Flag(key.Int("m_monsterSnapOn_Skill", 1));
    m_monsterSnapOn_NoSkill = Flag(key.Int("m_monsterSnapOn_NoSkill", 0));
    m_isItemSnap = Flag(key.Int("m_isItemSnap", 0));
    m_isShowWhisperWnd = Flag(key.Int("m_isShowWhisperWnd", 1));
    m_isShowWhisperWnd_Friend = Flag(key.Int("m_isShowWhisperWnd_Friend", 1));
    m_isPlayWhisperOpenSound = Flag(key.Int("m_isPlayWhisperOpenSound", 1));
    // Must come after m_monsterSnapOn_NoSkill has been read above, as it copies that value.
    m_monsterSnapOn = Flag(m_monsterSnapOn_NoSkill);
    m_bMakeMissEffect = Flag(key.Int("m_bMakeMissEffect", 1));
    g_cameraSettings.isFixedCamera = Flag(key.Int("g_isFixedCamera", 0));
    g_cameraSettings.outdoorLatitude = key.Float("g_outdoorViewLatitude", -45.0f);
    g_cameraSettings.outdoorDistance = key.Float("g_outdoorViewDistance", 300.0f);
    g_cameraSettings.indoorLatitude = key.Float("g_indoorViewLatitude", -45.0f);
    g_cameraSettings.indoorDistance = key.Float("g_indoorViewDistance", 300.0f);
    ApplyCameraLimits();
    std::string skin;
    // The default is used only when the query fails; a skin name stored as empty text stays empty.
    WindowState().m_wantedSkinName = key.String("SKINNAME", &skin) ? skin : "<Basic Skin>";
    onHoUserAI = Flag(key.Int("onHoUserAI", 0));
    onMerUserAI = Flag(key.Int("onMerUserAI", 0));
    m_isNoCtrl = key.Int("m_isNoCtrl", 0);
    m_isSimpleSkillWnd = Flag(key.Int("m_isSimpleSkillWnd", 0));
    m_bShowSkillDescript = Flag(key.Int("m_bShowSkillDescript", 0));
    WindowState().m_bCanSetChatMode = static_cast<std::uint8_t>(Flag(key.Int("m_bCanSetChatMode", 1)));
    // m_chatMode is touched only when the flag just read is 0; otherwise it keeps its value.
    if (!WindowState().m_bCanSetChatMode) WindowState().m_chatMode = 1;
    m_bLockMouse = static_cast<std::uint8_t>(Flag(key.Int("m_bLockMouse", 0)));
}

// Each writer appends one Lua assignment to the end of the text. When the file runs, a later
// assignment to the same key replaces an earlier one, so old lines need not be found and removed.
void CSession::WriteOptionString(std::string& file, const char* key, const char* value) {
    // Not cut to a line size: a cut string would leave the file unreadable.
    file += std::string("OptionInfoList[\"") + key + "\"] = \"" + OptionText(value) + "\"\r\n";
}

void CSession::WriteOptionInt(std::string& file, const char* key, int value) {
    char line[kLineSize];
    AppendLine(file, std::snprintf(line, sizeof line, "OptionInfoList[\"%s\"] = %d\r\n", key, value),
               line);
}

void CSession::WriteOptionFloat(std::string& file, const char* key, float value) {
    char line[kLineSize];
    // Lua reads no "inf" or "nan": such a value is left to its default.
    if (!std::isfinite(value)) value = -1.0f;
    // %f gives plain decimals without an exponent: -45 is written as -45.000000.
    AppendLine(file,
               std::snprintf(line, sizeof line, "OptionInfoList[\"%s\"] = %f\r\n", key,
                             static_cast<double>(value)),
               line);
}

// Builds the new file in memory from the old text plus the current options, then swaps it in
// through a temporary file. Each early return leaves the existing file untouched.
void CSession::SaveOptionInfo() {
    // Runs before the file is read, so that whatever the script changes in it is part of the text
    // the new lines are added to.
    if (GetScriptMgr()->HasFunction("SaveToFileCmdOnOffValue")) GetScriptMgr()->Call("SaveToFileCmdOnOffValue", "");
    std::string file;
    {
        CFile old;
        // With no file to extend nothing is written, so saving does not create the file that
        // LoadOptionInfo looks for.
        if (!old.Open("OptionInfo.lua", CFile::kRead)) return;
        // Copied into a string of its own, because the buffer belongs to "old", which is gone
        // before the file is replaced.
        file.assign(reinterpret_cast<const char*>(old.GetBuffer()), old.GetSize());
    }
    // Both stay 0 unless the source writes to them.
    int left = 0, top = 0;
    s_windowOrigin(&left, &top);
    const CameraSettings& camera = g_cameraSettings;
    WriteOptionInt(file, "Trilinear", GetEngineSettings().mipmapOption);
    WriteOptionInt(file, "Bgm_Volume", m_bgmVolume);
    WriteOptionInt(file, "Effect_Volume", CSoundMgr::GetEffectVolume());
    WriteOptionInt(file, "AutoOpen1to1Window", m_isShowWhisperWnd);
    WriteOptionInt(file, "AutoOpen1to1Window_Friend", m_isShowWhisperWnd_Friend);
    WriteOptionInt(file, "PlaySound_Open1to1Window", m_isPlayWhisperOpenSound);
    WriteOptionFloat(file, "Outdoor_ViewLatitude", camera.outdoorLatitude);
    WriteOptionFloat(file, "Outdoor_ViewDistance", camera.outdoorDistance);
    WriteOptionFloat(file, "Indoor_ViewLatitude", camera.indoorLatitude);
    WriteOptionFloat(file, "Indoor_ViewDistance", camera.indoorDistance);
    // Saves the skin reported as current, not m_wantedSkinName, which loading fills.
    WriteOptionString(file, "SkinName", CurrentSkinName());
    WriteOptionInt(file, "ChannelCopID", m_channelCopId);
    WriteOptionInt(file, "Window_XPos", left);
    WriteOptionInt(file, "Window_YPos", top);
    WriteOptionInt(file, "Simplicity_SkillList", m_isSimpleSkillWnd);
    WriteOptionInt(file, "Show_SkillDescript", m_bShowSkillDescript);
    WriteOptionInt(file, "ChangeChatMode", Flag(WindowState().m_bCanSetChatMode));
    WriteOptionInt(file, "LockMouse", Flag(m_bLockMouse));

    // A crash or a full disk while writing leaves the old file as it was.
    {
        CSystemFile out;
        if (!out.Open(kOptionTempFile, CSystemFile::kCreate)) return;
        const bool written = out.Write(file.data(), static_cast<std::uint32_t>(file.size()));
        // Close stands first so that it runs even after a failed write; the other way round, ||
        // would skip it. It is tested too, since buffered data may fail only at that point.
        if (!out.Close() || !written) {
            std::remove(kOptionTempFile);
            return;
        }
    }
    std::error_code error;
    // rename replaces an existing target, and the overload with an error code reports failure
    // without throwing. On failure the old file stays and the temporary one is removed.
    std::filesystem::rename(kOptionTempFile, kOptionFile, error);
    if (error) std::remove(kOptionTempFile);
}

// Here, where the script host is a complete type.
CSession::CSession() {
    for (std::string& name : m_shortcutNames) name = "nothing";
}

// Destroying the unique_ptr to CScriptMgr needs the full type, so this cannot move to a header
// that only declares it.
CSession::~CSession() = default;

// The script host is created and opened on first use, so the first option read may be what starts
// it. The session keeps ownership: callers must not delete the pointer or use it after the session
// is gone.
CScriptMgr* CSession::GetScriptMgr() {
    if (!m_scriptMgr) {
        m_scriptMgr = std::make_unique<CScriptMgr>();
        m_scriptMgr->Open();
    }
    return m_scriptMgr.get();
}
