#include "wnd/social/SocialText.h"

#include "ui/TextMarkup.h"

std::string BoundedText(const char* text, std::size_t maxBytes) {
    if (!text) return std::string();
    std::size_t n = 0;
    while (n < maxBytes && text[n]) ++n;
    if (n < maxBytes) return std::string(text, n);
    // A letter after the copy (a trail byte in every double-byte code page)
    // shows a lead byte at the bound as half a character, which is left out.
    std::string held(text, n);
    held += 'A';
    const char* p = held.c_str();
    const char* end = p;
    while (static_cast<std::size_t>(end - p) < n) {
        const char* next = TextCharNext(end);
        if (next == end || static_cast<std::size_t>(next - p) > n) break;
        end = next;
    }
    held.resize(static_cast<std::size_t>(end - p));
    return held;
}
