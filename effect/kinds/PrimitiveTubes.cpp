// Small meshes of many quads: a beam tube to a target actor (38), a dome of
// tiles (61), a pentagonal prism between two points (66), a pentagonal tube
// along a direction (69), the trail of a bouncing ball (70), swept wing
// sheets (76) and pulsing needles (81).
#include <algorithm>
#include <cmath>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "session/Session.h"

using namespace primitive_kit;

namespace {

// Builds small meshes of quads from the ring records, with one process and one render routine for
// each kind. The process routines advance age, alpha, angles and end points; the render routines
// turn those fields into corners and carry one quad count through all records. A record field has
// no fixed meaning across kinds: segValue[0] is a target id in kind 38, a lift in 69 and a bounce
// phase in 70. Read it only together with the routine pair that uses it. The kinds that copy the
// owner's position need m_owner to be set.
constexpr int kTrailSamples = kRingEdges;

// The ground-plane direction of the vector from b to a, turned a quarter.
int SideOf(const C3dVector& a, const C3dVector& b) {
    std::int16_t angle = 0;
    AngleOfVector(a.x - b.x, a.z - b.z, angle);
    // The quarter turn gives the horizontal axis of the tube's cross-section, which has to stand
    // across the path for TubeOffset.
    return WrapDegree(angle + 90);
}

// The ring offset of a tube of radius rho at the angle beta around a path across the side angle.
C3dVector TubeOffset(float rho, int beta, int side) {
    // The cosine part spreads along the side axis on the ground and the sine part goes into y, so
    // beta 0 lies fully sideways and beta 90 is purely vertical.
    return {rho * CosT(beta) * CosT(side), rho * SinT(beta), rho * CosT(beta) * SinT(side)};
}

// One tube from a to b: a quad between each two neighbouring ring angles of the step.
void Tube(CEffectPrimitive& p, int& count, const C3dVector& a, const C3dVector& b, int side, float rho, int step,
          float lift, int alpha, const C3dMatrix& view, bool blend, const Rgb& rgb, bool onTop = false) {
    C3dVector lastP, lastQ;
    // The angle runs up to and including 360 so that the last quad closes the tube. The step must
    // be positive and divide 360: 36 gives ten sides, 72 five and 120 three. The first round only
    // stores an edge.
    for (int beta = 0; beta <= 360; beta += step) {
        C3dVector offset = TubeOffset(rho, beta, side);
        offset.y -= lift;
        const C3dVector at = a + offset, to = b + offset;
        if (beta > 0) PutQuad(p, count, alpha, lastP, at, to, lastQ, view, blend, 0, true, rgb, onTop);
        lastP = at;
        lastQ = to;
    }
}


// It is the y number that drops. Since y shrinks upwards, the point ends up higher above the
// ground.
C3dVector Lowered(const C3dVector& p, float by) { return {p.x, p.y - by, p.z}; }

}  // namespace

bool CEffectPrimitive::Process38() {
    m_pos = m_owner->m_pos;
    EffectRing& ring = m_ring[0];
    if (ring.active != 1) return true;
    Age(ring);
    // Both ends are refreshed on each call, so the beam stays attached while owner and target
    // move.
    ring.pointB = Lowered(m_owner->m_pos, 8.0f);
    const float variant = ring.segValue[4];
    if (variant == 2.0f) {
        if (ring.age > 40) LowerTo0(ring, 3);
        // Starting from alpha 0, ages 1 to 19 add 114 in total; it then holds until age 40 and
        // falls by 3 a frame.
        if (ring.age < 20) ring.alpha = Short(ring.alpha + 6);
    } else if (variant == 3.0f) {
        if (ring.age <= 80) ring.alpha = Short(ring.alpha + 1);
        // The sine is added up rather than assigned: the tube thickens by about 0.57 during the
        // first 180 ages and loses it again during the next 180.
        ring.height += SinT(ring.age % 360) * 0.005f;
    } else {
        // Five frames up and five frames down cancel out, so this flicker leaves the average alpha
        // where the set-up put it.
        ring.alpha = Short(ring.alpha + (ring.age % 10 > 4 ? -2 : 2));
    }
    // The target is looked up again on every call instead of keeping a pointer. An id of 0 or
    // less, or an actor that is not found, falls through and switches the record off.
    if (const CGameActor* target = ring.segValue[0] > 0.0f ? ActorOfFloatId(m_owner, ring.segValue[0]) : nullptr) {
        ring.pointC = Lowered(target->m_pos, 8.0f);
        return true;
    }
    ring.active = 0;
    ring.alpha = 0;
    return true;
}

