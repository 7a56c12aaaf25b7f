/*
 * Draws the chat rows over a solid fill and creates the list as opaque, leaving line storage and
 * scrolling to the base.
 */
#include "ui/controls/UIChatListBox2.h"

#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIDialScrollBar.h"

UIChatListBox2::UIChatListBox2() { SetRgb(m_chatBackColor, 255, 255, 255); }

UIScrollBar* UIChatListBox2::MakeBar(int orientation) {
    UIScrollBar* bar = orientation == 1 ? new UIScrollBar : new UIDialScrollBar;
    bar->m_orientation = orientation;
    return bar;
}

void UIChatListBox2::Create(int x, int y, int w, int h, int) { UIListBox::Create(x, y, w, h, 0); }

void UIChatListBox2::OnDraw() {
    ClearSurface(RgbToGdi(m_chatBackColor));
    DrawLines(false, true, 12, false);
}

void UIChatListBox2::OnRBtnUp(int x, int y) {
    // Adding the list's own position converts the point: (5, 7) in a list at (10, 20) becomes (15,
    // 27).
    if (m_parent) m_parent->OnRBtnUp(x + m_x, y + m_y);
}
