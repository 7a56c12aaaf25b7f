/*
 * Asks for the text that goes with a skill and passes both to the current mode. The skill id
 * message must come after creation, since it fills and focuses the edit box; until then m_skillId
 * is -1. OK closes the window whether or not anything was sent.
 */
#include "wnd/social/UISkillTextInputWnd.h"

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "session/SkillInfo.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/social/InputBoxParts.h"

void UISkillTextInputWnd::OnCreate(int w, int h) {
    m_edit = AddInputEdit(this, 15, 22, w - 77, 29, 232);
    AddLoginButton(this, "btn_ok", w - 55, h - 32, ID_OK);
    m_defOkId = ID_OK;
}

void UISkillTextInputWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    TextOut(15, 6, m_skillName.c_str(), 0, 0, 12, 0);
}

std::intptr_t UISkillTextInputWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                           std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_SETSKILLINFO:
        m_skillId = static_cast<int>(a);
        m_skillName = GetSkillNameFromScript(m_skillId);
        m_edit->SetText(m_skillName.c_str());
        // Focus and selection come after the text is set, so that typing replaces the whole
        // suggested name.
        windowMgr.SetFocusWindow(m_edit);
        m_edit->SelectAll();
        Invalidate();
        return 0;
    case UM_COMMAND: {
        if (a != ID_OK) return 0;
        const char* text = m_edit->GetText();
        // An unset skill or an empty text sends nothing. The send precedes the delete, because the
        // text is read from this window's edit box.
        if (m_skillId != -1 && text && *text)
            if (CMode* mode = g_modeMgr.GetCurMode())
                mode->SendMsg(MM_ID_98, m_skillId, reinterpret_cast<std::intptr_t>(text), 0);
        windowMgr.DeleteWindow(WID_SKILLTEXTINPUT);
        return 0;
    }
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
