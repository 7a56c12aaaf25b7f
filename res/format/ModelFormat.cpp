/*
 * Parses a model file image into a ModelFile, checking counts against the bytes left and
 * cross-references against the lists already read. Run reads the header and then the five
 * top-level lists through List, which calls the matching member function for each record. Later
 * records refer to earlier ones by number, so the order of the lists matters to the checks as well
 * as to the format. A refusal passes through Refuse, which records the place and reason and
 * empties the output.
 */
#include "res/format/ModelFormat.h"

#include <vector>

#include "res/core/ByteReader.h"

namespace {

// Name, parent, position, rotation and a 4 x 4 inverse matrix, in the order Skeleton reads them.
// The record sizes here must change together with the reading code, or the count checks no longer
// match the bytes consumed.
constexpr std::uint64_t kBoneRecord = kModelNameField + 4 + 12 + 16 + 64;
constexpr std::uint64_t kVertexRigid = 32;
// The 32 bytes of a rigid vertex, then four bone numbers and four weights of one byte each.
constexpr std::uint64_t kVertexSkinned = 40;
constexpr std::uint64_t kKeyRecord = 32;
// The smallest records, for the counts of the top lists.
constexpr std::uint64_t kMinTexture = kModelTextureNameField + 20;
constexpr std::uint64_t kMinSkeleton = kModelNameField + 4;
// The 24 bytes are the vertex type and five counts: bone names, vertices, indices, groups and
// materials.
constexpr std::uint64_t kMinMesh = kModelNameField + 24;
constexpr std::uint64_t kMinModel = kModelNameField + 8;
constexpr std::uint64_t kMinAnimation = kModelNameField + 8;
constexpr std::uint64_t kMinTrack = kModelNameField + 4;

class Parser {
public:
    Parser(const std::uint8_t* data, std::size_t size, ModelFile& out, ModelError* error)
        : m_r(data, size), m_out(out), m_error(error) {}

    ModelResult Run();

private:
    // Emptying m_out destroys the record being read, so a caller's reference into it is dead
    // afterwards and the caller has to return at once.
    ModelResult Refuse(ModelResult result, std::size_t offset, std::string what) {
        if (m_error) *m_error = {result, offset, std::move(what)};
        m_out = ModelFile();
        return result;
    }
    // A count of records of at least bytesEach that must fit in what is left,
    // and at most cap.
    ModelResult Count(std::uint64_t bytesEach, std::size_t cap, std::size_t& n) {
        // Limiting the count by the bytes left also limits what the caller allocates for it; n is
        // set only on success.
        const std::uint32_t v = m_r.U32();
        if (m_r.Failed()) return ModelResult::Truncated;
        if (v > cap || !m_r.Fits(v, bytesEach)) return ModelResult::BadCount;
        n = v;
        return ModelResult::Ok;
    }
    // Does not test for a short read; in most places a checked count has already covered these
    // bytes.
    void Floats(float* out, int n) {
        for (int i = 0; i < n; ++i) out[i] = m_r.F32();
    }
    ModelResult Texture(ModelTexture& t, const std::string& where);
    ModelResult Skeleton(ModelSkeleton& s, const std::string& where);
    ModelResult Mesh(ModelMesh& m, const std::string& where);
    ModelResult Model(ModelDesc& m, const std::string& where);
    ModelResult Animation(ModelAnimation& a, const std::string& where);
    // A top-level list: its count (records of at least minBytes, at most cap), then each record, "<kind> <i>".
    template <class T>
    ModelResult List(std::uint64_t minBytes, std::size_t cap, const char* kind, std::vector<T>& out,
                     ModelResult (Parser::*read)(T&, const std::string&));

