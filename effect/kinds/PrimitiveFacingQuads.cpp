// Squares, rays and grids built flat and stood up towards the camera:
// orbiting spinning squares (43), a spark that drifts up and bursts (52),
// light rays (54), a layered glow of ten squares (68, 147), a dark frame (71)
// and a wall of tiles (72).
#include <algorithm>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"

using namespace primitive_kit;

namespace {

// Layer alphas sit in segValue[1] to segValue[10]; segValue[0] is not a layer but the sideways
// shift that Render68 adds to the corners.
constexpr int kGlowLayers = 10;

// The corner scratch points of a glow record.
C3dVector& GlowCorner(EffectRing& ring, int k) {
    // Render68 overwrites these four fields for every layer it draws, so a glow record can't keep
    // a lasting position in them. k must be 0 to 3.
    C3dVector* const corners[4] = {&ring.pos, &ring.pointA, &ring.pointB, &ring.pointC};
    return *corners[k];
}

// A glow layer k (1-10) lowered by the step, not below 0.
void Dim(EffectRing& ring, int k, float step) { ring.segValue[k] = std::max(ring.segValue[k] - step, 0.0f); }

// The layers 1-10 raised by the step, layer k capped at first + gap (k - 1).
void Brighten(EffectRing& ring, float step, float first, float gap) {
    // With first 70 and gap 20, layer 1 stops at 70 and layer 10 at 250. The minimum also pulls a
    // layer that is already above its cap back down to it.
    for (int k = 1; k <= kGlowLayers; ++k)
        ring.segValue[k] = std::min(ring.segValue[k] + step, first + gap * static_cast<float>(k - 1));
}

// The outer layer fades; the glow widens by the factor while it still shows.
void FadeOuter(EffectRing& ring, int k, float factor) {
    // The test for growth comes before the clamp, so the tick that brings the layer to 0 no longer
    // widens the glow, and later ticks leave the radius alone.
    ring.segValue[k] -= 5.0f;
    if (ring.segValue[k] > 0.0f) ring.radius *= factor;
    ring.segValue[k] = std::max(ring.segValue[k], 0.0f);
}

// The glow's records in use, each aged, with its variant and its age before the tick.
template <typename StepFn>
void TickGlow(EffectRing (&rings)[kRingsPerPrimitive], StepFn step) {
    for (EffectRing& ring : rings) {
        if (ring.active != 1) continue;
        // Taken before Age runs: the callbacks switch from brightening to dimming on this old age,
        // while their other limits read the new one from ring.age.
        const int before = ring.age;
        Age(ring);
        step(ring, static_cast<int>(ring.segDone[4]), before);
    }
}

// A square of half diagonal s at the angle, flat in the card plane, turned to the camera, plus the point.
void Card(const CEffectPrimitive& p, float s, int angle, const C3dVector& at, C3dVector (&c)[4]) {
    // The square is built round the origin and turned before the point is added; adding it first
    // would turn the position along with the corners. An angle of 359 gives 629 at k = 3, so CosT
    // and SinT have to accept more than one full turn.
    for (int k = 0; k < 4; ++k) c[k] = {s * CosT(angle + 90 * k), 0.0f, s * SinT(angle + 90 * k)};
    FaceCorners(p, c);
    for (C3dVector& corner : c) corner = corner + at;
}

}  // namespace

// Ages 1 to 10 add 150 to the alpha for variant 0 and 250 for the others. Past age 25 it loses 7 a
// tick, so 150 is gone after 22 ticks and 250 after 36. The method leaves the record active at
// alpha 0; Render43 then passes over it.
bool CEffectPrimitive::Process43() {
    FaceCamera();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        const int variant = ring.segDone[0];
        // The radius is the distance from pointA in Render43, so segValue[0] acts as the speed
        // away from that point.
        ring.radius += ring.segValue[0];
        if (ring.age > 0 && ring.age <= 10) ring.alpha = Short(ring.alpha + (variant != 0 ? 25 : 15));
        if (ring.age > 25) {
            ring.alpha = Short(ring.alpha - 7);
            if (ring.alpha < 1) ring.alpha = 0;
        }
        if (variant == 2) ring.startAngle = Short(ring.startAngle + 3);
        if (ring.startAngle > 359) ring.startAngle = Short(ring.startAngle - 360);
        // Render43 uses this angle to spin the variants other than 2 about the vertical axis;
        // variant 2 turns by startAngle instead. One subtraction is enough to wrap, since a step
        // is at most 5.
        ring.segValue[2] += variant == 2 ? 3.0f : 5.0f;
        if (ring.segValue[2] >= 360.0f) ring.segValue[2] -= 360.0f;
    }
    return true;
}

