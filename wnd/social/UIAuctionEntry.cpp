/*
 * Decodes one packed auction record, turns the result into an item that can be named and drawn,
 * and groups the digits of prices. The reads follow the record's byte order one after another, so
 * swapping two of them shifts the fields between. Both converters fill a local and move it to the
 * caller only once everything has succeeded.
 */
#include "wnd/social/UIAuctionEntry.h"

#include "res/core/ByteReader.h"
#include "session/ItemInfo.h"
#include "ui/NumberText.h"
#include "wnd/social/SocialText.h"

namespace {

std::string Name(ByteReader& r) {
    char field[AuctionEntry::kNameField] = {};
    r.Bytes(field, sizeof field);
    return BoundedText(field, sizeof field);
}

}  // namespace

bool ReadAuctionEntry(const std::vector<std::uint8_t>& record, AuctionEntry* out) {
    *out = AuctionEntry();
    // A longer record is accepted and its bytes past the 83rd are ignored.
    if (record.size() < AuctionEntry::kSize) return false;
    ByteReader r(record.data(), AuctionEntry::kSize);
    AuctionEntry e;
    e.auctionId = r.U32();
    e.seller = Name(r);
    e.itemId = r.U16();
    e.itemType = r.U32();
    // The 16 bits are taken as signed, so 0xFFFF reads as -1.
    e.count = static_cast<std::int16_t>(r.U16());
    e.isIdentified = r.U8();
    e.isDamaged = r.U8();
    e.refine = r.U8();
    for (std::uint16_t& card : e.cards) card = r.U16();
    e.price = r.U32();
    e.buyNowPrice = r.U32();
    e.buyer = Name(r);
    e.endTime = r.U32();
    if (r.Failed()) return false;
    *out = std::move(e);
    return true;
}

bool AuctionItemInfo(const AuctionEntry& entry, ItemInfo* out) {
    if (entry.itemId == 0) return false;
    ItemInfo item;
    item.m_itemType = static_cast<int>(entry.itemType);
    item.m_itemIndex = entry.itemId;
    item.SetItemId(entry.itemId);
    item.m_num = entry.count;
    item.m_isIdentified = entry.isIdentified;
    item.m_isDamaged = entry.isDamaged;
    item.m_refiningLevel = entry.refine;
    for (int i = 0; i < 4; ++i) item.m_slot[i] = entry.cards[i];
    *out = std::move(item);
    return true;
}

std::string GroupedPrice(std::uint32_t value) { return FormatThousands64(value, true, false); }
