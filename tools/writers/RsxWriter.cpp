/*
 * Turns a vertex-animated model into the bytes of an RSX file in one pass: header, texture names,
 * then the nodes, with counts going out ahead of the lists they measure. WriteRsx takes the model
 * as given, so its caller keeps counts, indices and frame lists in step. MakeSquareRsx builds a
 * small model that keeps to this and can be handed straight to it.
 */
#include "tools/writers/RsxWriter.h"

#include "tools/writers/ByteWriter.h"

std::vector<std::uint8_t> WriteRsx(const RsxWriteModel& m) {
    ByteWriter w;
    w.Raw("GRSX", 4);
    w.U8(m.major);
    w.U8(m.minor);
    if (m.major == 1 && m.minor >= 2) {
        w.F32(m.scale);
        w.F32s(m.vector, 3);
    }
    if (m.major == 1 && m.minor == 3) w.I32(m.alpha);
    w.I32(m.header1);
    w.I32(m.frameCount);
    w.I32(m.header3);
    w.Field("", 16);
    w.I32(static_cast<std::int32_t>(m.textures.size()));
    for (const std::string& t : m.textures) w.Field(t, 40);
    w.Field(m.mainNode, 40);
    w.I32(static_cast<std::int32_t>(m.nodes.size()));
    for (const RsxWriteNode& n : m.nodes) {
        w.U32(n.openMarker);
        w.Field(n.name, 40);
        w.Field(n.parent, 40);
        w.I32(static_cast<std::int32_t>(n.textures.size()));
        for (std::int32_t t : n.textures) w.I32(t);
        // The first frame's length goes out once for all frames, and the number of frames stands
        // only in the header. So each frame must be as long as the first, and frameCount must
        // equal frames.size().
        w.I32(static_cast<std::int32_t>(n.frames.empty() ? 0 : n.frames[0].size()));
        for (const auto& frame : n.frames)
            for (const auto& v : frame) w.F32s(v.data(), 3);
        w.I32(static_cast<std::int32_t>(n.texVertexSets.empty() ? 0 : n.texVertexSets[0].size()));
        w.I32(n.shared ? 1 : 0);
        for (const auto& set : n.texVertexSets) {
            for (const auto& tv : set) {
                w.U32(tv.colour);
                w.F32(tv.u);
                w.F32(tv.v);
            }
        }
        w.I32(static_cast<std::int32_t>(n.faces.size()));
        for (const auto& f : n.faces) {
            for (auto v : f.vertex) w.U16(v);
            for (auto v : f.texVertex) w.U16(v);
            w.U16(f.texture);
            w.U16(0);
            w.I32(f.twoSided);
            w.I32(f.smoothGroup);
        }
        w.U32(n.closeMarker);
    }
    return w.Take();
}

RsxWriteModel MakeSquareRsx(std::uint8_t minor, int frames, const std::string& texture, bool shared) {
    RsxWriteModel m;
    m.minor = minor;
    m.frameCount = frames;
    if (!texture.empty()) m.textures = {texture};
    m.mainNode = "square";
    RsxWriteNode n;
    n.name = "square";
    if (!texture.empty()) n.textures = {0};
    n.shared = shared;
    for (int f = 0; f < frames; ++f) {
        const float x = static_cast<float>(f);
        n.frames.push_back({{{x, 0, 0}}, {{x + 2, 0, 0}}, {{x, 0, 2}}, {{x + 2, 0, 2}}});
        if (!shared || f == 0) n.texVertexSets.push_back({{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0, 0, 1}, {0, 1, 1}});
    }
    RsxWriteNode::Face a, b;
    // Corners 1, 3, 2 share the edge 1-2 with the default face 0, 1, 2. Both faces wind the same
    // way, so the halves of the square look to the same side.
    b.vertex[0] = b.texVertex[0] = 1;
    b.vertex[1] = b.texVertex[1] = 3;
    b.vertex[2] = b.texVertex[2] = 2;
    n.faces = {a, b};
    m.nodes = {n};
    return m;
}
