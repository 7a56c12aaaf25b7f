/*
 * Draws a sky that follows the eye, either as an animated model (CSky) or as a slowly turning box
 * of textured quads (CSkyBox). Both then add one haze band and a lens flare. Apart from the model,
 * everything is projected first, made into a screen quad by Quad and handed to g_renderer; while
 * that is null, nothing is drawn. CLensFlare needs Place before Draw, because Place works out the
 * positions and sizes Draw reads. IsPointInViewVolume stands apart and uses none of this state.
 */
#include "engine/scene/Sky.h"

#include <cmath>
#include <cstdio>

#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "engine/scene/3dModel.h"
#include "engine/scene/RsmRes.h"
#include "res/core/ResMgr.h"

namespace {

// The texture number goes into a file name, the distance runs along the line Place lays out, and
// the colours are 0 to 1.
struct FlareRow {
    int texture;
    float distance, size, red, green, blue;
};

// Positive distances lie towards the sun and negative ones away from it; the row with 0 sits on
// the line's starting point.
constexpr FlareRow kFlareTable[CLensFlare::kElements] = {
    {2, 181.8f, 0.45f, 0, 0, 1},   {1, 98.1f, 0.3f, 0, 1, 0},     {1, 95.4f, 0.67f, 1, 0, 0},
    {1, 92.7f, 0.06f, 0.6f, 0, 0}, {3, 90.0f, 0.15f, 0.4f, 0, 0}, {1, 4.5f, 0.7f, 0.3f, 0, 0},
    {3, 1.8f, 0.07f, 0.3f, 0, 0},  {0, 0.0f, 0.06f, 0.3f, 0, 0},  {4, -2.25f, 0.15f, 0.5f, 0, 0},
    {4, -3.6f, 0.03f, 0.6f, 0, 0}, {4, -5.4f, 0.06f, 0.4f, 0, 0}, {4, -90.0f, 0.04f, 0.2f, 0, 0},
};

// The screen size of a flare element per unit of its size.
constexpr float kFlarePixels = 290.0f;
// The sky model sits this far above the eye.
constexpr float kSkyRise = 1200.0f;

// Truncates, so 0.3 gives 76 (76.5 cut). The mask keeps a channel out of its neighbours' bits but
// does not clamp: 2.0 would give 254.
std::uint32_t Channel(float c) { return static_cast<std::uint32_t>(c * 255.0f) & 0xFFu; }

// The length check avoids dividing by zero when two points coincide.
C3dVector Unit(const C3dVector& v) {
    const float length = v.Length();
    return length > 0 ? v * (1.0f / length) : C3dVector{};
}

// p turned about the vertical axis by degrees, then moved to the eye.
C3dVector TurnAndPlace(const C3dVector& p, float degrees, const C3dVector& eye) {
    C3dMatrix turn;
    turn.MakeRotationY(degrees * kPi / 180.0f);
    return turn.TransformPoint(p) + eye;
}

// A screen quad from four projected corners in strip order.
CRenderPrimitive* Quad(const TLVertex& a, const TLVertex& b, const TLVertex& c, const TLVertex& d) {
    // Only the corners are filled in here; the caller sets the texture, and any blend factors it
    // needs, before AddPrimitive.
    CRenderPrimitive* q = g_renderer->AllocQuad();
    q->m_quad[0] = a;
    q->m_quad[1] = b;
    q->m_quad[2] = c;
    q->m_quad[3] = d;
    for (TLVertex& v : q->m_quad) v.specular = kNoFogSpecular;
    return q;
}

// The band between two projected points: transparent at the first one's height, opaque white at the second's.
void DrawHaze(const TLVertex& top, const TLVertex& bottom, std::uint32_t flags) {
    // The two points are opposite corners of an upright screen rectangle: (100, 50) and (500, 300)
    // give b = (500, 50) and c = (100, 300). Each borrowed corner keeps the depth of the point it
    // was copied from.
    TLVertex a = top, b = top, c = bottom, d = bottom;
    b.x = bottom.x;
    c.x = top.x;
    a.diffuse = b.diffuse = 0x00FFFFFF;
    c.diffuse = d.diffuse = 0xFFFFFFFF;
    CRenderPrimitive* q = Quad(a, b, c, d);
    q->m_texture = nullptr;
    q->m_srcBlend = BLEND_SRCALPHA;
    q->m_destBlend = BLEND_INVSRCALPHA;
    g_renderer->AddPrimitive(q, flags);
}

// Turning by the heading, not by the box's own angle, makes the band follow the view.
void ProjectHaze(const C3dMatrix& view, const C3dVector& eye, float heading, const C3dVector& from,
                 const C3dVector& to, TLVertex& top, TLVertex& bottom) {
    g_renderer->ProjectVertex(TurnAndPlace(from, heading, eye), view, top);
    g_renderer->ProjectVertex(TurnAndPlace(to, heading, eye), view, bottom);
}

}  // namespace

