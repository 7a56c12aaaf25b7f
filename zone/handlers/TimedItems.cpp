// The item packets with time limits: the inventory's and the storage's
// equipment lists, items gained or refused, the expiry warning and removal,
// items removed for other reasons, and another player's equipment view.
#include <string>

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "session/tables/ItemTables.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"
#include "zone/handlers/ItemRecords.h"
#include "app/text/MsgFormat.h"

using namespace zone;

namespace {

// Decodes item packets into ItemInfo values, stores them in the session and then reports the
// change through windows or chat lines. Packet variants share one reader and pass in just the
// record size or whether an extra word follows. The inventory list replaces the equipment held
// before, while the storage list adds to what is there. Gains and removals also touch the trade
// state: an offer still out is put back before the inventory count is changed.
constexpr std::size_t kListHeader = 4, kEquipRecord = 24, kEquipRecordLong = 26, kViewHeader = 43;
// Colours here keep red in the low byte, so 0xffff is red plus green.
constexpr std::uint32_t kYellowText = 0xffff;

// The equipment record of the older lists, then [20..23] time limit and, in the
// 26-byte form, [24..25] extra word.
ItemInfo EquipRecord(const char* r, std::size_t size) {
    ItemInfo item = ReadEquipItem(r);
    item.m_expireTime = U32At(r, 20);
    // A 24-byte record ends before this word, so the size decides whether it may be read.
    if (size == kEquipRecordLong) item.m_bindOnEquip = I16At(r, 24);
    return item;
}

void ReadInventoryEquipList(const char* packet, std::size_t size) {
    // Items and slots from an earlier list must go before the new records are read, or old and new
    // equipment would mix.
    g_session.RemoveEquipmentItems();
    g_session.ClearEquipSlots();
    const std::size_t count = RecordCount(packet, kListHeader, size);
    for (std::size_t i = 0; i < count; ++i) {
        // Records follow the 4-byte header without gaps: with 24-byte records, the third (i = 2)
        // starts at 4 + 48 = 52.
        const ItemInfo item = EquipRecord(packet + kListHeader + i * size, size);
        // For a pet egg the damaged flag marks the one whose index the session remembers. If
        // several carry it, the last in the list wins.
        if (CSession::IsPetEggItem(item.GetItemId()) && item.m_isDamaged) g_session.m_petEggIndex = item.m_itemIndex;
        // A worn item goes to its equipment slots and is not added to the inventory list; the two
        // branches exclude each other.
        if (item.m_wearState != 0) {
            g_session.SetEquipSlots(item);
        } else {
            g_session.AddInventoryItem(item);
            g_session.UpdateInventoryItem(item);
        }
    }
}

void ReadStorageEquipList(const char* packet, std::size_t size) {
    windowMgr.MakeWindow(WID_ITEMSTORE);
    const std::size_t count = RecordCount(packet, kListHeader, size);
    // The records are stored first and the window is refreshed once after the loop, so a long list
    // costs a single redraw call.
    for (std::size_t i = 0; i < count; ++i) g_session.AddStorageItem(EquipRecord(packet + kListHeader + i * size, size), false);
    g_session.RefreshStorageWnd();
}

// The pick-up answer's item, then [23..26] time limit and (0x02d4) [27..28] extra word.
ItemInfo GainedItem(const char* packet, bool extraWord) {
    ItemInfo item = ReadPickedItem(packet);
    item.m_expireTime = U32At(packet, 23);
    if (extraWord) item.m_bindOnEquip = I16At(packet, 27);
    return item;
}

void OnGained(CGameMode& mode, const char* packet, bool extraWord) {
    // Cleared before the result is looked at, so a refused pick-up also ends the wait.
    mode.m_pendingPickups.clear();
    ItemInfo item = GainedItem(packet, extraWord);
    switch (U8At(packet, 22)) {
    case 0:
        // For result 0 the packet's count is the gain itself and is shown unchanged.
        g_session.AddInventoryItem(item);
        ShowItemGain(item, item.m_num);
        return;
    case 3: {
        const int type = item.m_itemType;
        // Types 4, 5, 8, 9 and 11 to 15 keep the location from the packet; for the others it is
        // set to 0.
        if (type < 4 || type > 15 || type == 6 || type == 7 || type == 10) item.m_location = 0;
        // For result 3 the packet's count is the new total, so the gain is the difference: 5 held
        // and 8 in the packet shows 3. An index not held shows the full count. This has to be
        // worked out before the update below, while the session still has the old count.
        const int shown = g_session.HasInventoryItem(item.m_itemIndex)
                              ? item.m_num - g_session.GetInventoryItem(item.m_itemIndex).m_num
                              : item.m_num;
        ShowItemGain(item, shown);
        if (mode.m_isExchangeOfferOut) {
            // The flag is cleared along with the restore, so the same offer is not put back a
            // second time by a later packet.
            mode.m_isExchangeOfferOut = 0;
            g_session.RestoreExchangeOffer();
        }
        g_session.UpdateInventoryItem(item);
        return;
    }
    // The refusals change no inventory; they differ only in the message shown.
    case 1: case 6: ShowChatWindow(), ChatMsgLine(53, 0xff); return;
    case 2: ShowChatWindow(), ChatMsgLine(52, 0xff); return;
    case 4: ShowChatWindow(), ChatMsgLine(220, 0xff); return;
    case 5: ShowChatWindow(), ChatMsgLine(279, 0xff); return;
    case 7: ShowChatWindow(), ChatMsgLine(1418, 0xff); return;
    default: return;
    }
}

std::string TableName(int itemId) {
    const char* name = GetItemTableEntry(itemId).identifiedName;
    // A std::string must not be built from a null pointer, so a missing name becomes empty text.
    return name ? name : "";
}

void BothPanes(const std::string& text) {
    ShowChatWindow();
    ChatLine(text.c_str(), kYellowText, 0);
    SecondPaneLine(text.c_str(), kYellowText, 0);
}

}  // namespace

