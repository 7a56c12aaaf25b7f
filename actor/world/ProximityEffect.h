// An effect source of the map: launches its effect again, one period apart,
// while the player is within 130 units. Made by the world from the world
// file's effect sources; lives until the world is cleared. Draws nothing.
#pragma once
#include <cstdint>

#include "actor/EffectCarrier.h"

class CProximityEffect : public CEffectCarrier {
public:
    CProximityEffect() = default;
    ~CProximityEffect() override = default;
    // Always alive.
    bool OnProcess() override;
    // AM_SET_TARGET_POS with a world file's effect-source record (RswEffectSource) as v1;
    // others go to the effect carrier.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
    void Render(const C3dMatrix& view) override { (void)view; }

    std::int32_t m_counter = 360;  // ticks
    std::int32_t m_period = 360;   // ticks
    std::int32_t m_effectId = -1;
    float m_params[4] = {};  // handed to each launched effect by AM_SET_EFFECT_PARAMS as a float*
};
