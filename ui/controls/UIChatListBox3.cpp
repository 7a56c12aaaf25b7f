#include "ui/controls/UIChatListBox3.h"

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "ui/controls/ControlDraw.h"

namespace {

// To the parent when the right button is released over the list.
constexpr int kRightButtonUp = 49;

}  // namespace

void UIChatListBox3::OnDraw() {
    ClearSurface(RgbToGdi(m_chatBackColor));
    DrawLines(false, false, 12, true);
}

void UIChatListBox3::OnLBtnDown(int x, int y) {
    m_curSel = RowAt(x, y);
    Invalidate();
}

void UIChatListBox3::OnRBtnDown(int x, int y) { OnLBtnDown(x, y); }

void UIChatListBox3::OnRBtnUp(int, int) {
    if (m_parent) m_parent->SendMsg(nullptr, kRightButtonUp, 0, 0, 0, 0);
}

// A line wider than the room beside the bar shows whole in the balloon.
void UIChatListBox3::OnMouseHover(int x, int y) {
    const int row = RowAt(x, y);
    const int drawnEnd = m_topRow + VisibleRows() - m_extraRows;
    if (row < 0 || row >= drawnEnd) return;
    const std::string& text = m_items[static_cast<std::size_t>(row)];
    if (GetTextWidth(text.c_str(), 0, 0, 12, false) <= m_w - 15 * m_isScrollBarShown) return;
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode) return;
    int screenX = -4, screenY = (row - m_topRow) * m_rowHeight;
    GetGlobalCoor(&screenX, &screenY);
    mode->ShowBalloon(text.c_str(), screenX, screenY, 0xFFFFFFFF);
}
