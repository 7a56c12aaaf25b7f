/*
 * Keeps one framed list box at the size of the window and relays messages to it; until OnCreate
 * has made the list, Resize changes only the window and SendMsg answers 0.
 */
#include "wnd/social/UIDropDownListWnd.h"

#include "ui/controls/UIFramedListBox.h"

namespace {
constexpr std::uint32_t kTransparentKey = 0xFFFF00FF;
}

void UIDropDownListWnd::Resize(int w, int h) {
    UIWindow::Resize(w, h);
    if (!m_list) return;
    m_list->Resize(w, h);
    m_list->UpdateScrollBar();
    m_list->Invalidate();
}

void UIDropDownListWnd::OnCreate(int w, int h) {
    m_list = new UIFramedListBox;
    m_list->Create(0, 0, w, h, 1);
    AddChild(m_list);
}

void UIDropDownListWnd::OnDraw() { ClearSurface(kTransparentKey); }

std::intptr_t UIDropDownListWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                         std::intptr_t c, std::intptr_t d) {
    return m_list ? m_list->SendMsg(sender, message, a, b, c, d) : 0;
}
