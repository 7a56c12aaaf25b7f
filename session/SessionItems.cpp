// The inventory, the equipment slots and the two sides of a trade.
#include "session/Session.h"

#include "app/config/MsgStringTable.h"
#include "platform/log/Trace.h"
#include "session/ItemList.h"
#include "session/UIMessages.h"
#include "session/WindowId.h"
#include "session/WindowLink.h"

using namespace item_list;

namespace {

// Tested by equality, not as a bit: a word that holds this bit together with others goes through
// the bit loop instead. The arrow has no record in m_equipSlots; m_arrowIndex stands for it.
constexpr std::uint32_t kArrowSlot = 0x8000;

// Splits the inventory for RemoveEquipmentItems and RemoveNonEquipmentItems. A type added here
// moves from the reach of the second to that of the first.
bool IsEquipmentType(int type) {
    switch (type) {
    case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: return true;
    default: return false;
    }
}

void ShowChatLine(const std::string& text, std::uint32_t colour, int kind) {
    AddWindowChatLine(text.c_str(), colour, kind);
}

// The slots a worn-location word names (at most three): bits 0-9, or the
// arrow slot 15 for 0x8000.
int SlotsOf(std::uint32_t location, int slots[3]) {
    // Places without a slot stay -1 and the used ones come first, lowest bit first: 0x22 gives 1,
    // 5, -1 and returns 2.
    int first = -1, second = -1, third = -1;
    CSession::GetEquipSlotIndices(location, &first, &second, &third);
    slots[0] = first;
    slots[1] = second;
    slots[2] = third;
    return (first >= 0) + (second >= 0) + (third >= 0);
}

// Needed before indexing with a slot from SlotsOf, since both -1 (no slot) and 15 (the arrow) lie
// outside the array.
bool IsArraySlot(int slot) { return slot >= 0 && slot < CSession::kEquipSlots; }

}  // namespace

ItemInfo CSession::GetInventoryItemAt(int position) const { return At(m_inventory, position); }
ItemInfo CSession::GetInventoryItem(int itemIndex) const { return FindCopy(m_inventory, ByIndex(itemIndex)); }
ItemInfo CSession::GetInventoryItemById(int itemId) const { return FindCopy(m_inventory, ById(itemId)); }

bool CSession::HasInventoryItem(int itemIndex) const { return Has(m_inventory, ByIndex(itemIndex)); }

bool CSession::AddInventoryItem(const ItemInfo& item) {
    const bool inserted = Merge(m_inventory, item, ByIndex(item.m_itemIndex));
    RefreshItemWindows();
    return inserted;
}

// Refreshes the windows only when the item joined a record already there. After a true result the
// redraw is left to the caller.
bool CSession::AddInventoryItemQuiet(const ItemInfo& item) {
    const bool inserted = Merge(m_inventory, item, ByIndex(item.m_itemIndex));
    if (!inserted) RefreshItemWindows();
    return inserted;
}

// The incoming record replaces the known one instead of adding to its count, and a count of 0
// erases it.
void CSession::UpdateInventoryItem(const ItemInfo& item) {
    const auto it = Find(m_inventory, ByIndex(item.m_itemIndex));
    if (it == m_inventory.end()) m_inventory.push_back(item);
    else if (item.m_num) it->CopyFrom(item);
    else m_inventory.erase(it);
    RefreshItemWindows();
}

// Taking the whole count or more erases the record, so no zero or negative count stays behind: of
// 5 pieces, n = 3 leaves 2 and n = 5 erases. An unknown index changes no record, but the windows
// are still refreshed.
void CSession::DecItem(int itemIndex, int n) {
    Trace("DecItem numItem == %d", n);
    const auto it = Find(m_inventory, ByIndex(itemIndex));
    if (it != m_inventory.end()) {
        if (it->m_num > n) {
            Trace("beforeit->m_num=%d", it->m_num);
            // Widened before the sign change, because negating the lowest int would overflow.
            it->m_num = item_list::ShiftedCount(it->m_num, -static_cast<long long>(n));
            Trace("after it->m_num = %d", it->m_num);
        } else {
            m_inventory.erase(it);
            Trace("DecItem - delete");
        }
    }
    RefreshItemWindows();
}

void CSession::ClearInventory() {
    m_inventory.clear();
    RefreshItemWindows();
}

void CSession::RemoveEquipmentItems() {
    m_inventory.remove_if([](const ItemInfo& item) { return IsEquipmentType(item.m_itemType); });
    RefreshItemWindows();
}

void CSession::RemoveNonEquipmentItems() {
    m_inventory.remove_if([](const ItemInfo& item) { return !IsEquipmentType(item.m_itemType); });
    RefreshItemWindows();
}

