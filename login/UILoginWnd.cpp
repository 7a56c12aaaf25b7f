#include "login/UILoginWnd.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "login/LoginMode.h"
#include "ui/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditBox.h"
#include <cstring>

namespace {
constexpr int kConnectId = 124;
constexpr std::size_t kShortest = 4;

UIEditBox* MakeBox(UIWindow* parent, int x, int y, int maxLength, bool masked) {
    auto* box = new UIEditBox;
    box->Create(100, 16);
    box->Move(x, y);
    box->m_maxLength = maxLength;
    if (masked) box->m_maskChar = '*';
    box->SetBackColor(242, 242, 242);
    parent->AddChild(box);
    return box;
}
}  // namespace

void UILoginWnd::OnCreate(int, int) {
    m_defOkId = kConnectId;
    m_passwordBox = MakeBox(this, 92, 62, 24, true);
    m_idBox = MakeBox(this, 92, 30, 50, false);
}

void UILoginWnd::OnDraw() {
    if (!DrawBitmapByName(0, 0, ResolveSkinPath("유저인터페이스\\login_interface\\win_login.bmp"), true)) {
        ClearSurface(0x00F0F0F0);
        DrawBoxOutline(0, 0, m_w, m_h, 0x00808080);
    }
}

void UILoginWnd::RequestLogin() {
    const char* id = m_idBox ? m_idBox->GetText() : "";
    const char* password = m_passwordBox ? m_passwordBox->GetText() : "";
    if (std::strlen(id) < kShortest || std::strlen(password) < kShortest) {
        windowMgr.ErrorMsg(GetMsgString(18), 0, 1, 0, 0, "message");
        return;
    }
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode) return;
    mode->SendMsg(MM_SET_PASSWORD, reinterpret_cast<std::intptr_t>(password), 0, 0);
    mode->SendMsg(MM_SET_ID, reinterpret_cast<std::intptr_t>(id), 0, 0);
    mode->SendMsg(MM_REQ_LOGIN, 0, 0, 0);
    windowMgr.RemoveWindow(this);
}

std::intptr_t UILoginWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                  std::intptr_t d) {
    switch (message) {
    case UM_RETURN:
        RequestLogin();
        return 0;
    case UM_ESCAPE:
        return 0;
    case UM_COMMAND:
        if (a == kConnectId) RequestLogin();
        return 0;
    case 88:
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
