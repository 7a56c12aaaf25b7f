// The single-line edit box. While focused, the language object owns the live
// text, caret, selection and composition; the box hands its text over on
// focus and takes it back (composition inserted) when it draws, loses the
// focus or is asked for it. Every cut, step and measure is on character
// boundaries of the code page. Positions are byte offsets.
#pragma once
#include <string>

#include "ui/UIWindow.h"

class UIEditBox : public UIWindow {
public:
    UIEditBox();
    ~UIEditBox() override = default;
    bool IsFocusable() override { return true; }
    void OnDraw() override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    // A click only takes the focus; it does not place the caret.
    void OnLBtnDown(int x, int y) override;
    // UM_RETURN bubbles to the parent, then the input is cleared.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    virtual void SetText(const char* text);
    virtual void DrawText();
    // Cut at the last character boundary within m_maxLength, then padded with
    // blanks to exactly m_maxLength bytes; a text that fits is left alone.
    virtual void LimitText();

    const char* GetText();
    int GetTextLength() const;
    void SetCaret(int position);
    void SelectAll();
    void SetTextColor(int r, int g, int b);
    void SetBackColor(int r, int g, int b);
    void SetFrameColor(int r, int g, int b);
    bool HasFocus() const;
    // Text, selection and horizontal scroll from the language object.
    void SyncFromIme();

    int m_anchor = 0;
    int m_caret = 0;
    int m_maskChar = 0;
    int m_maxLength = 255;
    int m_noFrame = 1;
    int m_backColor[3];
    int m_frameColor[3];
    int m_textColor[3];
    int m_scrollOffset = 0;
    int m_textY = 0;
    int m_redrawParent = 0;
    std::string m_text;

protected:
    int PrefixWidth(const std::string& text, int bytes);
    void PlaceImeWindows(int xs, int xe);
};