void CEffectPrimitive::Render43(const C3dMatrix& view) {
    struct Look {
        Rgb rgb;
        bool onTop;
    };
    static constexpr Look kLooks[] = {{{100, 150, 255}, false}, {{250, 250, 155}, false}, {{250, 100, 100}, false},
                                      {{50, 50, 255}, false},   {{255, 50, 50}, false},   {{50, 255, 50}, false},
                                      {{250, 100, 100}, true},  {{5, 5, 255}, true}};
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha < 1) continue;
        const int variant = ring.segDone[0];
        // kLooks has eight entries, so this test is what keeps the index below inside the table.
        if (variant > 7) continue;
        // The arc is the elevation and the tilt the heading on a sphere round pointA: arc 0 and
        // tilt 0 put the centre at x + r, arc 90 at y + r.
        const float ct = CosT(ring.arc), r = ring.radius;
        const C3dVector centre = C3dVector{r * ct * CosT(ring.tilt), r * SinT(ring.arc), r * ct * SinT(ring.tilt)} +
                                 ring.pointA;
        const int spin = Whole(ring.segValue[2]);
        const float s = ring.segValue[1];
        C3dVector c[4];
        // Variant 2 is laid flat so that FaceCorners can turn it to the camera. The others are
        // upright from the start and keep their own direction: spin 0 lies in the x-y plane, spin
        // 90 in the y-z plane.
        for (int k = 0; k < 4; ++k) {
            const int angle = ring.startAngle + 90 * k;
            if (variant == 2) c[k] = {s * CosT(angle), 0.0f, s * SinT(angle)};
            else c[k] = {s * CosT(angle) * CosT(spin), s * SinT(angle), s * CosT(angle) * SinT(spin)};
        }
        if (variant == 2) FaceCorners(*this, c);
        for (C3dVector& corner : c) corner = corner + centre;
        const Look& look = kLooks[variant];
        PutQuad(*this, count, ring.alpha, c[0], c[1], c[2], c[3], view, false, 0, true, look.rgb, look.onTop);
    }
}

// segDone[1] holds the phase. In phase 0 the head pointA moves 0.25 a tick towards negative y;
// past age 154 phase 1 begins, in which it flies off along arc and tilt, slows and fades. Past age
// 2000 the record goes back to phase 0.
bool CEffectPrimitive::Process52() {
    FaceCamera();
    // Refreshed before the loop because a restarting spark takes its place from m_pos, and so
    // begins beside the owner's present position.
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        // The copy is made before the head moves, so the trailing card that Render52 draws at pos
        // lags one to three ticks behind.
        if (ring.age % 3 == 0) ring.pos = ring.pointA;
        // Read as signed so the flicker window can shift either way. With 0 it covers ages 160 to
        // 180: card 1 shows at ages 175 and 179, card 2 at 177, and card 0 in between.
        const int flicker = static_cast<std::int8_t>(ring.segDone[2]);
        std::uint8_t card = 0;
        if (ring.age >= flicker + 160 && ring.age <= flicker + 180) {
            const int phase = ring.age % 20;
            card = (phase == 15 || phase == 19) ? 1 : (phase == 17 ? 2 : 0);
        }
        ring.segDone[3] = card;
        ring.startAngle = Short(ring.startAngle + 5);
        if (ring.startAngle > 359) ring.startAngle = Short(ring.startAngle - 360);
        if (ring.segDone[1] == 0) {
            ring.pointA.y -= 0.25f;
            if (ring.age > 154) {
                ring.segDone[1] = 1;
                ring.alpha = 250;
            }
        }
        // A separate test rather than an else, so the tick that switches the phase also makes the
        // first move of the flight.
        if (ring.segDone[1] == 1) {
            const float v = ring.radius, ca = CosT(ring.arc);
            ring.pointA.y += SinT(ring.arc) * v;
            ring.pointA.y += 0.02f;
            ring.pointA.x += v * ca * CosT(ring.tilt);
            ring.pointA.z += v * ca * SinT(ring.tilt);
            // In this kind the radius is the speed of the flight. Losing 2% a tick limits the
            // whole path to 50 times the starting speed, about 20 units for 0.4.
            ring.radius *= 0.98f;
            // The loss is 1 or 2 at random, so sparks that burst together don't fade in step; 250
            // lasts about 167 ticks on average.
            int alpha = ring.alpha - 1;
            if (ActorRandom() % 2 == 0) --alpha;
            ring.alpha = Short(std::max(alpha, 0));
        }
        // The restart draws a new heading and a speed from 0.4 to 0.796 and sets the head 15 units
        // from the owner along x. The arc is kept, so the elevation of the flight is the same each
        // time round.
        if (ring.age > 2000) {
            ring.age = 0;
            ring.segDone[1] = 0;
            ring.tilt = Short(ActorRandom() % 360);
            ring.pointA = {m_pos.x - 15.0f, m_pos.y, m_pos.z};
            ring.radius = static_cast<float>(ActorRandom() % 100) * 0.004f + 0.4f;
        }
    }
    return true;
}

