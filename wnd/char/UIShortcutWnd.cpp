/*
 * Draws and runs the shortcut bar. The session holds the real slots; Refresh builds m_slots from
 * them, and drawing, tool-tips, drags and use read that copy, so each change made by a drop goes
 * to the session first and is followed by Refresh. HitTest turns a point into a slot and also
 * writes the hover fields and the session's shortcut page, which several callers read right after
 * it. Double clicks post kUseShortcut with a column and a row, and UseSlot then sends the fitting
 * request to the game mode. The window's height follows m_shownRows through FitRows.
 */
#include "wnd/char/UIShortcutWnd.h"

#include <algorithm>
#include <cstdio>

#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "engine/device/BitmapRes.h"
#include "engine/input/Mouse.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIResizer.h"
#include "wnd/char/CharWndSupport.h"
#include "wnd/char/ShortcutSlotDraw.h"
#include "wnd/item/ItemWndSupport.h"

using item_wnd::MsgText;
using item_wnd::ShowItemDescription;

namespace {

enum : int { kItem = 0, kSkill = 1 };
enum : int { kShowInfo = 61, kSetItemInfo = 24, kManner = 4, kAmmunitionSlot = 15, kOpenBoxText = 1226 };
enum : int { kItemToolTipText = 184 };
constexpr std::uint32_t kAmmunitionWorn = 0x8000;
constexpr std::uint32_t kHoverBox = 0xB4FFB4, kBlack = 0x000000;
const char kSlotBack[] = "유저인터페이스\\basic_interface\\shortitem_bg.bmp";
const char kMissingIcon[] = "유저인터페이스\\item\\am_berserkpitcher.bmp";

// Item types a slot takes: always, or only for items that can be worn.
bool AcceptsItem(const ItemInfo& item) {
    switch (item.m_itemType) {
    case 0: case 1: case 2: case 10: case 16: case 17: case 19: return true;
    case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: return item.m_location != 0;
    default: return false;
    }
}

// A skill a slot can hold and use: known, learned and with an SP cost.
bool IsUsableSkill(const SkillInfo& skill) { return skill.m_isValid != 0 && skill.m_level != 0 && skill.m_spCost != 0; }

// The three sources are asked in order and the first valid entry wins. The result may still be
// invalid, so callers have to test it.
SkillInfo OwnedSkill(int id) {
    SkillInfo skill = g_session.GetSkill(id);
    if (!skill.m_isValid) skill = g_session.GetHomunSkill(id);
    if (!skill.m_isValid) skill = g_session.GetMerSkill(id);
    return skill;
}

// Window position of a slot's picture, past the border: column 2 is at 5 + 29 * 2 = 63.
int SlotX(int column) { return 5 + UIShortcutWnd::kColumnWidth * column; }
int SlotY(int row) { return 4 + UIShortcutWnd::kRowHeight * row; }

}  // namespace

