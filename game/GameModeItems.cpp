// The game mode's item requests and the one drag record of the program:
// drags from the item windows and the skill list, drops on windows or on
// the ground, equip, take-off and use requests with their pacing.
#include <cstdlib>
#include <cstring>

#include "actor/ActorOptions.h"
#include "actor/player/UserPlayer.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/GameModeRecords.h"
#include "game/GameModeShared.h"
#include "game/GameRequests.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// Values for m_dragInfo.m_dragType. Zero means that no drag is in progress, which DropDraggedAt
// tests first, so a new kind must not use it.
enum DragKind { kDragInventory = 1, kDragEquipment = 2, kDragShortcut = 7, kDragNamedItem = 14, kDragQuickSlot = 16 };
constexpr int kDropCountMsg = 13;
constexpr int kBindConfirmMsg = 91;
// Milliseconds between paced requests, counted from m_lastItemActionTime or, for take-offs, from
// m_lastTakeOffTime. An equip sent at 10000 holds the next one back until 12000.
constexpr std::uint32_t kItemPace = 2000;
constexpr std::uint32_t kNoticeColour = 0x0000ff;
enum : int {
    kTextNotInInventory = 1696, kTextNoInventory = 690, kTextEquipOpen = 189, kTextArrow = 657,
    kTextTrading = 1699, kTextCannotRemove = 699, kTextNotWhileSitting = 663,
};
constexpr int kActionSitting = 6;

bool Exists(int id) { return windowMgr.GetWindowById(id) != nullptr; }

// Body states 1 (stone) and 4 (sleep) use no items.
bool IsStoneOrSleep(int bodyState) { return bodyState == 1 || bodyState == 4; }

bool IsSitUnusableItem(int itemId) {
    return itemId == 601 || itemId == 602 || itemId == 605 || itemId == 606 || itemId == 611;
}

}  // namespace

// Returns true for a message handled here and false otherwise. The result is zeroed in both cases
// and gets another value just from a take-off, where 1 means that a packet was sent.
bool CGameMode::HandleItemMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t, std::intptr_t* result) {
    // Integer copies for the messages that carry numbers. Those that carry pointers use a or b
    // directly, since narrowing to int would cut a 64-bit address.
    const int ia = static_cast<int>(a), ib = static_cast<int>(b);
    *result = 0;
    switch (message) {
    case MM_REQ_PKT_0116: RequestDrop(ia, ib); return true;
    case MM_ID_17: DropDraggedAt(ia, ib); return true;
    // Resets just type, index and count; name, icon, price and cards stay until ClearDragInfo. A
    // zero type is enough for DropDraggedAt to ignore the record.
    case MM_CANCEL_DRAG:
        m_dragInfo.m_dragType = m_dragInfo.m_dragIndex = m_dragInfo.m_dragCount = 0;
        windowMgr.ShowWindow(WID_ITEMDROPCNT, 0);
        return true;
    case MM_WEAR_EQUIP: RequestWearEquip(ia, ib, false); return true;
    case MM_WEAR_EQUIP_ARROW: RequestWearEquip(ia, ib, true); return true;
    case MM_TAKEOFF_EQUIP: *result = RequestTakeOff(ia); return true;
    // Here a is the count and the index comes from the drag record, so the record must still hold
    // its item when the count arrives.
    case MM_ID_21: RequestDrop(m_dragInfo.m_dragIndex, ia); return true;
    case MM_USE_ITEM: RequestUseItem(ia); return true;
    // [0..1] 0x018e  [2..3] item id  [4..9] the three material ids
    case MM_REQ_PKT_018E: {
        // The zero fill makes a null record send three zero ids, the same value that a null
        // material string gets below.
        std::uint8_t packet[16] = {};
        PutLe(packet, 2, 0x018e);
        PutLe(packet + 2, 2, static_cast<std::uint64_t>(ia));
        if (const auto* record = reinterpret_cast<const ItemMakeRecord*>(b))
            for (int i = 0; i < 3; ++i)
                PutLe(packet + 4 + 2 * i, 2,
                      static_cast<std::uint64_t>(record->materials[i] ? std::atoi(record->materials[i]) : 0));
        SendPacket(packet, GetPacketSize(0x018e));
        return true;
    }
    case MM_ID_134: {
        const char* name = a ? reinterpret_cast<const char*>(a) : "";
        ClearDragInfo();
        m_dragInfo.m_dragType = kDragNamedItem;
        m_dragInfo.m_dragName = name;
        // A drag by name has no ItemInfo to supply the identified flag, so the path is looked up
        // with 1.
        const char* path = g_session.GetItemResPath(name, 1);
        m_dragInfo.m_dragIconPath = path ? path : "";
        return true;
    }
    default: return false;
    }
}

