/*
 * Saves a chat list as a new text file and reports it in the chat window. The target folder lies
 * below g_curDir and is made on demand. The cleaned base name is then probed for a free path, and
 * the window messages go out only after the list has written itself there.
 */
#include "ui/ChatLogFile.h"

#include <cstdint>
#include <cstdio>

#include "session/WindowState.h"
#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"
#include "res/file/SafePath.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIChatListBox.h"

namespace {

constexpr std::uint32_t kSavedColour = 0x00FF00;
constexpr std::size_t kNameBytes = 64;

bool Exists(const std::string& path) { return SystemPathExists(path.c_str()); }

}  // namespace

std::string FreeChatLogName(const std::string& folderPath, const std::string& baseName) {
    std::string name = folderPath + "\\" + baseName + ".txt";
    for (int number = 1; Exists(name); ++number) {
        char suffix[16];
        // The width is a minimum: 7 gives 007.txt and 1000 gives 1000.txt, so the search goes on
        // past 999.
        std::snprintf(suffix, sizeof suffix, "%03d.txt", number);
        name = folderPath + "\\" + baseName + suffix;
    }
    return name;
}

bool SaveChatListToFile(const UIChatListBox& list, const char* folder, const std::string& baseName, bool withKey) {
    const std::string folderPath = std::string(g_curDir) + "\\" + folder;
    if (!IsFolder(folderPath.c_str()) && !MakeFolder(folderPath.c_str())) return false;
    const std::string path = FreeChatLogName(folderPath, SafeFileNamePart(baseName, kNameBytes));
    if (!(withKey ? list.SaveTextWithHash(path.c_str()) : list.SaveText(path.c_str()))) return false;
    const std::string saved = path + " is Saved.";
    windowMgr.SendMsg(3, 0, 0, 0, 0);
    // The text goes as a raw address, so saved must live until SendMsg returns.
    windowMgr.SendMsg(1, reinterpret_cast<std::intptr_t>(saved.c_str()), kSavedColour, 0, 0);
    return true;
}
