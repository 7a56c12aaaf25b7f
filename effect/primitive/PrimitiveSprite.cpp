// The sprite kinds: an ACT/SPR sprite drawn as camera-facing billboards, one
// per sub-entry (a trail shows fading copies), moving as particles along a
// direction (5, 21), bouncing on the ground (6), circling the owner (7),
// wobbling (8), drifting down or up (40, 124) or held at a record (46, 51).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "effect/primitive/PrimitiveSpriteLayout.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "engine/math/Trig.h"

using primitive_kit::Whole;

namespace {

// Moves sprite effects and draws them layer by layer. Each Process method works out m_pos in its
// own way, from the owner, a stored direction or a ring record, and then ends in SpriteTail, which
// fades, records the trail and steps the animation. Position, size and rotation must be final by
// then, because the trail is pushed there. m_matrix holds the direction of travel as twelve
// floats, copied to and from C3dMatrix, which is why the sizes must match. Render5 only reads the
// result.
static_assert(sizeof(C3dMatrix) == sizeof(float[12]), "a matrix is twelve floats");

void Store(float (&m)[12], const C3dMatrix& in) { std::memcpy(m, &in, sizeof m); }

// Rows 0 to 2 are the axes and row 3, from index 9, is the translation.
C3dVector ZRow(const float (&m)[12]) { return {m[6], m[7], m[8]}; }
C3dVector YRow(const float (&m)[12]) { return {m[3], m[4], m[5]}; }
C3dVector TRow(const float (&m)[12]) { return {m[9], m[10], m[11]}; }

float Radians(float degrees) { return GetRadianByDegree(Whole(degrees)); }
// The interval divides: 0 or less counts as 1.
bool Due(int age, int interval) { return age % (interval > 0 ? interval : 1) == 0; }

}  // namespace

bool CEffectPrimitive::SpriteTail() {
    UpdateFade();
    PushTrail();
    // The trail is pushed before the frame steps. Some kinds return this result as their own,
    // while others discard it and always return true.
    return StepSpriteFrame();
}

void CEffectPrimitive::TurnWithCamera() {
    // Keeps the sprite aimed at a world direction while the camera turns: angle 90 with view
    // heading 30 gives 60. The assignment overrides anything m_rotSpeed has added.
    if (m_flags & 0x20) m_rotation = m_angle - ActorHost().GetViewHeading();
}