std::string CSession::GetItemIdTextByIndex(int itemIndex) const {
    for (const ItemInfo& item : m_inventory)
        if (item.m_itemIndex == itemIndex) return item.m_itemName;
    // A worn item may have left the inventory through OnEquipItem, so the slots are searched too.
    // Only a count of 1 marks a slot as occupied.
    for (const ItemInfo& slot : m_equipSlots)
        if (slot.m_num == 1 && slot.m_itemIndex == itemIndex) return slot.m_itemName;
    // An unknown index still yields a text, so callers cannot detect a miss by an empty result.
    return "검은물약";
}

bool CSession::IsItemEquipped(int itemIndex) const {
    // Index 0 is excluded because m_arrowIndex is 0 while no arrow is worn.
    if (itemIndex != 0 && itemIndex == m_arrowIndex) return true;
    for (const ItemInfo& slot : m_equipSlots)
        if (slot.m_num == 1 && slot.m_itemIndex == itemIndex) return true;
    return false;
}

// Hands out the set bits from the lowest up, at most three: 0x301 gives 0, 8 and 9. Any output may
// be null, and those without a bit are set to -1.
void CSession::GetEquipSlotIndices(std::uint32_t location, int* first, int* second, int* third) {
    int* outputs[3] = {first, second, third};
    for (int* out : outputs)
        if (out) *out = -1;
    if (location == kArrowSlot) {
        if (first) *first = 15;
        return;
    }
    int filled = 0;
    for (int bit = 0; bit < kEquipSlots && filled < 3; ++bit)
        if (location & (1u << bit)) {
            if (outputs[filled]) *outputs[filled] = bit;
            // Advances for a null output as well, so the second output gets the second bit even
            // when the caller skips the first.
            ++filled;
        }
}

namespace {

// An item that covers several slots is copied into each one its m_wearState names. The arrow slot
// is skipped here.
void StoreBySlot(ItemInfo (&slots)[CSession::kEquipSlots], const ItemInfo& item) {
    int named[3];
    SlotsOf(item.m_wearState, named);
    for (int slot : named) {
        if (!IsArraySlot(slot)) continue;
        slots[slot].CopyFrom(item);
        // Marks the slot as occupied for IsItemEquipped and GetItemIdTextByIndex, and is the
        // amount OnUnequipItem later gives back, whatever count the item came with.
        slots[slot].m_num = 1;
        slots[slot].m_expireTime = item.m_expireTime;
        slots[slot].m_bindOnEquip = item.m_bindOnEquip;
    }
}

}  // namespace

bool CSession::OnEquipItem(ItemInfo item) {
    ShowChatLine(item.GetDisplayName() + GetMsgString(170), 0xC8FF00, 6);
    // Must precede StoreBySlot, so that the copies in the slots carry the changed value. The
    // parameter is a copy, and the caller's record is not touched.
    if (item.m_bindOnEquip == 1) item.m_bindOnEquip = 2;
    StoreBySlot(m_equipSlots, item);
    RefreshDataWindows();
    DecItem(item.m_itemIndex, 1);
    SendToWindow(WID_ITEMPARAMCHANGEDISPLAY, UM_REDRAW);
    return true;
}

bool CSession::OnUnequipItem(std::uint32_t location) {
    if (location == kArrowSlot) {
        // Only the index is forgotten. No inventory record changes for an arrow.
        m_arrowIndex = 0;
        RefreshDataWindows();
        SendToWindow(WID_ITEMPARAMCHANGEDISPLAY, UM_REDRAW);
        return true;
    }
    int slots[3];
    SlotsOf(location, slots);
    // A word that names no slot (none of bits 0-9) comes from no valid answer.
    if (!IsArraySlot(slots[0])) return true;
    // A reference into the slot array, so the slot must not be reset until the item is back in the
    // inventory.
    ItemInfo& worn = m_equipSlots[slots[0]];
    ShowChatLine(worn.GetDisplayName() + GetMsgString(171), 0x0000FF, 6);
    // Cleared before the possible push_back below, so the new inventory record does not count as
    // worn.
    worn.m_wearState = 0;
    const auto it = Find(m_inventory, ByIndex(worn.m_itemIndex));
    // Only the first slot gives its item back, since the others hold copies of the same one. With
    // 4 pieces left in the inventory the count becomes 5.
    if (it != m_inventory.end()) it->m_num = item_list::ShiftedCount(it->m_num, worn.m_num);
    else m_inventory.push_back(worn);
    RefreshItemWindows();
    for (int slot : slots)
        if (IsArraySlot(slot)) m_equipSlots[slot] = ItemInfo();
    RefreshDataWindows();
    SendToWindow(WID_ITEMPARAMCHANGEDISPLAY, UM_REDRAW);
    return true;
}

// Fills the slots without a chat line and without taking a piece from the inventory, unlike
// OnEquipItem.
bool CSession::SetEquipSlots(const ItemInfo& item) {
    StoreBySlot(m_equipSlots, item);
    RefreshDataWindows();
    return true;
}

void CSession::ClearEquipSlots() {
    for (ItemInfo& slot : m_equipSlots) slot = ItemInfo();
    RefreshDataWindows();
}

