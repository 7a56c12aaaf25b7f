// The list of equipment to put a card into (window 74): the card's inventory
// index rides with every answer, and the title names the card.
#pragma once
#include "wnd/social/UIItemIdentifyWnd.h"

class UIItemCompositionWnd : public UIItemIdentifyWnd {
public:
    UIItemCompositionWnd() = default;
    void OnCreate(int w, int h) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    int m_cardIndex = 0;

protected:
    int ListId() const override;
    void AnswerOk() override;
    void AnswerCancel() override;
};
