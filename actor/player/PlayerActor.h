// Another player's character: a game actor drawn from eight stacked sprite
// layers (body, head, three accessories, weapon, weapon trail, shield) whose
// names come from the appearance values the server sends.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "actor/GameActor.h"

class CImfRes;
struct LayerPass;
class UIDualBarGauge;

enum PlayerLayer : int {
    kLayerBody = 0,
    kLayerHead = 1,
    kLayerAccessory1 = 2,
    kLayerAccessory2 = 3,
    kLayerAccessory3 = 4,
    kLayerWeapon = 5,
    kLayerTrail = 6,
    kLayerShield = 7,
    kLayerCount = 8,
};

bool IsJobOneOf(int job, std::initializer_list<int> jobs);
// The job drawn for the option word's costume bits (12, 16 and 18).
int CostumeJob(int job, std::uint32_t option);
// The dual-wield kind of two weapon item ids (low half, high half).
int DualWieldKind(int low, int high);
// The job's weapon kind rules: a kind some jobs draw with another weapon's sprite.
int AdjustWeaponKind(int job, int kind);
// Weapon kinds that have a trail layer.
bool IsTrailKind(int kind);
// The queue order of the eight layers for screen direction (0..7), the IMF giving
// body and head their places for (action, motion); a null IMF places neither.
void GetLayerDrawOrder(int direction, const CImfRes* imf, int action, int motion, int (&order)[kLayerCount]);
// The first anchors of two motions, when both have one of the same kind: a - b.
bool FirstAnchors(const CMotion& a, const CMotion& b, float& dx, float& dy);
// The dual-bar gauge under an actor at its screen point: made and added to the
// window manager on first use; hiding removes it.
void ShowDualGauge(UIDualBarGauge*& gauge, int current, int maximum, int screenX, int screenY);
void HideDualGauge(UIDualBarGauge*& gauge);
// A player's entry (stand or new, move or placed move; both record forms):
// place, appearance, status and state; headDir takes the record's head direction.
void EnterPlayerStanding(CGameActor& actor, int message, const ActorEntryRecord& record, int appearKind,
                         std::int32_t& headDir);
void EnterPlayerMoving(CGameActor& actor, int message, const ActorMoveEntryRecord& record, std::int32_t& headDir);

class CPlayerActor : public CGameActor {
public:
    CPlayerActor();
    ~CPlayerActor() override;

    bool OnProcess() override;
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
    void Render(const C3dMatrix& view) override;
    bool ProcessState() override;
    void SetState(int state) override;

    void SetAppearance(int job, int sex, int head, int weapon, int accessory1, int accessory2, int accessory3,
                       int shield, int headPalette, int bodyPalette) override;
    void SetAppearanceEx(int job, int sex, int head, int weaponPair, int accessory1, int accessory2, int accessory3,
                         int unused, int headPalette, int bodyPalette, std::uint32_t option) override;
    void SetJobSprite(int job) override;
    void SetHead(int head) override;
    void SetWeapon(int kind) override;
    void ChangeWeaponSprite(int value) override;
    void SetAccessory1(int id) override;
    void SetAccessory2(int id) override;
    void SetAccessory3(int id) override;
    void SetShield(int id) override;
    void SetLookType9(int value) override { m_lookType9 = value; }
    void UpdateImfName() override;
    void UpdateHeadPalette() override;
    void UpdateBodyPalette() override;
    void SetBodyPalette(int number) override;
    void SetHeadPalette(int number) override;
    int GetWeapon() const override { return m_weapon; }
    void SetMotionSpeed(int ms) override;
    void SetNegativeMark(int value) override;
    void SetMarkValues(int value, int extra) override;

    // Each layer's resource by name; an empty name (or a missing file) leaves the layer empty.
    void SetLayerSprite(int layer, const char* name);
    void SetLayerAction(int layer, const char* name);
    std::vector<std::string> CopyLayerSpriteNames() const;
    std::vector<std::string> CopyLayerActionNames() const;
    void SetLayerSpritesByName(const std::vector<std::string>& names);
    void SetLayerActionsByName(const std::vector<std::string>& names);
    CSprRes* GetLayerSpr(int layer) const;
    CActRes* GetLayerAct(int layer) const;

    // weaponOnly: the weapon layer alone (afterimages).
    void RenderLayers(const C3dMatrix& view, int unused, int weaponOnly);
    void RenderOperatorBody(const C3dMatrix& view, int unused);
    // The weapon kind: m_weapon, or its weapon class when it is an item id.
    int WeaponKind() const;
    // Footprints along the walk, one every 7 logic ticks (12 in mode 1), turned along the last stretch;
    // mode 1 for option bit 14, mode 2 for look bit 15, 0 counts only.
    void EmitStepMarks(int mode);

    std::string m_imfName;
    std::int32_t m_head = 0;
    std::int32_t m_headPalette = 0;
    std::int32_t m_weapon = 0;
    std::int32_t m_accessory1 = 0, m_accessory2 = 0, m_accessory3 = 0;
    std::int32_t m_shield = 0;
    std::int32_t m_negativeMark = 0;
    std::int32_t m_effectState = 0;
    std::int32_t m_headDir = 0;
    std::string m_headPaletteName;
    UIDualBarGauge* m_dualGauge = nullptr;
    std::vector<CResHandle> m_sprLayers;
    std::vector<CResHandle> m_actLayers;
    std::int32_t m_pkRank = 0, m_pkRankValue = 0;
    std::int32_t m_lookType9 = 0;
    std::uint8_t m_weaponEchoTurn = 0;  // look bit 2: the weapon is drawn twice every second call
    std::int32_t m_stepMarkCount = 0;  // logic ticks of EmitStepMarks, 1..2c
    C3dVector m_stepMarkPos;           // where the last mark (or the count) started

protected:
    // The hit flash ends after 100 ms; a changed colour returns toward white.
    void ReturnColours();
    // ProcessState, then the motion sounds and the pending wave; false: the actor is gone.
    bool ProcessStateAndSounds();
    void ClearLayer(int layer);
    void SetLayerNames(int layer, const char* actName, const char* sprName);
    // "인간족\" + weapon folder + sex suffix + middle + tail, in ACT and SPR form.
    void SetWeaponLayer(int layer, const std::string& middle, const char* tail);
    bool WeaponActExists(const std::string& middle, const char* tail) const;
    void OnStandEntry(int message, const ActorEntryRecord& r, int appearKind);
    void OnMoveEntry(int message, const ActorMoveEntryRecord& r);
    void RebuildLayers();
    void ShowDualGauge(int current, int maximum);
    void HideDualGauge();
    void Shoot();
    int SexForJob(int job) const;
    // One layer of RenderLayers; false when nothing was queued.
    bool DrawLayer(int layer, LayerPass& pass);
};
