// The item records of the inventory and storage lists, as the server lays them out.
#pragma once
#include <cstddef>

#include "session/ItemInfo.h"
#include "zone/handlers/HandlerSupport.h"

namespace zone {

// A stackable record: [0..1] index  [2..3] item id  [4] type  [5] identified  [6..7] count
// [8..9] worn location, then (cards) [10..17] four card slots, then (timeLimit) [18..21] time limit.
inline ItemInfo ReadStackItem(const char* r, bool cards, bool timeLimit) {
    ItemInfo item;
    item.m_itemIndex = I16At(r, 0);
    item.SetItemId(U16At(r, 2));
    item.m_itemType = U8At(r, 4);
    item.m_isIdentified = U8At(r, 5);
    item.m_num = I16At(r, 6);
    item.m_wearState = U16At(r, 8);
    if (cards)
        for (int c = 0; c < 4; ++c) item.m_slot[c] = U16At(r, 10 + 2 * static_cast<std::size_t>(c));
    if (timeLimit) item.m_expireTime = U32At(r, 18);
    return item;
}

// An equipment record of 20 bytes, count 1: [0..1] index  [2..3] item id  [4] type  [5] identified
// [6..7] location  [8..9] worn location  [10] damaged  [11] refine  [12..19] cards
inline ItemInfo ReadEquipItem(const char* r) {
    ItemInfo item;
    item.m_itemIndex = I16At(r, 0);
    item.SetItemId(U16At(r, 2));
    item.m_itemType = U8At(r, 4);
    item.m_isIdentified = U8At(r, 5);
    item.m_location = U16At(r, 6);
    item.m_wearState = U16At(r, 8);
    item.m_isDamaged = U8At(r, 10);
    item.m_refiningLevel = U8At(r, 11);
    for (int c = 0; c < 4; ++c) item.m_slot[c] = U16At(r, 12 + 2 * static_cast<std::size_t>(c));
    item.m_num = 1;
    return item;
}

}  // namespace zone
