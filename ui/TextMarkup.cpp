/*
 * Recognises the inline codes of interface texts and breaks the texts into lines by byte width.
 * Both splitters walk with TextCharNext and keep three pointers: p is the start of the line, cand
 * the place after the last blanks, pos the scan. When a line is full it is cut at cand, or at pos
 * if it had no blank, and the scan resumes from the cut. Lines are appended to the caller's
 * vector, and the charset switch is put in front of the continuation lines at the end.
 */
#include "ui/TextMarkup.h"

#include <cstring>

#include "app/config/ClientInfo.h"
#include "app/text/LanguageSupport.h"
#include "engine/font/CharsetSwitch.h"
#include "session/ItemInfo.h"

namespace {

bool IsDigit6(const char* p) {
    for (int i = 0; i < 6; ++i)
        if (!IsHexDigit(p[i])) return false;
    return true;
}

// Other characters count as 0; ParseColorCode relies on this, as it does not check its digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

std::string ItemDisplayName(int itemId) {
    ItemInfo item;
    item.SetItemId(itemId);
    return item.GetDisplayName();
}

// The switch of a text under the multi-charset option, or an empty string.
std::string CharsetSwitchOf(const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    const int at = FindCharsetCode(text, length);
    // FindCharsetCode answers with the length when the text has no switch.
    return at < length ? std::string(text + at, 3) : std::string();
}

// Every line after the first gets the switch in front (after a leading colour code with afterCode).
void PutSwitchInFront(std::vector<std::string>* lines, std::size_t first, const std::string& code, bool afterCode) {
    // first is the number of lines the vector held before the split, so lines of earlier calls are
    // left alone, and so is the first new line, which still has the text's own beginning.
    if (code.empty() || lines->size() <= first + 1) return;
    for (std::size_t i = first + 1; i < lines->size(); ++i) {
        std::string& line = (*lines)[i];
        const bool coded = afterCode && line.size() >= 7 && IsColorCodeAt(line.c_str(), line.c_str() + line.size());
        line.insert(coded ? 7 : 0, code);
    }
}

}  // namespace

// Does not step over the terminator: a lead byte directly before it counts as a single character.
const char* TextCharNext(const char* p) {
    if (!p || !*p) return p;
    if (g_languageSupport) return g_languageSupport->CharNext(p);
    const auto lead = static_cast<unsigned char>(*p);
    return lead >= 0x81 && lead <= 0xFE && p[1] ? p + 2 : p + 1;
}

// Six characters must be readable after the "^", which IsColorCodeAt can establish first. Without
// a "^" the text comes back unchanged and colour is not written.
const char* ParseColorCode(const char* text, std::uint32_t* colour) {
    if (!text || *text != '^') return text;
    std::uint32_t rgb = 0;
    // "^FF8000" collects 0xFF8000, which the swap below turns into 0x000080FF.
    for (int i = 1; i <= 6; ++i) rgb = rgb << 4 | static_cast<std::uint32_t>(HexValue(text[i]));
    // RRGGBB to 0x00BBGGRR
    *colour = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
    return text + 7;
}

bool IsColorCodeAt(const char* text, const char* end) {
    return text && end - text >= 7 && *text == '^' && IsDigit6(text + 1);
}

// Stepping by whole characters matters because the second byte of a double-byte character can have
// the value of "^".
const char* FindColorCode(const char* from, const char* end) {
    if (!from) return nullptr;
    for (const char* p = from; p < end && *p; p = TextCharNext(p))
        if (IsColorCodeAt(p, end)) return p;
    return end;
}

bool ParseItemLink(const char* text, const char* end, int* length, int* id) {
    static const char kLink[] = "^nItemID^";
    constexpr int kLinkLength = sizeof kLink - 1;
    if (!text || end - text <= kLinkLength || std::strncmp(text, kLink, kLinkLength) != 0) return false;
    const char* digits = text + kLinkLength;
    int count = 0;
    while (digits + count < end && IsHexDigit(digits[count])) ++count;
    if (count == 0) return false;
    long long value = 0;
    // The cap of 11 digits keeps value far inside a long long; larger ids end at 0x7FFFFFFF. For
    // "^nItemID^512ab" the id is 512, but the length is 14, as the hex letters belong to the link.
    for (int i = 0; i < count && i < 11 && digits[i] >= '0' && digits[i] <= '9'; ++i) value = value * 10 + (digits[i] - '0');
    *length = kLinkLength + count;
    *id = value > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(value);
    return true;
}

// With n = 6, "red blue" fills up at pos 6 and is cut at cand 4, giving "red " with its blank,
// then "blue". Empty text adds no line.
const char* SplitTextLines(const char* text, std::vector<std::string>* lines, int n) {
    if (!text) return text;
    const char* end = text + std::strlen(text);
    const std::size_t first = lines->size();
    const char* p = text;
    const char* cand = text;
    const char* pos = text;
    while (*pos) {
        pos = TextCharNext(pos);
        while (*pos == ' ') cand = ++pos;
        if (pos - p < n) continue;
        const char* cut = cand > p ? cand : pos;
        lines->emplace_back(p, cut);
        // The cut lies behind the old p, so each round moves forward; characters between cut and
        // pos are measured again for the new line.
        p = cand = pos = cut;
    }
    if (p < end) lines->emplace_back(p, end);
    const std::string code = g_multiCharset ? CharsetSwitchOf(text) : std::string();
    PutSwitchInFront(lines, first, code, false);
    const int length = static_cast<int>(end - text);
    return text + FindCharsetCode(text, length);
}

// Here the width is a moving limit instead of a distance. With n = 6, "^FF0000red blue" raises the
// limit from 6 to 13, so the first line is "^FF0000red ", as wide on screen as "red ".
void SplitTextLinesEx(const char* text, std::vector<std::string>* lines, int n, bool breakAtReturn,
                      ItemNameSource itemName) {
    if (!text) return;
    if (!itemName) itemName = ItemDisplayName;
    const char* end = text + std::strlen(text);
    const std::size_t first = lines->size();
    const char* p = text;
    const char* cand = text;
    const char* pos = text;
    const char* limit = text + n;
    while (*pos) {
        // "\r\n" makes one break because the line feeds after the return are skipped; "\r\n\r\n"
        // leaves an empty line in between.
        if (breakAtReturn && *pos == '\r') {
            lines->emplace_back(p, pos);
            ++pos;
            while (*pos == '\n') ++pos;
            p = cand = pos;
            limit = p + n;
            continue;
        }
        int linkLength = 0, id = 0;
        if (IsColorCodeAt(pos, end)) {
            pos += 7;  // codes take no room
            limit += 7;
        } else if (ParseItemLink(pos, end, &linkLength, &id)) {
            // The text before the link becomes a line of its own, an empty one if the link starts
            // the line. The link's characters are dropped, and id 0 adds no name line.
            lines->emplace_back(p, pos);
            if (id != 0) lines->push_back(itemName(id));
            pos += linkLength;
            p = cand = pos;
            limit += linkLength;
            continue;
        } else {
            pos = TextCharNext(pos);
        }
        while (*pos == ' ') cand = ++pos;
        if (pos < limit) continue;
        const char* cut = cand > p ? cand : pos;
        lines->emplace_back(p, cut);
        p = cand = pos = cut;
        limit = p + n;
    }
    if (p < end) lines->emplace_back(p, end);
    const std::string code = g_multiCharset ? CharsetSwitchOf(text) : std::string();
    PutSwitchInFront(lines, first, code, true);
}
