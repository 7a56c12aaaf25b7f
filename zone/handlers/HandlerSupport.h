// Little helpers of the zone handlers: fields at fixed offsets of a packet the
// dispatcher guarantees to hold its fixed part, the stated length of a
// variable packet, and the chat window's lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "zone/ZoneRows.h"

class ItemInfo;

namespace zone {

inline std::uint8_t U8At(const char* p, std::size_t at) { return static_cast<std::uint8_t>(p[at]); }
inline std::uint16_t U16At(const char* p, std::size_t at) {
    return static_cast<std::uint16_t>(U8At(p, at) | (U8At(p, at + 1) << 8));
}
inline std::int16_t I16At(const char* p, std::size_t at) { return static_cast<std::int16_t>(U16At(p, at)); }
inline std::uint32_t U32At(const char* p, std::size_t at) {
    return static_cast<std::uint32_t>(U16At(p, at)) | (static_cast<std::uint32_t>(U16At(p, at + 2)) << 16);
}
inline std::int32_t I32At(const char* p, std::size_t at) { return static_cast<std::int32_t>(U32At(p, at)); }

// The stated length of a variable packet, never below its fixed part.
inline std::size_t StatedLength(const char* p, std::size_t fixedSize) {
    const std::size_t n = U16At(p, 2);
    return n < fixedSize ? fixedSize : n;
}
// The records of a variable packet after its header (a partial last record is not counted).
inline std::size_t RecordCount(const char* p, std::size_t header, std::size_t recordSize) {
    return (StatedLength(p, header) - header) / recordSize;
}

// The chat window's lines (window manager messages 1, 19 and 3).
void ChatLine(const char* text, std::uint32_t colour, int kind, const char* sender = nullptr);
void SecondPaneLine(const char* text, std::uint32_t colour, int kind, const char* sender = nullptr);
void ShowChatWindow();
// A chat line of a message text.
void ChatMsgLine(int msgId, std::uint32_t colour, int kind = 0);

// The item of a pick-up or item-gain answer (its fields from offset 2 to 21;
// arrow-like types worn in the arrow slot) and the gain's chat line and pop-up.
ItemInfo ReadPickedItem(const char* packet);
void ShowItemGain(const ItemInfo& item, int shownCount);

template <std::size_t N>
constexpr ZoneRowGroup GroupOf(const ZoneHandlerRow (&rows)[N]) {
    return ZoneRowGroup{rows, N};
}

}  // namespace zone
