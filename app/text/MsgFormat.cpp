#include "app/text/MsgFormat.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '0' || c == '#'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsConversion(char c) { return c != '\0' && std::strchr("sdiucxXfgeEp", c) != nullptr; }

}  // namespace

std::string FormatMsgText(const char* format, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    const char* p = format ? format : "";
    while (*p) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        // %[flags][width][.precision][h|l|ll]conversion
        const char* q = p + 1;
        bool left = false;
        for (; IsFlag(*q); ++q) left = left || *q == '-';
        std::size_t width = 0;
        // A width from a text is bounded: no text asks for more than a line of padding.
        for (; IsDigit(*q); ++q) width = std::min<std::size_t>(width * 10 + static_cast<std::size_t>(*q - '0'), 1000);
        if (*q == '.')
            for (++q; IsDigit(*q); ++q) {
            }
        while (*q == 'h' || *q == 'l') ++q;
        if (!IsConversion(*q)) {
            out += *p++;
            continue;
        }
        std::string value = next < values.size() ? values[next] : std::string();
        ++next;
        if (value.size() < width) {
            const std::string pad(width - value.size(), ' ');
            value = left ? value + pad : pad + value;
        }
        out += value;
        p = q + 1;
    }
    return out;
}
