/*
 * Shows a message box whose answer goes to the window manager as the modal result. Setup does the
 * whole construction, from the text and countdown to the buttons and default ids. Afterwards
 * OnProcess runs the countdown, and SendMsg turns buttons, Enter and Escape into a result.
 * m_format keeps the unfilled text and m_shownText the one on screen.
 */
#include "login/UIErrorMsgWnd.h"

#include "login/LoginButtons.h"
#include "login/LoginText.h"
#include "platform/time/Clock.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextListBox.h"

namespace {

constexpr int kWrapBytes = 38;

// Rounds up, so 1500 ms gives 2 and a started second counts as whole.
int SecondsUp(std::uint32_t ms) { return static_cast<int>(ms / 1000 + (ms % 1000 ? 1 : 0)); }

void AddButton(UIWindow* box, const char* name, int x, int y, int id) { AddLoginButton(box, name, x, y, id); }

}  // namespace

void UIErrorMsgWnd::Setup(const char* text, int type, int enterMeansYes, std::uint32_t durationMs,
                          const char* title) {
    m_title = title ? title : "";
    m_shownText = m_format = text ? text : "";
    m_countdownStart = NowMs();
    m_countdownEnd = m_countdownStart + durationMs;
    m_secondsLeft = SecondsUp(durationMs);
    m_counting = durationMs != 0;
    // A countdown text is a format from the data: only its one number is filled in.
    if (m_counting) m_shownText = FormatOneNumber(m_format.c_str(), m_secondsLeft);
    Create(280, 120);
    OnCreate(280, 120);
    OnPostCreate(280, 120);
    Move(windowMgr.CenterX(185), (windowMgr.GetScreenHeight() - 480) / 2 + 180);
    // The list is made before ShowText, which skips it while it is null.
    m_textList = AddBoxTextList(this, 10, 22, 260, 65);
    ShowText();
    // This choice stands for types without a case below, which also get no buttons.
    m_defOkId = type == 2 ? ID_NO : ID_CANCEL;
    switch (type) {
    case 0:
        AddButton(this, "btn_ok", 189, 96, ID_OK);
        m_defOkId = ID_OK;
        break;
    case 2:
        AddButton(this, "btn_ok", 189, 96, ID_YES);
        AddButton(this, "btn_cancel", 234, 96, ID_NO);
        m_defCancelId = ID_NO;
        // Enter answers no unless the caller asked for yes; Escape answers no either way.
        m_defOkId = enterMeansYes ? ID_YES : ID_NO;
        break;
    case 4:
        AddButton(this, "btn_cancel", 234, 96, ID_CANCEL);
        m_defOkId = ID_CANCEL;
        break;
    default:
        break;
    }
}

UIWindow* UIErrorMsgWnd::Make(const char* text, int type, int enterMeansYes, std::uint32_t timeoutMs,
                              const char* title) {
    auto* box = new UIErrorMsgWnd;
    box->Setup(text, type, enterMeansYes, timeoutMs, title);
    return box;
}

void UIErrorMsgWnd::OnProcess() {
    if (!m_counting) return;
    const std::uint32_t now = NowMs();
    // Tested before the subtraction below, which would wrap round in unsigned numbers. Running out
    // answers ID_YES whatever the box type, and clearing m_counting makes that happen once.
    if (now > m_countdownEnd) {
        windowMgr.SetModalResult(ID_YES);
        m_counting = 0;
        return;
    }
    const int left = SecondsUp(m_countdownEnd - now);
    if (left != m_secondsLeft) {
        m_secondsLeft = left;
        // Filled from m_format again, because the number has already replaced the placeholder in
        // m_shownText.
        m_shownText = FormatOneNumber(m_format.c_str(), left);
        ShowText();
    }
}

void UIErrorMsgWnd::OnDraw() {
    const int bar = DrawTitleBar(true, m_title.c_str());
    // 17 stands in when DrawTitleBar returns zero or less.
    DrawBackground(bar > 0 ? bar : 17, nullptr);
}

void UIErrorMsgWnd::ShowText() {
    if (m_textList) {
        m_textList->ClearItems();
        m_textList->SendMsg(this, UM_SETTEXT, reinterpret_cast<std::intptr_t>(m_shownText.c_str()), kWrapBytes, 0);
    }
    Invalidate();
}

std::intptr_t UIErrorMsgWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_RETURN:
        if (m_defOkId) windowMgr.SetModalResult(m_defOkId);
        return 0;
    case UM_ESCAPE:
        if (m_defCancelId) windowMgr.SetModalResult(m_defCancelId);
        return 0;
    case UM_COMMAND:
        windowMgr.SetModalResult(static_cast<int>(a));
        return 0;
    // Replaces the text at once; a running countdown overwrites it when its number next changes.
    case UM_SETMSGBOXTEXT:
        m_shownText = a ? reinterpret_cast<const char*>(a) : "";
        ShowText();
        return 0;
    // Changes only the format, which shows when the countdown next reaches a new second.
    case 67:
        m_format = a ? reinterpret_cast<const char*>(a) : "";
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
