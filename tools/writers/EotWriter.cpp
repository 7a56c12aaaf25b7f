/*
 * Puts an embedded-font header in front of an unchanged TrueType font. The font's table directory
 * is searched for three tables, whose values and names are copied into the header, turning
 * big-endian numbers and text into little-endian. A font that lacks one of them, or has one too
 * short, yields an empty result before anything is written. The total size comes first in the file
 * but is known last, so it is patched in at the end.
 */
#include "tools/writers/EotWriter.h"

#include "tools/writers/ByteWriter.h"

namespace {

// Big-endian reads inside the font; 0 past its end.
struct BigEndian {
    // A reference, so the font bytes must outlive this reader.
    const std::vector<std::uint8_t>& b;
    std::uint32_t U8(std::size_t at) const { return at < b.size() ? b[at] : 0; }
    std::uint32_t U16(std::size_t at) const { return U8(at) << 8 | U8(at + 1); }
    std::uint32_t U32(std::size_t at) const { return U16(at) << 16 | U16(at + 2); }
};

struct Table {
    std::size_t offset = 0, length = 0;
    bool found = false;
};

// The directory's entries are 16 bytes each and start at byte 12, so the second is at 28. A table
// reaching past the end of the font is reported as not found.
Table FindTable(const BigEndian& f, const char* tag) {
    const std::uint32_t count = f.U16(4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 12 + 16 * static_cast<std::size_t>(i);
        if (entry + 16 > f.b.size()) break;
        if (f.b[entry] == tag[0] && f.b[entry + 1] == tag[1] && f.b[entry + 2] == tag[2] && f.b[entry + 3] == tag[3]) {
            Table t{f.U32(entry + 8), f.U32(entry + 12), true};
            if (t.offset + t.length > f.b.size()) return Table{};
            return t;
        }
    }
    return Table{};
}

// Name id of the Windows Unicode records, as UTF-16 little-endian bytes.
std::vector<std::uint8_t> FaceName(const BigEndian& f, const Table& name, std::uint32_t id) {
    const std::uint32_t count = f.U16(name.offset + 2), strings = name.offset + f.U16(name.offset + 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t r = name.offset + 6 + 12 * static_cast<std::size_t>(i);
        if (r + 12 > name.offset + name.length) break;
        // Platform 3 with encoding 1 is Windows Unicode BMP. The language is not looked at, so the
        // first record with the wanted id wins.
        if (f.U16(r) != 3 || f.U16(r + 2) != 1 || f.U16(r + 6) != id) continue;
        const std::size_t length = f.U16(r + 8), at = strings + f.U16(r + 10);
        if (at + length > f.b.size()) break;
        std::vector<std::uint8_t> out;
        // Swaps each byte pair: "A" is 00 41 in the font and 41 00 in the result. An odd last byte
        // is dropped.
        for (std::size_t k = 0; k + 1 < length; k += 2) {
            out.push_back(f.b[at + k + 1]);
            out.push_back(f.b[at + k]);
        }
        return out;
    }
    return {};
}

// The length is in bytes, not characters: "Arial" writes 10. An empty name still takes its padding
// and a zero length.
void Name(ByteWriter& w, const std::vector<std::uint8_t>& utf16) {
    w.U16(0);  // padding
    w.U16(static_cast<std::uint32_t>(utf16.size()));
    w.Raw(utf16.data(), utf16.size());
}

}  // namespace

std::vector<std::uint8_t> WrapEmbeddedFont(const std::vector<std::uint8_t>& ttf) {
    const BigEndian f{ttf};
    // Accepts sfnt version 1.0 or the tag "true"; fonts with the "OTTO" tag are refused.
    if (ttf.size() < 12 || (f.U32(0) != 0x00010000u && f.U32(0) != 0x74727565u)) return {};
    const Table head = FindTable(f, "head"), name = FindTable(f, "name"), os2 = FindTable(f, "OS/2");
    // 78 bytes is the length of a version 0 OS/2 table and 54 that of head, so the fixed offsets
    // read below lie inside both tables.
    if (!head.found || !name.found || !os2.found || os2.length < 78 || head.length < 54) return {};
    const std::size_t o = os2.offset;
    ByteWriter w;
    w.U32(0);  // the total size, filled in below
    w.U32(static_cast<std::uint32_t>(ttf.size()));
    w.U32(0x00020001);
    w.U32(0);                                                      // flags: nothing applied to the data
    for (int i = 0; i < 10; ++i) w.U8(f.U8(o + 32 + i));           // PANOSE
    w.U8(1);                                                       // DEFAULT_CHARSET
    w.U8(f.U16(o + 62) & 1);                                       // italic from fsSelection
    w.U32(f.U16(o + 4));                                           // usWeightClass
    // The embedding permissions are carried over as the font states them.
    w.U16(f.U16(o + 8));                                           // fsType
    w.U16(0x504C);                                                 // magic number
    for (int i = 0; i < 4; ++i) w.U32(f.U32(o + 42 + 4 * i));      // ulUnicodeRange1-4
    // The code page ranges came with version 1 of the table and occupy bytes 78 to 85; older or
    // shorter tables get zeros.
    const bool hasCodePages = f.U16(o) >= 1 && os2.length >= 86;
    for (int i = 0; i < 2; ++i) w.U32(hasCodePages ? f.U32(o + 78 + 4 * i) : 0);
    w.U32(f.U32(head.offset + 8));                                 // checkSumAdjustment
    for (int i = 0; i < 4; ++i) w.U32(0);                          // reserved
    Name(w, FaceName(f, name, 1));                                 // family
    Name(w, FaceName(f, name, 2));                                 // style
    // Id 5 goes before id 4 because the header wants the version ahead of the full name.
    Name(w, FaceName(f, name, 5));                                 // version
    Name(w, FaceName(f, name, 4));                                 // full name
    Name(w, {});                                                   // no root strings: any document may use it
    w.Raw(ttf.data(), ttf.size());
    std::vector<std::uint8_t> out = w.Take();
    const auto total = static_cast<std::uint32_t>(out.size());
    // Overwrites the placeholder, low byte first: a total of 300 is stored as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(total >> (8 * i));
    return out;
}
