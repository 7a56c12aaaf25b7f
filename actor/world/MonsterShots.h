// What ranged monsters fire: the one-shot sprite that plays on the target
// (a root striking from the ground, a burst) and the bullet that flies from
// the monster to its target. Both remove themselves when done.
#pragma once
#include "actor/RenderObject.h"

class CMonsterAttackSprite : public CRenderObject {
public:
    CMonsterAttackSprite();
    bool OnProcess() override;
    // AM_SET_TARGET_POS: v1 the target actor id, v2 a float* start delay (may be null), v3 the monster's job.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
    // The sprite's base name of a monster job (in the monsters' folder).
    static const char* SpriteName(int job);

    float m_startDelay = 0.0f;
};

class CMonsterBullet : public CRenderObject {
public:
    CMonsterBullet();
    bool OnProcess() override;
    // AM_SET_TARGET_POS: v1 a C3dVector* source, v2 the target actor id, v3 a float* delay (may be null).
    // AM_SET_NUMBER: v1 a C3dVector* source, v2 a C3dVector* target position, v3 as above.
    virtual void Launch(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t v3,
                        int job);
    static const char* SpriteName(int job);

    C3dVector m_origin;
    C3dVector m_velocity;
    C3dVector m_targetPos;
    float m_speedScale = 1.0f;
    float m_delay = 0.0f;
    std::int32_t m_targetId = 0;
    std::int32_t m_ticks = 0;

private:
    float Frames() const;
};
