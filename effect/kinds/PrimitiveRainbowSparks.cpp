// A rainbow of seven bands turning slowly in its upright plane (93); three
// camera-facing sparks a record that wander (111) or fly off and slow down
// (115); and a funnel of light from a wide ring up to a narrow one (129).
#include <algorithm>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"

using namespace primitive_kit;

namespace {

// Rows run from the outer edge inwards, since Render93 draws row 0 at the full radius. The number
// of rows must match kRainbowBands, which bounds the index.
constexpr Rgb kRainbow[] = {{255, 0, 0}, {255, 126, 0}, {255, 255, 0}, {0, 255, 0},
                            {0, 0, 255}, {115, 50, 200}, {255, 0, 255}};
constexpr int kRainbowBands = 7;
// Ten steps of 36 degrees need eleven points, the last falling back on the first to close the
// ring.
constexpr int kFunnelPoints = 11;

// The three sparks of a record, in drawing order.
C3dVector* Spark(EffectRing& ring, int k) {
    // The order is tied to segValue 12 to 14, the alphas of sparks 0 to 2; change both together.
    C3dVector* const sparks[3] = {&ring.pos, &ring.pointA, &ring.pointC};
    return sparks[k];
}

// The spark alphas fall by the step, at least 0.
void DimSparks(EffectRing& ring, float step) {
    for (int k = 12; k <= 14; ++k) ring.segValue[k] = std::max(ring.segValue[k] - step, 0.0f);
}

}  // namespace

// Alpha climbs by 1 a tick through age 180 and falls by 1 through age 360, then alpha and angle
// hold. The start angle is not wrapped here because Render93 wraps it when it builds the points.
bool CEffectPrimitive::Process93() {
    for (EffectRing& ring : m_ring) {
        if (ring.active == 0) continue;
        Age(ring);
        if (ring.age <= 180) {
            ring.alpha = Short(ring.alpha + 1);
            ring.startAngle = Short(ring.startAngle + 1);
        } else if (ring.age <= 360) {
            ring.alpha = Short(ring.alpha - 1);
            ring.startAngle = Short(ring.startAngle + 1);
        }
        ring.alpha = std::clamp<std::int16_t>(ring.alpha, 0, 250);
        ring.tilt = WrapOnce(ring.tilt);
    }
    return true;
}

void CEffectPrimitive::Render93(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        const int step = ring.arc / 20;
        // An arc under 20 gives a step of 0, and the loop over the arc would then not end.
        if (ring.active != 1 || ring.alpha <= 0 || step <= 0) continue;
        const float r = ring.radius, ct = TableCos(ring.tilt), st = TableSin(ring.tilt);
        // Maps an angle and a fraction of the radius to a point on an ellipse twice as tall as it
        // is wide, standing in the vertical plane that the tilt selects.
        const auto point = [&](int theta, float f) {
            const float rf = r * f;
            return C3dVector{rf * TableCos(theta) * ct, 2.0f * rf * TableSin(theta), rf * TableCos(theta) * st};
        };
        for (int band = 0; band < kRainbowBands; ++band) {
            // A band is 5% of the radius deep: band 0 runs from 1.00 to 0.95 and band 6 from 0.70
            // to 0.65, so neighbours share an edge.
            const float f1 = 1.0f - 0.05f * band, f2 = 1.0f - 0.05f * (band + 1);
            const Rgb& c = kRainbow[band];
            int segment = 0;
            for (int j = 0; j <= ring.arc; j += step) {
                const int theta1 = WrapOnce(ring.startAngle + j), theta2 = WrapOnce(theta1 + step);
                AddQuadStrip(count, segment, QuadAlpha(ring.alpha), 0, point(theta2, f1), point(theta2, f2),
                             point(theta1, f2), point(theta1, f1), view, 0, c.red, c.green, c.blue);
                // The step is rounded down, so there can be far more passes than segments: arc 39
                // has step 1 and 40 passes. The cap holds the strip index at its last value for
                // the surplus.
                segment = std::min(segment + 1, kRingSegments);
            }
        }
    }
}

