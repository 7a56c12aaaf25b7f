// Walks over the session's item lists: every lookup goes from the front.
#pragma once
#include "session/ItemInfo.h"
#include <algorithm>
#include <limits>
#include <list>
#include <string>

namespace item_list {

using List = std::list<ItemInfo>;

template <typename Match>
List::iterator Find(List& list, Match match) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (match(*it)) return it;
    return list.end();
}

template <typename Match>
ItemInfo FindCopy(const List& list, Match match) {
    for (const ItemInfo& item : list)
        if (match(item)) return item;
    return ItemInfo();
}

template <typename Match>
bool Has(const List& list, Match match) {
    for (const ItemInfo& item : list)
        if (match(item)) return true;
    return false;
}

inline auto ByIndex(int itemIndex) {
    return [itemIndex](const ItemInfo& item) { return item.m_itemIndex == itemIndex; };
}
inline auto ByName(const std::string& itemName) {
    return [itemName](const ItemInfo& item) { return item.m_itemName == itemName; };
}
inline auto ById(int itemId) {
    return [itemId](const ItemInfo& item) { return item.GetItemId() == itemId; };
}

inline ItemInfo At(const List& list, int position) {
    if (position < 0) return ItemInfo();
    for (const ItemInfo& item : list)
        if (position-- == 0) return item;
    return ItemInfo();
}

template <typename Match>
int CountOf(const List& list, Match match) {
    return FindCopy(list, match).m_num;
}

// A count moved by another, held to the range of an int (counts come from the server).
inline int ShiftedCount(int count, long long by) {
    const long long sum = static_cast<long long>(count) + by;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Adds the count to the record that matches, else appends a copy; true after
// an append.
template <typename Match>
bool Merge(List& list, const ItemInfo& item, Match match) {
    const auto it = Find(list, match);
    if (it == list.end()) {
        list.push_back(item);
        return true;
    }
    it->m_num = ShiftedCount(it->m_num, item.m_num);
    return false;
}

// Subtracts the count from the record that matches and deletes it when the
// rest is at or below the bound; true when a record matched.
template <typename Match>
bool Take(List& list, const ItemInfo& item, Match match, int deleteAtOrBelow) {
    const auto it = Find(list, match);
    if (it == list.end()) return false;
    it->m_num = ShiftedCount(it->m_num, -static_cast<long long>(item.m_num));
    if (it->m_num <= deleteAtOrBelow) list.erase(it);
    return true;
}

// The sum of second price times count, held within the 32-bit range.
int Total(const List& list);

}  // namespace item_list
