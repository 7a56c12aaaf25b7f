/*
 * Cuts text of mixed charsets into runs. FindCharsetCodeIn locates the next switch,
 * CharsetOfSwitch decodes it, and SplitCharsetRuns repeats the two until the text is used up.
 */
#include "engine/font/CharsetSwitch.h"

#include <cstring>

#include "app/config/ClientInfo.h"

namespace {
// Valid only for characters IsHexDigit accepts; anything else falls into the upper-case case.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}
}  // namespace

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int FindCharsetCodeIn(const char* text, int n, bool multiCharset) {
    if (!multiCharset || !text || n <= 0) return n;
    // Stopping at a terminator keeps the search from reading digits beyond the string's end.
    const int m = static_cast<int>(strnlen(text, static_cast<std::size_t>(n)));
    for (int i = 0; i + 2 < m; ++i)
        if (text[i] == '|' && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2])) return i;
    return n;
}

int FindCharsetCode(const char* text, int n) { return FindCharsetCodeIn(text, n, g_multiCharset); }

// "|81" gives 8 << 4 | 1 = 129.
int CharsetOfSwitch(const char* text) { return HexValue(text[1]) << 4 | HexValue(text[2]); }

void SplitCharsetRuns(const char* text, int length, int baseCharset, bool multiCharset,
                      std::vector<CharsetRun>& runs) {
    runs.clear();
    if (!text || length <= 0) return;
    int pos = 0;
    int charset = baseCharset;
    for (;;) {
        const int k = FindCharsetCodeIn(text + pos, length - pos, multiCharset);
        if (k > 0) runs.push_back({pos, k, charset});
        // k equal to the remaining length means no further switch.
        if (k >= length - pos) return;
        charset = CharsetOfSwitch(text + pos + k);
        pos += k + 3;
        if (pos >= length) return;
    }
}
