// A detached chat tab: a title tab with its name and three buttons, a chat
// list and a corner grip. Place, size and name go straight into its record of
// the detached map; the main chat window forwards the lines its filter takes.
// Also the class of the placed windows 130 and 131 (no record: index -1).
#pragma once
#include <cstdint>
#include <string>

#include "ui/UIRecordFrameWnd.h"
#include "wnd/social/ChatSubWndInfo.h"

class UIBitmapButton;
class UIChatListBox;
class UIFormEditBox;
class UIResizer;

class UISubChatWnd : public UIRecordFrameWnd {
public:
    enum : int { kCmdOption = 131, kCmdClose = 140, kCmdSetWhisperName = 285, kCmdStickOn = 295 };
    static constexpr int kTitleHeight = 16;

    UISubChatWnd();
    bool IsResizable() const override { return true; }
    void Resize(int w, int h) override;
    void Move(int x, int y) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    bool GetTransBoxInfo2(TransBox* box) override;
    void DrawTransBoxes() override;
    void LayoutTitleButtons();
    // 280..512 x 74..384, snapped down to steps of 32 from 280 x 74.
    static void SnapSize(int* w, int* h);

    UIResizer* m_resizer = nullptr;
    UIChatListBox* m_chatList = nullptr;
    TransBox m_transBox{};
    UIBitmapButton* m_stickOnButton = nullptr;
    UIBitmapButton* m_optionButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    int m_titleHeight = kTitleHeight;
    int m_titleWidth = 71;
    int m_gripSize = 15;
    int m_index = -1;
    std::uint8_t m_option[ChatSubWndInfo::kOptionCount] = {};
    std::string m_title;
    UIFormEditBox* m_renameBox = nullptr;

private:
    ChatSubWndInfo* Record();
    int TitleWidthOf(const std::string& name);
    void Rename();
    void Close();
    void GripResize(int w, int h);
};

// The sub chat windows' indices again 0 .. n - 1 after one went, with the manager's map.
void RenumberSubChatWindows();
