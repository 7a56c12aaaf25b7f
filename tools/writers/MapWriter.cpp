/*
 * Writes three map formats, each in one forward pass through a ByteWriter: cell heights and types,
 * the ground mesh with its lightmaps, and the world with its placed objects. The version numbers
 * go into the file and, for the ground and the world, also decide which fields follow. Array sizes
 * are not checked against the stated dimensions, so callers must keep them in step.
 */
#include "tools/writers/MapWriter.h"

#include "tools/writers/ByteWriter.h"

namespace {

// Major 0 fails every test, so such a world gets none of the optional fields. Otherwise a higher
// major passes whatever its minor: 2.1 counts as at least 1.9.
bool AtLeast(const RswWriteWorld& w, int major, int minor) {
    return w.major != 0 && (w.major > major || (w.major == major && w.minor >= minor));
}

}  // namespace

std::vector<std::uint8_t> WriteGat(std::int32_t width, std::int32_t height, const std::vector<GatWriteCell>& cells,
                                   std::uint8_t major, std::uint8_t minor) {
    ByteWriter w;
    w.Raw("VZAT", 4);
    w.U8(major);
    w.U8(minor);
    w.I32(width);
    w.I32(height);
    // No cell count is written; width and height are the only record of how many follow.
    for (const GatWriteCell& c : cells) {
        w.F32s(c.height, 4);
        w.I32(c.type);
    }
    return w.Take();
}

