// The user's inventory as the server lists it, and the answers to the item
// requests: use, wear, take off and drop.
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/GroundItem.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "platform/time/Clock.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "zone/handlers/HandlerSupport.h"
#include "zone/handlers/ItemRecords.h"

using namespace zone;

namespace {

// Turns the server's item lists and item answers into changes of the session's inventory. A list
// first removes the old entries of its own sort, stackable or equipment, then reads each record
// into an ItemInfo and hands it to the session. The answers work on a copy of the item found by
// inventory index and reset the mode's pending marks or request times even when the request
// failed.
constexpr std::size_t kListHeader = 4;
enum : int { kMsgCannotWear = 372, kMsgDropped = 1609 };
constexpr std::uint32_t kRequestPace = 2000;

// The flags must fit recordSize: the card slots reach to byte 17 and the time limit to byte 21, so
// they need records of at least 18 and 22 bytes.
struct StackLayout {
    std::size_t recordSize;
    bool cards;
    bool timeLimit;
};

// Stackable records from 4 (zone/handlers/ItemRecords.h).
void ReadStackList(const char* packet, const StackLayout& layout) {
    g_session.RemoveNonEquipmentItems();
    // A stated length of 50 with records of 22 gives (50 - 4) / 22 = 2, and the last 2 bytes are
    // ignored. An empty list gives 0 and leaves the old entries removed.
    const std::size_t count = RecordCount(packet, kListHeader, layout.recordSize);
    for (std::size_t i = 0; i < count; ++i) {
        const ItemInfo item = ReadStackItem(packet + kListHeader + i * layout.recordSize, layout.cards, layout.timeLimit);
        g_session.UpdateInventoryItem(item);
    }
}

}  // namespace

void CGameMode::OnInventoryStackList(const char* packet) { ReadStackList(packet, {10, false, false}); }
void CGameMode::OnInventoryStackList2(const char* packet) { ReadStackList(packet, {18, true, false}); }
void CGameMode::OnInventoryStackList3(const char* packet) { ReadStackList(packet, {22, true, true}); }

// Equipment records of 20 bytes from 4; a pet egg's damaged flag says its pet is out.
void CGameMode::OnInventoryEquipList(const char* packet) {
    constexpr std::size_t kRecord = 20;
    g_session.RemoveEquipmentItems();
    g_session.ClearEquipSlots();
    const std::size_t count = RecordCount(packet, kListHeader, kRecord);
    for (std::size_t i = 0; i < count; ++i) {
        const ItemInfo item = ReadEquipItem(packet + kListHeader + i * kRecord);
        const int itemId = item.GetItemId();
        if (CSession::IsPetEggItem(itemId) && item.m_isDamaged) g_session.m_petEggIndex = item.m_itemIndex;
        // Only an unworn item goes through the inventory calls; a worn one is handed to the
        // equipment slots cleared above.
        if (item.m_wearState == 0) {
            g_session.AddInventoryItem(item);
            g_session.UpdateInventoryItem(item);
        } else {
            g_session.SetEquipSlots(item);
        }
    }
}

// [2..3] index  [4..5] remaining count  [6] result (non-zero: used)
void CGameMode::OnUseItemAck(const char* packet) {
    const int index = U16At(packet, 2);
    if (U8At(packet, 6) && g_session.HasInventoryItem(index)) {
        const ItemInfo item = g_session.GetInventoryItem(index);
        // The packet states what remains, while DecItem takes the amount to remove: a stack of 10
        // with 7 remaining loses 3.
        g_session.DecItem(index, item.m_num - I16At(packet, 4));
        if (item.IsIdIn501To599() && m_world && m_world->m_player)
            m_world->m_player->SendMsg(nullptr, AM_EFFECT_7, 0, 0, 0);
    }
    // Cleared on failure and for an unknown index too, or the request would stay marked as
    // pending.
    m_useItemPending = 0;
}

// [2..3] index  [4..5] worn location  [6] result (1 worn, 0 and 2 failed)
void CGameMode::OnEquipAck(const char* packet) {
    // Puts the time of the last action 2000 ms back, whatever the result, so that pace already
    // counts as elapsed.
    m_lastItemActionTime = NowMs() - kRequestPace;
    const int index = U16At(packet, 2);
    switch (U8At(packet, 6)) {
    case 1:
        if (g_session.HasInventoryItem(index)) {
            ItemInfo item = g_session.GetInventoryItem(index);
            item.m_wearState = U16At(packet, 4);
            g_session.OnEquipItem(item);
        }
        return;
    case 0:
    case 2: ChatMsgLine(kMsgCannotWear, 0xff); return;
    default: return;
    }
}

// [2..3] index  [4..5] location  [6] result (non-zero: taken off)
void CGameMode::OnUnequipAck(const char* packet) {
    m_lastTakeOffTime = NowMs() - kRequestPace;
    const std::uint32_t location = U16At(packet, 4);
    // The session finds the item by its location alone; the index in the packet is not used.
    if (U8At(packet, 6) && location != 0) g_session.OnUnequipItem(location);
}

// [2..3] index  [4..5] count dropped
void CGameMode::OnItemThrowAck(const char* packet) {
    if (m_isExchangeOfferOut) {
        m_isExchangeOfferOut = 0;
        g_session.RestoreExchangeOffer();
    }
    const int index = U16At(packet, 2);
    const int count = I16At(packet, 4);
    // The chat line is built before DecItem, while the stack can still be looked up for its name.
    if (g_session.HasInventoryItem(index) && count > 0) {
        const ItemInfo item = g_session.GetInventoryItem(index);
        const std::string line = FillFormat(GetMsgString(kMsgDropped), {item.GetDisplayName(), count});
        ChatLine(line.c_str(), 0xffff00, 5);
    }
    // A negative count would raise the stack.
    if (count >= 0) g_session.DecItem(index, count);
    m_dropPending = 0;
}