    ByteReader m_r;
    ModelFile& m_out;
    ModelError* m_error;
};

// Takes the position before reading, so the error offset points at the count itself. It returns
// from the enclosing function on failure, which is why it is a macro.
#define QV_COUNT(bytes, cap, n, what)                                         \
    do {                                                                      \
        const std::size_t at_ = m_r.Pos();                                    \
        const ModelResult r_ = Count((bytes), (cap), (n));                    \
        if (r_ != ModelResult::Ok) return Refuse(r_, at_, (what));            \
    } while (0)

ModelResult Parser::Run() {
    m_out = ModelFile();
    char magic[4] = {};
    m_r.Bytes(magic, 4);
    const std::uint8_t major = m_r.U8();
    const std::uint8_t minor = m_r.U8();
    m_r.U16();
    // A short header is reported as truncated before the magic is compared, even if the first
    // letters are right.
    if (m_r.Failed()) return Refuse(ModelResult::Truncated, 0, "header");
    if (magic[0] != 'Q' || magic[1] != 'V' || magic[2] != 'A' || magic[3] != 'M')
        return Refuse(ModelResult::BadMagic, 0, "header");
    if (major != 1 || minor != 0) return Refuse(ModelResult::BadVersion, 4, "header");

    using P = Parser;
    // Textures come before meshes because materials are checked against them, and skeletons and
    // meshes before models for the same reason. After a failure the remaining lists are skipped
    // and the first result is kept.
    ModelResult r = List(kMinTexture, 256, "texture", m_out.textures, &P::Texture);
    if (r == ModelResult::Ok) r = List(kMinSkeleton, SIZE_MAX, "skeleton", m_out.skeletons, &P::Skeleton);
    if (r == ModelResult::Ok) r = List(kMinMesh, SIZE_MAX, "mesh", m_out.meshes, &P::Mesh);
    if (r == ModelResult::Ok) r = List(kMinModel, SIZE_MAX, "model", m_out.models, &P::Model);
    if (r == ModelResult::Ok) r = List(kMinAnimation, SIZE_MAX, "animation", m_out.animations, &P::Animation);
    if (r != ModelResult::Ok) return r;
    if (m_r.Failed()) return Refuse(ModelResult::Truncated, m_r.Pos(), "file");
    return ModelResult::Ok;
}

template <class T>
ModelResult Parser::List(std::uint64_t minBytes, std::size_t cap, const char* kind, std::vector<T>& out,
                         ModelResult (Parser::*read)(T&, const std::string&)) {
    std::size_t n = 0;
    QV_COUNT(minBytes, cap, n, std::string(kind) + " count");
    // The records are created in one go and filled in place, so the vector does not move while a
    // reader holds a reference to one of them.
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const ModelResult r = (this->*read)(out[i], std::string(kind) + " " + std::to_string(i));
        if (r != ModelResult::Ok) return r;
    }
    return ModelResult::Ok;
}

ModelResult Parser::Texture(ModelTexture& t, const std::string& where) {
    const std::size_t at = m_r.Pos();
    t.name = std::string(m_r.Str(kModelTextureNameField));
    t.type = m_r.I32();
    t.imageCount = m_r.I32();
    t.width = m_r.I32();
    t.height = m_r.I32();
    t.hasAlpha = (m_r.U32() & 1) != 0;
    if (m_r.Failed()) return Refuse(ModelResult::Truncated, at, where);
    // Bounding both sides first keeps the size computed below small and positive.
    if (t.width < 1 || t.height < 1 || t.width > kModelMaxTextureSide || t.height > kModelMaxTextureSide)
        return Refuse(ModelResult::BadValue, at, where + " size");
    const std::uint64_t image = static_cast<std::uint64_t>(t.width) * static_cast<std::uint64_t>(t.height) * 4;
    if (!m_r.Fits(t.imageCount, image)) return Refuse(ModelResult::BadCount, at, where + " image count");
    // Only the first image is kept. Three images of 2 x 2 take 16 bytes each, so 16 are read and
    // 32 skipped; with no images rgba stays empty.
    if (t.imageCount > 0) {
        t.rgba.resize(static_cast<std::size_t>(image));
        m_r.Bytes(t.rgba.data(), t.rgba.size());
        m_r.Skip(static_cast<std::size_t>(image) * static_cast<std::size_t>(t.imageCount - 1));
    }
    return ModelResult::Ok;
}

