/*
 * Tests paths that come from outside and turns outside text into a file name. IsSafeRelativePath
 * walks the bytes once, cutting a component at either slash and counting folder depth, and stops
 * at the first thing it refuses. SafeFileNamePart builds a single component instead, replacing
 * bytes rather than refusing them. Both rely on IsDeviceName, so a change there affects both.
 */
#include "res/file/SafePath.h"

#include <algorithm>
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
    // What is left to match is three letters and a digit; 0 counts too, so COM0 is refused like
    // COM1.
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
        // A separator supplied past the end closes the last component, so it gets the same tests
        // as the others.
        const unsigned char c = i < path.size() ? static_cast<unsigned char>(path[i]) : '\\';
        // The trail byte is skipped unread because it can be 0x5C, the backslash, which would
        // otherwise split a character in two.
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
            // The depth of a/../b goes 1, 0, 1 and passes; a/../../b goes 1, 0, -1 and is refused,
            // whatever follows.
            if (--depth < 0) return false;
            continue;
        }
        if (IsDotsAndBlanks(part) || IsDeviceName(part)) return false;
        ++depth;
    }
    return true;
}

namespace {

bool IsTrailByte(unsigned char c) {
    return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) || (c >= 0x81 && c <= 0xFE);
}

bool IsNameByte(unsigned char c) {
    return c >= 0x20 && c != 0x7F && c != '"' && c != '*' && c != '/' && c != ':' && c != '<' && c != '>' &&
           c != '?' && c != '\\' && c != '|';
}

}  // namespace

std::string SafeFileNamePart(std::string_view name, std::size_t maxBytes) {
    maxBytes = std::max<std::size_t>(maxBytes, 2);
    std::string part;
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool pair = c >= 0x81 && c != 0xFF && i + 1 < name.size() &&
                          IsTrailByte(static_cast<unsigned char>(name[i + 1]));
        const std::size_t n = pair ? 2 : 1;
        // With maxBytes 4, CON fills the 3 bytes allowed here and is returned as _CON.
        if (part.size() + n > maxBytes - 1) break;  // room for a "_" in front of a device name
        if (pair) part.append(name.substr(i, 2));
        else part += c < 0x80 && IsNameByte(c) ? static_cast<char>(c) : '_';
        i += n;
    }
    // Dots and blanks lie below every trail byte, so this never damages a double-byte character.
    for (std::size_t end = part.size(); end > 0 && (part[end - 1] == '.' || part[end - 1] == ' '); --end)
        part[end - 1] = '_';
    if (part.empty() || IsDeviceName(part)) part.insert(0, 1, '_');
    return part;
}
