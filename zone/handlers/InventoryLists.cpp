// The user's inventory as the server lists it, and the answers to the item
// requests: use, wear, take off and drop.
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/GroundItem.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "platform/time/Clock.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

constexpr std::size_t kListHeader = 4;
enum : int { kMsgCannotWear = 372, kMsgDropped = 1609 };
constexpr std::uint32_t kRequestPace = 2000;

struct StackLayout {
    std::size_t recordSize;
    bool cards;
    bool timeLimit;
};

// [0..1] index  [2..3] item id  [4] type  [5] identified  [6..7] count  [8..9] worn location
// [10..17] cards  [18..21] time limit
void ReadStackList(const char* packet, const StackLayout& layout) {
    g_session.RemoveNonEquipmentItems();
    const std::size_t count = RecordCount(packet, kListHeader, layout.recordSize);
    for (std::size_t i = 0; i < count; ++i) {
        const char* r = packet + kListHeader + i * layout.recordSize;
        ItemInfo item;
        item.m_itemIndex = I16At(r, 0);
        item.SetItemId(U16At(r, 2));
        item.m_itemType = U8At(r, 4);
        item.m_isIdentified = U8At(r, 5);
        item.m_num = I16At(r, 6);
        item.m_wearState = U16At(r, 8);
        if (layout.cards)
            for (int c = 0; c < 4; ++c) item.m_slot[c] = U16At(r, 10 + 2 * c);
        if (layout.timeLimit) item.m_expireTime = U32At(r, 18);
        g_session.UpdateInventoryItem(item);
    }
}

}  // namespace

void CGameMode::OnInventoryStackList(const char* packet) { ReadStackList(packet, {10, false, false}); }
void CGameMode::OnInventoryStackList2(const char* packet) { ReadStackList(packet, {18, true, false}); }
void CGameMode::OnInventoryStackList3(const char* packet) { ReadStackList(packet, {22, true, true}); }

// Records of 20 bytes: [0..1] index  [2..3] item id  [4] type  [5] identified  [6..7] location
// [8..9] worn location  [10] damaged (a pet egg: its pet is out)  [11] refine  [12..19] cards
void CGameMode::OnInventoryEquipList(const char* packet) {
    constexpr std::size_t kRecord = 20;
    g_session.RemoveEquipmentItems();
    g_session.ClearEquipSlots();
    const std::size_t count = RecordCount(packet, kListHeader, kRecord);
    for (std::size_t i = 0; i < count; ++i) {
        const char* r = packet + kListHeader + i * kRecord;
        ItemInfo item;
        item.m_itemIndex = I16At(r, 0);
        const int itemId = U16At(r, 2);
        item.SetItemId(itemId);
        item.m_itemType = U8At(r, 4);
        item.m_isIdentified = U8At(r, 5);
        item.m_location = U16At(r, 6);
        item.m_wearState = U16At(r, 8);
        item.m_isDamaged = U8At(r, 10);
        item.m_refiningLevel = U8At(r, 11);
        for (int c = 0; c < 4; ++c) item.m_slot[c] = U16At(r, 12 + 2 * c);
        item.m_num = 1;
        if (CSession::IsPetEggItem(itemId) && item.m_isDamaged) g_session.m_petEggIndex = item.m_itemIndex;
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
        g_session.DecItem(index, item.m_num - I16At(packet, 4));
        if (item.IsIdIn501To599() && m_world && m_world->m_player)
            m_world->m_player->SendMsg(nullptr, AM_EFFECT_7, 0, 0, 0);
    }
    m_useItemPending = 0;
}

// [2..3] index  [4..5] worn location  [6] result (1 worn, 0 and 2 failed)
void CGameMode::OnEquipAck(const char* packet) {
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
    if (g_session.HasInventoryItem(index) && count > 0) {
        const ItemInfo item = g_session.GetInventoryItem(index);
        const std::string line = FormatItemCountText(GetMsgString(kMsgDropped), item.GetDisplayName(), count);
        ChatLine(line.c_str(), 0xffff00, 5);
    }
    // A negative count would raise the stack.
    if (count >= 0) g_session.DecItem(index, count);
    m_dropPending = 0;
}
