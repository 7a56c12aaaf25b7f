// A child control that shows the chosen entry in a label with an arrow button
// at its right end; the arrow (or a click on the box) opens the list downward
// by growing the box over it, a picked row fills the label, closes the list
// and goes to the parent as UM_COMBOBOX_SELECTED (row). The box owns its three
// children. Its closed height is the arrow button's.
#pragma once
#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

class UIBitmapButton;
class UIColorDropList;
class UILabel;

class UIComboBox : public UIWindow {
public:
    UIComboBox();
    ~UIComboBox() override = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // A release on the box outside its children acts as the arrow.
    void OnLBtnUp(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    void AddItem(const char* text, std::uint32_t colour);
    void ResetContent();
    // Selects the row and shows its text; a row the list does not have leaves the label as it is.
    void SelectItem(int row);
    std::string GetText() const;

    static constexpr int kArrowId = 211;

    UIBitmapButton* m_button = nullptr;
    UIColorDropList* m_list = nullptr;
    UILabel* m_label = nullptr;
    std::uint8_t m_noFrame = 0;
    std::uint8_t m_isOpen = 0;
    int m_fillColor[3];
    int m_frameColor[3];
    std::int32_t m_listHeight = 40;
};
