#include "res/format/GatFormat.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "res/core/ByteReader.h"

namespace {

constexpr std::size_t kCellSize = 20;

// The cell records of a checked span, one 20-byte record a step: the grid is
// built from them in one pass, without filling its storage first.
class CellRecords {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = GatCell;
    using difference_type = std::ptrdiff_t;
    using pointer = const GatCell*;
    using reference = GatCell;

    explicit CellRecords(const std::uint8_t* at) : m_at(at) {}
    GatCell operator*() const {
        GatCell c;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        // The record is the cell's own layout on a little-endian machine.
        static_assert(sizeof(GatCell) == kCellSize && std::is_trivially_copyable<GatCell>::value, "20 file bytes");
        std::memcpy(&c, m_at, kCellSize);
#else
        ByteReader r(m_at, kCellSize);
        for (float& h : c.height) h = r.F32();
        c.type = r.I32();
#endif
        return c;
    }
    CellRecords& operator++() {
        m_at += kCellSize;
        return *this;
    }
    CellRecords operator++(int) {
        CellRecords before = *this;
        m_at += kCellSize;
        return before;
    }
    difference_type operator-(const CellRecords& other) const {
        return static_cast<difference_type>((m_at - other.m_at) / static_cast<difference_type>(kCellSize));
    }
    bool operator==(const CellRecords& other) const { return m_at == other.m_at; }
    bool operator!=(const CellRecords& other) const { return m_at != other.m_at; }

private:
    const std::uint8_t* m_at;
};

}  // namespace

GatResult ParseGat(const std::uint8_t* data, std::size_t size, GatFileData& out) {
    // The grid's storage is kept for the next parse: a large grid costs its page touches once.
    std::vector<GatCell> storage;
    storage.swap(out.cells);
    storage.clear();
    out = GatFileData();
    out.cells.swap(storage);
    if (!data) size = 0;
    ByteReader r(data, size);
    if (size < 4 || std::memcmp(data, "VZAT", 4) != 0) return GatResult::BadMagic;
    r.Skip(4);
    const std::uint8_t major = r.U8(), minor = r.U8();
    if (r.Failed()) return GatResult::Truncated;
    if (major != 1 || minor > 2) return GatResult::BadVersion;
    const std::int32_t width = r.I32(), height = r.I32();
    if (r.Failed()) return GatResult::Truncated;
    if (width < 0 || height < 0) return GatResult::BadSize;
    const std::uint64_t cells = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (cells > r.Remaining() / kCellSize) return GatResult::Truncated;
    out.major = major;
    out.minor = minor;
    out.width = width;
    out.height = height;
    const std::uint8_t* first = r.Here();
    out.cells.assign(CellRecords(first), CellRecords(first + static_cast<std::size_t>(cells) * kCellSize));
    return GatResult::Ok;
}

const char* GatResultText(GatResult result) {
    switch (result) {
    case GatResult::Ok: return "ok";
    case GatResult::BadMagic: return "not an attribute file";
    case GatResult::BadVersion: return "unsupported version";
    case GatResult::Truncated: return "cells run past the end of the file";
    case GatResult::BadSize: return "negative grid size";
    }
    return "";
}
