/*
 * Turns a ModelFile into the bytes of a model file and builds small models in memory to feed it.
 * WriteModelFile walks the structure in a fixed order (textures, skeletons, meshes, models,
 * animations), each of these lists led by its count, so a reader has to follow the same order. The
 * builders share SampleSkeleton, whose bones root and top are named again by the meshes and the
 * animation track. Models are built with up as -y; TurnModelForDrawing then turns geometry, bones
 * and keys together, so it has to run after the animations are in place.
 */
#include "tools/writers/ModelWriter.h"

#include "tools/writers/ByteWriter.h"

#include <algorithm>
#include <cmath>

namespace {

// Width of the fixed name fields, except for texture names, which take 64. Changing it moves
// everything after the first skeleton name.
constexpr std::size_t kName = 32;

void Floats(ByteWriter& w, const float* f, int n) {
    for (int i = 0; i < n; ++i) w.F32(f[i]);
}

// The inverse rest world of a bone that is only moved (no rest rotation).
void InverseOfTranslation(ModelBone& bone, const float world[3]) {
    // Elements 0, 5, 10 and 15 are the diagonal of the 4 x 4 matrix, so this leaves the identity.
    for (int i = 0; i < 16; ++i) bone.inverseWorld[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    // The translation sits in elements 12 to 14, where TurnModelForDrawing expects it. A bone at y
    // = -10 gets +10 here.
    for (int i = 0; i < 3; ++i) bone.inverseWorld[12 + i] = -world[i];
}

// Builds top as a child of root, half of height above it. Handing top's own position to
// InverseOfTranslation as its world position holds only while root is at the origin and unrotated;
// otherwise root's offset would have to be added first.
ModelSkeleton SampleSkeleton(float height) {
    ModelSkeleton s;
    s.name = "column";
    ModelBone root;
    root.name = "root";
    ModelBone top;
    top.name = "top";
    top.parent = 0;
    top.position[1] = -height / 2;  // y points down
    InverseOfTranslation(root, root.position);
    InverseOfTranslation(top, top.position);
    s.bones = {root, top};
    return s;
}

ModelVertex Vertex(float x, float y, float u, float v) {
    ModelVertex r;
    r.pnt = {{x, y, 0}, {0, 0, -1}, {u, v}};
    return r;
}

// The creature's colour table: one texel a colour, sampled at texel centres.
constexpr int kCreatureColours = 4;
// The values are column numbers in the colour table, so their order has to match kCreatureRgb.
enum CreatureColour { kStone = 0, kDarkStone = 1, kMoss = 2, kEyes = 3 };
const std::uint32_t kCreatureRgb[kCreatureColours] = {0x9A9488, 0x5E5A54, 0x5E8C3A, 0xF0D040};

// Corners in unscaled units, with lo below hi on each axis. As y points down, the upper face is
// the one at lo[1].
struct Box {
    float lo[3], hi[3];
    CreatureColour colour, top;  // the sides' colour and the top's
};

// The creature is drawn a little taller than a player: its boxes are given 22 high and scaled to this.
constexpr float kCreatureScale = 0.5f;

// A closed box of 6 faces, 4 vertices a face with the face's outward normal;
// each vertex on the top bone in proportion to its height above the knee.
void AddBox(ModelMesh& mesh, const Box& b) {
    // Corners by face: the normal's axis and sign, then the 4 corners in turn.
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            // The other two axes in cyclic order, so that u, v and axis form a right-handed set
            // whichever axis is used. The winding chosen below relies on this.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
            const CreatureColour colour = axis == 1 && sign < 0 ? b.top : b.colour;  // y points down
            // Centre of the colour's texel: kMoss gives (2 + 0.5) / 4 = 0.625.
            const float tu = (static_cast<float>(colour) + 0.5f) / kCreatureColours;
            for (int k = 0; k < 4; ++k) {
                float p[3];
                p[axis] = sign < 0 ? b.lo[axis] : b.hi[axis];
                // k goes round the face as (lo, lo), (hi, lo), (hi, hi), (lo, hi) in u and v.
                p[u] = (k == 1 || k == 2) ? b.hi[u] : b.lo[u];
                p[v] = (k >= 2) ? b.hi[v] : b.lo[v];
                ModelVertex vertex;
                vertex.pnt = {{p[0] * kCreatureScale, p[1] * kCreatureScale, p[2] * kCreatureScale}, {0, 0, 0},
                              {tu, 0.5f}};
                vertex.pnt.normal[axis] = static_cast<float>(sign);
                // Measured on the unscaled corner: 0 up to 6 units high, rising to 1 at 12 and
                // clamped beyond. At 9 units the share is 0.5, giving 128 to top and 127 to root.
                const float share = std::min(1.0f, std::max(0.0f, (-p[1] - 6.0f) / 6.0f));
                vertex.bone[0] = 0;
                vertex.bone[1] = 1;
                vertex.weight[1] = static_cast<std::uint8_t>(share * 255.0f + 0.5f);
                // Taken as the remainder, not rounded on its own, so the two weights add up to
                // exactly 255.
                vertex.weight[0] = static_cast<std::uint8_t>(255 - vertex.weight[1]);
                mesh.vertices.push_back(vertex);
            }
            // Both triangles wound alike seen from outside the box.
            const bool flip = sign > 0;
            const std::uint32_t a = first, b1 = first + 1, c = first + 2, d = first + 3;
            // The corners turn from u to v, so a, b1, c faces the positive end of the axis; on the
            // negative side the last two corners swap to face outward.
            if (flip)
                mesh.indices.insert(mesh.indices.end(), {a, b1, c, a, c, d});
            else
                mesh.indices.insert(mesh.indices.end(), {a, c, b1, a, d, c});
        }
}

}  // namespace

