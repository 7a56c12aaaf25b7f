/*
 * Shows the player's stats straight from the session each time it paints, and lets unspent points
 * be put into a stat. A click on a raise button comes into SendMsg as a command, Raise passes the
 * request to the current mode, and kRefreshStatus then places the buttons by the costs and points
 * of that moment. The window keeps no copy of the stats, just its buttons, the unfolded height and
 * the panel's top offset. OnCreate has to run before a refresh, because PlaceRaiseButtons uses the
 * buttons without a null check.
 */
#include "wnd/char/UIStatusWnd.h"

#include <cstdio>

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "session/StatusId.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "wnd/char/CharWndSupport.h"

namespace {

// A button that may not be used is shifted rather than hidden: 79 - 340 puts it at x -261, left of
// the window.
constexpr int kArrowX = 79, kHiddenShift = 340;
constexpr std::uint32_t kBlack = 0x000000;

int Value(int id) { return g_session.GetStatusValue(id); }

// Hover areas: (ax, ay) and the message text; each 28 x 13 from (ax - 16, ay - 11).
struct HoverArea {
    int ax, ay, text;
};
const HoverArea kHoverAreas[] = {
    {25, 22, 248},  {25, 38, 249},  {25, 54, 250},  {25, 70, 251},  {25, 86, 252},  {25, 102, 253},
    {118, 22, 254}, {118, 38, 260}, {118, 54, 256}, {118, 70, 257}, {118, 86, 259}, {118, 102, 258},
    {199, 22, 255}, {199, 38, 261}, {199, 54, 262}, {199, 70, 263},
};

// The far edges are exclusive: the entry (25, 22) covers x 9 to 36 and y 11 to 23. Rows are 16
// apart but 13 high, so three pixels between them hit nothing. No two areas overlap, so the table
// order does not matter.
const HoverArea* AreaAt(int x, int y) {
    for (const HoverArea& area : kHoverAreas)
        if (x >= area.ax - 16 && x < area.ax + 12 && y >= area.ay - 11 && y < area.ay + 2) return &area;
    return nullptr;
}

}  // namespace

bool UIStatusWnd::CanRaise(int row) {
    const int cost = Value(kStatStrCost + row);
    return cost != 0 && cost <= Value(kStatPoints);
}

int UIStatusWnd::HoverText(int x, int y) {
    const HoverArea* area = AreaAt(x, y);
    return area ? area->text : 0;
}

void UIStatusWnd::OnCreate(int, int h) {
    const std::string arrow = charwnd::BasicPicture("arw_right.bmp");
    for (int row = 0; row < kStats; ++row)
        m_raiseButtons[row] =
            MakeBitmapButton(this, arrow, arrow, arrow, kArrowX, kRowY[row], kRaiseCommand + row, nullptr, 1, 1);
    // Kept from the start so that StoreInfo has an unfolded height to write even if the window was
    // never folded.
    m_restoreHeight = h;
}

void UIStatusWnd::StoreInfo() {
    UIRecordFrameWnd::StoreInfo();
    // UM_SETWNDINFO compares this height with the stored one to tell a folded window. The cast
    // relies on the record being a FoldWndInfo.
    if (m_wndInfo) static_cast<FoldWndInfo*>(m_wndInfo)->orgHeight = m_restoreHeight;
}

void UIStatusWnd::PlaceRaiseButtons() {
    for (int row = 0; row < kStats; ++row)
        m_raiseButtons[row]->Move(CanRaise(row) ? kArrowX : kArrowX - kHiddenShift, kRowY[row] + m_panelTop);
    Invalidate();
}

// Row 2, for example, asks for status id 15. The session's values are not changed here, so the
// refresh works with whatever they are after the request.
void UIStatusWnd::Raise(int row) {
    if (Value(kStatStrCost + row) > Value(kStatPoints)) return;
    charwnd::SendToMode(MM_REQ_PKT_00BB, kFirstStatId + row, 1, 0);
    SendMsg(this, kRefreshStatus, 0, 0, 0);
}

