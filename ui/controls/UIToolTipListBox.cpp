/*
 * Shows the tool-tip of the row under the mouse in a balloon handed to the window manager. At most
 * one balloon is remembered, and each hover replaces it.
 */
#include "ui/controls/UIToolTipListBox.h"

#include "engine/input/Mouse.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIToolTipBalloon.h"

namespace {

constexpr int kToolTipLineBytes = 50;

}  // namespace

// A balloon the manager has already let go is not handed back twice.
void UIToolTipListBox::RemoveToolTip() {
    if (m_toolTipWnd && windowMgr.IsLive(m_toolTipWnd)) windowMgr.RemoveWindow(m_toolTipWnd);
    m_toolTipWnd = nullptr;
}

void UIToolTipListBox::OnMouseHover(int x, int y) {
    if (m_toolTips.empty()) return;
    const int row = RowAt(x, y);
    const bool hasTip = row != -1 && static_cast<std::size_t>(row) < m_toolTips.size() &&
                        !m_toolTips[static_cast<std::size_t>(row)].empty();
    // The old balloon goes before the row's tip is judged, so moving to a row without a tip also
    // clears it.
    RemoveToolTip();
    if (!hasTip) return;
    auto* balloon = new UIToolTipBalloon;
    balloon->Create(8, 8);
    int screenX = 0, screenY = 0;
    GetGlobalCoor(&screenX, &screenY);
    // The balloon stands 80 right of the list's left edge and 6 above the mouse.
    balloon->Move(screenX + 80, g_mouse.GetY() - 6);
    windowMgr.AddWindow(balloon);
    balloon->UIStaticText::SetText(m_toolTips[static_cast<std::size_t>(row)].c_str(), kToolTipLineBytes);
    m_toolTipWnd = balloon;
}
