/*
 * Stands between the keyboard and the window: OnKey either sends a key straight on or leaves it to
 * Process, which feeds the composer and sends the result. m_lastSent tells how many backspaces the
 * character on screen takes.
 */
#include "app/text/VietTyping.h"

namespace {

constexpr unsigned kBackspace = 8;
constexpr unsigned kVkControl = 17;
constexpr unsigned kVkAlt = 18;

}  // namespace

bool CVietTyping::SetMode(void* window, int request, int method) {
    m_window = window;
    if (request == kNewComposer) m_composer = std::make_unique<CVietComposer>();
    return SetMethod(method);
}

bool CVietTyping::SetMethod(int method) { return m_composer && m_composer->SetMethod(method); }

int CVietTyping::OnKey(std::uint8_t key) {
    if (m_enabled && m_composer && m_composer->Accepts(key)) return 1;
    SendPlain(key);
    m_lastSent = key;
    return 0;
}

void CVietTyping::Process(std::uint8_t key) {
    if (!m_composer) return;
    std::uint16_t character = 0;
    bool replaces = false;
    if (m_composer->Feed(key, &character, &replaces) == CVietComposer::kIdle) {
        // The letter falls back and the key then appears itself: Telex a, s, s shows á, then "as".
        SendWithErase(character);
        SendPlain(key);
        m_lastSent = key;
        return;
    }
    if (replaces) SendWithErase(character);
    else SendPlain(character);
    m_lastSent = character;
}

void CVietTyping::OnKeyDown(unsigned virtualKey) {
    if (virtualKey == kVkControl) m_ctrl = true;
    if (virtualKey == kVkAlt) m_alt = true;
}

void CVietTyping::OnKeyUp(unsigned virtualKey) {
    // Test before the flags are cleared: releasing Ctrl toggles once, and the Alt release that
    // follows finds m_ctrl off.
    if (m_ctrl && m_alt) m_enabled = !m_enabled;
    if (virtualKey == kVkControl) m_ctrl = false;
    if (virtualKey == kVkAlt) m_alt = false;
}

void CVietTyping::Reset() {
    if (m_composer) m_composer->Reset();
}

void CVietTyping::SendWithErase(std::uint16_t character) {
    Send(kBackspace);
    // A toned letter is two bytes, base and mark, and takes two backspaces.
    if (m_lastSent > 0xFF) Send(kBackspace);
    Send(character);
}

void CVietTyping::SendPlain(std::uint16_t character) { Send(character); }

void CVietTyping::Send(std::uint16_t character) {
    if (m_send) m_send(m_window, kCharMessage, character, 1);
}
