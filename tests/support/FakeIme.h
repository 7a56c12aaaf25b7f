// An input-method system that tests fill by hand: composition, result and
// candidate strings, held keys, languages and a clipboard of its own.
#pragma once
#include "platform/ime/ImeSystem.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Each query copies its public field to the caller and reports hasContext, so a test sets the
// fields first and then runs the code under test. The strings, cursor and candidate bytes are
// written even when hasContext is false; a caller that ignores the result still sees them.
class FakeIme : public ImeSystem {
public:
    bool GetCompositionString(void*, std::u16string* out) override { return Give(comp, out); }
    bool GetResultString(void*, std::u16string* out) override { return Give(result, out); }
    bool GetCursorPos(void*, int* out) override {
        *out = cursor;
        return hasContext;
    }
    bool GetCandidateList(void*, std::vector<std::uint8_t>* out) override {
        *out = candidates;
        return hasContext;
    }
    void CancelComposition(void*) override { ++cancels; }
    unsigned GetImeVirtualKey(void*) override { return imeKey; }
    bool IsKeyHeld(int vk) override { return held.count(vk) != 0; }
    std::uint16_t KeyboardLangId() override { return keyboard; }
    std::uint16_t InterfaceLangId() override { return uiLanguage; }
    bool SetClipboardText(const std::string& bytes) override {
        clipboard = bytes;
        ++clipboardWrites;
        return true;
    }
    bool GetClipboardText(std::string* out) override {
        *out = clipboard;
        return true;
    }
    // Code points below 256 become one byte, others two (high byte first),
    // as a double-byte code page would give them.
    std::string ToCodePage(const std::u16string& text, int, std::size_t maxBytes) override {
        // U+AC00 becomes the bytes AC 00, while 'A' stays 41. The limit counts bytes, not
        // characters: with maxBytes 3, two such wide characters give AC 00 AC, the second one cut
        // in half.
        std::string out;
        for (char16_t c : text) {
            if (c < 256) out += static_cast<char>(c);
            else out += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
        }
        return out.substr(0, maxBytes);
    }
    bool IsLeadByteOfSystemCodePage(std::uint8_t) override { return false; }

    // A candidate list in the system's layout.
    void SetCandidates(const std::vector<std::u16string>& texts, std::uint32_t selection) {
        // Six 32-bit fields come first, then one 32-bit offset per text, then the strings. Two
        // texts put the first string at 24 + 4 * 2 = 32.
        std::vector<std::uint8_t> b(24 + 4 * texts.size());
        // Writes little-endian by index through the vector itself, so it stays valid after the
        // inserts below have moved the storage.
        auto put = [&b](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        };
        put(8, static_cast<std::uint32_t>(texts.size()));
        put(12, selection);
        put(20, 12);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The offset is taken before the text is appended, so it points at the text's first
            // byte from the start of the block. With two one-character texts the offsets are 32
            // and 36, each text being 2 bytes and a 2-byte terminator.
            put(24 + 4 * i, static_cast<std::uint32_t>(b.size()));
            for (char16_t c : texts[i]) b.insert(b.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8)});
            b.insert(b.end(), {0, 0});
        }
        // The total size is known once the strings are in; 40 in the two-text example.
        put(0, static_cast<std::uint32_t>(b.size()));
        candidates = b;
    }

    bool hasContext = true;
    std::u16string comp, result;
    int cursor = 0;
    std::vector<std::uint8_t> candidates;
    int cancels = 0;
    unsigned imeKey = 0;
    // Virtual-key codes that IsKeyHeld reports as down; a test inserts and erases them itself.
    std::set<int> held;
    std::uint16_t keyboard = 0x0412;  // Korean
    std::uint16_t uiLanguage = 0x0409;
    std::string clipboard = "untouched";
    int clipboardWrites = 0;

private:
    bool Give(const std::u16string& s, std::u16string* out) {
        *out = s;
        return hasContext;
    }
};