ModelResult Parser::Skeleton(ModelSkeleton& s, const std::string& where) {
    s.name = std::string(m_r.Str(kModelNameField));
    std::size_t n = 0;
    QV_COUNT(kBoneRecord, kModelMaxBones, n, where + " bone count");
    // An empty skeleton is refused. The count has just been read, so four bytes back is where it
    // starts.
    if (n == 0) return Refuse(ModelResult::BadCount, m_r.Pos() - 4, where + " bone count");
    s.bones.resize(n);
    for (std::size_t b = 0; b < n; ++b) {
        ModelBone& bone = s.bones[b];
        const std::size_t at = m_r.Pos();
        bone.name = std::string(m_r.Str(kModelNameField));
        bone.parent = m_r.I32();
        Floats(bone.position, 3);
        Floats(bone.rotation, 4);
        Floats(bone.inverseWorld, 16);
        // A parent must come earlier in the list, so bone 0 can only have -1. This rules out
        // cycles and lets a single forward pass meet each parent before its children.
        if (bone.parent < -1 || bone.parent >= static_cast<int>(b))
            return Refuse(ModelResult::BadIndex, at, where + " bone " + std::to_string(b) + " parent");
    }
    return ModelResult::Ok;
}

ModelResult Parser::Mesh(ModelMesh& m, const std::string& where) {
    std::size_t at = m_r.Pos();
    m.name = std::string(m_r.Str(kModelNameField));
    m.vertexType = m_r.I32();
    if (m_r.Failed()) return Refuse(ModelResult::Truncated, at, where);
    // The type selects the vertex record size below, so an unknown one cannot be read any further.
    if (m.vertexType != MODEL_VERTEX_RIGID && m.vertexType != MODEL_VERTEX_SKINNED)
        return Refuse(ModelResult::BadValue, at, where + " vertex type");
    std::size_t n = 0;
    QV_COUNT(kModelNameField, kModelMaxBones, n, where + " bone name count");
    if (n == 0) return Refuse(ModelResult::BadCount, m_r.Pos() - 4, where + " bone name count");
    for (std::size_t i = 0; i < n; ++i) m.boneNames.emplace_back(m_r.Str(kModelNameField));
    const bool skinned = m.vertexType == MODEL_VERTEX_SKINNED;
    QV_COUNT(skinned ? kVertexSkinned : kVertexRigid, kModelMaxVertices, n, where + " vertex count");
    m.vertices.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        ModelVertex& v = m.vertices[i];
        at = m_r.Pos();
        Floats(v.pnt.position, 3);
        Floats(v.pnt.normal, 3);
        Floats(v.pnt.uv, 2);
        if (!skinned) continue;
        m_r.Bytes(v.bone, 4);
        m_r.Bytes(v.weight, 4);
        // Bone numbers index this mesh's own name list, not a skeleton. A slot of weight 0 has no
        // influence, so its number may be anything.
        for (int k = 0; k < 4; ++k)
            if (v.weight[k] != 0 && v.bone[k] >= m.boneNames.size())
                return Refuse(ModelResult::BadIndex, at, where + " vertex " + std::to_string(i) + " bone");
    }
    QV_COUNT(4, SIZE_MAX, n, where + " index count");
    // The indices form triangles, so a count such as 10 is refused while 9 or 12 passes.
    if (n % 3 != 0) return Refuse(ModelResult::BadCount, m_r.Pos() - 4, where + " index count");
    m.indices.resize(n);
    m.indexCount = static_cast<std::uint32_t>(n);
    for (std::uint32_t& index : m.indices) {
        index = m_r.U32();
        if (index >= m.vertices.size()) return Refuse(ModelResult::BadIndex, m_r.Pos() - 4, where + " index");
    }
    QV_COUNT(12, SIZE_MAX, n, where + " group count");
    m.groups.resize(n);
    for (ModelTriangleGroup& g : m.groups) {
        at = m_r.Pos();
        g.material = m_r.I32();
        g.firstTriangle = m_r.U32();
        g.triangleCount = m_r.U32();
        // The sum is made in 64 bits so that a large first triangle cannot wrap round to a small
        // one. With 12 indices there are 4 triangles: first 3 with count 1 passes, first 3 with
        // count 2 is refused.
        if (static_cast<std::uint64_t>(g.firstTriangle) + g.triangleCount > m.indexCount / 3)
            return Refuse(ModelResult::BadIndex, at, where + " group");
    }
    QV_COUNT(4, SIZE_MAX, n, where + " material count");
    m.materials.resize(n);
    for (int& texture : m.materials) {
        texture = m_r.I32();
        // -1 is allowed and names no texture. The cast is harmless, as the texture list holds at
        // most 256 entries.
        if (texture < -1 || texture >= static_cast<int>(m_out.textures.size()))
            return Refuse(ModelResult::BadIndex, m_r.Pos() - 4, where + " material texture");
    }
    return ModelResult::Ok;
}

