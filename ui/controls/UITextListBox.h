// A read-only text display (message boxes, dialogs): taller rows, colour codes
// that carry over from row to row even when scrolled out of view, a set-text
// message that wraps a whole text into rows, and an outlined mode. The mouse
// never selects.
#pragma once
#include <cstdint>

#include "ui/controls/UIListBox.h"

class UITextListBox : public UIListBox {
public:
    UITextListBox();
    ~UITextListBox() override = default;
    void OnDraw() override;
    void OnLBtnDown(int, int) override {}
    void OnLBtnDblClk(int, int) override {}
    void OnLBtnUp(int, int) override {}
    // 18 and 19 scroll one row while the bar is in use; UM_SETTEXT appends
    // (a text, b width or 138 for outlined 38-byte rows, c flag, d wrap to pixels).
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The colour in force at the start of a row: the last code in the rows
    // above it, black without one.
    std::uint32_t ColourBefore(int row) const;

    std::int32_t m_isOutlined = 0;
    int m_textBackColor[3];

private:
    void AddText(const char* text, int width, bool flag, bool wrapToPixels);
};
