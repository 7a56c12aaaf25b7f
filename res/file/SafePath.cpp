#include "res/file/SafePath.h"

#include <cstddef>

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool IsDeviceName(std::string_view part) {
    // Windows ignores an extension and trailing blanks after a device name.
    std::size_t end = part.find('.');
    if (end == std::string_view::npos) end = part.size();
    while (end > 0 && part[end - 1] == ' ') --end;
    const std::string_view base = part.substr(0, end);
    static const char* const kNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    auto same = [&](std::string_view name) {
        if (base.size() != name.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (Upper(base[i]) != name[i]) return false;
        return true;
    };
    for (const char* n : kNames)
        if (same(n)) return true;
    if (base.size() != 4 || base[3] < '0' || base[3] > '9') return false;
    const char a = Upper(base[0]), b = Upper(base[1]), c = Upper(base[2]);
    return (a == 'C' && b == 'O' && c == 'M') || (a == 'L' && b == 'P' && c == 'T');
}

bool IsDotsAndBlanks(std::string_view part) {
    for (char c : part)
        if (c != '.' && c != ' ') return false;
    return true;
}

}  // namespace

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path[0] == '\\' || path[0] == '/') return false;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        const unsigned char c = i < path.size() ? static_cast<unsigned char>(path[i]) : '\\';
        if (c >= 0x80) {
            if (i + 1 >= path.size()) return false;  // a lead byte without its trail byte
            ++i;
            continue;
        }
        if (c < 0x20 || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            return false;
        if (c != '\\' && c != '/') continue;
        const std::string_view part = path.substr(start, i - start);
        start = i + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (--depth < 0) return false;
            continue;
        }
        if (IsDotsAndBlanks(part) || IsDeviceName(part)) return false;
        ++depth;
    }
    return true;
}