ModelResult Parser::Model(ModelDesc& m, const std::string& where) {
    const std::size_t at = m_r.Pos();
    m.name = std::string(m_r.Str(kModelNameField));
    const std::uint32_t skeleton = m_r.U32();
    if (m_r.Failed()) return Refuse(ModelResult::Truncated, at, where);
    // Tested while still unsigned, so a negative number in the file appears as a huge one and is
    // refused; the mesh numbers below work the same way.
    if (skeleton >= m_out.skeletons.size()) return Refuse(ModelResult::BadIndex, at, where + " skeleton");
    m.skeleton = static_cast<int>(skeleton);
    std::size_t n = 0;
    QV_COUNT(4, SIZE_MAX, n, where + " mesh count");
    m.meshes.resize(n);
    for (int& mesh : m.meshes) {
        const std::uint32_t v = m_r.U32();
        if (v >= m_out.meshes.size()) return Refuse(ModelResult::BadIndex, m_r.Pos() - 4, where + " mesh");
        mesh = static_cast<int>(v);
    }
    return ModelResult::Ok;
}

ModelResult Parser::Animation(ModelAnimation& a, const std::string& where) {
    const std::size_t at = m_r.Pos();
    a.name = std::string(m_r.Str(kModelNameField));
    a.duration = m_r.F32();
    if (m_r.Failed()) return Refuse(ModelResult::Truncated, at, where);
    // Written as a negated range so that a NaN, which fails every comparison, is refused as well.
    if (!(a.duration >= 0 && a.duration < 1e6f)) return Refuse(ModelResult::BadValue, at, where + " duration");
    std::size_t n = 0;
    QV_COUNT(kMinTrack, SIZE_MAX, n, where + " track count");
    a.tracks.resize(n);
    for (std::size_t t = 0; t < n; ++t) {
        ModelTrack& track = a.tracks[t];
        track.boneName = std::string(m_r.Str(kModelNameField));
        std::size_t keys = 0;
        QV_COUNT(kKeyRecord, SIZE_MAX, keys, where + " track " + std::to_string(t) + " key count");
        // Keys need no cap of their own: at 32 bytes each, the rest of the file limits them.
        track.keys.resize(keys);
        for (std::size_t k = 0; k < keys; ++k) {
            ModelKey& key = track.keys[k];
            const std::size_t keyAt = m_r.Pos();
            key.time = m_r.F32();
            Floats(key.position, 3);
            Floats(key.rotation, 4);
            // Times start at 0 or later and never go back, though equal neighbours pass: 0, 0.5,
            // 0.5 is accepted and 0.5, 0.4 refused. The negated test also refuses a NaN.
            if (!(key.time >= (k ? track.keys[k - 1].time : 0.0f)))
                return Refuse(ModelResult::BadValue, keyAt, where + " track " + std::to_string(t) + " key time");
        }
    }
    return ModelResult::Ok;
}

#undef QV_COUNT

const char* Reason(ModelResult r) {
    switch (r) {
    case ModelResult::Ok: return "ok";
    case ModelResult::BadMagic: return "not a model file";
    case ModelResult::BadVersion: return "unknown version";
    case ModelResult::Truncated: return "file ends early";
    case ModelResult::BadCount: return "count larger than the file or its limit";
    case ModelResult::BadIndex: return "index outside its table";
    case ModelResult::BadValue: return "value out of range";
    }
    return "?";
}

}  // namespace

// out is emptied at the start and again on a refusal, so nothing it held before survives. error
// may be null and is written only on a refusal.
ModelResult ParseModelFile(const std::uint8_t* data, std::size_t size, ModelFile& out, ModelError* error) {
    Parser parser(data, size, out, error);
    return parser.Run();
}

// A bad index in the first mesh reads, for example, "mesh 0 index at 812: index outside its
// table", where 812 is the byte offset in the image.
std::string DescribeModelError(const ModelError& error) {
    return error.what + " at " + std::to_string(error.offset) + ": " + Reason(error.result);
}
