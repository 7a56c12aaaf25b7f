// Flying shards (9, 117): a four-sided pyramid without a base, turned by its
// second matrix and moving along its first; and the spiral ribbon (10, 11)
// whose trail keeps the last segments laid on a circle around the owner.
#include <algorithm>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::Whole;

namespace {

// Drives flying pyramids and a spiral ribbon. A shard's Process method accumulates travel along
// the z row of m_matrix on top of the owner's position, while Render9 takes its attitude from the
// separate m_matrix2, so heading and tumble are independent. The ribbon's Process10 lays one new
// segment per tick and pushes it to the trail; Render10 then draws the stored segments, not the
// live corners. Both Render methods build triangles in world space and pass them to AddWorldFace.
C3dVector Row(const float (&m)[12], int row) { return {m[3 * row], m[3 * row + 1], m[3 * row + 2]}; }
constexpr int kBlueShard = 3;

}  // namespace

bool CEffectPrimitive::Process9() {
    m_basePos = m_owner->m_pos + m_ownerOffset;
    if (m_age == m_pendingAge) {
        m_speed = m_nextSpeed;
        m_accel = m_nextAccel;
    }
    m_speed += m_accel;
    m_offset += Row(m_matrix, 2) * m_speed + Row(m_matrix, 3);
    m_pos = m_basePos + m_offset;
    // m_randInterval is the stopping age here. The move above has already been made, so the shard
    // halts after this tick's step.
    if ((m_flags & 0x1) && m_age == m_randInterval) m_speed = m_accel = 0.0f;
    if (!(m_flags & 0x2)) {
        UpdateFade();
    } else if (static_cast<std::int64_t>(m_life) == static_cast<std::int64_t>(m_age) + 30) {
        m_speed = m_nextVelocity.y;
        m_accel = m_nextVelocityAccel.y;
    }
    return true;
}

bool CEffectPrimitive::Process117() {
    m_basePos = m_owner->m_pos + m_ownerOffset;
    if (m_age < 550) {
        // Two speeds alternate every three ticks: ages 2 to 4 use the m_next pair, ages 5 to 7 the
        // fixed one, and so on. After a switch to the fixed pair the steps are 1.19, 1.20 and
        // 1.21, as the acceleration is added before moving.
        if (m_age % 6 == 2) {
            m_speed = m_nextSpeed;
            m_accel = m_nextAccel;
        } else if (m_age % 6 == 5) {
            m_speed = 1.18f;
            m_accel = 0.01f;
        }
    } else if (m_age == 550) {
        m_speed = m_nextSpeed;
        m_accel = m_nextAccel;
    }
    m_speed += m_accel;
    m_offset += Row(m_matrix, 2) * m_speed + Row(m_matrix, 3);
    m_pos = m_basePos + m_offset;
    UpdateFade();
    return true;
}

void CEffectPrimitive::Render9(const C3dMatrix& view) {
    const bool blue = m_ring[0].segDone[0] == kBlueShard;
    if (blue) {
        // Drawn anew on every render, so the shard flickers: red and green vary from 40 to 50,
        // blue and alpha stay at 255. This replaces the colour already in m_argb.
        const std::uint32_t red = static_cast<std::uint32_t>(40 + ActorRandom() % 11);
        const std::uint32_t green = static_cast<std::uint32_t>(40 + ActorRandom() % 11);
        m_argb = 0xFF000000u | red << 16 | green << 8 | 0xFFu;
    }
    const float s = m_size, h = m_heightSize;
    const C3dVector xr = Row(m_matrix2, 0), yr = Row(m_matrix2, 1), zr = Row(m_matrix2, 2), tr = Row(m_matrix2, 3);
    auto at = [&](float a, float b, float c) { return xr * a + yr * b + zr * c + tr + m_pos; };
    const C3dVector apex = at(0.0f, 0.0f, h);
    // The base is a square of side 2s in the plane of rows 0 and 1, centred under the apex; each
    // pair is one base edge.
    const C3dVector faces[4][2] = {{at(-s, -s, 0), at(s, -s, 0)},
                                   {at(-s, -s, 0), at(-s, s, 0)},
                                   {at(-s, s, 0), at(s, s, 0)},
                                   {at(s, s, 0), at(s, -s, 0)}};
    CTexture* texture = TextureAt(0);
    int count = 0;
    float u = 0.0f;
    for (const auto& f : faces) {
        const C3dVector points[3] = {f[0], apex, f[1]};
        const float uv[3][2] = {{u, 1.0f}, {u, 0.0f}, {u + 0.2f, 1.0f}};
        AddWorldFace(count, points, uv, m_argb, texture, view, blue ? 5u : 1u, blue ? BLEND_ONE : BLEND_INVSRCALPHA);
        // Each side takes a fifth of the texture, so the four together use u from 0 to 0.8.
        u += 0.2f;
    }
}

bool CEffectPrimitive::Process10() {
    m_basePos = m_owner->m_pos + m_ownerOffset;
    // The segment spans from the current heading to the next one. With heading 0, turn speed 10
    // and radius 5 it starts at x 0, z -5 and ends near x 0.87, z -4.92.
    const int a = Whole(m_heading), b = Whole(m_heading + m_turnSpeed);
    const float r = m_radius, h = m_heightSpeed, s = m_size;
    m_corners[0] = m_basePos + C3dVector{GetSinByDegree(a) * r, 0.0f, -GetCosByDegree(a) * r};
    m_corners[1] = m_basePos + C3dVector{GetSinByDegree(b) * r, h, -GetCosByDegree(b) * r};
    // Corners 2 and 3 are the first two shifted by -s in y, which gives the ribbon its width.
    m_corners[2] = m_corners[0] + C3dVector{0.0f, -s, 0.0f};
    m_corners[3] = m_corners[1] + C3dVector{0.0f, -s, 0.0f};
    UpdateFade();
    PushTrail();
    // Moves on only after the segment is stored. The next corner 0 then falls on this corner 1, so
    // the ribbon has no gaps as long as the owner stands still.
    m_heading += m_turnSpeed;
    m_ownerOffset.y += m_heightSpeed;
    return true;
}

void CEffectPrimitive::Render10(const C3dMatrix& view) {
    CTexture* texture = TextureAt(0);
    int count = 0;
    const int entries = std::min(m_subCount, kPrimitiveSubEntries);
    // No check on count is needed here, because AddWorldFace refuses faces once the buffer is
    // full.
    for (int k = 0; k < entries; ++k) {
        const PrimitiveSubEntry& e = m_sub[k];
        auto corner = [&](int i) { return C3dVector{e.corners[3 * i], e.corners[3 * i + 1], e.corners[3 * i + 2]}; };
        const C3dVector f1[3] = {corner(0), corner(1), corner(2)};
        // Shares the edge between corners 1 and 2 with the first triangle.
        const C3dVector f2[3] = {corner(3), corner(2), corner(1)};
        const float uv1[3][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
        const float uv2[3][2] = {{1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
        AddWorldFace(count, f1, uv1, e.argb, texture, view, 1);
        AddWorldFace(count, f2, uv2, e.argb, texture, view, 1);
    }
}
