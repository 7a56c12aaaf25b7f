// Monster figures as sprite primitives with a glow: three wandering copies of
// a figure, each backed by a green glow (152); one figure standing on the
// ground with a tinted one-pixel glow (153); and the character effect sprite
// that stays on its effect in the colours of its ACT layers (168).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "effect/primitive/PrimitiveSpriteLayout.h"
#include "engine/math/Trig.h"

using primitive_kit::Whole;
using primitive_kit::LiveRecords;
using primitive_kit::Age;
using primitive_kit::AlphaOf;
using primitive_kit::Rgb;

namespace {

// Each part is cut to its low 8 bits, not clamped: 256 would become 0, so callers must pass 0 to
// 255. Alpha sits on top, and (100, 255, 1, 1) gives 0x64FF0101.
std::uint32_t Argb(int alpha, int red, int green, int blue) {
    return static_cast<std::uint32_t>(alpha & 0xFF) << 24 | static_cast<std::uint32_t>(red & 0xFF) << 16 |
           static_cast<std::uint32_t>(green & 0xFF) << 8 | static_cast<std::uint32_t>(blue & 0xFF);
}

// The quad shifted on the screen, grown by the pixels on every side (a mirrored one keeps its mirror), with
// the depth bias; nothing when the shift throws it to infinity.
void DrawShifted(SpriteQuad q, float dx, float dy, float grow, float bias, std::uint32_t colour,
                 const std::uint32_t* palette, int mode) {
    // A mirrored quad has its left edge right of its right edge, so growth must change sign there.
    // With left 50, right 10 and a growth of 2 the edges become 52 and 8, still mirrored and wider
    // on both sides. The quad is a copy, so one layer can be drawn several times from the same
    // source.
    const float sideways = q.left > q.right ? -grow : grow;
    q.left += dx - sideways;
    q.right += dx + sideways;
    q.top += dy - grow;
    q.bottom += dy + grow;
    q.bottomRhw += bias;
    q.topRhw += bias;
    q.color = colour;
    if (!std::isfinite(q.left) || !std::isfinite(q.right) || !std::isfinite(q.top) || !std::isfinite(q.bottom)) return;
    DrawSpriteQuad(q, palette, mode);
}

// These are modes for DrawSpriteQuad; they are not interchangeable with the 0 and 1 that other
// primitives pass to AddQuad.
constexpr int kBlended = 0x101;
constexpr int kAdditive = 5;

// The glow of kind 153 by glow state and shade.
Rgb FigureGlow(int state, int shade) {
    // A shade other than 0 or 1 counts as 2, which also keeps the index into the grey table in
    // range. The lift is then 0, 50 or 100 and pales the colour: state 4 goes from (255, 1, 1) to
    // (255, 101, 101).
    const int s = shade == 0 || shade == 1 ? shade : 2;
    const int lift = 50 * s;
    switch (state) {
    case 2: return {255, 255, 1 + lift};
    case 3: return {1 + lift, 1 + lift, 255};
    case 13: return {71 + 30 * s, 71 + 30 * s, 255};
    case 4: return {255, 1 + lift, 1 + lift};
    case 6: return {255, 1 + lift, 255};
    case 7: return {1 + lift, 255, 255};
    case 8: {
        static constexpr int kGrey[3] = {151, 201, 255};
        return {kGrey[s], kGrey[s], kGrey[s]};
    }
    default: return {1 + lift, 255, 1 + lift};
    }
}

}  // namespace

// The three copies wander through pos, pointA and pointC, which hold shifts on the screen here and
// not places in the world; the drawing adds their x and y to the sprite's edges.
bool CEffectPrimitive::Process152() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.tilt >= 360) ring.tilt = static_cast<std::int16_t>(ring.tilt - 360);
        if (ring.startAngle >= 360) ring.startAngle = static_cast<std::int16_t>(ring.startAngle - 360);
        const bool bright = ring.segDone[0] == 2;
        // The alpha belongs to the whole primitive, so with several live records it moves once for
        // each of them in a step. It stops at 100 for the bright kind and at 10 otherwise. The
        // life is widened before the subtraction, so a life under 30 gives a negative bound.
        if (ring.age < 30) m_alpha = std::min(m_alpha + (bright ? 3.0f : 1.0f), bright ? 100.0f : 10.0f);
        else if (ring.age > static_cast<std::int64_t>(m_life) - 30) m_alpha = std::max(m_alpha - 3.0f, 0.0f);
        // Slots 0-5 are the angles, two per copy, and 6-11 their targets. They walk 2 degrees a
        // step by plain comparison, without looking for the shorter way round.
        for (int j = 0; j < 6; ++j) {
            float& current = ring.segValue[j];
            float& target = ring.segValue[j + 6];
            if (target > current) {
                current += 2.0f;
                // The target is tested before the wrap. From 358 towards 359 the angle becomes
                // 360, which passes the target and draws a new one, and then turns into 0; wrapped
                // first, 0 would seem to lie far below 359.
                if (current >= target) target = static_cast<float>(ActorRandom() % 360);
                if (current >= 360.0f) current -= 360.0f;
            } else {
                current -= 2.0f;
                if (current <= target) target = static_cast<float>(ActorRandom() % 360);
                if (current < 0.0f) current += 360.0f;
            }
        }
        const float r = ring.radius;
        const float* a = ring.segValue;
        // The copies differ in the signs of their steps, so even equal angles would drive them
        // apart.
        ring.pos.x += r * GetCosByDegree(Whole(a[0]));
        ring.pos.y += r * GetSinByDegree(Whole(a[1]));
        ring.pointA.x -= r * GetCosByDegree(Whole(a[2]));
        ring.pointA.y += r * GetSinByDegree(Whole(a[3]));
        ring.pointC.x -= r * GetCosByDegree(Whole(a[4]));
        ring.pointC.y -= r * GetSinByDegree(Whole(a[5]));
    }
    return SpriteTail();
}

