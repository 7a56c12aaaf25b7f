// The wire layout of every actor entry version, field by field as the zone
// protocol documents it (an independent copy of the handlers' own rows), and
// a builder of entry packets with chosen values. Widths: 1, 2 and 4 bytes,
// 3 a packed position, 6 a packed move.
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Describes entry packets as data and builds them from that description. WireVersionOf finds the
// version's row, and BuildEntry allocates its fixed size, appends the tail, writes the id and
// optional length, then walks the field list: plain numbers come from a map by name, packed cells
// from a WireCells through PackPosition or PackMove. Tests can thus state values by name and leave
// byte positions to the table. Numbers are written low byte first, while the packed cells run from
// the high bit down.
struct WireField {
    // The key looked up in the caller's value map. Packed cells are all called "cells" and are
    // recognised by their width instead.
    const char* field;
    // Counted from the start of the packet, including the two id bytes. In versions whose first
    // field is at 4, bytes 2 and 3 are left for the length word.
    int offset;
    // Selects the encoding as well as the size: 3 and 6 go to the packing functions, and other
    // widths are written as that many little-endian bytes.
    int width;
};

// One row per packet id. A row's fields must stay within fixedSize, because BuildEntry writes at
// their offsets without checking; in each row the last field ends exactly there, such as level at
// 51 with width 2 in the 53 bytes of 0x0079.
struct WireVersion {
    // The search key, unique in the table. No row uses 0, which is what an unsuccessful lookup
    // returns.
    int id;
    // Bytes from the packet id to the end of the last field, without any tail such as a name.
    int fixedSize;
    // Listed in offset order, and the decoding test numbers its values by this order. Bytes no
    // field covers stay 0, like the two between the packed move and level in the move versions (56
    // and 57 in 0x01da).
    std::vector<WireField> fields;
};

