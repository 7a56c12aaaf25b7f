/*
 * Wraps the ANSI Win32 calls for folders, and for deleting and replacing files, as plain functions
 * with no shared state. A null path gives false before the system is asked, and the two functions
 * that return a path give an empty string on failure.
 */
#include "platform/file/Folder.h"

#include "platform/win/Win.h"
#include <cstring>

void ListFolder(const char* query, std::vector<FolderEntry>& entries) {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(query ? query : "", &found);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        const char* name = found.cFileName;
        // In a do-while, continue goes to the FindNextFileA test, so a skipped entry still moves
        // the search on.
        if (!std::strcmp(name, ".") || !std::strcmp(name, "..")) continue;
        entries.push_back(FolderEntry{name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                                      (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0});
    } while (FindNextFileA(h, &found));
    FindClose(h);
}

bool MakeFolder(const char* path) { return path && CreateDirectoryA(path, nullptr) != FALSE; }

bool IsFolder(const char* path) {
    const DWORD a = path ? GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool RemoveFolder(const char* path) { return path && RemoveDirectoryA(path) != FALSE; }

bool DeleteSystemFile(const char* path) {
    if (!path) return false;
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    return DeleteFileA(path) != FALSE;
}

bool ReplaceSystemFile(const char* from, const char* to) {
    return from && to && MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

std::string CurrentFolder() {
    char here[MAX_PATH];
    const DWORD n = GetCurrentDirectoryA(sizeof here, here);
    // When the buffer is too small the call returns the size it needs, so n of 260 or more means
    // here holds no path.
    return n > 0 && n < sizeof here ? std::string(here, n) : std::string();
}

std::string ProgramFileName() {
    char path[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A cut-off path comes back as n equal to MAX_PATH, hence the strict test.
    return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
}

bool SetCurrentFolder(const char* path) { return path && SetCurrentDirectoryA(path) != FALSE; }
