// The Vietnamese typing automaton: takes the key presses of a text window,
// composes accented letters (VietComposer.h) and sends them to the window as
// character messages, erasing with backspaces the character a new one
// replaces. Ctrl and Alt held together, then a key released, switch it on and
// off. Main thread only.
#pragma once
#include "app/text/VietComposer.h"
#include <cstdint>
#include <functional>
#include <memory>

class CVietTyping {
public:
    // The message a character (16 bits in wParam, 1 in lParam) reaches the
    // window as; a backspace is the character 8.
    static constexpr unsigned kCharMessage = 1124;
    static constexpr int kNewComposer = 102;
    using Sender = std::function<void(void* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam)>;

    explicit CVietTyping(void* window = nullptr) : m_window(window) {}
    // Whoever owns the target window delivers the messages.
    void SetSender(Sender sender) { m_send = std::move(sender); }

    // Stores the window; request kNewComposer starts a new idle composer; then
    // sets the method. True when a method object exists.
    bool SetMode(void* window, int request, int method);
    bool SetMethod(int method);
    // 1 when the automaton takes the key (call Process next); 0 after sending
    // it unchanged.
    int OnKey(std::uint8_t key);
    void Process(std::uint8_t key);
    void OnKeyDown(unsigned virtualKey);
    void OnKeyUp(unsigned virtualKey);
    void Reset();
    void SendWithErase(std::uint16_t character);
    void SendPlain(std::uint16_t character);

    bool IsEnabled() const { return m_enabled; }

private:
    void Send(std::uint16_t character);

    void* m_window = nullptr;
    std::unique_ptr<CVietComposer> m_composer;
    bool m_enabled = false;
    std::uint16_t m_lastSent = 0;  // high byte set: a two-byte letter
    bool m_ctrl = false;
    bool m_alt = false;
    Sender m_send;
};