void CEffectPrimitive::Render38(const C3dMatrix& view) {
    struct Pass {
        Rgb rgb;
        bool blend;
    };
    const EffectRing& ring = m_ring[0];
    if (ring.active != 1 || ring.alpha <= 0) return;
    // Taken from the full path and not from the growing end, which coincides with pointB at age 0
    // and would give no direction.
    const int side = SideOf(ring.pointB, ring.pointC);
    // The beam shoots out during the first 15 ages along a quarter sine: age 5 gives sin 30, half
    // the way. At age 15 the sine would reach 1, so the change to pointC makes no jump.
    const C3dVector end =
        ring.age < 15 ? ring.pointB + (ring.pointC - ring.pointB) * SinT(6 * (ring.age % 60)) : ring.pointC;
    const float variant = ring.segValue[4];
    Pass passes[2] = {{{255, 255, 0}, false}, {{0, 0, 255}, false}};
    int alphas[2] = {ring.alpha, 2 * ring.alpha};
    if (variant == 2.0f) passes[0].rgb = {0, 100, 150}, passes[1].rgb = {255, 50, 0};
    else if (variant == 3.0f) passes[0].rgb = passes[1].rgb = {255, 89, 182};
    else if (variant == 4.0f) {
        passes[0] = passes[1] = {{50, 50, 50}, true};
        alphas[0] = alphas[1] = ring.alpha / 2;
    }
    int count = 0;
    // The second tube has twice the radius of the first, and both have ten sides.
    for (int pass = 0; pass < 2; ++pass)
        Tube(*this, count, ring.pointB, end, side, ring.height * static_cast<float>(pass + 1), 36, 0.0f, alphas[pass],
             view, passes[pass].blend, passes[pass].rgb);
}

bool CEffectPrimitive::Process61() {
    m_pos = m_owner->m_pos;
    const CRenderObject* actor = m_owner->m_owner;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        // With segDone[0] at 1 the dome takes the actor's heading at age 1 and then spins by 10
        // degrees a frame. Otherwise it keeps following the heading, or keeps its old angle when
        // there is no actor.
        if (ring.age != 1 && ring.segDone[0] == 1) ring.startAngle = Short(ring.startAngle + 10);
        else if (actor) ring.startAngle = Short(Whole(actor->m_angle + 270.0f));
        // One subtraction is enough for sums below 720, which means an actor angle below 450.
        if (ring.startAngle >= 360) ring.startAngle = Short(ring.startAngle - 360);
        if (ring.age < 10 && ring.alpha < 100) ring.alpha = Short(ring.alpha + 20);
        if (ring.age > 26) {
            // Render61 adds this to the radius of the third layer, so that layer drifts off the
            // dome while everything fades.
            ring.segValue[0] += 0.1f;
            LowerTo0(ring, 6);
        }
    }
    return true;
}

