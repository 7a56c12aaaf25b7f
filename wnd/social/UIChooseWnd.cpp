/*
 * Collects the menu pieces that arrive one at a time through UM_ADDMENUITEM in a list box and
 * sends the pick to the current game mode. AddPiece numbers every piece but may give it no row, so
 * m_rowLineNo runs parallel to the list rows and turns the selected row back into a piece number.
 * OK and cancel come in as UM_COMMAND and end in Choose and Cancel, which both answer with
 * m_npcId, so UM_SETNAID has to arrive before the answer.
 */
#include "wnd/social/UIChooseWnd.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "platform/time/Clock.h"
#include "session/ItemInfo.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIListBox.h"
#include "wnd/social/UISayDialogWnd.h"

namespace {

constexpr char kItemLink[] = "^nItemID^";

void ToGameMode(int message, std::intptr_t a, std::intptr_t b) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(message, a, b, 0);
}

}  // namespace

void UIChooseWnd::OnCreate(int w, int h) {
    m_menuList = new UIListBox;
    m_menuList->Create(12, 26, std::max(w - 24, 20), std::max(h - 55, 30), 0);
    m_menuList->m_backColor[0] = m_menuList->m_backColor[1] = m_menuList->m_backColor[2] = 240;
    m_menuList->SetId(ID_OK);
    AddChild(m_menuList);
    AddLoginButton(this, "btn_ok", w - 92, h - 24, ID_OK);
    AddLoginButton(this, "btn_cancel", w - 46, h - 24, ID_CANCEL);
    m_defOkId = ID_OK;
}

void UIChooseWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

void UIChooseWnd::AddPiece(const char* text) {
    // Counts before any filter, so a piece without a row still uses up its number: if the second
    // of three is dropped, m_rowLineNo holds 0 and 2, and the last row answers 3.
    ++m_lineNo;
    if (m_lineNo + 1 > kLastChoice) return;
    const char* notEquipped = GetMsgString(666);
    if (notEquipped && *notEquipped && std::strstr(text, notEquipped)) return;
    std::string row = text;
    const std::size_t linkLength = sizeof kItemLink - 1;
    if (std::strncmp(text, kItemLink, linkLength) == 0 && std::isdigit(static_cast<unsigned char>(text[linkLength]))) {
        // Digits past what an id holds make no id of their own.
        long long id = 0;
        // Stops once the value has passed 0x7fffffff, so a long run of digits cannot overflow id.
        for (const char* p = text + linkLength; std::isdigit(static_cast<unsigned char>(*p)) && id <= 0x7fffffff; ++p)
            id = id * 10 + (*p - '0');
        // The name replaces the whole piece, text after the digits too; an id out of range leaves
        // an empty row that keeps its number.
        row.clear();
        if (id > 0 && id <= 0x7fffffff) {
            ItemInfo item;
            item.SetItemId(static_cast<int>(id));
            row = item.GetIdentifiedName();
        }
    }
    m_menuList->AddItem(row.c_str());
    m_menuList->UpdateScrollBar();
    m_rowLineNo.push_back(m_lineNo);
    Invalidate();
}

void UIChooseWnd::Choose() {
    const std::uint32_t now = NowMs();
    if (now - g_npcDialogClickTime < UISayDialogWnd::kClickGuardMs) return;
    // A click that gets past the guard restarts it, even if no row turns out to be selected.
    g_npcDialogClickTime = now;
    // With no rows there is nothing to pick, so OK acts as cancel.
    if (m_rowLineNo.empty()) {
        SendMsg(this, UM_COMMAND, ID_CANCEL, 0, 0);
        return;
    }
    const int row = m_menuList->m_curSel;
    if (row < 0 || row >= static_cast<int>(m_rowLineNo.size())) return;
    ToGameMode(MM_REQ_PKT_00B8, m_rowLineNo[static_cast<std::size_t>(row)] + 1, m_npcId);
    // The answer goes out first, since it reads m_rowLineNo and m_npcId from the window being
    // deleted.
    windowMgr.DeleteWindow(WID_CHOOSE);
}

void UIChooseWnd::Cancel() {
    ToGameMode(MM_REQ_PKT_00B8, -1, m_npcId);
    ToGameMode(MM_CLOSE_TRADE_WNDS, 0, 0);
}

std::intptr_t UIChooseWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                   std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK) Choose();
        else if (a == ID_CANCEL) Cancel();
        return 0;
    case UM_SELPREV:
    case UM_SELNEXT:
        return m_menuList->SendMsg(this, message, 0, 0, 0);
    case UM_ADDMENUITEM:
        if (a) AddPiece(reinterpret_cast<const char*>(a));
        return 0;
    case UM_SETNAID:
        m_npcId = static_cast<int>(a);
        return 0;
    default:
        return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