void UIShortcutWnd::OnCreate(int w, int h) {
    if (UIBitmapButton* close = MakeCloseButton("F12")) close->Move(w - 10, 0);
    for (ShortcutSlot& slot : m_slots) slot = ShortcutSlot{};
    m_resizer = new UIResizer;
    m_resizer->SetDirection(UIResizer::kRightBottom);
    m_resizer->SetBitmap("유저인터페이스\\btn_resize.bmp");
    m_resizer->SetColors(static_cast<int>(0xFFFF00FF), static_cast<int>(0xFFFF00FF));
    m_resizer->Create(14, 14);
    m_resizer->Move(w - 15, h - 15);
    AddChild(m_resizer);
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

// A hidden bar must not stay among the snap rectangles, or other windows would still snap to it.
// On showing, the copies are built again before the bar is drawn.
void UIShortcutWnd::SetShow(int show) {
    UIRecordFrameWnd::SetShow(show);
    if (!show) {
        windowMgr.RemoveSnapRect(this);
        return;
    }
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
    Invalidate();
    windowMgr.UpdateSnapRect(this);
}

// Example with two rows shown: the point (100, 40) gives row 36 / 33 = 1 and column 96 / 29 = 3,
// so slot 1 * 9 + 3 = 12. The last pixels of each row and column are gaps and give -1: in column 3
// that is x above 117. The hover fields are cleared first, so every -1 leaves no slot marked.
int UIShortcutWnd::HitTest(int x, int y) {
    m_hoverColumn = m_hoverRow = -1;
    if (y <= 3 || y >= m_shownRows * kRowHeight || x <= 3 || x >= 262) return -1;
    const int row = (y - 4) / kRowHeight;
    // Set before the gap tests, so the page can change even when the result is -1.
    g_session.m_shortcutPage = row;
    if (y > row * kRowHeight + 30) return -1;
    const int column = (x - 4) / kColumnWidth;
    if (x > column * kColumnWidth + 30) return -1;
    m_hoverRow = row;
    m_hoverColumn = column;
    return g_session.m_shortcutPage * kColumns + column;
}

// Each copy is emptied first, so an entry that fails a test shows as an empty slot. The session's
// slot is left alone, and the entry comes back on a later refresh once it is usable again.
void UIShortcutWnd::Refresh() {
    for (int i = 0; i < kSlots; ++i) {
        const ShortcutSlot stored = g_session.m_shortcutSlots[i];
        ShortcutSlot& copy = m_slots[i];
        copy = ShortcutSlot{};
        const int id = static_cast<std::int32_t>(stored.id);
        if (id == 0) continue;
        if (stored.kind == kSkill) {
            const SkillInfo skill = OwnedSkill(id);
            if (!IsUsableSkill(skill)) continue;
            // With a use level set for the skill, the slot's stored level counts; otherwise the
            // learned one does. Stored 3 and learned 10 gives 3 in the first case and 10 in the
            // second.
            const int level = g_session.GetSkillUseLevel(id) != 0 ? static_cast<std::int16_t>(stored.level) : skill.m_level;
            copy = ShortcutSlot{kSkill, static_cast<std::uint32_t>(skill.m_skillId), static_cast<std::uint16_t>(level)};
        } else if (stored.kind == kItem) {
            const ItemInfo item = g_session.GetInventoryItemById(id);
            if (item.m_itemIndex != 0 && item.m_isIdentified) copy = ShortcutSlot{kItem, stored.id, 0};
        }
    }
    Invalidate();
}

void UIShortcutWnd::OnProcess() {
    int x = g_mouse.GetX(), y = g_mouse.GetY(), gx = 0, gy = 0;
    // Starting from (0, 0) this yields the window's own origin on the screen, which turns the
    // mouse position into a window point for HitTest.
    GetGlobalCoor(&gx, &gy);
    HitTest(x - gx, y - gy);
    Invalidate();
}

void UIShortcutWnd::OnDraw() {
    for (int r = 0; r < m_shownRows; ++r) DrawBitmapByName(0, kRowHeight * r, kSlotBack, false);
    if (m_hoverColumn >= 0 && m_hoverRow >= 0)
        DrawBox(m_hoverColumn * kColumnWidth + 5, g_session.m_shortcutPage * kRowHeight + 5, 24, 24, kHoverBox);
    char text[16];
    for (int r = 0; r < m_shownRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            charwnd::DrawShortcutSlot(this, m_slots[r * kColumns + c], SlotX(c), SlotY(r), kMissingIcon);
        }
    for (int r = 0; r < m_shownRows; ++r) {
        std::snprintf(text, sizeof text, "%d", r + 1);
        TextOut(m_w - 13, kRowHeight * r + 12, text, 0, 0, 12, kBlack);
    }
}

void UIShortcutWnd::OnLBtnDown(int x, int y) {
    // The border and the strip with the row numbers belong to the frame; only presses between them
    // can start a slot drag.
    if (x >= 265 || x < 4 || y < 4) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int slot = HitTest(x, y);
    if (slot >= 0) BeginDrag(slot);
}

// Drags the copy, so an entry that Refresh dropped cannot be picked up. A skill takes its slot
// number along, and an item goes with its whole count.
void UIShortcutWnd::BeginDrag(int slot) {
    CGameMode* game = g_modeMgr.GetGameMode();
    const ShortcutSlot& entry = m_slots[slot];
    const int id = static_cast<std::int32_t>(entry.id);
    if (!game || id == 0) return;
    if (entry.kind == kSkill) {
        const SkillInfo skill = GetAnySkill(id);
        if (IsUsableSkill(skill))
            game->BeginSkillDrag(kFromShortcut, skill.m_skillId, skill.m_skillName.c_str(),
                                 static_cast<std::int16_t>(entry.level), slot);
        return;
    }
    const ItemInfo item = g_session.GetInventoryItemById(id);
    if (item.m_itemIndex != 0) game->BeginItemDrag(kFromShortcut, item, item.m_num, -1);
}

void UIShortcutWnd::OnLBtnDblClk(int x, int y) {
    const int slot = HitTest(x, y);
    // Takes the same way as the hot keys. HitTest has just set the page to the slot's row, so slot
    // 12 is sent as column 3, row 1, and SendMsg puts 12 together again.
    if (slot >= 0) SendMsg(this, kUseShortcut, slot % kColumns, g_session.m_shortcutPage, 0);
}

void UIShortcutWnd::OnLBtnUp(int x, int y) { UIFrameWnd::OnLBtnUp(x, y); }

std::string UIShortcutWnd::ToolTipText(int slot) const {
    std::string key;
    const HotKeyInfo hotKey = g_session.GetHotKey(0, slot);
    // Asked before the range check, so a slot outside the bar still gives the key text alone.
    if (!hotKey.secondText.empty()) key = hotKey.firstText;
    if (slot < 0 || slot >= kSlots) return key;
    const ShortcutSlot& entry = m_slots[slot];
    const int id = static_cast<std::int32_t>(entry.id);
    if (id == 0) return key;
    if (entry.kind == kSkill) {
        const SkillInfo skill = GetAnySkill(id);
        const int level = static_cast<std::int16_t>(entry.level);
        int sp = skill.GetLevelSpAmount(level);
        // No cost for this level means the skill's general SP cost is shown.
        if (sp == 0) sp = skill.m_spCost;
        char text[256];
        std::snprintf(text, sizeof text,
                      CSession::IsSpPercentSkill(id) ? "%s %s Use Lv %d (Sp : %d%%)" : "%s %s Use Lv %d (Sp : %d)",
                      key.c_str(), skill.GetName().c_str(), level, sp);
        return text;
    }
    const ItemInfo item = g_session.GetInventoryItemById(id);
    return MsgText(kItemToolTipText, {key, item.GetDisplayName(), item.m_num});
}

void UIShortcutWnd::OnMouseHover(int x, int y) {
    const int oldColumn = m_hoverColumn;
    HitTest(x, y);
    if (m_hoverColumn != oldColumn) Invalidate();
    if (m_hoverColumn < 0 || m_hoverRow < 0) return;
    const int slot = g_session.m_shortcutPage * kColumns + m_hoverColumn;
    // The balloon's height is fixed above the window, whichever row is hovered.
    charwnd::ShowBalloonAt(this, ToolTipText(slot).c_str(), m_hoverColumn * kColumnWidth + 4, -17, 0xFFFFFFFF);
}

void UIShortcutWnd::OnRBtnDown(int x, int y) {
    if (x < 4 || x > 264) return;
    const int slot = HitTest(x, y);
    if (slot >= 0) ShowDescription(slot, x, y);
}

void UIShortcutWnd::ShowDescription(int slot, int x, int y) {
    const ShortcutSlot& entry = m_slots[slot];
    const int id = static_cast<std::int32_t>(entry.id);
    if (id == 0) return;
    if (entry.kind == kSkill) {
        UIWindow* description = windowMgr.MakeWindow(WID_SKILLDESCRIBE);
        if (!description) return;
        description->SendMsg(this, kShowInfo, id, 0, 0, 0);
        // Starts 24 pixels right of the click in window coordinates; GetGlobalCoor turns that into
        // the screen position Move needs.
        int gx = x + 24, gy = y;
        GetGlobalCoor(&gx, &gy);
        description->Move(gx, gy);
        return;
    }
    const ItemInfo item = g_session.GetInventoryItemById(id);
    if (item.m_itemIndex != 0) ShowItemDescription(item);
}

// Looks the skill or item up again by id rather than relying on the last Refresh, so an entry lost
// since then does nothing.
void UIShortcutWnd::UseSlot(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    const ShortcutSlot& entry = m_slots[slot];
    const int id = static_cast<std::int32_t>(entry.id);
    if (entry.kind == kSkill) {
        const SkillInfo skill = GetAnySkill(id);
        if (!skill.m_isValid || skill.m_level == 0) return;
        // The message carries the address of a local, which is valid only until this method
        // returns.
        charwnd::SendToMode(MM_ID_113, reinterpret_cast<std::intptr_t>(&skill), static_cast<std::int16_t>(entry.level), 0);
        return;
    }
    if (id == 0) return;
    const ItemInfo item = g_session.GetInventoryItemById(id);
    if (item.m_itemIndex == 0) return;
    const std::intptr_t index = item.m_itemIndex, location = static_cast<std::intptr_t>(item.m_location);
    switch (item.m_itemType) {
    case 0: case 1: case 2: charwnd::SendToMode(MM_USE_ITEM, index); return;
    case 10: case 16: case 17: case 19:
        if (item.m_wearState != kAmmunitionWorn) return;
        charwnd::SendToMode(MM_TAKEOFF_EQUIP, kAmmunitionSlot);
        charwnd::SendToMode(MM_WEAR_EQUIP_ARROW, index, location);
        return;
    case 18:
        // A negative value of this status blocks the use. Otherwise the item is sent only after
        // the player answers yes.
        if (g_session.GetStatusValue(kManner) < 0) return;
        if (windowMgr.ErrorMsg(MsgText(kOpenBoxText, {item.GetDisplayName()}).c_str(), 2, 1, 0, 0, "message") == ID_YES)
            charwnd::SendToMode(MM_USE_ITEM, index);
        return;
    default:
        // Only an identified item that has a place to be worn and is not worn yet is put on.
        if (item.m_location != 0 && item.m_wearState == 0 && item.m_isIdentified)
            charwnd::SendToMode(MM_WEAR_EQUIP, index, location);
        return;
    }
}

// A skill's m_dragIndex is its id, while an item's is its inventory index; the slot stores the
// item id instead. Unsuitable skills and items leave the slots unchanged, and every drop with a
// record ends by cancelling the drag.
void UIShortcutWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info) return UIWindow::DragAndDrop(x, y, info);
    const int target = HitTest(x, y);
    if (info->m_dragIsSkill) {
        const SkillInfo skill = GetAnySkill(info->m_dragIndex);
        if (target >= 0) {
            if (IsUsableSkill(skill)) {
                g_session.SetShortcutSlot(kSkill, info->m_dragIndex, info->m_dragSkillLevel, target);
                Refresh();
            }
        } else if (info->m_dragType == kFromShortcut && info->m_dragSlot >= 0) {
            // Dragged off a slot and let go where no slot is: id 0 stores an empty slot, which
            // Refresh skips.
            g_session.SetShortcutSlot(kSkill, 0, 0, info->m_dragSlot);
            Refresh();
        }
    } else {
        const ItemInfo item = g_session.GetInventoryItem(info->m_dragIndex);
        if (item.m_itemIndex != 0 && AcceptsItem(item) && target >= 0) {
            g_session.SetShortcutSlot(kItem, item.GetItemId(), 0, target);
            Refresh();
        }
    }
    charwnd::SendToMode(MM_CANCEL_DRAG);
}

