// The grip at an edge or corner of a resizable window: while dragged it
// reports the new size, relative to the size at the press, as UM_RESIZE.
#pragma once
#include <string>

#include "ui/UIWindow.h"

class UIResizer : public UIWindow {
public:
    enum Direction : int { kLeft, kRight, kTop, kBottom, kLeftTop, kRightTop, kLeftBottom, kRightBottom };

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int, int) override {}
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;

    void SetDirection(int direction) { m_direction = direction; }
    // Takes the bitmap's size; the caller then creates the grip with it.
    void SetBitmap(const char* name);
    void SetColors(int line, int fill);

    std::string m_bitmapName;
    int m_dragStartX = 0, m_dragStartY = 0;
    int m_direction = 0;
    int m_startWidth = 0, m_startHeight = 0;
    int m_lineColor = static_cast<int>(0xFFFF00FF);
    int m_fillColor = static_cast<int>(0xFFFF00FF);
};
