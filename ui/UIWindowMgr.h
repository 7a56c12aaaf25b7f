// The window manager: owner of the top-level windows, input routing and focus.
#pragma once
#include <cstdint>
#include <string>

class UIWindow;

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
    UIWindow* GetFocusWindow() const { return nullptr; }
    UIWindow* MakeWindow(int) { return nullptr; }
    void DeleteWindow(int) {}
    std::intptr_t SendMsg(int, std::intptr_t, std::intptr_t, std::intptr_t) { return 0; }
    bool IsModalBoxHeld() const { return false; }
    bool IsTyping() const { return m_typing; }
    const std::string& GetExitWebPage() const { return m_exitWebPage; }
    void SetExitWebPage(const std::string& page) { m_exitWebPage = page; }

private:
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    bool m_typing = false;
    std::string m_exitWebPage;
};

extern UIWindowMgr windowMgr;

// Letter-key shortcut mode: on, and paused.
extern bool g_shortcutMode;
extern bool g_shortcutModePaused;
