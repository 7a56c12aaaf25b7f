// Monster figures as sprite primitives with a glow: three wandering copies of
// a figure, each backed by a green glow (152); one figure standing on the
// ground with a tinted one-pixel glow (153); and the character effect sprite
// that stays on its effect in the colours of its ACT layers (168).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/EffectPrimitive.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "engine/math/Trig.h"

namespace {

struct Rgb {
    int red, green, blue;
};

// Whole degrees of a float angle; a huge or NaN one counts as 0.
int Whole(float angle) { return angle > -1e9f && angle < 1e9f ? static_cast<int>(angle) : 0; }

// The integer part of the alpha, held within 0-255.
int AlphaOf(float alpha) { return alpha >= 255.0f ? 255 : (alpha > 0.0f ? static_cast<int>(alpha) : 0); }

// The count stops at the largest int. One more step would overflow a signed value, and a negative
// age would restart the fade-in.
void Tick(EffectRing& ring) {
    if (ring.age < 0x7FFFFFFF) ++ring.age;
}

// Each channel is masked to its low 8 bits, so a value outside 0-255 wraps instead of clamping;
// the float alpha therefore goes through AlphaOf first. Argb(100, 10, 255, 10) gives 0x640AFF0A.
std::uint32_t Argb(int alpha, int red, int green, int blue) {
    return static_cast<std::uint32_t>(alpha & 0xFF) << 24 | static_cast<std::uint32_t>(red & 0xFF) << 16 |
           static_cast<std::uint32_t>(green & 0xFF) << 8 | static_cast<std::uint32_t>(blue & 0xFF);
}

// One layer of the figure on the screen: its rectangle, depths and angle, and the layer itself.
struct Layer {
    SpriteQuad quad;
    // Borrowed from the motion that EachLayer is walking, so a draw callback uses it at once and
    // does not keep it.
    const CSprClip* clip;
};

// Every layer of every sub-entry laid out as the billboard does it, the depths without their bias; layers
// wholly off the screen or thrown to infinity are skipped.
template <class Draw> void EachLayer(const CEffectPrimitive& p, const C3dMatrix& view, Draw draw) {
    const CActRes* act = p.GetActRes();
    const CSprRes* spr = p.GetSprRes();
    if (!act || !spr || !g_renderer) return;
    const CMotion& motion = act->GetMotion(p.m_action, p.m_motion);
    const float width = static_cast<float>(g_renderer->GetWidth());
    const float height = static_cast<float>(g_renderer->GetHeight());
    // The count is capped at the array size, so a larger m_subCount cannot read past m_sub.
    for (int k = 0; k < std::min(p.m_subCount, kPrimitiveSubEntries); ++k) {
        const PrimitiveSubEntry& entry = p.m_sub[k];
        float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
        g_renderer->ProjectPoint(entry.pos, view, sx, sy, rhw);
        // Written as a negated test so that a NaN rhw is skipped too, along with points at or
        // behind the eye.
        if (!(rhw > 0.0f) || !std::isfinite(sx) || !std::isfinite(sy)) continue;
        // The view-space z of the entry: its position against the third column of the view matrix,
        // plus the translation.
        const float depth = entry.pos.x * view.m02 + entry.pos.y * view.m12 + entry.pos.z * view.m22 + view.t2;
        const float scale = g_renderer->ScaleToScreen(rhw) * entry.size;
        for (const CSprClip& clip : motion.clips) {
            const SprImg* image = clip.sprIndex < 0 ? nullptr : spr->GetImage(clip.sprType, clip.sprIndex);
            if (!image) continue;
            Layer layer{{}, &clip};
            SpriteQuad& q = layer.quad;
            const float kx = scale * clip.zoomX, ky = scale * clip.zoomY;
            // Edges in screen pixels from the projected point: with sx 400, a scale of 2, clip.x
            // -10 and a drawn width of 20 they are 380 and 420. A mirrored clip swaps them, so
            // q.left becomes 420 and q.right 380, and the image is flipped by the corner order
            // alone.
            const float near = sx + kx * static_cast<float>(clip.x);
            const float far = sx + kx * static_cast<float>(clip.x + image->DrawnWidth());
            q.top = sy + ky * static_cast<float>(clip.y);
            q.bottom = sy + ky * static_cast<float>(clip.y + image->DrawnHeight());
            q.left = (clip.flags & 1) ? far : near;
            q.right = (clip.flags & 1) ? near : far;
            // Mirroring can leave q.left greater than q.right, so the screen test needs the sorted
            // pair.
            const float lo = std::min(q.left, q.right), hi = std::max(q.left, q.right);
            if (!std::isfinite(q.top) || !std::isfinite(q.bottom) || !std::isfinite(lo) || !std::isfinite(hi)) continue;
            if (q.bottom <= 0.0f || q.top >= height || hi <= 0.0f || lo >= width) continue;
            // The depth leans by 0.16 per pixel away from the projected point. At depth 100, a
            // bottom edge 10 pixels below it gets 1/101.6 and a top edge 50 pixels above it gets
            // 1/92, so the upper part lies nearer.
            q.bottomRhw = 1.0f / (depth + (q.bottom - sy) * 0.16f);
            q.topRhw = 1.0f / (depth + (q.top - sy) * 0.16f);
            q.rotation = static_cast<float>(clip.angle) + p.m_rotation;
            q.image = image;
            draw(layer, spr->m_pal);
        }
    }
}

// The quad shifted on the screen, grown by the pixels on every side (a mirrored one keeps its mirror), with
// the depth bias; nothing when the shift throws it to infinity.
void DrawShifted(SpriteQuad q, float dx, float dy, float grow, float bias, std::uint32_t colour,
                 const std::uint32_t* palette, int mode) {
    // Growth has to push both sides outward whichever way round they are. For a mirrored quad with
    // left 420, right 380 and grow 2, sideways is -2 and the sides become 422 and 378.
    const float sideways = q.left > q.right ? -grow : grow;
    q.left += dx - sideways;
    q.right += dx + sideways;
    q.top += dy - grow;
    q.bottom += dy + grow;
    // A larger rhw means a smaller depth, so the pass with the larger bias lies in front of the
    // other passes of the same layer.
    q.bottomRhw += bias;
    q.topRhw += bias;
    q.color = colour;
    if (!std::isfinite(q.left) || !std::isfinite(q.right) || !std::isfinite(q.top) || !std::isfinite(q.bottom)) return;
    DrawSpriteQuad(q, palette, mode);
}

constexpr int kBlended = 0x101;
constexpr int kAdditive = 5;

// The glow of kind 153 by glow state and shade.
Rgb FigureGlow(int state, int shade) {
    // Shades other than 0 and 1 count as 2, which also keeps the kGrey index in range. The lift is
    // then 0, 50 or 100: state 2 with shade 1 gives 255, 255, 51.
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

// Ages each active record, fades the alpha and moves the offsets that Render152 uses as screen
// shifts. m_alpha belongs to the primitive and not to the record, so every active record steps it
// once per tick.
bool CEffectPrimitive::Process152() {
    for (EffectRing& ring : m_ring) {
        if (ring.active != 1) continue;
        Tick(ring);
        if (ring.tilt >= 360) ring.tilt = static_cast<std::int16_t>(ring.tilt - 360);
        if (ring.startAngle >= 360) ring.startAngle = static_cast<std::int16_t>(ring.startAngle - 360);
        const bool bright = ring.segDone[0] == 2;
        // Ages 1 to 29 can add at most 87 to a bright figure, while a dim one stops at 10 after
        // ten steps from 0. The fade-in is tested first, so it wins when a short life makes the
        // two spans overlap.
        if (ring.age < 30) m_alpha = std::min(m_alpha + (bright ? 3.0f : 1.0f), bright ? 100.0f : 10.0f);
        else if (ring.age > static_cast<std::int64_t>(m_life) - 30) m_alpha = std::max(m_alpha - 3.0f, 0.0f);
        // Values 0-5 are angles and values 6-11 their targets. An angle moves 2 degrees a tick
        // toward its target, and reaching it draws a new one, so the direction keeps changing.
        for (int j = 0; j < 6; ++j) {
            float& current = ring.segValue[j];
            float& target = ring.segValue[j + 6];
            if (target > current) {
                current += 2.0f;
                if (current >= target) target = static_cast<float>(ActorRandom() % 360);
                // The wrap comes after the target test, which needs the unwrapped value: 358
                // heading for 359 becomes 360, draws a new target and then wraps to 0.
                if (current >= 360.0f) current -= 360.0f;
            } else {
                current -= 2.0f;
                if (current <= target) target = static_cast<float>(ActorRandom() % 360);
                if (current < 0.0f) current += 360.0f;
            }
        }
        const float r = ring.radius;
        const float* a = ring.segValue;
        // The offsets accumulate, moving at most the radius per axis each tick. Every axis has its
        // own angle, and the signs differ between the copies, so their paths drift apart.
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
        // The positions are references into the record, valid for this pass of the loop. The
        // second copy is drawn at half alpha, 50 when the others have 100, but its glow keeps the
        // full alpha.
        const struct {
            const C3dVector& at;
            int alpha;
        } copies[3] = {{ring.pos, a}, {ring.pointA, a / 2}, {ring.pointC, a}};
        EachLayer(*this, view, [&](const Layer& layer, const std::uint32_t* palette) {
            const CSprClip& c = *layer.clip;
            for (const auto& copy : copies) {
                DrawShifted(layer.quad, copy.at.x, copy.at.y, 0.0f, 0.0001f, Argb(copy.alpha, c.r, c.g, c.b),
                            palette, kBlended);
                DrawShifted(layer.quad, copy.at.x, copy.at.y, 2.0f, 0.0002f, glow, palette, kAdditive);
            }
        });
    }
}

// From 0 the alpha reaches its cap of 150 in 30 ticks, and the fade near the end of the life takes
// 30 ticks back to 0. With a life of 60, the fade-out waits until age 50 because the fade-in is
// tested first.
bool CEffectPrimitive::Process153() {
    for (EffectRing& ring : m_ring) {
        if (ring.active != 1) continue;
        Tick(ring);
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
        // This flag replaces the layer's own colours with an almost pure red and adds the figure
        // to the scene instead of blending it; the glow pass is the same either way.
        const bool red = ring.segDone[2] == 1;
        EachLayer(*this, view, [&](const Layer& layer, const std::uint32_t* palette) {
            const CSprClip& c = *layer.clip;
            if (red) DrawShifted(layer.quad, 0.0f, 0.0f, 0.0f, 0.0f, Argb(a, 255, 1, 1), palette, kAdditive);
            else DrawShifted(layer.quad, 0.0f, 0.0f, 0.0f, 0.0f, Argb(a, c.r, c.g, c.b), palette, kBlended);
            DrawShifted(layer.quad, 0.0f, 0.0f, 1.0f, 0.0001f, Argb(a, g.red, g.green, g.blue), palette, kAdditive);
        });
    }
}

// Needs a valid m_owner, as position and action are copied from it every tick; the remainder keeps
// a non-negative action within 0-7.
bool CEffectPrimitive::Process168() {
    m_pos = m_owner->m_pos;
    m_action = m_owner->m_action % 8;
    for (EffectRing& ring : m_ring) {
        if (ring.active != 1) continue;
        Tick(ring);
        m_alpha = 255.0f;
    }
    return SpriteTail();
}

void CEffectPrimitive::Render168(const C3dMatrix& view) {
    for (const EffectRing& ring : m_ring) {
        if (ring.active == 0 || !(m_alpha > 0.0f)) continue;
        EachLayer(*this, view, [&](const Layer& layer, const std::uint32_t* palette) {
            const CSprClip& c = *layer.clip;
            // The alpha comes from the clip, so m_alpha only decides whether anything is drawn.
            // The blend mode is the primitive's own m_renderFlags.
            DrawShifted(layer.quad, 0.0f, 0.0f, 0.0f, 0.001f, Argb(c.a, c.r, c.g, c.b), palette, m_renderFlags);
        });
    }
}
