// The animation helpers of the effect primitive: texture and ACT frame steps,
// the per-tick alpha (keys, ping-pong, the fade with the owner and the own
// fade-out) with the packed colour, and the two fills of the sub-entries.
#include <algorithm>
#include <cstring>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/ActRes.h"

namespace {

// Intervals and counts from scripts divide and wrap; 0 or less counts as 1.
int AtLeastOne(int value) { return value > 0 ? value : 1; }

}  // namespace

// The float is truncated to a whole number and only its low 8 bits go into the top byte, so alpha
// wraps and does not saturate: 300 packs as 44. Callers that need a full alpha above 255 must
// clamp it first, as BandColour does.
std::uint32_t CEffectPrimitive::PackedColour(float alpha) const {
    const auto a = static_cast<std::uint32_t>(static_cast<std::int32_t>(alpha)) & 0xFFu;
    return a << 24 | (static_cast<std::uint32_t>(m_red) & 0xFFu) << 16 |
           (static_cast<std::uint32_t>(m_green) & 0xFFu) << 8 | (static_cast<std::uint32_t>(m_blue) & 0xFFu);
}

// Frames move only on ages that divide by the interval, age 0 included: an interval of 4 steps at
// 0, 4 and 8. A sequence without a loop returns false on the step that brings m_motion to
// m_texCount, which leaves the frame one past the last texture; TickBand puts it back for bands
// that go on.
bool CEffectPrimitive::StepTextureFrame() {
    if (m_age % AtLeastOne(m_frameInterval) != 0) return true;
    ++m_motion;
    if (m_loop) {
        m_motion %= AtLeastOne(m_texCount);
        return true;
    }
    return m_motion != m_texCount;
}

bool CEffectPrimitive::StepSpriteFrame() {
    if (m_age % AtLeastOne(m_frameInterval) != 0) return true;
    const CActRes* act = GetActRes();
    const int count = act ? act->GetMotionCount(m_action) : 1;
    ++m_motion;
    if (m_loop) {
        m_motion %= AtLeastOne(count);
        return true;
    }
    // This flag holds the last motion and goes on returning true; the max keeps the index at 0
    // when the action has no motions.
    if (m_flags & 0x800) {
        if (m_motion >= count) m_motion = std::max(0, count - 1);
        return true;
    }
    return m_motion != count;
}

