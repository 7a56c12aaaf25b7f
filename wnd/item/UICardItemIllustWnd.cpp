/*
 * Shows a card's picture under its name and works as a toggle. UM_SETCARDILLUST leads to
 * SwitchCard, which either stores the id text and picture path for the next OnDraw or deletes the
 * window. Until a card is accepted there is no picture, and the name line is fed with message 527.
 */
#include "wnd/item/UICardItemIllustWnd.h"

#include "app/config/MsgStringTable.h"
#include "session/ItemInfo.h"
#include "session/tables/ItemTables.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "wnd/item/DescribeWndSupport.h"

void UICardItemIllustWnd::OnCreate(int, int) {
    m_isIdentified = 0;
    m_cardIdText = GetMsgString(527);
    MakeCloseButton("");
}

void UICardItemIllustWnd::OnDraw() {
    DrawTitleBar(false, "");
    if (!m_pictureName.empty()) DrawBitmapByName(0, 17, m_pictureName.c_str(), false);
    ItemInfo card;
    // DrawItemName takes a record, so a temporary one is filled from the stored id text and flag
    // at each draw.
    card.m_itemName = m_cardIdText;
    card.m_isIdentified = m_isIdentified;
    DrawItemName(10, 3, card, 0, true);
}

void UICardItemIllustWnd::SwitchCard(const char* idText, bool identified) {
    m_isIdentified = identified ? 1 : 0;
    const int id = describe_wnd::IdOfText(idText);
    if (id == 0 || !IsCardItem(id) || m_cardIdText == idText) {
        windowMgr.DeleteWindow(WID_CARDITEMILLUST);
        return;
    }
    m_cardIdText = idText;
    const char* illust = GetCardTableEntry(id).illustName;
    // A null picture name counts as empty, since appending a null pointer to a std::string is
    // undefined.
    m_pictureName = std::string("유저인터페이스\\cardBmp\\") + (illust ? illust : "") + ".bmp";
    Invalidate();
    windowMgr.BringToTop(this);
}

std::intptr_t UICardItemIllustWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                           std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_CARDITEMILLUST);
        return 0;
    case UM_SETCARDILLUST: SwitchCard(reinterpret_cast<const char*>(a), b != 0); return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
