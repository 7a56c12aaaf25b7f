/*
 * Turns the bytes of a STR effect file into a view that points into the caller's buffer. ParseStr
 * walks the header and then each layer in file order, checking every count before it uses it.
 * TextureName and Key read single entries from the pointers it stored and do no range check of
 * their own. DescribeStrError puts a refusal into words.
 */
#include "res/format/StrFormat.h"

#include "res/core/ByteReader.h"

#include <cstring>

namespace {

const char* ResultText(StrResult r) {
    switch (r) {
    case StrResult::Ok: return "ok";
    case StrResult::BadVersion: return "unsupported version";
    case StrResult::Truncated: return "runs past the end of the file";
    case StrResult::TooManyLayers: return "more than 60 layers";
    case StrResult::TooManyTextures: return "more than 110 textures";
    case StrResult::BadCount: return "count larger than the file";
    }
    return "";
}

}  // namespace

std::string_view StrLayerView::TextureName(std::size_t i) const {
    ByteReader r(names + i * kStrNameField, kStrNameField);
    return r.Str(kStrNameField);
}

// Keys lie back to back, so key 2 starts at byte 248 of the layer's keys.
StrKey StrLayerView::Key(std::size_t i) const {
    StrKey key;
    std::memcpy(&key, keys + i * kStrKeySize, kStrKeySize);
    return key;
}

StrResult ParseStr(const std::uint8_t* data, std::size_t size, StrFileView& out, StrError* error) {
    out = StrFileView();
    // Null data reads as an empty file and is refused as a truncated header.
    if (!data) size = 0;
    ByteReader r(data, size);
    // Clearing out again keeps a half-filled view from reaching the caller.
    auto refuse = [&](StrResult result, std::size_t at, std::string what) {
        if (error) *error = {result, at, std::move(what)};
        out = StrFileView();
        return result;
    };
    out.magic = r.U32();
    out.version = r.I32();
    out.header[0] = r.I32();
    out.header[1] = r.I32();
    out.layerCount = r.I32();
    r.Skip(16);
    if (r.Failed()) return refuse(StrResult::Truncated, 0, "header");
    if (out.version != kStrVersion) return refuse(StrResult::BadVersion, 4, "version");
    // This must come before the loop, as layers has exactly 60 slots.
    if (out.layerCount < 0 || out.layerCount > kStrMaxLayers) return refuse(StrResult::TooManyLayers, 16, "layer count");
    for (int i = 0; i < out.layerCount; ++i) {
        StrLayerView& layer = out.layers[static_cast<std::size_t>(i)];
        const std::string where = "layer " + std::to_string(i);
        // Taken before the read, so the error names the field's start.
        std::size_t at = r.Pos();
        layer.textureCount = r.I32();
        if (r.Failed()) return refuse(StrResult::Truncated, at, where + " texture count");
        if (layer.textureCount < 0) return refuse(StrResult::BadCount, at, where + " texture count");
        if (layer.textureCount > kStrMaxTextures) return refuse(StrResult::TooManyTextures, at, where + " texture count");
        const std::size_t nameBytes = static_cast<std::size_t>(layer.textureCount) * kStrNameField;
        if (nameBytes > r.Remaining()) return refuse(StrResult::BadCount, at, where + " texture names");
        layer.names = r.Here();
        r.Skip(nameBytes);
        at = r.Pos();
        layer.keyCount = r.I32();
        if (r.Failed()) return refuse(StrResult::Truncated, at, where + " key count");
        // Multiplied in 64 bits: a count near 2^31 times 124 would wrap a 32-bit size and pass.
        if (layer.keyCount < 0 || static_cast<std::uint64_t>(layer.keyCount) * kStrKeySize > r.Remaining())
            return refuse(StrResult::BadCount, at, where + " key count");
        layer.keys = r.Here();
        r.Skip(static_cast<std::size_t>(layer.keyCount) * kStrKeySize);
    }
    return StrResult::Ok;
}

std::string DescribeStrError(const StrError& error) {
    return error.what + " at " + std::to_string(error.offset) + ": " + ResultText(error.result);
}
