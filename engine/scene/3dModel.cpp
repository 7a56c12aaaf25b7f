/*
 * Builds, places, lights and draws instances of a model kept as a tree of nodes. Create makes the
 * tree from a resource and CreateLike copies a finished one; both end in Place, which derives
 * matrices and boxes from position, rotation and scale. ApplyLighting fills each node's face
 * records with colours, tints and texture coordinates, and Render reads them, so a node has to be
 * lit before it is drawn. Cover tests and the height query use the boxes and corners Place left.
 * Clones share the fixed node data and the mesh but own their pose and face records.
 */
#include "engine/scene/3dModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ground.h"
#include "engine/scene/RsmRes.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneLight.h"

namespace {

constexpr float kInv255 = 0.003921569f;

float Radians(float degrees) { return degrees * kPi * kInv180; }

// Projected vertices of the node being drawn; grows for a larger node, never shrinks.
std::vector<TLVertex>& ProjectedVertices(std::size_t n) {
    // One buffer serves every node. That works because Render finishes reading its own vertices
    // before it goes on to its children, which overwrite them.
    static std::vector<TLVertex> buffer;
    if (buffer.size() < std::max<std::size_t>(n, 5000)) {
        TLVertex blank{};
        blank.specular = kNoFogSpecular;
        buffer.resize(std::max<std::size_t>(n, 5000), blank);
    }
    return buffer;
}

std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

std::uint32_t Channel(std::uint32_t c, int shift) { return (c >> shift) & 0xFF; }

C3dVector ToVector(const RsmVec3& v) { return {v.x, v.y, v.z}; }

// The corners of a box through a matrix, each as TransformPoint gives it; a coordinate's products are made
// once for the four corners that share it.
class BoxCorners {
public:
    // Works out the nine products for the low and the nine for the high coordinates once; a corner
    // is then only additions. Points are row vectors, so x goes with the matrix's first row and
    // the translation is added last.
    BoxCorners(const C3dVector& lo, const C3dVector& hi, const C3dMatrix& m) : m_t{m.t0, m.t1, m.t2} {
        const float x[2] = {lo.x, hi.x}, y[2] = {lo.y, hi.y}, z[2] = {lo.z, hi.z};
        for (int k = 0; k < 2; ++k) {
            m_x[k][0] = x[k] * m.m00, m_x[k][1] = x[k] * m.m01, m_x[k][2] = x[k] * m.m02;
            m_y[k][0] = y[k] * m.m10, m_y[k][1] = y[k] * m.m11, m_y[k][2] = y[k] * m.m12;
            m_z[k][0] = z[k] * m.m20, m_z[k][1] = z[k] * m.m21, m_z[k][2] = z[k] * m.m22;
        }
    }
    // 0: lo, 1: hi, per axis.
    C3dVector At(int x, int y, int z) const {
        return {m_x[x][0] + m_y[y][0] + m_z[z][0] + m_t[0], m_x[x][1] + m_y[y][1] + m_z[z][1] + m_t[1],
                m_x[x][2] + m_y[y][2] + m_z[z][2] + m_t[2]};
    }
    // Corner i: x from bit 0, y from bit 1, z from bit 2.
    C3dVector operator[](int i) const { return At(i & 1, (i >> 1) & 1, (i >> 2) & 1); }

private:
    float m_x[2][3], m_y[2][3], m_z[2][3];
    float m_t[3];
};

// The result is the axis-aligned box around the eight placed corners, so under a rotation it can
// be larger than the placed contents need. Whatever out held before is discarded.
void PlacedBox(const AxisBox& box, const C3dMatrix& placement, AxisBox& out) {
    out = AxisBox();
    const BoxCorners corners(box.min, box.max, placement);
    for (int i = 0; i < 8; ++i) out.Grow(corners[i]);
}

// The three turns of an instance's rotation (degrees), each as RotateY, RotateX and RotateZ make it.
struct Turns {
    C3dMatrix y, x, z;
    // The angles are turned into matrices once, so Place can apply the same turns to a second
    // matrix without computing sines and cosines again.
    explicit Turns(const C3dVector& degrees) {
        y.MakeRotationY(Radians(degrees.y));
        x.MakeRotationX(Radians(degrees.x));
        z.MakeRotationZ(Radians(degrees.z));
    }
    // m.RotateY(..), m.RotateX(..), m.RotateZ(..).
    void Apply(C3dMatrix& m) const {
        C3dMatrix r;
        // The product goes to a separate matrix each time, swapping m and r, so no multiplication
        // writes over its own input. After three steps the result sits in r and is copied back.
        MatrixMultiply(r, m, y);
        MatrixMultiply(m, r, x);
        MatrixMultiply(r, m, z);
        m = r;
    }
};

// Whether a translation times MakeScale(scale) has MakeScale's rows bit for bit: each 1 x s + 0 x 0 + 0 x 0 is s
// and each cross term +0 for finite s other than -0 (which the sum turns into +0). A product's rows come from its
// factors' rows alone, so the turned rows then match too.
bool ScaleRowsExact(const C3dVector& scale) {
    const auto plain = [](float s) { return std::isfinite(s) && !(s == 0 && std::signbit(s)); };
    return plain(scale.x) && plain(scale.y) && plain(scale.z);
}

// placement = translation(offset) x scale x the turns (Y, X, Z) x translation(position), and its inverse;
// turned: the same before the position's translation.
void PlaceBy(C3dMatrix& turned, C3dMatrix& placement, C3dMatrix& inverse, const C3dVector& offset,
             const C3dVector& scale, const Turns& turns, const C3dVector& position) {
    turned.MakeTranslation(offset.x, offset.y, offset.z);
    turned.Scale(scale.x, scale.y, scale.z);
    turns.Apply(turned);
    // Taken before the position is added: Place reads the box axes from turned, while points need
    // the full placement.
    placement = turned;
    placement.Translate(position);
    MatrixInverse(inverse, placement);
}

// The light's share of a normal under m: the turned normal, made of length 1 unless it has none, dotted with
// the light, and not below 0.
float LightShare(const RsmVec3& normal, const C3dMatrix& m, const C3dVector& light) {
    C3dVector n = m.TransformVector(ToVector(normal));
    // A zero normal is left as it is, since dividing by its length would give NaN; its share comes
    // out as 0.
    if (n.LengthSq() > 0) n.Normalize();
    return std::max(0.0f, n.Dot(light));
}

// LightShare of each of count normals into out, four at a time by the same steps where the processor can.
void LightShares(const RsmVec3* normals, std::size_t count, const C3dMatrix& m, const C3dVector& light, float* out) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128 m00 = _mm_set1_ps(m.m00), m01 = _mm_set1_ps(m.m01), m02 = _mm_set1_ps(m.m02);
    const __m128 m10 = _mm_set1_ps(m.m10), m11 = _mm_set1_ps(m.m11), m12 = _mm_set1_ps(m.m12);
    const __m128 m20 = _mm_set1_ps(m.m20), m21 = _mm_set1_ps(m.m21), m22 = _mm_set1_ps(m.m22);
    const __m128 lx = _mm_set1_ps(light.x), ly = _mm_set1_ps(light.y), lz = _mm_set1_ps(light.z);
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const auto dot = [](__m128 x, __m128 y, __m128 z, __m128 a, __m128 b, __m128 c) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, a), _mm_mul_ps(y, b)), _mm_mul_ps(z, c));
    };
    for (; i + 4 <= count; i += 4) {
        const RsmVec3* n = normals + i;
        // Turns four normals into one register per coordinate, so each lane carries one normal
        // through the same arithmetic as LightShare.
        const __m128 x = _mm_setr_ps(n[0].x, n[1].x, n[2].x, n[3].x);
        const __m128 y = _mm_setr_ps(n[0].y, n[1].y, n[2].y, n[3].y);
        const __m128 z = _mm_setr_ps(n[0].z, n[1].z, n[2].z, n[3].z);
        const __m128 tx = dot(x, y, z, m00, m10, m20), ty = dot(x, y, z, m01, m11, m21), tz = dot(x, y, z, m02, m12, m22);
        const __m128 sq = dot(tx, ty, tz, tx, ty, tz);
        const __m128 inv = _mm_div_ps(one, _mm_sqrt_ps(sq));
        // For a zero normal inv is infinite and v times inv is NaN. The mask picks the untouched v
        // in that lane instead, matching the length test in LightShare.
        const __m128 keep = _mm_cmpgt_ps(sq, zero);
        const auto unit = [&](__m128 v) { return _mm_or_ps(_mm_and_ps(keep, _mm_mul_ps(v, inv)), _mm_andnot_ps(keep, v)); };
        // max(d, 0) is d only where d > 0, as std::max(0, d).
        _mm_storeu_ps(out + i, _mm_max_ps(dot(unit(tx), unit(ty), unit(tz), lx, ly, lz), zero));
    }
