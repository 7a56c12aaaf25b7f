// One item wherever the client holds or shows one: containers, drag state,
// windows. Its shown name is composed from the item and card tables.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the game mode's drag record and an NPC shop entry carry into a record.
struct DragItemInfo {
    int itemIndex = 0;
    int price = 0;
    int discountPrice = 0;
    int num = 0;
    int itemType = 0;
    int refiningLevel = 0;
    std::uint8_t isIdentified = 0;
    std::string itemName;
    int slot[4] = {};
};

struct ShopEntry {
    int itemIndex = 0;
    int price = 0;
    int discountPrice = 0;
    int itemType = 0;
    std::uint8_t isIdentified = 0;
    std::string itemName;
};

class ItemInfo {
public:
    int m_itemType = 0;
    std::uint32_t m_location = 0;
    int m_itemIndex = 0;
    std::uint32_t m_wearState = 0;
    int m_num = 0;
    int m_price = 0;
    int m_discountPrice = 0;
    int m_slot[4] = {};
    std::string m_itemName;     // the item id as decimal text
    std::string m_displayName;  // a composed name a window stored
    std::uint8_t m_isIdentified = 0;
    std::uint8_t m_isDamaged = 0;
    int m_refiningLevel = 0;
    std::int16_t m_bindOnEquip = 0;
    std::uint32_t m_expireTime = 0;

    void SetItemId(int id) { m_itemName = std::to_string(id); }
    int GetItemId() const;
    bool SetDisplayName(const char* text);
    // Every field but the composed name, the bind flag and the expiry time.
    ItemInfo& CopyFrom(const ItemInfo& other);
    void SetFromDragInfo(const DragItemInfo& drag);
    void SetFromShopEntry(const ShopEntry& entry);
    bool operator<(const ItemInfo& other) const;

    bool IsEquipment() const;
    bool IsMadeItem() const { return m_slot[0] == 254 || m_slot[0] == 255; }
    bool IsIdIn501To599() const;
    bool IsIdIn994To997() const;
    bool IsIdIn994To997Or1000() const;
    bool IsIdIn9000To10999() const;
    bool HasCard() const;
    // 0, or the colour of the cards that stand beyond the item's slot count.
    std::uint32_t GetExtraCardColor() const;

    const char* GetResourceName() const;
    const std::vector<const char*>& GetDescriptionLines() const;
    int GetSlotCount() const;

    // The pieces of a name: each gives "" when nothing belongs there.
    std::string FormatRefine() const;
    std::string FormatMarkText() const;
    std::string FormatCardPrefixes() const;
    std::string FormatCardPostfixes() const;
    std::string FormatStrengthWord() const;
    std::string FormatElementWord() const;
    std::string FormatMakerName() const;
    std::string FormatSlotCount() const;
    // The table's name, or a single blank when it has none.
    std::string GetIdentifiedName() const;
    std::string GetUnidentifiedName() const;
    // The whole shown name.
    std::string GetDisplayName() const;
    // The same into a buffer, cut on a character boundary to fit; returns buffer.
    char* GetDisplayName(char* buffer, std::size_t capacity) const;

private:
    std::string FormatCards(bool postfix) const;
};

// text copied into buffer (capacity bytes with the terminator), cut before a
// character that does not fit whole; returns buffer.
char* CopyTextCut(const std::string& text, char* buffer, std::size_t capacity);
