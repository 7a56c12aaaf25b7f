// A non-player actor drawn as an animated 3D model: the model file is the
// job's resource name (".gr2"). It plays one animation per action, turns its
// drawn heading toward the actor's angle a few degrees a tick, and leaves an
// animated fading copy of itself. Job 722 is a guild flag showing its guild's
// emblem on mesh 1.
#pragma once
#include <cstdint>
#include <string>

#include "actor/GameActor.h"
#include "actor/model/ModelMeshes.h"

class C3dTexture;

class CModelActor : public CGameActor {
public:
    static constexpr int kAnimSlots = kModelAnimSlots;

    explicit CModelActor(const char* modelName);
    ~CModelActor() override;

    bool OnProcess() override;
    void Render(const C3dMatrix& view) override;
    // The action base picks the animation (and the state): 0 stand, 8 walk,
    // 24 5, 32 11, 40 12, 48 4, 64 dead, 80 and 88 attack, others stand.
    // playMode 1 plays it once, else it loops.
    void SetAction(int actionBase, int ignored, int playMode) override;
    void ProcessMotion() override;
    void SetJobAndSex(int job, int sex, int flag) override;
    void SyncMotionFrame() override {}
    int GetAttackMotion() override { return 0; }
    void LeaveFadingCopy() override;

    // The animation number of an action base.
    static int AnimationOfAction(int actionBase);

    C3dTexture* m_emblemTexture = nullptr;
    CModelMeshes m_meshes;
    CModelClock m_clock;
    float m_animClock = 0.0f;
    float m_facing = 0.0f;
    std::uint8_t m_modelAlpha = 255;
    std::int32_t m_curAnim = 0;
    std::string m_modelName;
    std::int32_t m_hideMode = 0;  // 1 or 2: nothing drawn
    ModelAnimControls m_animControls = {};
    std::uint8_t m_snapFacing = 1;

private:
    // Advances the model clock by twice the seconds elapsed (divided by
    // divisor) and returns from a finished attack to the stand loop.
    void StepClock(float divisor);
    void StopAllAnimations();
    void PlayAnimation(int number, bool once);
    void MakeEmblemTexture();
};
