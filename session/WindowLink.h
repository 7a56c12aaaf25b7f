// What the session asks of the window manager and the skin list: chat lines,
// messages to windows by id, the refreshes, the chat and skin options and the
// state icons. The window manager derives from UIWindowLink and start-up
// connects it; without it the built-in link keeps the state and the calls that
// reach windows do nothing. Platform-free; main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The manager message that adds a chat line: (text, colour, chat kind).
enum : int { UIM_CHAT_LINE = 1 };

// The user's state-icon list entry: state id, end time (timeGetTime ms;
// 999999 while the state lasts until it is turned off) and a value.
struct UserStateIcon {
    int stateId;
    std::uint32_t endTime = 999999;
    std::int32_t value = 0;
};

struct PendingChatLine {
    std::string text;
    std::uint32_t colour;
    int kind;
};

class UIWindowLink {
public:
    UIWindowLink() = default;
    virtual ~UIWindowLink() = default;
    UIWindowLink(UIWindowLink&&) noexcept = default;
    UIWindowLink& operator=(UIWindowLink&&) noexcept = default;

    // UIM_CHAT_LINE keeps the line, cut into pieces of 94 bytes, until the
    // chat window exists.
    virtual std::intptr_t SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c);
    // The message (no arguments) to the window of an id when it is open.
    virtual void SendToWindow(int windowId, int message) { (void)windowId, (void)message; }
    virtual void RefreshItemWindows() {}
    virtual void RefreshDataWindows() {}
    // The current skin's name; without one the name the options asked for.
    virtual const char* GetCurSkinName() const { return m_wantedSkinName.c_str(); }
    virtual void SetCurSkinName(const std::string& name) { m_wantedSkinName = name; }

    std::string m_chatText;  // the pending chat line
    std::uint8_t m_bCanSetChatMode = 1;
    std::uint8_t m_chatMode = 0;
    std::vector<UserStateIcon> m_userStateIcons;
    // The state ids of the status icons in display order as the icon drawing
    // placed them; -1 an empty place.
    static constexpr int kStateIconSlots = 100;
    std::int32_t m_stateIconOrder[kStateIconSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<PendingChatLine> m_pendingChatLines;

private:
    std::string m_wantedSkinName = "<Basic Skin>";
};

// The connected link, else the built-in one.
UIWindowLink& GetWindowLink();
// Null goes back to the built-in link.
void SetWindowLink(UIWindowLink* link);
