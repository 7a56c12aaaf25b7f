// A render object that carries effects: each effect launched on it lives in
// the world's object list and is also listed here, so the carrier can end it,
// find it by id and hold up to two long-running ones.
#pragma once
#include <cstdint>
#include <vector>

#include "actor/RenderObject.h"

class CEffectCarrier : public CRenderObject {
public:
    CEffectCarrier() = default;
    // Ends every carried effect.
    ~CEffectCarrier() override;

    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;

    // The new effect, or null when the effect option, the id or the carrier rule it out.
    CSceneObject* LaunchEffect(int effectId, float x = 0.0f, float y = 0.0f, float z = 0.0f, int angle = 0);
    bool HasEffect(int effectId) const;
    bool HasEffectObject(const CSceneObject* effect) const;
    // Every listed effect is told its owner is gone; the lists empty.
    void EndAllEffects();

    // True for the ids launched even with the effect option off.
    static bool IsAlwaysShownEffect(int effectId);
    // The launch history: the ids of the last 8 effects launched, newest first.
    static const std::uint16_t* GetLaunchHistory() { return s_launchHistory; }
    static void RecordLaunch(int effectId);

    struct CarriedEffect {
        CSceneObject* effect;
        int id;
    };
    std::int32_t m_unusedA = -1;
    std::int32_t m_unusedB = 0;
    std::uint8_t m_launched127 = 0;
    std::vector<CarriedEffect> m_effects;  // launch order; an entry may become null
    CSceneObject* m_heldEffectA = nullptr;
    CSceneObject* m_heldEffectB = nullptr;

private:
    // Tells the first effect of the id its owner is gone and unlinks it; false when none is carried.
    bool EndEffect(int effectId);
    void EndHeld(CSceneObject*& held);
    void Unlink(const CSceneObject* effect);

    static std::uint16_t s_launchHistory[8];
};
