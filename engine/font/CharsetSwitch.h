// Charset switches inside texts: "|" and two hexadecimal digits give the GDI
// charset of the bytes that follow. Platform-free.
#pragma once
#include <cstddef>
#include <vector>

bool IsHexDigit(char c);

// Position of the first switch lying wholly within the first min(n, strlen)
// bytes, or n when there is none. With multiCharset off always n.
int FindCharsetCodeIn(const char* text, int n, bool multiCharset);
// The same under g_multiCharset.
int FindCharsetCode(const char* text, int n);
// The charset number of the switch at text[0] (the caller found it there).
int CharsetOfSwitch(const char* text);

// A piece of a text drawn in one charset.
struct CharsetRun {
    int offset;
    int length;
    int charset;
};
// The text cut at every switch: the first run in baseCharset, each later one in
// the charset of the switch before it; a switch with nothing after it ends the
// list. With multiCharset off the whole text is one run.
void SplitCharsetRuns(const char* text, int length, int baseCharset, bool multiCharset,
                      std::vector<CharsetRun>& runs);