// Keeps the height at exactly m_shownRows * 33. The grip is moved after the resize because its
// place depends on the new m_h.
void UIShortcutWnd::FitRows() {
    if (m_shownRows * kRowHeight != m_h) Resize(m_w, m_shownRows * kRowHeight);
    if (m_resizer) m_resizer->Move(m_w - 15, m_h - 15);
}

// With shown 0 the bar is only shown, keeping its rows. Otherwise each call adds a row, and the
// call after the last row hides the bar and sets it back to one: 1, 2, 3, 4, hidden.
void UIShortcutWnd::CycleRows(int shown) {
    if (m_shownRows > 0 && shown == 0) {
        windowMgr.ShowWindow(WID_SHORTCUT, 1);
        return;
    }
    if (++m_shownRows > m_maxRows) {
        m_shownRows = 1;
        windowMgr.ShowWindow(WID_SHORTCUT, 0);
    }
    FitRows();
}

void UIShortcutWnd::ResizeByGrip(int height) {
    if (height < 0) height = kRowHeight;
    // Only whole rows count, as the division drops the rest: from 66 pixels, a pull to 120 is 54 /
    // 33 = 1 more row, so three, and a pull to 40 changes nothing. The result stays between one
    // row and m_maxRows.
    m_shownRows = std::min(std::max(m_shownRows + (height - m_h) / kRowHeight, 1), m_maxRows);
    FitRows();
}

