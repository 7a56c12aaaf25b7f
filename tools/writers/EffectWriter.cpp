/*
 * Serialises an effect clip in one pass: a fixed header, then each layer's texture names followed
 * by its keys, with a count before each list. The version is written but does not alter the
 * layout.
 */
#include "tools/writers/EffectWriter.h"

#include "tools/writers/ByteWriter.h"

std::vector<std::uint8_t> WriteStr(const StrWriteClip& clip) {
    ByteWriter w;
    w.Raw("STRM", 4);
    w.I32(clip.version);
    w.I32(clip.header[0]);
    w.I32(clip.header[1]);
    w.I32(static_cast<std::int32_t>(clip.layers.size()));
    w.Field("", 16);
    for (const StrWriteLayer& layer : clip.layers) {
        w.I32(static_cast<std::int32_t>(layer.textures.size()));
        // Names longer than 128 bytes are cut.
        for (const std::string& t : layer.textures) w.Field(t, 128);
        w.I32(static_cast<std::int32_t>(layer.keys.size()));
        // Each key takes 124 bytes, and the order of these calls is the file's field order.
        for (const StrWriteKey& k : layer.keys) {
            w.I32(k.frame);
            w.I32(k.kind);
            w.F32(k.x);
            w.F32(k.y);
            w.F32s(k.uv, 4);
            w.F32s(k.uv2, 4);
            w.F32s(k.cornerX, 4);
            w.F32s(k.cornerY, 4);
            w.F32(k.texture);
            w.I32(k.texStep);
            w.F32(k.texStepAmount);
            w.F32(k.rotation);
            w.F32s(k.colour, 4);
            w.I32(k.srcBlend);
            w.I32(k.destBlend);
            w.I32(k.stateType);
        }
    }
    return w.Take();
}
