#include "res/format/GatFormat.h"

#include <cstring>

#include "res/core/ByteReader.h"

namespace {
constexpr std::size_t kCellSize = 20;
}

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
    out.cells.resize(static_cast<std::size_t>(cells));
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The cell record is the file's own layout on a little-endian machine: one bounded copy.
    static_assert(sizeof(GatCell) == kCellSize, "a cell is its 20 file bytes");
    r.Bytes(out.cells.data(), out.cells.size() * kCellSize);
#else
    for (GatCell& c : out.cells) {
        for (float& h : c.height) h = r.F32();
        c.type = r.I32();
    }
#endif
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
