/*
 * Takes the rename of a character from the edit box to the server request. Message 34 has to
 * deliver the record first. OK and Enter both end in Confirm, which checks the name, sends the
 * request and leaves the character id and new name in g_session, where they outlast the window.
 */
#include "login/UIChangeNameWnd.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "login/LoginButtons.h"
#include "login/LoginMode.h"
#include "login/LoginNameCheck.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapEditBox.h"
#include <cstring>
#include <vector>

void UIChangeNameWnd::OnCreate(int w, int h) {
    AddLoginButton(this, "btn_ok", w - 93, h - 24, ID_OK);
    AddLoginButton(this, "btn_cancel", w - 46, h - 24, ID_CANCEL);
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_GET_MAKECHAR_NAME, 0, 0, 0);
    m_nameEdit = AddNameEdit(this, 60, 44);
    m_defOkId = ID_OK;
}

void UIChangeNameWnd::OnDraw() {
    DrawWindowPicture(this, "유저인터페이스\\login_interface\\change_name.bmp");
}

void UIChangeNameWnd::Confirm() {
    const std::string name = m_nameEdit ? m_nameEdit->GetText() : "";
    std::vector<int> msgs;
    const NameCheck check = CheckCharName(name.c_str(), false, &msgs);
    for (int msg : msgs) windowMgr.ErrorMsg(GetMsgString(msg), 0, 1, 0, 0, "message");
    if (check == NameCheck::kTooLong) m_nameEdit->SetText("");
    // Both results fill m_renameCopy, but a reserved name, or a window without a record, stops
    // before the request and stays open.
    if (check != NameCheck::kOk && check != NameCheck::kReserved) return;
    if (m_charRecord) m_renameCopy = *m_charRecord;
    std::memset(m_renameCopy.name, 0, sizeof m_renameCopy.name);
    // The length comes from name, so this relies on kTooLong having returned above; the memset
    // supplies the terminating zero.
    std::memcpy(m_renameCopy.name, name.data(), name.size());
    if (check == NameCheck::kReserved || !m_charRecord) return;
    SendChangeNameRequest(m_charRecord->charId, m_renameCopy.name);
    g_session.m_renameCharId = m_charRecord->charId;
    std::memcpy(g_session.m_renameName, m_renameCopy.name, sizeof g_session.m_renameName);
    // Done last, so that nothing here uses the window after it is removed.
    windowMgr.RemoveWindow(this);
}

std::intptr_t UIChangeNameWnd::SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t, std::intptr_t,
                                       std::intptr_t) {
    switch (message) {
    case UM_RETURN:
        return SendMsg(this, UM_COMMAND, m_defOkId, 0, 0);
    case 34:
        // Only the pointer is kept, so the record has to stay alive for as long as the window may
        // use it.
        m_charRecord = reinterpret_cast<const CHARACTER_INFO*>(a);
        if (m_charRecord && m_nameEdit) m_nameEdit->SetText(m_charRecord->name);
        return 0;
    case UM_COMMAND:
        if (a == ID_OK) Confirm();
        else if (a == ID_CANCEL) windowMgr.RemoveWindow(this);
        return 0;
    default:
        return 0;
    }
}
