#include "res/format/GatFormat.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "res/core/ByteReader.h"

namespace {

constexpr std::size_t kCellSize = 20;

}  // namespace

GatResult ParseGat(const std::uint8_t* data, std::size_t size, GatFileData& out) {
    // The grid's storage is kept for the next parse, and so are the cells it holds: they are written over,
    // not made anew, and a large grid costs its page touches once.
    std::vector<GatCell> storage;
    storage.swap(out.cells);
    out = GatFileData();
    const auto refuse = [&](GatResult result) {
        storage.clear();
        out.cells.swap(storage);
        return result;
    };
    if (!data) size = 0;
    ByteReader r(data, size);
    if (size < 4 || std::memcmp(data, "VZAT", 4) != 0) return refuse(GatResult::BadMagic);
    r.Skip(4);
    const std::uint8_t major = r.U8(), minor = r.U8();
    if (r.Failed()) return refuse(GatResult::Truncated);
    if (major != 1 || minor > 2) return refuse(GatResult::BadVersion);
    const std::int32_t width = r.I32(), height = r.I32();
    if (r.Failed()) return refuse(GatResult::Truncated);
    if (width < 0 || height < 0) return refuse(GatResult::BadSize);
    const std::uint64_t cells = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (cells > r.Remaining() / kCellSize) return refuse(GatResult::Truncated);
    out.major = major;
    out.minor = minor;
    out.width = width;
    out.height = height;
    const std::size_t n = static_cast<std::size_t>(cells);
    // A kept grid far larger than this one (a large map's, before a small one) goes back to the heap.
    if (storage.capacity() > n + n / 4) std::vector<GatCell>().swap(storage);
    storage.resize(n);
    if (n > 0) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        // The records are the cells' own layout on a little-endian machine: one copy for the grid.
        static_assert(sizeof(GatCell) == kCellSize && std::is_trivially_copyable<GatCell>::value, "20 file bytes");
        CopyBytes(storage.data(), r.Here(), n * kCellSize);
#else
        for (GatCell& c : storage) {
            for (float& h : c.height) h = r.F32();
            c.type = r.I32();
        }
#endif
    }
    out.cells.swap(storage);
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