void CEffectPrimitive::Render61(const C3dMatrix& view) {
    int count = 0;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        const float r = ring.height;
        const bool orange = ring.segDone[0] == 2;
        const struct {
            float sphere, centre;
            Rgb rgb;
            bool blend;
            int texture;
        } layers[3] = {{r, r + 2.0f, orange ? Rgb{255, 155, 0} : Rgb{205, 255, 205}, false, 0},
                       {r + 0.2f, r, orange ? Rgb{255, 155, 0} : Rgb{155, 255, 155}, false, 0},
                       {r + ring.segValue[0] + 0.4f, r, orange ? Rgb{255, 155, 0} : Rgb{225, 255, 225}, true, 1}};
        for (int k = 0; k < 3; ++k) {
            // Three rows at -45, 0 and 45 degrees, each with five tiles over half a circle and
            // three layers, make 45 quads for a record.
            const int b = 45 * (k - 1);
            const float s = static_cast<float>(3 - std::abs(k - 1));
            // Drawing writes to the record here, so the loop needs non-const records and radius
            // cannot carry a set-up value for this kind.
            ring.radius = s;
            for (int o = -90; o <= 90; o += 45) {
                const int lambda = WrapDegree(ring.startAngle + o);
                // e and n are the sideways and upright directions along the sphere at the tile's
                // centre. Both are perpendicular to the outward direction, so each tile touches
                // the sphere flat.
                const C3dVector e{-SinT(lambda), 0.0f, CosT(lambda)};
                const C3dVector n{-SinT(b) * CosT(lambda), CosT(b), -SinT(b) * SinT(lambda)};
                for (const auto& layer : layers) {
                    const float rr = layer.sphere;
                    const C3dVector m{rr * CosT(b) * CosT(lambda), rr * SinT(b) - layer.centre,
                                      rr * CosT(b) * SinT(lambda)};
                    PutQuad(*this, count, ring.alpha, m - e * s + n * s, m + e * s + n * s, m + e * s - n * s,
                            m - e * s - n * s, view, layer.blend, layer.texture, false, layer.rgb);
                }
            }
        }
    }
}

bool CEffectPrimitive::Process66() {
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active == 0) continue;
        Age(ring);
        if (ring.startAngle > 359) ring.startAngle = Short(ring.startAngle - 360);
        const int variant = ring.segDone[0];
        // Variant 13 brightens for 40 frames and stays. Other variants above 10 also fade after
        // age 140, and those of 10 or less keep their set-up alpha.
        if (variant == 13) {
            if (ring.age <= 40) ring.alpha = Short(ring.alpha + 1);
        } else if (variant > 10) {
            if (ring.age <= 40) ring.alpha = Short(ring.alpha + 1);
            if (ring.age > 140) ring.alpha = Short(ring.alpha - 1);
        }
        if (variant > 10 && ring.alpha < 1) ring.alpha = 0;
        // Half a degree per frame, in whole degrees, makes one swell last 720 frames. It is
        // computed from the base in segValue[0], so height never drifts by more than 0.5.
        if (i == 1 || i == 3) ring.height = ring.segValue[0] + 0.5f * GetSinByDegree((ring.age % 720) / 2);
    }
    return true;
}

void CEffectPrimitive::Render66(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const Rgb colour = ring.segDone[0] == 13 ? Rgb{80, 80, 255} : Rgb{230, 255, 230};
        const float h = ring.height;
        C3dVector lastU, lastV;
        // Six spokes for five walls: the sixth falls on the first at 360 degrees and closes the
        // prism.
        for (int k = 0; k <= 5; ++k) {
            const int theta = WrapDegree(ring.startAngle + 72 * k);
            const C3dVector spoke{h * CosT(theta), 0.0f, h * SinT(theta)};
            const C3dVector u = ring.pointB + spoke, v = ring.pointC + spoke;
            if (k >= 1) PutQuad(*this, count, ring.alpha, lastU, u, v, lastV, view, false, 0, true, colour);
            lastU = u;
            lastV = v;
        }
    }
}

bool CEffectPrimitive::Process69() {
    for (EffectRing& ring : m_ring) {
        if (ring.active == 0) continue;
        Age(ring);
        const bool fast = ring.segValue[4] != 2.0f;
        // From alpha 0, five frames build up 40 or 10, and steps of 4 or 1 remove either in ten
        // frames, so both speeds last equally long.
        if (ring.age > 5) LowerTo0(ring, fast ? 4 : 1);
        else ring.alpha = Short(ring.alpha + (fast ? 8 : 2));
        // The far end is rebuilt from pointA, so changes to pointB.x or z made elsewhere do not
        // last. Its y is left as set.
        ring.pointB.x = ring.pointA.x + CosT(ring.startAngle) * ring.radius;
        ring.pointB.z = ring.pointA.z + SinT(ring.startAngle) * ring.radius;
    }
    return true;
}

