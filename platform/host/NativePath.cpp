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

}  // namespace

std::string NativePath(const char* path) {
    std::string p = path ? path : "";
    LiteralNameToCodePage(p, p);
    if (p.empty()) return p;
    const bool absolute = p[0] == '/' || p[0] == '\\';
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= p.size();) {
        std::size_t end = p.find_first_of("/\\", at);
        if (end == std::string::npos) end = p.size();
        const std::string part = p.substr(at, end - at);
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..") parts.pop_back();
            else if (!absolute) parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
    if (parts.empty()) return absolute ? out : ".";
    if (Exists(out)) return out;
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
