/*
 * Hands an address to the shell once IsWebAddress accepts it; a null or empty one fails without a
 * trace.
 */
#include <cstring>
#include <cstdio>
#include "platform/shell/WebPage.h"

#include "platform/log/Trace.h"
#include "platform/win/Win.h"
#include <shellapi.h>

bool IsWebAddress(const char* url) {
    // The scheme is compared without regard to case.
    return url && (_strnicmp(url, "http://", 7) == 0 || _strnicmp(url, "https://", 8) == 0) &&
           !std::strpbrk(url, "\"\r\n");
}

bool OpenWebPage(const char* url) {
    if (!url || !*url) return false;
    if (!IsWebAddress(url)) {
        Trace("OpenWebPage: refused \"%s\" (not an http or https address)", url);
        return false;
    }
    const auto result = reinterpret_cast<std::intptr_t>(ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecute signals success with a value above 32; lower ones are error codes.
    return result > 32;
}
