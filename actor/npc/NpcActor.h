// Every non-player actor drawn as a sprite: NPCs, monsters, pets, homunculi
// and mercenaries. Adds the sprite path by job range, the four invisible
// special NPC jobs (45, 104, 111, 139), the state-to-action choice of
// monsters and companions, the companions' HP/SP gauges, the AI host of the
// user's own homunculus and mercenary, the companion's target mark and the
// NPC quest mark.
#pragma once
#include "actor/GameActor.h"

class CAiHost;
class UIDualBarGauge;
class UIDualBarPtrGauge;

class CNpcActor : public CGameActor {
public:
    CNpcActor();
    // Removes both gauge windows (deferred) and ends the AI hosts.
    ~CNpcActor() override;

    bool OnProcess() override;
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
    void Render(const C3dMatrix& view) override;
    void SetState(int state) override;
    void RegisterCell() override;
    void UnregisterCell() override;
    void SetJobAndSex(int job, int sex, int flag) override;
    void SetJobSprite(int job) override;
    // NPCs have no layers.
    void SetHead(int) override {}
    void SetWeapon(int) override {}
    void SetAccessory1(int) override {}
    void UpdateImfName() override {}

    // The sprite and action file names of a job's resource name, by job range.
    static std::string SpritePath(int job, const char* resourceName, const char* extension);
    // The sprite stem (".spr" and ".act") of layer 1..7 of a mercenary-body job; empty for none.
    static std::string MercenaryLayerStem(int job, int layer);
    // The composed mercenary: up to eight layers, each from its own sprite.
    void DrawMercenary(const C3dMatrix& view, int job);
    // Jobs 6017 to 6046: mercenaries drawn with the human body sprites.
    static bool IsMercenaryBodyJob(int job) { return job >= 6017 && job <= 6046; }
    // The jobs drawn without a sprite.
    static bool IsSpecialJob(int job) { return job == 45 || job == 104 || job == 111 || job == 139; }

    CAiHost* HomunAiHost() const { return static_cast<CAiHost*>(m_homunAiHost); }
    CAiHost* MercAiHost() const { return static_cast<CAiHost*>(m_merAiHost); }

    UIDualBarPtrGauge* m_ownGauge = nullptr;
    UIDualBarGauge* m_otherGauge = nullptr;
    std::uint32_t m_lastPeriodicTime;
    std::int32_t m_portalEffectShown = 0;
    CSceneObject* m_npcMark = nullptr;
    std::int16_t m_npcMarkKind = 0;
    std::int16_t m_npcMarkState = 0;
    bool m_specialSprite = false;

private:
    void SetSpecialState(int job);
    void SetMonsterState(int state);
    void EndFreezeMark();
    void PlayPetPerformance();
    void ShowDualGauge(std::intptr_t current, std::intptr_t maximum);
    // Creates, loads or ticks the companion's host of the kind (0 homunculus, 1 mercenary).
    void RunAiHost(int kind, bool userAi);
    void MoveGauges();
    void UpdateTargetMark();
    void UpdateNpcMark();
    void ProjectPickBox(const C3dMatrix& view, float halfWidth, float halfHeight);
};