// The stages run in a fixed order, and a later one overwrites the speed set by an earlier one:
// keys, ping-pong, fade with the owner, own fade-out. Only then is the speed applied, the result
// clamped and the colour packed.
void CEffectPrimitive::UpdateFade() {
    const std::size_t keys = std::min({m_alphaKeyTimes.size(), m_alphaKeyValues.size(), m_alphaKeyMax.size()});
    const float age = static_cast<float>(m_age);
    if (m_useAlphaKeys) {
        if (m_alphaKeyIndex < 0 || static_cast<std::size_t>(m_alphaKeyIndex) >= keys) m_alphaKeyIndex = 0;
        const auto i = static_cast<std::size_t>(m_alphaKeyIndex);
        // Keys match on the exact age and at most one is taken per tick, so their times must rise
        // strictly.
        if (i < keys && age == m_alphaKeyTimes[i]) {
            m_alpha = m_alphaKeyValues[i];
            m_alphaMax = m_alphaKeyMax[i];
            ++m_alphaKeyIndex;
        }
    } else if (m_useSpeedKeys && m_alphaKeyIndex >= 0 && static_cast<std::size_t>(m_alphaKeyIndex) < keys) {
        // In this mode the key values are speeds rather than alphas. The index is not reset, so
        // the last speed stays in force after the final key.
        const auto i = static_cast<std::size_t>(m_alphaKeyIndex);
        if (age == m_alphaKeyTimes[i]) {
            m_alphaSpeed = m_alphaKeyValues[i];
            ++m_alphaKeyIndex;
        }
    }
    if (m_flags & 0x80) {
        if ((m_alphaSpeed >= 0.0f && m_alpha >= m_alphaMax) || (m_alphaSpeed < 0.0f && m_alpha <= m_alphaMin))
            m_alphaSpeed *= -1.0f;
    }
    // A fade divides only by a positive time left; with none the alpha drops to the floor at once.
    bool toFloor = false;
    if (!m_fadeStarted && m_owner) {
        const std::int64_t left = static_cast<std::int64_t>(m_life) - m_age;
        const std::int64_t ownerLeft = static_cast<std::int64_t>(m_owner->m_life) - m_owner->m_frame;
        // With life 100 at age 40 and an owner of life 50 at frame 20, 60 ticks are left against
        // 30, so an alpha of 240 gets a speed of -8 and runs out with the owner. The ping-pong
        // flag is dropped so that nothing turns the fall around.
        if (left > ownerLeft + 1) {
            m_fadeStarted = 1;
            m_flags &= ~0x80u;
            if (ownerLeft > 0) m_alphaSpeed = -(m_alpha / static_cast<float>(ownerLeft));
            else toFloor = true;
        }
    }
    if (m_age == m_fadeOutStart) {
        m_flags &= ~0x80u;
        const std::int64_t left = static_cast<std::int64_t>(m_life) - m_age;
        if (left > 0) m_alphaSpeed = -(m_alpha / static_cast<float>(left)) * m_fadeOutScale;
        else toFloor = true;
    }
    m_alpha = toFloor ? m_alphaMin : m_alpha + m_alphaSpeed;
    // Written as a negated comparison so that a NaN alpha also lands on the minimum.
    if (!(m_alpha >= m_alphaMin)) m_alpha = m_alphaMin;
    if (m_alpha > m_alphaMax) m_alpha = m_alphaMax;
    m_argb = PackedColour(m_alpha);
}

void CEffectPrimitive::PushTrail() {
    const int n = std::min(m_subCount, kPrimitiveSubEntries);
    // Runs from the back so that each entry copies its neighbour before that one is overwritten.
    // Size and alpha are not handed down but worked out from the present values: with 4 entries,
    // size 8 and alpha 200, entry 2 gets size 6 and alpha 100.
    for (int k = n - 1; k >= 1; --k) {
        PrimitiveSubEntry& to = m_sub[k];
        const PrimitiveSubEntry& from = m_sub[k - 1];
        to.pos = from.pos;
        std::memcpy(to.corners, from.corners, sizeof to.corners);
        to.radius = from.radius;
        to.heading = from.heading;
        std::memcpy(to.matrix, from.matrix, sizeof to.matrix);
        const float kf = static_cast<float>(k), nf = static_cast<float>(n);
        to.size = m_size - kf * (m_size / nf) * 0.5f;
        to.alpha = m_alpha - kf * (m_alpha / nf);
        to.argb = PackedColour(to.alpha);
    }
    if (n < 1) return;
    PrimitiveSubEntry& e = m_sub[0];
    e.pos = m_pos;
    std::memcpy(e.corners, m_corners, sizeof e.corners);
    e.radius = m_radius;
    e.size = m_size;
    e.heading = m_heading;
    std::memcpy(e.matrix, m_matrix, sizeof e.matrix);
    e.alpha = m_alpha;
    e.argb = PackedColour(m_alpha);
}

// Every entry gets the same present state, with no fall-off along the row, and the separate rgb
// values that PushTrail leaves alone.
void CEffectPrimitive::SyncSubEntries() {
    const int n = std::min(m_subCount, kPrimitiveSubEntries);
    for (int k = 0; k < n; ++k) {
        PrimitiveSubEntry& e = m_sub[k];
        e.pos = m_pos;
        std::memcpy(e.corners, m_corners, sizeof e.corners);
        e.radius = m_radius;
        e.size = m_size;
        e.heading = m_heading;
        std::memcpy(e.matrix, m_matrix, sizeof e.matrix);
        e.rgb[0] = m_red;
        e.rgb[1] = m_green;
        e.rgb[2] = m_blue;
        e.alpha = m_alpha;
        e.argb = PackedColour(m_alpha);
    }
}
