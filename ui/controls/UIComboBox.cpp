/*
 * Combines an arrow button, a label and a colour list, and opens by growing its own window down
 * over the list. Clicks on the arrow or the box and picked rows all arrive in SendMsg, which flips
 * the open state and resizes. The children are made in OnCreate, so rows are added after that.
 */
#include "ui/controls/UIComboBox.h"

#include "session/UIMessages.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIColorDropList.h"
#include "ui/controls/UILabel.h"

UIComboBox::UIComboBox() {
    SetRgb(m_fillColor, 255, 255, 255);
    SetRgb(m_frameColor, 0, 0, 0);
}

void UIComboBox::OnCreate(int w, int) {
    const std::string arrow = "유저인터페이스\\basic_interface\\txtbox_btn_";
    m_button = MakeBitmapButton(this, arrow + "a.bmp", arrow + "b.bmp", arrow + "c.bmp", 0, 0, kArrowId);
    // The arrow's bitmap size also sets the label's size and how far down the list starts.
    const int bw = m_button->m_bmpWidth, bh = m_button->m_bmpHeight;
    m_button->Move(w - bw, 0);

    m_list = new UIColorDropList;
    m_list->UIWindow::Create(w, m_listHeight);
    m_list->Move(0, bh);
    AddChild(m_list);

    m_label = new UILabel;
    m_label->Create(w - bw, bh);
    m_label->SetText("(NO SELECT)", 0);
    m_label->Move(2, 3);
    m_label->m_hasShadow = 1;
    AddChild(m_label);
}

void UIComboBox::OnDraw() {
    if (m_noFrame) {
        ClearSurface(RgbToGdi(m_fillColor));
        return;
    }
    ClearSurface(RgbToGdi(m_frameColor));
    ClearSurfaceRect(RgbToGdi(m_fillColor), 1, 1, m_w - 1, m_h - 1);
}

void UIComboBox::OnLBtnUp(int, int) { SendMsg(this, UM_COMMAND, kArrowId, 0, 0); }

std::intptr_t UIComboBox::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                  std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a != kArrowId) return 0;
        m_isOpen = !m_isOpen;
        // Works from the current height: a box of 20 with a list of 100 opens to 120 and closes to
        // 20. The list height must therefore stay the same while the box is open.
        Resize(m_w, m_isOpen ? m_h + m_listHeight : m_h - m_listHeight);
        if (m_parent) m_parent->Invalidate();
        Invalidate();
        if (m_list) m_list->Invalidate();
        return 0;
    case UM_COMBOBOX_SELECTED:
        if (a < 0 || !m_list || a >= m_list->RowCount()) return 0;
        m_label->SetText(m_list->m_items[static_cast<std::size_t>(a)].c_str(), 0);
        // The toggle closes the list, given that a row is picked while it is open. The parent is
        // told last, when the label and the size are already up to date.
        SendMsg(this, UM_COMMAND, kArrowId, 0, 0);
        if (m_parent) m_parent->SendMsg(this, UM_COMBOBOX_SELECTED, a, 0, 0, 0);
        return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

void UIComboBox::AddItem(const char* text, std::uint32_t colour) {
    if (m_list) m_list->SendMsg(nullptr, UM_ADDITEM, reinterpret_cast<std::intptr_t>(text), colour, 0);
}

void UIComboBox::ResetContent() {
    if (m_list) m_list->ClearItems();
}

void UIComboBox::SelectItem(int row) {
    if (!m_list) return;
    // Selecting from code does not toggle the box or send the parent a selection from here. A row
    // out of range leaves the label as it was.
    m_list->SendMsg(nullptr, UM_SETCURSEL, row, 0, 0);
    if (row >= 0 && row < m_list->RowCount()) m_label->SetText(m_list->m_items[static_cast<std::size_t>(row)].c_str(), 0);
}

std::string UIComboBox::GetText() const { return m_label ? m_label->m_fullText : std::string(); }
