// A sprite that belongs to an actor: marks over heads, emotion and message
// balloons, carts and companion animals that follow their owner, quest marks,
// the target cursor mark and the digits of floating numbers. An internal
// kind, set right after creation, chooses how it follows, animates and ends.
#pragma once
#include <cstdint>

#include "actor/EffectCarrier.h"

class CGameActor;

// What the game mode makes for a request kind of CreateAttachedSprite: the
// sprite files, the action sent with AM_SET_TARGET_POS and the internal kind
// sent with AM_SET_KIND. Unknown requests give the plain message balloon.
struct AttachedSpriteRequest {
    int request;
    const char* spr;
    const char* act;
    int action;
    int kind;
};
const AttachedSpriteRequest& GetAttachedSpriteRequest(int request);

class CAttachedSprite : public CEffectCarrier {
public:
    CAttachedSprite();
    // Tells the owner (AM_DETACH).
    ~CAttachedSprite() override;

    bool OnProcess() override;
    // AM_SET_TARGET_POS: par1 the position, par2 null or {SPR name, ACT name}, par3 the action.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;

    CGameActor* m_owner = nullptr;
    C3dVector m_velocity;
    C3dVector m_step;
    std::int32_t m_ownerId = 0;
    std::int32_t m_ending = 0;
    float m_walked = 0.0f;
    float m_startY = 1.0f;
    float m_startX = 1.0f;
    float m_startZoom = 1.0f;
    std::int32_t m_lastAction = 0;
    std::int32_t m_kind = 0;
    std::int32_t m_digitOffset = 0;
    std::int32_t m_tickCount = 0;
    std::int32_t m_flying = 0;
    std::int32_t m_idle = 1;

private:
    // Animation frames (24 ms) since the start.
    float Frames() const;
    int MotionCount() const;
    // m_motion = whole part of (t / delay) modulo the motion count.
    void Loop(float t);
    void Follow();
    void FollowCart();
    void FollowBird();
    void FollowWolf();
    // False ends the sprite.
    bool Step(float t);
    bool StepDigit(float t, float zoomRate, float zoomFloor);
    bool StepBird();
    void Start(const C3dVector* at, const char* const* names, int action);
};