void CEffectPrimitive::Render52(const C3dMatrix& view) {
    static constexpr Rgb kColours[] = {{70, 70, 255}, {255, 70, 70}, {70, 255, 70}, {255, 255, 90}, {255, 70, 255}};
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        // Variants above 4 share the last colour, which also keeps the index inside the table.
        const Rgb& colour = kColours[std::min<int>(ring.segDone[0], 4)];
        // The first pass draws the head, the second the trail at pos with half the alpha and a
        // half diagonal smaller by 0.5. During a flicker both turn white and drop to a quarter:
        // alpha 200 gives 200 and 100 normally, 50 and 25 while flickering.
        for (int n = 1; n <= 2; ++n) {
            C3dVector c[4];
            Card(*this, n == 1 ? ring.height : ring.height - 0.5f, ring.startAngle, n == 1 ? ring.pointA : ring.pos, c);
            const int alpha = ring.alpha / n;
            if (ring.segDone[3] != 0)
                PutQuad(*this, count, alpha / 4, c[0], c[1], c[2], c[3], view, false, ring.segDone[3], true,
                        {255, 255, 255});
            else PutQuad(*this, count, alpha, c[0], c[1], c[2], c[3], view, false, 0, true, colour);
        }
    }
}

// From age 0 and alpha 0 the ray gains 18 a tick up to 180, holds until age 20 and then loses 15 a
// tick, so it is dark again after 12 more ticks.
bool CEffectPrimitive::Process54() {
    FaceCamera();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.age <= 10) ring.alpha = Short(ring.alpha + 18);
        if (ring.age > 20) LowerTo0(ring, 15);
    }
    return true;
}

void CEffectPrimitive::Render54(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const int b = ring.tilt;
        const float length = ring.radius;
        // Two wedges share one heading: a white one of 3 degrees to either side at half alpha, and
        // a bluish one of 5 degrees at full alpha. The spread is an angle, so a longer ray is also
        // wider at its far end.
        const struct {
            int spread, alpha;
            Rgb rgb;
        } wedges[2] = {{3, static_cast<int>(static_cast<float>(ring.alpha) * 0.5f), {255, 255, 255}},
                       {5, ring.alpha, {130, 130, 255}}};
        for (const auto& wedge : wedges) {
            // Corners 0 and 3 are both the origin, which collapses the quad into a triangle with
            // its tip there.
            C3dVector c[4] = {{},
                              {length * CosT(b - wedge.spread), 0.0f, length * SinT(b - wedge.spread)},
                              {length * CosT(b + wedge.spread), 0.0f, length * SinT(b + wedge.spread)},
                              {}};
            FaceCorners(*this, c);
            PutQuad(*this, count, wedge.alpha, c[0], c[1], c[2], c[3], view, false, 0, false, wedge.rgb);
        }
    }
}

// The old age 19 splits brightening from dimming. Variant 2 dims layers 1 to 8 by 2 and holds 9
// and 10 until past age 100. The others dim layers 1 to 9 by 5, while layer 10 holds until past
// age 140, or 25 for variant 4.
bool CEffectPrimitive::Process68() {
    FaceCamera();
    TickGlow(m_ring, [](EffectRing& ring, int variant, int before) {
        if (variant == 2) {
            if (before >= 19) {
                for (int k = 1; k <= 8; ++k) Dim(ring, k, 2.0f);
                if (ring.age > 100) {
                    // Both calls act on the one radius, so it grows by about 1% a tick while the
                    // two layers are still showing.
                    FadeOuter(ring, 9, 1.005f);
                    FadeOuter(ring, 10, 1.005f);
                }
            } else {
                Brighten(ring, 13.0f, 33.0f, 23.0f);
            }
            return;
        }
        if (before >= 19) {
            for (int k = 1; k <= 9; ++k) Dim(ring, k, 5.0f);
            if (ring.age > (variant == 4 ? 25 : 140)) FadeOuter(ring, 10, 1.01f);
        } else {
            Brighten(ring, 13.0f, 70.0f, 20.0f);
        }
        // Variant 2 has already returned, so this applies to the variants other than 2 and 4; ages
        // 1 to 49 take 4.9 off the radius.
        if (ring.age < 50 && variant != 4) ring.radius -= 0.1f;
    });
    return true;
}

