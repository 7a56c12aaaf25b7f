// The cross of rising walls (kind 34): four short curved walls of 9 steps,
// each round its own offset point, that rise with the sine of their age,
// fade and end on their own. Drawn through the colour presets; the outer
// edge leans along the wall, mirrored for records 1 and 3.
#include <algorithm>

#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"

using namespace primitive_kit;

namespace {

constexpr int kWallSteps = 9;

}  // namespace

bool CEffectPrimitive::Process34() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        const int age = Older(ring);
        ring.radius -= 0.01f;
        if (age < 10) {
            AddAlpha(ring, 10);
        } else {
            AddAlpha(ring, -1);
            if (ring.alpha < 1) {
                ring.alpha = 0;
                ring.radius = 20.0f;
                ring.tilt = 90;
                if (age > 30) ring.active = 0;
            }
        }
        const float h = ring.height * SinT(age);
        std::fill(ring.segValue, ring.segValue + kRingEdges, h);
    }
    return true;
}

void CEffectPrimitive::Render34(const C3dMatrix& view) {
    int count = 0;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        const EffectRing& ring = m_ring[i];
        if (ring.active != 1 || ring.arc <= 0) continue;
        // Arcs below the step count would never advance: such a wall draws nothing.
        const int step = ring.arc / kWallSteps;
        if (step <= 0) continue;
        const C3dVector shift{static_cast<float>(static_cast<std::int8_t>(ring.segDone[0])), 0.0f,
                              static_cast<float>(static_cast<std::int8_t>(ring.segDone[1]))};
        const float ct = CosT(ring.tilt), st = SinT(ring.tilt);
        const int mirror = i % 2 == 0 ? 90 : 270;
        C3dVector prevInner, prevOuter;
        int k = 0;
        for (int a = 0; a < ring.arc && count < kPrimitiveFaceLimit; a += step) {
            const int theta = WrapDegree(ring.startAngle + a);
            const int beta = WrapDegree(mirror - theta);
            const float h = ring.segValue[k];
            const C3dVector inner{ring.radius * CosT(theta), 0.0f, ring.radius * SinT(theta)};
            const C3dVector outer = inner + C3dVector{CosT(beta) * h * ct, -h * st, SinT(beta) * h * ct};
            if (k > 0)
                AddQuadPreset(count, k - 1, ring.alpha, ring.alpha, prevInner + shift, inner + shift, outer + shift,
                              prevOuter + shift, view, 0);
            prevInner = inner;
            prevOuter = outer;
            k = std::min(k + 1, kRingSegments);
        }
    }
}
