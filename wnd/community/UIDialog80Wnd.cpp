/*
 * Asks the player to confirm making an item and, when TakesMaterials holds, collects up to three
 * extra materials by drag and drop. A dropped material leaves the session's inventory at once and
 * lives in m_materials until it is returned or the dialog ends. OK sends the item id with the
 * material names, while cancel sends id 0 and puts the materials back. Requests and drag messages
 * go through the current mode, which can hand a single material back with UM_RETURNMATERIAL.
 */
#include "wnd/community/UIDialog80Wnd.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "game/GameMode.h"
#include "session/GameModeRecords.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "session/Session.h"
#include "session/tables/ItemTables.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIButton.h"

namespace {

constexpr int kDragInventory = 1;

int BitmapHeight(const char* name) {
    int w = 0, h = 0;
    MeasureBitmap(name, true, &w, &h);
    return h;
}

bool IsStone(int id) { return id >= 994 && id <= 997; }

// Does nothing without a current mode. Some callers pass addresses of local objects, which are
// valid just for the length of the call.
void ToMode(int message, std::intptr_t a = 0, std::intptr_t b = 0) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(message, a, b, 0);
}

void RefreshInventory() {
    if (UIWindow* items = windowMgr.GetWindow(WID_ITEM)) items->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
}

}  // namespace

void UIDialog80Wnd::OnCreate(int w, int h) {
    AddLoginButton(this, "btn_ok", w - 91, h - 24, ID_OK);
    AddLoginButton(this, "btn_cancel", w - 46, h - 24, ID_CANCEL);
    m_defOkId = ID_OK;
    m_defCancelId = ID_CANCEL;
}

// The bounds are exclusive: in a window 150 high the slots take y 95 to 117, with x 4 to 34 for
// the first and 36 to 66 for the second. Column 35 between them hits nothing.
int UIDialog80Wnd::SlotAt(int x, int y) const {
    if (!TakesMaterials() || y <= m_h - 56 || y >= m_h - 32) return -1;
    for (int k = 0; k < 3; ++k)
        if (x > 3 + 32 * k && x < 35 + 32 * k) return k;
    return -1;
}

// The drop position is ignored; the material goes into the first free slot.
void UIDialog80Wnd::DragAndDrop(int, int, const DragInfo* info) {
    if (TakesMaterials() && info && info->m_dragType == kDragInventory) {
        bool stoneIn = false;
        ItemInfo* empty = nullptr;
        for (ItemInfo& slot : m_materials) {
            if (slot.m_itemIndex != 0 && IsStone(slot.GetItemId())) stoneIn = true;
            if (slot.m_itemIndex == 0 && !empty) empty = &slot;
        }
        if (empty && g_session.HasInventoryItem(info->m_dragIndex)) {
            // Taken by value, so the copy stays intact when DecItem changes the inventory.
            const ItemInfo item = g_session.GetInventoryItem(info->m_dragIndex);
            const int id = item.GetItemId();
            // Allows one stone in all, whatever its kind, but item 1000 in several slots. With a
            // 995 in place, a 996 is refused and a 1000 still goes in.
            if ((IsStone(id) || id == 1000) && !(IsStone(id) && stoneIn)) {
                empty->CopyFrom(item);
                // The copied entry may be a whole stack, but one piece is taken from the
                // inventory, so the slot must count one.
                empty->m_num = 1;
                g_session.DecItem(item.m_itemIndex, 1);
                RefreshInventory();
                Invalidate();
            }
        }
    }
    // Reached on refused drops as well, so the mode is told to end the drag either way.
    ToMode(MM_CANCEL_DRAG);
}

void UIDialog80Wnd::OnLBtnDown(int x, int y) {
    const int slot = SlotAt(x, y);
    if (slot >= 0 && m_materials[slot].m_itemIndex != 0) {
        // A copy, because a UM_RETURNMATERIAL that arrives while the mode handles this call resets
        // the slot and its name.
        const std::string name = m_materials[slot].m_itemName;
        ToMode(MM_ID_134, reinterpret_cast<std::intptr_t>(name.c_str()));
        return;
    }
    UIFrameWnd::OnLBtnDown(x, y);
}

void UIDialog80Wnd::OnDraw() {
    DrawTitleBar(false, nullptr);
    DrawBackground(17, nullptr);
    DrawButtonBar(2, 1);
    if (TakesMaterials()) {
        const int y = m_h - BitmapHeight("유저인터페이스\\basic_interface\\btnbar_right2.bmp") - 32;
        for (int k = 0; k < 3; ++k) {
            DrawItemSlot(4 + 32 * k, y);
            if (m_materials[k].m_itemIndex != 0) DrawItemIcon(8 + 32 * k, y + 4, m_materials[k], true);
        }
    }
    ItemInfo making;
    making.SetItemId(m_itemId);
    making.m_isIdentified = 1;
    // The returned width places the message text directly behind the item name.
    int width = DrawItemName(16, 2, making, 0, false);
    TextOutWithShadow(16 + width, 2, GetMsgString(426), 0, 0, 0xFFFFFF, 0, 12);
    width = DrawItemName(16, 22, making, 0, false);
    TextOut(16 + width, 22, GetMsgString(427), 0, 0, 12, 0);
    int k = 0;
    // Lines are 20 apart from y 42, so the third is at 82. A null line still takes up its row.
    for (const char* line : GetMetalProcessEntry(m_itemId)) TextOut(16, 42 + 20 * k++, line ? line : "", 0, 0, 12, 0);
}

void UIDialog80Wnd::Request(int itemId) {
    ItemMakeRecord record;
    // Points into the slots' own strings, so the slots must stay unchanged until the mode has
    // handled the request. An empty slot is passed as null.
    for (int k = 0; k < 3; ++k)
        record.materials[k] = m_materials[k].m_itemIndex != 0 ? m_materials[k].m_itemName.c_str() : nullptr;
    ToMode(MM_REQ_PKT_018E, itemId, reinterpret_cast<std::intptr_t>(&record));
}

std::intptr_t UIDialog80Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_SETITEM:
        m_itemId = static_cast<std::int32_t>(a);
        Invalidate();
        return 0;
    case UM_RETURNMATERIAL: {
        const char* name = reinterpret_cast<const char*>(a);
        if (!name) return 0;
        // Searches from the last slot and stops at the first match, so one piece goes back per
        // message: with the same item in slots 0 and 2, slot 2 is emptied.
        for (int k = 2; k >= 0; --k) {
            if (m_materials[k].m_itemIndex == 0 || m_materials[k].m_itemName != name) continue;
            g_session.AddInventoryItem(m_materials[k]);
            m_materials[k] = ItemInfo();
            Invalidate();
            break;
        }
        return 0;
    }
    case UM_COMMAND:
        if (a == ID_OK) {
            // The materials are not given back here; they already left the session's inventory
            // when they were dropped in.
            Request(m_itemId);
            windowMgr.DeleteWindow(WID_DIALOG80);
        } else if (a == ID_CANCEL) {
            // Sent before the slots are emptied, so the record still names the materials. The
            // window is deleted last, after its members have been used.
            Request(0);
            for (ItemInfo& slot : m_materials) {
                if (slot.m_itemIndex != 0) g_session.AddInventoryItem(slot);
                slot = ItemInfo();
            }
            RefreshInventory();
            windowMgr.DeleteWindow(WID_DIALOG80);
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