// Stores counts but no offsets, so a change in the width or order of a field moves all that
// follows it. References between the parts (parent, materials, skeleton, meshes) go out as plain
// indices and are not checked here.
std::vector<std::uint8_t> WriteModelFile(const ModelFile& f) {
    ByteWriter w;
    w.Raw("QVAM", 4);
    w.U8(1);
    w.U8(0);
    w.U16(0);
    w.U32(static_cast<std::uint32_t>(f.textures.size()));
    for (const ModelTexture& t : f.textures) {
        w.Field(t.name, 64);
        w.I32(t.type);
        w.I32(t.imageCount);
        w.I32(t.width);
        w.I32(t.height);
        w.U32(t.hasAlpha ? 1 : 0);
        // The one rgba buffer is repeated for each image, with no length before it, so a reader
        // has to work out its size from the fields above.
        for (int i = 0; i < t.imageCount; ++i) w.Raw(t.rgba.data(), t.rgba.size());
    }
    w.U32(static_cast<std::uint32_t>(f.skeletons.size()));
    for (const ModelSkeleton& s : f.skeletons) {
        w.Field(s.name, kName);
        w.U32(static_cast<std::uint32_t>(s.bones.size()));
        for (const ModelBone& b : s.bones) {
            w.Field(b.name, kName);
            w.I32(b.parent);
            Floats(w, b.position, 3);
            Floats(w, b.rotation, 4);
            Floats(w, b.inverseWorld, 16);
        }
    }
    w.U32(static_cast<std::uint32_t>(f.meshes.size()));
    for (const ModelMesh& m : f.meshes) {
        w.Field(m.name, kName);
        w.I32(m.vertexType);
        w.U32(static_cast<std::uint32_t>(m.boneNames.size()));
        for (const std::string& n : m.boneNames) w.Field(n, kName);
        w.U32(static_cast<std::uint32_t>(m.vertices.size()));
        for (const ModelVertex& v : m.vertices) {
            Floats(w, v.pnt.position, 3);
            Floats(w, v.pnt.normal, 3);
            Floats(w, v.pnt.uv, 2);
            // Only skinned vertices carry these eight bytes after their eight floats; a reader
            // needs the vertexType written earlier to know the vertex size.
            if (m.vertexType == MODEL_VERTEX_SKINNED) {
                w.Raw(v.bone, 4);
                w.Raw(v.weight, 4);
            }
        }
        // The count comes from the vector; the mesh's indexCount is not used here.
        w.U32(static_cast<std::uint32_t>(m.indices.size()));
        for (std::uint32_t i : m.indices) w.U32(i);
        w.U32(static_cast<std::uint32_t>(m.groups.size()));
        for (const ModelTriangleGroup& g : m.groups) {
            // Groups count in triangles, not indices: the sample body's 12 indices form the one
            // group {0, 0, 4}.
            w.I32(g.material);
            w.U32(g.firstTriangle);
            w.U32(g.triangleCount);
        }
        w.U32(static_cast<std::uint32_t>(m.materials.size()));
        for (int t : m.materials) w.I32(t);
    }
    w.U32(static_cast<std::uint32_t>(f.models.size()));
    for (const ModelDesc& m : f.models) {
        w.Field(m.name, kName);
        w.U32(static_cast<std::uint32_t>(m.skeleton));
        w.U32(static_cast<std::uint32_t>(m.meshes.size()));
        for (int i : m.meshes) w.U32(static_cast<std::uint32_t>(i));
    }
    w.U32(static_cast<std::uint32_t>(f.animations.size()));
    for (const ModelAnimation& a : f.animations) {
        w.Field(a.name, kName);
        w.F32(a.duration);
        w.U32(static_cast<std::uint32_t>(a.tracks.size()));
        for (const ModelTrack& t : a.tracks) {
            w.Field(t.boneName, kName);
            w.U32(static_cast<std::uint32_t>(t.keys.size()));
            for (const ModelKey& k : t.keys) {
                w.F32(k.time);
                Floats(w, k.position, 3);
                Floats(w, k.rotation, 4);
            }
        }
    }
    return w.Take();
}

