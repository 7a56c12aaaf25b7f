// Thin three-sided tubes along a path of points kept per record: a sweeping
// arc (100), a jittery electric arc (101) and a travelling wave (102); and a
// spinning stack of flat squares, each turned 45 degrees from the one below
// (103).
#include <algorithm>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"

using namespace primitive_kit;

namespace {

// A path has one point more than it has segments, so this cap keeps the end point of the last
// segment inside an array of kRingEdges points.
constexpr int kMaxPathSegments = kRingEdges - 1;
// Kinds 101 and 102 draw only the segments between these.
constexpr int kFirstDrawn = 1, kLastDrawn = 18;

// The record's segment count from its float, clamped to the record's path values (0 when below 1).
int PathSegments(const EffectRing& ring) {
    const float n = ring.pointB.y;
    // The negated test sends NaN to 0 as well. The clamp below comes before the cast, which would
    // be undefined for a float too large for an int.
    if (!(n >= 1.0f)) return 0;
    return n >= static_cast<float>(kMaxPathSegments) ? kMaxPathSegments : static_cast<int>(n);
}

// The segments drawn: every whole k below the record's float, clamped to the record's path.
int DrawnSegments(const EffectRing& ring) {
    const float n = ring.pointB.y;
    if (!(n > 0.0f)) return 0;
    if (n >= static_cast<float>(kMaxPathSegments)) return kMaxPathSegments;
    // Rounds up: 5.5 gives 6 segments here but 5 in PathSegments, while a whole 5 gives 5 in both.
    const int whole = static_cast<int>(n);
    return static_cast<float>(whole) < n ? whole + 1 : whole;
}

// The path values move one place back; the bytes with them when asked.
void ShiftPath(EffectRing& ring, bool bytes) {
    // Runs from the far end down so that a value is copied before it is overwritten: 30, 20, 10
    // becomes 30, 30, 20. Entry 0 keeps its value, so entries 0 and 1 are equal afterwards.
    for (int k = PathSegments(ring); k >= 1; --k) {
        ring.segValue[k] = ring.segValue[k - 1];
        if (bytes) ring.segDone[k] = ring.segDone[k - 1];
    }
}

// Common start of the path kinds' tick: false while the record waits.
bool Wakes(EffectRing& ring) {
    if (ring.active != 1) return false;
    // Ageing has to come before the test, or a waiting record would never reach its start.
    Age(ring);
    return ring.age > 0;
}

float Jitter(int spread) {
    // An odd spread scatters evenly round 0 in tenths: 7 gives -0.3 to 0.3, 11 gives -0.5 to 0.5.
    return static_cast<float>(ActorRandom() % spread) * 0.1f - static_cast<float>(spread / 2) * 0.1f;
}

// The path points 0..n of a record in world coordinates; kinds 101 and 102 jitter the first n.
void PathPoints(int kind, const EffectRing& ring, int n, C3dVector (&points)[kRingEdges]) {
    const float ct = CosT(ring.tilt), st = SinT(ring.tilt);
    for (int k = 0; k <= n; ++k) {
        const float v = ring.segValue[k];
        const float wave = SinT(Whole(v)) * ring.pointB.x;
        float distance = 0.0f, y = 0.0f;
        if (kind == 102) {
            // The distance comes from the index, so the phase moves a point just up and down and
            // the wave seems to run along the line.
            distance = 0.2f * static_cast<float>(k) * ring.radius;
            y = wave * -15.0f - 8.0f;
        } else {
            // The phase drives distance and height together. With radius 10 and pointB.x 1, a
            // phase of 90 is 10 out and 10 up, and 180 is 20 out and back at the base.
            distance = v > 0.0f ? v / 90.0f * ring.radius : 0.0f;
            y = -(wave * ring.radius) - (kind == 101 ? 2.0f : 0.0f);
        }
        points[k] = ring.pointA + C3dVector{distance * ct, y, distance * st};
    }
    if (kind == 100) return;
    const int spread = kind == 101 ? 7 : 11;
    // The end point n is not shaken. New numbers are drawn at every call, so the path flickers
    // from one draw to the next.
    for (int k = 0; k < n; ++k) {
        const float y = Jitter(spread), x = Jitter(spread), z = Jitter(spread);
        points[k] = points[k] + C3dVector{x, y, z};
    }
}

// The three-sided tube of radius t from point a to point b, lifted by d; colour: drawn per quad.
template <typename ColourFn>
void TubeSegment(CEffectPrimitive& p, int& count, const C3dVector& a, const C3dVector& b, float t, float d, int alpha,
                 const C3dMatrix& view, ColourFn colour) {
    // Callers lower the alpha along the path and can pass less than 0; such segments are dropped
    // here.
    if (alpha <= 0) return;
    std::int16_t angle = 0;
    // Just the horizontal direction is used, so the cross-section stands upright even on a steep
    // segment.
    AngleOfVector(a.x - b.x, a.z - b.z, angle);
    const int side = WrapDegree(angle + 90);
    const float cs = CosT(side), ss = SinT(side);
    auto offset = [&](int theta) {
        return C3dVector{t * CosT(theta) * cs, t * SinT(theta) + d, t * CosT(theta) * ss};
    };
    // The corners lie at 0, 120 and 240 degrees. Each turn joins a corner to the one before it,
    // and 360 closes the tube; its ends stay open.
    for (int theta = 120; theta <= 360; theta += 120) {
        const C3dVector now = offset(theta), before = offset(theta - 120);
        // Asked once per side, so a random colour function can give the three sides different
        // shades.
        const Rgb rgb = colour();
        PutQuad(p, count, alpha, a + now, b + now, b + before, a + before, view, false, 0, true, rgb);
    }
}

// Kinds 101 and 102: segments 1-18 of each record, on points jittered afresh; alpha and colour by segment.
template <typename AlphaFn, typename ColourFn>
void DrawJitteredPaths(CEffectPrimitive& p, int kind, const C3dMatrix& view, AlphaFn alphaOf, ColourFn colourOf) {
    int count = 0;
    for (const EffectRing& ring : p.m_ring) {
        if (ring.active != 1 || ring.alpha <= 0 || ring.age <= 0) continue;
        const int n = DrawnSegments(ring);
        if (n == 0) continue;
        C3dVector points[kRingEdges];
        PathPoints(kind, ring, n, points);
        // With 20 segments this draws 1 to 18, with 10 just 1 to 9. The end point k + 1 never
        // passes n, the last point filled in.
        for (int k = kFirstDrawn; k < n && k <= kLastDrawn; ++k)
            TubeSegment(p, count, points[k], points[k + 1], ring.height, 0.0f, alphaOf(ring, k), view,
                        [&] { return colourOf(ring, k); });
    }
}

}  // namespace

