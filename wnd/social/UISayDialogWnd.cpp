/*
 * Runs the NPC's talk window: text arrives by message, buttons appear as the script asks, and
 * clicks go to the current mode with the NPC's id. That id comes with each UM_NPC_ADDTEXT. A next
 * click hides its button at once but leaves the old text in place until new text arrives. Window
 * placement is kept in a record owned outside, which UM_SETWNDINFO attaches and StoreInfo writes
 * back.
 */
#include "wnd/social/UISayDialogWnd.h"

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "platform/time/Clock.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextListBox.h"

// Kept outside the window, so the guard against quick repeated clicks also spans a dialog that is
// closed and opened again.
std::uint32_t g_npcDialogClickTime = 0;

void UISayDialogWnd::Resize(int w, int h) {
    UIWindow::Resize(w, h);
    // The list exists only after OnCreate, and a resize may come before that.
    if (m_textList) m_textList->Resize(w - 20, h - 40);
}

void UISayDialogWnd::StoreInfo() {
    if (!m_wndInfo) return;
    m_wndInfo->x = m_x;
    m_wndInfo->y = m_y;
    m_wndInfo->w = m_w;
    m_wndInfo->h = m_h;
}

void UISayDialogWnd::OnCreate(int w, int h) {
    m_textList = new UITextListBox;
    m_textList->Create(10, 10, w - 20, h - 40, 0);
    AddChild(m_textList);
    m_npcId = 0;
    m_defOkId = ID_NONE;
    m_clearOnText = false;
}

void UISayDialogWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

void UISayDialogWnd::AddButton(int id, const char* name) {
    UIBitmapButton* button = AddLoginButton(this, name ? name : "", 0, 0, id);
    int x = m_w - 4 - button->m_w;
    // Buttons fill the bottom row from right to left with gaps of 4. In a window 280 wide with
    // buttons 42 wide, the first stands at 234 and the second at 188.
    for (const UIBitmapButton* b : m_buttons) x -= b->m_w + 4;
    button->Move(x, m_h - 24);
    m_buttons.push_back(button);
}

// There is one mode message for the whole dialog, so the button shown last decides what a click on
// any button other than ID_NONE sends.
void UISayDialogWnd::ShowButton(int id, int modeMsg, const char* name) {
    m_defOkId = id;
    m_modeMsg = modeMsg;
    AddButton(id, name);
    Invalidate();
}

void UISayDialogWnd::RemoveButton(int id) {
    // The remaining buttons keep their places; only buttons added later are laid out without the
    // removed one.
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
        if ((*it)->m_id == id) {
            (*it)->Move(m_w, m_h);  // out of sight and reach; still a child
            m_buttons.erase(it);
            return;
        }
}

void UISayDialogWnd::ToMode(int id) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(m_modeMsg, m_npcId, id, 0);
}

std::intptr_t UISayDialogWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                      std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND: {
        if (a == ID_NONE) return 0;
        if (a != kNextId) {
            ToMode(static_cast<int>(a));
            return 0;
        }
        const std::uint32_t now = NowMs();
        // Unsigned subtraction gives the right interval even when the millisecond clock wraps past
        // zero. A click inside the guard time is ignored and does not restart it.
        if (now - g_npcDialogClickTime < kClickGuardMs) return 0;
        g_npcDialogClickTime = now;
        ToMode(kNextId);
        // Clearing waits for the next text, so the window does not go blank while the answer is on
        // its way.
        m_clearOnText = true;
        SendMsg(this, UM_NPC_HIDENEXT, 0, 0, 0);
        return 0;
    }
    case UM_SELPREV:
    case UM_SELNEXT:
        return m_textList ? m_textList->SendMsg(this, message, 0, 0, 0) : 0;
    case UM_NPC_SHOWNEXT:
        ShowButton(kNextId, MM_REQ_PKT_00B9, "btn_next");
        return 0;
    case UM_NPC_ADDTEXT:
        if (a && m_textList) {
            if (m_clearOnText) {
                m_textList->ClearItems();
                m_clearOnText = false;
            }
            m_textList->SendMsg(this, UM_SETTEXT, a, c, 1);
        }
        // The NPC id is taken even when the message carries no text.
        m_npcId = static_cast<int>(b);
        return 0;
    case UM_NPC_HIDENEXT:
        m_defOkId = ID_NONE;
        RemoveButton(kNextId);
        Invalidate();
        return 0;
    case UM_SETWNDINFO:
        m_wndInfo = reinterpret_cast<WndInfo*>(a);
        if (m_wndInfo) {
            // The record is validated against the screen size before its position is used. Only
            // the position is applied here, not the stored size.
            ValidateWndInfo(WndInfoKind::SayDialog, m_wndInfo, windowMgr.GetScreenWidth(), windowMgr.GetScreenHeight());
            Move(m_wndInfo->x, m_wndInfo->y);
        }
        return 0;
    case UM_NPC_SHOWCLOSE:
        ShowButton(ID_CLOSE, MM_REQ_PKT_0146, "btn_close");
        return 0;
    case UM_SETPARAM:
        // Sets what the buttons added through UM_ADDBUTTON send, as that message carries only an
        // id and a name.
        m_modeMsg = static_cast<int>(a);
        return 0;
    case UM_ADDBUTTON:
        AddButton(static_cast<int>(a), reinterpret_cast<const char*>(b));
        return 0;
    case UM_REMOVEBUTTON:
        RemoveButton(static_cast<int>(a));
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
