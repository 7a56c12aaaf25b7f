/*
 * Runs a small bar of shortcut slots that start at kFirstSessionSlot in the session's shortcut
 * list. Refresh copies those slots into m_slots, leaving out what the user cannot use now, and
 * drawing, tooltips, clicks and use all work from that copy. DragAndDrop goes the other way: it
 * writes to the session and then calls Refresh, so the copy is not edited directly. Double clicks
 * and shortcut keys meet in UseSlot by way of UM_SHORTCUTKEY, and the resulting action is sent to
 * the current mode.
 */
#include "wnd/char/UIQuickSlotWnd.h"

#include <cstdio>

#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/text/MsgFormat.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "engine/device/BitmapRes.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"
#include "wnd/char/CharWndSupport.h"
#include "wnd/char/ShortcutSlotDraw.h"

namespace {

enum : int { kMsgItemCount = 183, kMsgOpenItem = 1226 };
enum : int { kSkillDescription = 46, kItemDescription = 12, kShowInfo = 61 };
enum : std::uint8_t { kItemSlot = 0, kSkillSlot = 1 };
constexpr int kSlotStep = 29, kSlotTop = 5, kSlotSize = 24;
constexpr int kMannerStatus = 4;     // negative while item and skill use are prohibited
constexpr std::uint32_t kHoverColour = 0xB4FFB4;
const char kBackground[] = "유저인터페이스\\basic_interface\\quickslot.bmp";

// The player's skill, else the homunculus's, else the mercenary's.
SkillInfo OwnedSkill(int skillId) {
    SkillInfo skill = g_session.GetSkill(skillId);
    if (!skill.m_isValid) skill = g_session.GetHomunSkill(skillId);
    if (!skill.m_isValid) skill = g_session.GetMerSkill(skillId);
    return skill;
}

// A skill must cost SP to count as usable, so a learned skill of level 5 with a cost of 0 is
// refused by the slots.
bool IsUsable(const SkillInfo& skill) { return skill.m_isValid && skill.m_level != 0 && skill.m_spCost != 0; }

// These four types are also among those AcceptsItem takes without an equip location.
bool IsArrowType(int type) { return type == 10 || type == 16 || type == 17 || type == 19; }

// The item types a slot takes: always, or only with an equip location.
bool AcceptsItem(const ItemInfo& item) {
    // The second group is worn when its slot is used, and UseSlot sends no wear request for an
    // item whose location is 0, so such an item is refused here already.
    switch (item.m_itemType) {
    case 0: case 1: case 2: case 10: case 16: case 17: case 19: return true;
    case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: return item.m_location != 0;
    default: return false;
    }
}

CGameMode* GameMode() { return g_modeMgr.GetGameMode(); }

}  // namespace

// Turns a point into a slot number, or -1 outside the slots. Slots start at x 4 and repeat every
// 29 pixels, and the last test cuts out the gap between them: x 30 is slot 0, x 31 and 32 belong
// to none, and x 33 is slot 1.
int UIQuickSlotWnd::SlotAt(int x, int y) {
    if (y < 0 || y > 23 || x > 58) return -1;
    const int slot = (x - 4) / kSlotStep;
    if (slot < 0 || slot >= kSlots || x > slot * kSlotStep + 30) return -1;
    return slot;
}

void UIQuickSlotWnd::Refresh() {
    for (int s = 0; s < kSlots; ++s) {
        ShortcutSlot& copy = m_slots[s];
        // The copy is emptied first, so each test that fails below leaves the slot blank. The
        // session's own entry is not changed, and the slot fills again at a later Refresh once its
        // skill or item is back.
        copy = ShortcutSlot{};
        const ShortcutSlot& held = g_session.m_shortcutSlots[kFirstSessionSlot + s];
        const int id = static_cast<int>(held.id);
        if (id == 0) continue;
        if (held.kind == kSkillSlot) {
            const SkillInfo skill = OwnedSkill(id);
            if (!IsUsable(skill)) continue;
            // The level stored with the slot counts only when GetSkillUseLevel gives a value other
            // than 0; otherwise the skill's present level is used. With 3 stored and a skill of
            // level 10, the slot gets 3 in the first case and 10 in the second.
            const int level = g_session.GetSkillUseLevel(id) != 0 ? static_cast<std::int16_t>(held.level) : skill.m_level;
            copy = ShortcutSlot{kSkillSlot, static_cast<std::uint32_t>(skill.m_skillId), static_cast<std::uint16_t>(level)};
        } else if (held.kind == kItemSlot) {
            const ItemInfo item = g_session.GetInventoryItemById(id);
            if (item.m_itemIndex != 0 && item.m_isIdentified)
                copy = ShortcutSlot{kItemSlot, static_cast<std::uint32_t>(id), 0};
        }
    }
    Invalidate();
}

