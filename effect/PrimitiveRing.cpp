// The ring kinds: walls of up to four rings around the owner effect that rise
// in a sine profile, turn and fade (23), with a throbbing pillar (25), swaying
// (108) or flickering like flames (118). Each segment is one textured quad.
#include <algorithm>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kRingKind = 23, kPillarKind = 25, kSwayKind = 108, kFlameKind = 118;
constexpr int kPillarRing = 3;
// Rings rise for this many ticks (a quarter turn of their sine).
constexpr int kRiseTicks = 90;
constexpr int kFadeInTicks = 20;

float SinDeg(int degrees) { return GetSinByDegree(degrees); }
float CosDeg(int degrees) { return GetCosByDegree(degrees); }

std::int16_t Clamped(int value, int low, int high) { return static_cast<std::int16_t>(std::clamp(value, low, high)); }

// The height profile of the wall: 0 at both ends of the arc, 1 in its middle.
float Profile(int edge) { return SinDeg(9 * edge); }

}  // namespace

void StartRing(EffectRing& ring, const RingSetUp& s) {
    ring = EffectRing{};
    ring.m_on = 1;
    ring.m_ringAlpha = s.alpha;
    ring.m_arc = s.arc;
    ring.m_peakHeight = s.peak;
    ring.m_startAngle = s.startAngle;
    ring.m_tilt = s.tilt;
    ring.m_ringRadius = s.radius;
}

bool CEffectPrimitive::IsRingKind(int kind) {
    return kind == kRingKind || kind == kPillarKind || kind == kSwayKind || kind == kFlameKind;
}

void CEffectPrimitive::ProcessRings() {
    if (m_owner) m_pos = m_owner->m_pos;
    const bool pillarOnly = (m_kind == kRingKind || m_kind == kPillarKind) && m_size == 3.0f;
    const bool fadeIn = m_age < kFadeInTicks && m_rings[0].m_ringMode != 1;
    // Ticks left before the primitive's end (its age counts up to its life).
    const int left = m_life - m_age;
    for (int r = 0; r < kRingsPerPrimitive; ++r) {
        EffectRing& ring = m_rings[r];
        if (ring.m_on != 1 || (pillarOnly && r != kPillarRing)) continue;
        const bool pillar = r == kPillarRing;
        const int age = ++ring.m_ringAge;

        int turn = pillar ? 0 : 3 + r;
        if (m_kind == kFlameKind) turn = pillar ? 2 + ActorRandom() % 2 : 4 + ActorRandom() % 3;
        ring.m_startAngle = static_cast<std::int16_t>((ring.m_startAngle + turn) % 360);
        if (m_kind == kSwayKind) {
            ring.m_peakHeight = ring.m_valueB + 2.5f * SinDeg(age);
            ring.m_tilt = static_cast<std::int16_t>(ring.m_valueA);
        } else if (m_kind == kFlameKind) {
            ring.m_peakHeight *= pillar ? 1.025f : 1.005f;
        }

        for (int e = 0; e < kRingEdges; ++e) {
            const float top = ring.m_peakHeight * Profile(e);
            if (age <= kRiseTicks) {
                ring.m_segHeight[e] = std::min(ring.m_peakHeight * SinDeg(age) * Profile(e), top);
                ring.m_segDone[e] = age == kRiseTicks;
            } else if (m_kind == kSwayKind || m_kind == kFlameKind) {
                ring.m_segHeight[e] = top;
            } else if (m_kind == kPillarKind && pillar) {
                // The pillar throbs between a tenth and the whole of its profile.
                ring.m_segHeight[e] = top * (0.55f + 0.45f * SinDeg(age));
            }
        }

        int alpha = ring.m_ringAlpha;
        if (m_kind == kFlameKind) {
            if (m_age < kFadeInTicks && alpha < 80) alpha = std::min(alpha + 5, 80);
            if (left <= 39) alpha -= 15;
        } else {
            if (fadeIn) {
                // A ring set up brighter than its bound keeps its alpha.
                const int cap = pillar ? (m_kind == kPillarKind ? 100 : 60) : 180;
                if (alpha < cap) alpha = std::min(alpha + (pillar ? 8 : 10), cap);
            }
            if (left <= 40) alpha -= pillar ? (m_kind == kPillarKind ? 3 : 2) : 5;
        }
        ring.m_ringAlpha = Clamped(alpha, 0, 255);
    }
}

void CEffectPrimitive::RenderRings(const C3dMatrix& view) {
    if (!g_renderer) return;
    CTexture* texture = m_textures && m_textureCount > 0 ? m_textures[0] : nullptr;
    const bool pillarOnly = (m_kind == kRingKind || m_kind == kPillarKind) && m_size == 3.0f;
    for (int r = 0; r < kRingsPerPrimitive; ++r) {
        const EffectRing& ring = m_rings[r];
        if (ring.m_on != 1 || ring.m_ringAlpha <= 0 || (pillarOnly && r != kPillarRing)) continue;
        const std::uint32_t colour = static_cast<std::uint32_t>(ring.m_ringAlpha) << 24 | 0xFFFFFFu;
        // The wall leans out by its tilt; y is negative upward.
        const float outward = CosDeg(ring.m_tilt), up = -SinDeg(ring.m_tilt);
        TLVertex foot[kRingEdges], top[kRingEdges];
        for (int e = 0; e < kRingEdges; ++e) {
            const int angle = ring.m_startAngle + ring.m_arc * e / kRingSegments;
            const float dx = CosDeg(angle), dz = SinDeg(angle), h = ring.m_segHeight[e];
            const C3dVector base{m_pos.x + ring.m_ringRadius * dx, m_pos.y, m_pos.z + ring.m_ringRadius * dz};
            const C3dVector tip{base.x + h * outward * dx, base.y + h * up, base.z + h * outward * dz};
            g_renderer->ProjectVertex(base, view, foot[e]);
            g_renderer->ProjectVertex(tip, view, top[e]);
        }
        for (int s = 0; s < kRingSegments; ++s) {
            const TLVertex* corners[4] = {&foot[s], &top[s], &foot[s + 1], &top[s + 1]};
            if (!(foot[s].rhw > 0.0f && top[s].rhw > 0.0f && foot[s + 1].rhw > 0.0f && top[s + 1].rhw > 0.0f))
                continue;
            CRenderPrimitive* quad = g_renderer->AllocQuad();
            if (!quad) return;
            const float u0 = static_cast<float>(s) / kRingSegments, u1 = static_cast<float>(s + 1) / kRingSegments;
            const float tu[4] = {u0, u0, u1, u1}, tv[4] = {1.0f, 0.0f, 1.0f, 0.0f};
            for (int i = 0; i < 4; ++i) {
                quad->SetVertexPos(i, corners[i]->x, corners[i]->y, corners[i]->z, corners[i]->rhw);
                quad->m_quad[i].diffuse = colour;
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
}
