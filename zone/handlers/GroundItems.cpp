// Items lying on the map: made when they come into sight or are dropped,
// removed when they vanish; the answer to the user's pick-up request.
#include <cstdio>
#include <cstring>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/world/GroundItem.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// Keeps the items on the ground in step with the server and handles the answer to a pick-up. The
// appear and drop packets differ in layout but all end in EnterGroundItem, which finds or makes
// the world object and sends it a filled record. A vanish packet removes the object and its
// pending pick-up. The pick-up answer is read into an ItemInfo, which goes to the session's
// inventory and, through ShowItemGain, to the chat and a popup. The rows at the end bind these
// handlers, and those of the inventory lists and item answers, to their packet ids.
enum : int { kPopupIdentified = 76, kPopupText = 36, kPopupItem = 34 };
enum : int { kMsgItemGained = 153, kMsgCannotTake = 53, kMsgTooHeavy = 52, kMsgTooManyKinds = 220, kMsgStackFull = 279 };
constexpr std::uint32_t kGainColour = 0xffff00, kRefusedColour = 0xff;
constexpr int kKindItem = 5;

// Items of these types get the wear state 0x8000 in ReadPickedItem instead of 0.
bool IsArrowLikeType(int type) { return type == 10 || type == 16 || type == 17 || type == 19; }
// Type 10 is left out of the range on purpose of the test above: it counts as arrow-like, so the
// run starts again at 11.
bool IsEquipmentType(int type) { return type == 4 || type == 5 || type == 8 || type == 9 || (type >= 11 && type <= 15); }

}  // namespace

namespace zone {

// [2..3] index  [4..5] count  [6..7] item id  [8] identified  [9] damaged  [10] refine
// [11..18] cards  [19..20] location  [21] type
ItemInfo ReadPickedItem(const char* packet) {
    // Reads bytes 2 to 21 only; the result at 22 is left to the caller. The item type has to be
    // set before the wear state, which is worked out from it.
    ItemInfo item;
    item.m_itemIndex = U16At(packet, 2);
    item.m_num = U16At(packet, 4);
    item.SetItemId(U16At(packet, 6));
    item.m_isIdentified = U8At(packet, 8);
    item.m_isDamaged = U8At(packet, 9);
    item.m_refiningLevel = U8At(packet, 10);
    // Four 16-bit values, at 11, 13, 15 and 17.
    for (int i = 0; i < 4; ++i) item.m_slot[i] = U16At(packet, 11 + 2 * i);
    item.m_location = U16At(packet, 19);
    item.m_itemType = U8At(packet, 21);
    item.m_wearState = IsArrowLikeType(item.m_itemType) ? 0x8000 : 0;
    return item;
}

// The count to show is passed separately because m_num may hold the new total of a stack and not
// the amount gained. The popup receives pointers to the item and to its name, so the item must
// stay alive throughout the calls.
void ShowItemGain(const ItemInfo& item, int shownCount) {
    const std::string line = FillFormat(GetMsgString(kMsgItemGained), {item.GetDisplayName(), shownCount});
    ChatLine(line.c_str(), kGainColour, kKindItem);
    if (UIWindow* popup = windowMgr.MakeWindow(WID_TIMEDPOPUP)) {
        popup->SendMsg(nullptr, kPopupIdentified, item.m_isIdentified, 0, 0);
        popup->SendMsg(nullptr, kPopupText, 0, shownCount, reinterpret_cast<std::intptr_t>(item.m_itemName.c_str()));
        popup->SendMsg(nullptr, kPopupItem, reinterpret_cast<std::intptr_t>(&item), 0, 0);
    }
}

}  // namespace zone

namespace {

// Finds the ground item of the object id or makes it, then enters the record.
void EnterGroundItem(CWorld* world, int objectId, int itemId, int identified, int count, int x, int y, int subX,
                     int subY, int toss) {
    // Without a world there is nowhere to put the item, so the packet is dropped.
    if (!world) return;
    GroundItemRecord record{};
    // The record carries the item id as decimal text, so 501 becomes "501".
    std::snprintf(record.m_itemId, sizeof record.m_itemId, "%d", itemId);
    record.m_objectId = objectId;
    record.m_x = x;
    record.m_y = y;
    record.m_subX = subX;
    record.m_subY = subY;
    record.m_toss = toss;
    record.m_count = count;
    record.m_identified = identified;
    // An object id that is already known reuses its object, so a repeated packet updates the item
    // and does not place a second one.
    CGroundItem* item = world->FindGroundItem(static_cast<std::uint32_t>(objectId));
    if (!item) {
        item = new CGroundItem;
        // Both lists hold the same pointer, and once this function returns they are what keeps the
        // object reachable, so code that removes an item has to deal with both.
        world->m_objects.push_back(item);
        world->m_groundItems.push_back(item);
    }
    // Sent to new and known items alike. The record lives on the stack, so its address is good
    // only until this function returns.
    item->SendMsg(nullptr, AM_NEW_ENTRY, reinterpret_cast<std::intptr_t>(&record), 0, 0);
}

}  // namespace