#endif
    // Handles the up to three normals left over, or all of them where SSE2 is not built in.
    for (; i < count; ++i) out[i] = LightShare(normals[i], m, light);
}

// The lit colours of a light share: each channel trunc(min(1, share x diffuse + ambient) x scale), at the
// scales 128 (for a coloured texture vertex) and 255, with the alpha; by the same steps lane for lane where
// the processor can (a channel keeps the low byte of its truncation either way).
class LitColours {
public:
#if defined(__SSE2__)
    LitColours(const float* diffuse, const float* ambient, std::uint32_t alpha)
        : m_d(_mm_setr_ps(diffuse[2], diffuse[1], diffuse[0], 0)),
          m_a(_mm_setr_ps(ambient[2], ambient[1], ambient[0], 0)),
          m_alphaLane(_mm_setr_epi32(0, 0, 0, static_cast<int>(alpha & 0xFF))) {}
#else
    LitColours(const float* diffuse, const float* ambient, std::uint32_t alpha)
        : m_diffuse(diffuse), m_ambient(ambient), m_alpha(alpha) {}
#endif
    // out[0]: scale 128, out[1]: scale 255.
    void Of(float share, std::uint32_t out[2]) const {
#if defined(__SSE2__)
        // Example: share 0.5, diffuse 0.8 and ambient 0.3 give 0.7, which becomes 89 at scale 128
        // and 178 at scale 255. The fourth lane has neither diffuse nor ambient and stays 0 until
        // the alpha is put in.
        const __m128 k = _mm_min_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(share), m_d), m_a), _mm_set1_ps(1.0f));
        const __m128i bytes = _mm_setr_epi32(0xFF, 0xFF, 0xFF, 0);
        const auto at = [&](float scale) {
            const __m128i ch = _mm_cvttps_epi32(_mm_mul_ps(k, _mm_set1_ps(scale)));
            // Masking has to come before the packing below, because the pack instructions saturate
            // where Argb keeps the low byte. The mask also empties the fourth lane for the alpha.
            return _mm_or_si128(_mm_and_si128(ch, bytes), m_alphaLane);
        };
        // Narrows eight 32-bit lanes to eight bytes: the first four are the colour at scale 128,
        // the next four the colour at 255, which the 4-byte shift brings down.
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(at(128.0f), at(255.0f)), _mm_setzero_si128());
        out[0] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
        out[1] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(packed, 4)));