CLensFlare::CLensFlare() {
    for (int i = 0; i < kElements; ++i) {
        const FlareRow& row = kFlareTable[i];
        m_elements[i] = {row.texture, row.distance, row.size, row.red, row.green, row.blue, {}, 0.0f};
        // Opaque alpha, then red, green and blue: the first row's pure blue becomes 0xFF0000FF.
        m_colours[i] = 0xFF000000u | Channel(row.red) << 16 | Channel(row.green) << 8 | Channel(row.blue);
    }
}

void CLensFlare::Place(const C3dVector& eye, const C3dVector& target) {
    // Only x and z follow the eye; the sun's height is absolute.
    m_sun = {m_sunDirection.x + eye.x, m_sunDirection.y, m_sunDirection.z + eye.z};
    const C3dVector v = Unit(target - eye);
    const C3dVector d = Unit(m_sun - target);
    const C3dVector q = eye + v * 1.01f;
    // Equals the square root of 2(x² + y²) of the view direction: 1.414 looking along x, and 0
    // looking along z, where every element shrinks to nothing.
    const float k = std::sqrt((v.x + v.y) * (v.x + v.y) + (v.x - v.y) * (v.x - v.y));
    for (Element& e : m_elements) {
        e.position = q + d * e.distance;
        e.scaledSize = k * e.size;
    }
}

void CLensFlare::Draw(const C3dMatrix& view, const C3dVector& eye, const C3dVector& target) {
    if (!g_renderer) return;
    const C3dVector look = Unit(target - eye);
    for (int i = 0; i < kElements; ++i) {
        const Element& e = m_elements[i];
        if (look.Dot(Unit(e.position)) >= 0) continue;
        TLVertex centre{};
        g_renderer->ProjectVertex(e.position, view, centre);
        // This is half a side: size 0.45 with k = 1.414 gives about 184.6, so a quad some 369
        // wide.
        const float half = e.scaledSize * kFlarePixels;
        TLVertex corner = centre;
        corner.diffuse = m_colours[i];
        TLVertex a = corner, b = corner, c = corner, d = corner;
        a.x = c.x = centre.x - half;
        b.x = d.x = centre.x + half;
        a.y = b.y = centre.y - half;
        c.y = d.y = centre.y + half;
        a.tu = c.tu = 0;
        b.tu = d.tu = 1;
        a.tv = b.tv = 0;
        c.tv = d.tv = 1;
        std::snprintf(m_textureName, sizeof m_textureName, "effect\\flare%d.bmp", e.texture);
        CRenderPrimitive* q = Quad(a, b, c, d);
        q->m_texture = g_texMgr.GetTexture(m_textureName, false);
        // One plus one adds the colours, so black texels leave the scene unchanged and the order
        // of overlapping elements hardly matters.
        q->m_srcBlend = BLEND_ONE;
        q->m_destBlend = BLEND_ONE;
        g_renderer->AddPrimitive(q, RF_BLENDED | RF_CUSTOM);
    }
}

