// A one-line text that can shorten itself with "..." and then shows the full
// text as a tool-tip; the mouse goes through it to the window behind.
#pragma once
#include <string>

#include "ui/UIWindow.h"

class UILabel : public UIWindow {
public:
    UILabel();
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;

    void SetText(const char* text, int outline);
    void SetNumber(int number);
    // Cut from the end on character pairs until text + "..." fits the width;
    // before Create the whole text is kept.
    void SetTextEllipsis(const char* text);
    void SetTextAutoSize(const char* text);
    void SetTextColor(int r, int g, int b);
    void SetFont(int face, int size);

    int m_hasBackColor = 0;
    int m_backColor[3];
    int m_textColor[3];
    int m_hasShadow = 0;
    int m_hasOutline = 0;
    int m_fontSize = 12;
    int m_fontFace = 0;
    int m_isCut = 0;
    std::string m_shownText;
    std::string m_fullText;
};