// segValue holds six pairs in 0 to 11 that Swing updates, whose first values serve as drift
// angles, then the spark alphas in 12 to 14 and the colour scheme in 15.
bool CEffectPrimitive::Process111() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        float* v = ring.segValue;
        for (int k = 0; k < 6; ++k) Swing(v[2 * k], v[2 * k + 1]);
        // Ages 1 to 9 add 180 in total; at 3 a tick from age 31 the fade then takes 60 ticks.
        if (ring.age < 10)
            for (int k = 12; k <= 14; ++k) v[k] += 20.0f;
        if (ring.age > 30) DimSparks(ring, 3.0f);
        const float w = ring.height;
        // The sideways drift needs a negative y and is tested before the vertical step, so a spark
        // starting at y 0 spends its first tick moving only vertically.
        if (ring.pos.y < 0.0f) {
            ring.pos.x += TableSin(Whole(v[0])) * w;
            ring.pos.z += TableSin(Whole(v[2])) * w;
        }
        ring.pos.y -= w;
        if (ring.pointA.y < 0.0f) {
            ring.pointA.x -= TableSin(Whole(v[4])) * w;
            ring.pointA.z -= TableSin(Whole(v[6])) * w;
        }
        ring.pointA.y += w;
        // This spark gets no vertical step and drifts a fifth wider than the other two.
        if (ring.pointC.y < 0.0f) {
            ring.pointC.x += TableSin(Whole(v[8])) * w * 1.2f;
            ring.pointC.z -= TableSin(Whole(v[10])) * w * 1.2f;
        }
    }
    return true;
}

bool CEffectPrimitive::Process115() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        const float w = ring.height;
        for (int k = 0; k < 3; ++k) {
            // Spark k keeps its azimuth in slot 4k and its elevation in slot 4k + 2; elevation 90
            // sends it straight along negative y.
            const int azimuth = Whole(ring.segValue[4 * k]), elevation = Whole(ring.segValue[4 * k + 2]);
            C3dVector& spark = *Spark(ring, k);
            spark.y -= TableSin(elevation) * w;
            spark.x += TableCos(elevation) * w * TableSin(azimuth);
            spark.z += TableCos(elevation) * w * TableCos(azimuth);
        }
        if (ring.age > 25) {
            // The height is the speed here. Keeping 90% a tick, a spark covers about 10 times w
            // more from the first slowed tick on.
            ring.height = w * 0.9f;
            DimSparks(ring, 6.0f);
        }
    }
    return true;
}

void CEffectPrimitive::Render111(const C3dMatrix& view) {
    static constexpr Rgb kSchemes[5][3] = {{{80, 80, 255}, {80, 80, 255}, {80, 80, 255}},
                                           {{255, 200, 200}, {255, 200, 200}, {255, 200, 200}},
                                           {{255, 160, 160}, {255, 160, 160}, {255, 160, 160}},
                                           {{255, 120, 120}, {255, 120, 120}, {255, 120, 120}},
                                           {{40, 40, 255}, {10, 10, 255}, {70, 70, 255}}};
    int count = 0;
    for (EffectRing& ring : m_ring) {
        const int scheme = Whole(ring.segValue[15]);
        if (ring.active != 1 || scheme < 0 || scheme > 4) continue;
        C3dVector corner[4];
        // One camera-facing square serves the three sparks of the record, so they share its size
        // and differ in place, colour and alpha.
        CameraSquare(*this, ring.radius, corner);
        for (int k = 0; k < 3; ++k) {
            const C3dVector& at = *Spark(ring, k);
            // Positive y lies below the ground plane, so a square whose first corner would dip
            // under it is skipped.
            if (corner[0].y + at.y > 0.0f) continue;
            const Rgb& c = kSchemes[scheme][k];
            AddSquareAt(*this, count, corner, at, ring.segValue[12 + k], 0, view, c.red, c.green, c.blue);
        }
    }
}

bool CEffectPrimitive::Process129() {
    for (EffectRing& ring : m_ring) {
        if (ring.active == 0) continue;
        Age(ring);
        ring.startAngle = WrapOnce(ring.startAngle);
        // The value 11 switches the fades on; with another value the alpha stays as it was set up.
        if (ring.segDone[0] == 11) {
            if (ring.age < 41) ring.alpha = Short(ring.alpha + 1);
            if (ring.age > 140) ring.alpha = Short(ring.alpha - 1);
            if (ring.alpha < 1) ring.alpha = 0;
        }
        // The base size stays in segValue[0], so the pulse does not build up. With base 1 the
        // narrow ring varies from 0.9 to 1.1 and the wide one, four times as large, from 3.6 to
        // 4.4.
        ring.height = ring.segValue[0] + TableSin(WrapDegree(ring.age)) * 0.1f;
    }
    return true;
}

void CEffectPrimitive::Render129(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float h = ring.height;
        C3dVector outer[kFunnelPoints], inner[kFunnelPoints];
        for (int i = 0; i < kFunnelPoints; ++i) {
            const int angle = WrapOnce(36 * i + ring.startAngle);
            const float c = TableCos(angle), s = TableSin(angle);
            outer[i] = C3dVector{4.0f * h * c, 0.0f, 4.0f * h * s} + ring.pointB;
            inner[i] = C3dVector{h * c, 0.0f, h * s} + ring.pointC;
            if (i > 0)
                AddQuad(count, QuadAlpha(ring.alpha), outer[i - 1], outer[i], inner[i], inner[i - 1], view, 0, 0, 1,
                        230, 255, 230, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}
