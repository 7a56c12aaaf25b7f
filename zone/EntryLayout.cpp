/*
 * Reads many packet layouts of map actors with one routine, driven by tables of byte offsets.
 * ReadEntry checks the length, then fills an EntryValues from the layout it is given;
 * ToStandRecord and ToMoveRecord copy those values into the records for standing and moving
 * actors. A new layout needs only a new row and a place in kAll. Ground item drops have their own
 * small reader with fixed offsets.
 */
#include "zone/EntryLayout.h"

#include <cstring>

#include "zone/PackedCell.h"

namespace entry_layout {
namespace {
// One-letter names keep the table's columns narrow.
constexpr EntryForm S = EntryForm::Stand;
constexpr EntryForm M = EntryForm::Move;
// The flag in a w column gives the width of the field just before it: option, weapon or effect
// state.
constexpr bool W = true;   // 32 bits
constexpr bool N = false;  // 16 bits
}  // namespace

// clang-format off
//                              size form objT id  spd body hlth opt  w   job head wpn w  acc1 shld mst acc2 acc3 hpal bpal hdir gld emb mark eff w  pick sex cell xs  ys  st  lvl sty name
const EntryLayout kSpawn      = {53, S,  -1,  2,  6,  8,  10,  12, N,  14, 16, 18, N,  20,  22, -1,  24,  26,  28,  30,  32, 34, 38,  40, 42, N,  44, 45,  46, 49, 50, -1, 51, -1, -1};
// Same size as kSpawn: the weapon widens to bytes 18 to 21, accessory 1 moves to 22 and the
// separate shield goes, so everything from 24 on stays put.
const EntryLayout kSpawn2     = {53, S,  -1,  2,  6,  8,  10,  12, N,  14, 16, 18, W,  22,  -1, -1,  24,  26,  28,  30,  32, 34, 38,  40, 42, N,  44, 45,  46, 49, 50, -1, 51, -1, -1};
// Option and effect state widen to four bytes here, which adds the four bytes over kSpawn2.
const EntryLayout kSpawn3     = {57, S,  -1,  2,  6,  8,  10,  12, W,  16, 18, 20, W,  24,  -1, -1,  26,  28,  30,  32,  34, 36, 40,  42, 44, W,  48, 49,  50, 53, 54, -1, 55, -1, -1};
// kSpawn3 with a two-byte style added at the end.
const EntryLayout kSpawn4     = {59, S,  -1,  2,  6,  8,  10,  12, W,  16, 18, 20, W,  24,  -1, -1,  26,  28,  30,  32,  34, 36, 40,  42, 44, W,  48, 49,  50, 53, 54, -1, 55, 57, -1};
// kSpawn2 with a state byte at 51, which pushes the level to 52.
const EntryLayout kStand2     = {54, S,  -1,  2,  6,  8,  10,  12, N,  14, 16, 18, W,  22,  -1, -1,  24,  26,  28,  30,  32, 34, 38,  40, 42, N,  44, 45,  46, 49, 50, 51, 52, -1, -1};
const EntryLayout kStand3     = {58, S,  -1,  2,  6,  8,  10,  12, W,  16, 18, 20, W,  24,  -1, -1,  26,  28,  30,  32,  34, 36, 40,  42, 44, W,  48, 49,  50, 53, 54, 55, 56, -1, -1};
const EntryLayout kStand4     = {60, S,  -1,  2,  6,  8,  10,  12, W,  16, 18, 20, W,  24,  -1, -1,  26,  28,  30,  32,  34, 36, 40,  42, 44, W,  48, 49,  50, 53, 54, 55, 56, 58, -1};
// The object type sits at 4 and moves the id to 5; bytes 2 and 3 are not read. The weapon is
// narrow again, with its own shield.
const EntryLayout kStand5     = {57, S,   4,  5,  9, 11,  13,  15, N,  17, 19, 21, N,  23,  25, -1,  27,  29,  31,  33,  35, 37, 41,  43, 45, N,  47, 48,  49, 52, 53, 54, 55, -1, -1};
const EntryLayout kStand6     = {59, S,   4,  5,  9, 11,  13,  15, N,  17, 19, 21, N,  23,  25, -1,  27,  29,  31,  33,  35, 37, 41,  43, 45, N,  47, 48,  49, 52, 53, 54, 55, 57, -1};
// Move rows have a start time and a packed path instead of one cell. Their size and state columns
// are -1, so those values read as 0.
const EntryLayout kMove2      = {60, M,  -1,  2,  6,  8,  10,  12, N,  14, 16, 18, W,  22,  -1, 24,  28,  30,  32,  34,  36, 38, 42,  44, 46, N,  48, 49,  50, -1, -1, -1, 58, -1, -1};
const EntryLayout kMove3      = {65, M,   2,  3,  7,  9,  11,  13, W,  17, 19, 21, W,  25,  -1, 27,  31,  33,  35,  37,  39, 41, 45,  47, 49, W,  53, 54,  55, -1, -1, -1, 63, -1, -1};
const EntryLayout kMove4      = {67, M,   4,  5,  9, 11,  13,  15, W,  19, 21, 23, W,  27,  -1, 29,  33,  35,  37,  39,  41, 43, 47,  49, 51, W,  55, 56,  57, -1, -1, -1, 65, -1, -1};
// The name offset equals the fixed size, 69: the name is whatever follows the fixed part.
const EntryLayout kMove5      = {69, M,   4,  5,  9, 11,  13,  15, W,  19, 21, 23, W,  27,  -1, 29,  33,  35,  37,  39,  41, 43, 47,  49, 51, W,  55, 56,  57, -1, -1, -1, 65, 67, 69};
const EntryLayout kMove6      = {67, M,   4,  5,  9, 11,  13,  15, W,  19, 21, 23, W,  27,  -1, 29,  33,  35,  37,  39,  41, 43, 47,  49, 51, W,  55, 56,  57, -1, -1, -1, 65, -1, -1};
const EntryLayout kMove7      = {69, M,   4,  5,  9, 11,  13,  15, W,  19, 21, 23, W,  27,  -1, 29,  33,  35,  37,  39,  41, 43, 47,  49, 51, W,  55, 56,  57, -1, -1, -1, 65, 67, -1};
const EntryLayout kOldStand   = {55, S,   2,  3,  7,  9,  11,  13, N,  15, 17, 19, N,  21,  23, -1,  25,  27,  29,  31,  33, 35, 39,  41, 43, N,  45, 46,  47, 50, 51, 52, 53, -1, -1};
// The shield comes after the four-byte start time here, so the offsets do not rise from column to
// column.
const EntryLayout kOldMove    = {60, M,  -1,  2,  6,  8,  10,  12, N,  14, 16, 18, N,  20,  26, 22,  28,  30,  32,  34,  36, 38, 42,  44, 46, N,  48, 49,  50, -1, -1, -1, 58, -1, -1};
// The job lies at 21, after accessory 1, and there are no guild, emblem, mark or effect fields.
const EntryLayout kOldNpcSpawn= {44, S,   2,  3,  7,  9,  11,  13, N,  21, 15, 17, N,  19,  23, -1,  25,  27,  29,  31,  33, -1, -1,  -1, -1, N,  35, 36,  37, 40, 41, -1, 42, -1, -1};
const EntryLayout kNamedSpawn = {62, S,   4,  5,  9, 11,  13,  15, W,  19, 21, 23, W,  27,  -1, -1,  29,  31,  33,  35,  37, 39, 43,  45, 47, W,  51, 52,  53, 56, 57, -1, 58, 60, 62};
const EntryLayout kNamedStand = {63, S,   4,  5,  9, 11,  13,  15, W,  19, 21, 23, W,  27,  -1, -1,  29,  31,  33,  35,  37, 39, 43,  45, 47, W,  51, 52,  53, 56, 57, 58, 59, 61, 63};
// clang-format on
const EntryLayout* const kAll[20] = {&kSpawn,  &kSpawn2, &kSpawn3,   &kSpawn4,   &kStand2,     &kStand3,     &kStand4,
                                     &kStand5, &kStand6, &kMove2,    &kMove3,    &kMove4,      &kMove5,      &kMove6,
                                     &kMove7,  &kOldStand, &kOldMove, &kOldNpcSpawn, &kNamedSpawn, &kNamedStand};
}  // namespace entry_layout

