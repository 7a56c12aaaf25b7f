// The rotating target-area decal under a ground skill being cast: the
// skill's area plus a cell of border on each side, drawn on the ground with
// a pulsing alpha until the cast's end time. Made by the casting handler.
#pragma once
#include <cstdint>

#include "actor/EffectCarrier.h"

// Cells on a side of a skill's area (0 for skills without one).
int GetSkillAreaSize(int skillId);

class CGroundTargetMarker : public CEffectCarrier {
public:
    // Alive while the end time has not passed.
    bool OnProcess() override;
    // AM_SET_KIND the caster, AM_SET_TARGET_POS the cell, AM_MARKER_VALUE the end time,
    // AM_MARKER_CELLS the skill (the size); others go to the effect carrier.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
    // One decal per cell; the decal turns by m_angleStep radians a drawn frame.
    void Render(const C3dMatrix& view) override;

    std::int32_t m_casterId = 0;
    std::int32_t m_cellX = 0, m_cellY = 0;
    std::uint32_t m_endTime = 0;
    std::int32_t m_size = 1;
    float m_decalAngle = 0.0f;
    float m_angleStep = 0.5f;
};
