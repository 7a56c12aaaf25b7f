/*
 * Reads a vertex-animated model front to back into the caller's RsxFileData, stopping at the first
 * thing that does not hold. Run() takes the header, the texture names and then the nodes; Node()
 * checks against the frame count and name table, so both must be read before it. Counts are held
 * against the bytes left before memory is sized by them. Every refusal goes through Refuse(),
 * which records the place and reason if the caller asked for them.
 */
#include "res/format/RsxFormat.h"

#include "res/core/ByteReader.h"

namespace {

constexpr std::size_t kNameField = 40;
// Markers, names and the six counts of a node without contents.
constexpr std::size_t kMinNodeRecord = 4 + 2 * kNameField + 6 * 4 + 4;

class Parser {
public:
    Parser(const std::uint8_t* data, std::size_t size, RsxFileData& out, RsxError* error)
        : m_r(data, size), m_out(out), m_error(error) {}

    RsxResult Run();

private:
    RsxResult Refuse(RsxResult result, std::size_t offset, std::string what) {
        if (m_error) *m_error = {result, offset, std::move(what)};
        return result;
    }
    // A count of groups of records that must fit in what is left.
    bool Count(std::uint64_t bytesEach, std::size_t& n, RsxResult& bad) {
        // On failure n stays as it was and bad tells a missing count from one that does not fit.
        // The cast below relies on Fits() turning down negative values.
        const std::int32_t v = m_r.I32();
        if (m_r.Failed()) {
            bad = RsxResult::Truncated;
            return false;
        }
        if (!m_r.Fits(v, bytesEach)) {
            bad = RsxResult::BadCount;
            return false;
        }
        n = static_cast<std::size_t>(v);
        return true;
    }
    RsxResult Node(RsxNodeRecord& node, const std::string& where);

    ByteReader m_r;
    // Filled in place, which is why whatever was read before a refusal stays with the caller.
    RsxFileData& m_out;
    RsxError* m_error;
};

RsmVec3 ReadVec3(ByteReader& r) {
    RsmVec3 v;
    v.x = r.F32();
    v.y = r.F32();
    v.z = r.F32();
    return v;
}

RsxResult Parser::Run() {
    m_out = RsxFileData();
    m_out.magic = m_r.U32();
    m_out.major = m_r.U8();
    m_out.minor = m_r.U8();
    // Both gates ask for major 1 exactly. A 1.4 file has the scale and vector but no alpha, and a
    // 2.0 file has none of the three.
    if (m_out.major == 1 && m_out.minor >= 2) {
        m_out.scale = m_r.F32();
        m_out.vector = ReadVec3(m_r);
    }
    if (m_out.major == 1 && m_out.minor == 3) m_out.alpha = m_r.I32();
    m_out.header1 = m_r.I32();
    m_out.frameCount = m_r.I32();
    m_out.header3 = m_r.I32();
    m_r.Skip(16);
    if (m_r.Failed()) return Refuse(RsxResult::Truncated, 0, "header");
    // The frame count starts 24 bytes back: its own 4, the 4 of header3 and the 16 skipped.
    if (m_out.frameCount < 0) return Refuse(RsxResult::BadCount, m_r.Pos() - 24, "frame count");
    std::size_t at = m_r.Pos();
    std::size_t n = 0;
    RsxResult bad = RsxResult::Truncated;
    if (!Count(kNameField, n, bad)) return Refuse(bad, at, "texture count");
    m_out.textureNames.reserve(n);
    // No failure check is needed here, since Count() has already found room for n names of 40
    // bytes.
    for (std::size_t i = 0; i < n; ++i) m_out.textureNames.emplace_back(m_r.Str(kNameField));
    at = m_r.Pos();
    m_out.mainNodeName = std::string(m_r.Str(kNameField));
    if (m_r.Failed()) return Refuse(RsxResult::Truncated, at, "main node name");
    at = m_r.Pos();
    // The smallest node takes 4 + 80 + 24 + 4 = 112 bytes, so 1120 bytes left allow at most 10
    // nodes, which also bounds the reserve below.
    if (!Count(kMinNodeRecord, n, bad)) return Refuse(bad, at, "node count");
    m_out.nodes.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Built apart and appended only once whole, so a refused node never shows up in the list.
        RsxNodeRecord node;
        const RsxResult r = Node(node, "node " + std::to_string(i));
        if (r != RsxResult::Ok) return r;
        m_out.nodes.push_back(std::move(node));
    }
    return RsxResult::Ok;
}