bool CEffectPrimitive::ProcessParticle(bool anchored) {
    // An anchored particle keeps the base it already has; otherwise the base follows the owner
    // each tick. The owner offset enters once either way, here or in the final sum for m_pos.
    const C3dVector base = anchored ? m_basePos : m_owner->m_pos;
    if (!anchored) m_basePos = base + m_ownerOffset;
    if (m_age == m_pendingAge) {
        m_velocity = m_nextVelocity;
        m_velocityAccel = m_nextVelocityAccel;
    }
    m_speed += m_accel;
    m_sizeSpeed += m_sizeAccel;
    bool moved = true;
    // Flag 0x400 integrates a free velocity; otherwise the direction comes from the matrix, once
    // m_moveDelay has passed or at once with 0x1. While waiting, rotation and size stand still
    // too, but m_speed and m_sizeSpeed keep growing, so the first step already carries the
    // built-up acceleration.
    if (m_flags & 0x400) m_velocity += m_velocityAccel;
    else if ((m_flags & 0x1) || m_age > m_moveDelay) m_velocity = ZRow(m_matrix) * m_speed + TRow(m_matrix);
    else moved = false;
    if (moved) {
        m_offset += m_velocity;
        m_rotation += m_rotSpeed;
        m_size += m_sizeSpeed;
    }
    if (m_flags & 0x2) {
        // The test is on the age being a multiple, not on time elapsed: if 15 is drawn at age 24,
        // the next change comes at 30. All three random flags share m_randInterval, so with
        // several set, a redraw in one block alters the test in the next.
        if (Due(m_age, m_randInterval)) {
            m_randInterval = ActorRandom() % 8 + 12;
            // A sideways drift of 0.05 to 0.09 per tick to either side, held for the whole
            // interval.
            m_wobble.x = static_cast<float>(ActorRandom() % 5 + 5) * 0.01f;
            if (ActorRandom() % 2 == 0) m_wobble.x = -m_wobble.x;
        }
        m_offset.x += m_wobble.x;
    }
    if ((m_flags & 0x4) && Due(m_age, m_randInterval)) {
        // A sharp turn: heading and pitch each change by -40 to 39 degrees and the speed is
        // redrawn from 0.15 to 0.49. This tick's move is already done, so the new direction counts
        // from the next one.
        m_speed = static_cast<float>(ActorRandom() % 35 + 15) * 0.01f;
        m_heading += static_cast<float>(ActorRandom() % 80 - 40);
        m_pitch += static_cast<float>(ActorRandom() % 80 - 40);
        C3dMatrix m;
        m.MakeRotationY(Radians(m_heading));
        m.RotateX(Radians(m_pitch));
        Store(m_matrix, m);
        m_randInterval = ActorRandom() % 10 + 5;
    }
    if ((m_flags & 0x8) && Due(m_age, m_randInterval)) {
        // A gentle turn of -5 to 4 degrees that leaves the speed alone. The pitch is applied
        // before the heading here, the reverse of the block above, so equal angles give another
        // direction.
        m_heading += static_cast<float>(ActorRandom() % 10 - 5);
        m_pitch += static_cast<float>(ActorRandom() % 10 - 5);
        C3dMatrix m;
        m.MakeRotationX(Radians(m_pitch));
        m.RotateY(Radians(m_heading));
        Store(m_matrix, m);
        m_randInterval = ActorRandom() % 15 + 5;
    }
    m_pos = (anchored ? m_basePos + m_ownerOffset : m_basePos) + m_offset;
    // Arrival within 3 units of the owner's target ends the tick with false, before any fade,
    // trail or frame step.
    if (!anchored && (m_flags & 0x100) && GetDistance(m_owner->m_target.x, m_owner->m_target.z) <= 3.0f) return false;
    TurnWithCamera();
    return SpriteTail();
}

bool CEffectPrimitive::Process5() { return ProcessParticle(false); }
bool CEffectPrimitive::Process21() { return ProcessParticle(true); }

bool CEffectPrimitive::Process6() {
    m_basePos = m_owner->m_pos + m_ownerOffset;
    m_speed += m_accel;
    // Stops the slide at zero, so a negative acceleration acts as friction and cannot pull the
    // piece backwards.
    if (m_speed < 0.0f) m_speed = 0.0f;
    m_fallSpeed += m_fallAccel;
    m_velocity = ZRow(m_matrix) * m_speed + TRow(m_matrix);
    m_offset.x += m_velocity.x;
    // Height comes from m_fallSpeed alone; the y part of m_velocity is ignored. Since y grows
    // downwards, a positive speed falls.
    m_offset.y += m_fallSpeed;
    m_offset.z += m_velocity.z;
    m_pos = m_basePos + m_offset;
    m_size += m_sizeSpeed;
    // The test for falling keeps a piece that has just bounced, and may still be below the ground,
    // from being turned back down on the next tick. Two thirds of the speed survive: 3 becomes -2.
    if (m_fallSpeed > 0.0f && ActorHost().GetGroundHeight(m_pos.x, m_pos.z) < m_pos.y) {
        m_fallSpeed *= -0.6666667f;
        if (m_bounceSound == 1) {
            char wave[64];
            std::snprintf(wave, sizeof wave, "effect\\EF_Coin%d.wav", ActorRandom() % 3 + 1);
            const CGameActor* player = ActorHost().GetPlayer();
            // The sound is placed relative to the player; without one the offset is zero.
            const C3dVector listener = player ? player->m_pos : m_pos;
            ActorHost().PlayWave(wave, {m_pos.x - listener.x, 0.0f, m_pos.z - listener.z});
        }
    }
    return SpriteTail();
}