std::array<std::uint8_t, 40> PackGndChannel(const std::uint8_t* values64) {
    std::array<std::uint8_t, 40> block{};
    for (int k = 0; k < 64; ++k) {
        // Keeps the top five bits, so 255 becomes 31 and values under 8 become 0. 64 values of 5
        // bits fill the 40 bytes exactly.
        const unsigned v = values64[k] >> 3;
        for (int b = 0; b < 5; ++b) {
            const int bit = 5 * k + b;  // counted from the top bit of byte 0
            // Values run across byte boundaries: for k = 1 and b = 3 the bit is 8, the top bit of
            // byte 1.
            if (v & (16u >> b)) block[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(0x80u >> (bit % 8));
        }
    }
    return block;
}

std::vector<std::uint8_t> WriteGnd(const GndWriteGround& g) {
    ByteWriter w;
    w.Raw("VZGN", 4);
    w.U8(g.major);
    w.U8(g.minor);
    w.I32(g.width);
    w.I32(g.height);
    w.F32(g.zoom);
    w.I32(static_cast<std::int32_t>(g.textures.size()));
    w.I32(g.nameLength);
    for (const std::string& t : g.textures) w.Field(t, static_cast<std::size_t>(g.nameLength));
    w.I32(static_cast<std::int32_t>(g.lightmaps.size()));
    w.I32(8);
    w.I32(8);
    w.I32(1);
    // Only minor 7 stores lightmaps whole; any other minor takes the packed form.
    if (g.minor == 7) {
        for (const auto& lm : g.lightmaps) w.Raw(lm.data(), lm.size());
    } else {
        // Four blocks a lightmap (intensity, red, green, blue), texels transposed.
        std::vector<std::array<std::uint8_t, 40>> blocks;
        for (std::size_t i = 0; i < g.lightmaps.size(); ++i) {
            const auto& lm = g.lightmaps[i];
            for (int c = 0; c < 4; ++c) {
                std::uint8_t values[64];
                for (int k = 0; k < 64; ++k) {
                    // Swaps row and column: k = 1 reads texel 8, and k = 8 reads texel 1.
                    const int p = k / 8 + (k % 8) * 8;
                    // A lightmap holds 64 intensities, then 64 colour triples. Texel 8 in channel
                    // 2 is at 64 + 24 + 1 = 89.
                    values[k] = c == 0 ? lm[static_cast<std::size_t>(p)] : lm[static_cast<std::size_t>(64 + 3 * p + c - 1)];
                }
                blocks.push_back(PackGndChannel(values));
            }
            // Blocks are not shared, so lightmap 2 refers to blocks 8 to 11. These indices come
            // before the blocks in the file, which is why the blocks are gathered first.
            for (int c = 0; c < 4; ++c) w.U32(static_cast<std::uint32_t>(i * 4 + static_cast<std::size_t>(c)));
        }
        w.I32(static_cast<std::int32_t>(blocks.size()));
        for (const auto& b : blocks) w.Raw(b.data(), b.size());
    }
    w.I32(static_cast<std::int32_t>(g.surfaces.size()));
    for (const auto& s : g.surfaces) {
        w.F32s(s.u, 4);
        w.F32s(s.v, 4);
        w.U16(static_cast<std::uint16_t>(s.texture));
        w.U16(s.lightmap);
        w.U32(s.colour);
    }
    // Cubes have no count in front of them, unlike textures, lightmaps and surfaces.
    for (const auto& c : g.cubes) {
        w.F32s(c.height, 4);
        w.I32(c.top);
        w.I32(c.front);
        w.I32(c.right);
    }
    return w.Take();
}

std::vector<std::uint8_t> WriteRsw(const RswWriteWorld& r) {
    ByteWriter w;
    w.Raw("VZSW", 4);
    w.U8(r.major);
    w.U8(r.minor);
    w.Field("", 40);
    w.Field(r.ground, 40);
    if (AtLeast(r, 1, 4)) w.Field(r.attr, 40);
    w.Field(r.source, 40);
    if (AtLeast(r, 1, 3)) w.F32(r.waterLevel);
    if (AtLeast(r, 1, 8)) {
        w.I32(r.waterType);
        w.F32(r.waveHeight);
        w.F32(r.waveSpeed);
        w.F32(r.wavePitch);
    }
    // The version tests do not run in ascending order, because they follow the position of the
    // fields in the file; sorting them would move the fields.
    if (AtLeast(r, 1, 9)) w.I32(r.waterAnimSpeed);
    if (AtLeast(r, 1, 5)) {
        w.I32(r.longitude);
        w.I32(r.latitude);
        w.F32s(r.diffuse, 3);
        w.F32s(r.ambient, 3);
    }
    if (AtLeast(r, 1, 7)) w.I32(0);
    if (AtLeast(r, 1, 6)) {
        for (std::int32_t b : r.bounds) w.I32(b);
    }
    w.I32(static_cast<std::int32_t>(r.objects.size()));
    for (const auto& o : r.objects) {
        w.I32(o.type);
        switch (o.type) {
        case 1:
            if (AtLeast(r, 1, 3)) {
                w.Field(o.model.name, 40);
                w.I32(o.model.animType);
                w.F32(o.model.animSpeed);
                w.I32(o.model.blockType);
            }
            w.Field(o.model.file, 80);
            w.Field(o.model.node, 80);
            w.F32s(o.model.position, 3);
            w.F32s(o.model.rotation, 3);
            w.F32s(o.model.scale, 3);
            break;
        // A type 2 object carries no values here, but its 108 zero bytes keep the next object at
        // the right place.
        case 2: w.Field("", 108); break;
        case 3:
            w.Field(o.sound.name, 80);
            w.Field(o.sound.wave, 80);
            w.F32s(o.sound.position, 3);
            w.F32(o.sound.volume);
            w.I32(o.sound.width);
            w.I32(o.sound.height);
            w.F32(o.sound.range);
            // Tests the major alone, so version 1 files of any minor leave the cycle out.
            if (r.major >= 2) w.F32(o.sound.cycle);
            break;
        case 4:
            w.Field(o.effect.name, 80);
            w.F32s(o.effect.position, 3);
            w.I32(o.effect.id);
            w.F32(o.effect.period);
            w.F32s(o.effect.params, 4);
            break;
        // Other types leave just their type number in the file.
        default: break;
        }
    }
    if (r.major == 2 && r.minor == 1) {
        // Exactly 1365 nodes of 12 floats are written, 65520 bytes: missing nodes become zeros and
        // extra ones are left out. Versions other than 2.1 get no nodes.
        for (std::size_t i = 0; i < 1365; ++i) {
            const std::array<float, 12> zero{};
            w.F32s(i < r.sceneNodes.size() ? r.sceneNodes[i].data() : zero.data(), 12);
        }
    }
    return w.Take();
}
