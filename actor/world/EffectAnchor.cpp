/*
 * Keeps a hidden point in the world that launches an effect and ends after a set number of 24 ms
 * frames.
 */
#include "actor/world/EffectAnchor.h"

#include "platform/time/Clock.h"

namespace {

constexpr std::int32_t kDefaultLife = 300;
// The life that also hands the effect the launch value.
constexpr std::intptr_t kValueLife = 333;

}  // namespace

bool CEffectAnchor::OnProcess() {
    const float frames = static_cast<float>(NowMs() - m_motionStartTime) / 24.0f;
    return frames <= static_cast<float>(m_life);
}

std::intptr_t CEffectAnchor::Launch(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                    std::intptr_t v3, float value) {
    if (message != AM_SET_TARGET_POS) return CEffectCarrier::SendMsg(sender, message, v1, v2, v3);
    if (v1) m_pos = *reinterpret_cast<const C3dVector*>(v1);
    m_visible = 0;
    m_motionStartTime = NowMs();
    CSceneObject* effect = LaunchEffect(static_cast<int>(v2));
    // Zero means the default of 300 frames, or 7.2 seconds.
    m_life = v3 != 0 ? static_cast<std::int32_t>(v3) : kDefaultLife;
    if (v3 == kValueLife && effect) {
        // The effect receives the address of m_value, a member, so the pointer stays valid after
        // this call for as long as the anchor lives.
        m_value = {value, 0.0f, 0.0f};
        effect->SendMsg(this, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&m_value), 0, 0);
    }
    return 0;
}