bool CEffectPrimitive::Process100() {
    for (EffectRing& ring : m_ring) {
        if (!Wakes(ring)) continue;
        if (ring.age > 35) LowerTo0(ring, 5);
        // Entry 0 is the head of the trail and takes 30 ticks from 0 to 180. After ten ticks
        // entries 0 and 1 hold 60 and entry 2 holds 54. Once the head stops, the tail closes up on
        // it.
        ring.segValue[0] = std::min(ring.segValue[0] + 6.0f, 180.0f);
        ShiftPath(ring, true);
        // The origin is renewed every tick, so the whole trail moves along with the effect.
        ring.pointA = m_owner->m_pos;
    }
    return true;
}

bool CEffectPrimitive::Process101() {
    for (EffectRing& ring : m_ring) {
        if (!Wakes(ring)) continue;
        ring.radius += 0.4f;
        if (ring.radius > 15.0f) ring.alpha = Short(ring.alpha - 2);
        // The rise of 5 to 8 a tick depends on age and the fall above on radius, so both can act
        // in one tick.
        if (ring.age <= 25) ring.alpha = Short(ring.alpha + ActorRandom() % 4 + 5);
        if (ring.alpha < 0) ring.alpha = 0;
        // The path is filled on the tick at age 1; later ticks just stretch it through the radius.
        if (ring.age != 1) continue;
        // The whole arc at once.
        for (int step = 0; step < 21; ++step) {
            // From 0, twenty steps shift in 9 to 180 and the last is clamped without a shift. A
            // path of 20 then holds 180 in entries 0 and 1 and falls by 9 an entry to 9 at the far
            // end.
            ring.segValue[0] += 9.0f;
            if (ring.segValue[0] > 180.0f) ring.segValue[0] = 180.0f;
            else ShiftPath(ring, true);
        }
    }
    return true;
}