// clang-format off
// Generated from the packet layout tables; field offset width.
inline const WireVersion kWireVersions[] = {
    {0x0079, 53,
     {
        {"id", 2, 4}, {"speed", 6, 2}, {"bodyState", 8, 2}, {"healthState", 10, 2}, {"option", 12, 2},
        {"job", 14, 2}, {"head", 16, 2}, {"weapon", 18, 2}, {"accessory1", 20, 2}, {"shield", 22, 2},
        {"accessory2", 24, 2}, {"accessory3", 26, 2}, {"headPalette", 28, 2}, {"bodyPalette", 30, 2},
        {"headDir", 32, 2}, {"guildId", 34, 4}, {"emblemVersion", 38, 2}, {"markValue", 40, 2},
        {"effectState", 42, 2}, {"pickTag", 44, 1}, {"sex", 45, 1}, {"cells", 46, 3}, {"xSize", 49, 1},
        {"ySize", 50, 1}, {"level", 51, 2}
     }},
    {0x01d9, 53,
     {
        {"id", 2, 4}, {"speed", 6, 2}, {"bodyState", 8, 2}, {"healthState", 10, 2}, {"option", 12, 2},
        {"job", 14, 2}, {"head", 16, 2}, {"weapon", 18, 4}, {"accessory1", 22, 2}, {"accessory2", 24, 2},
        {"accessory3", 26, 2}, {"headPalette", 28, 2}, {"bodyPalette", 30, 2}, {"headDir", 32, 2},
        {"guildId", 34, 4}, {"emblemVersion", 38, 2}, {"markValue", 40, 2}, {"effectState", 42, 2},
        {"pickTag", 44, 1}, {"sex", 45, 1}, {"cells", 46, 3}, {"xSize", 49, 1}, {"ySize", 50, 1}, {"level", 51, 2}
     }},
    {0x022b, 57,
     {
        {"id", 2, 4}, {"speed", 6, 2}, {"bodyState", 8, 2}, {"healthState", 10, 2}, {"option", 12, 4},
        {"job", 16, 2}, {"head", 18, 2}, {"weapon", 20, 4}, {"accessory1", 24, 2}, {"accessory2", 26, 2},
        {"accessory3", 28, 2}, {"headPalette", 30, 2}, {"bodyPalette", 32, 2}, {"headDir", 34, 2},
        {"guildId", 36, 4}, {"emblemVersion", 40, 2}, {"markValue", 42, 2}, {"effectState", 44, 4},
        {"pickTag", 48, 1}, {"sex", 49, 1}, {"cells", 50, 3}, {"xSize", 53, 1}, {"ySize", 54, 1}, {"level", 55, 2}
     }},
    {0x02ed, 59,
     {
        {"id", 2, 4}, {"speed", 6, 2}, {"bodyState", 8, 2}, {"healthState", 10, 2}, {"option", 12, 4},
        {"job", 16, 2}, {"head", 18, 2}, {"weapon", 20, 4}, {"accessory1", 24, 2}, {"accessory2", 26, 2},
        {"accessory3", 28, 2}, {"headPalette", 30, 2}, {"bodyPalette", 32, 2}, {"headDir", 34, 2},
        {"guildId", 36, 4}, {"emblemVersion", 40, 2}, {"markValue", 42, 2}, {"effectState", 44, 4},
        {"pickTag", 48, 1}, {"sex", 49, 1}, {"cells", 50, 3}, {"xSize", 53, 1}, {"ySize", 54, 1}, {"level", 55, 2},
        {"style", 57, 2}
     }},
    {0x01d8, 54,
     {
        {"id", 2, 4}, {"speed", 6, 2}, {"bodyState", 8, 2}, {"healthState", 10, 2}, {"option", 12, 2},
        {"job", 14, 2}, {"head", 16, 2}, {"weapon", 18, 4}, {"accessory1", 22, 2}, {"accessory2", 24, 2},
        {"accessory3", 26, 2}, {"headPalette", 28, 2}, {"bodyPalette", 30, 2}, {"headDir", 32, 2},
        {"guildId", 34, 4}, {"emblemVersion", 38, 2}, {"markValue", 40, 2}, {"effectState", 42, 2},
        {"pickTag", 44, 1}, {"sex", 45, 1}, {"cells", 46, 3}, {"xSize", 49, 1}, {"ySize", 50, 1}, {"state", 51, 1},
        {"level", 52, 2}
     }},
    {0x022a, 58,
     {
        {"id", 2, 4}, {"speed", 6, 2}, {"bodyState", 8, 2}, {"healthState", 10, 2}, {"option", 12, 4},
        {"job", 16, 2}, {"head", 18, 2}, {"weapon", 20, 4}, {"accessory1", 24, 2}, {"accessory2", 26, 2},
        {"accessory3", 28, 2}, {"headPalette", 30, 2}, {"bodyPalette", 32, 2}, {"headDir", 34, 2},
        {"guildId", 36, 4}, {"emblemVersion", 40, 2}, {"markValue", 42, 2}, {"effectState", 44, 4},
        {"pickTag", 48, 1}, {"sex", 49, 1}, {"cells", 50, 3}, {"xSize", 53, 1}, {"ySize", 54, 1}, {"state", 55, 1},
        {"level", 56, 2}
     }},
    {0x02ee, 60,
     {
        {"id", 2, 4}, {"speed", 6, 2}, {"bodyState", 8, 2}, {"healthState", 10, 2}, {"option", 12, 4},
        {"job", 16, 2}, {"head", 18, 2}, {"weapon", 20, 4}, {"accessory1", 24, 2}, {"accessory2", 26, 2},
        {"accessory3", 28, 2}, {"headPalette", 30, 2}, {"bodyPalette", 32, 2}, {"headDir", 34, 2},
        {"guildId", 36, 4}, {"emblemVersion", 40, 2}, {"markValue", 42, 2}, {"effectState", 44, 4},
        {"pickTag", 48, 1}, {"sex", 49, 1}, {"cells", 50, 3}, {"xSize", 53, 1}, {"ySize", 54, 1}, {"state", 55, 1},
        {"level", 56, 2}, {"style", 58, 2}
     }},
    {0x0301, 57,
     {
        {"objectType", 4, 1}, {"id", 5, 4}, {"speed", 9, 2}, {"bodyState", 11, 2}, {"healthState", 13, 2},
        {"option", 15, 2}, {"job", 17, 2}, {"head", 19, 2}, {"weapon", 21, 2}, {"accessory1", 23, 2},
        {"shield", 25, 2}, {"accessory2", 27, 2}, {"accessory3", 29, 2}, {"headPalette", 31, 2},
        {"bodyPalette", 33, 2}, {"headDir", 35, 2}, {"guildId", 37, 4}, {"emblemVersion", 41, 2},
        {"markValue", 43, 2}, {"effectState", 45, 2}, {"pickTag", 47, 1}, {"sex", 48, 1}, {"cells", 49, 3},
        {"xSize", 52, 1}, {"ySize", 53, 1}, {"state", 54, 1}, {"level", 55, 2}
     }},
    {0x0389, 59,
     {
        {"objectType", 4, 1}, {"id", 5, 4}, {"speed", 9, 2}, {"bodyState", 11, 2}, {"healthState", 13, 2},
        {"option", 15, 2}, {"job", 17, 2}, {"head", 19, 2}, {"weapon", 21, 2}, {"accessory1", 23, 2},
        {"shield", 25, 2}, {"accessory2", 27, 2}, {"accessory3", 29, 2}, {"headPalette", 31, 2},
        {"bodyPalette", 33, 2}, {"headDir", 35, 2}, {"guildId", 37, 4}, {"emblemVersion", 41, 2},
        {"markValue", 43, 2}, {"effectState", 45, 2}, {"pickTag", 47, 1}, {"sex", 48, 1}, {"cells", 49, 3},
        {"xSize", 52, 1}, {"ySize", 53, 1}, {"state", 54, 1}, {"level", 55, 2}, {"style", 57, 2}
     }},
    {0x01da, 60,
     {
        {"id", 2, 4}, {"speed", 6, 2}, {"bodyState", 8, 2}, {"healthState", 10, 2}, {"option", 12, 2},
        {"job", 14, 2}, {"head", 16, 2}, {"weapon", 18, 4}, {"accessory1", 22, 2}, {"moveStartTime", 24, 4},
        {"accessory2", 28, 2}, {"accessory3", 30, 2}, {"headPalette", 32, 2}, {"bodyPalette", 34, 2},
        {"headDir", 36, 2}, {"guildId", 38, 4}, {"emblemVersion", 42, 2}, {"markValue", 44, 2},
        {"effectState", 46, 2}, {"pickTag", 48, 1}, {"sex", 49, 1}, {"cells", 50, 6}, {"level", 58, 2}
     }},
    {0x022c, 65,
     {
        {"objectType", 2, 1}, {"id", 3, 4}, {"speed", 7, 2}, {"bodyState", 9, 2}, {"healthState", 11, 2},
        {"option", 13, 4}, {"job", 17, 2}, {"head", 19, 2}, {"weapon", 21, 4}, {"accessory1", 25, 2},
        {"moveStartTime", 27, 4}, {"accessory2", 31, 2}, {"accessory3", 33, 2}, {"headPalette", 35, 2},
        {"bodyPalette", 37, 2}, {"headDir", 39, 2}, {"guildId", 41, 4}, {"emblemVersion", 45, 2},
        {"markValue", 47, 2}, {"effectState", 49, 4}, {"pickTag", 53, 1}, {"sex", 54, 1}, {"cells", 55, 6},
        {"level", 63, 2}
     }},
    {0x02ec, 67,
     {
        {"objectType", 4, 1}, {"id", 5, 4}, {"speed", 9, 2}, {"bodyState", 11, 2}, {"healthState", 13, 2},
        {"option", 15, 4}, {"job", 19, 2}, {"head", 21, 2}, {"weapon", 23, 4}, {"accessory1", 27, 2},
        {"moveStartTime", 29, 4}, {"accessory2", 33, 2}, {"accessory3", 35, 2}, {"headPalette", 37, 2},
        {"bodyPalette", 39, 2}, {"headDir", 41, 2}, {"guildId", 43, 4}, {"emblemVersion", 47, 2},
        {"markValue", 49, 2}, {"effectState", 51, 4}, {"pickTag", 55, 1}, {"sex", 56, 1}, {"cells", 57, 6},
        {"level", 65, 2}
     }},
    {0x07f7, 69,
     {
        {"objectType", 4, 1}, {"id", 5, 4}, {"speed", 9, 2}, {"bodyState", 11, 2}, {"healthState", 13, 2},
        {"option", 15, 4}, {"job", 19, 2}, {"head", 21, 2}, {"weapon", 23, 4}, {"accessory1", 27, 2},
        {"moveStartTime", 29, 4}, {"accessory2", 33, 2}, {"accessory3", 35, 2}, {"headPalette", 37, 2},
        {"bodyPalette", 39, 2}, {"headDir", 41, 2}, {"guildId", 43, 4}, {"emblemVersion", 47, 2},
        {"markValue", 49, 2}, {"effectState", 51, 4}, {"pickTag", 55, 1}, {"sex", 56, 1}, {"cells", 57, 6},
        {"level", 65, 2}, {"style", 67, 2}
     }},
    {0x02fa, 67,
     {
        {"objectType", 4, 1}, {"id", 5, 4}, {"speed", 9, 2}, {"bodyState", 11, 2}, {"healthState", 13, 2},
        {"option", 15, 4}, {"job", 19, 2}, {"head", 21, 2}, {"weapon", 23, 4}, {"accessory1", 27, 2},
        {"moveStartTime", 29, 4}, {"accessory2", 33, 2}, {"accessory3", 35, 2}, {"headPalette", 37, 2},
        {"bodyPalette", 39, 2}, {"headDir", 41, 2}, {"guildId", 43, 4}, {"emblemVersion", 47, 2},
        {"markValue", 49, 2}, {"effectState", 51, 4}, {"pickTag", 55, 1}, {"sex", 56, 1}, {"cells", 57, 6},
        {"level", 65, 2}
     }},
    {0x035f, 69,
     {
        {"objectType", 4, 1}, {"id", 5, 4}, {"speed", 9, 2}, {"bodyState", 11, 2}, {"healthState", 13, 2},
        {"option", 15, 4}, {"job", 19, 2}, {"head", 21, 2}, {"weapon", 23, 4}, {"accessory1", 27, 2},
        {"moveStartTime", 29, 4}, {"accessory2", 33, 2}, {"accessory3", 35, 2}, {"headPalette", 37, 2},
        {"bodyPalette", 39, 2}, {"headDir", 41, 2}, {"guildId", 43, 4}, {"emblemVersion", 47, 2},
        {"markValue", 49, 2}, {"effectState", 51, 4}, {"pickTag", 55, 1}, {"sex", 56, 1}, {"cells", 57, 6},
        {"level", 65, 2}, {"style", 67, 2}
     }},
    {0x0078, 55,
     {
        {"objectType", 2, 1}, {"id", 3, 4}, {"speed", 7, 2}, {"bodyState", 9, 2}, {"healthState", 11, 2},
        {"option", 13, 2}, {"job", 15, 2}, {"head", 17, 2}, {"weapon", 19, 2}, {"accessory1", 21, 2},
        {"shield", 23, 2}, {"accessory2", 25, 2}, {"accessory3", 27, 2}, {"headPalette", 29, 2},
        {"bodyPalette", 31, 2}, {"headDir", 33, 2}, {"guildId", 35, 4}, {"emblemVersion", 39, 2},
        {"markValue", 41, 2}, {"effectState", 43, 2}, {"pickTag", 45, 1}, {"sex", 46, 1}, {"cells", 47, 3},
        {"xSize", 50, 1}, {"ySize", 51, 1}, {"state", 52, 1}, {"level", 53, 2}
     }},
    {0x007b, 60,
     {
        {"id", 2, 4}, {"speed", 6, 2}, {"bodyState", 8, 2}, {"healthState", 10, 2}, {"option", 12, 2},
        {"job", 14, 2}, {"head", 16, 2}, {"weapon", 18, 2}, {"accessory1", 20, 2}, {"moveStartTime", 22, 4},
        {"shield", 26, 2}, {"accessory2", 28, 2}, {"accessory3", 30, 2}, {"headPalette", 32, 2},
        {"bodyPalette", 34, 2}, {"headDir", 36, 2}, {"guildId", 38, 4}, {"emblemVersion", 42, 2},
        {"markValue", 44, 2}, {"effectState", 46, 2}, {"pickTag", 48, 1}, {"sex", 49, 1}, {"cells", 50, 6},
        {"level", 58, 2}
     }},
    {0x007c, 44,
     {
        {"objectType", 2, 1}, {"id", 3, 4}, {"speed", 7, 2}, {"bodyState", 9, 2}, {"healthState", 11, 2},
        {"option", 13, 2}, {"head", 15, 2}, {"weapon", 17, 2}, {"accessory1", 19, 2}, {"job", 21, 2},
        {"shield", 23, 2}, {"accessory2", 25, 2}, {"accessory3", 27, 2}, {"headPalette", 29, 2},
        {"bodyPalette", 31, 2}, {"headDir", 33, 2}, {"pickTag", 35, 1}, {"sex", 36, 1}, {"cells", 37, 3},
        {"xSize", 40, 1}, {"ySize", 41, 1}, {"level", 42, 2}
     }},
    {0x07f8, 62,
     {
        {"objectType", 4, 1}, {"id", 5, 4}, {"speed", 9, 2}, {"bodyState", 11, 2}, {"healthState", 13, 2},
        {"option", 15, 4}, {"job", 19, 2}, {"head", 21, 2}, {"weapon", 23, 4}, {"accessory1", 27, 2},
        {"accessory2", 29, 2}, {"accessory3", 31, 2}, {"headPalette", 33, 2}, {"bodyPalette", 35, 2},
        {"headDir", 37, 2}, {"guildId", 39, 4}, {"emblemVersion", 43, 2}, {"markValue", 45, 2},
        {"effectState", 47, 4}, {"pickTag", 51, 1}, {"sex", 52, 1}, {"cells", 53, 3}, {"xSize", 56, 1},
        {"ySize", 57, 1}, {"level", 58, 2}, {"style", 60, 2}
     }},
    {0x07f9, 63,
     {
        {"objectType", 4, 1}, {"id", 5, 4}, {"speed", 9, 2}, {"bodyState", 11, 2}, {"healthState", 13, 2},
        {"option", 15, 4}, {"job", 19, 2}, {"head", 21, 2}, {"weapon", 23, 4}, {"accessory1", 27, 2},
        {"accessory2", 29, 2}, {"accessory3", 31, 2}, {"headPalette", 33, 2}, {"bodyPalette", 35, 2},
        {"headDir", 37, 2}, {"guildId", 39, 4}, {"emblemVersion", 43, 2}, {"markValue", 45, 2},
        {"effectState", 47, 4}, {"pickTag", 51, 1}, {"sex", 52, 1}, {"cells", 53, 3}, {"xSize", 56, 1},
        {"ySize", 57, 1}, {"state", 58, 1}, {"level", 59, 2}, {"style", 61, 2}
     }},
};
// clang-format on