CSky::CSky() : m_model(CResMgr::GetInstance()->Get("skybox.rsm")) {
    // Without the model m_instance stays null, and Draw still shows the haze and the flare.
    const CRsmRes* model = m_model.As<CRsmRes>();
    if (!model) return;
    m_instance = std::make_unique<C3dModelInstance>();
    m_instance->m_rotation = {0, 0, 0};
    m_instance->m_scale = {30, 30, 30};
    m_instance->m_animSpeed = 1.0f / 30.0f;
    m_instance->m_dirty = true;
    m_instance->Create(*model);
    const float white[3] = {1, 1, 1};
    m_instance->ApplyLighting(C3dVector{0, 1, 0}, white, white, nullptr);
    m_instance->SetFrame(0);
}

CSky::~CSky() { Release(); }

// Can be called repeatedly. Only the constructor makes an instance, so later draws go without the
// model.
void CSky::Release() { m_instance.reset(); }

void CSky::Draw(const C3dMatrix& view, const C3dVector& eye, float heading, const C3dVector& flareEye,
                const C3dVector& flareTarget) {
    if (!g_renderer) return;
    if (m_instance) {
        // Moved with the eye on every draw, so the viewer never gets nearer to the sky.
        m_instance->m_position = {eye.x, eye.y + kSkyRise, eye.z};
        m_instance->m_dirty = true;
        m_instance->UpdateAnimation();
        m_instance->Render(view, false);
    }
    TLVertex top{}, bottom{};
    ProjectHaze(view, eye, heading, {-1250, -250, 1240}, {1250, 100, 1250}, top, bottom);
    DrawHaze(top, bottom, RF_BLENDED | RF_CUSTOM);
    m_flare.Place(flareEye, flareTarget);
    m_flare.Draw(view, flareEye, flareTarget);
}

// The bits of a corner's index choose its side: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
// (binary 101) is (1250, -450, 1250). The corner lists in Draw rely on this numbering. Points 8
// and 9 are the haze's two ends.
CSkyBox::CSkyBox() {
    for (int i = 0; i < 8; ++i) {
        TLVertex& v = m_points[i];
        v = TLVertex{};
        v.x = i & 1 ? 1250.0f : -1250.0f;
        v.y = i & 2 ? 650.0f : -450.0f;
        v.z = i & 4 ? 1250.0f : -1250.0f;
        v.diffuse = 0xFFFFFFFF;
    }
    m_points[8] = TLVertex{-1250, -350, 1240, 0, 0xFFFFFFFF, 0, 0, 0};
    m_points[9] = TLVertex{1250, 100, 1250, 0, 0xFFFFFFFF, 0, 0, 0};
}

// Expects f in 0 to below 360, as Draw prepares it. Back and front exclude each other, as do left
// and right, so at most three faces are drawn: f = 100 with pitch 0 gives front, right and top.
unsigned CSkyBox::VisibleFaces(float f, float pitch) {
    unsigned faces = 0;
    if (f > 270.0f || f < 90.0f) faces |= kBack;
    if (f >= 90.0f && f < 270.0f) faces |= kFront;
    faces |= f >= 180.0f ? kLeft : kRight;
    if (pitch > -11.0f) faces |= kTop;
    return faces;
}