bool CEffectPrimitive::Process102() {
    for (EffectRing& ring : m_ring) {
        if (!Wakes(ring)) continue;
        ring.radius += 0.6f;
        if (ring.age <= 10) ring.alpha = Short(ring.alpha + ActorRandom() % 6 + 15);
        if (ring.age > 20) ring.alpha = Short(ring.alpha - 5);
        if (ring.alpha < 0) ring.alpha = 0;
        if (ring.age == 1) {
            // Phases 18 degrees apart along the line.
            for (int step = 0; step < 21; ++step) {
                // From 0, the phases 18 to 342 are shifted in, the wrap to 0 is not, and the last
                // step shifts in 18 again. A path of 20 then reads 18, 18, 342, 324 and so on down
                // to 18.
                ring.segValue[0] += 18.0f;
                if (ring.segValue[0] >= 360.0f) ring.segValue[0] -= 360.0f;
                else ShiftPath(ring, false);
            }
        } else if (ring.pointB.y >= 0.0f) {
            const int last = ring.pointB.y >= static_cast<float>(kMaxPathSegments) ? kMaxPathSegments
                                                                                    : static_cast<int>(ring.pointB.y);
            // Runs to last inclusive, so the end point moves too. At 8 degrees a tick a full wave
            // takes 45 ticks, and one subtraction is enough for phases that start below 360.
            for (int k = 0; k <= last; ++k) {
                ring.segValue[k] += 8.0f;
                if (ring.segValue[k] >= 360.0f) ring.segValue[k] -= 360.0f;
            }
        }
    }
    return true;
}

void CEffectPrimitive::Render100(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0 || ring.age <= 0) continue;
        const int n = DrawnSegments(ring), scheme = ring.facing;
        if (n == 0 || scheme < 0) continue;
        C3dVector points[kRingEdges];
        PathPoints(100, ring, n, points);
        for (int k = 0; k < n; ++k) {
            // facing picks the colour ramp along the trail; 0 keeps this one, and values above 3
            // share the grey of 3.
            Rgb rgb{255, 200, 30 * k};
            if (scheme == 1) rgb = {22 * k + 10, 22 * k + 10, 255};
            else if (scheme == 2) rgb = {255, 200, 50 * k};
            else if (scheme >= 3) rgb = {30 * k + 105, 30 * k + 105, 30 * k + 105};
            // The trail fades towards its tail: an alpha of 60 shows segments 0 to 5, and segment
            // 6 falls to 0 and is dropped.
            const int alpha = ring.alpha - 10 * k;
            TubeSegment(*this, count, points[k], points[k + 1], ring.height, -5.0f, alpha, view, [&] { return rgb; });
            // Scheme 3 alone wraps the grey core in a blue tube four times as thick at half the
            // alpha.
            if (scheme == 3)
                TubeSegment(*this, count, points[k], points[k + 1], 4.0f * ring.height, -5.0f,
                            static_cast<int>(static_cast<float>(alpha) * 0.5f), view, [] { return Rgb{0, 0, 255}; });
        }
    }
}

void CEffectPrimitive::Render101(const C3dMatrix& view) {
    DrawJitteredPaths(*this, 101, view, [](const EffectRing& ring, int k) { return ring.alpha - 5 * k; },
                      [](const EffectRing& ring, int k) {
                          // arc is not an angle in this kind: 3 picks a random violet, other
                          // values a blue that pales along the path.
                          if (ring.arc != 3) return Rgb{6 * k, 6 * k, 255};
                          const int green = ActorRandom() % 100;
                          return Rgb{200 + ActorRandom() % 50, green, 255};
                      });
}

