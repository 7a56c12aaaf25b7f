/*
 * Turns the bytes of a world file into an RswFileData in one forward pass. The version read first
 * decides which header fields exist, so each gated read must stay in file order, or everything
 * behind it shifts. The object loop then sorts records into models, sounds and effects, and
 * version 2.1 adds a block of boxes after them. Work happens on a local record that reaches the
 * caller only at the end.
 */
#include "res/format/RswFormat.h"

#include <cmath>
#include <cstring>

#include "platform/log/Trace.h"
#include "res/core/ByteReader.h"

namespace {

constexpr std::size_t kName40 = 40;
constexpr std::size_t kName80 = 80;

RswVec3 ReadVec3(ByteReader& r) {
    RswVec3 v;
    v.x = r.F32();
    v.y = r.F32();
    v.z = r.F32();
    return v;
}

std::string Text(ByteReader& r, std::size_t field) { return std::string(r.Str(field)); }

}  // namespace

bool RswVersionAtLeast(std::uint8_t major, std::uint8_t minor, int wantMajor, int wantMinor) {
    // The major number decides first: 2.0 passes a test for 1.9 although its minor is smaller.
    if (major == 0) return false;
    return major > wantMajor || (major == wantMajor && minor >= wantMinor);
}

RswResult ParseRsw(const std::uint8_t* data, std::size_t size, RswFileData& out) {
    out = RswFileData();
    // Null data becomes an empty file, so the size test below refuses it before memcmp can touch
    // the pointer.
    if (!data) size = 0;
    if (size < 4 || std::memcmp(data, "VZSW", 4) != 0) return RswResult::BadMagic;
    ByteReader r(data, size);
    r.Skip(4);
    RswFileData d;
    d.major = r.U8();
    d.minor = r.U8();
    if (r.Failed()) return RswResult::Truncated;
    if (d.major > 2 || (d.major == 2 && d.minor > 1)) return RswResult::BadVersion;
    auto atLeast = [&](int major, int minor) { return RswVersionAtLeast(d.major, d.minor, major, minor); };
    r.Skip(kName40);
    d.groundFile = Text(r, kName40);
    if (atLeast(1, 4)) d.attrFile = Text(r, kName40);
    d.sourceFile = Text(r, kName40);
    if (atLeast(1, 3)) d.waterLevel = r.F32();
    if (atLeast(1, 8)) {
        d.waterType = r.I32();
        d.waveHeight = r.F32();
        d.waveSpeed = r.F32();
        d.wavePitch = r.F32();
    }
    if (atLeast(1, 9)) d.waterAnimSpeed = r.I32();
    if (atLeast(1, 5)) {
        d.lightLongitude = r.I32();
        d.lightLatitude = r.I32();
        d.diffuse = ReadVec3(r);
        d.ambient = ReadVec3(r);
    }
    // The 1.7 field comes before the 1.6 one in the file: a 1.6 file has the bounds but not these
    // 4 bytes.
    if (atLeast(1, 7)) r.Skip(4);
    if (atLeast(1, 6)) {
        for (std::int32_t& b : d.groundBounds) b = r.I32();
    }
    const std::int32_t count = r.I32();
    // One check for all header reads since the version; it counts on a failed read leaving
    // Failed() set.
    if (r.Failed()) return RswResult::Truncated;

    // (0, 1, 0) about x by the latitude, then about y by the longitude.
    const float lat = static_cast<float>(d.lightLatitude) * 3.141592f * 0.0055555557f;
    const float lon = static_cast<float>(d.lightLongitude) * 3.141592f * 0.0055555557f;
    // Computed after the gates, so files before 1.5 get it from the default angles: 45 and 45 give
    // about (0.5, 0.707, 0.5).
    d.lightDir = {std::sin(lat) * std::sin(lon), std::cos(lat), std::sin(lat) * std::cos(lon)};

    const bool named = atLeast(1, 3);
    const bool cycled = d.major >= 2;
    // The count is not checked against the file size: a negative one reads no objects, and one too
    // large ends when a read fails and sets cutShort.
    for (std::int32_t i = 0; i < count && d.cutShort.empty(); ++i) {
        const std::size_t at = r.Pos();
        const std::int32_t type = r.I32();
        if (r.Failed()) {
            d.cutShort = "object " + std::to_string(i + 1) + " of " + std::to_string(count) + " at " +
                         std::to_string(at) + ": past the end";
            break;
        }
        switch (type) {
        case 1: {
            RswModelObject m;
            if (named) {
                m.name = Text(r, kName40);
                m.animType = r.I32();
                m.animSpeed = r.F32();
                m.blockType = r.I32();
            }
            m.modelFile = Text(r, kName80);
            m.nodeName = Text(r, kName80);
            m.position = ReadVec3(r);
            m.rotation = ReadVec3(r);
            m.scale = ReadVec3(r);
            // Written as a negated test so that NaN is replaced too: 0, NaN and 150 become 1,
            // while 100 stays.
            if (!(m.animSpeed > 0.0f) || m.animSpeed > 100.0f) m.animSpeed = 1.0f;
            if (!r.Failed()) d.models.push_back(std::move(m));
            break;
        }
        case 2: r.Skip(108); break;
        case 3: {
            RswSoundSource s;
            // Before 2.0 the names fill at most 79 characters.
            s.name = Text(r, kName80).substr(0, cycled ? kName80 : kName80 - 1);
            s.waveFile = Text(r, kName80).substr(0, cycled ? kName80 : kName80 - 1);
            s.position = ReadVec3(r);
            s.volume = r.F32();
            s.width = r.I32();
            s.height = r.I32();
            s.range = r.F32();
            // Older sounds have no such field and keep the default of 4 seconds.
            if (cycled) s.cycle = r.F32();
            if (!r.Failed()) d.sounds.push_back(std::move(s));
            break;
        }
        case 4: {
            RswEffectSource e;
            e.name = Text(r, kName80);
            e.position = ReadVec3(r);
            e.effectId = r.I32();
            e.period = r.F32();
            for (float& p : e.params) p = r.F32();
            if (!r.Failed()) d.effects.push_back(std::move(e));
            break;
        }
        default:
            // Only the type is known to be there: the next 4 bytes are taken
            // as the next object's type (the read above ends at the file's end).
            Trace("not implemented type == %d (%d/%d)\n", type, i + 1, count);
            break;
        }
        if (r.Failed() && d.cutShort.empty())
            d.cutShort = "object " + std::to_string(i + 1) + " of " + std::to_string(count) + " at " +
                         std::to_string(at) + ": record runs past the end";
    }
    // Boxes follow the last object directly, so after a cut object list their position is unknown
    // and they are not read.
    if (d.major == 2 && d.minor == 1 && d.cutShort.empty()) {
        // Tested for the whole block of 1365 x 48 = 65520 bytes before resizing, which keeps
        // sceneNodes either full or empty.
        if (r.Remaining() < kRswSceneNodes * kRswSceneNodeSize) {
            d.cutShort = "scene-graph boxes at " + std::to_string(r.Pos()) + ": past the end";
        } else {
            d.sceneNodes.resize(kRswSceneNodes);
            for (RswSceneNodeRecord& n : d.sceneNodes) {
                for (float& f : n.max) f = r.F32();
                for (float& f : n.min) f = r.F32();
                for (float& f : n.halfSize) f = r.F32();
                for (float& f : n.centre) f = r.F32();
            }
        }
    }
    out = std::move(d);
    return RswResult::Ok;
}
