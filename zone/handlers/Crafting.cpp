// The item-working skills: the selection lists of items to identify, to put a
// card into, to make, to repair or to refine, and their results on the
// inventory records, with a text and an effect on the user's character.
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/player/UserPlayer.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"
#include "app/text/MsgFormat.h"

using namespace zone;

namespace {

// Message numbers for the list windows: kMsgEmpty goes out before a list is filled, kMsgRedraw
// after the inventory lists are complete.
enum : int { kMsgEmpty = 75, kMsgRedraw = 60, kMsgCard = 77, kMsgListKind = 34, kMsgShopMode = 36 };
enum : int { kEffectSuccess = 154, kEffectFailure = 155, kEffectMade = 305, kEffectMadeOther = 306 };
// The bytes before the first record, then the record sizes. A record starts at header + size * i,
// so the third repair record is at 4 + 13 * 2 = 30. A wrong size would shift every record after
// the first.
constexpr std::size_t kListHeader = 4, kRepairRecord = 13, kRefineRecord = 13, kMakableRecord = 8;
constexpr std::uint32_t kGood = 0xffff00, kBad = 0xff;

std::intptr_t Arg(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

void OkBox(int msgId) { windowMgr.ErrorMsg(GetMsgString(msgId), 0, 1, 0, 0, "message"); }

// Null without a world, and whatever m_player holds otherwise, so callers test the result.
CUserPlayer* User(const CGameMode& mode) { return mode.GetWorld() ? mode.GetWorld()->m_player : nullptr; }
void UserEffect(const CGameMode& mode, int effectId) {
    if (CUserPlayer* user = User(mode)) user->LaunchEffect(effectId);
}

// Builds a temporary record from the bare id, because the display name is asked of a record. The
// flag is set so that the name is that of an identified item.
std::string IdentifiedName(int itemId) {
    ItemInfo item;
    item.SetItemId(itemId);
    item.m_isIdentified = 1;
    return item.GetDisplayName();
}

// The inventory items of a list of u16 indices, each with its id text and index.
void AddInventoryEntries(UIWindow* list, const char* packet) {
    const std::size_t count = RecordCount(packet, kListHeader, 2);
    for (std::size_t i = 0; i < count; ++i) {
        const int index = U16At(packet, kListHeader + 2 * i);
        // An index the inventory doesn't hold is passed over, and the rest of the list still goes
        // in.
        if (!g_session.HasInventoryItem(index)) continue;
        const ItemInfo item = g_session.GetInventoryItem(index);
        // The text belongs to this pass's copy of the item, so the pointer is valid only during
        // the call; a window that keeps the name must copy it.
        list->SendMsg(nullptr, UM_ADDITEM, Arg(item.m_itemName.c_str()), index, 0);
    }
}

// Closed and made again, or null.
UIWindow* FreshWindow(int id) {
    // Deleting first means the caller fills a new window and doesn't add to the entries of an
    // earlier list.
    windowMgr.DeleteWindow(id);
    return windowMgr.MakeWindow(id);
}

}  // namespace

void CGameMode::OnIdentifyList(const char* packet) {
    UIWindow* list = windowMgr.MakeWindow(WID_ITEMIDENTIFY);
    if (!list) return;
    // The window may already be open with older entries, so it is emptied before it is filled.
    list->SendMsg(nullptr, kMsgEmpty, 0, 0, 0);
    AddInventoryEntries(list, packet);
    list->SendMsg(nullptr, kMsgRedraw, 0, 0, 0);
}

// [2..3] index  [4] result (0 identified, 1 failed)
void CGameMode::OnIdentifyResult(const char* packet) {
    const int index = U16At(packet, 2);
    switch (U8At(packet, 4)) {
    case 1: ChatMsgLine(492, kBad); return;
    case 0:
        ChatMsgLine(491, kGood);
        // The success line is printed even when the item is no longer held; only the record change
        // depends on it.
        if (g_session.HasInventoryItem(index)) {
            ItemInfo item = g_session.GetInventoryItem(index);
            item.m_isIdentified = 1;
            // The item above is a copy, so the flag reaches the inventory only through this call.
            g_session.UpdateInventoryItem(item);
        }
        windowMgr.RefreshItemWindows();
        return;
    default: return;
    }
}

void CGameMode::OnCompositionList(const char* packet) {
    UIWindow* list = windowMgr.MakeWindow(WID_ITEMCOMPOSITION);
    if (!list) return;
    list->SendMsg(nullptr, kMsgEmpty, 0, 0, 0);
    // The window gets the source index remembered in the mode, since the packet carries only the
    // list of candidates.
    list->SendMsg(nullptr, kMsgCard, m_itemListSourceIndex, 0, 0);
    AddInventoryEntries(list, packet);
    list->SendMsg(nullptr, kMsgRedraw, 0, 0, 0);
}

// [2..3] equipment index  [4..5] card index  [6] result (0 done, 1 failed)
void CGameMode::OnCompositionResult(const char* packet) {
    const int result = U8At(packet, 6);
    if (result == 1) ChatMsgLine(494, kBad);
    // Any result but 0 ends here, so neither the card nor the equipment changes.
    if (result != 0) return;
    ChatMsgLine(493, kGood);
    const int equipIndex = U16At(packet, 2), cardIndex = U16At(packet, 4);
    if (!g_session.HasInventoryItem(equipIndex) || !g_session.HasInventoryItem(cardIndex)) return;
    // Both records are copied before DecItem runs, so the card's id can still be read whatever
    // becomes of its record.
    const ItemInfo card = g_session.GetInventoryItem(cardIndex);
    ItemInfo equipment = g_session.GetInventoryItem(equipIndex);
    // The card goes into the first empty slot only: 4001, 0, 0 becomes 4001, card, 0. Without the
    // break it would fill both zeros.
    for (int& slot : equipment.m_slot) {
        if (slot == 0) {
            slot = card.GetItemId();
            break;
        }
    }
    g_session.DecItem(cardIndex, 1);
    g_session.UpdateInventoryItem(equipment);
}

// [2..3] result  [4..5] index  [6..7] new refine level
void CGameMode::OnRefineResult(const char* packet) {
    // The cases break and don't return, because the level below is taken for every result,
    // including failures and unknown codes.
    switch (I16At(packet, 2)) {
    case 0: UserEffect(*this, kEffectSuccess), ChatMsgLine(498, kGood); break;
    case 1: UserEffect(*this, kEffectFailure), ChatMsgLine(499, kGood); break;
    case 2: UserEffect(*this, kEffectFailure), ChatMsgLine(1537, kGood); break;
    default: break;
    }
    const int index = U16At(packet, 4);
    if (!g_session.HasInventoryItem(index)) return;
    ItemInfo item = g_session.GetInventoryItem(index);
    // The level is the packet's final value, not a step to add to the old one.
    item.m_refiningLevel = I16At(packet, 6);
    g_session.UpdateInventoryItem(item);
}

// Records of 8 bytes: [0..1] item id that can be made
void CGameMode::OnMakableList(const char* packet) {
    const std::size_t count = RecordCount(packet, kListHeader, kMakableRecord);
    // With nothing to make, a message box is shown and the making window is left as it is.
    if (count == 0) {
        OkBox(424);
        return;
    }
    UIWindow* making = FreshWindow(WID_DIALOG79);
    if (!making) return;
    for (std::size_t i = 0; i < count; ++i)
        making->SendMsg(nullptr, UM_ADDITEM, U16At(packet, kListHeader + kMakableRecord * i), 0, 0);
}

// [2..3] result  [4..5] item id: the effect on the user's character (the
// result text is the making window's to show).
void CGameMode::OnMakeResult(const char* packet) {
    // The starting value serves every result other than 0, 1 and 2, so result 3 gives effect 306.
    int effect = kEffectMadeOther;
    switch (I16At(packet, 2)) {
    case 0: effect = kEffectSuccess; break;
    case 1: effect = kEffectFailure; break;
    case 2: effect = kEffectMade; break;
    default: break;
    }
    CUserPlayer* user = User(*this);
    if (!user) return;
    const bool lasting = effect == kEffectMade || effect == kEffectMadeOther;  // shown once at a time
    // A carried 305 or 306 is ended before the new launch so that two don't run together; 154 and
    // 155 may overlap.
    if (lasting && user->HasEffect(effect)) user->SendMsg(nullptr, AM_END_EFFECT, effect, 0, 0);
    user->LaunchEffect(effect);
}

// Records of 13 bytes that the repair box reads.
void CGameMode::OnRepairableList(const char* packet) {
    const std::size_t count = RecordCount(packet, kListHeader, kRepairRecord);
    if (count == 0) {
        OkBox(424);
        return;
    }
    UIWindow* box = FreshWindow(WID_OKCANCEL107);
    if (!box) return;
    // The box gets a pointer into the packet itself, so it must copy what it wants to keep after
    // the packet is gone.
    for (std::size_t i = 0; i < count; ++i) box->SendMsg(nullptr, UM_ADDITEM, Arg(packet + kListHeader + kRepairRecord * i), 0, 0);
}

// [4] result
void CGameMode::OnRepairResult(const char* packet) {
    switch (U8At(packet, 4)) {
    case 0: ChatMsgLine(813, kGood); return;
    case 1: ChatMsgLine(814, kBad); return;
    default: return;
    }
}

// Records of 13 bytes: [0..1] index  [2..3] item id
void CGameMode::OnWeaponRefineList(const char* packet) {
    const std::size_t count = RecordCount(packet, kListHeader, kRefineRecord);
    if (count == 0) {
        OkBox(424);
        return;
    }
    UIWindow* box = windowMgr.MakeWindow(WID_OKCANCEL111);
    if (!box) return;
    for (std::size_t i = 0; i < count; ++i) {
        const char* r = packet + kListHeader + kRefineRecord * i;
        // The item id goes first and the index second, the reverse of their order in the record.
        box->SendMsg(nullptr, UM_ADDITEM, U16At(r, 2), I16At(r, 0), 0);
    }
}

// [2..5] result  [6..7] item id
void CGameMode::OnWeaponRefineResult(const char* packet) {
    int text = 0;
    std::uint32_t colour = 0;
    switch (U32At(packet, 2)) {
    case 0: text = 911, colour = 0xffff00; break;
    case 1: text = 912, colour = 0xcdcd00; break;
    case 2: text = 913, colour = 0xc8c8ff; break;
    case 3: text = 914, colour = 0xc8c8ff; break;
    // An unknown result leaves before the text number is used, so the starting 0 is never looked
    // up.
    default: return;
    }
    const std::string line = FillFormat(GetMsgString(text), {IdentifiedName(U16At(packet, 6))});
    ChatLine(line.c_str(), colour, 0);
}

namespace {

// u16 item ids from an offset, each handed over by its address.
void AddItemIds(UIWindow* list, const char* packet, std::size_t from) {
    // The same offset serves the count and the reading, so both agree on where the ids begin: 4
    // for the first list packet, 6 for the second, whose kind takes bytes 4 and 5.
    const std::size_t count = RecordCount(packet, from, 2);
    for (std::size_t i = 0; i < count; ++i) list->SendMsg(nullptr, UM_ADDITEM, Arg(packet + from + 2 * i), 0, 0);
}

}  // namespace

void CGameMode::OnItemChoiceList(const char* packet) {
    UIWindow* list = windowMgr.MakeWindow(WID_ITEMLIST94);
    if (!list) return;
    list->SendMsg(nullptr, kMsgEmpty, 0, 0, 0);
    AddItemIds(list, packet, kListHeader);
    // This packet carries no kind, so the fixed kind 2 is sent; OnItemChoiceList2 sends its own
    // before the ids.
    list->SendMsg(nullptr, kMsgListKind, 2, 0, 0);
}

// [4..5] list kind  [6..] item ids
void CGameMode::OnItemChoiceList2(const char* packet) {
    UIWindow* list = windowMgr.MakeWindow(WID_ITEMLIST94);
    if (!list) return;
    list->SendMsg(nullptr, kMsgEmpty, 0, 0, 0);
    list->SendMsg(nullptr, kMsgListKind, U16At(packet, 4), 0, 0);
    AddItemIds(list, packet, 6);
}

// [2..5] shop kind: 1 the items 994-997, 2 the items 990-993, else every item
void CGameMode::OnExchangeShopOpen(const char* packet) {
    const std::uint32_t kind = U32At(packet, 2);
    // The trade lists are shared session state; without this, opening the shop again would add the
    // same items on top of the old ones.
    g_session.ClearNpcTradeLists();
    for (const ItemInfo& item : g_session.m_inventory) {
        if (item.m_itemIndex == 0) continue;
        const int id = item.GetItemId();
        // Item 995 passes for kind 1 and is skipped for kind 2; for kind 0 neither test applies
        // and it is listed.
        if (kind == 1 && !IsId994To997(id)) continue;
        if (kind == 2 && !IsId990To993(id)) continue;
        ShopEntry entry;
        entry.itemIndex = item.m_itemIndex;
        // Both prices are fixed numbers, the same for each entry, and don't come from the packet.
        entry.price = 1;
        entry.discountPrice = 2;
        entry.itemType = item.m_itemType;
        entry.isIdentified = item.m_isIdentified;
        entry.itemName = item.m_itemName;
        g_session.AddNpcShopEntry(entry, true);
    }
    // The windows are opened and refreshed after the lists are filled, so they can read the new
    // entries at once.
    if (UIWindow* shop = windowMgr.MakeWindow(WID_ITEMEXCHANGESHOP)) {
        shop->SendMsg(nullptr, kMsgShopMode, 1, 0, 0);
        shop->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
    }
    if (UIWindow* sell = windowMgr.MakeWindow(WID_ITEMEXCHANGESELL)) sell->SendMsg(nullptr, UM_REFRESHITEM, kind, 0, 0);
}
