// A player drawn from animated 3D models instead of sprite layers: a head
// model whose skeleton the hair, body and trousers models are bound to. The
// appearance values are only stored; the states are the game actor's, with
// the bow's shot launched as a bullet.
#pragma once
#include <cstdint>
#include <string>

#include "actor/GameActor.h"
#include "actor/model/ModelMeshes.h"

class UIDualBarGauge;

class CPlayer3D : public CGameActor {
public:
    // The head model; the part models' names are formed from it.
    static constexpr const char* kHeadModel = "player_0@hd.gr2";
    static constexpr int kAttackAnim = 2;

    CPlayer3D() = default;
    ~CPlayer3D() override;

    bool OnProcess() override;
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
    void Render(const C3dMatrix& view) override;
    // An unknown state is traced and not entered; a bow's attack launches a bullet.
    void SetState(int state) override;
    // The animation of the action base as the model actor picks it; playMode 1 plays it once.
    void SetAction(int actionBase, int ignored, int playMode) override;
    // Finished unless attacking with at least 0.1 s of the attack animation left.
    void ProcessMotion() override;

    void SetAppearance(int job, int sex, int head, int weapon, int accessory1, int accessory2, int accessory3,
                       int shield, int headPalette, int bodyPalette) override;
    // The weapon pair's low half is the weapon, its high half the shield.
    void SetAppearanceEx(int job, int sex, int head, int weaponPair, int accessory1, int accessory2, int accessory3,
                         int unused, int headPalette, int bodyPalette, std::uint32_t option) override;
    void SetHead(int head) override { m_head = head; }
    void SetWeapon(int kind) override { m_weapon = kind; }
    void SetAccessory1(int id) override { m_accessory1 = id; }
    void SetAccessory2(int id) override { m_accessory2 = id; }
    void SetAccessory3(int id) override { m_accessory3 = id; }
    void SetShield(int id) override { m_shield = id; }
    void SetBodyPalette(int number) override { m_usePalette = number; }
    void SetHeadPalette(int number) override { m_headPalette = number; }
    int GetWeapon() const override { return m_weapon; }
    // min(ms, 432) / 432; weapon 11 keeps ms as it is.
    void SetMotionSpeed(int ms) override;

    // The part model named after the head model: the two letters after '@'
    // become code; hair also takes 99 for the text between the first '_' and
    // the '@'. Empty when the head name has no '@' (or, for hair, no '_' before it).
    static std::string PartModelName(const std::string& headName, const char* code, bool hair);

    CModelMeshes m_headModel, m_hairModel, m_bodyModel, m_trousersModel;
    ModelAnimControls m_animControls = {};
    CModelClock m_clock;
    float m_animClock = 0.0f;
    std::int32_t m_curAnim = 0, m_prevAnim = 0;
    std::int32_t m_head = 0, m_weapon = 0, m_shield = 0;
    std::int32_t m_accessory1 = 0, m_accessory2 = 0, m_accessory3 = 0;
    std::int32_t m_headPalette = 0;
    std::int32_t m_headDir = 0;
    std::int32_t m_pkRank = 0, m_pkRankValue = 0;
    UIDualBarGauge* m_dualGauge = nullptr;
    float m_modelScale = 1.0f;
    std::uint8_t m_modelAlpha = 255;

private:
    // Advances the model clock and poses the head model at it.
    void StepClock();
    void FreeModels();
};
