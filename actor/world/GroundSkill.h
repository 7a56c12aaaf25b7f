// A skill unit lying on a map cell: a fire wall, a trap, a song, a portal.
// It shows itself through effects launched on itself, a trap model in the
// world's scene graph, a pick box and a few sounds, and draws no sprite. Its
// kind is its job number (126 to 244). The ground-unit handlers make it, add
// it to the world's object and ground-skill lists and drive it with
// AM_SKILL_UNIT_ENTRY, AM_SKILL_UNIT_KIND and AM_SHOW_TRAP_MODEL; the world
// deletes it when the unit vanishes.
#pragma once
#include <cstdint>

#include "actor/GameActor.h"
#include "res/core/ResHandle.h"

class C3dModelInstance;
struct SkillHitRecord;

class CGroundSkill : public CGameActor {
public:
    CGroundSkill();
    // The say balloon leaves, the trap model leaves the scene graph, a held effect is told its owner is gone.
    ~CGroundSkill() override;

    // The kind's periodic, held or counting effect; always true.
    bool OnProcess() override;
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
    // Only a pick box around the unit's point while it is shown.
    void Render(const C3dMatrix& view) override;
    void UpdateScreenRect(const SpriteScreenRect& rect, float screenX, float screenY) override;

    // The RSM file of the kind's trap model, or null.
    static const char* TrapModelFile(int kind);
    // The effect a hit through the unit shows on its target.
    static int HitEffectOfSkill(int skillId);

    std::uint32_t m_effectTicks = 36000;  // logic ticks since the last periodic launch
    std::int32_t m_unitId = 0;
    C3dModelInstance* m_trapModel = nullptr;  // owned; in the world's scene graph
    CSceneObject* m_heldEffect = nullptr;
    std::int32_t m_triggerEffect = -1;  // launched when the unit turns into kind 140

protected:
    // Builds the model of the file in place of the present one; nothing for a null file or a hidden unit.
    void ShowTrapModel(const char* file);
    void RemoveTrapModel();
    // Tells the held effect its owner is gone and forgets it.
    void DropHeldEffect();

private:
    void Enter(const struct SkillUnitRecord& record);
    void ChangeKind(int kind);
    void HitThrough(const SkillHitRecord& record);
    // At the unit, heard from the user's character.
    void PlayUnitWave(const char* name);

    CResHandle m_trapFile;  // the model the instance points into
};