namespace {

// Builds the number from its lowest byte up: 34 12 gives 0x1234. n may be at most 4, since a
// 32-bit value cannot be shifted by 32.
std::uint32_t Le(const std::uint8_t* p, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}

// Absent fields stay 0; the offsets lie inside the fixed part, which the caller checked.
std::int32_t U8At(const std::uint8_t* p, int at) { return at < 0 ? 0 : p[at]; }
// Goes through the unsigned type first so the sign comes out right: ff ff reads as -1.
std::int32_t I16At(const std::uint8_t* p, int at) {
    return at < 0 ? 0 : static_cast<std::int16_t>(static_cast<std::uint16_t>(Le(p + at, 2)));
}
// A narrow value is sign-extended like other 16-bit fields; a wide one takes all four bytes.
std::int32_t WordAt(const std::uint8_t* p, int at, bool wide) {
    if (at < 0) return 0;
    return wide ? static_cast<std::int32_t>(Le(p + at, 4)) : I16At(p, at);
}

}  // namespace

bool ReadEntry(const EntryLayout& l, const std::uint8_t* p, std::size_t length, EntryValues* v) {
    *v = EntryValues{};
    // The one length check for the fixed fields, so fixedSize must cover every offset in the row.
    // A longer packet is accepted, and a short one leaves v empty.
    if (length < l.fixedSize) return false;
    // Tells a missing type from a type that is really 0.
    v->hasObjectType = l.objectType >= 0;
    v->objectType = U8At(p, l.objectType);
    v->id = WordAt(p, l.id, true);
    v->speed = I16At(p, l.speed);
    v->bodyState = I16At(p, l.bodyState);
    v->healthState = I16At(p, l.healthState);
    v->option = WordAt(p, l.option, l.optionWide);
    v->job = I16At(p, l.job);
    v->head = I16At(p, l.head);
    v->weapon = WordAt(p, l.weapon, l.weaponWide);
    v->accessory1 = I16At(p, l.accessory1);
    v->shield = I16At(p, l.shield);
    v->moveStartTime = WordAt(p, l.moveStartTime, true);
    v->accessory2 = I16At(p, l.accessory2);
    v->accessory3 = I16At(p, l.accessory3);
    v->headPalette = I16At(p, l.headPalette);
    v->bodyPalette = I16At(p, l.bodyPalette);
    v->headDir = I16At(p, l.headDir);
    v->guildId = WordAt(p, l.guildId, true);
    v->emblemVersion = I16At(p, l.emblemVersion);
    v->markValue = I16At(p, l.markValue);
    v->effectState = WordAt(p, l.effectState, l.effectWide);
    v->pickTag = U8At(p, l.pickTag);
    v->sex = U8At(p, l.sex);
    // Only one set of coordinates is filled: x, y and dir for standing, or source and destination
    // for moving. The other set stays 0.
    if (l.form == EntryForm::Stand) {
        DecodePackedPosition(p + l.cells, &v->x, &v->y, &v->dir);
    } else {
        DecodePackedMove(p + l.cells, &v->srcX, &v->srcY, &v->dstX, &v->dstY, &v->srcSubX, &v->srcSubY);
    }
    v->xSize = U8At(p, l.xSize);
    v->ySize = U8At(p, l.ySize);
    v->state = U8At(p, l.state);
    v->level = I16At(p, l.level);
    v->hasStyle = l.style >= 0;
    // Read without a sign, unlike the other two-byte fields: ff ff gives 65535, not -1.
    v->style = l.style < 0 ? 0 : static_cast<std::int32_t>(Le(p + l.style, 2));
    // Needs at least one byte past the fixed part: with kMove5, a length of 69 gives no name and
    // 75 gives six bytes.
    if (l.name >= 0 && length > static_cast<std::size_t>(l.name)) {
        // Points into the packet without copying, so it lasts no longer than that buffer. Use
        // nameLength, as nothing here ensures a closing zero.
        v->name = reinterpret_cast<const char*>(p + l.name);
        v->nameLength = length - static_cast<std::size_t>(l.name);
    }
    return true;
}

