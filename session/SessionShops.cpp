// The NPC shop, baskets, sell list, storage, cart and the vending lists.
#include "session/Session.h"

#include "session/ItemList.h"
#include "session/tables/ItemTables.h"
#include "session/UIMessages.h"
#include "session/WindowId.h"
#include "session/WindowLink.h"

#include <algorithm>
#include <climits>
#include <cstring>

using namespace item_list;

namespace {

// Kind 0 picks the merchant window and any other value the buying-store one, so a new kind needs
// its own branch here.
int SetupWnd(int kind) { return kind == 0 ? WID_MERCHANTSHOPMAKE : WID_BUYINGSTOREMAKE; }

// Kinds 1 and 2 both belong to the buying store. An unknown kind falls back to the merchant
// mirror, while SetupWnd sends it to the buying-store window.
int MirrorWnd(int kind) {
    switch (kind) {
    case 1: return WID_BUYINGSTOREMIRRORITEM;
    case 2: return WID_BUYINGSTOREMIRRORSELLLIST;
    default: return WID_MERCHANTMIRRORITEM;
    }
}

void Refresh(int windowId) { SendToOpenWindow(windowId, UM_REFRESHITEM); }

// The two item stores: merge or take by index, then the store's window.
bool StoreItem(List& list, const ItemInfo& item, int windowId, bool refreshWnd) {
    // The list changes before the message goes out, so a window that reads it on refresh finds the
    // new state. A caller adding many items passes refreshWnd as false and refreshes once at the
    // end.
    const bool inserted = Merge(list, item, ByIndex(item.m_itemIndex));
    if (refreshWnd) Refresh(windowId);
    return inserted;
}

bool TakeStoredItem(List& list, const ItemInfo& item, int windowId) {
    // The result is kept before the refresh, which is sent even when the item was not in the list.
    const bool found = Take(list, item, ByIndex(item.m_itemIndex), 0);
    Refresh(windowId);
    return found;
}

}  // namespace

// The baskets' price sum, built from m_discountPrice and not m_price; an empty list gives 0.
int item_list::Total(const List& list) {
    long long total = 0;
    // The cast widens the price before the multiplication. Casting the finished product would be
    // too late, as the int product could already have overflowed.
    for (const ItemInfo& item : list) total += static_cast<long long>(item.m_discountPrice) * item.m_num;
    // Clamps instead of wrapping: 1500 pieces at 2000000 make 3000000000, which comes back as
    // 2147483647.
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, total)));
}

// NPC shop.
ItemInfo CSession::GetNpcShopItemAt(int position) const { return At(m_npcShopItems, position); }
int CSession::GetNpcShopCountByIndex(int itemIndex) const { return CountOf(m_npcShopItems, ByIndex(itemIndex)); }
bool CSession::HasNpcShopItem(int itemIndex) const { return Has(m_npcShopItems, ByIndex(itemIndex)); }
void CSession::AddNpcShopItem(const ItemInfo& item) { Merge(m_npcShopItems, item, ByIndex(item.m_itemIndex)); }
void CSession::RemoveFromNpcShopList(const ItemInfo& item) {
    Take(m_npcShopItems, item, ByIndex(item.m_itemIndex), 0);
}

// Turns one shop entry into a list item. Entries are appended without a merge, so the list keeps
// the order in which they arrive.
void CSession::AddNpcShopEntry(const ShopEntry& entry, bool sellMode) {
    ItemInfo item;
    if (sellMode) {
        // An entry for something the inventory does not hold is dropped, so the list can end up
        // shorter than the run of entries given.
        if (!HasInventoryItem(entry.itemIndex)) return;
        // The inventory copy comes first and the entry is laid over it. The other way round, the
        // copy would wipe out what the entry had set.
        item = GetInventoryItem(entry.itemIndex);
        item.SetFromShopEntry(entry);
    } else {
        item.SetFromShopEntry(entry);
        // There is no inventory record behind a bought item, so refining level and damage are set
        // to zero outright.
        item.m_refiningLevel = 0;
        item.m_isDamaged = 0;
    }
    // The id is parsed from the name text, so this has to follow the branches above that fill the
    // item.
    item.SetItemId(ParseTableNumber(item.m_itemName.c_str()));
    m_npcShopItems.push_back(item);
}

