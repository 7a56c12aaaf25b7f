/*
 * Launches effects on a carrier and keeps its list of them in step with the world. The world owns
 * each effect object; the carrier holds plain pointers in m_effects and in two held slots, so a
 * pointer must leave both places before the object goes away. Contact runs both ways by message:
 * the carrier sends AM_OWNER_GONE when it lets an effect go, and an effect sends AM_EFFECT_ENDED
 * when it finishes.
 */
#include "actor/EffectCarrier.h"

#include <algorithm>

#include "actor/ActorHost.h"
#include "engine/math/Trig.h"

std::uint16_t CEffectCarrier::s_launchHistory[8] = {};

namespace {

constexpr int kAlwaysShown[] = {35,  36,  60,  114, 137, 138, 154, 155, 159, 160, 164, 295, 296, 334,
                                338, 357, 371, 419, 424, 426, 445, 446, 449, 542, 544, 548, 549, 582,
                                655, 656, 718};

}  // namespace

void CEffectCarrier::RecordLaunch(int effectId) {
    // Runs from the oldest slot down so that no id is overwritten before it has moved; the id in
    // slot 7 drops out.
    for (int i = 7; i > 0; --i) s_launchHistory[i] = s_launchHistory[i - 1];
    s_launchHistory[0] = static_cast<std::uint16_t>(effectId);
}

bool CEffectCarrier::IsAlwaysShownEffect(int effectId) {
    if (effectId >= 475 && effectId <= 484) return true;
    return std::find(std::begin(kAlwaysShown), std::end(kAlwaysShown), effectId) != std::end(kAlwaysShown);
}

// The derived parts are already destroyed here, so an effect that answers is handled by this
// class's own SendMsg.
CEffectCarrier::~CEffectCarrier() { EndAllEffects(); }

CSceneObject* CEffectCarrier::LaunchEffect(int effectId, float x, float y, float z, int angle) {
    CActorHost& host = ActorHost();
    // The upper limit also keeps each recorded id within the 16 bits of the launch history.
    const bool shown = (host.ShowEffects() && effectId >= 0 && effectId <= 60000) || IsAlwaysShownEffect(effectId);
    if (!shown) return nullptr;
    if (effectId == 166 && !m_isPlayerObject) return nullptr;
    // Recorded before the host is asked, so an id stays in the history even when CreateEffect then
    // returns null.
    RecordLaunch(effectId);
    const float c = GetCosByDegree(angle), s = GetSinByDegree(angle);
    // Turns the offset about the vertical axis and leaves y alone: at 90 degrees (1, y, 0) becomes
    // (0, y, 1).
    const C3dVector offset{c * x - s * z, y, c * z + s * x};
    CSceneObject* effect = host.CreateEffect(this, effectId, offset);
    if (!effect) return nullptr;
    if (effectId == 127) m_launched127 = 1;
    m_effects.push_back({effect, effectId});
    host.AddWorldObject(effect);
    return effect;
}

bool CEffectCarrier::HasEffect(int effectId) const {
    for (const CarriedEffect& e : m_effects)
        if (e.effect && e.id == effectId) return true;
    return false;
}

bool CEffectCarrier::HasEffectObject(const CSceneObject* effect) const {
    for (const CarriedEffect& e : m_effects)
        if (effect && e.effect == effect) return true;
    return false;
}

void CEffectCarrier::EndAllEffects() {
    // Taken out first: an effect told its owner is gone may answer with AM_EFFECT_ENDED.
    std::vector<CarriedEffect> effects;
    effects.swap(m_effects);
    // Held effects came from LaunchEffect and so are listed too; the loop below tells them, and
    // the slots need only be cleared.
    m_heldEffectA = m_heldEffectB = nullptr;
    for (const CarriedEffect& e : effects)
        if (e.effect) e.effect->SendMsg(this, AM_OWNER_GONE, 0, 0, 0);
}

// Only forgets the pointer and sends nothing, so it also suits an effect that has just reported
// its own end.
void CEffectCarrier::Unlink(const CSceneObject* effect) {
    for (auto it = m_effects.begin(); it != m_effects.end(); ++it)
        if (it->effect == effect) {
            m_effects.erase(it);
            break;
        }
    if (m_heldEffectA == effect) m_heldEffectA = nullptr;
    if (m_heldEffectB == effect) m_heldEffectB = nullptr;
}

// Goes in launch order and ends only the oldest match, dropping null entries it passes on the way.
// Further effects of the same id stay.
bool CEffectCarrier::EndEffect(int effectId) {
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        if (!it->effect) {
            it = m_effects.erase(it);
            continue;
        }
        if (it->id == effectId) {
            CSceneObject* effect = it->effect;
            // Unlinked before it is told, so an AM_EFFECT_ENDED sent in reply finds nothing left
            // to remove. The iterator is dead from here on, which is why the method returns
            // instead of looping on.
            m_effects.erase(it);
            if (m_heldEffectA == effect) m_heldEffectA = nullptr;
            if (m_heldEffectB == effect) m_heldEffectB = nullptr;
            effect->SendMsg(this, AM_OWNER_GONE, 0, 0, 0);
            return true;
        }
        ++it;
    }
    return false;
}

void CEffectCarrier::EndHeld(CSceneObject*& held) {
    CSceneObject* effect = held;
    held = nullptr;
    // The effect is used only if it is still listed; this also covers an empty slot, as
    // HasEffectObject is false for null.
    if (!HasEffectObject(effect)) return;
    Unlink(effect);
    effect->SendMsg(this, AM_OWNER_GONE, 0, 0, 0);
}

std::intptr_t CEffectCarrier::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                      std::intptr_t v3) {
    (void)v3;
    const int id = static_cast<int>(v1);
    switch (message) {
    case AM_EFFECT_ENDED:
        if (sender) Unlink(sender);
        break;
    case AM_END_EFFECT: EndEffect(id); break;
    case AM_HOLD_EFFECT:
        if (!m_heldEffectA) m_heldEffectA = LaunchEffect(id);
        if (m_heldEffectA && id > 0) {
            SendMsg(this, AM_END_EFFECT, id, 0, 0);
            m_heldEffectA = LaunchEffect(id);
        }
        if (m_heldEffectA) m_heldEffectA->SendMsg(this, AM_HELD_EFFECT_PARAM, v2, 0, 0);
        break;
    case AM_HOLD_EFFECT2:
        // A filled slot keeps its effect whatever id is sent; then only the parameter v2 reaches
        // it.
        if (!m_heldEffectB) m_heldEffectB = LaunchEffect(id);
        if (m_heldEffectB) m_heldEffectB->SendMsg(this, AM_HELD_EFFECT_PARAM, v2, 0, 0);
        break;
    case AM_END_HELD_EFFECT: EndHeld(m_heldEffectA); break;
    case AM_END_HELD_EFFECT2: EndHeld(m_heldEffectB); break;
    case AM_QUERY_EFFECT: {
        // Here v1 is the address of the caller's 32-bit id, not an id itself. The value is
        // overwritten with -1 when such an effect is carried and stays as it was otherwise.
        auto* query = reinterpret_cast<std::int32_t*>(v1);
        if (!query) break;
        m_effects.erase(std::remove_if(m_effects.begin(), m_effects.end(),
                                       [](const CarriedEffect& e) { return e.effect == nullptr; }),
                        m_effects.end());
        if (HasEffect(*query)) *query = -1;
        break;
    }
    default: break;
    }
    return 0;
}
