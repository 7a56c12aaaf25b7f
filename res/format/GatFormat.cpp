#include "res/format/GatFormat.h"

#include <cstring>

#include "res/core/ByteReader.h"

namespace {
constexpr std::size_t kCellSize = 20;
}

GatResult ParseGat(const std::uint8_t* data, std::size_t size, GatFileData& out) {
    out = GatFileData();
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
    GatFileData d;
    d.major = major;
    d.minor = minor;
    d.width = width;
    d.height = height;
    d.cells.resize(static_cast<std::size_t>(cells));
    for (GatCell& c : d.cells) {
        for (float& h : c.height) h = r.F32();
        c.type = r.I32();
    }
    out = std::move(d);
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
