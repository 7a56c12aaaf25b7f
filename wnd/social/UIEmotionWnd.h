// The emotion icons in pages of 30: a click copies the emotion's chat
// command into the chat input (or into the focused chat-macro line), a
// double click performs it.
#pragma once
#include <cstdint>

#include "ui/UIRecordFrameWnd.h"

class UISpriteButton;
class UITextButton;

class UIEmotionWnd : public UIRecordFrameWnd {
public:
    enum { kEmotionCount = 64, kPerPage = 30, kPageCount = 3, kCell = 47, kPrevId = 254, kNextId = 255,
           kButtonId = 221, UM_TEXTBUTTON_CLICK = 98 };
    UIEmotionWnd() = default;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The cell of the shown page under a window point, -1 for none (past the
    // last emotion too).
    int CellAt(int x, int y) const;
    bool HoverValid() const { return m_hoverIndex >= 0 && m_hoverIndex < kPerPage; }
    int EmotionIndex() const { return (m_curPage - 1) * kPerPage + m_hoverIndex; }
    void LayOut();

    int m_lastHoverIndex = -1;
    int m_hoverIndex = -1;
    UISpriteButton* m_buttons[kEmotionCount] = {};
    UITextButton* m_prevButton = nullptr;
    UITextButton* m_nextButton = nullptr;
    int m_curPage = 1;
};
