/*
 * Checks a ground file image table by table and keeps pointers into it, so records can be read by
 * index later without measuring the tables again. Parse walks the image once in file order,
 * filling a local view that replaces this object only after the last check. GetLightmap then gives
 * the same 256-byte result for both lightmap layouts, copying the older one and rebuilding the
 * newer one from shared channel blocks. The channel functions convert between bytes and packed
 * five-bit values.
 */
#include "res/format/GndFormat.h"

#include <cstring>

#include "res/core/ByteReader.h"

GndResult GndFileView::Parse(const std::uint8_t* data, std::size_t size) {
    Clear();
    // A null image counts as an empty one, so the length test below refuses it before memcmp can
    // touch the pointer.
    if (!data) size = 0;
    if (size < 4 || std::memcmp(data, "VZGN", 4) != 0) return GndResult::BadMagic;
    ByteReader r(data, size);
    r.Skip(4);
    GndFileView v;
    v.major = r.U8();
    v.minor = r.U8();
    if (r.Failed()) return GndResult::Truncated;
    if (v.major != 1 || v.minor < 7) return GndResult::BadVersion;
    v.width = r.I32();
    v.height = r.I32();
    v.zoom = r.F32();
    const std::int32_t names = r.I32(), recordLength = r.I32();
    if (r.Failed()) return GndResult::Truncated;
    // The record length matters only when there are names; with none it may be zero or negative
    // and is never used.
    if (v.width < 0 || v.height < 0 || names < 0 || (names > 0 && recordLength <= 0)) return GndResult::BadSize;
    if (!r.Fits(names, static_cast<std::size_t>(recordLength > 0 ? recordLength : 0))) return GndResult::Truncated;
    v.textureNames.reserve(static_cast<std::size_t>(names));
    for (std::int32_t i = 0; i < names; ++i) v.textureNames.push_back(r.Str(static_cast<std::size_t>(recordLength)));
    v.lightmapCount = r.I32();
    r.Skip(12);
    if (r.Failed()) return GndResult::Truncated;
    if (v.minor == 7) {
        if (!r.Fits(v.lightmapCount, kGndLightmapSize)) return GndResult::Truncated;
        v.m_lightmaps = r.Here();
        r.Skip(static_cast<std::size_t>(v.lightmapCount) * kGndLightmapSize);
    } else {
        if (!r.Fits(v.lightmapCount, 16)) return GndResult::Truncated;
        v.m_indexRecords = r.Here();
        r.Skip(static_cast<std::size_t>(v.lightmapCount) * 16);
        v.blockCount = r.I32();
        if (r.Failed() || !r.Fits(v.blockCount, kGndChannelBlock)) return GndResult::Truncated;
        v.m_blocks = r.Here();
        r.Skip(static_cast<std::size_t>(v.blockCount) * kGndChannelBlock);
    }
    v.surfaceCount = r.I32();
    if (r.Failed() || !r.Fits(v.surfaceCount, kGndSurfaceSize)) return GndResult::Truncated;
    v.m_surfaces = r.Here();
    r.Skip(static_cast<std::size_t>(v.surfaceCount) * kGndSurfaceSize);
    const std::uint64_t cubes = static_cast<std::uint64_t>(v.width) * static_cast<std::uint64_t>(v.height);
    // Dividing what is left keeps the test exact: width x height can reach almost 2^62, and
    // multiplying that by 28 would overflow 64 bits.
    if (cubes > r.Remaining() / kGndCubeSize) return GndResult::Truncated;
    v.m_cubes = r.Here();
    *this = std::move(v);
    return GndResult::Ok;
}

bool GndFileView::GetLightmap(std::size_t index, std::uint8_t* out) const {
    // Zeroed before any test, so both false returns below leave a blank lightmap. In an empty view
    // the count is 0, and the null tables are never reached.
    std::memset(out, 0, kGndLightmapSize);
    if (index >= static_cast<std::size_t>(lightmapCount)) return false;
    if (m_lightmaps) {
        std::memcpy(out, m_lightmaps + index * kGndLightmapSize, kGndLightmapSize);
        return true;
    }
    ByteReader r(m_indexRecords + index * 16, 16);
    std::uint32_t blocks[4];
    for (std::uint32_t& b : blocks) {
        b = r.U32();
        if (b >= static_cast<std::uint32_t>(blockCount)) return false;
    }
    // The blocks hold the texels transposed.
    for (int k = 0; k < 64; ++k) {
        // Value k belongs at row k % 8, column k / 8: k = 1 gives texel 8, whose intensity is
        // out[8] and whose colour is out[88] to out[90].
        const int p = k / 8 + (k % 8) * 8;
        out[p] = GetChannelValue(m_blocks + blocks[0] * kGndChannelBlock, k);
        for (int c = 0; c < 3; ++c)
            out[64 + 3 * p + c] = GetChannelValue(m_blocks + blocks[1 + c] * kGndChannelBlock, k);
    }
    return true;
}

std::uint8_t GndFileView::GetChannelValue(const std::uint8_t* block, int k) {
    const int bit = 5 * k;
    // A value may straddle two bytes, so both are joined into 16 bits. For k = 1, bit is 5 and the
    // shift is 6, which takes three bits from byte 0 and two from byte 1.
    const unsigned pair = (static_cast<unsigned>(block[bit / 8]) << 8) | (bit / 8 + 1 < 40 ? block[bit / 8 + 1] : 0u);
    const unsigned v = (pair >> (11 - bit % 8)) & 31u;
    return static_cast<std::uint8_t>(v << 3);
}

void GndFileView::SetChannelValue(std::uint8_t* block, int k, std::uint8_t byte) {
    const int bit = 5 * k;
    const int shift = 11 - bit % 8;
    const unsigned mask = 31u << shift;
    // The low three bits of the byte are lost: 203 becomes 25 and reads back as 200. At k = 1 the
    // 25 is shifted to 0x640, putting 6 in the first byte and 0x40 in the second, with the
    // neighbours' bits kept by the mask.
    const unsigned value = (static_cast<unsigned>(byte) >> 3) << shift;
    std::uint8_t& hi = block[bit / 8];
    hi = static_cast<std::uint8_t>((hi & ~(mask >> 8)) | (value >> 8));
    // The last value, k = 63, lies wholly in byte 39, so skipping the second byte there drops
    // nothing.
    if (bit / 8 + 1 < 40) {
        std::uint8_t& lo = block[bit / 8 + 1];
        lo = static_cast<std::uint8_t>((lo & ~(mask & 0xFFu)) | (value & 0xFFu));
    }
}

void GndFileView::UnpackChannel(const std::uint8_t* block, std::uint8_t* out64) {
    for (int k = 0; k < 64; ++k) out64[k] = GetChannelValue(block, k);
}

void GndFileView::PackChannel(const std::uint8_t* in64, std::uint8_t* block) {
    for (int k = 0; k < 64; ++k) SetChannelValue(block, k, in64[k]);
}

const char* GndResultText(GndResult result) {
    switch (result) {
    case GndResult::Ok: return "ok";
    case GndResult::BadMagic: return "not a ground file";
    case GndResult::BadVersion: return "unsupported version";
    case GndResult::Truncated: return "tables run past the end of the file";
    case GndResult::BadSize: return "negative size or count";
    }
    return "";
}
