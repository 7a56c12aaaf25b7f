/*
 * Runs the login form: it fills the boxes from the stored settings, checks the length of the typed
 * name and password and passes both to the current mode. SendMsg turns button, check box and key
 * messages into these steps. m_saveId ties the check box to the settings: it is read at creation,
 * changed by the check box, and decides whether the name is written out or blanked.
 */
#include "login/UILoginWnd.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "engine/movie/OpeningMovie.h"
#include "login/LoginButtons.h"
#include "login/LoginMode.h"
#include "login/LoginRegistry.h"
#include "platform/shell/WebPage.h"
#include "res/file/File.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditBox.h"
#include <cstring>

namespace {

constexpr std::size_t kShortest = 4;
constexpr std::size_t kIdValueSize = 51;  // the stored name, zero-padded
const char kPortalJoinPage[] =
    "https://portal.quorvale.com/login/loginstep.asp?prevURL=/TzuCommon/Tzu/Memberjoin.asp";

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

// These services get the registration button; the movie button also needs the movie file to be
// there.
bool HasRequestButton(int service) {
    switch (service) {
    case 0: case 3: case 10: case 11: case 13: case 14: return true;
    default: return false;
    }
}

bool AskYesNo(int msg) { return windowMgr.ErrorMsg(GetMsgString(msg), 2, 1, 0, 0, "message") == ID_YES; }

void SendToMode(int message, std::intptr_t a = 0) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(message, a, 0, 0);
}

}  // namespace

void UILoginWnd::OnCreate(int, int) {
    AddLoginButton(this, "login_interface\\btn_connect", 189, 96, kConnectId);
    AddLoginButton(this, "login_interface\\btn_exit", 234, 96, kExitId);
    m_cancelButton = AddLoginButton(this, "btn_cancel", 434, 96, ID_CANCEL);
    if (HasRequestButton(g_serviceType)) {
        AddLoginButton(this, "login_interface\\btn_request", 4, 96, kRequestId, GetMsgString(314));
        if (FileExists("..\\openning.bik")) AddLoginButton(this, "login_interface\\btn_intro", 137, 96, kIntroId);
    }
    m_defOkId = kConnectId;
    m_passwordBox = MakeBox(this, 92, 62, 24, true);
    m_idBox = MakeBox(this, 92, 30, 50, false);
    // Both edit boxes must exist by now, since LoadLoginInfo writes to them without a check. It
    // also sets m_saveId, from which the check box below takes its state.
    LoadLoginInfo();
    m_passwordBox->SetText("");
    m_saveCheck = new UICheckBox;
    m_saveCheck->SetBitmaps("유저인터페이스\\login_interface\\chk_saveon.bmp",
                            "유저인터페이스\\login_interface\\chk_saveoff.bmp");
    m_saveCheck->Create(m_saveCheck->m_w > 0 ? m_saveCheck->m_w : 12, m_saveCheck->m_h > 0 ? m_saveCheck->m_h : 12);
    m_saveCheck->Move(232, 33);
    AddChild(m_saveCheck);
    // Set directly, because SetCheck reports the change as a command, and that would write the
    // settings again while the window is still being built.
    m_saveCheck->m_state = m_saveId == 1 ? 1 : 0;
    windowMgr.SetFocusWindow(*m_idBox->GetText() ? m_passwordBox : m_idBox);
}

void UILoginWnd::OnDraw() {
    if (!DrawBitmapByName(0, 0, "유저인터페이스\\login_interface\\win_login.bmp", true)) {
        ClearSurface(0x00F0F0F0);
        DrawBoxOutline(0, 0, m_w, m_h, 0x00808080);
    }
}

void UILoginWnd::LoadLoginInfo() {
    std::uint32_t check = 0;
    char id[kIdValueSize + 1] = {};
    const bool haveCheck = ReadLoginDword("CHECKSAVE", &check);
    ReadLoginText("ID", id, sizeof id);
    // A value that could not be read counts as a cleared one, so the stored name is shown just
    // when the value was read and equals 1.
    m_saveId = haveCheck && check == 1 ? 1 : 0;
    m_idBox->SetText(m_saveId ? id : "");
    m_passwordBox->SetText("");
}

void UILoginWnd::SaveLoginInfo() {
    char id[kIdValueSize] = {};
    // At most 50 bytes go into the 51, so the last one stays zero and ends the text. With saving
    // off nothing is copied, and the zeroed buffer overwrites the name stored before.
    if (m_saveId == 1 && m_idBox) std::memcpy(id, m_idBox->GetText(), strnlen(m_idBox->GetText(), kIdValueSize - 1));
    // The password is never stored.
    WriteLoginTextField("ID", id, sizeof id);
    WriteLoginDword("CHECKSAVE", m_saveId ? 1 : 0);
    WriteLoginDword("BITWISE", 1);
}

void UILoginWnd::StoreInfo() { SaveLoginInfo(); }

void UILoginWnd::RequestLogin() {
    PlayButtonSound();
    const char* id = m_idBox ? m_idBox->GetText() : "";
    const char* password = m_passwordBox ? m_passwordBox->GetText() : "";
    if (std::strlen(id) < kShortest || std::strlen(password) < kShortest) {
        windowMgr.ErrorMsg(GetMsgString(18), 0, 1, 0, 0, "message");
        return;
    }
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode) return;
    // The login request itself carries no texts, so the mode must have been given both before it.
    mode->SendMsg(MM_SET_PASSWORD, reinterpret_cast<std::intptr_t>(password), 0, 0);
    mode->SendMsg(MM_SET_ID, reinterpret_cast<std::intptr_t>(id), 0, 0);
    mode->SendMsg(MM_REQ_LOGIN, 0, 0, 0);
    windowMgr.RemoveWindow(this);
    SaveLoginInfo();
}

// Service 0 has two cases: portal edition 1 goes straight to the join page, while other editions
// ask first and do nothing on a no. The other services go to the registration page unasked.
// Wherever a page is opened, the mode manager is told to quit first.
void UILoginWnd::RequestAccount() {
    if (g_serviceType != 0) {
        g_modeMgr.Quit();
        OpenWebPage(g_registrationWeb.c_str());
        return;
    }
    if (g_portalEdition == 1) {
        g_modeMgr.Quit();
        OpenWebPage(kPortalJoinPage);
        return;
    }
    if (AskYesNo(662)) {
        g_modeMgr.Quit();
        OpenWebPage(g_registrationWeb.c_str());
    }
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
        switch (a) {
        case kConnectId: RequestLogin(); break;
        case UICheckBox::kDefaultId:
            // Saved at once, so clearing the tick blanks the stored name even if no login follows.
            m_saveId = b ? 1 : 0;
            SaveLoginInfo();
            break;
        case kExitId:
            // Runs before the question, so the settings are written even when the answer is no.
            SaveLoginInfo();
            if (AskYesNo(17)) {
                SendToMode(MM_QUIT);
                windowMgr.RemoveWindow(this);
            }
            break;
        case ID_CANCEL:
            if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_AGREEMENT_ANSWER, 0, 0, 0);
            break;
        case kRequestId: RequestAccount(); break;
        case kIntroId: g_openingMovie.Play(0); break;
        default: break;
        }
        return 0;
    case 88:  // the cancel button comes into view
        // The button was created at x 434; it now takes the place of the exit button.
        if (m_cancelButton) m_cancelButton->Move(234, 96);
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