#else
        const float scales[2] = {128.0f, 255.0f};
        for (int i = 0; i < 2; ++i) {
            std::uint32_t ch[3];
            for (int c = 0; c < 3; ++c)
                ch[c] = static_cast<std::uint32_t>(std::min(1.0f, share * m_diffuse[c] + m_ambient[c]) * scales[i]);
            out[i] = Argb(m_alpha, ch[0], ch[1], ch[2]);
        }
#endif
    }

private:
#if defined(__SSE2__)
    __m128 m_d, m_a;  // blue, green, red lanes: the packed bytes read as ARGB
    __m128i m_alphaLane;
#else
    // Only the pointers are kept, so the caller's arrays must outlive this object.
    const float* m_diffuse;
    const float* m_ambient;
    std::uint32_t m_alpha;
#endif
};

}  // namespace

// The two sides are tested independently, with no else, because the first point put into a fresh
// box has to set both minimum and maximum.
void AxisBox::Grow(const C3dVector& p) {
    if (p.x < min.x) min.x = p.x;
    if (p.y < min.y) min.y = p.y;
    if (p.z < min.z) min.z = p.z;
    if (p.x > max.x) max.x = p.x;
    if (p.y > max.y) max.y = p.y;
    if (p.z > max.z) max.z = p.z;
}

// Sign of the cross product of the edges from point 1. For (0,0), (0,1), (1,0) it is 1 * 1 - 0 * 0
// = 1, so true; swapping the last two points gives -1 and false. Points on one line give false.
bool IsLeftTurn2D(float x1, float y1, float x2, float y2, float x3, float y3) {
    return (x3 - x1) * (y2 - y1) - (x2 - x1) * (y3 - y1) > 0;
}

// Copies names, keys and texture pointers into a block that clones share, but only points at the
// mesh, so the resource's nodes must outlive this node and its clones. Children are built
// recursively with this node as parent.
void C3dNode::Create(const RsmNode& node) {
    m_alpha = static_cast<float>(node.alpha) * kInv255;
    auto fixed = std::make_shared<Fixed>();
    // Names are cut to 127 characters, so FindNode cannot match a longer one.
    fixed->name = node.name.substr(0, 127);
    fixed->textures = node.textures;
    m_mesh = &node.mesh;
    m_faces.assign(node.mesh.faces.size(), FaceRecord());
    fixed->posKeys = node.posKeys;
    // Without position keys the node's fixed position becomes a single key at frame 0, so SetFrame
    // can treat still and animated nodes alike. The rotation below works the same way.
    if (fixed->posKeys.Keys().empty()) fixed->posKeys.AddKey(0, node.position.x, node.position.y, node.position.z);
    fixed->rotKeys = node.rotKeys;
    if (fixed->rotKeys.Keys().empty())
        fixed->rotKeys.AddKey(0, node.rotAxis.x, node.rotAxis.y, node.rotAxis.z, node.rotAngle);
    fixed->scaleKeys.AddKey(0, node.scale.x, node.scale.y, node.scale.z, 1, 0, 0, 0);
    m_fixed = std::move(fixed);
    for (const RsmNode* child : node.children) {
        auto c = std::make_unique<C3dNode>(m_instance);
        c->m_parent = this;
        c->Create(*child);
        m_children.push_back(std::move(c));
    }
}

// The face records get their size but not their contents, so the copy needs its own ApplyLighting.
// The world box is not copied either; CreateLike has Place work it out for the new instance.
std::unique_ptr<C3dNode> C3dNode::Clone(C3dModelInstance* instance) const {
    auto c = std::make_unique<C3dNode>(instance);
    c->m_fixed = m_fixed;
    c->m_mesh = m_mesh;
    c->m_alpha = m_alpha;
    c->m_local = m_local;
    c->m_poseBox = m_poseBox;
    c->m_faces.resize(m_faces.size());
    c->m_children.reserve(m_children.size());
    for (const auto& child : m_children) {
        c->m_children.push_back(child->Clone(instance));
        c->m_children.back()->m_parent = c.get();
    }
    return c;
}

void C3dNode::SetFrame(int frame) {
    C3dMatrix s, r, t, sr;
    m_fixed->scaleKeys.GetMatrix(frame, s);
    m_fixed->rotKeys.GetMatrix(frame, r);
    m_fixed->posKeys.GetMatrix(frame, t);
    // With row vectors this scales a vertex first, then turns it, then moves it. Another order
    // would make the position key scale or turn along with the node.
    MatrixMultiply(sr, s, r);
    MatrixMultiply(m_local, sr, t);
    for (auto& c : m_children) c->SetFrame(frame);
}