void UIQuickSlotWnd::DrawSlot(int s) {
    // No fallback picture for a skill without an icon.
    charwnd::DrawShortcutSlot(this, m_slots[s], 5 + kSlotStep * s, kSlotTop, nullptr);
}

void UIQuickSlotWnd::OnDraw() {
    DrawBackground(0, kBackground);
    // The highlight goes between the background and the icons, so it shows behind the icon of the
    // hovered slot.
    if (m_hoveredSlot >= 0) DrawBox(m_hoveredSlot * kSlotStep + 5, kSlotTop, kSlotSize, kSlotSize, kHoverColour);
    for (int s = 0; s < kSlots; ++s) DrawSlot(s);
}

void UIQuickSlotWnd::OnLBtnDown(int x, int y) {
    // The strip from kHandleX to the right edge belongs to the frame, which handles the press;
    // elsewhere a press can start a drag.
    if (x >= kHandleX && x <= m_w - 1) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int s = SlotAt(x, y);
    CGameMode* game = GameMode();
    if (s < 0 || !game) return;
    const ShortcutSlot& slot = m_slots[s];
    const int id = static_cast<int>(slot.id);
    if (id == 0) return;
    if (slot.kind == kSkillSlot) {
        const SkillInfo skill = GetAnySkill(id);
        // The slot number travels with a skill drag so that DragAndDrop can empty this slot when
        // the skill is dropped outside the bar. An item drag carries -1 instead.
        if (IsUsable(skill))
            game->BeginSkillDrag(kDragKind, skill.m_skillId, skill.m_skillName.c_str(),
                                 static_cast<std::int16_t>(slot.level), s);
        return;
    }
    const ItemInfo item = g_session.GetInventoryItemById(id);
    if (item.m_itemIndex != 0) game->BeginItemDrag(kDragKind, item, item.m_num, -1);
}

void UIQuickSlotWnd::OnLBtnDblClk(int x, int y) {
    const int s = SlotAt(x, y);
    // Going through the message gives a double click the same path as a shortcut key.
    if (s >= 0) SendMsg(this, UM_SHORTCUTKEY, s, 0, 0);
}

std::string UIQuickSlotWnd::ToolTipText(int s) const {
    if (s < 0 || s >= kSlots) return std::string();
    const ShortcutSlot& slot = m_slots[s];
    const int id = static_cast<int>(slot.id);
    if (id == 0) return std::string();
    char text[256];
    if (slot.kind == kSkillSlot) {
        const SkillInfo skill = GetAnySkill(id);
        const int level = static_cast<std::int16_t>(slot.level);
        // The cost for the slot's level is preferred, and 0 there falls back to the skill's
        // general cost. Skills that take a share of SP get a percent sign, as in "Use Lv 3 (Sp :
        // 15%)".
        int sp = skill.GetLevelSpAmount(level);
        if (sp == 0) sp = skill.m_spCost;
        std::snprintf(text, sizeof text,
                      CSession::IsSpPercentSkill(skill.m_skillId) ? "%s Use Lv %d (Sp : %d%%)" : "%s Use Lv %d (Sp : %d)",
                      skill.GetName().c_str(), level, sp);
        return text;
    }
    const ItemInfo item = g_session.GetInventoryItemById(id);
    // Items are looked up at the time of the call, so the amount shown is the present one and not
    // that of the last Refresh.
    return FormatMsgText(GetMsgString(kMsgItemCount), {item.GetDisplayName(), std::to_string(item.m_num)});
}

void UIQuickSlotWnd::OnMouseHover(int x, int y) {
    const int s = SlotAt(x, y);
    // The bar is redrawn only when the pointer enters another slot or leaves them; -1 removes the
    // highlight.
    if (s != m_hoveredSlot) {
        m_hoveredSlot = s;
        Invalidate();
    }
    if (s < 0) return;
    const std::string text = ToolTipText(s);
    // The balloon is placed above the bar at the slot's left edge, which is x 33 for slot 1.
    if (!text.empty()) charwnd::ShowBalloonAt(this, text.c_str(), s * kSlotStep + 4, -17, 0xFFFFFFFF);
}

void UIQuickSlotWnd::OnRBtnDown(int x, int y) {
    const int s = SlotAt(x, y);
    if (s < 0) return;
    const ShortcutSlot& slot = m_slots[s];
    const int id = static_cast<int>(slot.id);
    if (id == 0) return;
    if (slot.kind == kSkillSlot) {
        UIWindow* description = windowMgr.MakeWindow(kSkillDescription);
        if (!description) return;
        description->SendMsg(this, kShowInfo, id, 0, 0, 0);
        // The description opens 24 pixels to the right of the pointer, after conversion from
        // window to screen coordinates.
        int gx = x + 24, gy = y;
        GetGlobalCoor(&gx, &gy);
        description->Move(gx, gy);
        return;
    }
    // The item is kept in a member because its address is sent to the description window; a local
    // would be gone when this method returns.
    m_describedItem = g_session.GetInventoryItemById(id);
    if (m_describedItem.m_itemIndex == 0) return;
    if (UIWindow* description = windowMgr.MakeWindow(kItemDescription))
        description->SendMsg(this, UM_SETITEMINFO, reinterpret_cast<std::intptr_t>(&m_describedItem), 0, 0);
}

