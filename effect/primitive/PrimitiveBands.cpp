// Single textured bands: an oriented quad (15), two crossed quads (16) and a
// screen quad scaled by distance (22). One process with pending values, a
// velocity mode, target and ground tests, a texture scroll, a height swing
// and a colour cycle.
#include <algorithm>
#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::Whole;

namespace {

constexpr float kDegree = 3.14159265f / 180.0f;

// A whole-degree angle in radians, wrapped into 0..360 first.
float Radians(float degrees) { return static_cast<float>(WrapDegree(Whole(degrees))) * kDegree; }

// The 12 floats are read as four rows of three: rows 0 to 2 are the axes and row 3 is the
// translation.
C3dVector Row(const float* m, int row) { return {m[3 * row], m[3 * row + 1], m[3 * row + 2]}; }

// Zero is a valid pending value, so "leave it as it is" needs the kNoChange mark.
void Pend(float& live, float& next) {
    if (next != kNoChange) live = next;
}

}  // namespace

// The shared tick of Process15 (not anchored) and Process22 (anchored). It returns false when the
// target is reached and, for the anchored form only, when the texture sequence runs out.
bool CEffectPrimitive::TickBand(bool anchored) {
    CEffect* owner = m_owner;
    // The base follows the owner each tick and already contains m_ownerOffset. The anchored form
    // keeps its m_basePos and adds the offset when m_pos is worked out below; adding it in both
    // places would count it twice.
    if (!anchored && owner) m_basePos = owner->m_pos + m_ownerOffset;
    if (m_age == m_pendingAge) {
        if (!anchored) m_pendingDone = 1;
        Pend(m_widthSpeed, m_nextWidthSpeed);
        Pend(m_heightSpeed, m_nextHeightSpeed);
        Pend(m_speed, m_nextSpeed);
        Pend(m_widthAccel, m_nextWidthAccel);
        Pend(m_heightAccel, m_nextHeightAccel);
        Pend(m_accel, m_nextAccel);
        Pend(m_velocity.x, m_nextVelocity.x);
        Pend(m_velocity.y, m_nextVelocity.y);
        Pend(m_velocity.z, m_nextVelocity.z);
        // Only the anchored form takes the pending velocity accelerations. The other form clears
        // its whole pending set, these included, so nothing can be applied a second time.
        if (anchored) {
            Pend(m_velocityAccel.x, m_nextVelocityAccel.x);
            Pend(m_velocityAccel.y, m_nextVelocityAccel.y);
            Pend(m_velocityAccel.z, m_nextVelocityAccel.z);
        } else {
            m_nextWidthSpeed = m_nextHeightSpeed = m_nextSpeed = kNoChange;
            m_nextWidthAccel = m_nextHeightAccel = m_nextAccel = kNoChange;
            m_nextVelocity = {kNoChange, kNoChange, kNoChange};
            m_nextVelocityAccel = {kNoChange, kNoChange, kNoChange};
        }
    }
    m_velocity = m_velocity + m_velocityAccel;
    m_widthSpeed += m_widthAccel;
    m_heightSpeed += m_heightAccel;
    m_turnSpeed += m_turnAccel;
    m_pitchSpeed += m_pitchAccel;
    m_speed += m_accel;
    // Unless 0x100 is set without 0x400, the velocity is rebuilt from the third axis of m_matrix,
    // the speed and the translation row, and the acceleration added above has no effect on it.
    if (!(m_flags & 0x100) || (m_flags & 0x400)) m_velocity = Row(m_matrix, 2) * m_speed + Row(m_matrix, 3);
    m_offset = m_offset + m_velocity;
    if (m_flags & 0x400) {
        // The early return leaves position, size, colour, alpha and texture as they were on the
        // tick before; only the speeds and m_offset have moved.
        if (owner && GetDistance(owner->m_target.x, owner->m_target.z) <= 3.0f) {
            m_hitTarget = 1;
            return false;
        }
        m_heading = m_angle;
    }
    m_pos = anchored ? m_basePos + m_ownerOffset + m_offset : m_basePos + m_offset;
    m_halfWidth += m_widthSpeed;
    m_heightSize += m_heightSpeed;
    m_heading += m_turnSpeed;
    m_pitch += m_pitchSpeed;
    // Growth stops but the height is not cut back: with a maximum of 10, a step from 9 to 12 stays
    // at 12.
    if (m_heightSize > m_heightMax) m_heightSpeed = m_heightAccel = 0.0f;

    C3dMatrix turn;
    // There are three ways to stand the band up: by the view latitude and its own m_angle, by the
    // camera (which overwrites m_heading and m_rotation, so the turn added above is lost), or by
    // its own angles. The camera case turns about X before Z and the last case about Z before X,
    // so the two sequences cannot be merged.
    if (m_flags & 0x200) {
        turn.MakeRotationZ(Radians(ActorHost().GetViewLatitude()));
        turn.RotateY(Radians(m_angle));
    } else {
        if (m_flags & 0x40) {
            m_heading = ActorHost().GetViewHeading() + 90.0f;
            m_rotation = ActorHost().GetViewLatitude();
            turn.MakeRotationX(Radians(m_pitch));
            turn.RotateZ(Radians(m_rotation));
        } else {
            turn.MakeRotationZ(Radians(m_rotation));
            turn.RotateX(Radians(m_pitch));
        }
        turn.RotateY(Radians(m_heading));
    }
    // Render15 draws with m_matrix2. m_matrix is left alone here, since it steers the velocity and
    // is what Render16 draws with.
    std::copy(turn.Data(), turn.Data() + 12, m_matrix2);

    if (m_flags & 0x2) {
        // Here m_randInterval is the scroll position, 0 to 9, one on per tick. The window is one
        // texture high: position 3 shows 0.3 to 1.3, and after 9 it starts again at 0.
        const int n = std::clamp(m_randInterval, 0, 9);
        m_uvMin = static_cast<float>(n) * 0.1f;
        m_uvMax = static_cast<float>(n) * 0.1f + 1.0f;
        m_randInterval = n + 1 >= 10 ? 0 : n + 1;
    }
    if ((m_flags & 0x10) && owner) owner->m_target = m_ownerOffset + m_offset;
    if ((m_flags & 0x4) && ActorHost().GetGroundHeight(m_pos.x, m_pos.z) < m_pos.y) {
        // World y grows downward, so a ground height below m_pos.y means the band has reached the
        // ground. The age jumps to leave 25 ticks, for example to 75 of 100, and clearing the flag
        // makes this happen once. UpdateFade runs later in the same tick, so a fade-out start of
        // exactly that age still fires.
        m_speed = 0.0f;
        m_age = m_life - 25;
        m_flags &= ~0x4u;
        // The script is told that the band has landed.
        if (owner) owner->m_state = 1;
    }
    if ((m_flags & 0x20) && m_age % std::max(m_flipInterval, 1) == 0) m_heightSpeed = -m_heightSpeed;

    const bool cycle = (m_flags & 0x800) != 0;
    // In the cycle mode a channel at exactly 254 pauses all three. With m_holdTicks at 3, two
    // ticks are held and the third one steps.
    const bool held = cycle && (m_red == 254 || m_green == 254 || m_blue == 254);
    // With no hold ticks the colour does not pause.
    bool step = !held || m_holdTicks == 0;
    if (!step && ++m_holdCounter >= m_holdTicks) {
        m_holdCounter = 0;
        step = true;
    }
    if (step) {
        // The limits lie one outside 0..255, so an overshoot still shows to the wrap tests below:
        // red at 250 with a speed of 10 becomes 256 and then 0.
        m_red = std::clamp(m_red + m_redSpeed, -1, 256);
        m_green = std::clamp(m_green + m_greenSpeed, -1, 256);
        m_blue = std::clamp(m_blue + m_blueSpeed, -1, 256);
    }
    if (cycle) {
        for (std::int32_t* c : {&m_red, &m_green, &m_blue}) {
            if (*c > 254) *c = 0;
            if (*c < 0) *c = 254;
        }
    } else {
        if (m_red > 255) m_red = 0;
        if (m_red < 0) m_red = 255;
        m_green = std::clamp(m_green, 0, 255);
        m_blue = std::clamp(m_blue, 0, 255);
    }
    // Must follow the colour step, because it packs red, green and blue into m_argb.
    UpdateFade();
    const bool running = StepTextureFrame();
    // The anchored band passes the end on. The other one is set back from one past the end to the
    // last texture; with 4 textures, m_motion goes from 4 to 3.
    if (anchored) return running;
    // A sequence that has run out keeps its last texture.
    if (!running) m_motion = std::max(m_texCount - 1, 0);
    return true;
}

