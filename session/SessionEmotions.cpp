// The ten emotion shortcut commands: message-text defaults, then the user's
// own texts from the registry.
#include "session/Session.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "platform/file/Registry.h"

#include <cstring>

namespace {

constexpr int kEmotionCount = 10;
// Value k's room: a text of at most 49 bytes and its terminator.
constexpr std::uint32_t kValueRoom = 50;

struct EmotionDefault {
    int message;
    const char* builtIn;  // the built-in table's text (code page 949)
};

constexpr EmotionDefault kDefaults[kEmotionCount] = {
    {544, "/!"},
    {545, "/?"},
    {546, "/\xB1\xE2\xBB\xDD"},  // /기쁨
    {547, "/\xC7\xCF\xC6\xAE"},  // /하트
    {549, "/\xB6\xA1"},          // /땀
    {550, "/\xBE\xC6\xC7\xCF"},  // /아하
    {551, "/\xC2\xA5\xC1\xF5"},  // /짜증
    {552, "/\xC8\xAD"},          // /화
    {553, "/\xB5\xB7"},          // /돈
    {554, "/..."},
};

}  // namespace

void CSession::InitEmotionCommands() {
    m_emotionCommands.assign(kEmotionCount, std::string());
    for (int k = 0; k < kEmotionCount; ++k) m_emotionCommands[k] = GetMsgString(kDefaults[k].message);

    const std::string path = g_settingsKey + "\\ShortCutList\\";
    if (void* probe = OpenRegistryKey(RegistryRoot::kLocalMachine, path.c_str(), RegistryAccess::kRead, false)) {
        CloseRegistryKey(probe);
        if (void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, path.c_str(), RegistryAccess::kAll, false)) {
            for (int k = 0; k < kEmotionCount; ++k) {
                char text[kValueRoom + 1] = {};  // the extra byte stays the terminator
                std::uint32_t size = kValueRoom;
                std::uint32_t type = 0;
                const char name[2] = {static_cast<char>('0' + k), 0};
                if (QueryRegistryValue(key, name, &type, text, &size) != RegistryStatus::kOk) continue;
                if (type != kRegistryString || !text[0]) continue;
                m_emotionCommands[k] = text;
            }
            CloseRegistryKey(key);
        }
    }
    // A stored built-in default follows the message table in use.
    for (int k = 0; k < kEmotionCount; ++k)
        if (m_emotionCommands[k] == kDefaults[k].builtIn) m_emotionCommands[k] = GetMsgString(kDefaults[k].message);
    // The macro keys and the macro window read the same ten lines.
    for (int k = 0; k < kEmotionCount; ++k) m_chatMacros[k] = m_emotionCommands[k];
}