void C3dNode::CalcBound(AxisBox& box, const C3dMatrix& parent) const {
    C3dMatrix m;
    MatrixMultiply(m, m_local, parent);
    for (const RsmVec3& v : m_mesh->vertices) box.Grow(m.TransformPoint(ToVector(v)));
    for (const auto& c : m_children) c->CalcBound(box, m);
}

// Grows the box in model space first and then places its eight corners, as Pose followed by
// PlaceBounds does, but without keeping the model-space box.
void C3dNode::UpdateBound(const C3dMatrix& parent, const C3dMatrix& placement) {
    C3dMatrix m;
    MatrixMultiply(m, m_local, parent);
    AxisBox local;
    for (const RsmVec3& v : m_mesh->vertices) local.Grow(m.TransformPoint(ToVector(v)));
    PlacedBox(local, placement, m_worldBox);
    for (auto& c : m_children) c->UpdateBound(m, placement);
}

// Takes the node boxes and the whole model's box from one pass over the vertices. The node boxes
// stay in model space, so moving an instance later needs only PlaceBounds and not the vertices.
void C3dNode::Pose(const C3dMatrix& parent, AxisBox& all) {
    C3dMatrix m;
    MatrixMultiply(m, m_local, parent);
    m_poseBox = AxisBox();
    for (const RsmVec3& v : m_mesh->vertices) {
        const C3dVector p = m.TransformPoint(ToVector(v));
        m_poseBox.Grow(p);
        all.Grow(p);
    }
    for (auto& c : m_children) c->Pose(m, all);
}

void C3dNode::PlaceBounds(const C3dMatrix& placement) {
    PlacedBox(m_poseBox, placement, m_worldBox);
    for (auto& c : m_children) c->PlaceBounds(placement);
}

// Overwrites the mark of every node, so a node the query misses loses a mark set earlier in the
// frame.
void C3dNode::TestCover(const CRayQuery& query) {
    m_cover = query.HitsBox(m_worldBox.min, m_worldBox.max);
    for (auto& c : m_children) c->TestCover(query);
}

void C3dNode::SetCover() {
    m_cover = true;
    for (auto& c : m_children) c->SetCover();
}

// Searches depth first with a node before its children, so among equal names the first in that
// order is returned.
C3dNode* C3dNode::FindNode(const char* name) {
    if (m_fixed->name == name) return this;
    for (auto& c : m_children)
        if (C3dNode* found = c->FindNode(name)) return found;
    return nullptr;
}

// Bakes light into the face records, which keep their values until the next call. The normals are
// turned by the pose and placement of this moment, so a later SetFrame or rotation shows in the
// colours only after lighting again.
void C3dNode::ApplyLighting(const C3dMatrix& parent, const C3dVector& light, const float* diffuse,
                            const float* ambient, int shadeType, const CGround* ground) {
    C3dMatrix m;
    MatrixMultiply(m, m_local, parent);
    const RsmMesh& mesh = *m_mesh;
    const std::uint32_t alpha = static_cast<std::uint32_t>(m_alpha * 255);
    const bool byFace = shadeType == 1, byCorner = shadeType == 2;
    // The ground's colour under each placed vertex, looked up once a vertex however many faces share it
    // (the matrix already holds the instance's position); three bytes a vertex, on the stack for a small node.
    std::uint8_t small[3 * 64];
    std::vector<std::uint8_t> large;
    // Points at the stack buffer for up to 64 vertices and at the vector beyond that. It is filled
    // only with a ground, and without one the tint code below does not read it.
    std::uint8_t* under = small;
    if (ground) {
        if (mesh.vertices.size() > 64) {
            large.resize(mesh.vertices.size() * 3);
            under = large.data();
        }
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const C3dVector p = m.TransformPoint(ToVector(mesh.vertices[i]));
            ground->GetCellColour(p.x, p.z, &under[3 * i]);
        }
    }
    static const std::uint8_t kWhite[3] = {255, 255, 255};
    const LitColours lit(diffuse, ambient, alpha);
    // The light's shares of the normals of a run of faces (by face or by corner), made together before the run's
    // records: a normal's share does not hang on the others'.
    constexpr std::size_t kRun = 64;
    float shares[3 * kRun];
    // The texture coordinate scales of the last texture index (faces come by texture).
    std::uint32_t lastTexture = 0x10000;
    float fu = 1, fv = 1;
    const std::size_t faceCount = mesh.faces.size();
    for (std::size_t first = 0; first < faceCount; first += kRun) {
        const std::size_t end = std::min(faceCount, first + kRun);
        if (byFace) LightShares(&mesh.faceNormals[first], end - first, m, light, shares);
        else if (byCorner) LightShares(&mesh.cornerNormals[3 * first], 3 * (end - first), m, light, shares);
        for (std::size_t f = first; f < end; ++f) {
            const RsmFace& face = mesh.faces[f];
            FaceRecord& rec = m_faces[f];
            if (face.texture != lastTexture) {
                lastTexture = face.texture;
                const std::vector<C3dTexture*>& textures = m_fixed->textures;
                const C3dTexture* t = textures.empty() ? nullptr : textures[face.texture % textures.size()];
                // The picture may fill only part of its texture. A picture 96 wide in a texture
                // 128 wide gives 0.75, so a u of 1 ends at the picture's edge and not in the
                // padding. With no texture or a zero width the coordinate stays unscaled.
                fu = t && t->m_width ? static_cast<float>(t->m_imageWidth) / static_cast<float>(t->m_width) : 1;
                fv = t && t->m_height ? static_cast<float>(t->m_imageHeight) / static_cast<float>(t->m_height) : 1;
            }
            // Colours at scales 128 and 255; shading by face normal: one light share for the three corners.
            std::uint32_t colours[2] = {Argb(alpha, 255, 255, 255), Argb(alpha, 255, 255, 255)};
            if (byFace) lit.Of(shares[f - first], colours);
            for (int k = 0; k < 3; ++k) {
                const RsmTexVertex& tv = mesh.texVertices[face.texVertex[k]];
                if (byCorner) lit.Of(shares[3 * (f - first) + static_cast<std::size_t>(k)], colours);
                // A texture vertex with a colour of its own takes the version at scale 128, the
                // others the one at 255.
                const std::uint32_t colour = colours[tv.colour != 0 ? 0 : 1];
                rec.colour[k] = colour;
                rec.u[k] = tv.u * fu;
                rec.v[k] = tv.v * fv;
                // The ground tint.
                const std::uint8_t* g = ground ? &under[3 * static_cast<std::size_t>(face.vertex[k])] : kWhite;
                for (int c = 0; c < 3; ++c)
                    rec.tint[3 * k + c] =
                        std::min(255, static_cast<int>(g[c]) + static_cast<int>(Channel(colour, 16 - 8 * c)));
            }
        }
    }
    for (auto& c : m_children) c->ApplyLighting(m, light, diffuse, ambient, shadeType, ground);
}

