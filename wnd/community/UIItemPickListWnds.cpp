/*
 * Fills a list box with item names and turns the chosen row into an answer for the game mode or
 * into another window. The base class owns the controls and the OK and cancel flow; the derived
 * classes decide what a row keeps and what is sent. Rows are joined by position: row i of the list
 * box, m_itemIds[i] and, where present, m_entryIndexes[i] belong to one item, so they must grow
 * together. OnCreate has to run before a row is added, as it makes the list box.
 */
#include "wnd/community/UIItemPickListWnds.h"

#include <algorithm>
#include <iterator>

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/GameModeRecords.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "session/ItemInfo.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIListBox.h"

namespace {

constexpr int UM_SETITEM = 40;

void ToMode(int message, std::intptr_t a, std::intptr_t b = 0) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(message, a, b, 0);
}

}  // namespace

void UIItemPickListWnd::OnCreate(int w, int h) {
    m_itemList = new UIListBox;
    m_itemList->Create(12, 22, w - 24, h - 55, 0);
    SetRgb(m_itemList->m_backColor, 240, 240, 240);
    // The list carries OK's id, so a command it sends under that id takes the same path as the
    // button.
    m_itemList->m_id = ID_OK;
    // No row is chosen at first, so OK does nothing until one is.
    m_itemList->m_curSel = -1;
    AddChild(m_itemList);
    AddLoginButton(this, "btn_ok", w - 91, h - 24, ID_OK);
    AddLoginButton(this, "btn_cancel", w - 46, h - 24, ID_CANCEL);
    m_defOkId = ID_OK;
    m_defCancelId = ID_CANCEL;
}

// The item is marked identified before its display name is asked for.
void UIItemPickListWnd::AddNamedRow(int itemId) {
    ItemInfo item;
    item.SetItemId(itemId);
    item.m_isIdentified = 1;
    m_itemIds.push_back(itemId);
    m_itemList->AddItem(item.GetDisplayName().c_str());
    m_itemList->Invalidate();
}

void UIItemPickListWnd::OnDraw() {
    DrawTitleBar(true, GetMsgString(m_titleText));
    DrawBackground(17, nullptr);
    DrawButtonBar(2, 1);
}

std::intptr_t UIItemPickListWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                         std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_ADDITEM: AddRow(a, b); return 0;
    case UM_SELPREV:
    case UM_SELNEXT: return m_itemList->SendMsg(sender, message, a, b, c, d);
    case UM_COMMAND:
        if (a == ID_OK) {
            // An empty list answers -1 and closes; a filled list with no chosen row stays open.
            if (m_itemList->RowCount() == 0) {
                Answer(-1);
            } else {
                const int row = m_itemList->m_curSel;
                if (row < 0 || row >= m_itemList->RowCount()) return 0;
                Answer(row);
            }
            // Deleted only after Answer, which may pass a pointer into this window's rows or read
            // its position.
            windowMgr.DeleteWindow(WindowId());
        } else if (a == ID_CANCEL) {
            Cancel();
            windowMgr.DeleteWindow(WindowId());
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIOkCancel107Wnd::AddRow(std::intptr_t a, std::intptr_t) {
    if (!a) return;
    const auto* entry = reinterpret_cast<const std::uint8_t*>(a);
    m_entries.emplace_back(entry, entry + kEntrySize);
    // Both numbers are little-endian: bytes 05 01 give 0x0105 = 261. The index is signed, so FF FF
    // gives -1, while the item id stays unsigned.
    m_entryIndexes.push_back(static_cast<std::int16_t>(entry[0] | entry[1] << 8));
    AddNamedRow(entry[2] | entry[3] << 8);
}

// Finds the stored entry by its index, the first match winning, and sends a pointer to its bytes.
// That memory belongs to this window, so it lasts only as long as the window does. -1 stands for
// no choice, as in Cancel.
void UIOkCancel107Wnd::Answer(int row) {
    if (row < 0 || row >= static_cast<int>(m_entryIndexes.size())) return ToMode(MM_REQ_PKT_01FD, -1);
    const std::int32_t index = m_entryIndexes[static_cast<std::size_t>(row)];
    for (const auto& entry : m_entries)
        if (static_cast<std::int16_t>(entry[0] | entry[1] << 8) == index)
            return ToMode(MM_REQ_PKT_01FD, reinterpret_cast<std::intptr_t>(entry.data()));
}

void UIOkCancel107Wnd::Cancel() { ToMode(MM_REQ_PKT_01FD, -1); }
int UIOkCancel107Wnd::WindowId() const { return WID_OKCANCEL107; }

// Here a is the item id and b the index sent back when the row is chosen.
void UIOkCancel111Wnd::AddRow(std::intptr_t a, std::intptr_t b) {
    m_entryIndexes.push_back(static_cast<std::int32_t>(b));
    AddNamedRow(static_cast<int>(a));
}

void UIOkCancel111Wnd::Answer(int row) {
    if (row < 0 || row >= static_cast<int>(m_entryIndexes.size())) return ToMode(MM_REQ_PKT_0222, -1);
    ToMode(MM_REQ_PKT_0222, m_entryIndexes[static_cast<std::size_t>(row)]);
}

void UIOkCancel111Wnd::Cancel() { ToMode(MM_REQ_PKT_0222, -1); }
int UIOkCancel111Wnd::WindowId() const { return WID_OKCANCEL111; }

void UIDialog79Wnd::AddRow(std::intptr_t a, std::intptr_t) { AddNamedRow(static_cast<int>(a)); }

// Sends nothing to the mode: the chosen item id goes to the manufacture window, which takes over
// this list's place on screen. The base class then deletes the list.
void UIDialog79Wnd::Answer(int row) {
    if (row < 0 || row >= static_cast<int>(m_itemIds.size())) return;
    UIWindow* making = windowMgr.MakeWindow(WID_DIALOG80);
    if (!making) return;
    making->SendMsg(this, UM_SETITEM, m_itemIds[static_cast<std::size_t>(row)], 0, 0);
    making->Move(m_x, m_y);
}

void UIDialog79Wnd::Cancel() {
    // A default record stands for no item. It lives on the stack, so its address holds only during
    // the call.
    const ItemMakeRecord none;
    ToMode(MM_REQ_PKT_018E, 0, reinterpret_cast<std::intptr_t>(&none));
}

int UIDialog79Wnd::WindowId() const { return WID_DIALOG79; }