void CGameMode::OnInventoryEquipList2(const char* packet) { ReadInventoryEquipList(packet, kEquipRecord); }
void CGameMode::OnInventoryEquipList3(const char* packet) { ReadInventoryEquipList(packet, kEquipRecordLong); }
void CGameMode::OnStorageEquipList2(const char* packet) { ReadStorageEquipList(packet, kEquipRecord); }
void CGameMode::OnStorageEquipList3(const char* packet) { ReadStorageEquipList(packet, kEquipRecordLong); }
void CGameMode::OnItemGained2(const char* packet) { OnGained(*this, packet, false); }
void CGameMode::OnItemGained3(const char* packet) { OnGained(*this, packet, true); }

// [2..3] item id  [4..7] seconds left
void CGameMode::OnItemTimeWarning(const char* packet) {
    const std::string name = TableName(U16At(packet, 2));
    const std::uint32_t seconds = U32At(packet, 4);
    // Whole minutes, rounded down: 59 seconds gives 0 and 150 seconds gives 2.
    const std::uint32_t minutes = seconds / 60;
    // Below one minute the text switches to seconds: 45 is shown as 45 seconds, not as 0 minutes.
    BothPanes(minutes ? FillFormat(GetMsgString(1256), {name, minutes}) : FillFormat(GetMsgString(1270), {name, seconds}));
    // From 60 to 119 seconds a second message follows the first.
    if (minutes == 1) BothPanes(FillFormat(GetMsgString(1257), {name}));
}

// [2..3] index  [4..5] item id
void CGameMode::OnItemExpired(const char* packet) {
    g_session.DecItem(U16At(packet, 2), 1);
    // The name comes from the packet's item id, not from the inventory, so it can still be found
    // after the item is taken off.
    BothPanes(FillFormat(GetMsgString(1258), {TableName(U16At(packet, 4))}));
}

// [2..3] reason  [4..5] index  [6..7] count
void CGameMode::OnItemRemoved(const char* packet) {
    // An offer still out goes back first, so the count below is taken from the restored inventory.
    if (m_isExchangeOfferOut) {
        m_isExchangeOfferOut = 0;
        g_session.RestoreExchangeOffer();
    }
    g_session.DecItem(U16At(packet, 4), U16At(packet, 6));
    m_dropPending = 0;
}

// [4..27] name  [28..41] seven look words  [42] look byte  [43..] records of 26 bytes
void CGameMode::OnEquipmentView(const char* packet) {
    g_session.ClearViewedEquipment();
    const std::size_t count = RecordCount(packet, kViewHeader, kEquipRecordLong);
    for (std::size_t i = 0; i < count; ++i) {
        const ItemInfo item = EquipRecord(packet + kViewHeader + i * kEquipRecordLong, kEquipRecordLong);
        // Records without a wear state are skipped; the view holds worn items only.
        if (item.m_wearState != 0) g_session.SetViewedEquipment(item);
    }
    // Position i of the stored looks reads the packet offset given here. Position 1 is the single
    // byte at 42, and the last two are swapped: position 6 reads 40 and position 7 reads 38.
    static const std::size_t kLookOrder[8] = {28, 42, 30, 32, 34, 36, 40, 38};
    for (int i = 0; i < 8; ++i)
        g_session.m_viewedLook[i] = kLookOrder[i] == 42 ? U8At(packet, 42) : I16At(packet, kLookOrder[i]);
    // A name that fills all 24 bytes has no closing zero, so the length is bounded by the field as
    // well.
    std::size_t used = 0;
    while (used < 24 && packet[4 + used]) ++used;
    g_session.m_viewedName.assign(packet + 4, used);
    // Works as a toggle: if a window was open it is closed and no new one is made.
    if (!windowMgr.DeleteWindow(WID_OTHEREQUIP)) windowMgr.MakeWindow(WID_OTHEREQUIP);
}
