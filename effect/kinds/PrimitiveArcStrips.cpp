// The arc and ring strip kinds: each active record a band of segments round
// the primitive handed to the preset quad builder; a growing, turning wall of
// per-point widths (62), a short flash ring (73), a ring walked ten times (74)
// and a tilted, turning band (77, 91).
#include <algorithm>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using namespace primitive_kit;

namespace {

// Points are numbered 0 to 20 and so bound segments 0 to 19.
constexpr int kLastPoint = 20;

// The angle of a point; a closed band puts its point 20 back at its start.
int PointAngle(const EffectRing& ring, int sum, int number) {
    // Tested by number because a truncated step can miss the full turn: Render62 steps 360 by 17,
    // so point 20 at 340 is put on the start, and the next one at 357, also numbered 20, lands
    // there too.
    if (ring.arc == 360 && number == kLastPoint) return WrapDegree(ring.startAngle);
    return WrapDegree(ring.startAngle + sum);
}

// A walk along the arc: each point after the first adds the segment from the one
// before, numbered as the point less one; point numbers stay at 20 once there.
class Walk {
public:
    // Ring, view and count are held by reference and must outlive the walk. The renderers make a
    // fresh walk for each record, so no segment joins two records.
    Walk(CEffectPrimitive& prim, const EffectRing& ring, const C3dMatrix& view, int& count)
        : m_prim(prim), m_ring(ring), m_view(view), m_count(count) {}
    // Read before Add, this is the number of the point about to go in. The cap also bounds it as
    // an index into segValue.
    int Number() const { return std::min(m_points, kLastPoint); }
    void Add(const C3dVector& inner, const C3dVector& outer) {
        // The first point draws nothing. Point 1 draws segment 0 and point 20 segment 19; later
        // points draw 19 again.
        if (m_points > 0)
            m_prim.AddQuadPreset(m_count, Number() - 1, m_ring.alpha, m_ring.alpha, m_inner, inner, outer, m_outer,
                                 m_view, 0);
        if (m_points < kLastPoint) ++m_points;
        m_inner = inner;
        m_outer = outer;
    }

private:
    CEffectPrimitive& m_prim;
    const EffectRing& m_ring;
    const C3dMatrix& m_view;
    int& m_count;
    int m_points = 0;
    C3dVector m_inner, m_outer;
};

}  // namespace

// facing serves as a mode here. m_pos is not updated, so the wall stays where it was placed, while
// kinds 73, 74, 77 and 91 follow the effect.
bool CEffectPrimitive::Process62() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        const int mode = ring.facing;
        Age(ring);
        ring.startAngle = Short(ring.startAngle + 5);
        if (ring.startAngle > 359) ring.startAngle = Short(ring.startAngle - 360);
        const int widest = mode == 2 ? 180 : 120;
        // From 0 the arc takes 40 ticks to open to 120 and 60 to open to 180; one that is already
        // wider is left alone.
        if (ring.arc < widest) ring.arc = Short(std::min(ring.arc + 3, widest));
        if (mode == 1 && ring.age > 20) {
            ring.alpha = Short(std::max(ring.alpha - 2, 0));
            ring.radius += 0.1f;
        } else if (mode == 2) {
            if (ring.age > 50) ring.alpha = Short(std::max(ring.alpha - 1, 0));
            if (ring.age > 12) ring.radius += 0.1f;
        }
        // Mode 3 is exempt from this late fade and from the two above, so its alpha is not lowered
        // in this tick.
        if (ring.age > 1400 && mode != 3) ring.alpha = Short(std::max(ring.alpha - 3, 0));
        if (ring.age < 12) {
            // From 0, ages 1 to 11 add 11 in mode 2 and 110 in the others. The earliest fade
            // starts after age 20, so rise and fall do not overlap.
            if (mode == 2) ring.alpha = Short(ring.alpha + 1);
            else if (ring.alpha < 250) ring.alpha = Short(std::min(ring.alpha + 10, 250));
        }
    }
    return true;
}

void CEffectPrimitive::Render62(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        // A step needs 21 degrees, so an arc growing by 3 from 0 first shows on its 7th tick. An
        // arc of 120 steps by 5 and has 24 points, of which the last four share width 20.
        const int step = ring.arc / 21;
        if (ring.active != 1 || step <= 0) continue;
        Walk walk(*this, ring, view, count);
        const float ct = CosT(ring.tilt), st = SinT(ring.tilt);
        for (int sum = 0; sum < ring.arc; sum += step) {
            const int n = walk.Number();
            const int a = PointAngle(ring, sum, n);
            const float w = ring.segValue[n];
            const C3dVector p{ring.radius * CosT(a), -ring.height, ring.radius * SinT(a)};
            // The tilt leans the wall: 0 lays its width flat outwards, 90 stands it upright.
            const C3dVector q = p + C3dVector{CosT(a) * ct * w, -st * w, SinT(a) * ct * w};
            walk.Add(p, q);
        }
    }
}

