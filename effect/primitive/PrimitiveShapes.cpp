// World kinds built from angular segments: a flat ring at every trail entry
// (12), a cone band that turns, tilts and grows (13; kind 18 moves alike and
// draws nothing) and a growing, spinning sphere of patches (14).
#include <algorithm>
#include <cstring>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::Whole;
using primitive_kit::SinT;
using primitive_kit::CosT;

namespace {

// Moves and draws kinds made of flat segments swept round a circle or a sphere. Each Process
// method advances the speeds, sizes and angles and places the primitive relative to its owner; the
// matching Render method only reads that state, so it needs a Process call first. Orient turns
// pitch and heading into m_matrix, whose first three rows are the axes and whose fourth is the
// translation, and Row picks them out. The Render methods split each segment into two triangles
// for AddWorldFace, which stops adding once the face buffer is full.
C3dVector Row(const float (&m)[12], int row) { return {m[3 * row], m[3 * row + 1], m[3 * row + 2]}; }

// Rotation about x by the pitch, then about y by the heading.
void Orient(float (&m)[12], float pitch, float heading) {
    C3dMatrix r;
    // The angles go in as whole degrees while the members keep their fractions, so a slow turn
    // still adds up from tick to tick.
    r.MakeRotationX(GetRadianByDegree(Whole(pitch)));
    r.RotateY(GetRadianByDegree(Whole(heading)));
    static_assert(sizeof r == sizeof m, "a matrix is twelve floats");
    // All twelve floats are replaced, the translation row included.
    std::memcpy(m, &r, sizeof m);
}

// The segment step in whole degrees; 0 when no segment fits (the walk would not move on).
int SegmentStep(float spread, int span) {
    const int step = Whole(spread);
    return step > 0 && step <= span ? step : 0;
}

}  // namespace

bool CEffectPrimitive::Process12() {
    m_basePos = m_owner->m_pos + m_ownerOffset;
    // The swap precedes the acceleration step, so in this very tick the radius speed becomes
    // m_nextSpeed plus m_nextAccel.
    if (m_age == m_pendingAge) {
        m_radiusSpeed = m_nextSpeed;
        m_radiusAccel = m_nextAccel;
    }
    // Speeds step before the values they drive: from rest with acceleration 1, the radius gains 1,
    // 2 and 3 in the first three ticks, 6 in all.
    m_speed += m_accel;
    m_turnSpeed += m_turnAccel;
    m_radiusSpeed += m_radiusAccel;
    m_sizeCapSpeed += m_sizeCapAccel;
    m_heading += m_turnSpeed;
    m_radius += m_radiusSpeed;
    m_sizeCap += m_sizeCapSpeed;
    Orient(m_matrix, m_pitch, m_heading);
    // The matrix was just rebuilt, so the ring already travels along this tick's heading. Only
    // m_offset accumulates; the base is read from the owner each tick, so the ring follows it.
    m_offset += Row(m_matrix, 2) * m_speed + Row(m_matrix, 3);
    m_pos = m_basePos + m_offset;
    // The width of the band, which Render12 subtracts from the outer radius. With a cap of 5,
    // radius 3 gives width 3, a full disc, and radius 8 gives width 5, leaving a hole of radius 3.
    // Flag 0x1 keeps the disc closed at any radius.
    m_size = (m_flags & 0x1) || m_radius < m_sizeCap ? m_radius : m_sizeCap;
    UpdateFade();
    // Last, so that the trail sees this tick's position, radius and fade.
    PushTrail();
    return true;
}

