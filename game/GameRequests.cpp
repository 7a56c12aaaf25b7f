/*
 * Builds client packets from a table, so that a message with a plain layout needs a row instead of
 * code of its own. A caller looks up the row with FindSingleRequest and passes it with a
 * ReqContext to BuildSingleRequest, which clears the buffer, writes the packet id and has PutField
 * place each value. The output buffer must hold kRequestCapacity bytes, and the result is the
 * packet's length, or 0 when a check refuses the request. Some guards are applied during building;
 * the rest have no effect here and have to be read from the row by the caller.
 */
#include "game/GameRequests.h"

#include <cstdio>
#include <cstring>

#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"

namespace {

using S = ReqSource;
using G = ReqGuard;

// The casts narrow the arguments, so offset and width must stay within 255 and a fixed value
// within 16 signed bits.
constexpr ReqField F(int offset, int width, ReqSource source, int value = 0) {
    return ReqField{static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(width), source,
                    static_cast<std::int16_t>(value)};
}

// Layout per row: offset, width, source. Filler fields stand before the
// values that follow them, so a value written over filler wins.
const SingleRequest kRequests[] = {
    {14, 0x00cc, G::None, 1, {F(2, 4, S::A)}},
    {15, 0x00ce, G::None, 0, {}},
    {22, 0x00b9, G::None, 1, {F(2, 4, S::A)}},
    {23, 0x00b8, G::None, 2, {F(2, 4, S::B), F(6, 1, S::A)}},
    {25, 0x00b2, G::None, 1, {F(2, 1, S::A)}},
    {29, 0x00ba, G::StatUp, 0, {}},
    {30, 0x00bb, G::StatUp, 2, {F(2, 2, S::A), F(4, 1, S::B)}},
    {32, 0x00c1, G::ServiceKnown, 0, {}},
    {37, 0x00c5, G::NotDead, 2, {F(2, 4, S::A), F(6, 1, S::Value, 1)}},
    {38, 0x00c5, G::NotDead, 2, {F(2, 4, S::A), F(6, 1, S::Value, 0)}},
    {46, 0x00e0, G::None, 2, {F(2, 4, S::B), F(6, 24, S::TextA)}},
    {47, 0x00e2, G::None, 1, {F(2, 24, S::TextA)}},
    {52, 0x00eb, G::None, 0, {}},
    {53, 0x00ed, G::None, 0, {}},
    {54, 0x00ef, G::None, 0, {}},
    {55, 0x0094, G::None, 4, {F(2, 1, S::Filler), F(3, 2, S::A), F(5, 10, S::Filler), F(15, 4, S::B)}},
    {56, 0x00f7, G::None, 4, {F(2, 1, S::Filler), F(3, 2, S::A), F(5, 8, S::Filler), F(13, 4, S::B)}},
    {57, 0x0193, G::None, 0, {}},
    {59, 0x02c4, G::NameUnder24, 1, {F(2, 24, S::TextA)}},
    {61, 0x0100, G::None, 0, {}},
    {67, 0x0112, G::SkillUp, 1, {F(2, 2, S::A)}},
    {73, 0x0118, G::None, 0, {}},
    {74, 0x011b, G::None, 2, {F(2, 2, S::B), F(4, 16, S::TextA)}},
    {75, 0x011d, G::None, 0, {}},
    {76, 0x0126, G::None, 2, {F(2, 2, S::A), F(4, 4, S::B)}},
    {77, 0x0127, G::None, 2, {F(2, 2, S::A), F(4, 4, S::B)}},
    {78, 0x0128, G::None, 2, {F(2, 2, S::A), F(4, 4, S::B)}},
    {79, 0x0129, G::None, 2, {F(2, 2, S::A), F(4, 4, S::B)}},
    {80, 0x012a, G::None, 0, {}},
    {81, 0x012e, G::None, 0, {}},
    {91, 0x013f, G::TextPresent, 1, {F(2, 24, S::TextA)}},
    {92, 0x0140, G::None, 3, {F(2, 16, S::TextA), F(18, 2, S::B), F(20, 2, S::C)}},
    {96, 0x0102, G::None, 1, {F(2, 4, S::A)}},
    {102, 0x0153, G::GuildBytes, 0, {}},
    {105, 0x014d, G::None, 0, {}},
    {107, 0x014f, G::None, 1, {F(2, 4, S::A)}},
    {109, 0x0157, G::None, 1, {F(2, 4, S::A)}},
    {117, 0x0149, G::NotServerType3, 3, {F(2, 4, S::A), F(6, 1, S::B), F(7, 2, S::CClamped)}},
    {120, 0x0172, G::None, 2, {F(2, 4, S::A), F(6, 4, S::B)}},
    {121, 0x0178, G::None, 1, {F(2, 2, S::A)}},
    {123, 0x017a, G::ItemListSource, 1, {F(2, 2, S::A)}},
    {124, 0x017c, G::None, 2, {F(2, 2, S::B), F(4, 2, S::A)}},
    {125, 0x0180, G::None, 1, {F(2, 4, S::A)}},
    {127, 0x0183, G::None, 2, {F(2, 4, S::A), F(6, 4, S::B)}},
    {128, 0x018a, G::None, 1, {F(2, 2, S::Value, 0)}},
    {132, 0x012a, G::None, 0, {}},
    {133, 0x012a, G::None, 0, {}},
    {136, 0x00f5, G::None, 2, {F(2, 5, S::Filler), F(7, 4, S::A)}},
    {137, 0x0437, G::None, 2, {F(2, 4, S::B), F(6, 1, S::A)}},
    {139, 0x0085, G::None, 4, {F(2, 2, S::Filler), F(4, 2, S::B), F(6, 3, S::Filler), F(9, 1, S::A)}},
    {142, 0x0197, G::None, 1, {F(2, 2, S::AIsOne)}},
    {143, 0x0198, G::None, 3, {F(2, 2, S::A), F(4, 2, S::B), F(6, 2, S::CNonZero)}},
    {144, 0x019d, G::None, 1, {F(2, 4, S::A)}},
    {145, 0x01a5, G::None, 1, {F(2, 24, S::TextA23)}},
    {146, 0x01a7, G::None, 1, {F(2, 2, S::A)}},
    {147, 0x01a8, G::None, 1, {F(2, 2, S::A)}},
    {149, 0x019f, G::None, 1, {F(2, 4, S::A)}},
    {150, 0x01a1, G::None, 1, {F(2, 1, S::A)}},
    {153, 0x01ae, G::None, 1, {F(2, 2, S::A)}},
    {154, 0x01af, G::None, 1, {F(2, 2, S::A)}},
    {156, 0x01ba, G::None, 1, {F(2, 24, S::TextA)}},
    {157, 0x01bb, G::None, 1, {F(2, 24, S::TextA)}},
    {158, 0x01bc, G::None, 1, {F(2, 24, S::TextA)}},
    {159, 0x01bd, G::None, 1, {F(2, 24, S::TextA)}},
    {162, 0x01c0, G::None, 0, {}},
    {164, 0x01ce, G::None, 1, {F(2, 4, S::A)}},
    {167, 0x01df, G::None, 1, {F(2, 4, S::A)}},
    {168, 0x01e3, G::None, 3, {F(2, 4, S::Inviter0), F(6, 4, S::Inviter1), F(10, 4, S::B)}},
    {170, 0x01e7, G::None, 0, {}},
    {174, 0x01f7, G::None, 3, {F(2, 4, S::Inviter0), F(6, 4, S::Inviter1), F(10, 4, S::B)}},
    {175, 0x01fd, G::None, 1, {F(2, 13, S::Record13A)}},
    {177, 0x0203, G::None, 2, {F(2, 4, S::A), F(6, 4, S::B)}},
    {179, 0x0212, G::None, 1, {F(2, 24, S::TextA)}},
    {180, 0x01f9, G::None, 1, {F(2, 4, S::A)}},
    {181, 0x0217, G::None, 0, {}},
    {182, 0x0218, G::None, 0, {}},
    {183, 0x0222, G::None, 1, {F(2, 4, S::A)}},
    {184, 0x0225, G::None, 0, {}},
    {185, 0x022d, G::None, 2, {F(2, 2, S::Value, 0), F(4, 1, S::A)}},
    {186, 0x0231, G::None, 1, {F(2, 24, S::TextA23)}},
    {187, 0x029f, G::None, 1, {F(2, 1, S::A)}},
    {188, 0x0237, G::None, 0, {}},
    {191, 0x0254, G::None, 1, {F(2, 1, S::A)}},
    {192, 0x023f, G::None, 0, {}},
    {194, 0x0246, G::None, 1, {F(2, 2, S::A)}},
    {195, 0x0241, G::None, 1, {F(2, 4, S::A)}},
    {196, 0x0247, G::StoresB, 2, {F(2, 2, S::A), F(4, 4, S::B)}},
    {197, 0x0243, G::None, 1, {F(2, 4, S::A)}},
    {198, 0x0273, G::None, 2, {F(2, 4, S::A), F(6, 24, S::TextB)}},
    {199, 0x0244, G::None, 1, {F(2, 4, S::A)}},
    {200, 0x024b, G::None, 1, {F(2, 2, S::A)}},
    {201, 0x024c, G::None, 2, {F(2, 2, S::A), F(4, 4, S::B)}},
    {202, 0x024d, G::None, 3, {F(2, 4, S::A), F(6, 4, S::B), F(10, 2, S::C)}},
    {203, 0x024e, G::None, 1, {F(2, 4, S::A)}},
    {204, 0x024f, G::None, 2, {F(2, 4, S::A), F(6, 4, S::B)}},
    {205, 0x0251, G::AuctionSearch, 2, {F(2, 2, S::A), F(32, 2, S::C)}},
    {206, 0x025c, G::None, 1, {F(2, 2, S::A)}},
    {207, 0x025d, G::None, 1, {F(2, 4, S::A)}},
    {208, 0x025b, G::None, 2, {F(2, 2, S::B), F(4, 2, S::A)}},
    {247, 0x0279, G::None, 0, {}},
    {248, 0x0281, G::None, 1, {F(2, 2, S::Value, 4050)}},
    {249, 0x0281, G::None, 1, {F(2, 2, S::Value, 4051)}},
    {251, 0x0292, G::None, 0, {}},
    {252, 0x0281, G::None, 1, {F(2, 2, S::Value, 4052)}},
    {253, 0x02ba, G::None, 2, {F(2, 2, S::A), F(4, 7, S::ShortcutA)}},
    {254, 0x02d8, G::None, 2, {F(2, 4, S::Value, 0), F(6, 4, S::A)}},
    {257, 0x0443, G::None, 2, {F(2, 4, S::B), F(6, 2, S::A)}},
    {260, 0x07d7, G::None, 3, {F(2, 4, S::A), F(6, 1, S::B), F(7, 1, S::C)}},
    {261, 0x07da, G::None, 1, {F(2, 4, S::A)}},
    {266, 0x0815, G::None, 0, {}},
};

// This covers the whole guild packet with its 4 bytes of head, which leaves 2044 for the data.
constexpr int kGuildBytesLimit = 2048;
constexpr int kNameField = 24;
constexpr int kRecord13 = 13;
// This equals the field width in the row for message 253 and is also the step from one record to
// the next.
constexpr int kShortcutRecord = 7;

// The lowest byte goes first, so 0x0437 in two bytes becomes 37 04. Higher bytes that do not fit
// are dropped, and a negative argument keeps its two's complement form: -1 in four bytes is FF FF
// FF FF.
void PutNumber(std::uint8_t* at, int width, std::uint64_t value) {
    for (int i = 0; i < width && i < 8; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

const char* TextOf(std::intptr_t value) { return reinterpret_cast<const char*>(value); }

// Sources that are absent or out of range write nothing and rely on the buffer being zeroed
// beforehand. The pointers in the context are read here, so they must stay valid during the build.
void PutField(const ReqField& field, const ReqContext& context, std::uint8_t* out) {
    std::uint8_t* at = out + field.offset;
    const int width = field.width;
    switch (field.source) {
    case S::A: PutNumber(at, width, static_cast<std::uint64_t>(context.a)); break;
    case S::B: PutNumber(at, width, static_cast<std::uint64_t>(context.b)); break;
    case S::C: PutNumber(at, width, static_cast<std::uint64_t>(context.c)); break;
    // Going through 16 unsigned bits keeps the sign of a value from spreading into the upper bytes
    // of a wider field.
    case S::Value: PutNumber(at, width, static_cast<std::uint16_t>(field.value)); break;
    case S::Filler: FillRandomBytes(at, width); break;
    case S::TextA: PutTextField(at, TextOf(context.a), static_cast<std::size_t>(width)); break;
    case S::TextB: PutTextField(at, TextOf(context.b), static_cast<std::size_t>(width)); break;
    // One byte less than the width keeps the ending zero in place. A plain text field may be
    // filled to its last byte.
    case S::TextA23: PutTextField(at, TextOf(context.a), static_cast<std::size_t>(width - 1)); break;
    case S::AIsOne: PutNumber(at, width, context.a == 1 ? 1 : 0); break;
    case S::CNonZero: PutNumber(at, width, context.c != 0 ? 1 : 0); break;
    case S::CClamped: {
        // Out-of-range counts are pulled to the nearest bound: -5 becomes 0 and 40000 becomes
        // 30000.
        const std::intptr_t c = context.c <= 0 ? 0 : (context.c > 30000 ? 30000 : context.c);
        PutNumber(at, width, static_cast<std::uint64_t>(c));
        break;
    }
    case S::Inviter0: PutNumber(at, width, context.inviterIds[0]); break;
    case S::Inviter1: PutNumber(at, width, context.inviterIds[1]); break;
    case S::Record13A:
        // Here -1 is a marker and not a pointer: it gives two FF bytes followed by eleven zeros. A
        // value of 0 leaves the field zero, and any other value must point to 13 readable bytes.
        if (context.a == -1) {
            at[0] = at[1] = 0xFF;
        } else if (context.a) {
            std::memcpy(at, reinterpret_cast<const void*>(context.a), kRecord13);
        }
        break;
    case S::ShortcutA:
        // The argument is an index into the packed records, so index 3 starts at byte 21. An index
        // outside the list leaves the field zero.
        if (context.shortcutRecords && context.a >= 0 && context.a < context.shortcutCount)
            std::memcpy(at, context.shortcutRecords + static_cast<std::size_t>(context.a) * kShortcutRecord,
                        kShortcutRecord);
        break;
    }
}

// [0..1] id  [2..3] length b + 4  [4..] b bytes of a
int BuildGuildBytes(const SingleRequest& row, const ReqContext& context, std::uint8_t* out) {
    // Without a guild, or with a negative or too large byte count, nothing is built.
    if (context.guildId == 0 || context.b < 0 || context.b + 4 > kGuildBytesLimit) return 0;
    // A null pointer is accepted for zero bytes, and the packet is then just its 4 bytes of head.
    if (context.b > 0 && !context.a) return 0;
    const int length = static_cast<int>(context.b) + 4;
    PutNumber(out, 2, row.packetId);
    PutNumber(out + 2, 2, static_cast<std::uint64_t>(length));
    if (context.b > 0) std::memcpy(out + 4, reinterpret_cast<const void*>(context.a), static_cast<std::size_t>(context.b));
    return length;
}

}  // namespace

// The search runs in table order, so the first of two rows with the same message would win. Null
// means that the table does not handle the message.
const SingleRequest* FindSingleRequest(int message) {
    for (const SingleRequest& row : kRequests)
        if (row.message == message) return &row;
    return nullptr;
}

// The count is optional. The rows are static, so the pointer stays valid for the whole run and
// must not be freed.
const SingleRequest* SingleRequests(std::size_t* count) {
    if (count) *count = sizeof(kRequests) / sizeof(kRequests[0]);
    return kRequests;
}

int BuildSingleRequest(const SingleRequest& row, const ReqContext& context, std::uint8_t* out) {
    // Clearing comes first because short texts, missing sources and gaps between fields are left
    // untouched later and must go out as zeros.
    std::memset(out, 0, kRequestCapacity);
    // This packet carries its own length and ignores the field list, so it leaves before the fixed
    // size is looked up.
    if (row.guard == G::GuildBytes) return BuildGuildBytes(row, context, out);
    if ((row.guard == G::NameUnder24 || row.guard == G::TextPresent) && !context.a) return 0;
    // A name may have 23 characters at most, which leaves one zero in its field of 24. Longer
    // names are refused and not cut.
    if (row.guard == G::NameUnder24 && std::strlen(TextOf(context.a)) >= kNameField) return 0;
    const int length = GetPacketSize(row.packetId);
    PutNumber(out, 2, row.packetId);
    for (int i = 0; i < row.fieldCount; ++i) {
        const ReqField& field = row.fields[i];
        // A field that would end past the packet's size is skipped whole: one at offset 32 with
        // width 2 needs a length of at least 34.
        if (field.offset + field.width <= length) PutField(field, context, out);
    }
    // The search value depends on the kind in a: kind 4 puts a name into bytes 8 to 31, kind 5 a
    // number into bytes 4 to 7. Both fit between the two fields of the row, at 2 and 32. Other
    // kinds leave the gap zero.
    if (row.guard == G::AuctionSearch) {
        if (context.a == 4) PutTextField(out + 8, TextOf(context.b), kNameField);
        if (context.a == 5) PutNumber(out + 4, 4, static_cast<std::uint64_t>(context.b));
    }
    return length;
}

// No ending zero is written, so the caller provides it by clearing the field and, where one is
// required, by passing a limit below the field size.
void PutTextField(std::uint8_t* field, const char* text, std::size_t limit) {
    if (!text) return;
    std::size_t n = 0;
    while (n < limit && text[n]) ++n;
    std::memcpy(field, text, n);
}

// The filler is made of hex digits from two clock readings, taken from the last digit backwards.
// For 1a2b and n = 5 the bytes are 'b', '2', 'a', '1' and 0. A count of zero or less is treated as
// 4, so the buffer must have room for that.
std::uint8_t* FillRandomBytes(std::uint8_t* buffer, int n) {
    if (n <= 0) n = 4;
    const std::uint32_t t1 = NowMs();
    const std::uint32_t t2 = NowMs();
    // The remainder keeps the shift below 32, since shifting a 32-bit value by its full width is
    // undefined.
    const std::uint32_t v = (t1 >> (n % 32)) ^ t2;
    char text[12] = {};
    std::snprintf(text, sizeof text, "%x", v);
    const int digits = static_cast<int>(std::strlen(text));
    for (int i = 0; i < n; ++i) {
        const int from = digits - 1 - i;
        // Once the digits run out, the last digit is repeated.
        buffer[i] = static_cast<std::uint8_t>(from >= 0 ? text[from] : text[digits - 1]);
    }
    // The last byte is zero for every width, so a filler of one byte is just 0.
    buffer[n - 1] = 0;
    return buffer;
}