void CEffectPrimitive::Render69(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const int side = WrapDegree(ring.startAngle + 90);
        const float variant = ring.segValue[4];
        Rgb colours[2] = {{255, 255, 55}, {255, 255, 200}};
        if (variant == 2.0f) colours[0] = colours[1] = {255, 255, 255};
        else if (variant == 3.0f) colours[0] = colours[1] = {255, 89, 182};
        else if (variant == 4.0f) colours[0] = colours[1] = {55, 55, 255};
        // Variant 3 gets an outer tube of double radius; the others get a thin shell 0.25 further
        // out.
        const float outer = ring.height + (variant == 3.0f ? ring.height : 0.25f);
        for (int pass = 0; pass < 2; ++pass)
            Tube(*this, count, ring.pointA, ring.pointB, side, pass == 0 ? ring.height : outer, 72, ring.segValue[0],
                 ring.alpha, view, pass == 0, colours[pass], variant == 4.0f);
    }
}

bool CEffectPrimitive::Process70() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.age > 35) LowerTo0(ring, 5);
        ring.segValue[0] += 8.0f;
        // Each half wave of 180 degrees is one bounce, and the excess is carried over: 176 becomes
        // 184, then 4 with one more bounce.
        if (ring.segValue[0] > 180.0f) {
            ring.segValue[0] -= 180.0f;
            ++ring.segDone[0];
        }
        // Entry 0 is the live state and the rest is its history. The copy must run from the end
        // downwards; running upwards would spread entry 0 over the whole trail.
        for (int i = kTrailSamples - 1; i >= 1; --i) {
            ring.segValue[i] = ring.segValue[i - 1];
            ring.segDone[i] = ring.segDone[i - 1];
        }
    }
    return true;
}

void CEffectPrimitive::Render70(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0 || ring.age <= 0) continue;
        const float r = ring.radius;
        C3dVector samples[kTrailSamples];
        for (int i = 0; i < kTrailSamples; ++i) {
            const float phase = ring.segValue[i];
            const int bounces = ring.segDone[i];
            float d = 0.0f, scale = 1.0f;
            // A finished bounce covers 2r times its scale, and each one is 0.7 of the one before.
            // With r 10, one bounce done and phase 90, d is 20 + 7 = 27 and y is -10.5.
            for (int j = 0; j < bounces; ++j, scale *= 0.7f) d += 2.0f * r * scale;
            if (phase > 0.0f) d += phase / 90.0f * r * scale;
            const float y = -1.5f * r * scale * SinT(Whole(phase));
            samples[i] = ring.pointA + C3dVector{d * CosT(ring.tilt), y, d * SinT(ring.tilt)};
        }
        for (int i = 0; i + 1 < kTrailSamples; ++i) {
            // The trail loses 5 alpha per segment, so a record at alpha 12 shows only segments 0
            // to 2, with 12, 7 and 2.
            const int alpha = ring.alpha - 5 * i;
            if (alpha <= 0) continue;
            const int shade = 7 * i;
            const Rgb colour = ring.facing == 2   ? Rgb{255, 60 + shade, 60 + shade}
                               : ring.facing == 8 ? Rgb{10 + shade, 10 + shade, 255}
                                                  : Rgb{255, 200, 10 + shade};
            Tube(*this, count, samples[i], samples[i + 1], SideOf(samples[i], samples[i + 1]), ring.height, 120, 0.0f,
                 alpha, view, false, colour);
        }
    }
}

