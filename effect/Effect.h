// One running visual effect, attached to its owner (an actor, an anchor at a
// map position or the user's player) and selected by its effect id 0-959.
// The owner's carrier launches it; the world steps it once per logic tick
// (and once on a pass without ticks), deletes it when it ends and owns the
// primitives it spawns. Main thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "actor/RenderObject.h"

class CEffect : public CRenderObject {
public:
    CEffect();
    // Tells the primitives and the owner (AM_EFFECT_ENDED) that the effect is gone.
    ~CEffect() override;

    // Called once, before the effect is stepped; owner may be null (the effect then ends at its first step).
    void Init(CRenderObject* owner, int effectId, float dx, float dy, float dz);
    // One step; false once the effect has ended.
    bool OnProcess() override;
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                          std::intptr_t c) override;
    // Draws nothing: the effects' animations and scripts are not part of this program.
    void Render(const C3dMatrix& view) override;

    // The steps of ids 300-373 and of ids 491 and above; their result is not used.
    virtual bool ProcessIdBlock300();
    virtual bool ProcessIdBlock491();

    // m_pos (inherited) is the world position; the tint effects keep a colour there.
    CRenderObject* m_owner = nullptr;  // not owned; null once the owner is gone
    float m_param[4] = {};
    float m_direction = 0.0f;  // degrees
    std::int32_t m_effectId = 0;
    std::int32_t m_level = 0;  // at most 50
    std::int32_t m_frame = 0;  // steps run so far
    std::int32_t m_life = 0;   // steps the effect lives
    C3dVector m_target;        // the launch offset, or a position to act at or fly to
    C3dVector m_velocity;
    std::vector<CSceneObject*> m_primitives;  // spawned by this effect; the world owns them

private:
    // The step of an id of 0-299 or 374-490; false (an id without a case) ends the effect at once.
    bool ProcessCase();
    // Every primitive is told its owner is gone; the list empties (the primitives stay in the world).
    void DropPrimitives();
    void ApplyPreset(std::intptr_t a, std::intptr_t b, std::intptr_t c);
};