std::intptr_t UIShortcutWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                     std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) windowMgr.ShowWindow(WID_SHORTCUT, 0);
        return 0;
    case UM_RESIZE:
        if (a == 3) CycleRows(static_cast<int>(b));
        if (a == UIResizer::kRightBottom) ResizeByGrip(static_cast<int>(c));
        return 0;
    case UM_REFRESHITEM: Refresh(); return 0;
    case UM_SETWNDINFO: {
        SetWndInfo(reinterpret_cast<WndInfo*>(a));
        if (!m_wndInfo) return 0;
        // A valid record may still be too low for one row: it would hide the bar for good.
        if (m_wndInfo->h < kRowHeight) SetDefaultWndInfo(WndInfoKind::Shortcut, m_wndInfo);
        Resize(m_w, m_wndInfo->h);
        // Rounded down to whole rows, so a recorded height of 100 shows three. The check above
        // keeps this from being zero.
        m_shownRows = std::min(m_wndInfo->h / kRowHeight, m_maxRows);
        if (m_resizer) m_resizer->Move(m_w - 15, m_h - 15);
        Refresh();
        Move(m_wndInfo->x, m_wndInfo->y);
        return 0;
    }
    case kUseShortcut:
        // The row is checked against kMaxRows and not against the rows shown, so slots in hidden
        // rows can still be used.
        if (a >= 0 && a < kColumns && b >= 0 && b < kMaxRows) UseSlot(static_cast<int>(b) * kColumns + static_cast<int>(a));
        return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