bool CEffectPrimitive::Process76() {
    m_pos = m_owner->m_pos;
    const CGameActor* player = ActorHost().GetPlayer();
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        Age(ring);
        ring.tilt = Short(ring.tilt + 1);
        if (ring.tilt > 359) ring.tilt = Short(ring.tilt - 360);
        // The camera's pitch is read from the second record, whatever wrote it.
        ring.segValue[0] = -9.0f - static_cast<float>(m_ring[1].facing - 115) * 0.17f;
        // The sine maps tilt to a flap angle between 0 and 40 degrees, which Render76 adds to the
        // sweep of the first five sheets.
        ring.arc = Short(Whole((SinT(ring.tilt) + 1.0f) * 20.0f));
        if (player) ring.startAngle = Short(Whole(player->m_angle + (i % 2 == 0 ? 135.0f : 45.0f)));
    }
    return true;
}

void CEffectPrimitive::Render76(const C3dMatrix& view) {
    int count = 0;
    for (int i = 0; i < 2; ++i) {
        const EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        const int g = ring.startAngle;
        const float r = ring.radius, y0 = ring.segValue[0];
        // The wing root is a line between two points 65 degrees to either side of the heading.
        const C3dVector left{r * CosT(g - 65), y0, r * SinT(g - 65)}, right{r * CosT(g + 65), y0, r * SinT(g + 65)};
        for (int m = 0; m < 10; ++m) {
            const int e = 9 * m, fold = m % 5;
            const float u = e < 45 ? ring.height : ring.height + 0.5f + 0.5f * SinT(ring.tilt);
            // Nine degrees forward less six per fold leaves 3 degrees between neighbouring sheets:
            // arc to arc + 12 for the first five, and 45 to 57 for the other five.
            const int sweep = (e < 45 ? ring.arc + e : e) - 6 * fold;
            const C3dVector o{u * CosT(sweep) * CosT(g), -u * SinT(sweep), u * CosT(sweep) * SinT(g)};
            int alpha = ring.alpha;
            const bool edge = fold == 4;
            // Only fold 4 keeps the full alpha. From 100, fold 3 gets about 70 and fold 0 about
            // 24, so the sheets trail off behind the bright edge.
            for (int t = fold; t < 4; ++t) alpha = static_cast<int>(static_cast<float>(alpha) * 0.7f);
            const Rgb colour = edge ? Rgb{205, 205, 255} : Rgb{105, 105, 255};
            // The two records pass left and right in opposite order, which mirrors the corner
            // order for the second wing.
            if (i == 1) PutQuad(*this, count, alpha, left, left + o, right + o, right, view, edge, 0, false, colour);
            else PutQuad(*this, count, alpha, right, right + o, left + o, left, view, edge, 0, false, colour);
        }
    }
}

bool CEffectPrimitive::Process81() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.radius < 10.0f) ring.radius *= 1.02f;
        if (ring.age > 500 && ring.alpha > 0) ring.alpha = Short(ring.alpha - 1);
        // The sum is cut to whole degrees each frame, so a height of 2.5 advances arc by 2 only,
        // and a positive height below 1 never moves it.
        ring.arc = Short(WrapDegree(Whole(static_cast<float>(ring.arc) + ring.height)));
    }
    return true;
}

void CEffectPrimitive::Render81(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float r = ring.radius, h = ring.segValue[3];
        // The needle pulses between no length and twice the radius.
        const float length = r + r * SinT(ring.arc);
        const int t = ring.tilt, s = ring.startAngle;
        const C3dVector tip{length * CosT(t) * CosT(s), length * SinT(t) - h, length * CosT(t) * SinT(s)};
        const Rgb colour{Whole(ring.segValue[0]), Whole(ring.segValue[1]), Whole(ring.segValue[2])};
        // Repeating the tip turns the quad into a triangle. The second one stands at right angles
        // to the first, so the needle is visible from more sides.
        PutQuad(*this, count, ring.alpha, {0.5f, -h, 0.0f}, tip, tip, {-0.5f, -h, 0.0f}, view, false, 0, false, colour);
        PutQuad(*this, count, ring.alpha, {0.0f, -h, 0.5f}, tip, tip, {0.0f, -h, -0.5f}, view, false, 0, false, colour);
    }
}
