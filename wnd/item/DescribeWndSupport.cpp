/*
 * Supplies the language's charset prefix and turns a text made wholly of digits into an id.
 */
#include "wnd/item/DescribeWndSupport.h"

#include <cctype>

#include "app/text/LanguageSupport.h"

namespace describe_wnd {

std::string CharsetPrefix() { return g_languageSupport ? g_languageSupport->GetCharsetPrefix(1) : ""; }

int IdOfText(const char* text) {
    if (!text) return 0;
    long long value = 0;
    int digits = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        // Ten digits cannot overflow value; 2147483648 passes here but fails the limit below and
        // gives 0.
        if (++digits > 10) return 0;
        value = value * 10 + (*text - '0');
    }
    return *text == '\0' && digits > 0 && value <= 0x7fffffff ? static_cast<int>(value) : 0;
}

}  // namespace describe_wnd
