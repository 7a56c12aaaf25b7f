/*
 * Builds the guild's reason boxes and turns their OK into a game-mode request carrying the typed
 * text. The expel box reuses the leave box's layout and drawing and only changes the prompt. It
 * also needs a target before OK: whoever opens it sends UM_SETWNDINFO first, otherwise the three
 * ids stay 0.
 */
#include "wnd/guild/UIGuildDialogs.h"

#include <string>

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/guild/GuildWndSupport.h"

using namespace guildwnd;

namespace {

constexpr int kLeavePrompt = 523, kExpelPrompt = 524;

}  // namespace

void UIGuildDialog75Wnd::OnCreate(int w, int h) {
    m_reasonEdit = new UIEditBox;
    m_reasonEdit->Create(w - 32, 16);
    m_reasonEdit->Move(15, 22);
    m_reasonEdit->m_maxLength = kReasonBytes;
    m_reasonEdit->SetBackColor(232, 232, 232);
    m_reasonEdit->SetText("");
    AddChild(m_reasonEdit);
    windowMgr.SetFocusWindow(m_reasonEdit);
    m_promptLabel = new UILabel;
    m_promptLabel->Create(w - 30, 15);
    m_promptLabel->Move(15, 6);
    m_promptLabel->SetText(GetMsgString(kLeavePrompt), 0);
    AddChild(m_promptLabel);
    AddUiButton(this, "btn_ok", w - 101, h - 32, ID_OK);
    AddUiButton(this, "btn_cancel", w - 55, h - 32, ID_CANCEL);
    m_defOkId = ID_OK;
}

void UIGuildDialog75Wnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

std::intptr_t UIGuildDialog75Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                          std::intptr_t c, std::intptr_t d) {
    if (message != UM_COMMAND) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    if (a == ID_OK) {
        // Copied into a local, so the pointer handed to the mode stays valid through the call
        // whatever happens to the edit box.
        const std::string reason = m_reasonEdit->GetText();
        ToMode(MM_REQ_GUILD_0159, reinterpret_cast<std::intptr_t>(reason.c_str()));
        windowMgr.DeleteWindow(WID_GUILDDIALOG75);
    } else if (a == ID_CANCEL) {
        windowMgr.DeleteWindow(WID_GUILDDIALOG75);
    }
    return 0;
}

void UIGuildDialog76Wnd::OnCreate(int w, int h) {
    UIGuildDialog75Wnd::OnCreate(w, h);
    // Has to follow the base call, which creates the label and gives it the leave prompt.
    m_promptLabel->SetText(GetMsgString(kExpelPrompt), 0);
}

std::intptr_t UIGuildDialog76Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                          std::intptr_t c, std::intptr_t d) {
    if (message == UM_SETWNDINFO) {
        // The ids are copied, so the sender may pass a local; a null address leaves the earlier
        // target in place.
        if (const auto* target = reinterpret_cast<const GuildExpelTarget*>(a)) m_target = *target;
        return 0;
    }
    // Commands are handled in full below, since UIGuildDialog75Wnd's handler would send the leave
    // request and close window 75.
    if (message != UM_COMMAND) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    if (a == ID_OK) {
        windowMgr.DeleteWindow(WID_GUILDDIALOG76);
        const std::string reason = m_reasonEdit->GetText();
        ToMode(MM_REQ_PKT_015B, reinterpret_cast<std::intptr_t>(&m_target),
               reinterpret_cast<std::intptr_t>(reason.c_str()));
    } else if (a == ID_CANCEL) {
        windowMgr.DeleteWindow(WID_GUILDDIALOG76);
    }
    return 0;
}