// Purchase basket: keyed by the item id text.
ItemInfo CSession::GetPurchaseBasketItemAt(int position) const { return At(m_purchaseBasket, position); }
ItemInfo CSession::GetPurchaseBasketItem(const std::string& itemName) const {
    return FindCopy(m_purchaseBasket, ByName(itemName));
}
int CSession::GetPurchaseBasketItemNum(const std::string& itemName) const {
    return CountOf(m_purchaseBasket, ByName(itemName));
}
int CSession::GetPurchaseBasketTotal() const { return Total(m_purchaseBasket); }
// Merged by name text, while the NPC shop list is keyed by item index. The lookups and the removal
// for this basket use the same key and must change together with it.
void CSession::AddToPurchaseBasket(const ItemInfo& item) { Merge(m_purchaseBasket, item, ByName(item.m_itemName)); }
void CSession::RemoveFromPurchaseBasket(const ItemInfo& item) {
    Take(m_purchaseBasket, item, ByName(item.m_itemName), 0);
}

// Sell list: never more than the inventory holds.
ItemInfo CSession::GetSellListItemAt(int position) const { return At(m_sellList, position); }
ItemInfo CSession::GetSellListItem(int itemIndex) const { return FindCopy(m_sellList, ByIndex(itemIndex)); }
int CSession::GetSellListCountByIndex(int itemIndex) const { return CountOf(m_sellList, ByIndex(itemIndex)); }

// Checks the list against the inventory as it is now, since the inventory may have shrunk after
// AddToSellList accepted an item. An empty list is valid.
bool CSession::IsSellListValid() const {
    for (const ItemInfo& sold : m_sellList) {
        if (!HasInventoryItem(sold.m_itemIndex)) return false;
        if (GetInventoryItem(sold.m_itemIndex).m_num < sold.m_num) return false;
    }
    return true;
}

// Accepts an amount whole or not at all, and the caller is not told which. With 10 held and 7
// listed, adding 3 gives 10 and is stored; adding 4 would give 11, so the list stays at 7.
void CSession::AddToSellList(const ItemInfo& item) {
    if (!HasInventoryItem(item.m_itemIndex)) return;
    const int held = GetInventoryItem(item.m_itemIndex).m_num;
    const auto it = Find(m_sellList, ByIndex(item.m_itemIndex));
    if (it != m_sellList.end()) {
        // Summed in 64 bits so that a large amount cannot wrap round and slip under the held
        // count. A sum that passes is no larger than held, itself an int.
        const long long sum = static_cast<long long>(it->m_num) + item.m_num;
        if (held >= sum) it->m_num = static_cast<int>(sum);
    } else if (held >= item.m_num) {
        m_sellList.push_back(item);
    }
}

void CSession::RemoveFromSellList(const ItemInfo& item) { Take(m_sellList, item, ByIndex(item.m_itemIndex), 0); }

// Storage and cart.
ItemInfo CSession::GetStorageItemAt(int position) const { return At(m_storageItems, position); }
ItemInfo CSession::GetStorageItem(int itemIndex) const { return FindCopy(m_storageItems, ByIndex(itemIndex)); }
int CSession::GetStorageCountByIndex(int itemIndex) const { return CountOf(m_storageItems, ByIndex(itemIndex)); }
// The refresh to send after a run of AddStorageItem calls made with refreshWnd false.
void CSession::RefreshStorageWnd() { SendToWindow(WID_ITEMSTORE, UM_REFRESHITEM); }

bool CSession::AddStorageItem(const ItemInfo& item, bool refreshWnd) {
    return StoreItem(m_storageItems, item, WID_ITEMSTORE, refreshWnd);
}
bool CSession::TakeFromStorage(const ItemInfo& item) { return TakeStoredItem(m_storageItems, item, WID_ITEMSTORE); }

ItemInfo CSession::GetCartItemAt(int position) const { return At(m_cartItems, position); }
ItemInfo CSession::GetCartItem(int itemIndex) const { return FindCopy(m_cartItems, ByIndex(itemIndex)); }
int CSession::GetCartItemCountByIndex(int itemIndex) const { return CountOf(m_cartItems, ByIndex(itemIndex)); }
void CSession::RefreshCartWnd() { SendToWindow(WID_MERCHANTITEM, UM_REFRESHITEM); }

