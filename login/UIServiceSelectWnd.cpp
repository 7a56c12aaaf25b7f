/*
 * Draws a list of text lines, keeps one selected by mouse or by the step messages, and hands its
 * index to the current mode on OK or Enter. Message 80 names the answer message and the registry
 * value and may load a remembered index, and AddLine fills the list. UM_SETCURSEL belongs after
 * both, since it pulls an index that does not fit the list back to 0. Choose then works from what
 * these steps left behind.
 */
#include "login/UIServiceSelectWnd.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "login/LoginButtons.h"
#include "login/LoginMode.h"
#include "login/LoginRegistry.h"
#include "ui/controls/UIButton.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"

namespace {
constexpr int kListTop = 22;
constexpr int kLineHeight = 16;
// GDI order: a blue-grey panel, a lighter selected line, dark blue text.
constexpr std::uint32_t kPanel = 0x00D8C8B8, kFrame = 0x00808080, kSelected = 0x00F0E0D0, kText = 0x00803000;
}  // namespace

void UIServiceSelectWnd::OnCreate(int, int h) {
    AddLoginButton(this, "btn_ok", 189, h - 24, ID_OK);
    AddLoginButton(this, "btn_cancel", 234, h - 24, ID_CANCEL);
    // Outside the window until the connection lists bring it over the cancel button.
    m_exitButton = AddLoginButton(this, "login_interface\\btn_exit", 434, h - 24, kExitId);
    m_defOkId = ID_OK;
}

void UIServiceSelectWnd::AddLine(const std::string& line, const std::string& balloon) {
    m_lines.push_back(line);
    m_balloons.push_back(balloon);
    Invalidate();
}

void UIServiceSelectWnd::OnDraw() {
    ClearSurface(kPanel);
    DrawBoxOutline(0, 0, m_w, m_h, kFrame);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const int y = kListTop + static_cast<int>(i) * kLineHeight;
        // The bottom 30 pixels stay free for the buttons. In a window 200 high, the line at y 150
        // ends at 166 and is drawn; the next would end at 182, past 170, and stops the loop.
        if (y + kLineHeight > m_h - 30) break;
        if (static_cast<int>(i) == m_selected) DrawBox(12, y, m_w - 24, kLineHeight, kSelected);
        TextOut(16, y + 2, m_lines[i].c_str(), 0, 0, 12, kText);
    }
}

void UIServiceSelectWnd::OnLBtnDown(int x, int y) {
    const int line = (y - kListTop) / kLineHeight;
    if (y >= kListTop && line < static_cast<int>(m_lines.size())) {
        m_selected = line;
        Invalidate();
        return;
    }
    UIFrameWnd::OnLBtnDown(x, y);
}

void UIServiceSelectWnd::Choose() {
    // Covers an empty list and a remembered index that UM_SETCURSEL has not yet checked.
    if (m_selected < 0 || m_selected >= static_cast<int>(m_lines.size())) return;
    windowMgr.RemoveWindow(this);
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(m_answerMsg, m_selected, 0, 0);
    PlayButtonSound();
    if (!m_valueName.empty()) WriteLoginDword(m_valueName.c_str(), static_cast<std::uint32_t>(m_selected));
}

std::intptr_t UIServiceSelectWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                          std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case 80: {  // the mode message of the answer and the value that remembers it
        m_answerMsg = static_cast<int>(a);
        m_valueName = b ? reinterpret_cast<const char*>(b) : "";
        // The service type is the choice unless a stored value replaces it. Neither is checked
        // against the list here; UM_SETCURSEL does that.
        m_selected = g_serviceType;
        std::uint32_t stored = 0;
        if (!m_valueName.empty() && ReadLoginDword(m_valueName.c_str(), &stored)) m_selected = static_cast<int>(stored);
        return 0;
    }
    case UM_SETCURSEL:
        // A remembered line that is no longer in the list selects the first.
        if (m_selected < 0 || m_selected >= static_cast<int>(m_lines.size())) m_selected = 0;
        Invalidate();
        return 0;
    case 18:
    case 19:
        // 18 moves up and 19 down, stopping at the ends; with no lines the last index would be -1.
        if (!m_lines.empty()) {
            const int last = static_cast<int>(m_lines.size()) - 1;
            m_selected = message == 18 ? (m_selected > 0 ? m_selected - 1 : 0) : (m_selected < last ? m_selected + 1 : last);
            Invalidate();
        }
        return 0;
    case 89:
        if (m_exitButton) m_exitButton->Move(234, m_exitButton->m_y);
        return 0;
    case UM_RETURN:
        Choose();
        return 0;
    case UM_ESCAPE:
        return 0;
    case UM_COMMAND:
        switch (a) {
        case ID_OK: Choose(); break;
        case ID_CANCEL:
            windowMgr.RemoveWindow(this);
            if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_GO_BACK, 0, 0, 0);
            break;
        case kExitId:
            // Any answer but yes leaves the window open and the mode untold.
            if (windowMgr.ErrorMsg(GetMsgString(17), 2, 1, 0, 0, "message") == ID_YES) {
                if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_QUIT, 0, 0, 0);
                windowMgr.RemoveWindow(this);
            }
            break;
        default: break;
        }
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
