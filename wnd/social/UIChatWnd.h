// The main chat window: the input row (whisper name, message, three buttons),
// the tab strip with one chat list per tab, the size steps of 14-pixel rows,
// the detached tabs as sub chat windows, the layout file and the chat logs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

struct WindowMgrLink;
class UIBitmapButton;
class UIChatListBox;
class UIEditBox;
class UIHistoryEditBox;
class UIMenuList;
class UIResizer;
class UIWhisperNameEditBox;

class UIChatWnd : public UIFrameWnd {
public:
    // Window messages of its own.
    enum : int {
        kMsgStep = 2,
        kMsgSetStep = 15,
        kMsgOpenStep = 16,
        kMsgDropWhisperName = 70,
        kMsgIgnored = 115,
        kMsgRenamed = 116,
        kMsgDetach = 117,
        kMsgAttach = 118,
    };
    enum : int {
        kCmdWhisperList = 163,
        kCmdGrow = 150,
        kCmdTargetList = 176,
        kCmdOption = 131,
        kCmdDeleteTab = 140,
        kCmdSetWhisperName = 285,
        kCmdStickOn = 295,
        kCmdDetach = 296,
        kCmdNewTab = 312,
    };
    static constexpr int kMaxTabs = 10;
    static constexpr int kTabHeight = 16;
    static constexpr int kInputHeight = 24;
    static constexpr int kLineBytes = 94;
    static constexpr int kNameBytes = 24;

    UIChatWnd();
    // Writes the layout file; the manager forgets the input boxes with the window.
    ~UIChatWnd() override;
    void Resize(int w, int h) override;
    void Move(int x, int y) override;
    void StoreInfo() override;
    void SetShow(int show) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    bool GetTransBoxInfo2(TransBox* box) override;
    void DrawTransBoxes() override;

    // Steps of 16 and more become 0, negative ones 15; step 0 is the input row alone.
    void SetSizeStep(int step);
    // The input row by the manager's chat mode: in place while it is on, parked while it is off.
    void ApplyChatModeLayout();
    // The chat-mode key: on goes off (while the mode may be switched and the
    // message box is empty), off goes on with an empty message box in focus.
    void ToggleChatMode();
    void LayoutTitleButtons();
    // The current tab's list in view (with showLists and an open log); the option window told.
    void RefreshTabs(int showLists);
    // Shows the tab (an index of the tab bar); others are ignored.
    void SetCurTab(int tab);
    // Enter in the message box (ID_OK): the typed line goes to the current
    // mode as a whisper or as a chat command.
    void SendTypedLine();
    // An incoming line (text, colour, kind 0-20, speaker name) filed into the
    // tabs and detached windows whose filters take its kind.
    void FileChatLine(const char* text, std::uint32_t colour, int kind, const char* name);
    // Every tab and detached window to "<dir>\Chat\Chat_<name>.txt" (or the
    // first free "_001", "_002" ...); a tab without a name is skipped.
    void SaveChatLog();
    // The layout file "data\ChatWndInfo_U.lua".
    void WriteChatWndInfo();

    UIEditBox* m_focusBox = nullptr;
    UIResizer* m_resizer = nullptr;
    UIHistoryEditBox* m_msgBox = nullptr;
    UIWhisperNameEditBox* m_whisperBox = nullptr;
    TransBox m_transBox{};
    UIBitmapButton* m_bottomButtons[3] = {};
    int m_dropDownKind = 0;
    std::vector<UIChatListBox*> m_tabLists;
    UIBitmapButton* m_addTabButton = nullptr;
    UIBitmapButton* m_closeTabButton = nullptr;
    int m_lockIconX = 0;
    int m_chatModeIconX = 0;
    int m_maxTabs = kMaxTabs;
    int m_curTab = 0;
    int m_savedStep = 0;
    int m_tabHeight = kTabHeight;
    int m_tabWidth = 71;
    int m_inputHeight = kInputHeight;
    UIBitmapButton* m_detachButton = nullptr;
    UIBitmapButton* m_optionButton = nullptr;
    UIMenuList* m_tabBar = nullptr;

private:
    void OnCommand(int id, std::intptr_t value);
    void OnTopGripResize(int h);
    void StepBy(int direction);
    void OpenWhisperList();
    void OpenTargetList();
    void OnDropDownChoice(int index);
    void DropWhisperName(const char* name);
    void OnPlacement();
    void OnRenamed(UIWindow* sender, const char* name, int index, int formerWidth);
    void NewTab();
    void DeleteCurrentTab();
    void DetachTab(UIWindow* sender, int tab);
    void AttachSubWindow(UIWindow* sender);
    UIChatListBox* MakeTabList(int h);
    void ClearStrip(int right);
    void TellOptionWindow(int index, int isMain, int mode);
    // Opens the log at least one step and shows a line of the message table in red.
    void ShowRedLine(int msgId);
    bool LogOpen() const { return m_tabHeight + m_inputHeight < m_h; }
};

// The chat log path of a name under a folder: "<folder>\Chat_<part>.txt", or
// the first of "<folder>\Chat_<part>_001.txt" ... that does not exist, the
// name made one safe file-name part.
std::string ChatLogPath(const std::string& folder, const std::string& name);
// The layout file's text for the records and the drag lock.
std::string ChatWndInfoText(int canDragWnd);
// The sub chat windows by index, in the window manager's link.
void ConnectChatWindows(WindowMgrLink& link);