bool CEffectPrimitive::Process7() {
    m_radiusSpeed += m_radiusAccel;
    m_fallSpeed += m_fallAccel;
    m_turnSpeed += m_turnAccel;
    m_radius += m_radiusSpeed;
    m_heading += m_turnSpeed;
    m_ownerOffset.y += m_fallSpeed;
    m_basePos = m_owner->m_pos + m_ownerOffset;
    m_rotation += m_rotSpeed;
    // Checked after the height has moved, so the new fall speed takes effect on the next tick.
    if (m_age == m_pendingAge) {
        m_fallSpeed = m_nextSpeed;
        m_fallAccel = m_nextAccel;
    }
    // The alpha key arrays hold radius keys here: time, speed and acceleration. The shortest of
    // them sets the bound, so no index runs past any of the three.
    const std::size_t keys = std::min({m_alphaKeyTimes.size(), m_alphaKeyValues.size(), m_alphaKeyMax.size()});
    if (m_useRadiusKeys && m_alphaKeyIndex >= 0 && static_cast<std::size_t>(m_alphaKeyIndex) < keys &&
        static_cast<float>(m_age) == m_alphaKeyTimes[static_cast<std::size_t>(m_alphaKeyIndex)]) {
        m_radiusSpeed = m_alphaKeyValues[static_cast<std::size_t>(m_alphaKeyIndex)];
        m_radiusAccel = m_alphaKeyMax[static_cast<std::size_t>(m_alphaKeyIndex)];
        ++m_alphaKeyIndex;
    }
    C3dMatrix m;
    m.MakeRotationY(Radians(m_heading));
    Store(m_matrix, m);
    // Taken while the matrix holds the heading alone. The tilt added below changes the stored
    // matrix but not the orbit.
    m_offset = ZRow(m_matrix) * m_radius + TRow(m_matrix);
    m_pos = m_basePos + m_offset;
    m_size += m_sizeSpeed;
    m_pitch += m_pitchSpeed;
    m.RotateZ(Radians(m_pitch));
    Store(m_matrix, m);
    return SpriteTail();
}

bool CEffectPrimitive::Process8() {
    m_basePos = m_owner->m_pos + m_ownerOffset;
    m_speed += m_accel;
    m_pitch += m_pitchSpeed;
    m_pitchSpeed += m_pitchAccel;
    m_fallSpeed += m_fallAccel;
    m_velocity = ZRow(m_matrix) * (m_speed - m_fallSpeed) + TRow(m_matrix);
    C3dMatrix wobble;
    const float axisLength = m_wobbleAxis.Length();
    // The axis is scaled to unit length; the test avoids dividing by a zero or unusable length.
    if (axisLength > 0.0f && std::isfinite(axisLength)) wobble.MakeRotationAxis(m_wobbleAxis * (1.0f / axisLength), Radians(m_rotation));
    Store(m_matrix2, wobble);
    // m_pitch is a distance along the turned y axis here, not an angle. The wobble is added to
    // m_pos and not to m_offset, so it does not build up.
    m_wobble = YRow(m_matrix2) * m_pitch + TRow(m_matrix2);
    m_size += m_sizeSpeed;
    // Subtracted, so the sprite moves against its z row while m_speed exceeds m_fallSpeed.
    m_offset -= m_velocity;
    m_pos = m_basePos + m_offset + m_wobble;
    SpriteTail();
    return true;
}

