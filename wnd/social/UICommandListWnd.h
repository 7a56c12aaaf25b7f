// The chat-command list: on its first tab the on/off switches the scripts
// registered, each with its on or off icon, on its second the everyday chat
// commands; a click runs the command, the mouse over one shows its help.
#pragma once
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIScrollBar;
class UITabCtrl;

class UICommandListWnd : public UIFrameWnd {
public:
    enum { kColumns = 2, kRowHeight = 20, kTop = 17, kHelpValueCommand = 107 };
    UICommandListWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    virtual void UpdateScrollBar();

    // The entry under a window point, -1 for none.
    int HitTest(int x, int y) const;
    int CurTab() const;
    int EntryCount() const;
    // The shown tab's entry: its text and chat-command id.
    std::string EntryText(int index) const;
    int EntryCommand(int index) const;

    UITabCtrl* m_tabCtrl = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int m_hoverIndex = -1;
    int m_columns = kColumns;
    int m_visibleRows = 0;
    int m_isScrolling = 0;
    int m_firstRow = 0;

private:
    int ScrollBy(int rows);
    void SetHover(int index);
};