// The height is the default one of MakeSampleAnimation, so that animation fits this skeleton. An
// empty texture name leaves the texture out and sets the material of both meshes to -1.
ModelFile MakeSampleModel(const std::string& texture, const std::string& rigidName) {
    const float height = 20;
    ModelFile f;
    if (!texture.empty()) {
        ModelTexture t;
        t.name = texture;
        t.width = t.height = 4;
        for (int i = 0; i < 16; ++i) {
            // A checkerboard, light where column plus row is even: i = 0 gives (240, 160, 40), i =
            // 1 and i = 4 give (40, 160, 200).
            const bool light = ((i % 4) + (i / 4)) % 2 == 0;
            const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(light ? 240 : 40), 160,
                                          static_cast<std::uint8_t>(light ? 40 : 200), 255};
            t.rgba.insert(t.rgba.end(), rgba, rgba + 4);
        }
        f.textures.push_back(t);
    }
    f.skeletons.push_back(SampleSkeleton(height));

    // Three rows of two vertices: the bottom row on the root, the middle one
    // shared, the top row on the top bone.
    ModelMesh body;
    body.name = "body";
    body.vertexType = MODEL_VERTEX_SKINNED;
    body.boneNames = {"root", "top"};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
            // The rows lie at y = 0, -10 and -20, with v running 1, 0.5, 0.
            ModelVertex v = Vertex(col ? 1.0f : -1.0f, -height * row / 2, static_cast<float>(col), 1.0f - row / 2.0f);
            v.bone[0] = 0;
            v.bone[1] = 1;
            v.weight[0] = static_cast<std::uint8_t>(row == 0 ? 255 : row == 1 ? 128 : 0);
            v.weight[1] = static_cast<std::uint8_t>(255 - v.weight[0]);
            body.vertices.push_back(v);
        }
    }
    // Row r holds vertices 2r and 2r + 1. The first six indices join rows 0 and 1, the rest rows 1
    // and 2; both use the middle row's vertices, so no gap opens when the column bends.
    body.indices = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
    body.indexCount = static_cast<std::uint32_t>(body.indices.size());
    body.groups = {{0, 0, 4}};
    body.materials = {texture.empty() ? -1 : 0};

    ModelMesh base;
    base.name = rigidName;
    base.vertexType = MODEL_VERTEX_RIGID;
    base.boneNames = {"root"};
    base.vertices = {Vertex(-2, 0, 0, 0), Vertex(2, 0, 1, 0), Vertex(-2, 1, 0, 1), Vertex(2, 1, 1, 1)};
    base.indices = {0, 2, 1, 1, 2, 3};
    base.indexCount = 6;
    base.groups = {{0, 0, 2}};
    base.materials = {texture.empty() ? -1 : 0};
    f.meshes = {body, base};

    ModelDesc model;
    model.name = "column";
    model.meshes = {0, 1};
    f.models.push_back(model);
    return f;
}

ModelFile MakeSampleAnimation(float duration, float degrees, float height) {
    ModelFile f;
    f.skeletons.push_back(SampleSkeleton(height));
    ModelDesc model;
    model.name = "column";
    f.models.push_back(model);
    ModelAnimation a;
    a.name = "sway";
    a.duration = duration;
    ModelTrack track;
    track.boneName = "top";
    // Keys at the start, middle and end: a duration of 2 gives times 0, 1 and 2. Only the middle
    // one is turned, so the end meets the start and the motion can repeat without a jump.
    for (int k = 0; k <= 2; ++k) {
        ModelKey key;
        key.time = duration * k / 2;
        // Repeats the rest position SampleSkeleton gives top, which is why height has to match the
        // skeleton being animated.
        key.position[1] = -height / 2;
        // A quaternion takes half the angle, hence 360 and not 180. For 30 degrees half is 0.2618,
        // giving z = 0.2588 and w = 0.9659.
        const float half = (k == 1 ? degrees : 0.0f) * 3.14159265f / 360.0f;
        key.rotation[2] = std::sin(half);
        key.rotation[3] = std::cos(half);
        track.keys.push_back(key);
    }
    a.tracks.push_back(track);
    f.animations.push_back(a);
    return f;
}

