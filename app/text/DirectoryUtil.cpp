/*
 * Lists and deletes folders through one folder search: a listing moves the found names out, a
 * deletion calls itself for real subfolders before it removes the folder itself.
 */
#include "app/text/DirectoryUtil.h"

#include "platform/file/Folder.h"

void ListDirectory(std::vector<std::string>& names, const char* folder, const char* pattern) {
    std::vector<FolderEntry> entries;
    // The two parts are joined as they stand, so folder brings its own separator: "data\\" and
    // "*.txt" search "data\\*.txt".
    ListFolder((std::string(folder ? folder : "") + (pattern ? pattern : "")).c_str(), entries);
    for (FolderEntry& e : entries) names.push_back(std::move(e.name));
}

void DeleteDirectoryTree(const char* folder) {
    if (!folder) return;
    const std::string root = folder;
    std::vector<FolderEntry> entries;
    ListFolder((root + "\\*.*").c_str(), entries);
    // Files first, then links, then the folders below; single failures are ignored.
    for (const FolderEntry& e : entries)
        if (!e.isFolder) DeleteSystemFile((root + "\\" + e.name).c_str());
    for (const FolderEntry& e : entries)
        if (e.isFolder && e.isLink) RemoveFolder((root + "\\" + e.name).c_str());
    for (const FolderEntry& e : entries)
        if (e.isFolder && !e.isLink) DeleteDirectoryTree((root + "\\" + e.name).c_str());
    RemoveFolder(folder);
}
