// The window manager: owner of the top-level windows, input routing and focus.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

// The input-method windows and what message 65 of the candidate window carries.
enum : int { UIW_IME_CANDIDATE = 51, UIW_IME_STATE = 85, UIM_IME_CANDIDATES = 65 };
// Window messages the session sends: rebuild from the session, redraw.
enum : int { UM_REFRESHITEM = 23, UM_REDRAW = 60 };
// The manager message that adds a chat line: (text, colour, chat kind).
enum : int { UIM_CHAT_LINE = 1 };

struct UserStateIcon {
    int stateId;
};

struct PendingChatLine {
    std::string text;
    std::uint32_t colour;
    int kind;
};

struct ImeCandidateInfo {
    const char* texts[9];
    int numbers[5];  // highlighted entry, page (from 1), page count, entry count twice
};

class UIWindowMgr {
public:
    void SetScreenSize(int width, int height) { m_screenWidth = width; m_screenHeight = height; }
    void LoadUIRectInfo() {}
    void SaveUIRectInfo() {}
    void ReleaseBackgroundBitmap() {}
    void RemoveAllWindows() {}
    void InvalidateAllWindows() {}
    // True when the key was taken; sets the typing flag for every key.
    bool HandleKey(unsigned virtualKey, std::intptr_t keyData, bool firstPress);
    bool IsChatEditFocused() const { return false; }
    bool HandleLetterShortcutKey(unsigned, std::intptr_t) { return false; }
    void ClearChatEditInShortcutMode() {}
    UIWindow* GetFocusWindow() const { return m_focus; }
    void SetFocusWindow(UIWindow* window) { m_focus = window; }
    // The window of an id, made by the window maker when it does not exist;
    // null for an id the maker does not know. The manager owns it.
    UIWindow* MakeWindow(int id);
    void DeleteWindow(int id) { m_windows.erase(id); }
    UIWindow* GetWindowById(int id) const;
    // Makes the window of an id: the window classes come with the UI toolkit,
    // until then tests give their own.
    using WindowMaker = UIWindow* (*)(int id);
    void SetWindowMaker(WindowMaker maker) { m_maker = maker; }
    // UIM_CHAT_LINE keeps the line, cut into pieces of 94 bytes, until the
    // chat window exists.
    std::intptr_t SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c);
    UIWindow* GetWindow(int id) const { return GetWindowById(id); }
    // UM_REFRESHITEM to the inventory (8), the shortcut bar (36) and the
    // quick slots (159) where they are open.
    void RefreshItemWindows();
    // Every window that shows session data draws itself again.
    void RefreshDataWindows();
    const std::string& GetChatText() const { return m_chatText; }
    bool IsModalBoxHeld() const { return false; }
    bool IsTyping() const { return m_typing; }
    const std::string& GetExitWebPage() const { return m_exitWebPage; }
    void SetExitWebPage(const std::string& page) { m_exitWebPage = page; }

    std::string m_chatText;  // the pending chat line
    std::uint8_t m_bCanSetChatMode = 1;
    std::uint8_t m_chatMode = 0;
    std::vector<UserStateIcon> m_userStateIcons;
    std::vector<PendingChatLine> m_pendingChatLines;

private:
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    bool m_typing = false;
    std::string m_exitWebPage;
    UIWindow* m_focus = nullptr;
    WindowMaker m_maker = nullptr;
    std::map<int, std::unique_ptr<UIWindow>> m_windows;
};

extern UIWindowMgr windowMgr;

// Letter-key shortcut mode: on, and paused.
extern bool g_shortcutMode;
extern bool g_shortcutModePaused;
