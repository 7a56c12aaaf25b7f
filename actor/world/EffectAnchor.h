// An unseen object at a world position that carries one effect for a number
// of frames, then ends (the world deletes it).
#pragma once
#include <cstdint>

#include "actor/EffectCarrier.h"

class CEffectAnchor : public CEffectCarrier {
public:
    // Alive while the frames since the launch are at most m_life.
    bool OnProcess() override;
    // AM_SET_TARGET_POS: v1 a C3dVector* position, v2 the effect id, v3 the life in frames (0: 300);
    // a life of 333 also hands the effect a pointer to value. Others go to the effect carrier.
    virtual std::intptr_t Launch(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                 std::intptr_t v3, float value);

    std::int32_t m_life = 0;  // frames of 24 ms

private:
    C3dVector m_value;  // what the life-333 message points to: (value, 0, 0), as the effect reads three floats
};