bool CEffectPrimitive::Process15() { return TickBand(false); }

bool CEffectPrimitive::Process22() { return TickBand(true); }

// Replaces the alpha byte of m_argb, which wraps, with a clamped one: an alpha of 300 draws as 255
// and not as 44. The colour comes from the last UpdateFade.
std::uint32_t CEffectPrimitive::BandColour() const {
    const auto alpha = static_cast<std::uint32_t>(std::clamp(Whole(m_alpha), 0, 255));
    return alpha << 24 | (m_argb & 0xFFFFFFu);
}

void CEffectPrimitive::Render15(const C3dMatrix& view) {
    const float* m = m_matrix2;
    const C3dVector yr = Row(m, 1), zr = Row(m, 2), base = Row(m, 3) + m_pos;
    const float w = m_halfWidth, h = m_heightSize;
    // Negative is up. With a height of 5 the quad spans -5 to 5, with 0x80 it stands on its
    // position at -10 to 0, and with 0x8 only the upper half, -5 to 0, is left.
    float top = -h, bottom = h;
    if (m_flags & 0x80) {
        top = -2.0f * h;
        bottom = 0.0f;
    }
    if (m_flags & 0x8) bottom = 0.0f;
    const auto at = [&](float a, float b) { return yr * a + zr * b + base; };
    const C3dVector f1[3] = {at(top, w), at(top, -w), at(bottom, w)};
    // The second triangle is the first one turned by half a circle, so both wind the same way.
    const C3dVector f2[3] = {at(bottom, -w), at(bottom, w), at(top, -w)};
    const float uv1[3][2] = {{0.0f, m_uvMin}, {1.0f, m_uvMin}, {0.0f, m_uvMax}};
    const float uv2[3][2] = {{1.0f, m_uvMax}, {0.0f, m_uvMax}, {1.0f, m_uvMin}};
    CTexture* texture = TextureAt(m_motion);
    const auto flags = static_cast<std::uint32_t>(m_renderFlags);
    int count = 0;
    AddWorldFace(count, f1, uv1, BandColour(), texture, view, flags);
    AddWorldFace(count, f2, uv2, BandColour(), texture, view, flags);
}

