/*
 * Runs a message box from a table of rows. OnCreate makes one button per row, and SendMsg looks
 * the pressed id up in the same rows, sends that row's message to the current mode and closes the
 * box. A derived box only passes another table, window id and default button.
 */
#include "wnd/social/UIEsc48Wnd.h"

#include <iterator>

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"

namespace {

const UIEsc48Wnd::EscButton kEsc48[] = {
    {"esc_01", 29, 30, 158, MM_REQ_PKT_00B2, 1},
    {"esc_03", 29, 61, 159, MM_ID_88, 0},
    {"esc_02", 29, 96, ID_CANCEL, 0, 0},
};

}  // namespace

UIEsc48Wnd::UIEsc48Wnd() : UIEsc48Wnd(WID_ESC48, kEsc48, static_cast<int>(std::size(kEsc48)), 159) {}

// Only the pointer to the rows is kept, so the table must outlive the box.
UIEsc48Wnd::UIEsc48Wnd(int boxId, const EscButton* buttons, int count, int defaultId)
    : m_boxId(boxId), m_buttons(buttons), m_count(count), m_defaultId(defaultId) {}

void UIEsc48Wnd::OnCreate(int, int) {
    for (int i = 0; i < m_count; ++i)
        AddLetteredButton(this, m_buttons[i].name, m_buttons[i].x, m_buttons[i].y, m_buttons[i].id);
    m_defOkId = m_defaultId;
}

void UIEsc48Wnd::OnDraw() {
    if (!DrawBitmapByName(0, 0, "유저인터페이스\\win_msgbox.bmp", true)) ClearSurface(0x00F0F0F0);
}

std::intptr_t UIEsc48Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                  std::intptr_t c, std::intptr_t d) {
    if (message != UM_COMMAND) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    for (int i = 0; i < m_count; ++i) {
        // The first match ends the loop, so ids must differ within a table.
        if (m_buttons[i].id != a) continue;
        if (m_buttons[i].modeMsg != 0)
            if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(m_buttons[i].modeMsg, m_buttons[i].value, 0, 0);
        windowMgr.DeleteWindow(m_boxId);
        break;
    }
    return 0;
}