// Projects the node's vertices, then writes the visible faces as separate triangles with one
// primitive for each run of equal texture. The parent matrix already includes the view, so w takes
// vertices from node space to view space.
void C3dNode::Render(const C3dMatrix& parent, bool mirrored, bool clip) {
    C3dMatrix w;
    MatrixMultiply(w, m_local, parent);
    CRenderer& r = *g_renderer;
    const float* light = CurrentLightColour();
    const RsmMesh& mesh = *m_mesh;
    std::vector<TLVertex>& projected = ProjectedVertices(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) r.ProjectVertex(ToVector(mesh.vertices[i]), w, projected[i]);
    const int faceCount = static_cast<int>(mesh.faces.size());
    // Room for every face being visible. Skipped faces leave no gaps, because used moves on only
    // when a corner is written.
    TLVertex* out = faceCount ? r.AllocVertices(faceCount * 3) : nullptr;
    const float width = static_cast<float>(r.GetWidth()), height = static_cast<float>(r.GetHeight());
    const DeviceRect& guard = r.m_guard;
    const std::uint32_t instanceAlpha = m_instance->m_alpha;
    int used = 0;
    for (int first = 0; first < faceCount;) {
        const std::uint16_t texture = mesh.faces[static_cast<std::size_t>(first)].texture;
        // Only neighbouring faces are joined, so the number of primitives depends on the faces
        // being ordered by texture.
        int last = first;
        while (last < faceCount && mesh.faces[static_cast<std::size_t>(last)].texture == texture) ++last;
        const int runStart = used;
        for (int f = first; f < last; ++f) {
            const RsmFace& face = mesh.faces[static_cast<std::size_t>(f)];
            const TLVertex& a = projected[face.vertex[0]];
            const TLVertex& b = projected[face.vertex[1]];
            const TLVertex& c = projected[face.vertex[2]];
            if (clip) {
                const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
                const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
                // Drops a face whose bounding rectangle lies wholly off the screen. Written as a
                // negated test, it also drops faces whose coordinates are NaN.
                if (!(minX < width && maxX >= 0 && minY < height && maxY >= 0)) continue;
                // In this mode a face must also lie strictly inside the guard rectangle; one that
                // reaches its edge is left out whole, not cut.
                if (g_sceneLight.isVoodoo &&
                    !(static_cast<float>(guard.left) < minX && static_cast<float>(guard.top) < minY &&
                      maxX < static_cast<float>(guard.right) && maxY < static_cast<float>(guard.bottom)))
                    continue;
            }
            // Compares the two halves of a cross product to find the winding on the screen. A
            // mirroring scale reverses every winding, so the test is turned round for it;
            // two-sided faces pass either way.
            const bool ccw = (c.x - a.x) * (b.y - a.y) > (b.x - a.x) * (c.y - a.y);
            if (!(ccw != mirrored || face.twoSided)) continue;
            const FaceRecord& rec = m_faces[static_cast<std::size_t>(f)];
            const int* tint = rec.tint;
            for (int k = 0; k < 3; ++k) {
                TLVertex& v = out[used++];
                // Copies the whole projected vertex first and then sets what belongs to the
                // corner. Faces that share a vertex can differ in texture coordinates and colour,
                // so these cannot be stored in the shared buffer.
                v = projected[face.vertex[k]];
                v.tu = rec.u[k];
                v.tv = rec.v[k];
                const std::uint32_t col = rec.colour[k];
                const auto lit = [&](std::uint32_t ch, int i) { return static_cast<std::uint32_t>(static_cast<float>(ch) * light[i]); };
                // The order of the cases matters: with the map light colour on, neither the cover
                // mark nor the ground tint has an effect, and a covered node is drawn at alpha
                // 0x80 without light or tint.
                if (g_sceneLight.useMapLightColour)
                    v.diffuse = Argb(instanceAlpha, lit(Channel(col, 16), 0), lit(Channel(col, 8), 1), lit(Channel(col, 0), 2));
                else if (m_cover)
                    v.diffuse = Argb(0x80, Channel(col, 16), Channel(col, 8), Channel(col, 0));
                else if (g_sceneLight.groundTint)
                    v.diffuse = Argb(instanceAlpha, lit(static_cast<std::uint32_t>(tint[3 * k]), 0),
                                     lit(static_cast<std::uint32_t>(tint[3 * k + 1]), 1),
                                     lit(static_cast<std::uint32_t>(tint[3 * k + 2]), 2));
                else
                    v.diffuse = Argb(instanceAlpha, lit(Channel(col, 16), 0), lit(Channel(col, 8), 1), lit(Channel(col, 0), 2));
            }
        }
        // A run with all its faces skipped makes no primitive.
        if (used > runStart) {
            const std::vector<C3dTexture*>& textures = m_fixed->textures;
            // The remainder keeps an index past the end of the list within it, as ApplyLighting
            // does, so both pick the same texture for a face.
            C3dTexture* t = textures.empty() ? nullptr : textures[texture % textures.size()];
            CRenderPrimitive* p = r.AllocPrimitive();
            p->SetVertexList(out + runStart, used - runStart);
            p->m_texture = t;
            p->m_primitiveType = PRIM_TRIANGLELIST;
            const bool blended = instanceAlpha != 255 || (t && t->m_format == TF_4444);
            r.AddPrimitive(p, blended ? static_cast<std::uint32_t>(RF_BLENDED) : 0u);
        }
        first = last;
    }
    // The mark lasts for one drawing, so the cover tests must run again before each Render for the
    // node to stay see-through.
    m_cover = false;
    // The children come last because they reuse the projection buffer, and w becomes their parent
    // matrix.
    for (auto& c : m_children) c->Render(w, mirrored, clip);
}