// Starting from age 0 with dark layers, the 19 brightening ticks add at most 190, which is the cap
// of layer 7, so layers 8 to 10 stop there too. Layer 10 fades only for variants 6 and 7; for the
// others it keeps its value.
bool CEffectPrimitive::Process147() {
    FaceCamera();
    TickGlow(m_ring, [](EffectRing& ring, int variant, int before) {
        if (before >= 19) {
            for (int k = 1; k <= 9; ++k) Dim(ring, k, 4.0f);
            if ((variant == 6 || variant == 7) && ring.age > 90) FadeOuter(ring, 10, 1.01f);
        } else {
            Brighten(ring, 10.0f, 70.0f, 20.0f);
        }
        if (ring.age < 50) ring.radius -= 0.2f;
    });
    return true;
}

// Layer 10 is the smallest square, with a half diagonal of exactly radius, and layer 1 the
// largest: 27 units more, or 9 for the narrow variants. Drawing runs from the smallest to the
// largest.
void CEffectPrimitive::Render68(const C3dMatrix& view) {
    static constexpr Rgb kWhite{255, 255, 255};
    int count = 0;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        const int v = ring.segDone[4];
        const bool narrow = v == 2 || v == 4 || v == 5;
        const bool slanted = v == 6 || v == 7;
        const float lift = (v == 2 || v == 4 || slanted) ? 40.0f : 30.0f;
        // 45 degrees gives a square. 35 degrees gives corners at 35, 145, 215 and 325, a card
        // about 1.4 times as long in x as in z before it is turned.
        const int first = slanted ? 35 : 45;
        const int angles[4] = {first, 180 - first, 180 + first, 360 - first};
        const int texture = ring.segDone[0];
        for (int layer = kGlowLayers; layer >= 1; --layer) {
            const float step = static_cast<float>(kGlowLayers - layer);
            const float f = ring.radius + (narrow ? step : 3.0f * step);
            C3dVector c[4];
            for (int k = 0; k < 4; ++k) {
                // The scratch corner keeps the flat, unshifted shape, because c is shifted, turned
                // and lifted below and could no longer be enlarged for the rim.
                GlowCorner(ring, k) = {f * CosT(angles[k]), 0.0f, f * SinT(angles[k])};
                c[k] = GlowCorner(ring, k);
                c[k].x += ring.segValue[0];
            }
            FaceCorners(*this, c);
            // Applied after the turn, so the card moves straight along y whatever the camera
            // angle.
            for (C3dVector& corner : c) corner.y -= lift;
            const int alpha = Whole(ring.segValue[layer]);
            // This also skips the rim, which is drawn with the same alpha.
            if (alpha <= 0) continue;
            if (v == 0) PutQuad(*this, count, alpha, c[1], c[0], c[3], c[2], view, true, texture, false, {0, 0, 0});
            else if (v == 3) {
                // Variant 3 draws its smallest layer one extra time at half alpha, which makes the
                // middle denser.
                if (layer == kGlowLayers)
                    PutQuad(*this, count, alpha / 2, c[1], c[0], c[3], c[2], view, true, texture, false, {10, 10, 10});
                PutQuad(*this, count, alpha, c[1], c[0], c[3], c[2], view, true, texture, false, {10, 10, 10});
            } else {
                PutQuad(*this, count, alpha, c[1], c[0], c[3], c[2], view, !slanted, texture, false, kWhite);
            }
            if (v != 5 && !slanted) continue;
            // The rim: the same square a tenth larger, in its own colour.
            for (int k = 0; k < 4; ++k) {
                // Only the corners are scaled, and the shift is added afterwards, so the rim stays
                // centred on its layer: a half diagonal of 20 becomes 22.
                GlowCorner(ring, k) = GlowCorner(ring, k) * 1.1f;
                c[k] = GlowCorner(ring, k);
                c[k].x += ring.segValue[0];
            }
            FaceCorners(*this, c);
            // The same lifts as above for variants 5, 6 and 7. If one is changed without the
            // other, the rim slides off its square.
            for (C3dVector& corner : c) corner.y -= v == 5 ? 30.0f : 40.0f;
            const Rgb rim = v == 7 ? Rgb{255, 5, 5} : Rgb{5, 5, 255};
            PutQuad(*this, count, alpha, c[1], c[0], c[3], c[2], view, false, texture, false, rim);
        }
    }
}

