// The chat line list on an opaque white background: no shadow, takes the
// mouse, a plain vertical bar, and the right button handed to the parent.
#pragma once
#include "ui/controls/UIChatListBox.h"

class UIChatListBox2 : public UIChatListBox {
public:
    UIChatListBox2();
    ~UIChatListBox2() override = default;
    bool IsMouseThrough() override { return false; }
    void OnDraw() override;
    // The parent's OnRBtnUp at the point in its coordinates.
    void OnRBtnUp(int x, int y) override;
    // Never transparent; the flag is ignored.
    void Create(int x, int y, int w, int h, int transparent) override;

    int m_chatBackColor[3];

protected:
    UIScrollBar* MakeBar(int orientation) override;
};
