/*
 * Offers the cart looks that the player's base level allows and passes the chosen one on as a
 * number. OnCreate builds a row of sprite buttons with consecutive ids; a press comes back to
 * SendMsg as UM_COMMAND carrying that id, which becomes a mode message before the window is
 * deleted. The level is read while the buttons are built, so a level gained later adds none to an
 * open window.
 */
#include "wnd/social/UICartSelectWnd.h"

#include <string>

#include "app/config/MsgStringTable.h"
#include "engine/device/BitmapRes.h"
#include "res/core/ResMgr.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UISpriteButton.h"
#include "wnd/item/ItemWndSupport.h"

namespace {

constexpr char kLeftCorner[] = "유저인터페이스\\sysboxs_ld.bmp";
constexpr char kRightCorner[] = "유저인터페이스\\sysboxs_rd.bmp";

}  // namespace

// The limits are uneven: level 40 gives one cart, 41 two, 66 three, 81 four, and 91 or more five.
int UICartSelectWnd::CartCount(int baseLevel) {
    if (baseLevel < 41) return 1;
    if (baseLevel <= 65) return 2;
    if (baseLevel <= 80) return 3;
    if (baseLevel <= 90) return 4;
    return 5;
}

void UICartSelectWnd::OnCreate(int, int) {
    MakeCloseButton("");
    const int carts = CartCount(g_session.m_baseLevel);
    for (int i = 0; i < carts; ++i) {
        // The first look has no number in its sprite name; the second ends in 1, the fifth in 4.
        const std::string base = i == 0 ? "이팩트\\손수레" : "이팩트\\손수레" + std::to_string(i);
        auto* button = new UISpriteButton;
        button->Create(kButtonSize, kButtonSize);
        button->SetSprite((base + ".").c_str());
        button->Resize(kButtonSize, kButtonSize);
        button->Move(11 + kButtonSize * i, 28);
        button->SetId(kFirstCartId + i);
        AddChild(button);
    }
}

void UICartSelectWnd::OnDraw() {
    DrawBackground(DrawTitleBar(true, GetMsgString(659)), "");
    CResHandle left = CResMgr::GetInstance()->Get(ResolveSkinPath(kLeftCorner).c_str());
    CResHandle right = CResMgr::GetInstance()->Get(ResolveSkinPath(kRightCorner).c_str());
    if (const auto* l = left.As<CBitmapRes>()) DrawBitmap(0, m_h - l->m_height, l, true);
    if (const auto* r = right.As<CBitmapRes>()) DrawBitmap(m_w - r->m_width, m_h - r->m_height, r, true);
}

void UICartSelectWnd::OnLBtnDown(int x, int y) {
    if (y < 17) UIRecordFrameWnd::OnLBtnDown(x, y);
}

std::intptr_t UICartSelectWnd::SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t, std::intptr_t,
                                       std::intptr_t) {
    if (message != UM_COMMAND) return 0;
    if (a == ID_CLOSE) {
        windowMgr.DeleteWindow(WID_CARTSELECT);
    } else if (a >= kFirstCartId && a < kFirstCartId + 5) {
        // Button ids count from 0 but the message counts carts from 1: id 9000 sends 1, id 9004
        // sends 5.
        item_wnd::SendModeMsg(MM_REQ_PKT_01AF, a - (kFirstCartId - 1));
        windowMgr.DeleteWindow(WID_CARTSELECT);
    }
    return 0;
}
