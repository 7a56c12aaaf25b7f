/*
 * Shows a list of two fixed rows in a plain box, where either button removes the window and no
 * choice is reported to anyone.
 */
#include "wnd/social/UIPlaceholderListWnd.h"

#include <algorithm>

#include "login/LoginButtons.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIListBox.h"

void UIPlaceholderListWnd::OnCreate(int w, int h) {
    m_list = new UIListBox;
    // The floors keep the list usable in a small window: a height of 80 leaves 20, which is raised
    // to 30.
    m_list->Create(12, 22, std::max(w - 24, 20), std::max(h - 60, 30), 1);
    m_list->SetId(ID_OK);
    m_list->AddItem("__________");
    m_list->AddItem("**********");
    AddChild(m_list);
    AddLoginButton(this, "btn_ok", w - 91, h - 24, ID_OK);
    AddLoginButton(this, "btn_cancel", w - 46, h - 24, ID_CANCEL);
}

void UIPlaceholderListWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

std::intptr_t UIPlaceholderListWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                            std::intptr_t c, std::intptr_t d) {
    if (message == UM_COMMAND) {
        if (a == ID_OK || a == ID_CANCEL) windowMgr.RemoveWindow(this);
        // Other commands are swallowed here and do not reach the frame.
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
