#include "actor/world/ProximityEffect.h"

#include <algorithm>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "engine/math/WholePart.h"
#include "res/format/RswFormat.h"

namespace {

// The player's ground distance under which the effect is relaunched.
constexpr float kNearDistance = 130.0f;
// This effect's period is spread at random so that many sources of it do not fire together.
constexpr int kSpreadEffect = 45;

// The remainder of a random draw by a bound from the map, which may be 0: that draws 0.
int RandomRemainder(int bound) { return bound != 0 ? ActorRandom() % bound : 0; }

}  // namespace

std::intptr_t CProximityEffect::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                        std::intptr_t v3) {
    if (message != AM_SET_TARGET_POS || !v1) return CEffectCarrier::SendMsg(sender, message, v1, v2, v3);
    const auto& source = *reinterpret_cast<const RswEffectSource*>(v1);
    m_effectId = source.effectId;
    const float period = source.period;
    if (m_effectId == kSpreadEffect) {
        int e = WholePart(period * 0.1f);
        if (e != 0) e = RandomRemainder(e);
        m_period = WholePart(static_cast<float>(e) + period - period * 0.05f);
        const int whole = WholePart(period);
        m_counter = RandomRemainder(whole < 0x7FFFFFFF ? whole + 1 : whole);
    } else {
        m_period = WholePart(period);
        m_counter = WholePart(period - static_cast<float>(ActorRandom() % 24));
    }
    m_pos = {source.position.x, source.position.y, source.position.z};
    std::copy(source.params, source.params + 4, m_params);
    return 0;
}

bool CProximityEffect::OnProcess() {
    const CGameActor* player = ActorHost().GetPlayer();
    if (player && GetDistance(player->m_pos.x, player->m_pos.z) < kNearDistance && m_counter >= m_period) {
        m_counter = 0;
        if (CSceneObject* effect = LaunchEffect(m_effectId))
            effect->SendMsg(this, AM_SET_EFFECT_PARAMS, reinterpret_cast<std::intptr_t>(m_params), 0, 0);
    }
    if (m_counter < 0x7FFFFFFF) ++m_counter;
    return true;
}