void CGameMode::OnGroundItemDrop2(int objectId, int itemId, int identified, int count, int x, int y, int subX,
                                  int subY) {
    // The final 1 sets m_toss, as for the drop packet; an item that merely comes into sight gets
    // 0.
    EnterGroundItem(m_world.get(), objectId, itemId, identified, count, x, y, subX, subY, 1);
}

// [2..5] object id  [6..7] item id  [8] identified  [9..10] x  [11..12] y  [13..14] count  [15] sub x  [16] sub y
void CGameMode::OnGroundItem(const char* packet) {
    // The count sits at 13 here, before the sub-cell bytes, whereas the drop packet has it at 15,
    // after them. The arguments are all plain ints, so a swapped offset or argument would still
    // compile.
    EnterGroundItem(m_world.get(), I32At(packet, 2), U16At(packet, 6), U8At(packet, 8), I16At(packet, 13),
                    I16At(packet, 9), I16At(packet, 11), U8At(packet, 15), U8At(packet, 16), 0);
}

// [2..5] object id  [6..7] item id  [8] identified  [9..10] x  [11..12] y  [13] sub x  [14] sub y  [15..16] count
void CGameMode::OnGroundItemDrop(const char* packet) {
    EnterGroundItem(m_world.get(), I32At(packet, 2), U16At(packet, 6), U8At(packet, 8), I16At(packet, 15),
                    I16At(packet, 9), I16At(packet, 11), U8At(packet, 13), U8At(packet, 14), 1);
}

// [2..5] object id
void CGameMode::OnGroundItemGone(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    if (m_world) m_world->RemoveGroundItem(id);
    // Done even without a world, so that no pick-up stays pending for an item that is gone.
    ClearPickupPending(id);
}

// See ReadPickedItem for the fields; [22] result
void CGameMode::OnPickupAck(const char* packet) {
    // The answer does not name the ground object, so the whole list of pending pick-ups is
    // cleared, whatever the result.
    m_pendingPickups.clear();
    ItemInfo item = ReadPickedItem(packet);
    switch (U8At(packet, 22)) {
    case 0:
        g_session.AddInventoryItem(item);
        ShowItemGain(item, item.m_num);
        return;
    case 3: {
        // Only equipment keeps its location; for example, an item of type 10 has it set to 0
        // before it is stored.
        if (!IsEquipmentType(item.m_itemType)) item.m_location = 0;
        // In this case the packet's count is the new total of the stack. With 7 held and 10 in the
        // packet, 3 are shown. This has to be worked out before UpdateInventoryItem replaces the
        // held count.
        const int shown = g_session.HasInventoryItem(item.m_itemIndex)
                              ? item.m_num - g_session.GetInventoryItem(item.m_itemIndex).m_num
                              : item.m_num;
        ShowItemGain(item, shown);
        // The flag is cleared along with the restore, so one offer is restored once. The update
        // follows, so the packet's values are written last.
        if (m_isExchangeOfferOut) {
            m_isExchangeOfferOut = 0;
            g_session.RestoreExchangeOffer();
        }
        g_session.UpdateInventoryItem(item);
        return;
    }
    // Two results share one message. The refusals from here on leave the inventory untouched and
    // only tell the user why.
    case 1:
    case 6: ShowChatWindow(); ChatMsgLine(kMsgCannotTake, kRefusedColour); return;
    case 2: ShowChatWindow(); ChatMsgLine(kMsgTooHeavy, kRefusedColour); return;
    case 4: ShowChatWindow(); ChatMsgLine(kMsgTooManyKinds, kRefusedColour); return;
    case 5: ShowChatWindow(); ChatMsgLine(kMsgStackFull, kRefusedColour); return;
    default: return;
    }
}

namespace {

// The sizes cover the last byte each fixed-layout handler reads, such as 23 for OnPickupAck, whose
// result is at 22.
const ZoneHandlerRow kItemRows[] = {
    {0x009d, &CGameMode::OnGroundItem, 17},
    {0x009e, &CGameMode::OnGroundItemDrop, 17},
    {0x00a1, &CGameMode::OnGroundItemGone, 6},
    {0x00a0, &CGameMode::OnPickupAck, 23},
    {0x00a3, &CGameMode::OnInventoryStackList, 4},
    {0x01ee, &CGameMode::OnInventoryStackList2, 4},
    {0x02e8, &CGameMode::OnInventoryStackList3, 4},
    {0x00a4, &CGameMode::OnInventoryEquipList, 4},
    {0x00a8, &CGameMode::OnUseItemAck, 7},
    {0x00aa, &CGameMode::OnEquipAck, 7},
    {0x00ac, &CGameMode::OnUnequipAck, 7},
    {0x00af, &CGameMode::OnItemThrowAck, 6},
};

}  // namespace

const ZoneRowGroup g_zoneRowsItems = GroupOf(kItemRows);