inline const WireVersion& WireVersionOf(int id) {
    // A linear search is enough for a table this small. The returned reference points into the
    // table itself and stays valid for the whole run.
    for (const WireVersion& v : kWireVersions)
        if (v.id == id) return v;
    // Static so that the returned reference outlives the call. Callers can detect an unknown id by
    // comparing the id they get back with the one they asked for.
    static const WireVersion none{0, 0, {}};
    return none;
}

// Cell values of a packed position or move.
struct WireCells {
    // Used only by 3-byte fields. Ten bits are kept for each coordinate, so 0 to 1023, and four
    // for the direction, 0 to 15.
    int x = 0, y = 0, dir = 0;                        // position
    // Used only by 6-byte fields, with ten bits per coordinate and four per sub-cell value. The
    // sub-cell default of 8 makes the last byte 0x88 when a caller sets nothing.
    int srcX = 0, srcY = 0, dstX = 0, dstY = 0, subX = 8, subY = 8;  // move
};

// Packs 10 + 10 + 4 bits into three bytes, high bits first. For x = 100, y = 100, dir = 3 the
// result is 19 06 43.
inline void PackPosition(std::uint8_t* p, int x, int y, int dir) {
    // The upper eight of x's ten bits: 100 >> 2 is 25, or 0x19.
    p[0] = static_cast<std::uint8_t>(x >> 2);
    // x's low two bits land in the top of the byte, and the cast drops the rest of the shifted
    // value. The mask limits y's upper six bits to the space left, so an oversized y cannot
    // disturb x. For 100 and 100 this gives 0 | 6.
    p[1] = static_cast<std::uint8_t>((x << 6) | ((y >> 4) & 0x3F));
    // y's low four bits, then the direction: 100 << 4 is 0x640, cut to 0x40, and adding 3 gives
    // 0x43.
    p[2] = static_cast<std::uint8_t>((y << 4) | (dir & 0x0F));
}

