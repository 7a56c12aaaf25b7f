/*
 * Connects the drop-down list's row hooks to the coloured list box's storage.
 */
#include "ui/controls/UIColorDropList.h"

std::uint32_t UIColorDropList::RowColor(int row) const { return RowStartColour(row, 0); }

void UIColorDropList::AddRow(std::intptr_t text, std::intptr_t colour) {
    AddItem(reinterpret_cast<const char*>(text), static_cast<std::uint32_t>(colour));
}
