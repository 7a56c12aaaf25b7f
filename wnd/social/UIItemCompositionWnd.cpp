/*
 * Adapts the identify list to a request that needs two inventory indexes. UM_SETCARD stores the
 * card's index, and AnswerOk sends it after the index of the chosen row; a pair of -1 means
 * refusal.
 */
#include "wnd/social/UIItemCompositionWnd.h"

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "session/WindowId.h"
#include "wnd/item/ItemWndSupport.h"

using item_wnd::SendModeMsg;

void UIItemCompositionWnd::OnCreate(int w, int h) {
    UIItemIdentifyWnd::OnCreate(w, h);
    // The base OnCreate sets its own title, so this line has to follow it.
    m_title = GetMsgString(522);
}

int UIItemCompositionWnd::ListId() const { return WID_ITEMCOMPOSITION; }

void UIItemCompositionWnd::AnswerOk() {
    if (m_selected < 0) return;
    // A selection whose row no longer exists is answered like a cancel. With nothing selected, the
    // list stays open.
    if (HasEntry(m_selected))
        SendModeMsg(MM_REQ_PKT_017C, m_items[static_cast<std::size_t>(m_selected)].m_itemIndex, m_cardIndex);
    else
        SendModeMsg(MM_REQ_PKT_017C, -1, -1);
    Close();
}

void UIItemCompositionWnd::AnswerCancel() {
    SendModeMsg(MM_REQ_PKT_017C, -1, -1);
    Close();
}

std::intptr_t UIItemCompositionWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                            std::intptr_t c, std::intptr_t d) {
    if (message != UM_SETCARD) return UIItemIdentifyWnd::SendMsg(sender, message, a, b, c, d);
    m_cardIndex = static_cast<int>(a);
    // With index 0 or an item not held, the title stays plain, though the index is still stored.
    if (m_cardIndex != 0 && g_session.HasInventoryItem(m_cardIndex)) {
        // "%s (" with the list's title, then the card's name: no text is used as a format.
        const std::string card = g_session.GetInventoryItem(m_cardIndex).GetDisplayName();
        m_title = std::string(GetMsgString(522)) + " (" + card + ")";
        Invalidate();
    }
    return 0;
}