bool CSession::AddCartItem(const ItemInfo& item, bool refreshWnd) {
    return StoreItem(m_cartItems, item, WID_MERCHANTITEM, refreshWnd);
}
bool CSession::TakeFromCart(const ItemInfo& item) { return TakeStoredItem(m_cartItems, item, WID_MERCHANTITEM); }

// Another player's shop.
ItemInfo CSession::GetPlayerShopItemAt(int position) const { return At(m_playerShopItems, position); }
int CSession::GetPlayerShopCountByIndex(int itemIndex) const {
    return CountOf(m_playerShopItems, ByIndex(itemIndex));
}
// Gives the price of the first entry with this item id, or -1 when there is none.
// PriceBuyingStoreItems likewise takes a price of -1 as no offer.
int CSession::GetPlayerShopPriceById(int itemId) const {
    for (const ItemInfo& item : m_playerShopItems)
        if (item.GetItemId() == itemId) return item.m_price;
    return -1;
}
void CSession::AddPlayerShopItem(const ItemInfo& item) { Merge(m_playerShopItems, item, ByIndex(item.m_itemIndex)); }
void CSession::RemoveFromPlayerShop(const ItemInfo& item) {
    Take(m_playerShopItems, item, ByIndex(item.m_itemIndex), 0);
}

// The mirror beside the set-up window.
ItemInfo CSession::GetShopMirrorItemAt(int position) const { return At(m_shopMirrorItems, position); }
ItemInfo CSession::GetShopMirrorItem(int itemIndex) const { return FindCopy(m_shopMirrorItems, ByIndex(itemIndex)); }
int CSession::GetShopMirrorCountByIndex(int itemIndex) const {
    return CountOf(m_shopMirrorItems, ByIndex(itemIndex));
}
void CSession::RefreshShopMirrorWnd(int kind) { SendToWindow(MirrorWnd(kind), UM_REFRESHITEM); }

// Returns true only when a new row was appended; raising the count of an existing row returns
// false.
bool CSession::AddCountToShopMirror(const ItemInfo& item, int kind) {
    const auto it = Find(m_shopMirrorItems, ByIndex(item.m_itemIndex));
    if (it != m_shopMirrorItems.end()) {
        // For the other kinds, kind 1 among them, a row that is already present stays as it is and
        // no refresh is sent.
        if (kind == 0 || kind == 2) {
            it->m_num = item_list::ShiftedCount(it->m_num, item.m_num);
            RefreshShopMirrorWnd(kind);
        }
        return false;
    }
    m_shopMirrorItems.push_back(item);
    RefreshShopMirrorWnd(kind);
    return true;
}

// Unlike the adding side, this refreshes the window in each case, even when nothing was found.
bool CSession::RemoveFromShopMirrorList(const ItemInfo& item, int kind) {
    const auto it = Find(m_shopMirrorItems, ByIndex(item.m_itemIndex));
    const bool found = it != m_shopMirrorItems.end();
    if (found) {
        // Widened before the sign is turned, because negating the smallest int would overflow.
        it->m_num = item_list::ShiftedCount(it->m_num, -static_cast<long long>(item.m_num));
        // Kind 1 drops the row whatever count is left; other kinds drop it once the count reaches
        // zero or less. The iterator is dead after the erase and must not be used below.
        if (kind == 1 || it->m_num <= 0) m_shopMirrorItems.erase(it);
    }
    RefreshShopMirrorWnd(kind);
    return found;
}

// Replaces the whole mirror with a copy, so later changes to the mirror leave the cart alone. No
// refresh is sent; the caller does that.
void CSession::CopyCartToShopMirror() { m_shopMirrorItems = m_cartItems; }

// Rebuilds the mirror from the inventory items on the buying-store id list.
// LoadBuyingStoreItemList has to run first, as an empty id list leaves the mirror empty. The
// inventory itself is not changed.
void CSession::CollectBuyingStoreItems() {
    m_shopMirrorItems.clear();
    for (const ItemInfo& item : m_inventory)
        if (IsBuyingStoreItem(item.GetItemId())) m_shopMirrorItems.push_back(item);
}

