// A model instance's placement, bounds, volume boxes and lighting against a
// plain reference that follows the rules node by node, on seeded random models
// and placements: negative, zero and -0 scales, turned and level, textures of
// every fraction, each shade type, with and without a ground to tint by.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "engine/EngineSettings.h"
#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "engine/scene/3dModel.h"
#include "engine/scene/KeyTrack.h"
#include "engine/scene/RsmRes.h"
#include "tests/engine/GroundReference.h"
#include "tests/engine/RandomMaps.h"
#include "tools/writers/RsmWriter.h"

namespace {

// Results are compared bit for bit, so the constants and the order of the two multiplications
// matter: an equivalent formula could round differently in the last place.
float Radians(float degrees) { return degrees * 3.141592f * 0.0055555557f; }

// The box grows by points as the program's does (strict comparisons, from 100000 and -100000).
using Box = AxisBox;

// Corner i of a box: x from bit 0, y from bit 1, z from bit 2.
C3dVector Corner(const Box& b, int i) {
    // Corner 0 is the minimum and corner 7 the maximum, which the box centre check relies on;
    // corner 5, binary 101, is (max.x, min.y, max.z).
    return {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
}

// What one lit face should hold. Colours are packed with alpha in the top byte, then the three
// light channels from bit 16 down; tint holds three channels per corner, so channel c of corner k
// is at 3 * k + c.
struct FaceWant {
    std::uint32_t colour[3];
    float u[3], v[3];
    int tint[9];
};

// Expected state of a node, in a tree shaped like the model's. Bounds builds the tree with poses
// and boxes; Lighting then appends the faces, so it must run after Bounds and once per tree.
struct NodeWant {
    C3dMatrix local;
    Box world;
    std::vector<FaceWant> faces;
    std::vector<NodeWant> children;
};

// The node's pose at frame 0: scale x rotation x translation of its tracks (one key each when the file has none).
C3dMatrix Pose(const RsmNode& n) {
    // The tracks are copied so that adding a key for an empty one leaves the loaded model as it
    // was. Keys in the file take the place of the node's position or rotation.
    CPosKeyTrack pos = n.posKeys;
    if (pos.Keys().empty()) pos.AddKey(0, n.position.x, n.position.y, n.position.z);
    CRotKeyTrack rot = n.rotKeys;
    if (rot.Keys().empty()) rot.AddKey(0, n.rotAxis.x, n.rotAxis.y, n.rotAxis.z, n.rotAngle);
    CScaleKeyTrack scale;
    scale.AddKey(0, n.scale.x, n.scale.y, n.scale.z, 1, 0, 0, 0);
    C3dMatrix s, r, t, sr, local;
    scale.GetMatrix(0, s);
    rot.GetMatrix(0, r);
    pos.GetMatrix(0, t);
    // The left factor acts first: a vertex is scaled, then turned, then moved, so the translation
    // is neither scaled nor turned.
    MatrixMultiply(sr, s, r);
    MatrixMultiply(local, sr, t);
    return local;
}

C3dVector Point(const RsmVec3& v) { return {v.x, v.y, v.z}; }

// Grows one box over the vertices of the whole tree, in model space when the first parent is
// identity. If no node has vertices, the box keeps its inverted start, min 100000 and max -100000.
void ModelBox(const RsmNode& n, const C3dMatrix& parent, Box& box) {
    C3dMatrix m;
    MatrixMultiply(m, Pose(n), parent);
    for (const RsmVec3& v : n.mesh.vertices) box.Grow(m.TransformPoint(Point(v)));
    for (const RsmNode* c : n.children) ModelBox(*c, m, box);
}

// The parent chain and the placement stay apart here: the node's box is first taken in model
// space, then its eight corners are placed. The world box surrounds those corners, not the placed
// vertices, so it can be larger. Vertices (0,0,0) and (10,0,10) turned 45 degrees about y lie on
// one axis, yet the corners of their box spread about 14.1 on both x and z.
NodeWant Bounds(const RsmNode& n, const C3dMatrix& parent, const C3dMatrix& placement) {
    NodeWant out;
    out.local = Pose(n);
    C3dMatrix m;
    MatrixMultiply(m, out.local, parent);
    Box own;
    for (const RsmVec3& v : n.mesh.vertices) own.Grow(m.TransformPoint(Point(v)));
    for (int i = 0; i < 8; ++i) out.world.Grow(placement.TransformPoint(Corner(own, i)));
    for (const RsmNode* c : n.children) out.children.push_back(Bounds(*c, m, placement));
    return out;
}

struct Light {
    C3dVector dir;
    float diffuse[3], ambient[3];
};

// Here the parent of the root is the placement itself, so m takes vertices and normals straight to
// the world, unlike in Bounds. The pose is read from want.local, which Bounds must have filled.
void Lighting(const RsmNode& n, NodeWant& want, const C3dMatrix& parent, const Light& l, int shade,
              const CGround* ground) {
    C3dMatrix m;
    MatrixMultiply(m, want.local, parent);
    const RsmMesh& mesh = n.mesh;
    const float nodeAlpha = static_cast<float>(n.alpha) * 0.003921569f;
    const auto alpha = static_cast<std::uint32_t>(nodeAlpha * 255);
    const auto lit = [&](const RsmVec3& normal, bool coloured) {
        // Shade types other than 1 and 2 ignore the light: the corner is white with the node's
        // alpha.
        if (shade != 1 && shade != 2) return alpha << 24 | 0xFFFFFFu;
        C3dVector v = m.TransformVector(Point(normal));
        // A zero scale can flatten a normal to zero length. It is then left alone, its dot product
        // is 0 and the corner gets ambient light only.
        if (v.LengthSq() > 0) v = v.Normalized();
        // Surfaces turned away from the light get 0. The constant comes first on purpose of the
        // result: std::max returns its first argument when the other is NaN, which an infinite
        // scale can produce, so the share is then 0 as well.
        const float share = std::max(0.0f, v.Dot(l.dir));
        std::uint32_t c = alpha << 24;
        for (int k = 0; k < 3; ++k) {
            // The sum is capped at 1, then truncated to a byte, with 128 as full scale for a
            // texture vertex that has a colour of its own. Share 1, diffuse 0.5 and ambient 0.25
            // give 0.75, which becomes 191 without such a colour and 96 with one.
            const float f = std::min(1.0f, share * l.diffuse[k] + l.ambient[k]);
            c |= (static_cast<std::uint32_t>(f * (coloured ? 128.0f : 255.0f)) & 0xFF) << (16 - 8 * k);
        }
        return c;
    };
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        const RsmFace& face = mesh.faces[f];
        FaceWant w{};
        float fu = 1, fv = 1;
        // Coordinates are scaled by the part of the texture its picture fills. A node without
        // textures, a null texture or a zero size keeps the factor 1, which also avoids dividing
        // by zero. The face's index wraps round the node's list: index 4 with three textures uses
        // entry 1.
        if (!n.textures.empty()) {
            const C3dTexture* t = n.textures[face.texture % n.textures.size()];
            if (t && t->m_width) fu = static_cast<float>(t->m_imageWidth) / static_cast<float>(t->m_width);
            if (t && t->m_height) fv = static_cast<float>(t->m_imageHeight) / static_cast<float>(t->m_height);
        }
        for (int k = 0; k < 3; ++k) {
            const RsmTexVertex& tv = mesh.texVertices[face.texVertex[k]];
            // Shade type 1 uses one normal for the whole face; otherwise each corner has its own,
            // stored three per face, so corner 2 of face 4 is entry 14.
            const RsmVec3& normal = shade == 1 ? mesh.faceNormals[f] : mesh.cornerNormals[3 * f + static_cast<std::size_t>(k)];
            w.colour[k] = lit(normal, tv.colour != 0);
            w.u[k] = tv.u * fu;
            w.v[k] = tv.v * fv;
            // The ground under the placed vertex.
            std::uint8_t under[3] = {255, 255, 255};
            // Without a ground the colour stays white, and the capped sum below makes every tint
            // 255.
            if (ground) {
                const C3dVector p = m.TransformPoint(Point(mesh.vertices[face.vertex[k]]));
                ground->GetCellColour(p.x, p.z, under);
            }
            // Ground and light are added per channel and capped: 100 from the ground and 191 from
            // the light make 291, stored as 255.
            for (int c = 0; c < 3; ++c)
                w.tint[3 * k + c] = std::min(255, under[c] + static_cast<int>((w.colour[k] >> (16 - 8 * c)) & 0xFF));
        }
        want.faces.push_back(w);
    }
    // Bounds pushed the children in this same order, so index i names the same node in both trees.
    for (std::size_t i = 0; i < n.children.size(); ++i) Lighting(*n.children[i], want.children[i], m, l, shade, ground);
}

// translation(offset) x scale x Y x X x Z x translation(position).
C3dMatrix Placement(const C3dVector& offset, const C3dVector& scale, const C3dVector& degrees, const C3dVector& position) {
    C3dMatrix p;
    // The offset comes first so that scaling and turning happen about the model's anchor point,
    // and the position comes last so that neither affects it. The order of the three turns matters
    // too, as they do not commute.
    p.MakeTranslation(offset.x, offset.y, offset.z);
    p.Scale(scale.x, scale.y, scale.z);
    p.RotateY(Radians(degrees.y));
    p.RotateX(Radians(degrees.x));
    p.RotateZ(Radians(degrees.z));
    p.Translate(position);
    return p;
}

// Gathers mismatches over a whole case. Every one is counted, but only the first four are written
// out, so a wrong matrix does not flood the log.
struct Diff {
    std::ostringstream text;
    int count = 0;
    void Bits(float program, float want, const std::string& what) {
        // Comparing bit patterns tells 0 from -0 and lets identical NaNs match, where == would do
        // the opposite in both cases.
        if (ref::Bits(program) == ref::Bits(want)) return;
        if (count++ < 4) text << what << ": program " << program << ", reference " << want << "\n";
    }
    void Same(bool same, const std::string& what) {
        // The counter moves only on a mismatch, because && stops before the increment when the
        // values agree.
        if (!same && count++ < 4) text << what << "\n";
    }
    void Vector(const C3dVector& p, const C3dVector& w, const std::string& what) {
        Bits(p.x, w.x, what + " x");
        Bits(p.y, w.y, what + " y");
        Bits(p.z, w.z, what + " z");
    }
    void Matrix(const C3dMatrix& p, const C3dMatrix& w, const std::string& what) {
        for (int i = 0; i < 12; ++i) Bits(p.Data()[i], w.Data()[i], what + " [" + std::to_string(i) + "]");
    }
};

// Walks both trees together and extends the path, such as "created/0/1", so a message names its
// node. Faces are compared only when lit is true, since their colours and tints are expected only
// after ApplyLighting.
void CompareNode(const C3dNode& p, const NodeWant& w, bool lit, const std::string& at, Diff& d) {
    d.Matrix(p.m_local, w.local, at + " pose");
    d.Vector(p.m_worldBox.min, w.world.min, at + " world box min");
    d.Vector(p.m_worldBox.max, w.world.max, at + " world box max");
    if (lit) {
        d.Same(p.m_faces.size() == w.faces.size(), at + " face count");
        // A differing count has already been noted; stopping at the shorter list keeps the
        // remaining comparisons within both.
        for (std::size_t f = 0; f < std::min(p.m_faces.size(), w.faces.size()); ++f) {
            const auto& pf = p.m_faces[f];
            const FaceWant& wf = w.faces[f];
            const std::string face = at + " face " + std::to_string(f);
            for (int k = 0; k < 3; ++k) {
                d.Same(pf.colour[k] == wf.colour[k], face + " colour");
                d.Bits(pf.u[k], wf.u[k], face + " u");
                d.Bits(pf.v[k], wf.v[k], face + " v");
            }
            for (int k = 0; k < 9; ++k) d.Same(pf.tint[k] == wf.tint[k], face + " tint");
        }
    }
    d.Same(p.m_children.size() == w.children.size(), at + " child count");
    for (std::size_t i = 0; i < std::min(p.m_children.size(), w.children.size()); ++i)
        CompareNode(*p.m_children[i], w.children[i], lit, at + "/" + std::to_string(i), d);
}

float Degrees(ref::Rng& rng) {
    // The listed angles cover both signs of zero, quarter turns, a full turn and one well past it.
    const float special[] = {0.0f, -0.0f, 90.0f, 180.0f, -90.0f, 360.0f, 45.0f, 1000.0f};
    return rng.Chance(40) ? special[rng.Below(8)] : rng.Quarter(-400, 400);
}

float ScaleOf(ref::Rng& rng) {
    const float special[] = {1.0f, -1.0f, 0.0f, -0.0f, 2.0f, 0.5f, ref::kInf, 1e-30f};
    // The last two values, infinity and 1e-30, can be picked only when the inner 90 chance fails,
    // so they stay rare and most cases keep ordinary numbers.
    return rng.Chance(35) ? special[rng.Below(rng.Chance(90) ? 6 : 8)] : rng.Quarter(-3, 3) + 0.125f;
}

// Builds a random but well-formed model: indices of vertices and texture vertices stay in range,
// while texture indices of faces may run past the node's list to exercise the wrap in Lighting.
RsmWriteModel RandomModel(ref::Rng& rng) {
    RsmWriteModel m;
    m.shadeType = rng.Below(3);
    m.animLength = rng.Below(200);
    m.alpha = static_cast<std::uint8_t>(rng.Chance(50) ? 255 : rng.Below(256));
    m.textures = {"m0.bmp", "m1.bmp", "m2.bmp"};
    const int nodes = 1 + rng.Below(4);
    for (int i = 0; i < nodes; ++i) {
        RsmWriteNode n;
        n.name = "node" + std::to_string(i);
        // A parent is picked among earlier nodes only, so the nodes form one tree under node0
        // without cycles.
        if (i > 0) n.parent = "node" + std::to_string(rng.Below(i));
        for (int t = rng.Below(4); t > 0; --t) n.textures.push_back(rng.Below(3));
        for (float& v : n.offset) v = rng.Chance(50) ? v : rng.Quarter(-2, 2);
        for (float& v : n.position) v = rng.Quarter(-20, 20);
        n.angle = rng.Chance(30) ? 0.0f : 6.283185f * rng.Unit();
        n.axis[0] = rng.Unit() - 0.5f, n.axis[1] = rng.Unit(), n.axis[2] = rng.Unit() - 0.5f;
        for (float& v : n.scale) v = rng.Chance(70) ? 1.0f : rng.Quarter(-2, 2) + 0.25f;
        // A node may have no vertices at all, which leaves its own box at the inverted start
        // values.
        const int vertices = rng.Chance(10) ? 0 : 1 + rng.Below(rng.Chance(20) ? 90 : 12);
        for (int v = 0; v < vertices; ++v)
            n.vertices.push_back({rng.Quarter(-30, 30), rng.Quarter(-30, 30), rng.Quarter(-30, 30)});
        // At least one texture vertex exists, so the faces below have something to draw an index
        // from.
        const int texVertices = 1 + rng.Below(8);
        for (int v = 0; v < texVertices; ++v) {
            RsmWriteNode::TexVertex tv;
            tv.colour = rng.Chance(50) ? 0 : rng.Next();
            tv.u = rng.Unit();
            tv.v = rng.Unit();
            n.texVertices.push_back(tv);
        }
        // Without vertices there can be no faces, as no corner index would be valid.
        const int faces = vertices == 0 ? 0 : rng.Below(rng.Chance(20) ? 150 : 10);
        for (int f = 0; f < faces; ++f) {
            RsmWriteNode::Face face;
            for (int k = 0; k < 3; ++k) {
                face.vertex[k] = static_cast<std::uint16_t>(rng.Below(vertices));
                face.texVertex[k] = static_cast<std::uint16_t>(rng.Below(texVertices));
            }
            face.texture = static_cast<std::uint16_t>(rng.Below(5));
            face.twoSided = rng.Below(2);
            face.smoothGroup = rng.Below(3);
            n.faces.push_back(face);
        }
        // A unit quaternion for a turn of 0.6 radians about y, twice the 0.3 in the sine and
        // cosine. As a key at frame 0 it replaces the axis and angle above in Pose.
        if (rng.Chance(20)) n.rotKeys.push_back({0, {0.0f, std::sin(0.3f), 0.0f, std::cos(0.3f)}});
        if (rng.Chance(20)) n.posKeys.push_back({0, rng.Quarter(-5, 5), 1.0f, -2.0f});
        m.nodes.push_back(n);
    }
    m.mainNode = "node0";
    for (int b = rng.Below(4); b > 0; --b) {
        RsmWriteModel::Box box;
        for (float& v : box.size) v = rng.Quarter(0, 10) + 0.25f;
        for (float& v : box.position) v = rng.Quarter(-10, 10);
        for (float& v : box.rotation) v = Degrees(rng);
        box.flag = rng.Below(2);
        m.boxes.push_back(box);
    }
    return m;
}

TEST(ModelInstanceReference, RandomInstancesArePlacedAndLitAsThePlainRulesDo) {
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    // Textures whose pictures fill all, part or none of them (the fractions the coordinates are scaled by).
    C3dTexture whole(64, 64, 0, nullptr), part(128, 64, 0, nullptr), empty(0, 0, 0, nullptr);
    whole.m_imageWidth = whole.m_imageHeight = 64;
    // These fill 100 of 128 and 37 of 64, giving the factors 0.78125 and 0.578125, both exact in a
    // float.
    part.m_imageWidth = 100;
    part.m_imageHeight = 37;
    C3dTexture* const textures[] = {&whole, &part, &empty, nullptr};
    const ref::RandomGround groundIn = ref::MakeGround(4242, 8, 40, 40);
    const auto groundBytes = WriteGnd(groundIn.g);
    CGndRes groundRes;
    ASSERT_TRUE(groundRes.LoadFromMemory("g.gnd", groundBytes.data(), static_cast<std::uint32_t>(groundBytes.size())));
    CGround ground;
    // The setting is shared by the whole engine, so it is on just while the ground is created and
    // off again before the models are tried.
    GetEngineSettings().isLightmap = 1;
    ground.Create(groundRes, groundIn.light, groundIn.diffuse, groundIn.ambient);
    GetEngineSettings().isLightmap = 0;

    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        // Each seed starts its own generator, so a failing case does not depend on the ones before
        // it.
        ref::Rng rng(seed);
        const RsmWriteModel file = RandomModel(rng);
        const auto bytes = WriteRsm(file);
        CRsmRes model;
        ASSERT_TRUE(model.LoadFromMemory("m.rsm", bytes.data(), static_cast<std::uint32_t>(bytes.size()))) << seed;
        ASSERT_FALSE(model.Nodes().empty());
        // The loaded texture pointers are set aside and replaced by the test's own. This has to
        // happen before the reference and the shape read the model.
        std::vector<std::vector<C3dTexture*>> kept;
        for (const auto& n : model.Nodes()) {
            kept.push_back(n->textures);
            for (C3dTexture*& t : n->textures) t = textures[rng.Below(4)];
        }
        const C3dVector position(rng.Quarter(-200, 200), rng.Quarter(-20, 20), rng.Quarter(-200, 200));
        const C3dVector rotation(Degrees(rng), Degrees(rng), Degrees(rng));
        const C3dVector scale(ScaleOf(rng), ScaleOf(rng), ScaleOf(rng));
        Light light;
        light.dir = C3dVector(rng.Unit() - 0.5f, rng.Unit(), rng.Unit() - 0.5f);
        // Some directions stay unnormalised, so that a light vector of another length is used as
        // it is on both sides.
        if (rng.Chance(70)) light.dir = light.dir.Normalized();
        // Diffuse and ambient together can reach nearly 1.7, so the cap at 1 in Lighting is
        // exercised.
        for (int k = 0; k < 3; ++k) light.diffuse[k] = 1.2f * rng.Unit(), light.ambient[k] = 0.5f * rng.Unit();
        const CGround* under = rng.Chance(60) ? &ground : nullptr;

        // The reference.
        const RsmNode& root = *model.Nodes().front();
        Box modelBox;
        ModelBox(root, C3dMatrix::kIdentity, modelBox);
        // Moves the box's middle in x and z, and its largest y, to the origin. A box with x from 0
        // to 10 and y from -8 to 2 gives offset x -5 and y -2. For a model without vertices, y
        // becomes 100000.
        const C3dVector offset(-(modelBox.min.x + modelBox.max.x) / 2, -modelBox.max.y,
                               -(modelBox.min.z + modelBox.max.z) / 2);
        const C3dMatrix placement = Placement(offset, scale, rotation, position);
        C3dMatrix inverse;
        MatrixInverse(inverse, placement);
        NodeWant nodes = Bounds(root, C3dMatrix::kIdentity, placement);
        Box world;
        C3dVector corners[8];
        // The instance's world box surrounds the placed corners of the whole model's box; it is
        // not the union of the nodes' world boxes.
        for (int i = 0; i < 8; ++i) {
            corners[i] = placement.TransformPoint(Corner(modelBox, i));
            world.Grow(corners[i]);
        }
        // The same scale and turns as the placement but no translation, so each row is the image
        // of one model axis. A zero scale leaves a zero row, which is not normalised; a negative
        // one reverses the axis.
        C3dMatrix axes;
        axes.MakeScale(scale.x, scale.y, scale.z);
        axes.RotateY(Radians(rotation.y));
        axes.RotateX(Radians(rotation.x));
        axes.RotateZ(Radians(rotation.z));
        C3dVector axis[3] = {{axes.m00, axes.m01, axes.m02}, {axes.m10, axes.m11, axes.m12}, {axes.m20, axes.m21, axes.m22}};
        for (C3dVector& a : axis)
            if (a.LengthSq() > 0) a = a.Normalized();
        const C3dVector extent = modelBox.max - modelBox.min;
        // Half sizes stay positive whatever the scale's sign: an extent of 10 at scale -2 gives
        // 10.
        const C3dVector half(std::fabs(extent.x * scale.x) / 2, std::fabs(extent.y * scale.y) / 2,
                             std::fabs(extent.z * scale.z) / 2);
        Lighting(root, nodes, placement, light, model.m_shadeType, under);

        // The program, by a file's instance and by a shape's copy.
        C3dModelShape shape(model);
        // Both ways of making an instance are held to the same reference, so they must also agree
        // with each other.
        for (int road = 0; road < 2; ++road) {
            C3dModelInstance inst;
            // The placement values are set before the instance is made, because its matrices and
            // boxes are checked straight afterwards.
            inst.m_position = position;
            inst.m_rotation = rotation;
            inst.m_scale = scale;
            if (road == 0) {
                inst.CopySourceList(model.VolumeBoxes());
                inst.Create(model);
            } else {
                shape.Make(inst);
            }
            Diff d;
            const std::string at = road == 0 ? "created" : "from the shape";
            d.Vector(inst.m_offset, offset, at + " offset");
            d.Matrix(inst.m_placement, placement, at + " placement");
            d.Matrix(inst.m_inversePlacement, inverse, at + " inverse placement");
            for (int i = 0; i < 8; ++i) d.Vector(inst.m_corners[i], corners[i], at + " corner " + std::to_string(i));
            d.Vector(inst.m_worldBox.min, world.min, at + " world box min");
            d.Vector(inst.m_worldBox.max, world.max, at + " world box max");
            // Corners 0 and 7 are opposite, so their midpoint is the centre even after turning.
            d.Vector(inst.m_box.centre, (corners[0] + corners[7]) * 0.5f, at + " box centre");
            d.Vector(inst.m_box.halfSize, half, at + " box half size");
            for (int i = 0; i < 3; ++i) d.Vector(inst.m_box.axis[i], axis[i], at + " box axis " + std::to_string(i));
            // A new instance is still marked dirty although its matrices are already right;
            // ApplyLighting below is expected to clear the mark.
            d.Same(inst.m_dirty, at + " placement dirty");
            d.Same(inst.m_volumeBoxes.size() == model.VolumeBoxes().size(), at + " volume box count");
            for (std::size_t b = 0; b < std::min(inst.m_volumeBoxes.size(), model.VolumeBoxes().size()); ++b) {
                const RsmVolumeBox& src = model.VolumeBoxes()[b];
                const C3dVolumeBox& v = inst.m_volumeBoxes[b];
                const std::string box = at + " volume box " + std::to_string(b);
                C3dMatrix matrix, boxInverse, toWorld;
                // A volume box turns about X, then Y, then Z, whereas the placement turns about Y
                // first.
                matrix.MakeRotationX(Radians(src.rotation.x));
                matrix.RotateY(Radians(src.rotation.y));
                matrix.RotateZ(Radians(src.rotation.z));
                matrix.Translate(src.position);
                MatrixInverse(boxInverse, matrix);
                // Takes a point from the box's space through the model's to the world, so the
                // stored corners are world positions while matrix and inverse stay relative to the
                // model.
                MatrixMultiply(toWorld, matrix, placement);
                d.Matrix(v.matrix, matrix, box + " matrix");
                d.Matrix(v.inverse, boxInverse, box + " inverse");
                // This corner order goes round each z face and differs from Corner: entry 2 is (+,
                // +, -), where Corner(2) has the smallest x.
                static const int kSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                                 {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
                for (int i = 0; i < 8; ++i) {
                    // The size is used as a half extent: a size of 3 puts corners at -3 and 3.
                    const C3dVector local(kSigns[i][0] > 0 ? src.size.x : -src.size.x,
                                          kSigns[i][1] > 0 ? src.size.y : -src.size.y,
                                          kSigns[i][2] > 0 ? src.size.z : -src.size.z);
                    d.Vector(v.corners[i], toWorld.TransformPoint(local), box + " corner " + std::to_string(i));
                }
                d.Same(v.flag == src.flag, box + " flag");
            }
            CompareNode(*inst.m_root, nodes, false, at, d);

            inst.ApplyLighting(light.dir, light.diffuse, light.ambient, under);
            d.Same(!inst.m_dirty, at + " placement rebuilt for the lighting");
            d.Matrix(inst.m_placement, placement, at + " placement after lighting");
            // Poses and world boxes are compared again along with the faces, so lighting must
            // leave them unchanged.
            CompareNode(*inst.m_root, nodes, true, at + " lit", d);

            // Moved, turned and scaled again: the placement is rebuilt from the same offset.
            const C3dVector position2(rng.Quarter(-90, 90), rng.Quarter(-9, 9), rng.Quarter(-90, 90));
            const C3dVector rotation2(Degrees(rng), Degrees(rng), Degrees(rng));
            const C3dVector scale2(ScaleOf(rng), ScaleOf(rng), ScaleOf(rng));
            // Changing these members does not rebuild anything by itself here; the dirty mark is
            // set by hand before UpdatePlacement. The generator runs on between the two roads, so
            // each is moved differently.
            inst.m_position = position2;
            inst.m_rotation = rotation2;
            inst.m_scale = scale2;
            inst.m_dirty = true;
            inst.UpdatePlacement();
            const C3dMatrix moved = Placement(offset, scale2, rotation2, position2);
            C3dMatrix movedInverse;
            MatrixInverse(movedInverse, moved);
            d.Matrix(inst.m_placement, moved, at + " placement moved");
            d.Matrix(inst.m_inversePlacement, movedInverse, at + " inverse placement moved");
            d.Same(!inst.m_dirty, at + " placement clean");
            // An expectation rather than an assertion, so the remaining seeds still run after a
            // mismatch.
            EXPECT_EQ(d.count, 0) << "seed " << seed << "\n" << d.text.str();
        }
        // The model's own pointers go back before it leaves scope, so it does not end holding
        // textures that live on the test's stack.
        for (std::size_t i = 0; i < kept.size(); ++i) model.Nodes()[i]->textures = kept[i];
    }
}

}  // namespace
