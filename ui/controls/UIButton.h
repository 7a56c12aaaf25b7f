// Buttons: the three-state look (0 up, 1 hovered, 2 pressed) driven by the
// mouse and the capture, the click sent to the parent as UM_COMMAND (id,
// value), the disabled flag and the tool-tip text; and the looks that differ
// only in drawing: invisible, colour box and one bitmap per state.
#pragma once
#include <string>

#include "ui/UIWindow.h"

class UIButton : public UIWindow {
public:
    ~UIButton() override = default;
    // A hidden button is also disabled, a shown one enabled.
    void SetShow(int show) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override { OnLBtnDown(x, y); }
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;

    void SetState(int state);
    // Null is ignored.
    void SetToolTip(const char* text);

    std::string m_caption;
    std::string m_toolTip;
    int m_isDisabled = 0;
    int m_value = 0;

protected:
    bool Inside(int x, int y) const { return x >= 0 && x < m_w && y >= 0 && y < m_h; }
    void SetLook(int state);
};

class UIInvisibleButton : public UIButton {
public:
    void OnDraw() override;
};

class UIColorButton : public UIButton {
public:
    UIColorButton();
    void OnDraw() override;
    int m_hotColor[3];
    int m_upColor[3];
};

class UIBitmapButton : public UIButton {
public:
    // kind 0 up, 1 over, 2 down, 3 disabled; false when the bitmap does not load.
    bool SetBitmap(const char* name, int kind);
    void OnDraw() override;
    int m_bmpWidth = 0;
    int m_bmpHeight = 0;
    std::string m_upBitmap;
    std::string m_overBitmap;
    std::string m_downBitmap;
    std::string m_disabledBitmap;
};

// A child bitmap button of the parent with its up, over and down bitmaps (full
// names), sized to the largest of them, or to spareW x spareH when none loads,
// at (x, y) with the control id and the tool tip (null for none).
UIBitmapButton* MakeBitmapButton(UIWindow* parent, const std::string& up, const std::string& over,
                                 const std::string& down, int x, int y, int id, const char* toolTip = nullptr,
                                 int spareW = 0, int spareH = 0);