void CEffectPrimitive::ProcessDrift(bool falls) {
    EffectRing& ring = m_ring[0];
    float* v = ring.segValue;
    // Each pair is a current angle and its target. The angle climbs by 3 or sinks by 2 a tick, and
    // on passing the target draws a new one: from 10 with target 12 it reaches 13, and the next
    // target lies between 0 and 12. Both stay within 0 to 359.
    for (int pair = 0; pair < 2; ++pair) {
        float& current = v[2 * pair];
        float& target = v[2 * pair + 1];
        if (target > current) {
            current = std::min(current + 3.0f, 359.0f);
            const int whole = Whole(current);
            if (current > target) target = whole > 0 ? static_cast<float>(ActorRandom() % whole) : 0.0f;
        } else {
            current = std::max(current - 2.0f, 0.0f);
            const int whole = Whole(current);
            if (!(current > target)) target = whole > 0 ? static_cast<float>(359 - ActorRandom() % whole) : 359.0f;
        }
    }
    const float s1 = GetSinByDegree(Whole(v[0])), s2 = GetSinByDegree(Whole(v[2]));
    if (falls) {
        ring.pos.y += ring.height;
        // A zero here doubles the sway on both axes.
        const bool wide = ring.segDone[0] == 0;
        ring.pos.x += s1 * (wide ? 0.24f : 0.12f);
        ring.pos.z += s2 * (wide ? 0.3f : 0.15f);
        // Expects m_pos to hold the owner's position. A flake that sinks below it starts again 200
        // units higher, somewhere within 150 units to either side in x and z.
        if (ring.pos.y > m_pos.y) {
            ring.pos.x = m_pos.x + static_cast<float>(ActorRandom() % 300 - 150);
            ring.pos.y = m_pos.y - 200.0f;
            ring.pos.z = m_pos.z + static_cast<float>(ActorRandom() % 300 - 150);
        }
    } else {
        ring.pos.y -= ring.height;
        // From 255 this alone reaches zero in 85 ticks.
        m_alpha -= 3.0f;
        if (m_alpha < 3.0f) m_alpha = 0.0f;
        ring.pos.x += s1 * 0.15f;
        ring.pos.z += s2 * 0.15f;
    }
    // A world position, which the callers copy straight into m_pos.
    m_offset = ring.pos;
}

bool CEffectPrimitive::Process40() {
    // Only a reference point for ProcessDrift; the real position follows from m_offset. With an
    // inactive record that offset is unchanged and the sprite stays where it was.
    m_pos = m_owner->m_pos;
    if (m_ring[0].active == 1) ProcessDrift(true);
    m_pos = m_offset;
    TurnWithCamera();
    SpriteTail();
    return true;
}

bool CEffectPrimitive::Process124() {
    m_pos = m_owner->m_pos;
    if (m_ring[0].active == 1) ProcessDrift(false);
    m_pos = m_offset;
    TurnWithCamera();
    SpriteTail();
    return true;
}

bool CEffectPrimitive::Process46() {
    if (m_ring[0].active == 1) m_offset = m_ring[0].pos;
    m_pos = m_offset;
    TurnWithCamera();
    SpriteTail();
    return true;
}

bool CEffectPrimitive::Process51() {
    m_pos = m_owner->m_pos;
    EffectRing& ring = m_ring[0];
    if (ring.active == 1) {
        primitive_kit::Age(ring);
        // The record can pin the sprite to the owner; an inactive record leaves it there as well.
        m_pos = ring.segDone[4] == 1 ? m_owner->m_pos : ring.pos;
    }
    TurnWithCamera();
    SpriteTail();
    return true;
}

void CEffectPrimitive::Render5(const C3dMatrix& view) {
    ForEachSpriteLayer(*this, view, [this](SpriteLayer& layer, const std::uint32_t* palette) {
        SpriteQuad& q = layer.quad;
        const CSprClip& clip = *layer.clip;
        // Both edges are raised by the same small amount, and a larger rhw stands for a nearer
        // point.
        q.bottomRhw += 0.0001f;
        q.topRhw += 0.0001f;
        // Flag 0x200 takes the colour stored in the sprite clip, so the colour kept in the trail
        // entry, and with it the fading, has no effect.
        q.color = (m_flags & 0x200) ? static_cast<std::uint32_t>(clip.a) << 24 | static_cast<std::uint32_t>(clip.r) << 16 |
                                          static_cast<std::uint32_t>(clip.g) << 8 | clip.b
                                    : layer.entry->argb;
        DrawSpriteQuad(q, palette, m_renderFlags);
    });
}