// Keeps only the items the other player's shop has an offer for and gives them its price.
// m_playerShopItems must be filled before this call, or every collected item is removed again.
void CSession::PriceBuyingStoreItems() {
    CollectBuyingStoreItems();
    // The header does not advance the iterator: erase already returns the next element, and a
    // second step would skip one.
    for (auto it = m_shopMirrorItems.begin(); it != m_shopMirrorItems.end();) {
        // Matched by item id, not by index as most lookups in these lists are.
        const auto offer = Find(m_playerShopItems, ById(it->GetItemId()));
        if (offer != m_playerShopItems.end() && offer->m_price != -1) {
            // Both prices are set because Total reads m_discountPrice while GetPlayerShopPriceById
            // reads m_price.
            it->m_price = it->m_discountPrice = offer->m_price;
            ++it;
        } else {
            it = m_shopMirrorItems.erase(it);
        }
    }
}

// The user's own open shop.
ItemInfo CSession::GetOwnShopItemAt(int position) const { return At(m_ownShopItems, position); }
int CSession::GetOwnShopCountByIndex(int itemIndex) const { return CountOf(m_ownShopItems, ByIndex(itemIndex)); }
bool CSession::HasOwnShopItem(int itemIndex) const { return Has(m_ownShopItems, ByIndex(itemIndex)); }
void CSession::AddOwnShopItem(const ItemInfo& item) { Merge(m_ownShopItems, item, ByIndex(item.m_itemIndex)); }

// The item carries index and count in and gets its name back, while the shop's stock drops by that
// count. An unknown index leaves both the item and the shop unchanged.
void CSession::FillFromOwnShop(ItemInfo& item) {
    const auto it = Find(m_ownShopItems, ByIndex(item.m_itemIndex));
    if (it == m_ownShopItems.end()) return;
    // Copied before the count is lowered, since the erase below may destroy the source entry.
    item.m_itemName = it->m_itemName;
    it->m_num = item_list::ShiftedCount(it->m_num, -static_cast<long long>(item.m_num));
    if (it->m_num < 1) m_ownShopItems.erase(it);
}

// Works as FillFromOwnShop does, but finds the entry by item id, so the caller must have set the
// id rather than the index.
void CSession::SellFromOwnShop(ItemInfo& item) {
    const auto it = Find(m_ownShopItems, ById(item.GetItemId()));
    if (it == m_ownShopItems.end()) return;
    item.m_itemName = it->m_itemName;
    it->m_num = item_list::ShiftedCount(it->m_num, -static_cast<long long>(item.m_num));
    if (it->m_num <= 0) m_ownShopItems.erase(it);
}

// The basket for another player's shop.
ItemInfo CSession::GetPlayerShopBasketItemAt(int position) const { return At(m_playerShopBasket, position); }
// Searches by name text although the basket is merged by index, so entries under different indexes
// can share the name asked for.
ItemInfo CSession::GetPlayerShopBasketItem(const std::string& itemName) const {
    return FindCopy(m_playerShopBasket, ByName(itemName));
}
ItemInfo CSession::GetPlayerShopBasketItemByIndex(int itemIndex) const {
    return FindCopy(m_playerShopBasket, ByIndex(itemIndex));
}
int CSession::GetPlayerShopBasketCountById(const std::string& itemName) const {
    return CountOf(m_playerShopBasket, ByName(itemName));
}
int CSession::GetPlayerShopBasketCountByIndex(int itemIndex) const {
    return CountOf(m_playerShopBasket, ByIndex(itemIndex));
}
int CSession::GetPlayerShopBasketTotal() const { return Total(m_playerShopBasket); }
void CSession::AddToPlayerShopBasket(const ItemInfo& item) {
    Merge(m_playerShopBasket, item, ByIndex(item.m_itemIndex));
}
void CSession::RemoveFromPlayerShopBasket(const ItemInfo& item) {
    Take(m_playerShopBasket, item, ByIndex(item.m_itemIndex), 0);
}

// The shop being set up.
ItemInfo CSession::GetShopSetupItemAt(int position) const { return At(m_shopSetupItems, position); }
ItemInfo CSession::GetShopSetupItem(int itemIndex) const { return FindCopy(m_shopSetupItems, ByIndex(itemIndex)); }
int CSession::GetShopSetupItemNum(int itemIndex) const { return CountOf(m_shopSetupItems, ByIndex(itemIndex)); }
void CSession::RefreshShopSetupWnd(int kind) { SendToWindow(SetupWnd(kind), UM_REFRESHITEM); }

// Counts row down to find the entry: row 2 is tested as 2, 1 and 0 and so meets the third item. A
// row past the end changes nothing, and no refresh is sent.
void CSession::SetShopSetupPrice(int row, int price) {
    if (row < 0) return;
    for (ItemInfo& item : m_shopSetupItems)
        if (row-- == 0) {
            // Both prices move together so that the row shows no discount against its own price.
            item.m_price = item.m_discountPrice = price;
            return;
        }
}

