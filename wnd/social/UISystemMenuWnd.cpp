/*
 * Shows a menu whose buttons depend on whether the player is alive, dead, or dead with a usable
 * item selected. OnCreate makes every button out of view and moves in those that fit the state
 * found by the constructor. SendMsg then turns a button's id into a message to the current mode or
 * into opening and closing windows, so the ids in kMenu and its cases must agree.
 */
#include "wnd/social/UISystemMenuWnd.h"

#include <string>

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "wnd/social/ChatWndParts.h"

namespace {

constexpr int kMsgTitle = 1483, kMsgReallyMove = 1548;
constexpr int kParked = -100, kButtonX = 29;

struct MenuButton {
    const char* name;
    int id;
};
// In the order of m_buttons.
constexpr MenuButton kMenu[UISystemMenuWnd::kButtonCount] = {
    {"esc_01", 309}, {"esc_06", 306}, {"esc_07", 307}, {"esc_08", 308},
    {"esc_09", 189}, {"esc_02", 123}, {"esc_05", 291}, {"esc_10", 310},
};

void ToMode(int message, std::intptr_t a) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(message, a, 0, 0);
}

void ToggleWindow(int id) {
    // A failed delete means the window was not open, so it is made instead.
    if (!windowMgr.DeleteWindow(id)) windowMgr.MakeWindow(id);
}

}  // namespace

UISystemMenuWnd::UISystemMenuWnd() {
    const CGameMode* game = g_modeMgr.GetGameMode();
    // Without a game mode the menu keeps the layout for a living player.
    if (game && game->m_isDead) m_menuMode = game->IsSelectedItemUsable() ? kDeadWithItem : kDead;
}

void UISystemMenuWnd::OnCreate(int w, int) {
    for (int i = 0; i < kButtonCount; ++i)
        m_buttons[i] = AddEscButton(this, kMenu[i].name, kParked, kParked, kMenu[i].id);
    // Counts buttons from 1: at(6, 45) moves m_buttons[5], the one with id 123 that only closes
    // the menu.
    const auto at = [this](int button, int y) { m_buttons[button - 1]->Move(kButtonX, y); };
    switch (m_menuMode) {
    case kAlive:
        Resize(w, m_titleHeight + 145);
        // Rows are 23 pixels apart, so the six buttons run from y 22 to y 137.
        for (int k = 0; k < 6; ++k) at(k + 1, 22 + 23 * k);
        break;
    case kDead:
        Resize(w, m_titleHeight + 53);
        at(8, 22);
        at(6, 45);
        break;
    default:
        Resize(w, m_titleHeight + 76);
        at(7, 22);
        at(8, 45);
        at(6, 68);
        break;
    }
}

void UISystemMenuWnd::OnDraw() {
    const int bar = DrawTitleBar(true, GetMsgString(kMsgTitle));
    DrawBackground(bar, nullptr);
}

std::intptr_t UISystemMenuWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    if (message != UM_COMMAND) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case 309:
        ToMode(MM_REQ_PKT_00B2, 1);
        windowMgr.DeleteWindow(WID_SYSTEMMENU);
        windowMgr.DeleteWindow(WID_PARTYBOOKING);
        break;
    case 306: ToggleWindow(WID_DETAILLEVEL); break;
    case 307: ToggleWindow(WID_OPTION); break;
    case 308: ToggleWindow(WID_HOTKEY); break;
    case 189:
        windowMgr.DeleteWindow(WID_SYSTEMMENU);
        ToMode(MM_ID_88, 0);
        break;
    case 123: windowMgr.DeleteWindow(WID_SYSTEMMENU); break;
    case 291:
        ToMode(MM_REQ_PKT_0292, 0);
        windowMgr.DeleteWindow(WID_SYSTEMMENU);
        break;
    case 310:
        // Any answer but yes sends nothing and leaves the menu open.
        if (windowMgr.ErrorMsg(GetMsgString(kMsgReallyMove), 2, 1, 0, 0, nullptr) == ID_YES) {
            ToMode(MM_REQ_PKT_00B2, 0);
            windowMgr.DeleteWindow(WID_SYSTEMMENU);
        }
        break;
    default: break;
    }
    return 0;
}
