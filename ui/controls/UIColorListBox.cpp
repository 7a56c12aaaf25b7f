/*
 * Keeps a colour beside each row and returns it as the row's starting colour, or black for a row
 * out of range.
 */
#include "ui/controls/UIColorListBox.h"

void UIColorListBox::AddItem(const char* text) { AddItem(text, 0); }

void UIColorListBox::AddItem(const char* text, std::uint32_t colour) {
    // Stored before the base adds the row, so the colour is there if the base asks for it.
    m_rowColors.push_back(colour);
    UIListBox::AddItem(text);
}

void UIColorListBox::ClearItems() {
    UIListBox::ClearItems();
    m_rowColors.clear();
}

std::uint32_t UIColorListBox::RowStartColour(int row, std::uint32_t) const {
    return row >= 0 && static_cast<std::size_t>(row) < m_rowColors.size() ? m_rowColors[static_cast<std::size_t>(row)]
                                                                           : 0;
}
