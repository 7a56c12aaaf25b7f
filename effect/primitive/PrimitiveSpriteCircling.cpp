// Two sprite kinds on the first parameter record, drawn by the sprite
// billboard: a sprite circling a point on a circle or a figure eight that
// faces by its side of the camera (84), and a rising sprite whose fade and
// frames follow a scripted mode (85).
#include <climits>

#include "actor/ActorHost.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::SinT;
using primitive_kit::CosT;
using primitive_kit::Age;

namespace {

// Both routines advance the first ring record while its active field is 1, writing the new place
// to m_offset and the fade to m_alpha. Bytes of the record's segDone choose the mode. m_pos is
// then taken from m_offset even when the record is not active, so the sprite keeps its last place.
// The closing SpriteTail or PushTrail call comes after m_pos is stored.
constexpr int kCircleFadeInEnd = 250;
constexpr int kCircleWidensFrom = 2600;

// The camera longitude's whole degrees; a huge or NaN one counts as 0.
int Longitude() {
    const float longitude = ActorHost().GetViewHeading();
    // Casting a float beyond the int range is undefined, so the bounds are tested before the cast;
    // NaN fails both comparisons.
    return longitude > -1e9f && longitude < 1e9f ? static_cast<int>(longitude) : 0;
}

}  // namespace

bool CEffectPrimitive::Process84() {
    EffectRing& ring = m_ring[0];
    if (ring.active == 1) {
        Age(ring);
        if (ring.age <= kCircleFadeInEnd && m_alpha < ring.segValue[1]) m_alpha += 1.0f;
        std::uint8_t& step = ring.segDone[0];
        const int mode = ring.segDone[2];
        if (ring.age >= kCircleWidensFrom) {
            // The circle speeds up while it widens: a step of 1 rises at age 2880, a multiple of
            // 360, and the resulting 2 rises at 3060, a multiple of 180. The divisor cannot become
            // 0, because the byte is at most 255 and 360 / 255 is 1.
            if (mode <= 1) {
                // The step divides 360; a step of 0 counts as 1.
                if (ring.age % (360 / (step > 0 ? step : 1)) == 0) ++step;
                ring.radius *= 1.002f;
            }
            if (ring.age % 15 == 0) {
                m_alpha -= mode == 2 ? 5.0f : 1.0f;
                if (m_alpha < 0.0f) m_alpha = 0.0f;
            }
        }
        ring.tilt = static_cast<std::int16_t>(WrapDegree(ring.tilt + 3));
        ring.startAngle = static_cast<std::int16_t>(WrapDegree(ring.startAngle + step));
        ring.pos = ring.pointA;
        ring.pos.x += CosT(ring.startAngle) * ring.radius;
        // Doubling the angle for z alone makes the eight: at 90 degrees x is 0 and the sine of 180
        // brings z to the centre as well, where the circle would be a full radius away.
        ring.pos.z += ring.radius * (mode == 2 ? SinT(2 * ring.startAngle) : SinT(ring.startAngle));
        ring.pos.y += SinT(ring.tilt) * ring.height;
        m_offset = ring.pos;
        if (mode == 0) {
            // With the camera at 100, an angle of 90 gives 190 and action 6, while an angle of 30
            // gives 130 and action 0.
            m_action = WrapDegree(Longitude() + ring.startAngle) >= 180 ? 6 : 0;
        } else {
            // Two separate draws make the changes rare; without a hit the action stays, and if
            // both hit, 0 wins.
            if (ActorRandom() % 999 == 1) m_action = 1;
            if (ActorRandom() % 1001 == 0) m_action = 0;
        }
    }
    m_pos = m_offset;
    SpriteTail();
    return true;
}

bool CEffectPrimitive::Process85() {
    EffectRing& ring = m_ring[0];
    if (ring.active == 1) {
        Age(ring);
        const int a = ring.age;
        ring.pointA.y -= 0.1f;
        ring.pos = ring.pointA;
        m_offset = ring.pos;
        // The bytes are read as signed, so 255 means mode -1: it fades in like mode 0, but its
        // frames stand still.
        const int mode = static_cast<std::int8_t>(ring.segDone[0]);
        const int target = static_cast<std::int8_t>(ring.segDone[1]);
        if (a < 50) {
            // A target other than 0 overrides the mode's fade-in and lowers the ceiling: 10 stops
            // the alpha at 30.
            if (target != 0) {
                if (m_alpha < static_cast<float>(40 - target)) m_alpha += 1.0f;
            } else if (mode == 1) {
                if (m_alpha < 200.0f) m_alpha += 5.0f;
            } else if (mode == 10) {
                m_alpha = m_alpha + 10.0f > 255.0f ? 255.0f : m_alpha + 10.0f;
            } else if (mode == 11) {
                m_alpha = 0.0f;
            } else if (mode <= 0) {
                if (m_alpha < 245.0f) m_alpha += 5.0f;
            } else if (a < 30 && m_alpha < 150.0f) {
                m_alpha += 5.0f;
            }
        }
        if (a > 30) {
            if (mode == 10 || mode == 11) {
                if (a % 4 == 0 && m_motion < 15) ++m_motion;
            } else if (mode >= 0 && a % 3 == 0 && m_motion < 29) {
                ++m_motion;
            }
        }
        float fade = 0.0f;
        if (mode == 0) fade = a >= 101 ? 4.0f : 0.0f;
        else if (mode == 10) fade = a >= 101 ? 6.0f : 0.0f;
        else if (mode == 2) fade = a > 30 ? 3.0f : 0.0f;
        else if (mode == 3) fade = a > 60 ? 3.0f : 0.0f;
        else if (mode == 4) fade = a > 70 ? 3.0f : 0.0f;
        else if (a > 75) fade = target == 0 ? 6.0f : 3.0f;
        m_alpha -= fade;
        if (m_alpha < 0.0f) m_alpha = 0.0f;
    }
    m_pos = m_offset;
    PushTrail();
    return true;
}