void CEffectPrimitive::Render12(const C3dMatrix& view) {
    const int step = SegmentStep(m_spread, 360);
    if (!step) return;
    const C3dVector xr = Row(m_matrix, 0), yr = Row(m_matrix, 1), tr = Row(m_matrix, 3);
    CTexture* texture = TextureAt(0);
    int count = 0;
    float u = 0.0f;
    const int entries = std::min(m_subCount, kPrimitiveSubEntries);
    for (int k = 0; k < entries && count < kPrimitiveFaces; ++k) {
        const PrimitiveSubEntry& e = m_sub[k];
        const float outer = e.radius, inner = e.radius - m_size;
        // The circle lies in the plane of rows 0 and 1, square to row 2, the direction of travel.
        auto at = [&](int a, float q) { return e.pos + xr * (q * CosT(a)) + yr * (q * SinT(a)) + tr; };
        // Only whole segments are drawn: step 30 makes twelve, step 50 makes seven and ends at
        // 350.
        for (int d = 0; d <= 360 - step && count < kPrimitiveFaces; d += step) {
            const int n = d + step;
            const C3dVector f1[3] = {at(d, inner), at(n, inner), at(d, outer)};
            const C3dVector f2[3] = {at(n, outer), at(d, outer), at(n, inner)};
            const float uv1[3][2] = {{u, 1.0f}, {u + 0.25f, 1.0f}, {u, 0.0f}};
            const float uv2[3][2] = {{u + 0.25f, 0.0f}, {u, 0.0f}, {u + 0.25f, 1.0f}};
            AddWorldFace(count, f1, uv1, e.argb, texture, view, static_cast<std::uint32_t>(m_renderFlags));
            AddWorldFace(count, f2, uv2, e.argb, texture, view, static_cast<std::uint32_t>(m_renderFlags));
            // The texture spans four segments and then repeats. The quarter steps are exact in
            // floating point, so u reaches 1.0 exactly; it is not reset between trail entries.
            u += 0.25f;
            if (u >= 1.0f) u = 0.0f;
        }
    }
}

void CEffectPrimitive::ProcessCone(bool turns) {
    m_basePos = m_owner->m_pos + m_ownerOffset;
    m_speed += m_accel;
    m_heightSpeed += m_heightAccel;
    m_topRadiusSpeed += m_topRadiusAccel;
    m_sizeCapSpeed += m_sizeCapAccel;
    // Without turns the pitch stays fixed and the turn speed never accelerates.
    if (turns) {
        m_turnSpeed += m_turnAccel;
        m_pitchSpeed += m_pitchAccel;
        m_heading += m_turnSpeed;
        m_pitch += m_pitchSpeed;
    }
    Orient(m_matrix, m_pitch, m_heading);
    // Travel is against the y row, the same side on which Render13 puts the top, so the cone moves
    // top first.
    m_offset += Row(m_matrix, 1) * -m_speed + Row(m_matrix, 3);
    m_pos = m_basePos + m_offset;
    // Comes after Orient, so this step shows in the next tick's matrix. With turns set the heading
    // has already moved once above, which makes two steps a tick against one without.
    m_heading += m_turnSpeed;
    m_topRadius += m_topRadiusSpeed;
    m_sizeCap += m_sizeCapSpeed;
    m_heightSize += m_heightSpeed;
    if (m_heightSize > m_heightMax) m_heightSize = m_heightMax;
    if ((m_flags & 0x1) && m_age == m_fadeOutStart) {
        // The top closes by the end of life; past it, at once.
        const std::int64_t left = static_cast<std::int64_t>(m_life) - m_age + 1;
        // With life 100 and m_fadeOutStart 81, left is 20, so a top radius of 10 gets speed -0.5.
        // The first shrink follows on the next tick, and m_topRadiusAccel still applies, so the
        // radius lands on zero only if that is 0. The 64-bit difference cannot overflow.
        m_topRadiusSpeed = left > 0 ? -(m_topRadius / static_cast<float>(left)) : -m_topRadius;
    }
    UpdateFade();
    StepTextureFrame();
}

bool CEffectPrimitive::Process13() {
    ProcessCone(true);
    return true;
}

bool CEffectPrimitive::Process18() {
    ProcessCone(false);
    return true;
}