// The alpha is full at segments 9 and 10 and drops by 15 a segment to 120 less at 1 and 18, so the
// ends show just when the record's alpha is above 120.
void CEffectPrimitive::Render102(const C3dMatrix& view) {
    // Brightest in the middle of the line.
    DrawJitteredPaths(
        *this, 102, view,
        [](const EffectRing& ring, int k) { return k <= 9 ? ring.alpha - 135 + 15 * k : ring.alpha + 150 - 15 * k; },
        [](const EffectRing&, int) {
            // green is drawn in a statement of its own ahead of red, which fixes the order in
            // which random numbers are used.
            const int green = ActorRandom() % 121;
            return Rgb{ActorRandom() % 121, green, 255};
        });
}

bool CEffectPrimitive::Process103() {
    for (EffectRing& ring : m_ring) {
        if (!Wakes(ring)) continue;
        ring.startAngle = Short(WrapDegree(ring.startAngle + ActorRandom() % 3 + 3));
        // Mode 1 starts its fade after age 120, mode 10 has none, and the rest start after age 60.
        const int mode = ring.segDone[5];
        if (mode == 1) {
            if (ring.age > 120) ring.alpha = Short(ring.alpha - 1);
        } else if (mode != 10 && ring.age > 60) {
            ring.alpha = Short(ring.alpha - 1);
        }
        if (ring.age <= 40) ring.alpha = Short(ring.alpha + 1);
        if (ring.alpha < 0) ring.alpha = 0;
    }
    return true;
}

void CEffectPrimitive::Render103(const C3dMatrix& view) {
    struct Look {
        Rgb rgb;
        bool blend;
        int divisor;
    };
    static constexpr Look kLooks[] = {{{50, 50, 255}, false, 1},   {{164, 136, 55}, true, 1},
                                      {{155, 255, 155}, true, 1},  {{130, 130, 255}, true, 1},
                                      {{255, 50, 50}, true, 1},    {{5, 5, 5}, true, 1},
                                      {{255, 255, 255}, true, 1},  {{255, 125, 255}, true, 1},
                                      {{225, 225, 255}, true, 10}, {{0, 0, 0}, false, 0},
                                      {{125, 125, 255}, false, 1}};
    constexpr Look kPaleFirst{{255, 255, 255}, true, 3}, kRedSecond{{255, 55, 55}, false, 1};
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const int scheme = ring.segDone[4];
        // Read as a signed byte, so 128 and above turn negative and no square is drawn.
        const int squares = static_cast<std::int8_t>(ring.segDone[0]);
        // Scheme 9 has to be turned away here, because its table entry has a divisor of 0.
        if (scheme > 11 || scheme == 9) continue;
        float r = ring.height, y = -ring.segValue[0];
        for (int j = 0; j < squares; ++j) {
            if (j > 0) {
                y += ring.segValue[1];
                // height is the size of the first square and radius scales the taper. With 20 and
                // 1 the sizes run 20, 18, 16.2, 14.6.
                r -= (2.2f - 0.2f * static_cast<float>(j)) * ring.radius;
            }
            const int beta = WrapDegree(ring.startAngle + 45 * j);
            C3dVector c[4];
            for (int k = 0; k < 4; ++k) {
                const int angle = beta + 90 * k;
                // Corners 0 and 1 sit one unit off the other two in y, which gives the square a
                // slight slope.
                c[k] = {CosT(angle) * r, k < 2 ? y - 1.0f : y, SinT(angle) * r};
            }
            // The min keeps scheme 11 inside the eleven entries; the next line then swaps in two
            // looks, pale first and red second on the same corners.
            const Look* looks[2] = {&kLooks[std::min(scheme, 10)], nullptr};
            if (scheme == 11) looks[0] = &kPaleFirst, looks[1] = &kRedSecond;
            for (const Look* look : looks) {
                if (!look) continue;
                PutQuad(*this, count, ring.alpha / look->divisor, c[0], c[1], c[2], c[3], view, look->blend, 0,
                        false, look->rgb);
            }
        }
    }
}
