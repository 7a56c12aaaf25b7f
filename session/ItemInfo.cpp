/*
 * Composes an item's shown name from its own state and the item and card tables, and copies item
 * state between records. The id kept as text in m_itemName is the key to the item table and is
 * parsed again on each lookup. GetDisplayName chooses a layout from the identified flag, slots,
 * item type and service type, then joins the pieces the Format methods return. The four m_slot
 * values have two uses: card ids, or, in a made item, a mark followed by packed strength, element
 * and maker id.
 */
#include "session/ItemInfo.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "session/GameLink.h"
#include "session/Session.h"
#include "session/tables/ItemTables.h"

#include <cstring>

namespace {

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

std::string TableName(const char* name) { return name && *name ? name : " "; }

}  // namespace

// Steps through the text by whole characters, a lead byte and its follower counting as two. With
// capacity 4, two single bytes followed by a two-byte character stop at length 2, because 2 + 2
// exceeds the 3 bytes left beside the terminator. A null buffer or zero capacity returns before
// anything is written, which also keeps capacity - 1 from wrapping.
char* CopyTextCut(const std::string& text, char* buffer, std::size_t capacity) {
    if (!buffer || capacity == 0) return buffer;
    std::size_t length = 0;
    while (length < text.size()) {
        // A lead byte that ends the text has no follower and counts as one byte, so the step never
        // passes the end.
        const std::size_t step =
            CSession::IsLeadByte(static_cast<unsigned char>(text[length])) && length + 1 < text.size() ? 2 : 1;
        if (length + step > capacity - 1) break;
        length += step;
    }
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
    return buffer;
}

int ItemInfo::GetItemId() const { return ParseTableNumber(m_itemName.c_str()); }

bool ItemInfo::SetDisplayName(const char* text) {
    m_displayName = text ? text : "";
    return !m_displayName.empty();
}

// Use plain assignment instead when the composed name, bind flag and expiry time must come along.
ItemInfo& ItemInfo::CopyFrom(const ItemInfo& other) {
    if (&other == this) return *this;
    m_itemType = other.m_itemType;
    m_location = other.m_location;
    m_itemIndex = other.m_itemIndex;
    m_wearState = other.m_wearState;
    m_num = other.m_num;
    m_price = other.m_price;
    m_discountPrice = other.m_discountPrice;
    for (int i = 0; i < 4; ++i) m_slot[i] = other.m_slot[i];
    m_itemName = other.m_itemName;
    m_isIdentified = other.m_isIdentified;
    m_isDamaged = other.m_isDamaged;
    m_refiningLevel = other.m_refiningLevel;
    return *this;
}

// Location, wear state, damage flag and composed name are not in the drag record, so a reused item
// keeps its old ones.
void ItemInfo::SetFromDragInfo(const DragItemInfo& drag) {
    m_itemIndex = drag.itemIndex;
    m_price = drag.price;
    m_discountPrice = drag.discountPrice;
    m_num = drag.num;
    m_itemType = drag.itemType;
    m_refiningLevel = drag.refiningLevel;
    m_isIdentified = drag.isIdentified;
    m_itemName = drag.itemName;
    for (int i = 0; i < 4; ++i) m_slot[i] = drag.slot[i];
}

// Count, slots and refining level also keep their old values here, so start from a fresh item when
// those must be empty.
void ItemInfo::SetFromShopEntry(const ShopEntry& entry) {
    m_itemName = entry.itemName;
    m_price = entry.price;
    m_discountPrice = entry.discountPrice;
    m_itemIndex = entry.itemIndex;
    m_itemType = entry.itemType;
    m_isIdentified = entry.isIdentified;
}

// Orders by the stored name, not a freshly composed one: call SetDisplayName on the items before
// sorting, or they compare as equal empty names.
bool ItemInfo::operator<(const ItemInfo& other) const { return m_displayName.compare(other.m_displayName) < 0; }

bool ItemInfo::IsEquipment() const {
    switch (m_itemType) {
    case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: case 20: return true;
    default: return false;
    }
}

bool ItemInfo::IsIdIn501To599() const { return InRange(GetItemId(), 501, 599); }
bool ItemInfo::IsIdIn994To997() const { return InRange(GetItemId(), 994, 997); }
bool ItemInfo::IsIdIn994To997Or1000() const { return GetItemId() == 1000 || IsIdIn994To997(); }
bool ItemInfo::IsIdIn9000To10999() const { return InRange(GetItemId(), 9000, 10999); }

bool ItemInfo::HasCard() const {
    // In a made item the later slots hold packed numbers that could pass for card ids, so only the
    // first slot is tested.
    if (IsIdIn9000To10999() || !IsEquipment() || IsMadeItem()) return IsCardItem(m_slot[0]);
    for (int card : m_slot)
        if (IsCardItem(card)) return true;
    return false;
}

// With two slots and cards at positions 0, 2 and 3, two cards lie beyond the count and the result
// is kColors[2]. At most four can, so the index stays within the five colours.
std::uint32_t ItemInfo::GetExtraCardColor() const {
    if (!HasCard()) return 0;
    static const std::uint32_t kColors[5] = {0, 0xADFF2F, 0x00BFFF, 0xFFA500, 0x9400D3};
    const int slotCount = GetSlotCount();
    int extra = 0;
    for (int i = 0; i < 4; ++i)
        if (i >= slotCount && IsCardItem(m_slot[i])) ++extra;
    return kColors[extra];
}

const char* ItemInfo::GetResourceName() const {
    const ItemTableEntry& entry = GetItemTableEntry(GetItemId());
    return m_isIdentified ? entry.identifiedResName : entry.unidentifiedResName;
}