// Finds the row as SetShopSetupPrice does. The count is stored as given: zero does not remove the
// row, and the inventory is not consulted.
void CSession::SetShopSetupCount(int row, int count) {
    if (row < 0) return;
    for (ItemInfo& item : m_shopSetupItems)
        if (row-- == 0) {
            item.m_num = count;
            return;
        }
}

// Returns true only for a newly appended item.
bool CSession::AddToShopSetup(const ItemInfo& item, int kind) {
    const auto it = Find(m_shopSetupItems, ByIndex(item.m_itemIndex));
    if (it != m_shopSetupItems.end()) {
        // Only kind 0 adds up counts; for any other kind a second add of the same index changes
        // nothing and sends no refresh.
        if (kind == 0) {
            it->m_num = item_list::ShiftedCount(it->m_num, item.m_num);
            RefreshShopSetupWnd(0);
        }
        return false;
    }
    m_shopSetupItems.push_back(item);
    RefreshShopSetupWnd(kind);
    return true;
}

// Kind 0 takes item.m_num off the row and removes it when less than one is left. Any other kind
// removes the row whole and ignores the count.
bool CSession::TakeFromShopSetup(const ItemInfo& item, int kind) {
    const auto it = Find(m_shopSetupItems, ByIndex(item.m_itemIndex));
    if (it == m_shopSetupItems.end()) {
        RefreshShopSetupWnd(kind);
        return false;
    }
    if (kind == 0) {
        it->m_num = item_list::ShiftedCount(it->m_num, -static_cast<long long>(item.m_num));
        if (it->m_num < 1) m_shopSetupItems.erase(it);
    } else {
        m_shopSetupItems.erase(it);
    }
    RefreshShopSetupWnd(kind);
    return true;
}

// The basket kept when a purchase is sent, and the buying-store id list.
ItemInfo CSession::GetPendingShopPurchaseItem(int itemIndex) const {
    return FindCopy(m_pendingShopPurchase, ByIndex(itemIndex));
}

// Takes a copy, so GetPendingShopPurchaseItem still finds the items after ClearPlayerShopLists has
// emptied the basket.
void CSession::KeepPendingShopPurchase() { m_pendingShopPurchase = m_playerShopBasket; }

// Gives 1 or 0 by a linear search; CollectBuyingStoreItems runs it once for each inventory item.
int CSession::IsBuyingStoreItem(int itemId) const {
    return std::find(m_buyingStoreItemIds.begin(), m_buyingStoreItemIds.end(), itemId) != m_buyingStoreItemIds.end();
}

bool CSession::LoadBuyingStoreItemList() {
    // Cleared first so that a second load does not double the ids. Clearing a vector keeps its
    // capacity, so the reserve below has work to do only while that is under 512.
    m_buyingStoreItemIds.clear();
    if (m_buyingStoreItemIds.capacity() < 512) m_buyingStoreItemIds.reserve(512);
    std::vector<const char*> fields;
    const bool read = m_tableReader.ReadTableFile(fields, "BuyingStoreItemList.txt", CTextTableReader::kHashOnly);
    // The field pointers are turned into numbers here, so none of them is kept after the call.
    // Fields delivered by a failed read are converted as well; only the result tells of the
    // failure.
    for (const char* field : fields) m_buyingStoreItemIds.push_back(ParseTableNumber(field));
    return read;
}

// Takes the commas out of a price in place and checks that digits and spaces remain. The length
// stays the same, filled up with spaces: "1,234,567" becomes "1234567" and two spaces. Null and
// empty text pass. After a false result the text may already be partly changed.
bool CSession::CleanPriceText(char* text) {
    if (!text) return true;
    const std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == ',') {
            // Moves the rest of the text one place left; memmove is needed because the ranges
            // overlap. The terminator is not moved, and the last character, now doubled, becomes a
            // space.
            std::memmove(text + i, text + i + 1, length - i - 1);
            text[length - 1] = ' ';
        }
        // Tests the character that has just moved into place i, not the comma. For a comma at the
        // very end that is the filling space, so "12," passes.
        if ((text[i] < '0' || text[i] > '9') && text[i] != ' ') return false;
    }
    return true;
}
