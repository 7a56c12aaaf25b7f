// The native build opens no web pages; addresses are judged as on Windows.
#include "platform/shell/WebPage.h"

#include "platform/log/Trace.h"
#include <cstring>
#include <strings.h>

bool IsWebAddress(const char* url) {
    return url && (strncasecmp(url, "http://", 7) == 0 || strncasecmp(url, "https://", 8) == 0) &&
           !std::strpbrk(url, "\"\r\n");
}

bool OpenWebPage(const char* url) {
    if (!url || !*url) return false;
    Trace("OpenWebPage: no shell here, \"%.200s\" not opened", url);
    return false;
}
