/*
 * Shows a scrolling list of items, tracks one selected row and answers with it. Rows arrive
 * through UM_ADDITEM, which also refreshes the scroll bar; clicks set m_selected, and OK or cancel
 * goes through the virtual answer methods, which send a request and close the window. Derived
 * lists change the hooks for title, rows, answers and window id, while scrolling and hit testing
 * stay here and count rows from m_items.
 */
#include "wnd/social/UIItemIdentifyWnd.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "session/Session.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/item/ItemWndSupport.h"

using item_wnd::SendModeMsg;

void UIItemIdentifyWnd::OnCreate(int w, int h) {
    m_title = GetMsgString(521);
    m_topRow = 0;
    // -1 means no selection; OK then does nothing.
    m_selected = -1;
    m_columns = 1;
    m_rows = 4;
    m_scrollShown = false;
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, kRowTop, 1, h - 55);
    AddChild(m_scrollBar);
    UpdateScrollBar();
    AddLoginButton(this, "btn_ok", w - 92, h - 24, ID_OK);
    AddLoginButton(this, "btn_cancel", w - 46, h - 24, ID_CANCEL);
    m_defOkId = ID_OK;
}

int UIItemIdentifyWnd::ListId() const { return WID_ITEMIDENTIFY; }

void UIItemIdentifyWnd::OnDraw() {
    RefreshTitle();
    const int top = DrawTitleBar(TitleHasBaseIcon(), m_title.c_str());
    DrawBackground(top, "");
    DrawButtonBar(2, 1);
    const int first = m_topRow * m_columns;
    const int shown = m_rows * m_columns;
    for (int i = 0; i < shown; ++i) {
        const int entry = first + i;
        // Entries are contiguous, so the first missing one ends the drawing.
        if (!HasEntry(entry)) break;
        const int y = kRowTop + kRowStep * (i / m_columns);
        if (entry == m_selected) DrawBox(5, y - 3, m_w - 24, 30, GetColorChipValue(6, 2));
        DrawEntry(entry, y);
    }
}

void UIItemIdentifyWnd::DrawEntry(int entry, int y) {
    const ItemInfo& item = m_items[static_cast<std::size_t>(entry)];
    DrawItemIcon(8, y, item, false);
    DrawItemName(40, y, item, 0, true);
}

// With m_topRow 3, y 104 lies 70 below kRowTop, which is row 2, so the result is entry 5. Four
// rows end at y 162, which is already outside.
int UIItemIdentifyWnd::HitTest(int x, int y) const {
    if (x < 4 || x > m_w - 14 || y < kRowTop || y >= kRowTop + kRowStep * m_rows) return -1;
    const long long entry =
        static_cast<long long>(m_topRow) * m_columns + static_cast<long long>((y - kRowTop) / kRowStep) * m_columns;
    return entry < static_cast<long long>(m_items.size()) ? static_cast<int>(entry) : -1;
}

void UIItemIdentifyWnd::OnLBtnDown(int x, int y) {
    // The top strip belongs to the base window and leaves the selection alone.
    if (y <= 16) {
        UIRecordFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int hit = HitTest(x, y);
    // A click on empty list space gives -1 and so clears the selection.
    if (hit == m_selected) return;
    m_selected = hit;
    Invalidate();
}

void UIItemIdentifyWnd::OnLBtnDblClk(int x, int y) {
    // The press is handled first so that OK answers for the row under the pointer, not an earlier
    // selection.
    OnLBtnDown(x, y);
    SendMsg(this, UM_COMMAND, ID_OK, 0, 0);
}

void UIItemIdentifyWnd::OnWheel(int delta) {
    if (!m_scrollShown) return;
    // At four rows a wheel step is three, so one row stays in view for continuity; a negative
    // delta moves down the list.
    const int step = std::min(m_rows - 1, 3);
    SendMsg(m_scrollBar, UM_SCROLLROWS, delta < 0 ? step : -step, 0, 0);
}

void UIItemIdentifyWnd::UpdateScrollBar() {
    const int columns = std::max(m_columns, 1);
    // Rounds up so that a partly filled last row counts. Seven items in one column with four rows
    // give total 7 and hidden 3, so m_topRow may run from 0 to 3.
    const int total = static_cast<int>((m_items.size() + columns - 1) / columns);
    const int hidden = total - m_rows;
    if (hidden > 0) {
        m_scrollShown = true;
        m_topRow = std::clamp(m_topRow, 0, hidden);
    } else {
        m_scrollShown = false;
        m_topRow = 0;
    }
    if (m_scrollBar) {
        m_scrollBar->SetRange(m_scrollShown ? hidden : 0, m_rows, total);
        m_scrollBar->SetPos(m_topRow);
        m_scrollBar->Invalidate();
    }
}

int UIItemIdentifyWnd::ScrollBy(long long rows) {
    const int old = m_topRow;
    // This wide clamp only makes the value fit an int; UpdateScrollBar then cuts it to the real
    // range.
    m_topRow = static_cast<int>(std::clamp<long long>(old + rows, -(1 << 30), 1 << 30));
    if (m_topRow != old) {
        UpdateScrollBar();
        Invalidate();
    }
    // Returns the rows really moved: from 2 with a limit of 3, a request for 3 returns 1.
    return m_topRow - old;
}

void UIItemIdentifyWnd::AddEntry(std::intptr_t, std::intptr_t b) {
    m_items.push_back(g_session.GetInventoryItem(static_cast<int>(b)));
}

void UIItemIdentifyWnd::AnswerOk() {
    if (m_selected < 0) return;
    // The row may have gone since it was selected; then the list closes without a request.
    if (HasEntry(m_selected)) SendModeMsg(MM_REQ_PKT_0178, m_items[static_cast<std::size_t>(m_selected)].m_itemIndex);
    Close();
}

void UIItemIdentifyWnd::AnswerCancel() {
    SendModeMsg(MM_REQ_PKT_0178, -1);
    Close();
}

void UIItemIdentifyWnd::TakeWndInfo(std::intptr_t a) { SetWndInfo(reinterpret_cast<WndInfo*>(a)); }

// ListId is virtual, so a derived list closes its own window. Callers do this last, after reading
// what they need from the object.
void UIItemIdentifyWnd::Close() { windowMgr.DeleteWindow(ListId()); }

std::intptr_t UIItemIdentifyWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                         std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK) AnswerOk();
        else if (a == ID_CANCEL) AnswerCancel();
        return 0;
    case UM_SCROLLROWS: return ScrollBy(a);
    // Paging moves one row less than the view, so four rows page by three.
    case UM_SCROLLPAGEUP: return ScrollBy(1 - m_rows);
    case UM_SCROLLPAGEDOWN: return ScrollBy(m_rows - 1);
    case UM_ADDITEM:
        AddEntry(a, b);
        return SendMsg(this, UM_REDRAW, 0, 0, 0);
    case UM_SETWNDINFO: TakeWndInfo(a); return 0;
    case UM_REDRAW:
        UpdateScrollBar();
        Invalidate();
        return 0;
    case UM_CLEARLIST:
        // Selection and top row are not reset here, which is why users of m_selected check it with
        // HasEntry.
        if (ClearsOnClearList()) m_items.clear();
        return 0;
    default:
        return PassesOtherMessages() ? UIFrameWnd::SendMsg(sender, message, a, b, c, d) : 0;
    }
}
