/*
 * Collects a text to go with a skill use and sends both to the current mode. UM_SETSKILLINFO has
 * to arrive before OK, because the four numbers wait in m_use and would otherwise go out as zeros.
 * OK and cancel both end with the window removing itself.
 */
#include "wnd/social/UITextInput84Wnd.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/GameModeRecords.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/social/InputBoxParts.h"

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF;
}

void UITextInput84Wnd::OnCreate(int, int) {
    m_edit = AddInputEdit(this, 22, 50, 240, 78, 242);
    AddLoginButton(this, "btn_ok", 189, 96, ID_OK);
    AddLoginButton(this, "btn_cancel", 234, 96, ID_CANCEL);
    m_defOkId = ID_OK;
}

void UITextInput84Wnd::OnDraw() {
    const int bar = DrawTitleBar(false, "");
    DrawBackground(bar > 0 ? bar : 17, nullptr);
    DrawButtonBar(2, 1);
    if (m_titled) {
        // The white copy lies one pixel right and below, so the black text must be drawn over it.
        TextOut(17, 3, GetMsgString(435), 0, 0, 12, kWhite);
        TextOut(16, 2, GetMsgString(435), 0, 0, 12, 0);
    }
    TextOut(17, 23, GetMsgString(436), 0, 0, 12, kWhite);
    TextOut(16, 22, GetMsgString(436), 0, 0, 12, 0);
}

std::intptr_t UITextInput84Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_SETSKILLINFO:
        // a must point to four ints, which are copied here; null keeps the earlier values.
        if (a)
            for (int i = 0; i < 4; ++i) m_use[i] = reinterpret_cast<const int*>(a)[i];
        return 0;
    case UM_COMMAND:
        // Other commands leave before m_closing is set, so they do not block a later OK or cancel.
        if (m_closing || (a != ID_OK && a != ID_CANCEL)) return 0;
        m_closing = true;
        if (a == ID_OK) {
            GroundSkillRecord record;
            record.skillId = m_use[0];
            record.x = m_use[1];
            record.y = m_use[2];
            record.level = m_use[3];
            record.text = m_edit->GetText();
            if (CMode* mode = g_modeMgr.GetCurMode())
                mode->SendMsg(MM_REQ_PKT_007E, reinterpret_cast<std::intptr_t>(&record), 0, 0);
        }
        windowMgr.RemoveWindow(this);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
