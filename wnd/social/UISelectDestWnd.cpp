/*
 * Offers the destinations of a warp skill and sends the picked one to the current mode. Messages
 * fill the list row by row: a row shows a readable name, while m_names keeps the raw one at the
 * same index. OK looks the selected row up there, cancel sends a fixed word, and both close the
 * window through Answer.
 */
#include "wnd/social/UISelectDestWnd.h"

#include <algorithm>
#include <cstring>

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIListBox.h"

void UISelectDestWnd::OnCreate(int w, int h) {
    m_list = new UIListBox;
    m_list->Create(12, 26, std::max(w - 24, 20), std::max(h - 55, 30), 0);
    m_list->m_backColor[0] = m_list->m_backColor[1] = m_list->m_backColor[2] = 240;
    m_list->SetId(ID_OK);
    AddChild(m_list);
    AddLoginButton(this, "btn_ok", w - 92, h - 24, ID_OK);
    AddLoginButton(this, "btn_cancel", w - 46, h - 24, ID_CANCEL);
    m_defOkId = ID_OK;
}

void UISelectDestWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    TextOut(12, 9, EllipsizeText(GetMsgString(213), m_w - 30, 0, 12, false), 0, 0, 12, 0);
}

void UISelectDestWnd::Answer(const char* name) {
    // Sent before the delete, because name may point into m_names, which belongs to this window.
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(MM_REQ_PKT_011B, reinterpret_cast<std::intptr_t>(name), m_skillId, 0);
    windowMgr.DeleteWindow(WID_SELECTDEST);
}

std::intptr_t UISelectDestWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_SETSKILLID:
        m_skillId = static_cast<int>(a);
        return 0;
    case UM_ADDMENUITEM: {
        if (!a) return 0;
        const char* name = reinterpret_cast<const char*>(a);
        // Two reserved words get message texts and other names are looked up as maps; a null
        // result falls back to the raw name below.
        const char* shown = std::strcmp(name, "Random") == 0   ? GetMsgString(212)
                            : std::strcmp(name, "cancel") == 0 ? GetMsgString(218)
                                                               : g_session.GetMapDisplayName(CSession::ToRswName(name));
        // Added in step with the list row, so that m_curSel indexes both.
        m_names.emplace_back(name);
        m_list->AddItem(shown ? shown : name);
        m_list->UpdateScrollBar();
        Invalidate();
        return 0;
    }
    case UM_COMMAND: {
        if (a == ID_CANCEL) {
            Answer("cancel");
        } else if (a == ID_OK) {
            const int row = m_list->m_curSel;
            // Without a valid selection OK does nothing and the window stays open.
            if (row >= 0 && row < static_cast<int>(m_names.size())) Answer(m_names[static_cast<std::size_t>(row)].c_str());
        }
        return 0;
    }
    case UM_SELPREV:
    case UM_SELNEXT:
        return m_list->SendMsg(this, message, 0, 0, 0);
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
