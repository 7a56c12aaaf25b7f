/*
 * Messages lead to Compare, which recounts the worn totals, finds what the compared item would
 * displace and stores the results in members; OnDraw prints those members without going back to
 * the session or the item table. A recount without a new item reuses the stored id and its stored
 * attack and defence, so a wear change can be followed without naming the item again. Compare must
 * therefore run before a draw can show current figures, and it ends by invalidating the window.
 */
#include "wnd/char/UIItemParamChangeDisplayWnd.h"

#include <cstdio>

#include "app/config/MsgStringTable.h"
#include "platform/log/Trace.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "session/tables/ItemTables.h"

namespace {

enum : int { kMsgAttack = 269, kMsgDefence = 270 };
constexpr int kWornSlots = 8, kFontSize = 12, kTextY = 10;
constexpr std::uint32_t kUpColour = 255, kLevelColour = 0x505050, kDownColour = 0xFF0000;

// Only an entry with exactly one (attack, defence) pair has parameters. Items
// are looked up by their item id.
bool ParamsOf(int itemId, std::int32_t* atk, std::int32_t* def) {
    const ItemTableEntry& entry = GetItemTableEntry(itemId);
    // Neither output is written on a false return, so a caller that needs zero for such an item
    // has to set it beforehand, as the worn-total loop does.
    if (entry.params.size() != 2) return false;
    *atk = entry.params[0];
    *def = entry.params[1];
    return true;
}

// A worn record counts when it holds one item.
bool Counts(const ItemInfo& item) { return item.m_itemIndex != 0 && item.m_num == 1; }

}  // namespace

// Goes through the same message as a later recount, so the totals are filled in before the first
// draw.
void UIItemParamChangeDisplayWnd::OnCreate(int, int) { SendMsg(this, kRecompute, 0, 0, 0); }

// Keeps the slot bits seen so far in running. If one item with mask 34 is reported at two slots,
// the first visit finds no shared bit and adds its values; the second finds 34 & 34 nonzero and
// adds nothing.
void UIItemParamChangeDisplayWnd::ComputeWornTotals() {
    m_atk = m_def = 0;
    int running = 0;
    for (int slot = 0; slot < kWornSlots; ++slot) {
        const ItemInfo item = g_session.GetEquipSlotItem(slot);
        if (!Counts(item)) continue;
        const int mask = GetItemTableEntry(item.GetItemId()).slotMask;
        const bool overlapped = (running & mask) != 0;
        // The bits are claimed before the parameter check, so an item without parameters still
        // occupies its slots for the records that follow.
        running |= mask;
        if (overlapped) continue;  // an item that fills several slots counts once
        std::int32_t atk = 0, def = 0;
        if (!ParamsOf(item.GetItemId(), &atk, &def)) continue;
        m_atk += atk;
        m_def += def;
    }
}

void UIItemParamChangeDisplayWnd::Compare(const char* itemId, int identified, bool newItem) {
    ComputeWornTotals();
    if (newItem) {
        // The id is kept as text because a later recount passes null and parses this copy again.
        m_compareItemName = itemId ? itemId : "";
        m_compareIdentified = identified;
        ParamsOf(ParseTableNumber(m_compareItemName.c_str()), &m_selectedAtk, &m_selectedDef);
    }
    const int compareId = ParseTableNumber(m_compareItemName.c_str());
    const int mask = GetItemTableEntry(compareId).slotMask;
    Trace("itemResName(%s) bitMask == %d", m_compareItemName.c_str(), mask);
    m_sameSlotAtk = m_sameSlotDef = 0;
    // A mask of -1 has all bits set and would match a worn item in whatever location, so the
    // search is skipped and nothing is subtracted.
    if (mask != -1) {
        for (int slot = 0; slot < kWornSlots; ++slot) {
            const ItemInfo worn = g_session.GetEquipSlotItem(slot);
            if (!Counts(worn) || (worn.m_location & static_cast<std::uint32_t>(mask)) == 0) continue;
            ParamsOf(worn.GetItemId(), &m_sameSlotAtk, &m_sameSlotDef);
            break;
        }
    }
    // Adds the compared item and takes out the displaced one: a worn total of 50, a compared 30
    // and a displaced 20 give 60, which draws the up marker.
    m_changedAtk = m_selectedAtk + m_atk - m_sameSlotAtk;
    m_changedDef = m_selectedDef + m_def - m_sameSlotDef;
    Trace("m_atk(%d) m_selectedAtk(%d) m_sameSlotAtk(%d)", m_atk, m_selectedAtk, m_sameSlotAtk);
    Trace("m_def(%d) m_selectedDef(%d) m_sameSlotDef(%d)", m_def, m_selectedDef, m_sameSlotDef);
    Invalidate();
}

void UIItemParamChangeDisplayWnd::DrawMarker(int x0, int worn, int changed) {
    switch (Marker(worn, changed)) {
    case 1: DrawTriangle(x0 + 4, 11, x0, 19, x0 + 8, 19, kUpColour); break;
    case 0:
        // Two triangles sharing a diagonal make the level bar, 8 wide and 4 high.
        DrawTriangle(x0, 13, x0 + 8, 13, x0, 17, kLevelColour);
        DrawTriangle(x0 + 8, 13, x0 + 8, 17, x0, 17, kLevelColour);
        break;
    default: DrawTriangle(x0, 11, x0 + 8, 11, x0 + 4, 19, kDownColour); break;
    }
}

void UIItemParamChangeDisplayWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    const auto number = [this](int x, std::int32_t value) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", value);
        TextOut(x, kTextY, text, 0, 0, kFontSize, 0x000000);
    };
    TextOut(20, kTextY, GetMsgString(kMsgAttack), 0, 0, kFontSize, 0x000000);
    number(70, m_atk);
    DrawMarker(90, m_atk, m_changedAtk);
    number(110, m_changedAtk);
    TextOut(152, kTextY, GetMsgString(kMsgDefence), 0, 0, kFontSize, 0x000000);
    number(202, m_def);
    DrawMarker(222, m_def, m_changedDef);
    number(242, m_changedDef);
}

std::intptr_t UIItemParamChangeDisplayWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                                   std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case kRecompute: Compare(nullptr, 0, false); return 0;
    case kCompareItem: Compare(reinterpret_cast<const char*>(a), static_cast<int>(b), true); return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