// Values go in by position, so their order must follow the record's fields. Object type, level,
// style and name are not carried over and have to be taken from v.
ActorEntryRecord ToStandRecord(const EntryValues& v) {
    return ActorEntryRecord{v.id,         v.job,        v.sex,         v.x,           v.y,
                            v.dir,        v.speed,      v.xSize,       v.ySize,       v.head,
                            v.weapon,     v.accessory1, v.state,       v.bodyState,   v.healthState,
                            v.option,     v.pickTag,    v.shield,      v.accessory2,  v.accessory3,
                            v.headPalette, v.bodyPalette, v.headDir,   v.guildId,     v.emblemVersion,
                            v.markValue,  v.effectState};
}

// Also filled by position. It takes the start time and both ends of the path, but leaves out
// direction, sizes and state.
ActorMoveEntryRecord ToMoveRecord(const EntryValues& v) {
    return ActorMoveEntryRecord{v.id,          v.job,         v.sex,        v.moveStartTime, v.srcX,
                                v.srcY,        v.srcSubX,     v.srcSubY,    v.dstX,          v.dstY,
                                v.speed,       v.head,        v.weapon,     v.accessory1,    v.bodyState,
                                v.healthState, v.option,      v.pickTag,    v.shield,        v.accessory2,
                                v.accessory3,  v.headPalette, v.bodyPalette, v.headDir,      v.guildId,
                                v.emblemVersion, v.markValue, v.effectState};
}

bool ReadGroundItemDrop3(const std::uint8_t* p, std::size_t length, GroundItemDrop* out) {
    *out = GroundItemDrop{};
    // The reads below go up to byte 18, so the size constant must be at least 19. A short packet
    // leaves out cleared.
    if (length < kGroundItemDrop3Size) return false;
    out->objectId = Le(p + 4, 4);
    // Item ids are read without a sign, so ids above 32767 stay positive; the position and count
    // below are signed.
    out->itemId = static_cast<std::int32_t>(Le(p + 8, 2));
    out->identified = p[10];
    out->x = I16At(p, 11);
    out->y = I16At(p, 13);
    out->subX = p[15];
    out->subY = p[16];
    out->count = I16At(p, 17);
    return true;
}