void CEffectPrimitive::Render16(const C3dMatrix& view) {
    const float* m = m_matrix;
    const C3dVector xr = Row(m, 0), yr = Row(m, 1), zr = Row(m, 2), base = Row(m, 3) + m_pos;
    const float w = m_halfWidth, h = m_heightSize;
    const auto at = [&](const C3dVector& p) { return xr * p.x + yr * p.y + zr * p.z + base; };
    // One quad lies in the x-z plane and one in the y-z plane, and they cross along z. m_halfWidth
    // runs along that shared axis and m_heightSize away from it.
    const C3dVector quads[2][4] = {{{-h, 0.0f, w}, {-h, 0.0f, -w}, {h, 0.0f, w}, {h, 0.0f, -w}},
                                   {{0.0f, -h, w}, {0.0f, -h, -w}, {0.0f, h, w}, {0.0f, h, -w}}};
    static constexpr float kUvA[3][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    static constexpr float kUvB[3][2] = {{1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    CTexture* texture = TextureAt(m_motion);
    int count = 0;
    for (const auto& q : quads) {
        const C3dVector a[3] = {at(q[0]), at(q[1]), at(q[2])};
        const C3dVector b[3] = {at(q[3]), at(q[2]), at(q[1])};
        AddWorldFace(count, a, kUvA, BandColour(), texture, view, 1);
        AddWorldFace(count, b, kUvB, BandColour(), texture, view, 1);
    }
}

void CEffectPrimitive::Render22(const C3dMatrix& view) {
    if (!g_renderer) return;
    float x = 0.0f, y = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, view, x, y, rhw);
    // The scale comes from the projected rhw, so the band shrinks with distance. The point is the
    // lower left corner and not the centre: at a scale of 2, an m_halfWidth of 10 gives a quad 20
    // pixels wide to the right of it.
    const float c = g_renderer->ScaleToScreen(rhw);
    const float w = c * m_halfWidth, h = c * m_heightSize;
    const float f1[3][4] = {{x, y, 0.0f, 0.0f}, {x + w, y, 1.0f, 0.0f}, {x, y - h, 0.0f, 1.0f}};
    const float f2[3][4] = {{x + w, y, 1.0f, 0.0f}, {x, y - h, 0.0f, 1.0f}, {x + w, y - h, 1.0f, 1.0f}};
    const std::uint32_t colour[3] = {BandColour(), BandColour(), BandColour()};
    CTexture* texture = TextureAt(m_motion);
    const auto flags = static_cast<std::uint32_t>(m_renderFlags);
    int count = 0;
    AddScreenFace(count, f1, colour, texture, 0.8f, 1.0f, flags);
    AddScreenFace(count, f2, colour, texture, 0.8f, 1.0f, flags);
}
