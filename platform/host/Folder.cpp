// Folders of the native build through POSIX calls, named as the file layer
// names files (NativePath.h). Patterns know '*' and '?' without regard to
// case; "*.*" matches every name, as on Windows.
#include "platform/file/Folder.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/NativePath.h"

namespace {
// On a mismatch the walk goes back to the last '*' and lets it take one character more. For "*ab"
// and "aab", the star first takes nothing, 'b' fails against the second 'a', then the star takes
// the first 'a' and the rest matches.
bool Matches(const char* pattern, const char* name) {
    if (!std::strcmp(pattern, "*.*")) pattern = "*";
    // Greedy '*' with one point to go back to: linear enough for file names.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' ||
                   std::tolower(static_cast<unsigned char>(*pattern)) == std::tolower(static_cast<unsigned char>(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    // Only stars may be left over once the name is used up, so "a*" matches "a" but "a?" does not.
    return *pattern == 0;
}
}  // namespace

void ListFolder(const char* query, std::vector<FolderEntry>& entries) {
    const std::string native = NativePath(query);
    const std::size_t slash = native.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
    const std::string pattern = slash == std::string::npos ? native : native.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (!std::strcmp(name, ".") || !std::strcmp(name, "..") || !Matches(pattern.c_str(), name)) continue;
        struct stat info;
        const std::string path = folder + "/" + name;
        // lstat looks at the link itself, not its target; an entry gone since readdir is left out.
        if (::lstat(path.c_str(), &info) != 0) continue;
        const bool link = S_ISLNK(info.st_mode);
        struct stat target;
        // A link counts as a folder when its target is one; a dangling link is listed with
        // isFolder false.
        const bool isFolder = link ? ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode) : S_ISDIR(info.st_mode);
        entries.push_back(FolderEntry{name, isFolder, link});
    }
    ::closedir(dir);
}

bool MakeFolder(const char* path) { return path && ::mkdir(NativePath(path).c_str(), 0755) == 0; }

bool IsFolder(const char* path) {
    struct stat st {};
    return path && ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveFolder(const char* path) {
    if (!path) return false;
    const std::string native = NativePath(path);
    struct stat info;
    // rmdir refuses a symbolic link, so the link is unlinked and its target folder is kept.
    if (::lstat(native.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return ::unlink(native.c_str()) == 0;
    return ::rmdir(native.c_str()) == 0;
}

bool DeleteSystemFile(const char* path) { return path && ::unlink(NativePath(path).c_str()) == 0; }

bool ReplaceSystemFile(const char* from, const char* to) {
    // rename replaces an existing file in one step, but fails when the two names are on different
    // file systems.
    return from && to && ::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

std::string CurrentFolder() {
    char here[4096];
    return ::getcwd(here, sizeof here) ? std::string(here) : std::string();
}

std::string ProgramFileName() {
    char path[4096];
    // readlink adds no terminating zero, so the string is built from n.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

bool SetCurrentFolder(const char* path) { return path && ::chdir(NativePath(path).c_str()) == 0; }
