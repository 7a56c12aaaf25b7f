// The lighter narrow bar of the multi-line edit box and the mail chat list;
// from its first drawing with a range its thumb has no minimum length.
#pragma once
#include "ui/controls/UIScrollBar.h"

class UIDialScrollBar1 : public UIScrollBar {
public:
    UIDialScrollBar1() { m_arrowSize = 9; }
    void OnDraw() override;
};