// Works in place, so a second call turns the model again. The half turn takes a bone at y = -10 to
// y = 10, the quarter turn takes it to z = 10.
void TurnModelForDrawing(ModelFile& f, bool quarterTurn) {
    const auto turn = [quarterTurn](float* v) {
        const float y = v[1], z = v[2];
        v[1] = quarterTurn ? z : -y;
        v[2] = quarterTurn ? -y : -z;
    };
    for (ModelMesh& mesh : f.meshes)
        for (ModelVertex& v : mesh.vertices) {
            turn(v.pnt.position);
            turn(v.pnt.normal);
        }
    for (ModelSkeleton& s : f.skeletons)
        for (ModelBone& b : s.bones) {
            turn(b.position);
            // Turning a rotation's axis changes only the vector part of its quaternion, so the
            // function works on the first three values and w stays.
            turn(b.rotation);
            // Only the translation needs turning: the identity part of a bone that is only moved
            // stays the identity.
            turn(b.inverseWorld + 12);
        }
    for (ModelAnimation& a : f.animations)
        for (ModelTrack& t : a.tracks)
            for (ModelKey& k : t.keys) {
                turn(k.position);
                turn(k.rotation);
            }
}

ModelFile MakeStandingSampleModel(const std::string& texture, const std::string& rigidName, bool quarterTurn) {
    ModelFile f = MakeSampleModel(texture, rigidName);
    // Only the animations are taken, as the skeleton here is already the same. They go in before
    // the turn so that the keys turn with their bones.
    f.animations = MakeSampleAnimation(2.0f, 30.0f).animations;
    TurnModelForDrawing(f, quarterTurn);
    return f;
}

// Puts eight boxes into one skinned mesh of 192 vertices and 96 triangles, in a single group. The
// texture is added even when its name is empty, unlike in MakeSampleModel.
ModelFile MakeSampleCreatureModel(const std::string& texture) {
    ModelFile f;
    ModelTexture t;
    t.name = texture;
    t.width = kCreatureColours;
    t.height = 1;
    for (const std::uint32_t rgb : kCreatureRgb) {
        const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                      static_cast<std::uint8_t>(rgb), 255};
        t.rgba.insert(t.rgba.end(), rgba, rgba + 4);
    }
    f.textures.push_back(t);
    // This height is in scaled units, the boxes below are not: the top bone sits 5 up, which is 10
    // in box units, inside the body.
    f.skeletons.push_back(SampleSkeleton(kSampleCreatureHeight));

    // Up is -y; the face looks toward -z.
    const Box boxes[] = {
        {{-5, -7, -3}, {-1, 0, 3}, kDarkStone, kDarkStone},      // legs
        {{1, -7, -3}, {5, 0, 3}, kDarkStone, kDarkStone},
        {{-6, -16, -4.5f}, {6, -6, 4.5f}, kStone, kMoss},        // body, moss on the shoulders
        {{-8.5f, -15, -2.5f}, {-6, -5, 2.5f}, kStone, kMoss},    // arms
        {{6, -15, -2.5f}, {8.5f, -5, 2.5f}, kStone, kMoss},
        {{-3.5f, -22, -3.5f}, {3.5f, -16, 3.5f}, kStone, kMoss},  // head
        {{-2.5f, -20, -4.2f}, {-0.8f, -18.5f, -3.5f}, kEyes, kEyes},  // eyes
        {{0.8f, -20, -4.2f}, {2.5f, -18.5f, -3.5f}, kEyes, kEyes},
    };
    ModelMesh body;
    body.name = "body";
    body.vertexType = MODEL_VERTEX_SKINNED;
    body.boneNames = {"root", "top"};
    for (const Box& b : boxes) AddBox(body, b);
    body.indexCount = static_cast<std::uint32_t>(body.indices.size());
    body.groups = {{0, 0, static_cast<std::uint32_t>(body.indices.size() / 3)}};
    body.materials = {0};
    f.meshes = {body};

    ModelDesc model;
    model.name = "column";
    model.meshes = {0};
    f.models.push_back(model);
    f.animations = MakeSampleAnimation(2.0f, 12.0f, kSampleCreatureHeight).animations;
    TurnModelForDrawing(f, false);
    return f;
}
