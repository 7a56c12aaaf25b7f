/*
 * Builds two modal boxes on top of the shared window classes. The countdown box leaves the time
 * and the answer to its message box base and adds a gauge, worked out from the base's end time
 * while the countdown runs. The input box masks what is typed; on a command it leaves the command
 * number as the modal result and, if that was OK, passes the text to the current mode.
 */
#include "login/UILoginBoxes.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "login/LoginButtons.h"
#include "login/LoginMode.h"
#include "login/LoginText.h"
#include "platform/time/Clock.h"
#include "ui/SkinMgr.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UIPercentGauge.h"
#include "ui/controls/UITextListBox.h"


UIWindow* UIMessageBoxWnd::Make(const char* text, std::uint32_t durationMs) {
    auto* box = new UIMessageBoxWnd;
    box->Setup(text, durationMs);
    return box;
}

void UIMessageBoxWnd::Setup(const char* text, std::uint32_t durationMs) {
    UIErrorMsgWnd::Setup(text, 4, 0, durationMs, "");
    // The base Setup has to run first: the seconds left at this moment become the full length of
    // the gauge, and the lines below also read the text list and the height.
    m_totalSeconds = m_secondsLeft;
    if (m_textList) m_textList->Resize(260, 48);
    m_gauge = new UIPercentGauge;
    m_gauge->Create(240, 15);
    m_gauge->Move(20, m_h - 50);
    m_gauge->SetPercent(0.0f);
    GetColorChip(18, 2, &m_gauge->m_backColor[0], &m_gauge->m_backColor[1], &m_gauge->m_backColor[2]);
    GetColorChip(22, 2, &m_gauge->m_barColor[0], &m_gauge->m_barColor[1], &m_gauge->m_barColor[2]);
    AddChild(m_gauge);
}

void UIMessageBoxWnd::OnProcess() {
    UIErrorMsgWnd::OnProcess();
    if (!m_counting || !m_gauge) return;
    const std::uint32_t total = static_cast<std::uint32_t>(m_totalSeconds) * 1000u;
    // The gauge shows the time gone by as a share of the total: with 10 seconds in all and 3 still
    // to go, 7000 of 10000 ms give 70 percent. A total of zero skips the division.
    if (total) m_gauge->SetPercent(static_cast<float>((total + NowMs() - m_countdownEnd) * 100.0 / total));
}

void UIMessageBoxWnd::OnDraw() {
    if (!DrawBitmapByName(0, 0, "유저인터페이스\\win_msgbox.bmp", true)) {
        ClearSurface(0x00F0F0F0);
        DrawBoxOutline(0, 0, m_w, m_h, 0x00808080);
    }
}

void UILoginInputWnd::OnCreate(int w, int h) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_GET_INPUT_TEXT, 0, 0, 0);
    m_textEdit = new UIEditBox;
    m_textEdit->Create(w - 77, 16);
    m_textEdit->Move(15, 22);
    m_textEdit->m_maxLength = 49;
    m_textEdit->SetTextColor(232, 232, 232);
    m_textEdit->m_maskChar = '*';
    m_textEdit->SetText("");
    AddChild(m_textEdit);
    windowMgr.SetFocusWindow(m_textEdit);
    m_textEdit->SelectAll();
    AddLoginButton(this, "btn_ok", w - 55, h - 28, ID_OK);
    m_defOkId = ID_OK;
}

void UILoginInputWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    TextOut(15, 6, GetMsgString(g_serviceType == 0 ? 299 : 302), 0, 0, 12, 0x00000000);
}

std::intptr_t UILoginInputWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    if (message != UM_COMMAND) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    windowMgr.SetModalResult(static_cast<int>(a));
    if (a == ID_OK && m_textEdit)
        if (CMode* mode = g_modeMgr.GetCurMode())
            mode->SendMsg(MM_INPUT_TEXT, reinterpret_cast<std::intptr_t>(m_textEdit->GetText()), 0, 0);
    return 0;
}
