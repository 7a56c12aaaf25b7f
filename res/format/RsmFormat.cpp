/*
 * Decodes a model file in one forward pass and derives the normals its meshes need. Parser::Run
 * reads the header, names, nodes and volume boxes in file order, calling Node for each node.
 * Counts are checked against the bytes left before storage is sized from them, and failures leave
 * through Refuse, which empties the output. Node checks vertex indices and smoothing groups, then
 * sorts the faces, and only then calls PrepareNormals, which indexes without checks of its own.
 */
#include "res/format/RsmFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::size_t kNameField = 40;
// A node record without textures, vertices, faces or keys.
constexpr std::size_t kMinNodeRecord = 2 * kNameField + 4 + 48 + 12 + 4 + 12 + 12 + 4 + 4 + 4 + 4;

RsmVec3 Sub(const RsmVec3& a, const RsmVec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
RsmVec3 Cross(const RsmVec3& a, const RsmVec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The unit vector, or zero when it has no length.
RsmVec3 Unit(const RsmVec3& v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negated comparison so that a NaN length also gives the zero vector; an
    // overflowed, infinite length does too.
    if (!(len > 0.0f) || !std::isfinite(len)) return {};
    return {v.x / len, v.y / len, v.z / len};
}

RsmVec3 ReadVec3(ByteReader& r) {
    RsmVec3 v;
    v.x = r.F32();
    v.y = r.F32();
    v.z = r.F32();
    return v;
}

// Works directly in the caller's output and does not rewind its reader, so one instance serves one
// Run.
class Parser {
public:
    Parser(const std::uint8_t* data, std::size_t size, RsmFileData& out, RsmError* error)
        : m_r(data, size), m_out(out), m_error(error) {}

    RsmResult Run();

private:
    // Clearing m_out also destroys the node record that Node is filling, so callers must return at
    // once and not touch it again.
    RsmResult Refuse(RsmResult result, std::size_t offset, std::string what) {
        if (m_error) *m_error = {result, offset, std::move(what)};
        m_out = RsmFileData();
        return result;
    }
    // A count of records of the given size that must fit in what is left.
    bool Count(std::size_t recordSize, std::size_t& n, RsmResult& bad) {
        // Separates a count that is itself cut off from one that promises too much. With 100 bytes
        // left and 12-byte records, 8 passes and 9 is refused. n is written only on success, bad
        // only on failure.
        const std::int32_t v = m_r.I32();
        if (m_r.Failed()) {
            bad = RsmResult::Truncated;
            return false;
        }
        if (!m_r.Fits(v, recordSize)) {
            bad = RsmResult::BadCount;
            return false;
        }
        n = static_cast<std::size_t>(v);
        return true;
    }
    RsmResult Node(RsmNodeRecord& node, std::size_t index);

    ByteReader m_r;
    RsmFileData& m_out;
    RsmError* m_error;
};

RsmResult Parser::Run() {
    m_out = RsmFileData();
    // The length test guards the memcmp, so a file under four bytes is reported as bad magic, not
    // as truncated.
    if (m_r.Remaining() < 4 || std::memcmp(m_r.Here(), "VZSM", 4) != 0) return Refuse(RsmResult::BadMagic, 0, "magic");
    m_r.Skip(4);
    m_out.major = m_r.U8();
    m_out.minor = m_r.U8();
    if (m_r.Failed()) return Refuse(RsmResult::Truncated, 4, "version");
    if (m_out.major != 1 || m_out.minor > 5) return Refuse(RsmResult::BadVersion, 4, "version");
    const std::uint8_t minor = m_out.minor;
    m_out.animLength = m_r.I32();
    m_out.shadeType = m_r.I32();
    // Older minors have no alpha byte, so nothing is consumed for them and the model counts as
    // opaque.
    m_out.alpha = minor >= 4 ? m_r.U8() : 255;
    m_r.Skip(16);
    std::size_t n = 0;
    RsmResult bad = RsmResult::Truncated;
    std::size_t at = m_r.Pos();
    if (m_r.Failed()) return Refuse(RsmResult::Truncated, at, "header");
    if (!Count(kNameField, n, bad)) return Refuse(bad, at, "texture count");
    m_out.textureNames.reserve(n);
    for (std::size_t i = 0; i < n; ++i) m_out.textureNames.emplace_back(m_r.Str(kNameField));
    at = m_r.Pos();
    m_out.mainNodeName = std::string(m_r.Str(kNameField));
    if (m_r.Failed()) return Refuse(RsmResult::Truncated, at, "main node name");
    at = m_r.Pos();
    // The minimum record is 188 bytes, a lower bound that keeps a damaged count from reserving far
    // more nodes than the file could hold.
    if (!Count(kMinNodeRecord, n, bad)) return Refuse(bad, at, "node count");
    m_out.nodes.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        m_out.nodes.emplace_back();
        const RsmResult r = Node(m_out.nodes.back(), i);
        // Node has already filled in the error and cleared the output, so its result is passed on
        // unchanged.
        if (r != RsmResult::Ok) return r;
    }
    if (minor < 5) {
        // The main node's position keys; dropped when no node has its name.
        at = m_r.Pos();
        std::vector<PosKey> keys;
        if (!ReadPosKeys(m_r, keys)) return Refuse(RsmResult::BadCount, at, "main node position keys");
        for (RsmNodeRecord& node : m_out.nodes) {
            // Only the first node with the name receives the keys; later nodes of the same name
            // get none.
            if (node.name != m_out.mainNodeName) continue;
            node.posKeys.insert(node.posKeys.end(), keys.begin(), keys.end());
            break;
        }
    }
    at = m_r.Pos();
    // Three vectors take 36 bytes, and the flag makes it 40. Size 0 means that the count is still
    // read but no boxes follow it.
    const std::size_t boxSize = minor >= 3 ? 40 : minor == 2 ? 36 : 0;
    const std::int32_t boxCount = m_r.I32();
    if (m_r.Failed()) return Refuse(RsmResult::Truncated, at, "volume box count");
    if (boxSize) {
        // The product is taken in 64 bits because 2147483647 x 40 would wrap in 32 and could slip
        // under the remaining size. The sign is tested first, since a negative count would convert
        // to a huge one.
        if (boxCount < 0 || static_cast<std::uint64_t>(boxCount) * boxSize > m_r.Remaining())
            return Refuse(RsmResult::BadCount, at, "volume box count");
        m_out.boxes.resize(static_cast<std::size_t>(boxCount));
        for (RsmVolumeBoxRecord& box : m_out.boxes) {
            box.size = ReadVec3(m_r);
            box.position = ReadVec3(m_r);
            box.rotation = ReadVec3(m_r);
            if (boxSize == 40) {
                box.flag = m_r.I32();
                // Boxes with flag 0 grow by 3 in x and z but not in y: a half size of 10 becomes
                // 13. The 36-byte boxes keep their default flag of 0 without being widened.
                if (box.flag == 0) {
                    box.size.x += 3.0f;
                    box.size.z += 3.0f;
                }
            }
        }
    }
    if (m_r.Failed()) return Refuse(RsmResult::Truncated, at, "volume boxes");
    return RsmResult::Ok;
}

// Reads one node in file order into a record that already sits in m_out.nodes. Texture indices are
// checked against the file's name table, which Run has filled by then.
RsmResult Parser::Node(RsmNodeRecord& node, std::size_t index) {
    // The refused field's text is made only for a refusal.
    const auto where = [index](const char* field = nullptr) {
        std::string text = "node " + std::to_string(index);
        if (field) text.append(" ").append(field);
        return text;
    };
    const std::uint8_t minor = m_out.minor;
    std::size_t at = m_r.Pos();
    RsmResult bad = RsmResult::Truncated;
    std::size_t n = 0;
    node.name = std::string(m_r.Str(kNameField));
    node.parentName = std::string(m_r.Str(kNameField));
    if (m_r.Failed()) return Refuse(RsmResult::Truncated, at, where());
    at = m_r.Pos();
    if (!Count(4, n, bad)) return Refuse(bad, at, where("texture count"));
    node.textures.resize(n);
    for (std::int32_t& t : node.textures) {
        t = m_r.I32();
        // The sign is tested before the cast. The reader already stands behind the index, so the
        // offset steps back 4 bytes to it.
        if (t < 0 || static_cast<std::size_t>(t) >= m_out.textureNames.size())
            return Refuse(RsmResult::BadIndex, m_r.Pos() - 4, where("texture index"));
    }
    // The offset matrix is applied to the vertices below and not stored, so later users must not
    // apply it again.
    float m[12];
    for (float& f : m) f = m_r.F32();
    node.position = ReadVec3(m_r);
    node.rotAngle = m_r.F32();
    node.rotAxis = ReadVec3(m_r);
    node.scale = ReadVec3(m_r);
    at = m_r.Pos();
    if (m_r.Failed()) return Refuse(RsmResult::Truncated, at, where("transform"));
    RsmMesh& mesh = node.mesh;
    if (!Count(12, n, bad)) return Refuse(bad, at, where("vertex count"));
    mesh.vertices.resize(n);
    for (RsmVec3& v : mesh.vertices) {
        const RsmVec3 p = ReadVec3(m_r);
        // Elements 0 to 8 are three rows multiplied by a row vector, and 9 to 11 are the
        // translation. With identity rows and m[9] = 5, (1, 2, 3) becomes (6, 2, 3).
        v.x = p.x * m[0] + p.y * m[3] + p.z * m[6] + m[9];
        v.y = p.x * m[1] + p.y * m[4] + p.z * m[7] + m[10];
        v.z = p.x * m[2] + p.y * m[5] + p.z * m[8] + m[11];
    }
    at = m_r.Pos();
    // Only minor 1 uses the short records; minor 0 is read with the same sizes as the later ones.
    const bool old = minor == 1;
    if (!Count(old ? 8 : 12, n, bad)) return Refuse(bad, at, where("texture vertex count"));
    mesh.texVertices.resize(n);
    for (RsmTexVertex& tv : mesh.texVertices) {
        // The short layout has no colour, so no bytes are consumed and the vertex is white.
        tv.colour = old ? 0xFFFFFFFFu : m_r.U32();
        tv.u = m_r.F32();
        tv.v = m_r.F32();
    }
    at = m_r.Pos();
    if (!Count(old ? 20 : 24, n, bad)) return Refuse(bad, at, where("face count"));
    mesh.faces.resize(n);
    for (RsmFace& f : mesh.faces) {
        const std::size_t faceAt = m_r.Pos();
        for (std::uint16_t& i : f.vertex) i = m_r.U16();
        for (std::uint16_t& i : f.texVertex) i = m_r.U16();
        f.texture = m_r.U16();
        f.padding = m_r.U16();
        f.twoSided = m_r.I32();
        f.smoothGroup = old ? 0 : m_r.I32();
        // These indices reach the vertex arrays unchecked in PrepareNormals, so a bad one has to
        // stop the load here.
        for (int c = 0; c < 3; ++c) {
            if (f.vertex[c] >= mesh.vertices.size() || f.texVertex[c] >= mesh.texVertices.size())
                return Refuse(RsmResult::BadIndex, faceAt, where("face vertex index"));
        }
        // The group number indexes a fixed array of 32 lists.
        if (f.smoothGroup < 0 || f.smoothGroup >= kRsmSmoothGroups)
            return Refuse(RsmResult::BadIndex, faceAt, where("face smoothing group"));
    }
    // Must run before PrepareNormals, whose results are stored by face position and would no
    // longer match after a reorder. The order among faces of equal texture is unspecified.
    std::sort(mesh.faces.begin(), mesh.faces.end(),
              [](const RsmFace& a, const RsmFace& b) { return a.texture < b.texture; });
    mesh.PrepareNormals();
    at = m_r.Pos();
    // The version test comes first, so older minors consume nothing here; Run reads their main
    // node's keys after the last node.
    if (minor == 5 && !ReadPosKeys(m_r, node.posKeys)) return Refuse(RsmResult::BadCount, at, where("position keys"));
    at = m_r.Pos();
    if (!ReadRotKeys(m_r, node.rotKeys)) return Refuse(RsmResult::BadCount, at, where("rotation keys"));
    return RsmResult::Ok;
}

const char* ResultText(RsmResult r) {
    switch (r) {
    case RsmResult::Ok: return "ok";
    case RsmResult::BadMagic: return "not a model file";
    case RsmResult::BadVersion: return "unsupported version";
    case RsmResult::Truncated: return "runs past the end of the file";
    case RsmResult::BadCount: return "count larger than the file";
    case RsmResult::BadIndex: return "index outside its table";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

}  // namespace

// Safe to call again, because each result is reset first. Face normals and group lists come first,
// as the per-group smoothing is built from them.
void RsmMesh::PrepareNormals() {
    const std::size_t faceCount = faces.size();
    faceNormals.assign(faceCount, RsmVec3());
    cornerNormals.assign(faceCount * 3, RsmVec3());
    // Each list's room taken once, from the group counts.
    std::array<std::size_t, kRsmSmoothGroups> counts{};
    for (const RsmFace& f : faces) ++counts[static_cast<std::size_t>(f.smoothGroup)];
    for (std::size_t g = 0; g < kRsmSmoothGroups; ++g) {
        smoothGroups[g].clear();
        smoothGroups[g].reserve(counts[g]);
    }
    for (std::size_t i = 0; i < faceCount; ++i) {
        const RsmFace& f = faces[i];
        const RsmVec3& a = vertices[f.vertex[0]];
        const RsmVec3& b = vertices[f.vertex[1]];
        const RsmVec3& c = vertices[f.vertex[2]];
        // The operand order sets the facing: a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) gives (0,
        // 0, -1), opposite to (b - a) x (c - a).
        faceNormals[i] = Unit(Cross(Sub(c, b), Sub(c, a)));
        smoothGroups[static_cast<std::size_t>(f.smoothGroup)].push_back(static_cast<int>(i));
    }
    // Per group, the sum of the face normals at each vertex, made unit length
    // (a zero sum stays zero); summed in ascending face order.
    std::vector<RsmVec3> sums(vertices.size());
    // Both scratch arrays are shared by all groups. Each group resets just the vertices its own
    // faces use, which avoids clearing the whole arrays up to 32 times.
    std::vector<unsigned char> done(vertices.size());
    for (const std::vector<int>& group : smoothGroups) {
        if (group.empty()) continue;
        for (int fi : group) {
            for (std::uint16_t v : faces[static_cast<std::size_t>(fi)].vertex) {
                sums[v] = {};
                done[v] = 0;
            }
        }
        for (int fi : group) {
            const RsmFace& f = faces[static_cast<std::size_t>(fi)];
            const RsmVec3& n = faceNormals[static_cast<std::size_t>(fi)];
            for (int c = 0; c < 3; ++c) {
                // A face naming one vertex twice counts once there.
                if ((c > 0 && f.vertex[c] == f.vertex[0]) || (c > 1 && f.vertex[c] == f.vertex[1])) continue;
                // The face normals are already unit length, so a large face weighs no more than a
                // small one.
                RsmVec3& s = sums[f.vertex[c]];
                s.x += n.x;
                s.y += n.y;
                s.z += n.z;
            }
        }
        for (int fi : group) {
            const RsmFace& f = faces[static_cast<std::size_t>(fi)];
            for (int c = 0; c < 3; ++c) {
                const std::uint16_t v = f.vertex[c];
                // A vertex is normalised at its first corner and reused at the others. Normals (1,
                // 0, 0) and (0, 1, 0) sum to (1, 1, 0) and give about (0.707, 0.707, 0).
                if (!done[v]) {
                    const float len = std::sqrt(sums[v].x * sums[v].x + sums[v].y * sums[v].y + sums[v].z * sums[v].z);
                    if (len != 0.0f) sums[v] = {sums[v].x / len, sums[v].y / len, sums[v].z / len};
                    done[v] = 1;
                }
                // Stored per corner because a vertex shared by two groups has a different normal
                // in each, which keeps the edge between them hard. Face 4, corner 2 goes to slot
                // 14.
                cornerNormals[static_cast<std::size_t>(fi) * 3 + static_cast<std::size_t>(c)] = sums[v];
            }
        }
    }
}

RsmResult ParseRsm(const std::uint8_t* data, std::size_t size, RsmFileData& out, RsmError* error) {
    // Null data is treated as an empty file and so ends as bad magic.
    if (!data) size = 0;
    return Parser(data, size, out, error).Run();
}

std::string DescribeRsmError(const RsmError& error) {
    // A typical result is "node 3 face count at 812: count larger than the file".
    return error.what + " at " + std::to_string(error.offset) + ": " + ResultText(error.result);
}
