/*
 * Fits the identify list to three other kinds of rows by overriding its hooks. The first uses
 * inventory items and also updates the session, the second builds items from two-byte ids, and the
 * third keeps skill ids in a vector beside m_items. In the last two, a value sent by the opener
 * picks which request answers, so it must arrive before OK or cancel.
 */
#include "wnd/social/UIItemListWnds.h"

#include <cstdlib>
#include <cstring>

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "wnd/item/ItemWndSupport.h"

using item_wnd::SendModeMsg;

namespace {

// The item id of a list row: its id text read as decimal.
int RowItemId(const ItemInfo& item) { return static_cast<int>(std::strtol(item.m_itemName.c_str(), nullptr, 10)); }

}  // namespace

// Pet eggs.

int UIItemList90Wnd::ListId() const { return WID_ITEMLIST90; }

void UIItemList90Wnd::RefreshTitle() { m_title = GetMsgString(599); }

void UIItemList90Wnd::AnswerOk() {
    // Unlike the base list, a selection without a row leaves this window open.
    if (!HasEntry(m_selected)) return;
    // The chosen egg is the one whose pet comes out: the item windows hide it from now on.
    ItemInfo egg = m_items[static_cast<std::size_t>(m_selected)];
    // The flag is set on a copy, so it reaches the session only through the update that follows.
    egg.m_isDamaged = 1;
    g_session.UpdateInventoryItem(egg);
    g_session.m_petEggIndex = egg.m_itemIndex;
    // An open inventory window must be redrawn to show the change; a closed one is skipped.
    if (UIWindow* inventory = windowMgr.GetWindow(WID_ITEM)) inventory->Invalidate();
    SendModeMsg(MM_REQ_ITEMLIST_01A7, egg.m_itemIndex);
    Close();
}

// Cancelling sends no request here, unlike in the base list.
void UIItemList90Wnd::AnswerCancel() { Close(); }

// Items by id.

int UIItemList94Wnd::ListId() const { return WID_ITEMLIST94; }

void UIItemList94Wnd::RefreshTitle() { m_title = "LIST"; }

void UIItemList94Wnd::AddEntry(std::intptr_t a, std::intptr_t) {
    if (!a) return;
    unsigned char bytes[2];
    std::memcpy(bytes, reinterpret_cast<const void*>(a), sizeof bytes);
    ItemInfo item;
    // The low byte comes first: bytes F5 01 give 0x01F5, item 501. Copying bytes avoids any
    // alignment demand on the pointer.
    item.SetItemId(bytes[0] | bytes[1] << 8);
    m_items.push_back(item);
}

// The base reads this argument as a pointer to a placement record; here it is a number whose low
// 16 bits are kept as signed, so 0xFFFF becomes -1.
void UIItemList94Wnd::TakeWndInfo(std::intptr_t a) { m_listType = static_cast<std::int16_t>(a & 0xFFFF); }

void UIItemList94Wnd::AnswerOk() {
    if (!HasEntry(m_selected)) return;
    const int id = RowItemId(m_items[static_cast<std::size_t>(m_selected)]);
    if (m_listType == 2) SendModeMsg(MM_REQ_ITEMLIST_01AE, id);
    else SendModeMsg(MM_REQ_ITEMLIST_025B, id, m_listType);
    Close();
}

void UIItemList94Wnd::AnswerCancel() {
    // Cancel must pick its request by the same test as OK; -1 takes the place of the item id.
    if (m_listType == 2) SendModeMsg(MM_REQ_ITEMLIST_01AE, -1);
    else SendModeMsg(MM_REQ_ITEMLIST_025B, -1, m_listType);
    Close();
}

// Spells by skill id.

void UIItemList99Wnd::OnCreate(int w, int h) {
    UIItemIdentifyWnd::OnCreate(w, h);
    m_title = GetMsgString(697);
}

int UIItemList99Wnd::ListId() const { return WID_ITEMLIST99; }

void UIItemList99Wnd::AddEntry(std::intptr_t a, std::intptr_t) {
    m_skillIds.push_back(static_cast<int>(a));
    // The blank item keeps m_items as long as m_skillIds, because the base counts rows, scrolls
    // and hit-tests by m_items alone.
    m_items.emplace_back();
}

void UIItemList99Wnd::DrawEntry(int entry, int y) {
    if (entry >= static_cast<int>(m_skillIds.size())) return;
    const int skillId = m_skillIds[static_cast<std::size_t>(entry)];
    SkillInfo skill;
    skill.m_skillId = skillId;
    char icon[CSession::kPathSize];
    MakeItemIconPath(skill.GetIdName().c_str(), icon);
    DrawBitmapByName(8, y, icon, true);
    TextOut(40, y + 4, GetSkillNameFromScript(skillId).c_str(), 0, 0, 12, 0x000000);
}

void UIItemList99Wnd::AnswerOk() {
    // The answer comes from m_skillIds, so the bound is checked against that vector.
    if (m_selected < 0 || m_selected >= static_cast<int>(m_skillIds.size())) return;
    const int skillId = m_skillIds[static_cast<std::size_t>(m_selected)];
    // A zero parameter selects the request without it; any other value is sent along.
    if (m_listParam == 0) SendModeMsg(MM_REQ_ITEMLIST_01CE, skillId);
    else SendModeMsg(MM_REQ_ITEMLIST_0443, skillId, m_listParam);
    Close();
}

void UIItemList99Wnd::AnswerCancel() {
    // Refusal is skill id 0 here, not the -1 of the item lists.
    if (m_listParam == 0) SendModeMsg(MM_REQ_ITEMLIST_01CE, 0);
    else SendModeMsg(MM_REQ_ITEMLIST_0443, 0, m_listParam);
    Close();
}

std::intptr_t UIItemList99Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    if (message == UM_ADDMENUITEM) {
        // Only the low 16 bits count, read as signed.
        m_listParam = static_cast<std::int16_t>(a & 0xFFFF);
        return 0;
    }
    // The rows and the ids stay side by side: a list made anew each time is never emptied.
    if (message == UM_CLEARLIST) return 0;
    return UIItemIdentifyWnd::SendMsg(sender, message, a, b, c, d);
}