void CSkyBox::Draw(const C3dMatrix& view, const C3dVector& eye, float heading, float pitch,
                   const C3dVector& flareEye, const C3dVector& flareTarget) {
    // A step per call, not per unit of time: a full turn takes about 3,600 draws. It advances even
    // without a renderer.
    m_angle += 0.1f;
    if (m_angle >= 360.0f) m_angle -= 360.0f;
    if (!g_renderer) return;
    TLVertex corners[8];
    for (int i = 0; i < 8; ++i) {
        const TLVertex& p = m_points[i];
        g_renderer->ProjectVertex(TurnAndPlace({p.x, p.y, p.z}, m_angle, eye), view, corners[i]);
        corners[i].diffuse = p.diffuse;
    }
    // The heading relative to the turned box. fmod keeps the sign of its first argument, so
    // heading 10 with angle 350 gives -340, which the next line makes 20.
    float f = std::fmod(heading - m_angle, 360.0f);
    if (f < 0) f += 360.0f;
    // Adding 360 to a tiny negative value can round to exactly 360, and a NaN fails every
    // comparison; both become 0.
    if (!(f >= 0 && f < 360.0f)) f = 0;
    // Each face: its four corners in strip order and its picture.
    static const struct {
        unsigned face;
        int corners[4];
        const char* texture;
    } kFaces[] = {
        {kBack, {2, 3, 0, 1}, "effect\\skybox_back.bmp"},    {kFront, {7, 6, 5, 4}, "effect\\skybox_front.bmp"},
        {kLeft, {6, 2, 4, 0}, "effect\\skybox_left.bmp"},    {kRight, {3, 7, 1, 5}, "effect\\skybox_right.bmp"},
        {kTop, {6, 7, 2, 3}, "effect\\skybox_top.bmp"},
    };
    const unsigned faces = VisibleFaces(f, pitch);
    for (const auto& face : kFaces) {
        if (!(faces & face.face)) continue;
        TLVertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i] = corners[face.corners[i]];
            // Strip order makes bit 0 of the corner u and bit 1 v, so corner 2 gets (0, 1).
            v[i].tu = static_cast<float>(i & 1);
            v[i].tv = static_cast<float>(i >> 1);
        }
        CRenderPrimitive* q = Quad(v[0], v[1], v[2], v[3]);
        q->m_texture = g_texMgr.GetTexture(face.texture, false);
        g_renderer->AddPrimitive(q, RF_BLENDED | RF_ADDITIVE);
    }
    TLVertex top{}, bottom{};
    ProjectHaze(view, eye, heading, {m_points[8].x, m_points[8].y, m_points[8].z},
                {m_points[9].x, m_points[9].y, m_points[9].z}, top, bottom);
    DrawHaze(top, bottom, RF_BLENDED | RF_ADDITIVE);
    m_flare.Place(flareEye, flareTarget);
    m_flare.Draw(view, flareEye, flareTarget);
}

bool IsPointInViewVolume(float xSlope, float ySlope, const float offset[3], const C3dMatrix& m,
                         const float point[3]) {
    // Planes in view space, with the inside positive: the first four ask that z be at least slope
    // times |x| or |y|, the last two that z lie between 10 and 1500.
    const float planes[6][4] = {{-xSlope, 0, 1, 0}, {xSlope, 0, 1, 0}, {0, -ySlope, 1, 0},
                                {0, ySlope, 1, 0},  {0, 0, 1, -10},    {0, 0, -1, 1500}};
    const C3dVector p{point[0] + offset[0], point[1] + offset[1], point[2] + offset[2]};
    for (const auto& plane : planes) {
        const C3dVector n{plane[0], plane[1], plane[2]};
        // Carries the normal back through the matrix, so the point itself need not be transformed
        // for each plane.
        const C3dVector carried{n.Dot({m.m00, m.m01, m.m02}), n.Dot({m.m10, m.m11, m.m12}),
                                n.Dot({m.m20, m.m21, m.m22})};
        const float d = plane[3] + n.Dot({m.t0, m.t1, m.t2});
        // The sum is the reach of a cube of half size 1 around the point, so the point is rejected
        // only when that whole cube is outside or just touching. With an identity matrix and no
        // offset, z = 9 fails the near plane (-1 <= -1) while z = 9.5 passes it.
        if (carried.Dot(p) + d <= -(std::fabs(carried.x) + std::fabs(carried.y) + std::fabs(carried.z)))
            return false;
    }
    return true;
}
