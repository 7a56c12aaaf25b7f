/*
 * Shows the entries of the current tab in two columns and runs or explains the one under the
 * mouse. CurTab picks the source, either the on/off list of CGameMode or the command list of the
 * session, and EntryCount, EntryText and EntryCommand read from it. m_firstRow is the scroll
 * position in rows of two entries, so HitTest and OnDraw both start from entry m_firstRow * 2.
 * Wheel, scroll and page messages change it through ScrollBy, and UpdateScrollBar brings it back
 * into range.
 */
#include "wnd/social/UICommandListWnd.h"

#include <algorithm>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITabCtrl.h"
#include "wnd/social/ChatWndParts.h"

namespace {

const std::string kBasic = "유저인터페이스\\basic_interface\\";
constexpr int kScrollRows = 7, kPageUp = 9, kPageDown = 10, kMaxWheelStep = 3;

std::string Basic(const char* name) { return kBasic + name; }

}  // namespace

// Counts as the first tab until OnCreate has made the control.
int UICommandListWnd::CurTab() const { return m_tabCtrl ? m_tabCtrl->m_state : 0; }

int UICommandListWnd::EntryCount() const {
    return static_cast<int>(CurTab() == 0 ? CGameMode::m_cmdOnOffList.size() : g_session.m_cmdListCommands.size());
}

std::string UICommandListWnd::EntryText(int index) const {
    if (index < 0 || index >= EntryCount()) return std::string();
    const auto at = static_cast<std::size_t>(index);
    if (CurTab() == 0) return CGameMode::m_cmdOnOffList[at].word;
    const char* word = g_session.m_cmdListCommands[at].m_word;
    return word ? word : "";
}

int UICommandListWnd::EntryCommand(int index) const {
    if (index < 0 || index >= EntryCount()) return 0;
    const auto at = static_cast<std::size_t>(index);
    return CurTab() == 0 ? CGameMode::m_cmdOnOffList[at].commandId : g_session.m_cmdListCommands[at].m_id;
}

void UICommandListWnd::OnCreate(int w, int h) {
    m_tabCtrl = new UITabCtrl;
    m_tabCtrl->Create(20, 89);
    m_tabCtrl->Move(0, 17);
    m_tabCtrl->m_tabCount = 2;
    m_tabCtrl->m_tabSet = 1;
    AddChild(m_tabCtrl);
    m_tabCtrl->SendMsg(this, UM_SETSTATE, 0, 0, 0);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 14, 1, h - 38);
    AddChild(m_scrollBar);
    MakeBaseButton();
    MakeCloseButton("Alt+Y");
    // UpdateScrollBar needs this count and the scroll bar, so both come before it. A height of 238
    // gives (238 - 38) / 20 = 10 rows; a remainder adds no partial row.
    m_visibleRows = (h - 38) / kRowHeight;
    UpdateScrollBar();
}

void UICommandListWnd::UpdateScrollBar() {
    // Rounds up so that an odd last entry gets its row: 25 entries make 13 rows, and with 10
    // visible m_firstRow may run from 0 to 3.
    const int total = (EntryCount() + 1) / 2;
    if (total > m_visibleRows) {
        m_isScrolling = 1;
        m_scrollBar->SetRange(total - m_visibleRows, m_visibleRows, total);
        m_firstRow = std::clamp(m_firstRow, 0, total - m_visibleRows);
        m_scrollBar->SetPos(m_firstRow);
    } else {
        m_isScrolling = 0;
        m_firstRow = 0;
        m_scrollBar->SetRange(0, m_visibleRows, total);
    }
    m_scrollBar->Invalidate();
}

int UICommandListWnd::HitTest(int x, int y) const {
    if (x < 0 || y < kTop || y > kTop - 1 + kRowHeight * m_visibleRows || m_w < 2) return -1;
    // With m_w 280, y 60 is row (60 - 17) / 20 = 2 and x 150 is column 1, so k is 5; with
    // m_firstRow 3 the entry is 11.
    const int k = 2 * ((y - kTop) / kRowHeight) + x / (m_w / 2);
    const int index = m_firstRow * 2 + k;
    return index < EntryCount() ? index : -1;
}

void UICommandListWnd::SetHover(int index) {
    // An unchanged index returns early, so moving about inside one entry causes no redraw.
    if (index == m_hoverIndex) return;
    m_hoverIndex = index;
    Invalidate();
}