void CEffectPrimitive::Render152(const C3dMatrix& view) {
    for (const EffectRing& ring : m_ring) {
        if (ring.active == 0 || !(m_alpha > 0.0f)) continue;
        const int a = AlphaOf(m_alpha);
        const Rgb g = ring.segDone[0] == 2 ? Rgb{10, 255, 10} : Rgb{100, 255, 100};
        const std::uint32_t glow = Argb(a, g.red, g.green, g.blue);
        // The copy at pointA is drawn at half alpha, but its glow below keeps the full one.
        const struct {
            const C3dVector& at;
            int alpha;
        } copies[3] = {{ring.pos, a}, {ring.pointA, a / 2}, {ring.pointC, a}};
        ForEachSpriteLayer(*this, view, [&](const SpriteLayer& layer, const std::uint32_t* palette) {
            const CSprClip& c = *layer.clip;
            for (const auto& copy : copies) {
                // The layer gives its colour here but not its own alpha; the copy's alpha takes
                // that place. The glow gets the larger depth bias, so it lies in front of the copy
                // it surrounds, and reaches 2 pixels beyond it.
                DrawShifted(layer.quad, copy.at.x, copy.at.y, 0.0f, 0.0001f, Argb(copy.alpha, c.r, c.g, c.b),
                            palette, kBlended);
                DrawShifted(layer.quad, copy.at.x, copy.at.y, 2.0f, 0.0002f, glow, palette, kAdditive);
            }
        });
    }
}

bool CEffectPrimitive::Process153() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        // With one live record the alpha needs 30 steps from 0 to its limit of 150, and falls by 5
        // a step in the last 50 ages of the life.
        if (ring.age < 50) m_alpha = std::min(m_alpha + 5.0f, 150.0f);
        else if (ring.age > static_cast<std::int64_t>(m_life) - 50) m_alpha = std::max(m_alpha - 5.0f, 0.0f);
    }
    return SpriteTail();
}

void CEffectPrimitive::Render153(const C3dMatrix& view) {
    for (const EffectRing& ring : m_ring) {
        if (ring.active == 0 || !(m_alpha > 0.0f)) continue;
        const int a = AlphaOf(m_alpha);
        const Rgb g = FigureGlow(ring.segDone[0], ring.segDone[1]);
        // This flag replaces the figure's layer colours with red and its blending with the
        // additive mode; the glow drawn afterwards is the same in both cases.
        const bool red = ring.segDone[2] == 1;
        ForEachSpriteLayer(*this, view, [&](const SpriteLayer& layer, const std::uint32_t* palette) {
            const CSprClip& c = *layer.clip;
            if (red) DrawShifted(layer.quad, 0.0f, 0.0f, 0.0f, 0.0f, Argb(a, 255, 1, 1), palette, kAdditive);
            else DrawShifted(layer.quad, 0.0f, 0.0f, 0.0f, 0.0f, Argb(a, c.r, c.g, c.b), palette, kBlended);
            DrawShifted(layer.quad, 0.0f, 0.0f, 1.0f, 0.0001f, Argb(a, g.red, g.green, g.blue), palette, kAdditive);
        });
    }
}

bool CEffectPrimitive::Process168() {
    m_pos = m_owner->m_pos;
    // Just the remainder by 8 is taken over, so the owner's action 13 becomes 5 and the sprite
    // follows the owner within the first eight actions.
    m_action = m_owner->m_action % 8;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        // This alpha merely lets the drawing through its visibility test; what is drawn takes its
        // alpha from the layer. It is set again in each step that has a live record.
        m_alpha = 255.0f;
    }
    return SpriteTail();
}

void CEffectPrimitive::Render168(const C3dMatrix& view) {
    for (const EffectRing& ring : m_ring) {
        if (ring.active == 0 || !(m_alpha > 0.0f)) continue;
        ForEachSpriteLayer(*this, view, [&](const SpriteLayer& layer, const std::uint32_t* palette) {
            const CSprClip& c = *layer.clip;
            // The blending mode comes from the primitive's own flags, unlike the fixed modes of
            // kinds 152 and 153.
            DrawShifted(layer.quad, 0.0f, 0.0f, 0.0f, 0.001f, Argb(c.a, c.r, c.g, c.b), palette, m_renderFlags);
        });
    }
}
