// One auction as the auction list packet carries it (83 bytes, packed) and
// as the session keeps it; the names are the other players' texts, read no
// further than their 24-byte fields and cut on a character boundary.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ItemInfo;

struct AuctionEntry {
    static constexpr std::size_t kSize = 83, kNameField = 24;
    std::uint32_t auctionId = 0;
    std::string seller;
    std::uint16_t itemId = 0;  // 0: no item
    std::uint32_t itemType = 0;
    std::int16_t count = 0;
    std::uint8_t isIdentified = 0;
    std::uint8_t isDamaged = 0;
    std::uint8_t refine = 0;
    std::uint16_t cards[4] = {};
    std::uint32_t price = 0;
    std::uint32_t buyNowPrice = 0;
    std::string buyer;  // the highest bidder, "" when none
    std::uint32_t endTime = 0;  // seconds since 1970
};

// [0..3] id  [4..27] seller  [28..29] item id  [30..33] type  [34..35] count
// [36] identified  [37] damaged  [38] refine  [39..46] cards  [47..50] price
// [51..54] buy-now price  [55..78] buyer  [79..82] end time.
// False (and an empty entry) for a record shorter than 83 bytes.
bool ReadAuctionEntry(const std::vector<std::uint8_t>& record, AuctionEntry* out);
// The entry's item: type, index = item id, the id as the name text, count,
// flags, refine and cards. False (record untouched) when the entry has no item.
bool AuctionItemInfo(const AuctionEntry& entry, ItemInfo* out);
// Decimal with "," every three digits, for any unsigned 32-bit value.
std::string GroupedPrice(std::uint32_t value);