// Sends no window message, so showing the change is up to the caller.
bool CSession::SetViewedEquipment(const ItemInfo& item) {
    StoreBySlot(m_viewedEquipSlots, item);
    return true;
}

void CSession::ClearViewedEquipment() {
    for (ItemInfo& slot : m_viewedEquipSlots) slot = ItemInfo();
}

ItemInfo CSession::GetViewedEquipSlotItem(int slot) const {
    return IsArraySlot(slot) ? m_viewedEquipSlots[slot] : ItemInfo();
}

namespace {

// Adds to the in-use record of the index (or replaces its count), else fills
// the first free record.
void MergeOffer(ItemInfo (&offer)[CSession::kExchangeSlots], const ItemInfo& item, bool replaceCount) {
    // A count of 0 means a free record, whatever index it still holds. With 3 on offer and 2
    // coming in, the count becomes 5, or 2 when replacing; replacing with 0 frees the record.
    for (ItemInfo& record : offer)
        if (record.m_num && record.m_itemIndex == item.m_itemIndex) {
            record.m_num = replaceCount ? item.m_num : record.m_num + item.m_num;
            return;
        }
    // Reached only when no record in use has the index. With all records taken the item is not
    // stored.
    for (ItemInfo& record : offer)
        if (!record.m_num) {
            record.CopyFrom(item);
            return;
        }
}

int InUse(const ItemInfo (&offer)[CSession::kExchangeSlots]) {
    int count = 0;
    for (const ItemInfo& record : offer) count += record.m_num != 0;
    return count;
}

}  // namespace

bool CSession::AddToOwnExchange(ItemInfo item) {
    // Checked before DecItem, so a refused item stays in the inventory and false means nothing
    // changed.
    if (IsOwnExchangeFull()) return false;
    // The by-value parameter stays valid even if this erases the inventory record it was copied
    // from.
    DecItem(item.m_itemIndex, item.m_num);
    MergeIntoOwnExchange(item);
    return true;
}

void CSession::MergeIntoOwnExchange(const ItemInfo& item) {
    MergeOffer(m_exchangeOffer, item, false);
    SendToWindow(WID_EXCHANGE, UM_REFRESHITEM);
}

void CSession::SetOwnExchangeItem(const ItemInfo& item) {
    MergeOffer(m_exchangeOffer, item, true);
    SendToWindow(WID_EXCHANGE, UM_REFRESHITEM);
}

void CSession::MergeIntoPartnerExchange(const ItemInfo& item) {
    MergeOffer(m_partnerExchangeOffer, item, false);
    SendToWindow(WID_EXCHANGE, UM_REFRESHITEM);
}

void CSession::AddOtherExchangeItem(ItemInfo item) {
    // Does not look for the same index first, so an item added twice takes two records, unlike in
    // MergeIntoPartnerExchange.
    for (ItemInfo& record : m_partnerExchangeOffer)
        if (!record.m_num) {
            record.CopyFrom(item);
            break;
        }
    SendToWindow(WID_EXCHANGE, UM_REFRESHITEM);
}

void CSession::SetOwnExchangeZell(int amount) {
    m_exchangeZell = amount;
    SendToWindow(WID_EXCHANGE, UM_REFRESHITEM);
}

void CSession::SetOtherExchangeZell(int amount) {
    m_partnerExchangeZell = amount;
    SendToWindow(WID_EXCHANGE, UM_REFRESHITEM);
}

// A free record may still hold the fields of an earlier item, so callers must check m_num before
// using the result.
ItemInfo CSession::GetOwnExchangeItem(int slot) const {
    return slot >= 0 && slot < kExchangeSlots ? m_exchangeOffer[slot] : ItemInfo();
}

ItemInfo CSession::GetOtherExchangeItem(int slot) const {
    return slot >= 0 && slot < kExchangeSlots ? m_partnerExchangeOffer[slot] : ItemInfo();
}

int CSession::GetOwnExchangeItemCount() const { return InUse(m_exchangeOffer); }
int CSession::GetPartnerExchangeItemCount() const { return InUse(m_partnerExchangeOffer); }

bool CSession::IsInOwnExchange(int itemIndex) const {
    for (const ItemInfo& record : m_exchangeOffer)
        if (record.m_num && record.m_itemIndex == itemIndex) return true;
    return false;
}

void CSession::ClearExchangeOffer() {
    m_exchangeZell = 0;
    // Zeroing the count is enough to free a record, as the searches test m_num first. No window
    // message is sent.
    for (ItemInfo& record : m_exchangeOffer) record.m_num = 0;
}

void CSession::ClearPartnerExchangeOffer() {
    m_partnerExchangeZell = 0;
    for (ItemInfo& record : m_partnerExchangeOffer) record.m_num = 0;
}

// Empties the lists directly, without the window refreshes that ClearInventory and ClearEquipSlots
// bring.
void CSession::InitWhenServerMove() {
    Trace("InitWhenServerMove()");
    m_inventory.clear();
    m_pingSamples.clear();
    for (ItemInfo& slot : m_equipSlots) slot = ItemInfo();
}
