// The narrow vertical bar of the chat line lists: arrow bitmaps and filled boxes.
#pragma once
#include "ui/controls/UIScrollBar.h"

class UIDialScrollBar : public UIScrollBar {
public:
    UIDialScrollBar() { m_arrowSize = 10; }
    void OnDraw() override;
};
