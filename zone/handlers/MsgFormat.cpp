#include "zone/handlers/MsgFormat.h"

#include <cstring>
#include <vector>

namespace zone {

namespace {

// One conversion at p ('%'): its kind ('s', 'd' for the integers, '%', or 0
// for any other), its flags and width, and where it ends.
struct Spec {
    char kind = 0;
    bool left = false, zero = false;
    std::size_t width = 0;
    const char* end = nullptr;
};

Spec ReadSpec(const char* p) {
    Spec spec;
    const char* q = p + 1;
    if (*q == '%') {
        spec.kind = '%';
        spec.end = q + 1;
        return spec;
    }
    for (; *q && std::strchr("-+ 0#", *q); ++q) {
        spec.left = spec.left || *q == '-';
        spec.zero = spec.zero || *q == '0';
    }
    for (int digits = 0; *q >= '0' && *q <= '9' && digits < 3; ++q, ++digits)
        spec.width = spec.width * 10 + static_cast<std::size_t>(*q - '0');
    if (*q == 's') spec.kind = 's';
    else if (*q == 'd' || *q == 'i' || *q == 'u') spec.kind = 'd';
    spec.end = spec.kind ? q + 1 : p + 1;
    return spec;
}

std::string Padded(std::string value, const Spec& spec) {
    if (value.size() >= spec.width) return value;
    const std::size_t pad = spec.width - value.size();
    if (spec.left) value.append(pad, ' ');
    else if (spec.zero && spec.kind == 'd') value.insert(value[0] == '-' ? 1 : 0, pad, '0');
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
        const Spec spec = ReadSpec(p);
        if (spec.kind == 's') ++count.texts;
        else if (spec.kind == 'd') ++count.integers;
        else if (spec.kind != '%') ++count.others;
        p = spec.end;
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
        const Spec spec = ReadSpec(p);
        const bool fits = next != args.end() && (spec.kind == 's' ? next->isText : spec.kind == 'd' && !next->isText);
        if (spec.kind == '%') {
            out += '%';
        } else if (fits) {
            out += Padded(next->isText ? next->text : std::to_string(next->number), spec);
            ++next;
        } else {
            out.append(p, static_cast<std::size_t>(spec.end - p));
        }
        p = spec.end;
    }
    return out;
}

}  // namespace zone
