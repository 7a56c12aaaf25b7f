// The filter of one chat tab or detached chat window: the 20 kinds of chat
// line, each with an on/off icon, in a scrolling list, and an "all on" box.
// Every change goes to the shown record at once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"
#include "wnd/social/ChatSubWndInfo.h"

class UICheckBox;
class UIScrollBar;

class UIChatOptionWnd : public UIFrameWnd {
public:
    static constexpr int kRows = 20;
    static constexpr int kRowHeight = 20;
    enum : int { kCmdShow = 131, kCmdAllOn = 151 };

    UIChatOptionWnd();
    ~UIChatOptionWnd() override = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    virtual void UpdateScroll();
    // The row under a point, -1 for none.
    int HitTestRow(int x, int y) const;

    UIScrollBar* m_scrollBar = nullptr;
    int m_hoverRow = -1;
    int m_visibleRows = 0;
    bool m_scrollActive = false;
    int m_firstRow = 0;
    std::vector<const char*> m_rowTexts;
    std::string m_caption;
    std::uint8_t m_option[ChatSubWndInfo::kOptionCount] = {};
    int m_index = -1;
    bool m_allOn = false;
    bool m_isMain = true;
    UICheckBox* m_allOnCheck = nullptr;

private:
    // The shown record; null when it went (never made here).
    ChatSubWndInfo* Record();
    void Show(int index, int isMain, int mode);
    void SetAll(int state);
    void SetHover(int row);
    int ScrollBy(int rows);
};
