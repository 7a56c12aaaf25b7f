// What the session shares with the window manager: the state both read and
// write (the chat text and modes, the state icons, the chat lines waiting for
// the chat window, the skin the options ask for), and the table of entries
// through which the session reaches the windows, which start-up connects to
// the window manager and the skin list (ConnectGameHooks). An entry left unset
// fails loudly (platform/log/HookEntry.h). Platform-free; main thread only.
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

struct SessionWindowState {
    std::string m_chatText;  // the pending chat line
    std::uint8_t m_bCanSetChatMode = 1;
    std::uint8_t m_chatMode = 0;
    std::vector<UserStateIcon> m_userStateIcons;
    // The state ids of the status icons in display order as the icon drawing
    // placed them; -1 an empty place.
    static constexpr int kStateIconSlots = 100;
    std::int32_t m_stateIconOrder[kStateIconSlots] = {
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Chat lines given while no chat window exists, in pieces of 94 bytes.
    std::vector<PendingChatLine> m_pendingChatLines;
    // The skin the options ask for; the skin list's current one, once chosen, wins.
    std::string m_wantedSkinName = "<Basic Skin>";
};

// The one state of the program (made on first use, so it outlives the window manager).
SessionWindowState& WindowState();

// Keeps a chat line, cut into pieces of 94 bytes, until the chat window exists.
void KeepPendingChatLine(const char* text, std::uint32_t colour, int kind);

struct SessionWindowLink {
    // A chat line (the manager's UIM_CHAT_LINE).
    void (*addChatLine)(const char* text, std::uint32_t colour, int kind) = nullptr;
    // The message (no arguments) to the window of an id when it is open.
    void (*sendToWindow)(int windowId, int message) = nullptr;
    // UM_REFRESHITEM to the item windows; a redraw of the data windows.
    void (*refreshItemWindows)() = nullptr;
    void (*refreshDataWindows)() = nullptr;
    // The current skin's name; without one the wanted name.
    const char* (*curSkinName)() = nullptr;
};

void SetSessionWindowLink(const SessionWindowLink& link);
// The link last set (start-up's, unless a test set its own).
const SessionWindowLink& GetSessionWindowLink();

// The entries, called through the table.
void AddWindowChatLine(const char* text, std::uint32_t colour, int kind);
void SendToOpenWindow(int windowId, int message);
void RefreshOpenItemWindows();
void RefreshOpenDataWindows();
const char* CurrentSkinName();
