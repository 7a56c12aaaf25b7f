/*
 * Writes a model made of nodes in the layout of its minor version, and builds a one-node square as
 * a sample. WriteRsm puts out the header and textures, then each node with its geometry and keys,
 * then the boxes. The minor version alone decides which fields appear; the major one is just
 * stored. Counts come from the vectors' sizes, and indices are not checked.
 */
#include "tools/writers/RsmWriter.h"

#include "tools/writers/ByteWriter.h"

std::vector<std::uint8_t> WriteRsm(const RsmWriteModel& m) {
    ByteWriter w;
    w.Raw("VZSM", 4);
    w.U8(m.major);
    w.U8(m.minor);
    w.I32(m.animLength);
    w.I32(m.shadeType);
    if (m.minor >= 4) w.U8(m.alpha);
    w.Field("", 16);
    w.I32(static_cast<std::int32_t>(m.textures.size()));
    for (const std::string& t : m.textures) w.Field(t, 40);
    w.Field(m.mainNode, 40);
    w.I32(static_cast<std::int32_t>(m.nodes.size()));
    // Minor 1 has no colour in its texture vertices and no smoothGroup in its faces.
    const bool old = m.minor == 1;
    for (const RsmWriteNode& n : m.nodes) {
        w.Field(n.name, 40);
        w.Field(n.parent, 40);
        w.I32(static_cast<std::int32_t>(n.textures.size()));
        for (std::int32_t t : n.textures) w.I32(t);
        w.F32s(n.offset, 12);
        w.F32s(n.position, 3);
        w.F32(n.angle);
        w.F32s(n.axis, 3);
        w.F32s(n.scale, 3);
        w.I32(static_cast<std::int32_t>(n.vertices.size()));
        for (const auto& v : n.vertices) w.F32s(v.data(), 3);
        w.I32(static_cast<std::int32_t>(n.texVertices.size()));
        for (const auto& tv : n.texVertices) {
            if (!old) w.U32(tv.colour);
            w.F32(tv.u);
            w.F32(tv.v);
        }
        w.I32(static_cast<std::int32_t>(n.faces.size()));
        for (const auto& f : n.faces) {
            for (auto v : f.vertex) w.U16(v);
            for (auto v : f.texVertex) w.U16(v);
            w.U16(f.texture);
            w.U16(0);
            w.I32(f.twoSided);
            if (!old) w.I32(f.smoothGroup);
        }
        // From minor 5 on each node has its own position keys; before that one list, mainPosKeys,
        // serves the whole model and follows the nodes. Whichever kind the version lacks is
        // dropped silently.
        if (m.minor >= 5) {
            w.I32(static_cast<std::int32_t>(n.posKeys.size()));
            for (const auto& k : n.posKeys) {
                w.I32(k.frame);
                w.F32(k.x);
                w.F32(k.y);
                w.F32(k.z);
            }
        }
        w.I32(static_cast<std::int32_t>(n.rotKeys.size()));
        for (const auto& k : n.rotKeys) {
            w.I32(k.frame);
            w.F32s(k.q, 4);
        }
    }
    if (m.minor < 5) {
        w.I32(static_cast<std::int32_t>(m.mainPosKeys.size()));
        for (const auto& k : m.mainPosKeys) {
            w.I32(k.frame);
            w.F32(k.x);
            w.F32(k.y);
            w.F32(k.z);
        }
    }
    w.I32(static_cast<std::int32_t>(m.boxes.size()));
    if (m.minor >= 2) {
        for (const auto& b : m.boxes) {
            w.F32s(b.size, 3);
            w.F32s(b.position, 3);
            w.F32s(b.rotation, 3);
            if (m.minor >= 3) w.I32(b.flag);
        }
    }
    return w.Take();
}

// The square lies flat at y = 0, from the origin to side along x and z, with u following x and v
// following z.
RsmWriteModel MakeSquareModel(std::uint8_t minor, const std::string& texture, float side) {
    RsmWriteModel m;
    m.minor = minor;
    m.textures = {texture};
    m.mainNode = "square";
    RsmWriteNode n;
    n.name = "square";
    n.textures = {0};
    n.vertices = {{0, 0, 0}, {side, 0, 0}, {0, 0, side}, {side, 0, side}};
    n.texVertices = {{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 0, 1}, {0xFFFFFFFF, 1, 1}};
    RsmWriteNode::Face a, b;
    // Vertices and texture vertices are listed in the same order, so one number serves both. This
    // triangle is 1, 3, 2, the half at the corner (side, 0, side); the other face keeps its
    // default numbers.
    b.vertex[0] = b.texVertex[0] = 1;
    b.vertex[1] = b.texVertex[1] = 3;
    b.vertex[2] = b.texVertex[2] = 2;
    n.faces = {a, b};
    m.nodes.push_back(n);
    return m;
}
