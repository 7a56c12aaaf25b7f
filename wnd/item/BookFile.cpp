/*
 * Turns the raw bytes of a book file into text and a page colour, builds the bookmark's registry
 * path and strips colour codes from a line. The functions share no state. ReadBookText leaves the
 * colour header in the text, so its caller has to drop it after wrapping.
 */
#include "wnd/item/BookFile.h"

#include <cstring>

#include "ui/TextMarkup.h"

namespace {

int HexDigit(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // A character that is no hex digit counts as 0, so a malformed colour still gives a value.
    return 0;
}

std::string KeyPart(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '_';
    return name;
}

}  // namespace

BookText ReadBookText(const std::uint8_t* data, std::size_t size) {
    BookText book;
    if (!data) return book;
    const void* zero = std::memchr(data, 0, size);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - data) : size;
    book.text.assign(reinterpret_cast<const char*>(data), length);
    if (length == 0 || data[0] != '%') return book;
    book.hasPageColour = true;
    int digits[6] = {};
    // The file "%FF8" has length 4, so three digits are read and the rest stay 0: red 255, green
    // 128, blue 0.
    for (std::size_t i = 0; i < 6 && 1 + i < length; ++i) digits[i] = HexDigit(data[1 + i]);
    book.red = digits[0] * 16 + digits[1];
    book.green = digits[2] * 16 + digits[3];
    book.blue = digits[4] * 16 + digits[5];
    return book;
}

std::string BookmarkKeyPath(const std::string& programKey, const std::string& server, const std::string& player) {
    return programKey + "\\BookMark\\" + KeyPart(server) + "\\" + KeyPart(player);
}

std::string LineWithoutColourCodes(const std::string& line, const std::string& charsetPrefix) {
    const bool prefixed = !charsetPrefix.empty() && line.compare(0, charsetPrefix.size(), charsetPrefix) == 0;
    const char* p = line.c_str() + (prefixed ? charsetPrefix.size() : 0);
    const char* end = line.c_str() + line.size();
    std::string out;
    while (p < end) {
        // The result is end when no code is left. A code right at p adds no piece, so adjacent
        // codes leave no lone prefix behind.
        const char* code = FindColorCode(p, end);
        if (code > p) {
            if (prefixed) out += charsetPrefix;
            out.append(p, static_cast<std::size_t>(code - p));
        }
        if (code >= end) break;
        p = code + 7;  // '^' and six digits
    }
    return out;
}
