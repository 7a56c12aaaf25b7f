// The white chat line list with a selection by either button, the whole text
// of a cut line in the mode's balloon, and the right button's release
// reported to the parent (message 49).
#pragma once
#include "ui/controls/UIChatListBox2.h"

class UIChatListBox3 : public UIChatListBox2 {
public:
    ~UIChatListBox3() override = default;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
};
