#include "zone/handlers/MsgFormat.h"

#include <cstring>
#include <vector>

namespace zone {

namespace {

// One conversion at p ('%'): its kind ('s', 'd' for the integers, '%', or 0
// for any other), its flags and width, and where it ends.
struct Conversion {
    char kind = 0;
    bool left = false, zero = false;
    std::size_t width = 0;
    const char* end = nullptr;
};

Conversion ReadConversion(const char* p) {
    Conversion conv;
    const char* q = p + 1;
    if (*q == '%') {
        conv.kind = '%';
        conv.end = q + 1;
        return conv;
    }
    for (; *q && std::strchr("-+ 0#", *q); ++q) {
        conv.left = conv.left || *q == '-';
        conv.zero = conv.zero || *q == '0';
    }
    for (int digits = 0; *q >= '0' && *q <= '9' && digits < 3; ++q, ++digits)
        conv.width = conv.width * 10 + static_cast<std::size_t>(*q - '0');
    if (*q == 's') conv.kind = 's';
    else if (*q == 'd' || *q == 'i' || *q == 'u') conv.kind = 'd';
    conv.end = conv.kind ? q + 1 : p + 1;
    return conv;
}

std::string Padded(std::string value, const Conversion& conv) {
    if (value.size() >= conv.width) return value;
    const std::size_t pad = conv.width - value.size();
    if (conv.left) value.append(pad, ' ');
    else if (conv.zero && conv.kind == 'd') value.insert(value[0] == '-' ? 1 : 0, pad, '0');
    else value.insert(0, pad, ' ');
    return value;
}

bool IsLead(LeadByteTest isLead, char c) { return isLead && isLead(static_cast<std::uint8_t>(c)); }

}  // namespace

Conversions CountConversions(const char* format, LeadByteTest isLead) {
    Conversions count;
    for (const char* p = format ? format : ""; *p;) {
        if (IsLead(isLead, *p) && p[1]) {
            p += 2;
            continue;
        }
        if (*p != '%') {
            ++p;
            continue;
        }
        const Conversion conv = ReadConversion(p);
        if (conv.kind == 's') ++count.texts;
        else if (conv.kind == 'd') ++count.integers;
        else if (conv.kind != '%') ++count.others;
        p = conv.end;
    }
    return count;
}

std::string FillFormat(const char* format, std::initializer_list<MsgArg> args, LeadByteTest isLead) {
    std::string out;
    const MsgArg* next = args.begin();
    for (const char* p = format ? format : ""; *p;) {
        if (IsLead(isLead, *p) && p[1]) {
            out.append(p, 2);
            p += 2;
            continue;
        }
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const Conversion conv = ReadConversion(p);
        const bool fits = next != args.end() && (conv.kind == 's' ? next->isText : conv.kind == 'd' && !next->isText);
        if (conv.kind == '%') {
            out += '%';
        } else if (fits) {
            out += Padded(next->isText ? next->text : std::to_string(next->number), conv);
            ++next;
        } else {
            out.append(p, static_cast<std::size_t>(conv.end - p));
        }
        p = conv.end;
    }
    return out;
}

}  // namespace zone
