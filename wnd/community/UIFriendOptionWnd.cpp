/*
 * Builds three check boxes from a small table and ties each one to an integer option in the global
 * session. OnCreate copies the options into the boxes; after that a box reports a change through
 * SendMsg, where OptionOf turns the sender into the session field to write. The change takes
 * effect at once, so there is no apply step and nothing to undo on close.
 */
#include "wnd/community/UIFriendOptionWnd.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"

namespace {

// Compares pointers to find the option. The test on box keeps a null sender from matching a member
// that is still null.
int* OptionOf(const UIFriendOptionWnd& window, const UIWindow* box) {
    if (box && box == window.m_strangerCheck) return &g_session.m_isShowWhisperWnd;
    if (box && box == window.m_friendCheck) return &g_session.m_isShowWhisperWnd_Friend;
    if (box && box == window.m_soundCheck) return &g_session.m_isPlayWhisperOpenSound;
    return nullptr;
}

}  // namespace

void UIFriendOptionWnd::OnCreate(int w, int) {
    const struct {
        UICheckBox** box;
        int caption;
        int option;
        int y;
    } rows[] = {
        {&m_strangerCheck, 361, g_session.m_isShowWhisperWnd, 21},
        {&m_friendCheck, 359, g_session.m_isShowWhisperWnd_Friend, 37},
        {&m_soundCheck, 362, g_session.m_isPlayWhisperOpenSound, 53},
    };
    for (const auto& row : rows) {
        const char* caption = GetMsgString(row.caption);
        auto* box = new UICheckBox;
        // Caption width plus 12 pixels for the box, capped at w - 15: with w = 200, a 100-pixel
        // caption gives min(112, 185) = 112.
        box->Create(std::min(GetTextWidth(caption, 0, 0, 12, false) + 12, w - 15), 12);
        box->SetBitmapsAndCaption("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp", caption);
        box->Move(6, row.y);
        // Set before the box has a parent: building the window tells nobody.
        box->m_state = row.option ? 1 : 0;
        AddChild(box);
        *row.box = box;
    }
    m_closeButton = MakeCloseButton("Alt+I");
}

void UIFriendOptionWnd::OnDraw() {
    DrawTitleBar(true, GetMsgString(355));
    DrawBackground(17, nullptr);
    const int bar = DrawButtonBar(0, 1);
    DrawBox(0, m_h - bar, m_w, 1, 0xC0C0C0);
}

std::intptr_t UIFriendOptionWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                         std::intptr_t c, std::intptr_t d) {
    if (message != UM_COMMAND) return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    if (a == ID_CLOSE) {
        windowMgr.DeleteWindow(WID_FRIENDOPTION);
    } else if (a == UICheckBox::kDefaultId) {
        // The boxes share one default id, so only the sender tells them apart; an unknown sender
        // changes nothing.
        if (int* option = OptionOf(*this, sender)) *option = b ? 1 : 0;
    }
    return 0;
}
