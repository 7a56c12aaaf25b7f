// The storage and cart containers: single additions, the storage lists, items
// taken out, the count and the closing; and the item-use answer that other
// clients also get to show the use effect.
#include <string>

#include "game/GameMode.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"
#include "zone/handlers/ItemRecords.h"

using namespace zone;

namespace {

constexpr int kStorageCountMsg = 55;
constexpr std::size_t kListHeader = 4;

// [2..3] index  [4..7] count  [8..9] item id  [10] type  [11] identified
// [12] damaged  [13] refine  [14..21] cards
ItemInfo AddedItem(const char* packet) {
    ItemInfo item;
    item.m_itemIndex = I16At(packet, 2);
    item.m_num = I32At(packet, 4);
    item.SetItemId(U16At(packet, 8));
    item.m_itemType = U8At(packet, 10);
    item.m_isIdentified = U8At(packet, 11);
    item.m_isDamaged = U8At(packet, 12);
    item.m_refiningLevel = U8At(packet, 13);
    for (int c = 0; c < 4; ++c) item.m_slot[c] = U16At(packet, 14 + 2 * c);
    return item;
}

struct StackLayout {
    std::size_t recordSize;
    bool cards;
    bool timeLimit;
};

// The lists add to what the storage holds: a record of an index already
// stored adds its count to it (a repeated list doubles the counts).
void ReadStorageStackList(const char* packet, const StackLayout& layout) {
    windowMgr.MakeWindow(WID_ITEMSTORE);
    const std::size_t count = RecordCount(packet, kListHeader, layout.recordSize);
    for (std::size_t i = 0; i < count; ++i)
        g_session.AddStorageItem(
            ReadStackItem(packet + kListHeader + i * layout.recordSize, layout.cards, layout.timeLimit), false);
    g_session.RefreshStorageWnd();
}

}  // namespace

void CGameMode::OnStorageItemAdded2(const char* packet) { g_session.AddStorageItem(AddedItem(packet)); }
void CGameMode::OnCartItemAdded2(const char* packet) { g_session.AddCartItem(AddedItem(packet)); }

// [2..3] inventory index  [4..5] item id  [6..9] actor id  [10..11] remaining  [12] result (0 failed)
void CGameMode::OnUseItemAck2(const char* packet) {
    const int index = U16At(packet, 2);
    const int itemId = U16At(packet, 4);
    const std::uint32_t actor = U32At(packet, 6);
    const bool used = U8At(packet, 12) != 0;
    if (actor == static_cast<std::uint32_t>(g_session.m_userActorId)) {
        m_useItemPending = 0;
        if (!used) return;
        const ItemInfo held = g_session.GetInventoryItem(index);
        if (held.m_itemIndex != 0) g_session.DecItem(index, held.m_num - I16At(packet, 10));
    }
    if (used) PlayItemUseEffect(itemId, actor);
}

void CGameMode::OnStorageStackList(const char* packet) { ReadStorageStackList(packet, {10, false, false}); }
void CGameMode::OnStorageStackList2(const char* packet) { ReadStorageStackList(packet, {18, true, false}); }
void CGameMode::OnStorageStackList3(const char* packet) { ReadStorageStackList(packet, {22, true, true}); }

// Equipment records of 20 bytes from 4.
void CGameMode::OnStorageEquipList(const char* packet) {
    constexpr std::size_t kRecord = 20;
    windowMgr.MakeWindow(WID_ITEMSTORE);
    const std::size_t count = RecordCount(packet, kListHeader, kRecord);
    for (std::size_t i = 0; i < count; ++i) g_session.AddStorageItem(ReadEquipItem(packet + kListHeader + i * kRecord), false);
    g_session.RefreshStorageWnd();
}

// [2..3] index  [4..7] count
void CGameMode::OnStorageTaken(const char* packet) {
    ItemInfo taken;
    taken.m_itemIndex = I16At(packet, 2);
    taken.m_num = I32At(packet, 4);
    g_session.TakeFromStorage(taken);
}

void CGameMode::OnStorageClosed(const char*) {
    windowMgr.DeleteWindow(WID_ITEMSTORE);
    g_session.ClearStorage();
}

// [2..3] kinds stored  [4..5] limit
void CGameMode::OnStorageCount(const char* packet) {
    if (UIWindow* storage = windowMgr.MakeWindow(WID_ITEMSTORE))
        storage->SendMsg(nullptr, kStorageCountMsg, I16At(packet, 2), I16At(packet, 4), 0);
}
