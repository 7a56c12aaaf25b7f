// Glowing needles that gather on their owner, swirl and wander off (159) and
// a camera-facing picture standing on the ground with a pulsing copy over it
// (160). Each needle or picture lives in one of the four parameter records.
#include <climits>
#include <cmath>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::SinT;
using primitive_kit::CosT;
using primitive_kit::Tick;
using primitive_kit::Whole;
using primitive_kit::LiveRecords;

namespace {

// Inside this distance from the centre a needle stops flying in and starts to swirl, for the
// number of steps given next.
constexpr float kSwirlDistance = 12.0f;
constexpr int kSwirlTicks = 10;
constexpr int kWanderFadeAge = 300;
constexpr int kTreeAlpha = 60;

std::int16_t Clamped(int value, int low, int high) {
    return static_cast<std::int16_t>(value < low ? low : (value > high ? high : value));
}

// The direction of travel of elevation t and heading s.
C3dVector Direction(int t, int s) { return {CosT(t) * CosT(s), CosT(t) * SinT(s), SinT(t)}; }

// The core colours the narrow bar and the glow the wider one drawn after it.
struct NeedleColours {
    int core[3];
    int glow[3];
};
constexpr NeedleColours kNeedleColours[] = {
    {{0, 250, 250}, {250, 0, 0}},
    {{250, 250, 250}, {250, 250, 0}},
    {{250, 100, 100}, {255, 166, 210}},
    {{200, 200, 255}, {5, 5, 255}},
};

}  // namespace

// A needle passes through three phases held in segDone[0]: 0 flies in, 1 swirls, 2 wanders off.
// The phases change the angles, and the move at the end of the step turns them into travel.
bool CEffectPrimitive::Process159() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Tick(ring.age);
        // An age of 0 or less keeps the needle waiting, so starting ages below zero let needles
        // set off one after another.
        if (ring.age <= 0) continue;
        if (ring.age < 20) ring.alpha = Clamped(ring.alpha + 5, SHRT_MIN, 255);
        std::uint8_t& phase = ring.segDone[0];
        std::uint8_t& swirl = ring.segDone[1];
        // pointA is an offset from the centre, so its length is the distance still to go.
        if (phase == 0 && ring.pointA.Length() < kSwirlDistance) {
            phase = 1;
            swirl = 0;
        }
        // These are separate tests, not alternatives: a needle that arrives swirls in the same
        // step, and the tenth swirl step also runs the first step of the wandering. Ten swirls
        // turn it by 90 degrees and shrink it to about 0.9 of its size.
        if (phase == 1) {
            ring.tilt = static_cast<std::int16_t>(WrapDegree(ring.tilt + 9));
            ring.startAngle = static_cast<std::int16_t>(WrapDegree(ring.startAngle));
            if (++swirl == kSwirlTicks) phase = 2;
            ring.radius *= 0.99f;
            ring.alpha = Clamped(ring.alpha - 2, 0, SHRT_MAX);
        }
        if (phase == 2) {
            ring.tilt = static_cast<std::int16_t>(WrapDegree(ring.tilt - 3));
            ring.startAngle = static_cast<std::int16_t>(WrapDegree(ring.startAngle + 1));
            // Past this age the needle shrinks by a hundredth and loses 1 alpha a step. The alpha
            // stops at 0 and the record stays active; the drawing leaves it out from then on.
            if (ring.age > kWanderFadeAge) {
                ring.radius *= 0.99f;
                ring.alpha = Clamped(ring.alpha - 1, 0, SHRT_MAX);
            }
        }
        // The direction has length 1, so segValue[1] is the distance covered in a step. It is
        // subtracted, so the needle travels against its angles, and the turns made above already
        // count in this step.
        ring.pointA -= Direction(ring.tilt, ring.startAngle) * ring.segValue[1];
    }
    return true;
}

void CEffectPrimitive::Render159(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float r = ring.radius;
        const int t = ring.tilt, s = ring.startAngle;
        // The corner lies on a circle of the needle's radius, standing upright in the plane of its
        // heading and shifted in y by segValue[0].
        auto corner = [&](int a) {
            return ring.pointA + C3dVector{r * CosT(a) * CosT(s), r * CosT(a) * SinT(s) + ring.segValue[0], r * SinT(a)};
        };
        // An index outside the table takes the first colours.
        const NeedleColours& c = kNeedleColours[ring.segDone[2] < 4 ? ring.segDone[2] : 0];
        const std::int16_t alpha = Clamped(ring.alpha, 0, 255);
        // Two corners sit just beside one end and two beside the opposite end, in order round the
        // circle, which makes a long thin bar. At radius 10 the core is about 0.7 wide with 2
        // degrees to each side, and the glow about 2.8 with 8 degrees.
        AddQuad(count, alpha, corner(t - 2), corner(t + 2), corner(t - 182), corner(t + 182), view, 0, 0, 0,
                c.core[0], c.core[1], c.core[2], 0.0f, 1.0f, 0.0f, 1.0f, 0);
        AddQuad(count, alpha, corner(t - 8), corner(t + 8), corner(t - 188), corner(t + 188), view, 0, 0, 0,
                c.glow[0], c.glow[1], c.glow[2], 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

bool CEffectPrimitive::Process160() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    EffectRing& ring = m_ring[0];
    if (ring.active == 1) {
        Tick(ring.age);
        // The limit of 60 applies during this rise alone: from 0 it is reached after 20 steps of
        // 3. Later steps just hold the alpha within 0 to 255.
        if (ring.age < 30) {
            const int alpha = ring.alpha + 3;
            ring.alpha = static_cast<std::int16_t>(alpha >= kTreeAlpha ? kTreeAlpha : alpha);
        }
        ring.alpha = Clamped(ring.alpha, 0, 255);
        float& pulse = ring.segValue[8];
        pulse += 1.0f;
        if (pulse >= 360.0f) pulse -= 360.0f;
        // The picture follows its owner along the ground, but its height stays the one stored in
        // the record.
        ring.pointA = {m_pos.x, ring.pos.y, m_pos.z};
    }
    return true;
}

void CEffectPrimitive::Render160(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        // The second square breathes between 0.95 and 1.05 of the size, one round in 360 steps.
        const float pulse = 1.0f + 0.05f * SinT(Whole(ring.segValue[8]));
        const struct {
            float r;
            int red, green, blue;
        } squares[] = {{ring.radius, 205, 255, 205}, {ring.radius * pulse, 105, 255, 105}};
        for (const auto& square : squares) {
            C3dVector c[4];
            float top = -INFINITY;
            for (int j = 0; j < 4; ++j) {
                const int a = ring.arc - 90 * j;
                c[j] = {square.r * CosT(a), 0.0f, square.r * SinT(a)};
                top = std::fmax(top, c[j].z);
            }
            // The largest z is moved to 0 before the turn, so the square hangs on that edge and
            // not on its centre. With radius 10 and corners at 45 degrees, z of 7.07 and -7.07
            // becomes 0 and -14.14. Each square uses its own top, so the pulsing copy keeps that
            // edge in line with the first.
            for (C3dVector& corner : c) corner.z -= top;
            RotateQuadCorners(c[0], c[1], c[2], c[3], m_ring[0].facing, m_ring[1].facing);
            for (C3dVector& corner : c) corner += ring.pointA;
            AddQuad(count, Clamped(ring.alpha, 0, 255), c[1], c[0], c[3], c[2], view, 0, ring.segDone[0], 1,
                    square.red, square.green, square.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}