// Packs four 10-bit coordinates and two 4-bit sub-cells, 48 bits in all, into six bytes. Source
// (1001, 3), destination (700, 901) and sub-cells 5 and 11 become FA 40 3A F3 85 5B.
inline void PackMove(std::uint8_t* p, const WireCells& c) {
    p[0] = static_cast<std::uint8_t>(c.srcX >> 2);
    // The source uses the same split as a position, so 1001 leaves its low bits 01 on top, giving
    // 0x40, and the upper six bits of 3 are 0.
    p[1] = static_cast<std::uint8_t>((c.srcX << 6) | ((c.srcY >> 4) & 0x3F));
    // The nibble that holds the direction in a position holds the upper four bits of dstX here: 3
    // << 4 is 0x30 and 700 >> 6 is 10, together 0x3A.
    p[2] = static_cast<std::uint8_t>((c.srcY << 4) | ((c.dstX >> 6) & 0x0F));
    // The remaining six bits of dstX sit above the top two of dstY: 700 << 2 is cut to 0xF0, and
    // 901 >> 8 adds 3.
    p[3] = static_cast<std::uint8_t>((c.dstX << 2) | ((c.dstY >> 8) & 0x03));
    // The cast keeps the low eight bits, 901 - 768 = 133 or 0x85; the upper two are already in the
    // byte before.
    p[4] = static_cast<std::uint8_t>(c.dstY);
    // subX takes the high nibble and subY the low one, so 5 and 11 give 0x5B.
    p[5] = static_cast<std::uint8_t>((c.subX << 4) | (c.subY & 0x0F));
}

