// A list box whose rows can carry a tool-tip text, shown in a balloon beside
// the list while the mouse rests on the row.
#pragma once
#include <string>
#include <vector>

#include "ui/controls/UIListBox.h"

class UIToolTipListBox : public UIListBox {
public:
    ~UIToolTipListBox() override = default;
    void OnMouseHover(int x, int y) override;

    // Entry i is row i's tool-tip; the owner fills it in step with AddItem.
    std::vector<std::string> m_toolTips;
    // The balloon shown; the window manager owns it.
    UIWindow* m_toolTipWnd = nullptr;

private:
    void RemoveToolTip();
};