void UIQuickSlotWnd::UseSlot(int s) {
    // The number comes straight from a message argument, so it is checked before it indexes
    // m_slots.
    if (s < 0 || s >= kSlots) return;
    const ShortcutSlot& slot = m_slots[s];
    const int id = static_cast<int>(slot.id);
    if (id == 0) return;
    if (slot.kind == kSkillSlot) {
        const SkillInfo skill = GetAnySkill(id);
        // The SP cost is not looked at here, unlike in IsUsable; a valid skill with a level is
        // enough.
        if (!skill.m_isValid || skill.m_level == 0) return;
        // The mode gets the address of a local, which is good only until SendToMode returns.
        charwnd::SendToMode(MM_ID_113, reinterpret_cast<std::intptr_t>(&skill), static_cast<std::int16_t>(slot.level));
        return;
    }
    const ItemInfo item = g_session.GetInventoryItemById(id);
    if (item.m_itemIndex == 0) return;
    const auto location = static_cast<std::intptr_t>(item.m_location);
    switch (item.m_itemType) {
    case 0: case 1: case 2: charwnd::SendToMode(MM_USE_ITEM, item.m_itemIndex); return;
    case 18: {
        // The prohibition is tested before the question, so the user is not asked about an item
        // that would then not be used.
        if (g_session.GetStatusValue(kMannerStatus) < 0) return;
        const std::string question = FormatMsgText(GetMsgString(kMsgOpenItem), {item.GetDisplayName()});
        if (windowMgr.ErrorMsg(question.c_str(), 2, 1, 0, 0, "message") == ID_YES)
            charwnd::SendToMode(MM_USE_ITEM, item.m_itemIndex);
        return;
    }
    default: break;
    }
    if (IsArrowType(item.m_itemType)) {
        if (item.m_wearState != 0x8000) return;
        charwnd::SendToMode(MM_TAKEOFF_EQUIP, 15);
        charwnd::SendToMode(MM_WEAR_EQUIP_ARROW, item.m_itemIndex, location);
        return;
    }
    // A wear request goes out only for an identified item that has an equip location and is not
    // worn yet; otherwise using the slot does nothing.
    if (item.m_location != 0 && item.m_wearState == 0 && item.m_isIdentified)
        charwnd::SendToMode(MM_WEAR_EQUIP, item.m_itemIndex, location);
}

// Handles the end of a drag over this window. Each path ends with MM_CANCEL_DRAG, also when
// nothing was stored, so the mode does not stay in the drag.
void UIQuickSlotWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info) {
        charwnd::SendToMode(MM_CANCEL_DRAG);
        return;
    }
    const int target = SlotAt(x, y);
    if (info->m_dragIsSkill) {
        if (target >= 0) {
            const SkillInfo skill = GetAnySkill(info->m_dragIndex);
            // An unusable skill leaves the target slot as it was.
            if (IsUsable(skill)) {
                g_session.SetSpecialShortcutSlot(kSkillSlot, info->m_dragIndex, info->m_dragSkillLevel, target);
                Refresh();
            }
        } else if (info->m_dragType == kDragKind && info->m_dragSlot >= 0 && info->m_dragSlot < kSlots) {
            // Id 0 marks an empty slot. This clears the slot of origin, and the test above limits
            // it to drags of this bar's kind, so a skill dragged here from elsewhere and dropped
            // beside the slots clears nothing.
            g_session.SetSpecialShortcutSlot(kSkillSlot, 0, 0, info->m_dragSlot);
            Refresh();
        }
    } else {
        const ItemInfo item = g_session.GetInventoryItem(info->m_dragIndex);
        if (item.m_itemIndex != 0 && AcceptsItem(item) && target >= 0) {
            // The drag names the item by its inventory index, but the slot stores the item id, and
            // that is what Refresh and UseSlot look up later.
            g_session.SetSpecialShortcutSlot(kItemSlot, item.GetItemId(), 0, target);
            Refresh();
        }
    }
    charwnd::SendToMode(MM_CANCEL_DRAG);
}

std::intptr_t UIQuickSlotWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                      std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_REFRESHITEM: Refresh(); return 0;
    case UM_SETWNDINFO:
        SetWndInfo(reinterpret_cast<WndInfo*>(a));
        // Slots are filled here as well, so the bar has its contents as soon as its window record
        // is set.
        Refresh();
        return 0;
    case UM_SHORTCUTKEY: UseSlot(static_cast<int>(a)); return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
