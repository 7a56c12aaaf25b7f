/*
 * Runs the buy, sell or cancel choice and gives derived boxes their shared steps: a question list,
 * its text, closing and telling the mode. MakeQuestionList has to run before Ask or AddLine, which
 * use m_list without a test.
 */
#include "wnd/social/UIYesNoWnd.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITextListBox.h"

// Leaves 22 pixels above and 33 below: at a height of 120 the list ends at 87, clear of buttons
// placed at 96.
void UIYesNoWnd::MakeQuestionList(int w, int h) {
    m_list = AddBoxTextList(this, 10, 22, w - 20, h - 55);
}

void UIYesNoWnd::OnCreate(int w, int h) {
    MakeQuestionList(w, h);
    AddLoginButton(this, "btn_buy", 144, 96, kBuyId);
    AddLoginButton(this, "btn_sell", 189, 96, kSellId);
    AddLoginButton(this, "btn_cancel", 234, 96, ID_CANCEL);
    // This box has no ID_OK button, so buying is the default.
    m_defOkId = kBuyId;
    AddLine(GetMsgString(92), kLineWidth);
}

void UIYesNoWnd::OnDraw() {
    // A plain light fill stands in when the picture cannot be drawn.
    if (!DrawBitmapByName(0, 0, "유저인터페이스\\win_msgbox.bmp", true)) ClearSurface(0x00F0F0F0);
}

void UIYesNoWnd::AddLine(const std::string& text, int width) {
    m_list->SendMsg(this, UM_SETTEXT, reinterpret_cast<std::intptr_t>(text.c_str()), width, 0);
    Invalidate();
}

void UIYesNoWnd::Ask(const std::string& text, int width) {
    m_list->ClearItems();
    AddLine(text, width);
}

void UIYesNoWnd::CloseBox() { windowMgr.DeleteWindow(m_boxId); }

void UIYesNoWnd::Tell(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    // Without a current mode the message is dropped.
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(message, a, b, c);
}

std::intptr_t UIYesNoWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                  std::intptr_t c, std::intptr_t d) {
    // Has to arrive before an answer, or the id sent is still 0.
    if (message == UM_SETNAID) {
        m_npcId = static_cast<int>(a);
        return 0;
    }
    if (message != UM_COMMAND) return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    // The answer goes out before the box closes; the trade lists are emptied after.
    if (a == kBuyId) Tell(MM_REQ_PKT_00C5_38, m_npcId);
    else if (a == kSellId) Tell(MM_REQ_PKT_00C5_37, m_npcId);
    else if (a == ID_CANCEL) Tell(MM_CLOSE_TRADE_WNDS);
    else return 0;
    CloseBox();
    g_session.ClearNpcTradeLists();
    return 0;
}