// The old record is cleared before the empty-item test, so an item with index 0 ends the previous
// drag and starts none.
void CGameMode::BeginItemDrag(int kind, const ItemInfo& item, int count, int slot) {
    windowMgr.ShowWindow(WID_ITEMDROPCNT, 0);
    ClearDragInfo();
    if (item.m_itemIndex == 0) return;
    DragInfo& d = m_dragInfo;
    d.m_dragIsSkill = 0;
    d.m_dragType = kind;
    d.m_dragIndex = item.m_itemIndex;
    d.m_dragCount = count;
    const char* path = g_session.GetItemResPath(item.m_itemName.c_str(), item.m_isIdentified);
    d.m_dragIconPath = path ? path : "";
    d.m_dragName = item.m_itemName;
    d.m_dragPrice = item.m_price;
    d.m_dragPrice2 = item.m_discountPrice;
    d.m_dragItemType = item.m_itemType;
    d.m_dragIdentified = item.m_isIdentified;
    d.m_dragSlot = slot;
    d.m_dragRefine = item.m_refiningLevel;
    // The size comes from the destination, so m_slot must hold at least as many bytes in the same
    // layout.
    std::memcpy(d.m_dragCards, item.m_slot, sizeof d.m_dragCards);
}

void CGameMode::BeginSkillDrag(int kind, int skillId, const char* name, int level, int slot) {
    windowMgr.ShowWindow(WID_ITEMDROPCNT, 0);
    ClearDragInfo();
    DragInfo& d = m_dragInfo;
    // The index field carries the skill id here, so m_dragIsSkill must be checked before
    // m_dragIndex is taken for an inventory index.
    d.m_dragIndex = skillId;
    d.m_dragType = kind;
    d.m_dragIdentified = 0;
    const char* path = g_session.MakeItemFolderPath(name ? name : "");
    d.m_dragIconPath = path ? path : "";
    d.m_dragName = d.m_dragSkillName = name ? name : "";
    d.m_dragSkillLevel = level;
    d.m_dragIsSkill = 1;
    d.m_dragSlot = slot;
}

// m_dragIsSkill is not reset here, so BeginItemDrag and BeginSkillDrag both write it themselves.
// The cleared slot is -1, unlike the zeros around it.
void CGameMode::ClearDragInfo() {
    DragInfo& d = m_dragInfo;
    d.m_dragIdentified = 0;
    d.m_dragIndex = 0;
    d.m_dragName.clear();
    d.m_dragIconPath.clear();
    d.m_dragPrice = 0;
    d.m_dragSlot = -1;
    d.m_dragType = 0;
    d.m_dragCount = 0;
    d.m_dragSkillLevel = 0;
    d.m_dragRefine = 0;
    std::memset(d.m_dragCards, 0, sizeof d.m_dragCards);
}

// A new window that must block ground drops belongs in this list. DropDraggedAt enforces the rule;
// RequestDrop does not test it again.
bool CGameMode::CanDropOnGround() const {
    if (m_npcTalkLock) return false;
    for (int id : {WID_EXCHANGE, WID_EQUIP, WID_ITEMSTORE, WID_MAILLIST, WID_MAILREAD, WID_AUCTION})
        if (Exists(id)) return false;
    return true;
}