std::intptr_t UIStatusWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                   std::intptr_t d) {
    if (message == UM_COMMAND) {
        if (a == ID_CLOSE) {
            windowMgr.DeleteWindow(WID_STATUS);
        } else if (a == ID_MINI) {
            ToggleFold(&m_restoreHeight);
        } else if (a >= kRaiseCommand && a < kRaiseCommand + kStats) {
            // Commands 143 to 148 become rows 0 to 5.
            Raise(static_cast<int>(a) - kRaiseCommand);
        }
        return 0;
    }
    if (message == kRefreshStatus) {
        PlaceRaiseButtons();
        return 0;
    }
    if (message == UM_SETWNDINFO) {
        SetWndInfo(reinterpret_cast<WndInfo*>(a));
        const auto* record = static_cast<const FoldWndInfo*>(m_wndInfo);
        if (!record) return 0;
        // The full height comes first because ID_MINI is a toggle: it has to start from the open
        // state to end folded. A stored height that differs from orgHeight means the window was
        // folded.
        SendMsg(this, UM_RESIZE, 7, record->w, record->orgHeight);
        if (record->h != record->orgHeight) SendMsg(this, UM_COMMAND, ID_MINI, 0, 0);
        SendMsg(this, kRefreshStatus, 0, 0, 0);
        Move(record->x, record->y);
        return 0;
    }
    return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIStatusWnd::OnDraw() {
    DrawBitmapByName(0, m_panelTop, charwnd::BasicPicture("statwin_bg.bmp").c_str(), false);
    char text[64];
    for (int row = 0; row < kStats; ++row) {
        const int y = kRowY[row] + m_panelTop - 1;
        const int base = Value(kFirstStatId + row), bonus = g_session.m_statBonus[row];
        std::snprintf(text, sizeof text, "%d", base);
        TextOut(38, y, text, 0, 1, 14, kBlack);
        if (bonus != 0) {
            std::snprintf(text, sizeof text, "%d", bonus);
            // Up to two digits leave room for the plus at x 51. A base of 100 or more is wider, so
            // the plus and the bonus move right, in smaller type and two pixels lower.
            if (base < 100) {
                TextOut(51, y, "+", 0, 1, 14, kBlack);
                TextOut(58, y, text, 0, 1, 14, kBlack);
            } else {
                TextOut(56, y + 2, "+", 0, 1, 10, kBlack);
                TextOut(62, y + 2, text, 0, 1, 12, kBlack);
            }
        }
        std::snprintf(text, sizeof text, "%d", Value(kStatStrCost + row));
        TextOutRight(103, y, text, 0, 1, 14, kBlack);
    }
    const auto pair = [&](int right, int y, int first, int second) {
        std::snprintf(text, sizeof text, "%d + %d", Value(first), Value(second));
        TextOutRight(right, y, text, 0, 1, 14, kBlack);
    };
    const auto single = [&](int right, int y, int value) {
        std::snprintf(text, sizeof text, "%d", value);
        TextOutRight(right, y, text, 0, 1, 14, kBlack);
    };
    pair(192, 4, 41, 42);
    pair(192, 20, 44, 43);
    single(192, 36, Value(49));
    single(192, 52, Value(52));
    pair(273, 4, 45, 46);
    pair(273, 20, 47, 48);
    pair(273, 36, 50, 51);
    // Integer division drops the remainder: a stored 505 is shown as 1495 / 10 = 149.
    single(273, 52, (2000 - Value(53)) / 10);
    single(273, 68, Value(kStatPoints));
    if (!g_guildInfo.m_guildName.empty()) TextOutRight(273, 84, g_guildInfo.m_guildName.c_str(), 0, 0, 12, kBlack);
}

void UIStatusWnd::OnMouseHover(int x, int y) {
    const HoverArea* area = AreaAt(x, y);
    // The balloon starts at the area's left edge and 19 pixels above its top: for the entry (118,
    // 54) that is (102, 24).
    if (area) charwnd::ShowBalloonAt(this, GetMsgString(area->text), area->ax - 16, area->ay - 30, 0xFFFFFFFF);
}
