// A sprite particle shown at four places of a ring that drift outwards (167):
// the particle steps as sprite kind 5 does, and every layer of its ACT frame
// is drawn once plainly and once widened behind it as a glow.
#include <algorithm>
#include <cmath>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "engine/math/Trig.h"

using primitive_kit::SinT;
using primitive_kit::CosT;
using primitive_kit::LiveRecords;

namespace {

constexpr float kGlowWiden = 4.0f;
// The two copies of a layer lie in the same place, so each gets its own offset on the reciprocal
// depth to keep them from sharing one value.
constexpr float kMainBias = 0.0001f, kGlowBias = 0.0002f;
constexpr int kSchemeRedGlow = 0, kSchemeBlue = 1;
constexpr std::uint32_t kDim = 55;

// Masking each part to 8 bits stops a value above 255 from spilling into its neighbour.
std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a & 0xFFu) << 24 | (r & 0xFFu) << 16 | (g & 0xFFu) << 8 | (b & 0xFFu);
}

// The colours of the two draws of a layer while the layers keep their own colour. Scheme 0 keeps
// only the layer's red in the glow, scheme 1 is blue; any other scheme keeps the layer's colour.
void SchemeColours(const CSprClip& clip, int scheme, std::uint32_t& main, std::uint32_t& glow) {
    const auto a = static_cast<std::uint32_t>(clip.a);
    // The products are cut, not rounded: a layer alpha of 255 gives 216 for the main copy and 127
    // for the glow.
    const auto mainAlpha = static_cast<std::uint32_t>(static_cast<float>(a) * 0.85f);
    const auto glowAlpha = static_cast<std::uint32_t>(static_cast<float>(a) * 0.5f);
    const auto r = static_cast<std::uint32_t>(clip.r), g = static_cast<std::uint32_t>(clip.g),
               b = static_cast<std::uint32_t>(clip.b);
    if (scheme == kSchemeBlue) {
        main = Argb(mainAlpha, kDim, kDim, 255);
        glow = Argb(glowAlpha, kDim, kDim, 255);
    } else {
        main = Argb(mainAlpha, r, g, b);
        glow = scheme == kSchemeRedGlow ? Argb(glowAlpha, r, kDim, kDim) : Argb(glowAlpha, r, g, b);
    }
}

}  // namespace

// Only the ring's offset moves here, by segValue[0] units a tick in the direction of startAngle.
// ProcessParticle looks after the particle entries, and its result decides what this step returns.
bool CEffectPrimitive::Process167() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        ring.pointA.x += CosT(ring.startAngle) * ring.segValue[0];
        ring.pointA.z += SinT(ring.startAngle) * ring.segValue[0];
    }
    return ProcessParticle(false);
}

// Each record draws the complete set of entries shifted by its own pointA, so the copies share one
// animation frame and differ only in place.
void CEffectPrimitive::Render167(const C3dMatrix& view) {
    const CActRes* act = GetActRes();
    const CSprRes* spr = GetSprRes();
    if (!act || !spr) return;
    const CMotion& motion = act->GetMotion(m_action, m_motion);
    const float screenW = static_cast<float>(g_renderer->GetWidth());
    const float screenH = static_cast<float>(g_renderer->GetHeight());
    const bool ownColours = (m_flags & 0x200) != 0;
    // m_subCount may exceed the array, so the walk stops at its capacity.
    const int entries = std::min(m_subCount, kPrimitiveSubEntries);
    for (const EffectRing& ring : m_ring) {
        for (int k = 0; k < entries; ++k) {
            const PrimitiveSubEntry& entry = m_sub[k];
            const C3dVector at = entry.pos + ring.pointA;
            float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
            g_renderer->ProjectPoint(at, view, sx, sy, rhw);
            // Written as a negation so that a NaN is rejected together with points that have no
            // positive reciprocal depth.
            if (!(rhw > 0.0f) || !std::isfinite(sx) || !std::isfinite(sy)) continue;
            // This is the anchor's depth in view space, from the third column of the view matrix;
            // the reciprocal depths of the quad's edges below are built on it.
            const float depth = at.x * view.m02 + at.y * view.m12 + at.z * view.m22 + view.t2;
            const float scale = g_renderer->ScaleToScreen(rhw) * entry.size;
            for (const CSprClip& clip : motion.clips) {
                if (clip.sprIndex < 0) continue;
                const SprImg* image = spr->GetImage(clip.sprType, clip.sprIndex);
                if (!image) continue;
                const float kx = scale * clip.zoomX, ky = scale * clip.zoomY;
                const float x0 = sx + kx * static_cast<float>(clip.x);
                const float x1 = sx + kx * static_cast<float>(clip.x + image->DrawnWidth());
                const float top = sy + ky * static_cast<float>(clip.y);
                const float bottom = sy + ky * static_cast<float>(clip.y + image->DrawnHeight());
                // A negative zoom puts x1 left of x0, so the screen test needs the ordered pair,
                // while the quad keeps the original order.
                const float lo = std::min(x0, x1), hi = std::max(x0, x1);
                if (!std::isfinite(top) || !std::isfinite(bottom) || !std::isfinite(lo) || !std::isfinite(hi)) continue;
                if (bottom <= 0.0f || top >= screenH || hi <= 0.0f || lo >= screenW) continue;
                std::uint32_t colour[2] = {entry.argb, entry.argb};
                // With flag 0x200 the layer's own colour and alpha are used and the entry's argb
                // is ignored; without it both copies get the entry's colour unchanged.
                if (ownColours) SchemeColours(clip, ring.segDone[0], colour[0], colour[1]);
                // Swapping the two edges mirrors the image, so left may be the larger x from here
                // on.
                const float left = (clip.flags & 1) ? x1 : x0, right = (clip.flags & 1) ? x0 : x1;
                // Gives the sign that makes widening grow the quad in either order. For a mirrored
                // layer with left 110 and right 90 it is -1, and the glow's edges become 114 and
                // 86.
                const float outward = left <= right ? 1.0f : -1.0f;
                // The main copy, then the glow widened on every side just behind it.
                for (int pass = 0; pass < 2; ++pass) {
                    const float widen = pass == 1 ? kGlowWiden : 0.0f, bias = pass == 1 ? kGlowBias : kMainBias;
                    SpriteQuad q{};
                    q.top = top - widen;
                    q.bottom = bottom + widen;
                    q.left = left - outward * widen;
                    q.right = right + outward * widen;
                    // Depth changes by 0.16 per pixel away from the anchor, so the sprite leans in
                    // depth: at depth 100, an edge 25 pixels below the anchor counts as 104 and
                    // one 50 pixels above as 92. The glow's edges lie 4 pixels further out and are
                    // worked out from their own positions.
                    q.bottomRhw = 1.0f / (depth + (q.bottom - sy) * 0.16f) + bias;
                    q.topRhw = 1.0f / (depth + (q.top - sy) * 0.16f) + bias;
                    q.color = colour[pass];
                    // The layer's own angle and the rotation of the whole effect add up.
                    q.rotation = static_cast<float>(clip.angle) + m_rotation;
                    q.image = image;
                    DrawSpriteQuad(q, spr->m_pal, 5);
                }
            }
        }
    }
}