// Settles a drag in a fixed order: stale or too early drags end silently, a window under the point
// may take the drop, shortcut drags leave their bar, and what remains must be an inventory item
// allowed on the ground.
void CGameMode::DropDraggedAt(int x, int y) {
    DragInfo& d = m_dragInfo;
    if (d.m_dragType == 0) return;
    // This runs before the window drop, so during the pace an inventory item cannot be dropped on
    // a window either.
    if (d.m_dragType == kDragInventory &&
        (!g_session.HasInventoryItem(d.m_dragIndex) || NowMs() - m_lastItemActionTime < kItemPace)) {
        d.m_dragType = 0;
        return;
    }
    if (d.m_dragType == kDragEquipment && !g_session.IsItemEquipped(d.m_dragIndex)) {
        d.m_dragType = 0;
        return;
    }
    // True means that a window took the drop; the record is then left as it stands, without a
    // cancel from here.
    if (windowMgr.DropOnWindowAt(x, y, &d)) return;
    if (d.m_dragType == kDragShortcut || d.m_dragType == kDragQuickSlot) {
        if (d.m_dragIsSkill) {
            // The bar hit-tests in its own coordinates: a point off it takes the skill off.
            if (UIWindow* bar = windowMgr.GetWindowById(d.m_dragType == kDragShortcut ? WID_SHORTCUT : WID_QUICKSLOT)) {
                int gx = 0, gy = 0;
                bar->GetGlobalCoor(&gx, &gy);
                // With the bar at (100, 50), a release at (90, 60) is passed as (-10, 10), which
                // lies left of the bar.
                bar->DragAndDrop(x - gx, y - gy, &d);
            }
        } else if (g_session.HasInventoryItem(d.m_dragIndex)) {
            ShowMsgTextNotice(kTextNotInInventory, kNoticeColour);
        }
        SendMsg(MM_CANCEL_DRAG, 0, 0, 0);
        return;
    }
    if (d.m_dragType == kDragInventory && !Exists(WID_ITEM)) {
        ShowMsgTextNotice(kTextNoInventory, kNoticeColour);
        SendMsg(MM_CANCEL_DRAG, 0, 0, 0);
        return;
    }
    if (!CanDropOnGround()) {
        // Just the equipment window gets a notice; the other blocking conditions cancel the drag
        // without a text.
        SendMsg(MM_CANCEL_DRAG, 0, 0, 0);
        if (Exists(WID_EQUIP)) ShowMsgTextNotice(kTextEquipOpen, kNoticeColour);
        return;
    }
    if (d.m_dragType != kDragInventory) {
        SendMsg(MM_CANCEL_DRAG, 0, 0, 0);
        return;
    }
    // The current arrows are still an inventory entry and pass the checks above, so they need a
    // test of their own.
    if (d.m_dragIndex == g_session.m_arrowIndex && g_session.HasInventoryItem(d.m_dragIndex)) {
        SendMsg(MM_CANCEL_DRAG, 0, 0, 0);
        windowMgr.ErrorMsg(GetMsgString(kTextArrow), 0, 1, 0, 0, "message");
        return;
    }
    // A single item is requested at once. Otherwise the count window opens and the drag is not
    // cancelled, because MM_ID_21 later reads the item index from the record.
    if (d.m_dragCount == 1) {
        SendMsg(MM_REQ_PKT_0116, d.m_dragIndex, 1, 0);
        return;
    }
    windowMgr.ShowWindow(WID_ITEMDROPCNT, 1);
    if (UIWindow* count = windowMgr.GetWindowById(WID_ITEMDROPCNT)) count->SendMsg(nullptr, kDropCountMsg, 0, 0, 0);
}

// [0..1] 0x0116  [2..5] filler  [6..7] item index  [8..14] filler  [15..16] count
int CGameMode::RequestDrop(int index, int count) {
    // The drop does not restart the pace. Instead m_dropPending holds back further drops and item
    // uses until it is reset.
    if (NowMs() >= m_lastItemActionTime + kItemPace && !m_useItemPending && !m_dropPending && index != 0 &&
        !m_isDead) {
        m_dropPending = 1;
        std::uint8_t packet[24] = {};
        PutLe(packet, 2, 0x0116);
        // The random filler covers bytes 2 to 5 and 8 to 14, so it leaves the index at 6 and the
        // count at 15 alone.
        FillRandomBytes(packet + 2, 4);
        FillRandomBytes(packet + 8, 7);
        PutLe(packet + 6, 2, static_cast<std::uint64_t>(index));
        PutLe(packet + 15, 2, static_cast<std::uint64_t>(count));
        SendPacket(packet, GetPacketSize(0x0116));
    }
    // Also reached when the request was refused, so the drag ends and the count window closes
    // either way.
    SendMsg(MM_CANCEL_DRAG, 0, 0, 0);
    return 0;
}

