#include "app/text/DirectoryUtil.h"

#include "platform/win/Win.h"
#include <cstring>

namespace {
bool IsDots(const char* name) { return !std::strcmp(name, ".") || !std::strcmp(name, ".."); }
}  // namespace

void ListDirectory(std::vector<std::string>& names, const char* folder, const char* pattern) {
    const std::string query = std::string(folder ? folder : "") + (pattern ? pattern : "");
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(query.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!IsDots(found.cFileName)) names.emplace_back(found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
}

void DeleteDirectoryTree(const char* folder) {
    if (!folder) return;
    const std::string root = folder;
    std::vector<std::string> files, folders, links;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((root + "\\*.*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (IsDots(found.cFileName)) continue;
            const bool dir = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            (dir ? (link ? links : folders) : files).emplace_back(found.cFileName);
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    for (const std::string& f : files) {
        const std::string path = root + "\\" + f;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    }
    for (const std::string& l : links) RemoveDirectoryA((root + "\\" + l).c_str());
    for (const std::string& d : folders) DeleteDirectoryTree((root + "\\" + d).c_str());
    RemoveDirectoryA(folder);
}