bool CEffectPrimitive::Process71() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        // One step a tick, so the frame takes 255 ticks to close in from alpha 0. Nothing here
        // fades it out again.
        if (ring.alpha < 255) ring.alpha = Short(ring.alpha + 1);
    }
    return true;
}

void CEffectPrimitive::Render71(const C3dMatrix& view) {
    constexpr float kBorder = 50.0f;
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float s = ring.radius, o = s + kBorder;
        const Rgb colour = ring.segDone[0] == 1 ? Rgb{30, 30, 30} : Rgb{10, 10, 10};
        static constexpr float kSigns[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        // Four quads meet at the centre, which is corner 0 of each, so texture 0 is mirrored about
        // both axes and its same corner is in the middle each time.
        for (const auto& sign : kSigns) {
            const float x = sign[0] * s, z = sign[1] * s;
            C3dVector c[4] = {{}, {0.0f, 0.0f, z}, {x, 0.0f, z}, {x, 0.0f, 0.0f}};
            FaceCorners(*this, c);
            PutQuad(*this, count, ring.alpha, c[0], c[1], c[2], c[3], view, true, 0, false, colour);
        }
        // The strips go round like a pinwheel: each covers one side plus one outer corner, so they
        // neither overlap nor leave a gap. With s = 100 each is 250 long and 50 wide. Corners 0
        // and 3 lie on the inner edge, which keeps texture 1 turned the same way towards the
        // centre.
        const C3dVector strips[4][4] = {{{s, 0, -s}, {o, 0, -s}, {o, 0, o}, {s, 0, o}},
                                        {{s, 0, s}, {s, 0, o}, {-o, 0, o}, {-o, 0, s}},
                                        {{-s, 0, s}, {-o, 0, s}, {-o, 0, -o}, {-s, 0, -o}},
                                        {{-s, 0, -s}, {-s, 0, -o}, {o, 0, -o}, {o, 0, -s}}};
        for (const auto& strip : strips) {
            C3dVector c[4] = {strip[0], strip[1], strip[2], strip[3]};
            FaceCorners(*this, c);
            PutQuad(*this, count, ring.alpha, c[0], c[1], c[2], c[3], view, true, 1, false, colour);
        }
    }
}

bool CEffectPrimitive::Process72() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        // The height is the offset Render72 adds to x and z of the grid. Its tiles are 30 apart,
        // so taking 30 off shifts the pattern by exactly one tile.
        if (ring.height >= 30.0f) ring.height -= 30.0f;
        // Variant 1 gains 10 a tick and reaches 50 from 0 in five ticks, then past age 65 loses it
        // again in five. The other variants climb to 50 in ten ticks and stay there.
        if (ring.segDone[10] == 1) {
            if (ring.age < 10 && ring.alpha <= 45) ring.alpha = Short(ring.alpha + 10);
            if (ring.age > 65 && ring.alpha >= 10) ring.alpha = Short(ring.alpha - 10);
        } else if (ring.alpha <= 45) {
            ring.alpha = Short(ring.alpha + 5);
        }
    }
    return true;
}

void CEffectPrimitive::Render72(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const int variant = ring.segDone[10];
        const Rgb colour = variant == 1 ? Rgb{255, 0, 0}
                                        : (variant == 0 || variant == 3 ? Rgb{255, 255, 255} : Rgb{0, 0, 255});
        const float o = ring.height, s = ring.radius;
        // Seven by six positions make 42 quads a record. The spacing is fixed at 30 while the side
        // is the radius, so a radius of 28 leaves gaps of 2 between tiles.
        for (int gx = -120; gx <= 60; gx += 30) {
            for (int gz = -90; gz <= 60; gz += 30) {
                const float x = static_cast<float>(gx) + o, z = static_cast<float>(gz) + o;
                C3dVector c[4] = {{x, -10.0f, z}, {x + s, -10.0f, z}, {x + s, -10.0f, z + s}, {x, -10.0f, z + s}};
                FaceCorners(*this, c);
                PutQuad(*this, count, ring.alpha, c[0], c[1], c[2], c[3], view, true, 0, false, colour);
            }
        }
    }
}