void C3dModelInstance::Clear() {
    m_root.reset();
    m_volumeBoxes.clear();
}

// Appends to the list and sets no matrices. It has to run before Create, which makes the matrices
// and has Place work out the corners.
void C3dModelInstance::CopySourceList(const std::vector<RsmVolumeBox>& boxes) {
    for (const RsmVolumeBox& b : boxes) {
        C3dVolumeBox v;
        v.size = b.size;
        v.position = b.position;
        v.rotation = b.rotation;
        v.flag = b.flag;
        m_volumeBoxes.push_back(v);
    }
}

// A model without nodes leaves the instance unchanged. Otherwise the order counts: SetFrame gives
// the local matrices Pose needs, Pose gives the model box, and Place derives everything else from
// it.
void C3dModelInstance::Create(const CRsmRes& model) {
    if (model.Nodes().empty()) return;
    m_root = std::make_unique<C3dNode>(this);
    m_shadeType = model.m_shadeType;
    m_animLength = model.m_animLength;
    m_root->Create(*model.Nodes().front());
    m_root->SetFrame(0);
    m_modelBox = AxisBox();
    m_root->Pose(C3dMatrix::kIdentity, m_modelBox);
    for (C3dVolumeBox& v : m_volumeBoxes) {
        // Here the turns go X, Y, Z, unlike the instance's own Y, X, Z. The translation follows so
        // that the box turns about its own centre.
        v.matrix.MakeRotationX(Radians(v.rotation.x));
        v.matrix.RotateY(Radians(v.rotation.y));
        v.matrix.RotateZ(Radians(v.rotation.z));
        v.matrix.Translate(v.position);
        MatrixInverse(v.inverse, v.matrix);
    }
    Place();
}

// Copies the finished pose box and volume boxes, so no vertex is visited again. Place then
// replaces what depends on this instance's own position, rotation and scale.
void C3dModelInstance::CreateLike(const C3dModelInstance& model) {
    if (!model.m_root) return;
    m_root = model.m_root->Clone(this);
    m_shadeType = model.m_shadeType;
    m_animLength = model.m_animLength;
    m_modelBox = model.m_modelBox;
    m_volumeBoxes = model.m_volumeBoxes;
    Place();
}

