// Chat line lists saved to files below the program's folder, as
// "<folder>\<name>.txt", or "<name>001.txt", "<name>002.txt" ... when taken,
// so an earlier file is never overwritten. Main thread only.
#pragma once
#include <string>

class UIChatListBox;

// The name becomes one safe file-name part (SafeFileNamePart). False (nothing written, no
// line) when the folder cannot be made or the write fails; otherwise the main
// chat window is shown and told "<path> is Saved." in green. withKey ends the
// file with the digest key line.
bool SaveChatListToFile(const UIChatListBox& list, const char* folder, const std::string& baseName, bool withKey);
// The first free file name of a base name in a folder path.
std::string FreeChatLogName(const std::string& folderPath, const std::string& baseName);
