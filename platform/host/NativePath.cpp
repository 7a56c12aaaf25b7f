#include "platform/host/NativePath.h"

#include <cctype>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

#include "platform/file/LiteralName.h"

namespace {

bool Exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

bool SameButForCase(const char* a, const std::string& b) {
    if (std::strlen(a) != b.size()) return false;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The entry of folder that is part but for case into part; false when there is none.
bool EntryOf(const std::string& folder, std::string& part) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (SameButForCase(entry->d_name, part)) {
            part = entry->d_name;
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// The name as written, parts split at each separator; "." and ".." taken out
// by the name alone.
std::string AsWritten(const char* path, std::vector<std::string>* parts, bool* absolute) {
    std::string p = path ? path : "";
    LiteralNameToCodePage(p, p);
    *absolute = !p.empty() && (p[0] == '/' || p[0] == '\\');
    if (p.empty()) return p;
    // Most names have no empty, "." or ".." part: then the name is the same
    // bytes with each backslash a slash.
    bool plain = !*absolute;
    for (std::size_t at = 0; plain && at <= p.size();) {
        std::size_t end = p.find_first_of("/\\", at);
        if (end == std::string::npos) end = p.size();
        const std::size_t n = end - at;
        plain = n != 0 && !(p[at] == '.' && (n == 1 || (n == 2 && p[at + 1] == '.')));
        at = end + 1;
    }
    if (plain && !parts) {
        for (char& c : p)
            if (c == '\\') c = '/';
        return p;
    }
    std::vector<std::string> own;
    std::vector<std::string>& list = parts ? *parts : own;
    for (std::size_t at = 0; at <= p.size();) {
        std::size_t end = p.find_first_of("/\\", at);
        if (end == std::string::npos) end = p.size();
        const std::string part = p.substr(at, end - at);
        if (part == "..") {
            if (!list.empty() && list.back() != "..") list.pop_back();
            else if (!*absolute) list.push_back(part);
        } else if (!part.empty() && part != ".") {
            list.push_back(part);
        }
        at = end + 1;
    }
    std::string out = *absolute ? "/" : "";
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "/" : "") + list[i];
    if (list.empty()) return *absolute ? out : ".";
    return out;
}

}  // namespace

std::string NativePathAsWritten(const char* path) {
    bool absolute = false;
    return AsWritten(path, nullptr, &absolute);
}

std::string NativePath(const char* path) {
    std::vector<std::string> parts;
    bool absolute = false;
    std::string out = AsWritten(path, &parts, &absolute);
    if (parts.empty() || Exists(out)) return out;
    out = absolute ? "/" : "";
    // Below a folder that is not there nothing is: the parts after it stay as written, unlooked-for.
    bool missing = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        if (!missing && part != ".." && !Exists(out + part)) missing = !EntryOf(out, part);
        out += part;
        if (i + 1 < parts.size()) out += '/';
    }
    return out;
}
