#include "zone/handlers/DealingsText.h"

std::string FillMsgText(const char* format, std::initializer_list<std::string> args) {
    std::string out;
    if (!format) return out;
    auto next = args.begin();
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
        } else if (p[1] == '%') {
            out += '%';
            ++p;
        } else if (p[1] == 's' || p[1] == 'd') {
            if (next != args.end()) out += *next++;
            ++p;
        } else {
            out += '%';
        }
    }
    return out;
}

std::string FieldText(const char* field, std::size_t n) {
    std::size_t length = 0;
    while (length < n && field[length]) ++length;
    return std::string(field, length);
}