// Needs a root node and a current m_modelBox. It reads position, rotation and scale as they are
// now, so it has to run again after a change that the boxes should follow.
void C3dModelInstance::Place() {
    const AxisBox& box = m_modelBox;
    // Centres the model in x and z and brings its largest y to 0. A box with x from 2 to 6 and y
    // from -10 to 4 gets an offset of -4 in both, leaving x from -2 to 2 and y from -14 to 0.
    m_offset = {-(box.min.x + box.max.x) / 2, -box.max.y, -(box.min.z + box.max.z) / 2};
    const Turns turns(m_rotation);
    // The turned scale is kept: its axes are those of MakeScale turned alike when the scale is plain (see
    // ScaleRowsExact).
    C3dMatrix turned;
    PlaceBy(turned, m_placement, m_inversePlacement, m_offset, m_scale, turns, m_position);
    m_worldBox = AxisBox();
    const BoxCorners corners(box.min, box.max, m_placement);
    for (int i = 0; i < 8; ++i) {
        m_corners[i] = corners[i];
        m_worldBox.Grow(m_corners[i]);
    }
    // A node whose pose box is the model's gets the box just grown: PlacedBox grows it from the same corners.
    if (std::memcmp(&m_root->m_poseBox, &box, sizeof box) == 0) {
        m_root->m_worldBox = m_worldBox;
        for (auto& c : m_root->m_children) c->PlaceBounds(m_placement);
    } else {
        m_root->PlaceBounds(m_placement);
    }
    // Corners 0 and 7 are the all-low and the all-high one. The placement keeps midpoints, so
    // halfway between them is the centre of the turned box.
    m_box.centre = (m_corners[0] + m_corners[7]) * 0.5f;
    const C3dVector extent = box.max - box.min;
    // The absolute value keeps the sizes positive under a mirroring scale; the directions are held
    // by the axes.
    m_box.halfSize = {std::fabs(extent.x * m_scale.x) / 2, std::fabs(extent.y * m_scale.y) / 2,
                      std::fabs(extent.z * m_scale.z) / 2};
    C3dMatrix axes = turned;
    if (!ScaleRowsExact(m_scale)) {
        axes.MakeScale(m_scale.x, m_scale.y, m_scale.z);
        turns.Apply(axes);
    }
    const C3dVector rows[3] = {{axes.m00, axes.m01, axes.m02}, {axes.m10, axes.m11, axes.m12}, {axes.m20, axes.m21, axes.m22}};
    // A zero scale gives a row of length 0, which is kept as it is because it cannot be
    // normalised.
    for (int i = 0; i < 3; ++i) m_box.axis[i] = rows[i].LengthSq() > 0 ? rows[i].Normalized() : rows[i];

    // Runs round the four corners at low z and then the four at high z. GetVolumeBoxHeight's
    // triangle table relies on this numbering, which differs from the bit order of BoxCorners.
    static const int kSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                     {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (C3dVolumeBox& v : m_volumeBoxes) {
        C3dMatrix toWorld;
        // The corners go straight from box space to world space, so the height query needs no
        // transform of its own.
        MatrixMultiply(toWorld, v.matrix, m_placement);
        const BoxCorners boxCorners(v.size * -1.0f, v.size * 1.0f, toWorld);
        for (int i = 0; i < 8; ++i)
            v.corners[i] = boxCorners.At(kSigns[i][0] > 0, kSigns[i][1] > 0, kSigns[i][2] > 0);
    }
    m_dirty = true;
}

// Refreshes only the placement and its inverse, with the offset Place found. World boxes, m_box
// and the volume corners keep their old values.
void C3dModelInstance::UpdatePlacement() {
    C3dMatrix turned;
    PlaceBy(turned, m_placement, m_inversePlacement, m_offset, m_scale, Turns(m_rotation), m_position);
    m_dirty = false;
}

// Poses the nodes only: the pose boxes and the face records are not rebuilt here, so bounds and
// lighting still belong to the earlier pose.
void C3dModelInstance::SetFrame(int frame) {
    if (m_root) m_root->SetFrame(frame);
    m_dirty = true;
}

// Shows the current time first and then advances it by 100 times the speed. At speed 1 and length
// 250, type 2 shows 0, 100, 200 and then 300 % 250 = 50, while type 1 stays at 200 because 300 is
// not below the length. Other types stand still.
void C3dModelInstance::UpdateAnimation() {
    const int step = static_cast<int>(static_cast<float>(m_animTime) + m_animSpeed * 100);
    if (m_animType == 2) {
        SetFrame(m_animTime);
        // A length of 0 would make the remainder below divide by zero.
        if (m_animLength == 0) m_animLength = 1;
        m_animTime = step;
        if (m_animTime >= m_animLength) m_animTime %= m_animLength;
    } else if (m_animType == 1) {
        SetFrame(m_animTime);
        if (step < m_animLength) m_animTime = step;
    }
}

void C3dModelInstance::Render(const C3dMatrix& view, bool clip) {
    if (!g_renderer || !m_root) return;
    if (m_dirty) UpdatePlacement();
    C3dMatrix pv;
    MatrixMultiply(pv, m_placement, view);
    m_root->Render(pv, IsMirrored(), clip);
    // The alpha changes after the drawing, so a new value shows in the next frame. While covered
    // it falls by 5 a frame, from 255 to 90 in 33 frames, and it climbs back at the same rate. The
    // covered mark is cleared, so it must be set again for each frame.
    if (m_covered == 1) {
        if (m_alpha > 90) m_alpha = static_cast<std::uint8_t>(m_alpha - 5);
    } else if (m_alpha < 255) {
        m_alpha = static_cast<std::uint8_t>(m_alpha + 5);
    }
    m_covered = 0;
}

void C3dModelInstance::ApplyLighting(const C3dVector& lightDir, const float* diffuse, const float* ambient,
                                     const CGround* ground) {
    if (!m_root) return;
    // The tint is looked up at world positions, so a placement out of date would read the ground
    // colour of the wrong cell.
    if (m_dirty) UpdatePlacement();
    m_root->ApplyLighting(m_placement, lightDir, diffuse, ambient, m_shadeType, ground);
}

// The volume boxes have to be in the list before Create, which prepares the matrices of those it
// finds there.
C3dModelShape::C3dModelShape(const CRsmRes& model) {
    m_model.CopySourceList(model.VolumeBoxes());
    m_model.Create(model);
}

namespace {

// Expects the point in the box's own space, centred on the box, where size is half the extent. A
// point on the surface counts as inside.
bool Inside(const C3dVolumeBox& b, const C3dVector& q) {
    return std::fabs(q.x) <= b.size.x && std::fabs(q.y) <= b.size.y && std::fabs(q.z) <= b.size.z;
}

}  // namespace

bool C3dModelInstance::IsPointInVolumeBox(const C3dVector& point) {
    if (m_dirty) UpdatePlacement();
    // Goes from world to model space once, then into each box's space with that box's inverse. The
    // tests there are plain comparisons, however the instance is turned or scaled.
    const C3dVector p = m_inversePlacement.TransformPoint(point);
    for (const C3dVolumeBox& b : m_volumeBoxes)
        if (Inside(b, b.inverse.TransformPoint(p))) return true;
    return false;
}

// Moves the point just outside the first box that holds it and stops there; later boxes are not
// tried. A point in no box is left unchanged.
void C3dModelInstance::PushOutOfVolumeBox(C3dVector& point) {
    if (m_dirty) UpdatePlacement();
    const C3dVector p = m_inversePlacement.TransformPoint(point);
    for (const C3dVolumeBox& b : m_volumeBoxes) {
        C3dVector q = b.inverse.TransformPoint(p);
        if (!Inside(b, q)) continue;
        if (b.flag != 0) {
            // A flagged box lifts the point half a unit past its low-y face, and below only the
            // world y is taken over, so the point keeps its x and z.
            q.y = -b.size.y - 0.5f;
        } else if (b.size.x - std::fabs(q.x) >= b.size.z - std::fabs(q.z)) {
            q.z = q.z >= 0 ? b.size.z + 0.5f : -b.size.z - 0.5f;
        } else {
            q.x = q.x >= 0 ? b.size.x + 0.5f : -b.size.x - 0.5f;
        }
        const C3dVector out = m_placement.TransformPoint(b.matrix.TransformPoint(q));
        if (b.flag != 0) point.y = out.y;
        else point = out;
        return;
    }
}

// The height is both input and output: the caller sets a starting value, and a surface replaces it
// only with a smaller y.
void C3dModelInstance::GetVolumeBoxHeight(const C3dVector& p, float& height) {
    if (m_dirty) UpdatePlacement();
    static const int kTriangles[12][3] = {{0, 1, 2}, {2, 3, 0}, {5, 4, 7}, {7, 6, 5}, {1, 5, 6}, {6, 2, 1},
                                          {4, 0, 3}, {3, 7, 4}, {4, 5, 1}, {1, 0, 4}, {3, 2, 6}, {6, 7, 3}};
    const bool mirrored = IsMirrored();
    const auto side = [&](const C3dVector& a, const C3dVector& b) {
        // Seen along y, the point must lie on the same side of all three edges. This also sorts
        // out the winding: for an upright box the triangles at low y pass and those at high y
        // fail.
        return (b.z - a.z) * (p.x - a.x) - (b.x - a.x) * (p.z - a.z) > 0;
    };
    for (const C3dVolumeBox& b : m_volumeBoxes) {
        for (const auto& t : kTriangles) {
            const C3dVector& k0 = b.corners[t[0]];
            // A mirroring placement reverses the winding of the corners, so two of them trade
            // places to keep the same faces passing.
            const C3dVector& k1 = b.corners[mirrored ? t[2] : t[1]];
            const C3dVector& k2 = b.corners[mirrored ? t[1] : t[2]];
            if (!(side(k0, k1) && side(k1, k2) && side(k2, k0))) continue;
            const C3dVector n = (k1 - k0).Cross(k2 - k0);
            // The normal of a vertical triangle has no y part, and the plane equation below
            // divides by it.
            if (n.y == 0) continue;
            // Solves the triangle's plane for y at the point's x and z. With k0 = (0, 4, 0), n =
            // (1, -2, 0) and p.x = 2 the height is 4 - 2 / -2 = 5.
            const float h = k0.y - (n.x * (p.x - k0.x) + n.z * (p.z - k0.z)) / n.y;
            // Ignores surfaces whose y is smaller than the point's by 1 or more, and keeps the
            // smallest y among the rest.
            if (h > p.y - 1 && h < height) height = h;
        }
    }
}

// Tests the oriented box of the whole instance and marks all its nodes or none. A miss leaves
// earlier marks alone, unlike the test by nodes below.
void C3dModelInstance::CheckCover(const C3dRay& segment) {
    if (m_coverTest && m_root && IntersectSegmentBox(segment, m_box)) m_root->SetCover();
}

// Tests each node's own world box, so only the parts of a model that the query hits are marked.
void C3dModelInstance::CheckCoverByNodes(const CRayQuery& query) {
    if (m_root) m_root->TestCover(query);
}
