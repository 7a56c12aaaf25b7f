/*
 * Turns raw packet bytes into map names, chat texts and announcement lines, without touching any
 * shared state. Bytes are cut at a NUL and at a length limit before use. An announcement is then
 * tried against its prefix forms in turn, the first that fits filling in text, colour, kind and
 * sender; what fits none goes through the tag rule or stays whole.
 */
#include "zone/handlers/ZoneText.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes outside A to Z pass unchanged whatever the locale, so multi-byte text survives.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithGat(std::string_view name) {
    static const char kGat[] = ".gat";
    if (name.size() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (LowerAscii(name[name.size() - 4 + i]) != kGat[i]) return false;
    return true;
}

std::string TextUpToNul(const char* text, std::size_t n, std::size_t limit) {
    if (!text) return {};
    // Capped before the search, so memchr never looks past the limit. Without a NUL all n bytes
    // are taken.
    if (n > limit) n = limit;
    const void* nul = std::memchr(text, 0, n);
    return std::string(text, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : n);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Six hexadecimal digits RRGGBB (read up to the first that is none) as 0x00BBGGRR.
std::uint32_t SwappedHexColour(std::string_view digits) {
    std::uint32_t rgb = 0;
    for (char c : digits.substr(0, 6)) {
        const int d = HexDigit(c);
        if (d < 0) break;
        rgb = (rgb << 4) | static_cast<std::uint32_t>(d);
    }
    // Swaps the outer bytes: "FF8000" is read as 0xFF8000 and returned as 0x0080FF.
    return ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff);
}

// Each offset follows from the field before it: 4 + 6 colour digits = 10 for "tool", 4 + 24 = 28
// and 28 + 6 = 34 for "micc".
enum : std::size_t { kToolText = 10, kMiccSender = 4, kMiccSenderLength = 24, kMiccColour = 28, kMiccText = 34 };

}  // namespace

std::string MapBaseName(std::string_view name) {
    const std::size_t nul = name.find('\0');
    // The NUL cut comes first, since padding behind the name would hide the suffix.
    if (nul != std::string_view::npos) name = name.substr(0, nul);
    if (EndsWithGat(name)) name.remove_suffix(4);
    return std::string(name);
}

std::string ChatText(const char* text, std::size_t n) { return TextUpToNul(text, n, kChatTextMax); }

BroadcastLine ParseBroadcast(const char* text, std::size_t n) {
    // The "micc" form reads its fields at their offsets: a sender name
    // shorter than its field is followed by NULs before the colour.
    const std::string raw = text ? std::string(text, std::min(n, kBroadcastTextMax)) : std::string();
    const std::string all = TextUpToNul(raw.data(), raw.size(), kBroadcastTextMax);
    BroadcastLine line;
    // Only this copy is lowered; the text shown keeps its case.
    std::string prefix = all.substr(0, 4);
    for (char& c : prefix) c = LowerAscii(c);
    const std::size_t size = all.size();
    if (size >= 4 && (prefix == "blue" || prefix == "\xba\xed\xb7\xe7")) {
        line.text = all.substr(4);
        line.colour = 0xffff00;
        return line;
    }
    if (size >= 4 && prefix == "ssss") {
        line.text = all.substr(4);
        line.kind = 13;
        line.secondPane = false;
        return line;
    }
    if (size >= kToolText && prefix == "tool") {
        line.text = all.substr(kToolText);
        line.colour = SwappedHexColour(std::string_view(all).substr(4, 6));
        return line;
    }
    // Measured on raw, because a short sender's padding ends the NUL-cut text before the colour.
    if (raw.size() >= kMiccText && prefix == "micc") {
        line.text = TextUpToNul(raw.data() + kMiccText, raw.size() - kMiccText, kBroadcastTextMax);
        line.sender = TextUpToNul(raw.data() + kMiccSender, kMiccSenderLength, kMiccSenderLength);
        line.colour = SwappedHexColour(std::string_view(raw).substr(kMiccColour, 6));
        line.kind = 0;
        return line;
    }
    // "Guard#3 : Hi" becomes "Guard" plus ": Hi". Without a colon everything from the tag on is
    // dropped; a '#' in first place leaves the text whole.
    const std::size_t hash = all.find('#');
    if (hash != std::string::npos && hash > 0) {
        line.text = all.substr(0, hash);
        const std::size_t colon = all.find(':');
        if (colon != std::string::npos && colon > 0) line.text += all.substr(colon);
        return line;
    }
    line.text = all;
    return line;
}
