#include "login/LoginText.h"

#include "app/config/MsgStringTable.h"
#include "login/LoginRecords.h"
#include <cctype>
#include <cstdio>
#include <string>
#include <cstring>

std::string FormatNumbers(const char* format, const long long* values, int count) {
    std::string out;
    if (!format) return out;
    int used = 0;
    for (const char* p = format; *p;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        // %[flags][width]d|i|u: the only conversion filled in.
        const char* q = p + 1;
        bool left = false, zero = false;
        for (; *q && std::strchr("-+ 0#", *q); ++q) {
            left = left || *q == '-';
            zero = zero || *q == '0';
        }
        std::size_t width = 0;
        for (int digits = 0; *q && std::isdigit(static_cast<unsigned char>(*q)) && digits < 3; ++q, ++digits)
            width = width * 10 + static_cast<std::size_t>(*q - '0');
        if ((*q == 'd' || *q == 'i' || *q == 'u') && used < count) {
            std::string number = std::to_string(values[used++]);
            if (number.size() < width) {
                const std::size_t pad = width - number.size();
                if (left) number.append(pad, ' ');
                else if (zero) number.insert(number[0] == '-' ? 1 : 0, pad, '0');
                else number.insert(0, pad, ' ');
            }
            out += number;
            p = q + 1;
        } else {
            out += *p++;
        }
    }
    return out;
}

std::string FormatOneNumber(const char* format, long long value) { return FormatNumbers(format, &value, 1); }

std::string FormatOneText(const char* format, const std::string& text) {
    std::string out = format ? format : "";
    const std::size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, text);
    return out;
}

void BillingText(const BillingInfo& b, char* out, std::size_t size) {
    if (!out || size == 0) return;
    std::string text;
    switch (b.type) {
    case 100: text = FormatOneNumber(GetMsgString(533), b.time1 / 60u); break;
    case 200: text = FormatOneNumber(GetMsgString(534), b.time1 / 3600u); break;
    case 300: text = GetMsgString(535); break;
    case 400: text = FormatOneNumber(GetMsgString(536), (b.time2 - b.time1) / 3600u); break;
    case 500:
        text = b.time1 ? FormatOneNumber(GetMsgString(537), b.time1 / 3600u)
                       : FormatOneNumber(GetMsgString(538), b.time2 / 3600u);
        break;
    case 600: text = GetMsgString(539); break;
    case 700: text = GetMsgString(540); break;
    case 800: text = GetMsgString(541); break;
    default: text = GetMsgString(100); break;
    }
    std::snprintf(out, size, "%s", text.c_str());
}