// An entry packet of the version under the id (a family member), its fields
// from values by name (absent: 0), extra bytes behind the fixed part; a
// variable id gets its total length at offset 2.
inline std::vector<std::uint8_t> BuildEntry(int versionId, int id, const std::map<std::string, std::uint32_t>& values,
                                            const WireCells& cells = {}, const std::string& tail = {},
                                            bool variable = false) {
    // versionId chooses the layout, while id is only what gets written into the header, so a
    // packet can carry one id with the field layout of another. The versionId has to be in the
    // table, since the header bytes below need a nonzero fixed size.
    const WireVersion& v = WireVersionOf(versionId);
    // Zero-filled, so bytes that no field covers have a known value.
    std::vector<std::uint8_t> p(static_cast<std::size_t>(v.fixedSize), 0);
    // Done before any pointer into the buffer is taken, because growing the vector may move its
    // storage, and before the length is written, so that p.size() includes the tail.
    p.insert(p.end(), tail.begin(), tail.end());
    // Low byte first: 0x07f7 is stored as F7 07.
    p[0] = static_cast<std::uint8_t>(id);
    p[1] = static_cast<std::uint8_t>(id >> 8);
    // Meant for versions whose first field starts at offset 4. In the others a field begins at
    // offset 2 and the loop below, running later, would overwrite the length.
    if (variable) {
        // The total as a little-endian word, so 75 bytes give 4B 00. Only the low 16 bits are
        // stored.
        p[2] = static_cast<std::uint8_t>(p.size());
        p[3] = static_cast<std::uint8_t>(p.size() >> 8);
    }
    for (const WireField& f : v.fields) {
        std::uint8_t* at = p.data() + f.offset;
        // Packed widths ignore the value map, so an entry named "cells" in it has no effect.
        if (f.width == 3) {
            PackPosition(at, cells.x, cells.y, cells.dir);
        } else if (f.width == 6) {
            PackMove(at, cells);
        } else {
            // Looked up by the layout's names, so a name this version lacks is skipped silently; a
            // caller's misspelt name leaves the field at 0.
            const auto it = values.find(f.field);
            const std::uint32_t value = it == values.end() ? 0 : it->second;
            // Writes only the low f.width bytes, so higher bits of a value too large for its field
            // are dropped. A two-byte 0x8202 becomes 02 82, and the largest shift is 24, for the
            // last byte of a four-byte field.
            for (int i = 0; i < f.width; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }
    return p;
}