RsxResult Parser::Node(RsxNodeRecord& node, const std::string& where) {
    // Run() has refused negative frame counts, so the cast keeps the value; 64 bits keep the
    // products with 12 below from overflowing.
    const std::uint64_t frames = static_cast<std::uint64_t>(m_out.frameCount);
    std::size_t at = m_r.Pos();
    const std::uint32_t open = m_r.U32();
    if (m_r.Failed()) return Refuse(RsxResult::Truncated, at, where);
    if (open != kRsxMarker) return Refuse(RsxResult::BadMarker, at, where + " marker");
    node.name = std::string(m_r.Str(kNameField));
    node.parentName = std::string(m_r.Str(kNameField));
    at = m_r.Pos();
    if (m_r.Failed()) return Refuse(RsxResult::Truncated, at, where + " names");
    std::size_t n = 0;
    RsxResult bad = RsxResult::Truncated;
    if (!Count(4, n, bad)) return Refuse(bad, at, where + " texture count");
    node.textures.resize(n);
    for (std::int32_t& t : node.textures) {
        t = m_r.I32();
        // With 3 texture names, 0 to 2 pass. The offset steps back over the index just read.
        if (t < 0 || static_cast<std::size_t>(t) >= m_out.textureNames.size())
            return Refuse(RsxResult::BadIndex, m_r.Pos() - 4, where + " texture index");
    }
    at = m_r.Pos();
    // Each vertex has 12 bytes in every frame: 10 frames of 50 vertices need 6000 bytes and give
    // 500 entries, with vertex v of frame f at f * 50 + v.
    if (!Count(frames * 12, n, bad)) return Refuse(bad, at, where + " vertex count");
    node.vertexCount = static_cast<std::int32_t>(n);
    node.vertices.resize(static_cast<std::size_t>(frames) * n);
    for (RsmVec3& v : node.vertices) v = ReadVec3(m_r);
    at = m_r.Pos();
    // Count() does not serve here, because the bytes needed per texture vertex depend on the flag
    // stored after the count.
    node.texVertexCount = m_r.I32();
    node.sharedTexVertices = m_r.I32();
    if (m_r.Failed()) return Refuse(RsxResult::Truncated, at, where + " texture vertex count");
    const std::uint64_t sets = node.sharedTexVertices ? 1 : frames;
    if (!m_r.Fits(node.texVertexCount, sets * 12))
        return Refuse(RsxResult::BadCount, at, where + " texture vertex count");
    node.texVertices.resize(static_cast<std::size_t>(sets) * static_cast<std::size_t>(node.texVertexCount));
    for (RsmTexVertex& tv : node.texVertices) {
        tv.colour = m_r.U32();
        tv.u = m_r.F32();
        tv.v = m_r.F32();
    }
    at = m_r.Pos();
    if (!Count(24, n, bad)) return Refuse(bad, at, where + " face count");
    node.faces.resize(n);
    for (RsmFace& f : node.faces) {
        const std::size_t faceAt = m_r.Pos();
        for (std::uint16_t& i : f.vertex) i = m_r.U16();
        for (std::uint16_t& i : f.texVertex) i = m_r.U16();
        f.texture = m_r.U16();
        f.padding = m_r.U16();
        f.twoSided = m_r.I32();
        f.smoothGroup = m_r.I32();
        for (int c = 0; c < 3; ++c) {
            // Compared with the size of one frame's set, not the whole array, so an accepted index
            // can be used within each stored frame.
            if (f.vertex[c] >= node.vertexCount || f.texVertex[c] >= node.texVertexCount)
                return Refuse(RsxResult::BadIndex, faceAt, where + " face vertex index");
        }
        if (f.smoothGroup < 0 || f.smoothGroup >= kRsmSmoothGroups)
            return Refuse(RsxResult::BadIndex, faceAt, where + " face smoothing group");
    }
    // The closing marker confirms that the counts above led exactly to the node's end; without it
    // the next node could start at a wrong place.
    at = m_r.Pos();
    const std::uint32_t close = m_r.U32();
    if (m_r.Failed()) return Refuse(RsxResult::Truncated, at, where + " closing marker");
    if (close != kRsxMarker) return Refuse(RsxResult::BadMarker, at, where + " closing marker");
    return RsxResult::Ok;
}

const char* ResultText(RsxResult r) {
    // Without a default label, compilers can warn when a new result has no text here.
    switch (r) {
    case RsxResult::Ok: return "ok";
    case RsxResult::BadMarker: return "section marker missing";
    case RsxResult::Truncated: return "runs past the end of the file";
    case RsxResult::BadCount: return "count larger than the file";
    case RsxResult::BadIndex: return "index outside its table";
    }
    return "";
}

}  // namespace

// Null data is read as an empty file and refused as a truncated header. On success error is not
// written, so it keeps what the caller had in it.
RsxResult ParseRsx(const std::uint8_t* data, std::size_t size, RsxFileData& out, RsxError* error) {
    if (!data) size = 0;
    return Parser(data, size, out, error).Run();
}

std::string DescribeRsxError(const RsxError& error) {
    // For example "node 2 vertex count at 512: count larger than the file".
    return error.what + " at " + std::to_string(error.offset) + ": " + ResultText(error.result);
}