bool CEffectPrimitive::Process73() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.tilt < 0) ring.tilt = 0;
        if (ring.startAngle > 359) ring.startAngle = Short(ring.startAngle - 360);
        if (ring.age <= 8) {
            // Both variants reach their cap in 8 ticks from 0, just before the fall that starts at
            // age 9.
            const int rise = ring.facing == 0 ? 10 : 5, cap = ring.facing == 0 ? 80 : 40;
            if (ring.alpha < cap) ring.alpha = Short(std::min(ring.alpha + rise, cap));
        } else {
            ring.alpha = Short(ring.alpha - 30);
            // From 80 the alpha goes 50, 20 and then below 0, which switches the record off.
            // Landing on exactly 0 keeps it active for one more tick.
            if (ring.alpha < 0) {
                ring.alpha = 0;
                ring.active = 0;
            }
        }
    }
    return true;
}

void CEffectPrimitive::Render73(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        // The limit of 256 is tested between records, so a ring begun below it is still walked to
        // its end.
        if (ring.active != 1 || count >= 256 || ring.alpha <= 0) continue;
        const int step = ring.arc / 20;
        if (step <= 0) continue;
        Walk walk(*this, ring, view, count);
        const float ct = CosT(ring.tilt), st = SinT(ring.tilt), w = ring.height;
        for (int sum = 0; sum <= ring.arc; sum += step) {
            const int n = walk.Number();
            const int a = PointAngle(ring, sum, n);
            const C3dVector p{ring.radius * CosT(a), -3.0f, ring.radius * SinT(a)};
            // height serves as the width of the band, measured along the tilt.
            const C3dVector q{p.x + ct * w * CosT(a), -(st * w + 3.0f), p.z + ct * w * SinT(a)};
            walk.Add(p, q);
        }
    }
}

bool CEffectPrimitive::Process74() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.age <= 10 && ring.alpha < 100) ring.alpha = Short(ring.alpha + 1);
    }
    return true;
}

void CEffectPrimitive::Render74(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        const int step = ring.arc / 10;
        if (ring.active != 1 || step <= 0) continue;
        Walk walk(*this, ring, view, count);
        const float ct = CosT(ring.tilt), st = SinT(ring.tilt);
        // One walk spans the ten passes, so the last point of a pass is joined to the first of the
        // next. Numbers reach 20 in the second pass; from there on width 20 and segment 19 repeat.
        for (int pass = 0; pass < 10; ++pass) {
            for (int sum = 0; sum <= ring.arc; sum += step) {
                const int n = walk.Number();
                // PointAngle would not fit: with an arc of 360, point 20 lies at 324 in the second
                // pass and would be pulled to the start.
                const int a = WrapDegree(ring.startAngle + sum);
                const float w = ring.segValue[n];
                const C3dVector p{ring.radius * CosT(a), 0.0f, ring.radius * SinT(a)};
                const C3dVector q = p + C3dVector{CosT(a) * ct * w, -st * w, SinT(a) * ct * w};
                walk.Add(p, q);
            }
        }
    }
}

// segValue[1] is the turn per tick. It is reduced before the addition, so 725 counts as 5 and the
// sum stays within one turn of startAngle.
void CEffectPrimitive::TurnBand(EffectRing& ring) {
    ring.startAngle = static_cast<std::int16_t>(WrapDegree(ring.startAngle + Whole(ring.segValue[1]) % 360));
}

bool CEffectPrimitive::Process77() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        TurnBand(ring);
    }
    return true;
}

bool CEffectPrimitive::Process91() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.age <= 25) ring.alpha = Short(ring.alpha + 2);
        if (ring.age > 70) ring.alpha = Short(std::max(ring.alpha - 2, 0));
        // One per cent a tick compounds to about double in 70 ticks, the age at which the fade
        // sets in.
        ring.radius *= 1.01f;
        int tilt = ring.tilt + 1;
        // The tilt gains one or two degrees at random, so the band tumbles unevenly.
        if (ActorRandom() % 2 == 0) ++tilt;
        ring.tilt = static_cast<std::int16_t>(WrapDegree(tilt));
        TurnBand(ring);
    }
    return true;
}

void CEffectPrimitive::Render77(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        const int step = ring.arc / 20;
        if (ring.active != 1 || step <= 0) continue;
        Walk walk(*this, ring, view, count);
        const float ct = CosT(ring.tilt), st = SinT(ring.tilt), r = ring.radius, h = ring.height;
        const float y0 = ring.segValue[0];
        for (int sum = 0; sum <= ring.arc; sum += step) {
            const int n = walk.Number();
            const int i = PointAngle(ring, sum, n);
            const float ci = CosT(i), si = SinT(i);
            // A ring with edges h to either side, turned by tilt about the z axis: at tilt 0 the
            // edges lie 2h apart in y, at 90 in x. y0 is added after the turn and so shifts the
            // band in y alone.
            const C3dVector top{r * ct * ci - st * h, r * st * ci + ct * h + y0, r * si};
            const C3dVector bottom{r * ct * ci + st * h, r * st * ci - ct * h + y0, r * si};
            walk.Add(top, bottom);
        }
    }
}
