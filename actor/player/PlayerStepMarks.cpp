// The player's footprints: every c logic ticks of a walk an effect stands where
// the player is, turned along the stretch walked since the previous one.
#include <cmath>

#include "actor/ActorHost.h"
#include "actor/player/PlayerActor.h"
#include "engine/math/Trig.h"

namespace {

// The anchor life that also hands the effect its angle.
constexpr int kMarkLife = 333;
constexpr int kFootprintFirst = 326, kFootprintSecond = 327;  // mode 1
constexpr int kTrailFirst = 447, kTrailSecond = 448;          // mode 2

// The heading of (dx, dz) in whole degrees, searched in the start-up cosine
// table, turned by 135 degrees. Degenerate input (underflow) falls back to 180.
int MarkAngle(float dx, float dz) {
    const float d = std::sqrt(dx * dx + dz * dz);
    const float cosine = dx / d;
    int a = 180;
    for (int degree = 0; degree <= 180; ++degree)
        if (g_cosTable[degree] <= cosine) {
            a = degree;
            break;
        }
    if (dz / d < 0.0f) a = 360 - a;
    a += 135;
    if (a >= 360) a -= 360;
    return a;
}

}  // namespace

void CPlayerActor::EmitStepMarks(int mode) {
    const int c = mode == 1 ? 12 : 7;
    CActorHost& host = ActorHost();
    if (host.LogicTicks() <= 0) return;
    // Any stored count is accepted: above 2c it restarts at 1, below 0 at 0.
    if (m_stepMarkCount >= 2 * c) m_stepMarkCount = 1;
    else if (++m_stepMarkCount < 0) m_stepMarkCount = 0;
    if (m_stepMarkCount == 0) m_stepMarkPos = m_pos;
    if (m_stepMarkCount != c && m_stepMarkCount != 2 * c) return;
    const float dx = m_pos.x - m_stepMarkPos.x, dz = m_pos.z - m_stepMarkPos.z;
    m_stepMarkPos = m_pos;
    if (dx == 0.0f && dz == 0.0f) return;
    const bool first = m_stepMarkCount == c;
    int effectId = 0;
    if (mode == 1) effectId = first ? kFootprintFirst : kFootprintSecond;
    else if (mode == 2 && m_lookPulse > c) effectId = first ? kTrailFirst : kTrailSecond;
    else return;
    host.LaunchEffectAtPosWithValue(m_stepMarkPos, effectId, kMarkLife, static_cast<float>(MarkAngle(dx, dz)));
}
