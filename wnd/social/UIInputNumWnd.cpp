/*
 * Asks for a number and sends it to the current mode under a message chosen by the caller. Open
 * creates and places the box, then configures it through its own SendMsg; OnCreate builds the
 * field and label those messages write to, so it has to run first. UM_COMMAND ends the box.
 */
#include "wnd/social/UIInputNumWnd.h"

#include <string>

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "login/LoginButtons.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/item/ItemWndSupport.h"

UIInputNumWnd* UIInputNumWnd::Open(int modeMessage, const char* prompt, int number) {
    auto* box = new UIInputNumWnd;
    box->Create(182, 46);
    // The box keeps its 640 x 480 layout place: x is shifted by half the extra width, y is scaled.
    // At 1024 x 768 that gives 392 and 320.
    box->Move(200 + (windowMgr.GetScreenWidth() - 640) / 2, 200 * windowMgr.GetScreenHeight() / 480);
    windowMgr.AddWindow(box);
    box->SendMsg(nullptr, UM_SETPARAM, modeMessage, 0, 0);
    box->SendMsg(nullptr, UM_ADDTEXT, reinterpret_cast<std::intptr_t>(prompt), 0, 0);
    box->SendMsg(nullptr, UM_SETNUMBER, number, 0, 0);
    return box;
}

void UIInputNumWnd::OnCreate(int w, int h) {
    m_numberBox = new UIEditBox;
    m_numberBox->Create(80, 16);
    m_numberBox->Move(15, 22);
    m_numberBox->m_maxLength = kNumberBytes;
    m_numberBox->SetBackColor(232, 232, 232);
    AddChild(m_numberBox);
    windowMgr.SetFocusWindow(m_numberBox);
    m_numberBox->SelectAll();
    m_prompt = new UILabel;
    m_prompt->Create(w - 30, 15);
    m_prompt->Move(15, 6);
    AddChild(m_prompt);
    AddLoginButton(this, "btn_ok", w - 55, h - 32, ID_OK);
    m_defOkId = ID_OK;
}

void UIInputNumWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

std::intptr_t UIInputNumWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_RETURN:
    // These two keys go to the frame window, while other unhandled messages skip it and go to
    // UIWindow.
    case UM_ESCAPE: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case UM_COMMAND:
        if (a == ID_OK) {
            // The text is read before the box is removed, since the field is its child.
            if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(m_modeMessage, item_wnd::ParseCountText(m_numberBox->GetText()), 0, 0);
        }
        windowMgr.RemoveWindow(this);
        return 0;
    case UM_ADDTEXT: m_prompt->SetText(reinterpret_cast<const char*>(a), 0); return 0;
    case UM_SETPARAM: m_modeMessage = static_cast<int>(a); return 0;
    case UM_SETNUMBER:
        m_numberBox->SetText(std::to_string(static_cast<int>(a)).c_str());
        // Selecting the preset number lets the first typed digit replace it.
        m_numberBox->SelectAll();
        return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
