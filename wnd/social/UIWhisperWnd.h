// The private conversation with one partner: the lines both sides sent, an
// input line that whispers or runs chat commands, a resize grip, saving the
// lines to a log or report file, and a small pop-up menu. The window manager
// makes one per partner and keeps it in its whisper map until it closes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

struct WindowMgrLink;
class UIBitmapButton;
class UIChatListBox2;
class UIHistoryEditBox;
class UIResizer;
struct WndInfo;

class UIWhisperWnd : public UIFrameWnd {
public:
    enum { UM_CHATLINE = 37, UM_POPUP_SELECTED = 48, UM_OPENMENU = 49, kSaveCommand = 11, kFriendCommand = 21 };
    struct MenuEntry {
        std::string text;
        int command;
    };

    UIWhisperWnd() = default;
    // Stores the placement, then leaves the manager's whisper map.
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnRBtnUp(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    bool GetTransBoxInfo2(TransBox*) override { return true; }
    void DrawTransBoxes() override;

    void SetNames(const char* partner, const char* title);
    // The lines to "<folder>\Whisper\<partner>.txt" (numbered when taken).
    bool SaveChatLog();
    // The lines and their key to "<folder>\Report\<player>.txt".
    bool SaveReport();

    std::string m_partnerName;
    std::string m_titleText;
    UIResizer* m_resizer = nullptr;
    UIHistoryEditBox* m_input = nullptr;
    UIChatListBox2* m_lines = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::vector<MenuEntry> m_menuEntries;
    WndInfo* m_wndInfo = nullptr;

private:
    void Submit();
    void OpenMenu();
    void ResizeTo(int w, int h);
};

// The whisper windows the window manager builds, in its link.
void ConnectWhisperWindows(WindowMgrLink& link);
