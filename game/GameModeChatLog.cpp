// The chat log: while the switch is on, every chat line shown goes to a file
// under "<program folder>\Chat", one file per on-period.
#include <string>

#include "app/config/MsgStringTable.h"
#include "session/WindowState.h"
#include "game/GameMode.h"
#include "game/GameModeShared.h"
#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"
#include "session/Session.h"
#include "ui/ChatLogFile.h"

int CGameMode::m_isChatLogOn = 0;
std::string CGameMode::m_chatLogPath;

namespace {

constexpr int kLogPrivilege = 7;
constexpr int kTextWrongCommand = 95;
constexpr std::uint32_t kLogColour = 0x00FFFF;

bool EnsureFolder(const std::string& path) {
    if (SystemPathExists(path.c_str())) return IsFolder(path.c_str());
    return MakeFolder(path.c_str());
}

}  // namespace

void CGameMode::ToggleChatAutoSave() {
    if (!g_session.IsPrivileged(kLogPrivilege)) {
        ShowChatLine(GetMsgString(kTextWrongCommand), kLogColour);
        return;
    }
    m_isChatLogOn = 1 - m_isChatLogOn;
    if (!m_isChatLogOn) {
        ShowChatLine("Chatting Auto Save END", kLogColour);
        return;
    }
    // A folder that cannot be made keeps the path of the last period.
    const std::string folder = std::string(g_curDir) + "\\Chat";
    if (EnsureFolder(folder)) m_chatLogPath = FreeChatLogName(folder, "Chat");
    ShowChatLine("Chatting Auto Save Start..", kLogColour);
}

// Each line is appended in one write and the file closed at once, so a crash
// between lines loses nothing already written and at most the line being
// written; the file is never truncated.
void CGameMode::WriteChatLog(const char* line) {
    if (!m_isChatLogOn || m_chatLogPath.empty() || !line || !g_session.IsPrivileged(kLogPrivilege)) return;
    CSystemFile file;
    if (!file.Open(m_chatLogPath.c_str(), CSystemFile::kAppend)) return;
    const std::string record = std::string(line) + "\r\n";
    file.Write(record.data(), static_cast<std::uint32_t>(record.size()));
}