void CEffectPrimitive::Render13(const C3dMatrix& view) {
    const int step = SegmentStep(m_spread, 360);
    if (!step) return;
    const C3dVector xr = Row(m_matrix, 0), yr = Row(m_matrix, 1), zr = Row(m_matrix, 2), tr = Row(m_matrix, 3);
    // m_sizeCap is the bottom radius here, not a limit on width as in kind 12.
    const float r1 = m_sizeCap, r2 = m_topRadius, h = m_heightSize;
    auto bottom = [&](int a) { return xr * (r1 * CosT(a)) + zr * (r1 * SinT(a)) + tr + m_pos; };
    auto top = [&](int a) { return xr * (r2 * CosT(a)) + zr * (r2 * SinT(a)) - yr * h + tr + m_pos; };
    CTexture* texture = TextureAt(m_motion);
    int count = 0;
    float u = 0.0f;
    for (int d = 0; d <= 360 - step && count < kPrimitiveFaces; d += step) {
        const int n = d + step;
        const C3dVector f1[3] = {bottom(d), bottom(n), top(d)};
        const C3dVector f2[3] = {top(n), top(d), bottom(n)};
        const float uv1[3][2] = {{u, 1.0f}, {u + 0.25f, 1.0f}, {u, 0.0f}};
        const float uv2[3][2] = {{u + 0.25f, 0.0f}, {u, 0.0f}, {u + 0.25f, 1.0f}};
        AddWorldFace(count, f1, uv1, m_argb, texture, view, 1);
        AddWorldFace(count, f2, uv2, m_argb, texture, view, 1);
        u += 0.25f;
        if (u >= 1.0f) u = 0.0f;
    }
}

bool CEffectPrimitive::Process14() {
    m_basePos = m_owner->m_pos + m_ownerOffset;
    m_pos = m_basePos;
    m_radiusSpeed += m_radiusAccel;
    m_radius += m_radiusSpeed;
    m_heading += m_turnSpeed;
    UpdateFade();
    return true;
}

void CEffectPrimitive::Render14(const C3dMatrix& view) {
    // The span is 180 because the same step must also fit the walk from pole to pole.
    const int step = SegmentStep(m_spread, 180);
    if (!step) return;
    const int heading = Whole(m_heading);
    // R times the z row of the rotation about x by lat, then about y by lon.
    auto at = [&](int lat, int lon) {
        C3dMatrix r;
        r.MakeRotationX(GetRadianByDegree(lat));
        r.RotateY(GetRadianByDegree(lon));
        // Latitude tilts the z axis and longitude swings it about y, so at either pole the
        // longitude no longer matters and one triangle of each patch there has no area.
        return m_pos + C3dVector{r.m20, r.m21, r.m22} * m_radius;
    };
    CTexture* texture = TextureAt(0);
    int count = 0;
    float vA = 0.0f;
    for (int lat = -90; lat <= 90 - step && count < kPrimitiveFaces; lat += step) {
        // The texture wraps the sphere once: step 30 gives six bands of 1/6 in v and twelve
        // columns of 1/12 in u.
        const float vB = vA + static_cast<float>(step) / 180.0f;
        float uA = 0.0f;
        for (int lon = 0; lon <= 360 - step && count < kPrimitiveFaces; lon += step) {
            const float uB = uA + static_cast<float>(step) / 360.0f;
            // The heading shifts the corners but not u, so the texture turns with the sphere.
            const int l0 = heading + lon, l1 = Whole(static_cast<float>(heading + lon + step) + 0.25f);
            const C3dVector f1[3] = {at(lat, l0), at(lat + step, l0), at(lat, l1)};
            const C3dVector f2[3] = {at(lat + step, l1), at(lat, l1), at(lat + step, l0)};
            const float uv1[3][2] = {{uA, vA}, {uA, vB}, {uB, vA}};
            const float uv2[3][2] = {{uB, vB}, {uB, vA}, {uA, vB}};
            AddWorldFace(count, f1, uv1, m_argb, texture, view, 1);
            AddWorldFace(count, f2, uv2, m_argb, texture, view, 1);
            uA = uB;
        }
        vA = vB;
    }
}
