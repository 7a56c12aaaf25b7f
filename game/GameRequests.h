// The game mode's single-packet requests: one table from mode message to the
// client packet it builds from the message's three values, and the builder.
// The mode checks a row's guard and does its side effects; the builder only
// writes bytes. Standard library and the packet-length table only.
#pragma once
#include <cstddef>
#include <cstdint>

// Where a field's bytes come from.
enum class ReqSource : std::uint8_t {
    A, B, C,        // the value, little-endian, cut to the field's width
    Value,          // the row's constant
    Filler,         // FillRandomBytes over the field
    TextA, TextB,   // the text, cut to the field (zeros behind it)
    TextA23,        // the text, cut to one byte less than the field
    AIsOne,         // 1 when a is exactly 1, else 0
    CNonZero,       // 1 when c is not 0, else 0
    CClamped,       // c within 0..30000 (0 when c <= 0)
    Inviter0, Inviter1,  // the ids the last invitation stored
    Record13A,      // the 13-byte record a; a of -1 writes 0xFF 0xFF
    ShortcutA,      // the 7-byte shortcut slot record a
};

// A mode condition checked before the row sends (by the mode, not the builder).
enum class ReqGuard : std::uint8_t {
    None,
    StatUp,         // refused while a status-point request is unanswered; sets it; not sent while dead
    NotDead,
    ServiceKnown,   // not with service type -1
    SkillUp,        // sets the skill level-up pending flag
    ItemListSource, // keeps a as the item-list source index
    NotServerType3,
    NameUnder24,    // a name of 24 or more characters opens a box (text 531) instead
    TextPresent,    // nothing when a is null
    GuildBytes,     // variable: b bytes of a after the length; needs a guild and b + 4 <= 2048
    AuctionSearch,  // fields by the search kind a
    StoresB,        // b is kept by the session for the answer
};

struct ReqField {
    std::uint8_t offset;
    std::uint8_t width;
    ReqSource source;
    std::int16_t value;
};

struct SingleRequest {
    int message;
    std::uint16_t packetId;
    ReqGuard guard;
    std::uint8_t fieldCount;
    ReqField fields[4];
};

// What a row may read besides its three values.
struct ReqContext {
    std::intptr_t a = 0, b = 0, c = 0;
    std::uint32_t inviterIds[2] = {};
    std::int32_t guildId = 0;
    const std::uint8_t* shortcutRecords = nullptr;  // 7 bytes a record
    int shortcutCount = 0;
};

// The longest request a row builds (the variable guild packet).
constexpr int kRequestCapacity = 2048;

// The row of a mode message, or null when it is no single-packet request.
const SingleRequest* FindSingleRequest(int message);
// Every row, in message order.
const SingleRequest* SingleRequests(std::size_t* count);

// Builds the row's packet into out (kRequestCapacity bytes, zeroed first so no
// byte the layout leaves out goes to the server); the length, or 0 when the
// row sends nothing for these values.
int BuildSingleRequest(const SingleRequest& row, const ReqContext& context, std::uint8_t* out);

// The clock-derived filler of unused packet bytes: n (4 when 0) bytes of
// lower-case hexadecimal digits, last digit first, the last byte 0.
std::uint8_t* FillRandomBytes(std::uint8_t* buffer, int n);

// Copies the text into a field of size bytes, cut to limit bytes (at most
// size); the rest of the field is left as it is.
void PutTextField(std::uint8_t* field, const char* text, std::size_t limit);
