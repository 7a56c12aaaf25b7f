// What the language object asks of the system: the input method of a window,
// the keyboard, the interface language and the clipboard. The real backing
// uses imm32 and user32; tests install their own to feed synthetic input.
// Main thread only. Window handles are opaque.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ImeSystem {
public:
    virtual ~ImeSystem() = default;
    // Each reader is false when the window has no input context.
    virtual bool GetCompositionString(void* window, std::u16string* out) = 0;
    virtual bool GetResultString(void* window, std::u16string* out) = 0;
    virtual bool GetCursorPos(void* window, int* out) = 0;
    // The candidate list in the system's UTF-16 layout (size, style, count,
    // selection, page start, page size, offsets...); empty when it has none.
    virtual bool GetCandidateList(void* window, std::vector<std::uint8_t>* out) = 0;
    virtual void CancelComposition(void* window) = 0;
    // The real virtual key behind a key the input method took (VK_PROCESSKEY).
    virtual unsigned GetImeVirtualKey(void* window) = 0;

    virtual bool IsKeyHeld(int virtualKey) = 0;
    virtual std::uint16_t KeyboardLangId() = 0;   // low word of the keyboard layout
    virtual std::uint16_t InterfaceLangId() = 0;  // the user's default interface language

    // Plain text; false when the clipboard cannot be had or holds no text.
    virtual bool SetClipboardText(const std::string& bytes) = 0;
    virtual bool GetClipboardText(std::string* out) = 0;

    // Converts UTF-16 to the code page (0: the system's), cut to maxBytes.
    virtual std::string ToCodePage(const std::u16string& text, int codePage, std::size_t maxBytes) = 0;
    // The system's answer for code page 0.
    virtual bool IsLeadByteOfSystemCodePage(std::uint8_t byte) = 0;
};

ImeSystem& GetImeSystem();
// A test's own backing; null restores the real one.
void SetImeSystem(ImeSystem* system);