// [0..1] 0x00a9  [2..3] item index  [4..5] worn location
int CGameMode::RequestWearEquip(int index, int location, bool arrow) {
    // An arrow request skips the trade, damage and binding checks but still obeys the pace and the
    // death test below.
    if (!arrow && Exists(WID_EXCHANGE)) {
        ShowMsgTextNotice(kTextTrading, kNoticeColour);
        return 0;
    }
    if (NowMs() < m_lastItemActionTime + kItemPace || m_isDead) return 0;
    if (!arrow) {
        // Starts at -1 so that a location without a matching slot skips the damage test. Just the
        // first slot found is tested.
        int first = -1, second = -1, third = -1;
        CSession::GetEquipSlotIndices(static_cast<std::uint32_t>(location), &first, &second, &third);
        if (first >= 0 && g_session.GetEquipSlotItem(first).m_isDamaged) {
            ShowMsgTextNotice(kTextCannotRemove, kNoticeColour);
            return 0;
        }
        if (g_session.GetInventoryItem(index).m_bindOnEquip == 1) {
            UIWindow* confirm = windowMgr.MakeWindow(WID_YESNO138);
            // Stamping the time here keeps a repeated request from opening the question again
            // within the pace. No packet goes out; the index and location travel with the message
            // to the window.
            m_lastItemActionTime = NowMs();
            if (confirm) confirm->SendMsg(nullptr, kBindConfirmMsg, index, location, 0);
            return 0;
        }
    }
    m_lastItemActionTime = NowMs();
    std::uint8_t packet[8] = {};
    PutLe(packet, 2, 0x00a9);
    PutLe(packet + 2, 2, static_cast<std::uint64_t>(index));
    PutLe(packet + 4, 2, static_cast<std::uint64_t>(location));
    SendPacket(packet, GetPacketSize(0x00a9));
    return 0;
}

// [0..1] 0x00ab  [2..3] item index; 1 when sent
int CGameMode::RequestTakeOff(int slot) {
    if (Exists(WID_EXCHANGE)) {
        ShowMsgTextNotice(kTextTrading, kNoticeColour);
        return 0;
    }
    // Take-offs have their own timer, so they neither delay equips nor wait for them.
    if (NowMs() < m_lastTakeOffTime + kItemPace || m_isDead) return 0;
    ItemInfo item;
    item.CopyFrom(g_session.GetEquipSlotItem(slot));
    // An empty slot returns before the timer is stamped, so a vain attempt costs no waiting time.
    if (item.m_itemIndex == 0 || item.m_num <= 0) return 0;
    m_lastTakeOffTime = NowMs();
    std::uint8_t packet[4] = {};
    PutLe(packet, 2, 0x00ab);
    PutLe(packet + 2, 2, static_cast<std::uint64_t>(item.m_itemIndex));
    SendPacket(packet, GetPacketSize(0x00ab));
    return 1;
}

// [0..1] 0x0439  [2..3] item index  [4..7] own actor id
int CGameMode::RequestUseItem(int index) {
    if (Exists(WID_EXCHANGE)) {
        ShowMsgTextNotice(kTextTrading, kNoticeColour);
        return 0;
    }
    // Uses are paced by the pending flags rather than by a timer: an unanswered use or drop blocks
    // the next use.
    if (m_useItemPending || m_dropPending || index == 0 || m_isDead) return 0;
    // Without a world or player the hide, body state and sitting checks are skipped and the
    // request still goes out.
    const CGameActor* player = m_world ? m_world->m_player : nullptr;
    if (player && (IsOptionHide(player->m_option) || IsStoneOrSleep(player->m_condition))) return 0;
    if (player && player->m_state == kActionSitting && IsSitUnusableItem(g_session.GetInventoryItem(index).GetItemId())) {
        ShowMsgTextNotice(kTextNotWhileSitting, kNoticeColour);
        return 0;
    }
    m_useItemPending = 1;
    std::uint8_t packet[8] = {};
    PutLe(packet, 2, 0x0439);
    PutLe(packet + 2, 2, static_cast<std::uint64_t>(index));
    PutLe(packet + 4, 4, static_cast<std::uint32_t>(g_session.m_userActorId));
    SendPacket(packet, GetPacketSize(0x0439));
    return 0;
}
