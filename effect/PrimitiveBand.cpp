// The sparks and bands of the hit bursts: kind 5, a sprite that flies along
// its direction and slows; kind 6, a sprite thrown up that falls back and
// bounces on the ground; kind 13, a textured band (an open cone) shot along
// its direction that widens and fades. The sprites leave a trail of fainter,
// smaller copies of where they were.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/EffectPrimitive.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"

namespace {

// Moves and draws flying sprites and open cones. ProcessBand advances one tick: it takes the
// anchor from the owning effect, applies the speed change due at m_changeAge, moves m_offset by
// kind, rebuilds m_pos and lets UpdateFade refresh the colour. For the sprite kinds PushTrail then
// shifts that state into m_trail, from which RenderBand draws one sprite per record; a band is
// built as quads from the primitive's own fields. Motion lives in m_offset, so a change written to
// m_pos alone is lost on the next tick.
constexpr int kSparkKind = 5, kThrownKind = 6, kBandKind = 13;
// Flag 0x100: the spark ends this close to its effect's target.
constexpr std::uint32_t kEndAtTarget = 0x100, kAccelerates = 0x400, kDrifts = 2, kShrinks = 1;
constexpr float kTargetReach = 3.0f;
// A bounce turns the fall round and keeps two thirds of its speed: 3 down becomes 2 up.
constexpr float kBounce = -2.0f / 3.0f;
// A band of at most this many quads, whatever its corner angle.
constexpr int kMaxBandQuads = 120;

// Rows lie three floats apart, so row 1 is elements 3 to 5; row must stay within 0 to 3.
C3dVector Row(const float (&m)[12], int row) { return {m[3 * row], m[3 * row + 1], m[3 * row + 2]}; }

float Distance(const C3dVector& a, const C3dVector& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

bool CEffectPrimitive::IsBandKind(int kind) { return kind == kSparkKind || kind == kThrownKind || kind == kBandKind; }

// Fills every record in use with the present state, so a trail starts out gathered at one place.
// The count is clamped first, which keeps the loop inside the table and leaves at least record 0.
int CEffectPrimitive::SyncSubEntries() {
    m_trailCount = std::clamp(m_trailCount, 1, kTrailRecords);
    for (int i = 0; i < m_trailCount; ++i) {
        EffectTrail& t = m_trail[i];
        t.m_pos = m_pos;
        t.m_radius = m_radius;
        t.m_size = m_size;
        t.m_dirAngle = m_dirAngle;
        std::copy(std::begin(m_dirMatrix), std::end(m_dirMatrix), t.m_dirMatrix);
        t.m_red = m_red;
        t.m_green = m_green;
        t.m_blue = m_blue;
        t.m_alpha = m_alpha;
        t.m_argb = m_argb;
    }
    return m_trailCount;
}

void CEffectPrimitive::PushTrail() {
    m_trailCount = std::clamp(m_trailCount, 1, kTrailRecords);
    const float count = static_cast<float>(m_trailCount);
    // Runs from the oldest record down, so each one is copied before it is overwritten. Position
    // and colour come from the neighbour, but alpha and size are worked out afresh from the
    // present values: with 4 records, alpha 200 and size 8, records 1 to 3 get alpha 150, 100, 50
    // and size 7, 6, 5.
    for (int i = m_trailCount - 1; i > 0; --i) {
        EffectTrail& t = m_trail[i];
        t = m_trail[i - 1];
        t.m_alpha = m_alpha - static_cast<float>(i) * m_alpha / count;
        t.m_size = m_size - static_cast<float>(i) * m_size / count * 0.5f;
        t.m_argb = static_cast<std::uint32_t>(std::clamp(static_cast<int>(t.m_alpha), 0, 255)) << 24 |
                   (t.m_argb & 0xFFFFFFu);
    }
    // A count of 1 makes SyncSubEntries write record 0 only, leaving the shifted records alone;
    // the real count is put back afterwards.
    const int count0 = m_trailCount;
    m_trailCount = 1;
    SyncSubEntries();
    m_trailCount = count0;
}

bool CEffectPrimitive::ProcessBand() {
    if (m_owner) m_anchor = m_owner->m_pos + m_anchorOffset;
    if (m_age == m_changeAge) {
        // Exactly 0.0001f means "keep the current value", so a change to 0 is still possible. The
        // spark's velocity and acceleration have no such mark and are always replaced.
        if (m_chgSpeed != 0.0001f) m_speed = m_chgSpeed;
        if (m_chgSpeedAccel != 0.0001f) m_speedAccel = m_chgSpeedAccel;
        if (m_kind == kSparkKind) {
            m_velocity = m_chgVelocity;
            m_accel = m_chgAccel;
        }
    }
    if (m_kind == kBandKind) {
        // The band travels backward along its own axis and opens along it.
        m_offset -= Row(m_dirMatrix, 1) * m_speed;
        // The height stops at m_heightMax even while its speed goes on growing.
        m_height = std::min(m_height + m_heightSpeed, m_heightMax);
        m_heightSpeed += m_heightAccel;
        m_radiusA += m_radiusASpeed;
        m_radiusASpeed += m_radiusAAccel;
        // Closes the top ring evenly over the ticks left: radius 10 with 5 ticks to go loses 2
        // each tick and reaches 0. The test of m_life also keeps the divisor above zero, and a
        // negative m_fadeOutAge turns this off.
        if ((m_flags & kShrinks) && m_fadeOutAge >= 0 && m_age >= m_fadeOutAge && m_life > m_age)
            m_radiusB -= m_radiusB / static_cast<float>(m_life - m_age);
        else
            m_radiusB += m_radiusBSpeed;
        m_radiusBSpeed += m_radiusBAccel;
        m_dirAngle += m_dirAngleSpeed;
        m_dirAngleSpeed += m_dirAngleAccel;
    } else {
        m_offset += Row(m_dirMatrix, 2) * m_speed + m_velocity;
        if (m_kind == kSparkKind) {
            if (m_flags & kAccelerates) m_velocity += m_accel;
            if (m_flags & kDrifts) m_offset += m_drift;
        } else {
            m_offset.y += m_riseSpeed;
            m_riseSpeed += m_riseAccel;
            // The ground is the height of the effect; y grows downward.
            const float ground = m_owner ? m_owner->m_pos.y : m_anchor.y;
            // Only a falling sprite bounces; without the speed test, one already sent upward could
            // be turned down again. It is set exactly on the ground before its speed is reversed.
            if (m_anchor.y + m_offset.y > ground && m_riseSpeed > 0.0f) {
                m_offset.y = ground - m_anchor.y;
                m_riseSpeed *= kBounce;
                if (m_bounceSound == 1 && m_owner) {
                    char wave[64];
                    std::snprintf(wave, sizeof wave, "effect\\EF_Coin%d.wav", 1 + ActorRandom() % 3);
                    m_owner->PlayEffectWave(wave);
                }
            }
        }
        m_size = std::max(0.0f, m_size + m_sizeSpeed);
        m_spin += m_spinSpeed;
        m_spinSpeed += m_spinAccel;
    }
    // Raised after the move, so this tick still travelled at the old speed.
    m_speed += m_speedAccel;
    m_pos = m_anchor + m_offset;
    UpdateFade();
    // Must follow the new m_pos and UpdateFade, since record 0 copies both the place and the
    // colour.
    if (m_kind != kBandKind) PushTrail();
    // The result is false only for a spark with the end flag that has come within kTargetReach of
    // the target.
    return !(m_kind == kSparkKind && (m_flags & kEndAtTarget) && m_owner &&
             Distance(m_pos, m_owner->m_target) < kTargetReach);
}

void CEffectPrimitive::RenderBand(const C3dMatrix& view) {
    if (!g_renderer || (m_argb >> 24) == 0) return;
    if (m_kind != kBandKind) {
        const CSprRes* spr = GetSprRes();
        const CActRes* act = GetActRes();
        if (!spr || !act) return;
        // The loop lends m_pos, m_color and m_zoom to each record in turn for projecting and
        // drawing, so the real values are saved here and must be restored after it. Leaving the
        // loop by a return would skip that.
        const C3dVector pos = m_pos;
        const std::uint32_t colour = m_color;
        const float zoom = m_zoom;
        const int count = std::clamp(m_trailCount, 1, kTrailRecords);
        for (int i = 0; i < count; ++i) {
            const EffectTrail& t = m_trail[i];
            if ((t.m_argb >> 24) == 0 || t.m_size <= 0.0f) continue;
            m_pos = t.m_pos;
            m_color = t.m_argb;
            m_zoom = t.m_size;
            SpriteProjection p{};
            if (!ProjectSprite(view, 1.0f, p) || !(p.rhw > 0.0f)) continue;
            SpriteScreenRect rect{p.screenW, p.screenH, 0.0f, 0.0f, p.rhw};
            DrawClips(p, *spr, act->GetMotion(m_action, m_motion), spr->m_pal, ClipDraw{}, rect);
        }
        m_pos = pos;
        m_color = colour;
        m_zoom = zoom;
        return;
    }
    // Quads of m_cornerAngle degrees each, from the base ring (m_radiusA) to the top ring (m_radiusB).
    const float corner = m_cornerAngle >= 360.0f / kMaxBandQuads ? m_cornerAngle : 360.0f / kMaxBandQuads;
    // Rounds up so that the ring closes: 50 degrees gives 8 quads, the last one cut to 350..360.
    // Angles under 3 degrees, zero included, were raised to 3 above, which gives the full 120.
    const int quads = std::min(kMaxBandQuads, static_cast<int>(std::ceil(360.0f / corner)));
    // The negated row 1 is also the way ProcessBand moves the band at positive speed, so the top
    // ring leads.
    const C3dVector side = Row(m_dirMatrix, 0), axis = -Row(m_dirMatrix, 1), front = Row(m_dirMatrix, 2);
    CTexture* texture = m_textures && m_textureCount > 0 ? m_textures[0] : nullptr;
    auto project = [&](int degrees, float radius, float height, TLVertex& out) {
        const C3dVector p = m_pos + side * (radius * GetCosByDegree(degrees)) +
                            front * (radius * GetSinByDegree(degrees)) + axis * height;
        g_renderer->ProjectVertex(p, view, out);
    };
    const int start = static_cast<int>(m_dirAngle);
    for (int q = 0; q < quads; ++q) {
        // Both edges are cut to whole degrees in the same way, so a quad's end angle equals the
        // next one's start and no gap opens between them.
        const int a0 = start + static_cast<int>(static_cast<float>(q) * corner);
        const int a1 = start + std::min(360, static_cast<int>(static_cast<float>(q + 1) * corner));
        TLVertex v[4];
        project(a0, m_radiusA, 0.0f, v[0]);
        project(a0, m_radiusB, m_height, v[1]);
        project(a1, m_radiusA, 0.0f, v[2]);
        project(a1, m_radiusB, m_height, v[3]);
        if (!(v[0].rhw > 0.0f && v[1].rhw > 0.0f && v[2].rhw > 0.0f && v[3].rhw > 0.0f)) continue;
        CRenderPrimitive* quad = g_renderer->AllocQuad();
        if (!quad) return;
        // The texture goes round the band once, with its bottom edge on the base ring.
        const float u0 = static_cast<float>(q) / static_cast<float>(quads);
        const float u1 = static_cast<float>(q + 1) / static_cast<float>(quads);
        const float tu[4] = {u0, u0, u1, u1}, tv[4] = {1.0f, 0.0f, 1.0f, 0.0f};
        for (int i = 0; i < 4; ++i) {
            quad->SetVertexPos(i, v[i].x, v[i].y, v[i].z, v[i].rhw);
            quad->m_quad[i].diffuse = m_argb;
            quad->m_quad[i].specular = 0xFFFFFFFFu;
            quad->m_quad[i].tu = tu[i];
            quad->m_quad[i].tv = tv[i];
        }
        quad->m_texture = texture;
        quad->m_srcBlend = BLEND_SRCALPHA;
        quad->m_destBlend = BLEND_ONE;
        g_renderer->AddPrimitive(quad, static_cast<std::uint32_t>(m_renderFlags));
    }
}
