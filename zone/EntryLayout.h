// The wire layouts of the actor entry packets of every version, as data: one
// row per version (the ids of a family share their row), and the one reader
// that fills the entry values from a packet by its row. Standard library and
// the record types only (also built natively for the sanitizer runs).
#pragma once
#include <cstddef>
#include <cstdint>

#include "actor/ActorRecords.h"

enum class EntryForm : std::uint8_t { Stand, Move };

// Offsets from the packet's start; -1: the version does not carry the field.
// The wide flags mark a 32-bit option word, weapon or effect-state field
// (else 16 bits, sign-extended).
struct EntryLayout {
    std::uint16_t fixedSize;
    EntryForm form;
    std::int8_t objectType, id, speed, bodyState, healthState, option;
    bool optionWide;
    std::int8_t job, head, weapon;
    bool weaponWide;
    std::int8_t accessory1, shield, moveStartTime, accessory2, accessory3, headPalette, bodyPalette, headDir,
        guildId, emblemVersion, markValue, effectState;
    bool effectWide;
    std::int8_t pickTag, sex, cells, xSize, ySize, state, level, style, name;
};

// The values of one entry packet: the union of both record forms and the
// fields no record carries. A field the version lacks is 0 (style and object
// type: see the has flags).
struct EntryValues {
    std::int32_t id, job, sex, x, y, dir, speed, xSize, ySize, head, weapon, accessory1, state, bodyState,
        healthState, option, pickTag, shield, accessory2, accessory3, headPalette, bodyPalette, headDir, guildId,
        emblemVersion, markValue, effectState;
    std::int32_t moveStartTime, srcX, srcY, srcSubX, srcSubY, dstX, dstY;
    std::int32_t objectType, level, style;
    bool hasObjectType, hasStyle;
    // The name behind the fixed part (not NUL-terminated), when the packet carries one.
    const char* name;
    std::size_t nameLength;
};

// The versions, by the id the family's packets start at.
namespace entry_layout {
extern const EntryLayout kSpawn;         // 0x0079
extern const EntryLayout kSpawn2;        // 0x01d9
extern const EntryLayout kSpawn3;        // 0x022b
extern const EntryLayout kSpawn4;        // 0x02ed
extern const EntryLayout kStand2;        // 0x01d8
extern const EntryLayout kStand3;        // 0x022a
extern const EntryLayout kStand4;        // 0x02ee
extern const EntryLayout kStand5;        // 0x0301..0x0307
extern const EntryLayout kStand6;        // 0x0389..0x03b2
extern const EntryLayout kMove2;         // 0x01da
extern const EntryLayout kMove3;         // 0x022c
extern const EntryLayout kMove4;         // 0x02ec
extern const EntryLayout kMove5;         // 0x07f7 (the name from offset 69)
extern const EntryLayout kMove6;         // 0x02fa..0x0300
extern const EntryLayout kMove7;         // 0x035f..0x0388
extern const EntryLayout kOldStand;      // 0x0078
extern const EntryLayout kOldMove;       // 0x007b
extern const EntryLayout kOldNpcSpawn;   // 0x007c
extern const EntryLayout kNamedSpawn;    // 0x07f8
extern const EntryLayout kNamedStand;    // 0x07f9
// Every version above, in that order.
extern const EntryLayout* const kAll[20];
}  // namespace entry_layout

// Fills the values from a packet of length bytes by the layout. False (and
// nothing usable) when the packet is shorter than the layout's fixed part.
// The name is taken only where the layout has one and the length passes it.
bool ReadEntry(const EntryLayout& layout, const std::uint8_t* packet, std::size_t length, EntryValues* out);
ActorEntryRecord ToStandRecord(const EntryValues& v);
ActorMoveEntryRecord ToMoveRecord(const EntryValues& v);

// [2..3] length  [4..7] object id  [8..9] item id  [10] identified  [11..12] x  [13..14] y
// [15] sub-cell x  [16] sub-cell y  [17..18] count
struct GroundItemDrop {
    std::uint32_t objectId;
    std::int32_t itemId, identified, x, y, subX, subY, count;
};
constexpr std::size_t kGroundItemDrop3Size = 19;
bool ReadGroundItemDrop3(const std::uint8_t* packet, std::size_t length, GroundItemDrop* out);
