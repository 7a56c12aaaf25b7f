/*
 * Asks whether to trade with a named partner and sends the answer to the mode.
 * UM_EXCHANGE_SETPARTNER fills in the question and, for plausible values, a line with the
 * partner's id and level; UM_COMMAND then closes the box and answers. Named and Answered are
 * helpers for derived request boxes.
 */
#include "wnd/social/UIExchangeAcceptWnd.h"

#include <cstdio>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/item/UIExchangeWnd.h"

namespace {
// The letters a partner's character id is written with, digit by digit: the trade window's.
constexpr const char* kIdLetters = UIExchangeWnd::kCodeLetters;
}

void UIExchangeAcceptWnd::OnCreate(int w, int h) {
    MakeQuestionList(w, h);
    AddLoginButton(this, "btn_ok", 189, 96, ID_OK);
    AddLoginButton(this, "btn_cancel", 234, 96, ID_CANCEL);
    m_defOkId = ID_OK;
    AddLine("deal", kLineWidth);
}

std::string UIExchangeAcceptWnd::Named(const char* name, const char* text) {
    return std::string("(") + (name ? name : "") + ")" + (text ? text : "");
}

// Id 150000 gives the letters for 1, 5, 0, 0, 0, 0: the two leading zeros are skipped, the later
// ones kept. Service type 6 gets the level alone.
std::string UIExchangeAcceptWnd::PartnerLine(int charId, int level) {
    char levelText[32];
    std::snprintf(levelText, sizeof levelText, "%s%d", g_serviceType == 12 ? "     Nv." : "     Lv.", level);
    if (g_serviceType == 6) return levelText;
    // A hundred-millions count above 9 has no letter; zeros before the first digit are left out.
    std::string line = "PN : ";
    const int top = charId / 100000000;
    // A top count of 12 adds no letter but still counts as started, so all eight lower digits are
    // written.
    bool started = top > 0;
    if (top >= 1 && top <= 9) line += kIdLetters[top];
    for (int place = 10000000; place >= 1; place /= 10) {
        const int digit = charId / place % 10;
        if (digit == 0 && !started) continue;
        started = true;
        line += kIdLetters[digit];
    }
    return line + levelText;
}

bool UIExchangeAcceptWnd::Answered(std::intptr_t id, int message, std::intptr_t value, std::intptr_t yes,
                                   std::intptr_t no) {
    // False tells the caller that the id was no answer and that the box is still open.
    if (id != ID_OK && id != ID_CANCEL) return false;
    CloseBox();
    Tell(message, value, id == ID_OK ? yes : no);
    return true;
}

std::intptr_t UIExchangeAcceptWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                           std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_EXCHANGE_SETPARTNER: {
        Ask(Named(reinterpret_cast<const char*>(a), GetMsgString(93)), kOutlined);
        const int charId = static_cast<int>(b), level = static_cast<int>(c);
        // An id below 1 or a level outside 1 to 99 leaves the question without a second line.
        if (charId >= 1 && level >= 1 && level <= 99) AddLine(PartnerLine(charId, level), kOutlined);
        return 0;
    }
    case UM_COMMAND:
        if (a == ID_OK || a == ID_CANCEL) {
            CloseBox();
            Tell(MM_ACK_EXCHANGE, a == ID_OK ? 3 : 4);
        }
        return 0;
    default:
        return UIYesNoWnd::SendMsg(sender, message, a, b, c, d);
    }
}
