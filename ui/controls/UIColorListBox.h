// A list box whose rows each start in a colour of their own (GDI order)
// instead of carrying the colour codes over from the row above.
#pragma once
#include <cstdint>
#include <vector>

#include "ui/controls/UIListBox.h"

class UIColorListBox : public UIListBox {
public:
    ~UIColorListBox() override = default;
    // A row in black.
    void AddItem(const char* text) override;
    void AddItem(const char* text, std::uint32_t colour);
    void ClearItems() override;

    // Colour of row i, in step with m_items.
    std::vector<std::uint32_t> m_rowColors;

protected:
    std::uint32_t RowStartColour(int row, std::uint32_t carried) const override;
};
