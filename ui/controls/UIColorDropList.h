// The combo box's list: a drop-down list whose rows each have a text colour
// (GDI order), added with UM_ADDITEM (text, colour).
#pragma once
#include <cstdint>

#include "ui/controls/UIColorListBox.h"
#include "ui/controls/UIDropList.h"

class UIColorDropList : public UIDropListOf<UIColorListBox> {
protected:
    std::uint32_t RowColor(int row) const override;
    void AddRow(std::intptr_t text, std::intptr_t colour) override;
};
