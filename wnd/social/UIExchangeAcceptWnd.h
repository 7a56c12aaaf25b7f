// The trade request of another player, and the base of the request boxes
// that answer yes or no: OK and cancel under the question.
#pragma once
#include <cstdint>
#include <string>

#include "wnd/social/UIYesNoWnd.h"

class UIExchangeAcceptWnd : public UIYesNoWnd {
public:
    enum { UM_EXCHANGE_SETPARTNER = 50, kOutlined = 138 };
    UIExchangeAcceptWnd() : UIYesNoWnd(32) {}
    void OnCreate(int w, int h) override;
    // UM_EXCHANGE_SETPARTNER (name, character id, level); OK accepts, cancel refuses.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The second line for a partner: "PN : " and the id in letters, then the level.
    static std::string PartnerLine(int charId, int level);

protected:
    explicit UIExchangeAcceptWnd(int boxId) : UIYesNoWnd(boxId) {}
    // "(" name ")" and the text.
    static std::string Named(const char* name, const char* text);
    // Yes and no of a request box: close it, then answer.
    bool Answered(std::intptr_t id, int message, std::intptr_t value, std::intptr_t yes, std::intptr_t no);
};
