#include "ui/ChatLogFile.h"

#include <cstdint>
#include <cstdio>

#include "app/mode/ScreenShot.h"
#include "app/startup/MainWindow.h"
#include "platform/win/Win.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIChatListBox.h"

namespace {

constexpr std::uint32_t kSavedColour = 0x00FF00;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::string FreeChatLogName(const std::string& folderPath, const std::string& baseName) {
    std::string name = folderPath + "\\" + baseName + ".txt";
    for (int number = 1; Exists(name); ++number) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%03d.txt", number);
        name = folderPath + "\\" + baseName + suffix;
    }
    return name;
}

bool SaveChatListToFile(const UIChatListBox& list, const char* folder, const std::string& baseName, bool withKey) {
    const std::string folderPath = std::string(g_curDir) + "\\" + folder;
    if (!IsFolder(folderPath) && !CreateDirectoryA(folderPath.c_str(), nullptr)) return false;
    const std::string path = FreeChatLogName(folderPath, ScreenShotNamePart(baseName));
    if (!(withKey ? list.SaveTextWithHash(path.c_str()) : list.SaveText(path.c_str()))) return false;
    const std::string saved = path + " is Saved.";
    windowMgr.SendMsg(3, 0, 0, 0, 0);
    windowMgr.SendMsg(1, reinterpret_cast<std::intptr_t>(saved.c_str()), kSavedColour, 0, 0);
    return true;
}