const std::vector<const char*>& ItemInfo::GetDescriptionLines() const {
    const ItemTableEntry& entry = GetItemTableEntry(GetItemId());
    return m_isIdentified ? entry.identifiedDesc : entry.unidentifiedDesc;
}

int ItemInfo::GetSlotCount() const { return GetItemTableEntry(GetItemId()).slotCount; }

std::string ItemInfo::FormatRefine() const { return "+" + std::to_string(m_refiningLevel) + " "; }

std::string ItemInfo::FormatMarkText() const { return GetMsgString(756); }

std::string ItemInfo::FormatCards(bool postfix) const {
    int slots[4];
    // Works on a copy, because repeated cards are zeroed below to keep them from being printed
    // twice.
    for (int i = 0; i < 4; ++i) slots[i] = m_slot[i];
    std::string out;
    for (int i = 0; i < 4; ++i) {
        if (!slots[i]) continue;
        const CardTableEntry& card = GetCardTableEntry(slots[i]);
        const char* word = postfix ? card.postfix : card.prefix;
        // A card without a word of the wanted kind adds nothing in this pass; the pass for the
        // other kind may still name it.
        if (!word || !*word) continue;
        int count = 1;
        for (int j = i + 1; j < 4; ++j)
            if (slots[j] == slots[i]) {
                ++count;
                slots[j] = 0;
            }
        // Two, three or four equal cards take messages 446, 447 or 448; a single card has no
        // multiplier.
        const std::string multiplier = count >= 2 ? GetMsgString(444 + count) : "";
        // Postfix pieces begin with a blank and prefix pieces end with one, so the caller can join
        // them to the name directly.
        if (postfix) {
            out += " " + std::string(word);
            if (!multiplier.empty()) out += " " + multiplier;
        } else {
            if (!multiplier.empty()) out += multiplier + " ";
            out += std::string(word) + " ";
        }
    }
    return out;
}

std::string ItemInfo::FormatCardPrefixes() const { return FormatCards(false); }
std::string ItemInfo::FormatCardPostfixes() const { return FormatCards(true); }

// The strength is the second byte of slot 1: 0x0A03 holds 10 and gives message 460. Values other
// than 5, 10 and 15 give no word.
std::string ItemInfo::FormatStrengthWord() const {
    switch ((m_slot[1] >> 8) & 0xff) {
    case 5: return GetMsgString(459);
    case 10: return GetMsgString(460);
    case 15: return GetMsgString(461);
    default: return "";
    }
}

// The element is the low byte of slot 1: 0x0A03 holds 3 and gives message 451. The mask rules out
// negatives, so the upper bound is check enough for the table.
std::string ItemInfo::FormatElementWord() const {
    static const int kWords[5] = {450, 452, 454, 451, 453};
    const int element = m_slot[1] & 0xff;
    return element <= 4 ? GetMsgString(kWords[element]) : "";
}

std::string ItemInfo::FormatMakerName() const {
    // Slot 2 gives the low 16 bits of the character id and slot 3 the high ones: 0x1234 and 0x0001
    // make 0x00011234. The shift is done unsigned so that a high half with its top bit set cannot
    // overflow an int.
    const int charId = static_cast<int>(static_cast<std::uint32_t>(m_slot[2] & 0xffff) |
                                        static_cast<std::uint32_t>(m_slot[3] & 0xffff) << 16);
    return CachedCharName(charId);
}

std::string ItemInfo::FormatSlotCount() const {
    const int count = GetSlotCount();
    return count ? " [" + std::to_string(count) + "]" : "";
}

std::string ItemInfo::GetIdentifiedName() const { return TableName(GetItemTableEntry(GetItemId()).identifiedName); }

std::string ItemInfo::GetUnidentifiedName() const {
    return TableName(GetItemTableEntry(GetItemId()).unidentifiedName);
}

// The order of the tests decides the layout: special slot patterns come before the equipment test,
// so they apply to every item type, and cards come before the made-item mark.
std::string ItemInfo::GetDisplayName() const {
    if (!m_isIdentified) return GetUnidentifiedName();
    // This exact slot pattern puts message 756 before the name and leaves out refining level and
    // slot count.
    if (m_slot[0] == 0 && m_slot[1] == 0 && m_slot[2] == 0 && m_slot[3] == 1)
        return FormatMarkText() + GetIdentifiedName();
    const std::string refine = m_refiningLevel ? FormatRefine() : "";
    // These service types put the item's name ahead of the element and maker.
    const bool wordLast = g_serviceType == 12 || g_serviceType == 14;
    // A 254 mark with a non-zero slot 1 does not stop here; if the item is equipment, it can reach
    // the made-item layouts below.
    if (m_slot[0] == 254 && m_slot[1] == 0) {
        const std::string element = GetMsgString(450);
        return wordLast ? refine + GetIdentifiedName() + element + FormatMakerName()
                        : refine + FormatMakerName() + element + GetIdentifiedName();
    }
    // Other non-equipment shows the bare table name, even when it has a refining level.
    if (!IsEquipment()) return GetIdentifiedName();
    if (HasCard()) return refine + FormatCardPrefixes() + GetIdentifiedName() + FormatCardPostfixes() + FormatSlotCount();
    if (IsMadeItem()) {
        switch (g_serviceType) {
        case 12: return refine + GetIdentifiedName() + FormatElementWord() + FormatStrengthWord() + FormatMakerName();
        case 14: return refine + FormatStrengthWord() + GetIdentifiedName() + FormatElementWord() + FormatMakerName();
        default: return refine + FormatStrengthWord() + FormatMakerName() + FormatElementWord() + GetIdentifiedName();
        }
    }
    return refine + GetIdentifiedName() + FormatSlotCount();
}

char* ItemInfo::GetDisplayName(char* buffer, std::size_t capacity) const {
    return CopyTextCut(GetDisplayName(), buffer, capacity);
}