void UICommandListWnd::OnLBtnDown(int x, int y) {
    if (y < kTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int index = HitTest(x, y);
    SetHover(index);
    if (index < 0) return;
    // Three empty strings go along with the command. They live on this stack frame, so the pointer
    // is good only during the call.
    std::string args[3];
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(MM_CHATCOMMAND, EntryCommand(index), reinterpret_cast<std::intptr_t>(args), 0);
    Invalidate();
    // Told after the command has run, so that this window, if open, can show a setting the command
    // changed.
    if (UIWindow* detail = windowMgr.GetWindow(WID_DETAILLEVEL)) detail->SendMsg(this, UM_REDRAW, 0, 0, 0);
}

void UICommandListWnd::OnLBtnDblClk(int x, int y) {
    // Above the list a double click counts as another press for the frame; over the entries it
    // does nothing, so it runs no command.
    if (y < kTop) UIFrameWnd::OnLBtnDown(x, y);
}

void UICommandListWnd::OnMouseHover(int x, int y) {
    const int index = HitTest(x, y);
    SetHover(index);
    if (index < 0) return;
    CMode* mode = g_modeMgr.GetCurMode();
    if (mode) mode->SetMouseCursor(2);
    // The script gets -1 for every entry but kHelpValueCommand on the first tab, which passes its
    // current flag.
    int value = -1;
    if (CurTab() == 0 && EntryCommand(index) == kHelpValueCommand)
        value = CGameMode::m_cmdOnOffList[static_cast<std::size_t>(index)].flag.Get();
    const std::string word = EntryText(index);
    const char* help = nullptr;
    CScriptMgr* scripts = g_session.GetScriptMgr();
    if (!scripts || !scripts->HasFunction("l_GetCmdHelpMsg")) return;
    // The format sends a string and a number and takes back a string; a failed call or an empty
    // help text shows no balloon.
    if (!scripts->Call("l_GetCmdHelpMsg", "sd>s", word.c_str(), value, &help) || !help || !*help) return;
    // Snaps to a 20-pixel grid, so the balloon stays put while the mouse moves inside one grid
    // cell: x 130 and y 60 give 120 and 41, one row above the hovered entry.
    int sx = ((x - 40) / kRowHeight + 2) * kRowHeight, sy = ((y - kTop) / kRowHeight) * kRowHeight + 1;
    GetGlobalCoor(&sx, &sy);
    if (mode) mode->ShowBalloon(help, sx, sy, 0xFFFFFF);
}

void UICommandListWnd::OnWheel(int delta) {
    if (!m_isScrolling) return;
    // Moves at most three rows, and fewer in a short list, so that one row of the former view
    // stays in sight.
    const int step = std::min(m_visibleRows - 1, kMaxWheelStep);
    SendMsg(this, kScrollRows, delta >= 0 ? -step : step, 0, 0);
}

void UICommandListWnd::OnDraw() {
    DrawTitleBar(false, nullptr);
    DrawBackground(17, nullptr);
    // Adding 7 before the division rounds up, so the 8-pixel pieces cover the whole height: with
    // m_h 238, 196 pixels take 25 pieces.
    for (int k = 0; k < (m_h - 42 + 7) / 8; ++k) DrawBitmapByName(0, 19 + 8 * k, Basic("itemwin_left.bmp").c_str(), false);
    int width = 0, unused = 0;
    MeasureBitmap((kBasic + "itemwin_right.bmp").c_str(), true, &width, &unused);
    const int right = m_w - width;
    for (int k = 0; k < (m_h - 38 + 7) / 8; ++k)
        DrawBitmapByName(right, 17 + 8 * k, Basic("itemwin_right.bmp").c_str(), false);
    DrawBox(18, 17, 1, m_h - 21, ColorChip(14, 6));
    DrawButtonBar(0, 1);
    TextOutWithShadow(17, 2, g_serviceType == 12 ? "Lista de Comandos" : "Command List", 0, 0xFFFFFF, 0, 0, 12);
    const int c = (m_w - 40) / 2;
    const bool onOff = CurTab() == 0;
    for (int k = 0; k < 2 * m_visibleRows; ++k) {
        const int index = m_firstRow * 2 + k;
        if (index >= EntryCount()) break;
        // Even k is the left column, odd k the right one. With m_w 280 a column is 120 wide, so
        // the right one starts at 145.
        const int m = k % 2, r = k / 2;
        if (index == m_hoverIndex) {
            DrawBox(m * c + 25, r * 20 + 19, c, 20, ColorChip(6, 2));
            // One pixel smaller on each side, which leaves the first box as a thin frame.
            DrawBox(m * c + 26, r * 20 + 20, c - 2, 18, 0xFFFFFF);
        }
        const std::string text = EntryText(index);
        if (onOff) {
            const bool on = CGameMode::m_cmdOnOffList[static_cast<std::size_t>(index)].flag.Get() != 0;
            DrawBitmapByName(m * c + 27, r * 20 + 22, Basic(on ? "grp_online.bmp" : "grp_offline.bmp").c_str(), true);
            TextOut(m * c + 50, r * 20 + 22, text.c_str(), 0, 0, 12, 0);
        } else {
            TextOut(m * c + 40, r * 20 + 22, text.c_str(), 0, 0, 12, 0);
        }
    }
}

int UICommandListWnd::ScrollBy(int rows) {
    const int before = m_firstRow;
    // This may leave the valid range; UpdateScrollBar clamps it before the redraw. The result is
    // the distance really moved: from row 1, a step of -3 ends at row 0 and returns -1.
    m_firstRow += rows;
    if (m_firstRow != before) {
        UpdateScrollBar();
        Invalidate();
    }
    return m_firstRow - before;
}

std::intptr_t UICommandListWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) {
            windowMgr.DeleteWindow(WID_COMMANDLIST);
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case kScrollRows: return ScrollBy(static_cast<int>(a));
    case kPageUp: return ScrollBy(-(m_visibleRows - 1));
    case kPageDown: return ScrollBy(m_visibleRows - 1);
    case UM_TABCHANGED: Invalidate(); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
