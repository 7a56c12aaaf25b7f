// The base of everything that stands on a map cell and is driven by the zone
// server: the job in use (riding and mounted forms), the three status words
// and the reactions to their changes, the actor states with their motions,
// walking along a timed path, pick boxes, and the actor's message handler.
#pragma once
#include <cstdint>
#include <list>

#include "actor/ActorId.h"
#include "actor/EffectCarrier.h"
#include "engine/path/PathFinder.h"
#include "engine/scene/MapQuadTree.h"

class CAttachedSprite;
class UIWindow;
struct ActorEntryRecord;
struct ActorMoveEntryRecord;

// A hit: sent with a hit message, or queued on the target until its due time.
struct HitRecord {
    std::uint32_t targetId = 0;
    std::int32_t msgId = 26;     // the hit message sent when it is due
    std::int32_t damage = 0;     // 0 a miss; below 0 (but -29999) shown in the special style
    std::uint32_t dueTime = 0;   // NowMs
    std::uint32_t attackerId = 0;
    std::int32_t cellX = -1, cellY = -1;  // where the target ends up; -1 keeps its position
    std::int32_t effectId = 0;            // launched on the target
    std::int32_t skillId = 0;             // -2 no sound nor flash; 122 turns the target; 184, 198 hit colours
    std::int32_t secondValue = 0;
    float motionFactor = 0.0f;  // above 1 the repeat limit; in (0, 1] the hit motion's delay
};
using PendingHitRecord = HitRecord;

// A damage value that shows no number.
constexpr std::int32_t kHiddenDamage = -29999;

// An actor's box of the pick tree: both scores are its depth plus the pick-order extra.
struct ActorPickBox : PickBox {
    std::uint32_t id = 0;
    std::int32_t job = 0;
    std::int32_t kind = 0;  // 3 a pet, 4 a companion or object types 9 and 10, else 0
    std::int32_t tag = 0;
};

// Where actors' pick boxes go: the pick tree (g_pickTree), or a test's recorder; null restores the tree.
using PickBoxSink = void (*)(const ActorPickBox& box);
void SetPickBoxSink(PickBoxSink sink);
void EmitPickBox(const ActorPickBox& box);
// Widens or heightens the box symmetrically to at least minSize; with wholePixels the
// sizes are truncated and half the missing size, truncated, goes on each side.
void PadPickBox(ActorPickBox& box, float minSize, bool wholePixels);

// Mode messages the actors send (the game mode's numbering).
enum : int {
    MM_ACTOR_REGISTER_CELL = 12,
    MM_ACTOR_UNREGISTER_CELL = 13,
    MM_ACTOR_REQUEST_EMBLEM = 126,
    MM_ACTOR_PET_TALK = 148,
};

class CGameActor : public CEffectCarrier {
public:
    CGameActor();
    ~CGameActor() override;

    bool OnProcess() override { return ProcessState(); }
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
    int GetScreenDir(float angle) override;
    void UpdateScreenRect(const SpriteScreenRect& rect, float screenX, float screenY) override;
    void SetAction(int actionBase, int ignored, int playMode) override;

    // True while the actor lives; false once its fade-out has ended or a dead
    // monster has left its fading copy.
    virtual bool ProcessState();
    virtual void SetState(int state);
    virtual void RegisterCell();
    virtual void UnregisterCell();

    // Appearance hooks: nothing here (the player and NPC classes define them).
    virtual void SetJobAndSex(int job, int sex, int flag);
    virtual void SetJobSprite(int job) { (void)job; }
    virtual void SetAppearance(int job, int sex, int head, int weapon, int accessory1, int accessory2, int accessory3,
                               int shield, int headPalette, int bodyPalette) {
        (void)job, (void)sex, (void)head, (void)weapon, (void)accessory1, (void)accessory2, (void)accessory3;
        (void)shield, (void)headPalette, (void)bodyPalette;
    }
    // unused: not read (the shield travels in weaponPair's high half).
    virtual void SetAppearanceEx(int job, int sex, int head, int weaponPair, int accessory1, int accessory2,
                                 int accessory3, int unused, int headPalette, int bodyPalette, std::uint32_t option) {
        (void)job, (void)sex, (void)head, (void)weaponPair, (void)accessory1, (void)accessory2, (void)accessory3;
        (void)unused, (void)headPalette, (void)bodyPalette, (void)option;
    }
    virtual void SetHead(int head) { (void)head; }
    virtual void SetWeapon(int kind) { (void)kind; }
    virtual void ChangeWeaponSprite(int value) { (void)value; }
    virtual void SetAccessory1(int id) { (void)id; }
    virtual void SetAccessory2(int id) { (void)id; }
    virtual void SetAccessory3(int id) { (void)id; }
    virtual void SetShield(int id) { (void)id; }
    virtual void SetLookType9(int value) { (void)value; }
    virtual void UpdateImfName() {}
    virtual void UpdateHeadPalette() {}
    virtual void UpdateBodyPalette() {}
    virtual void SetBodyPalette(int number) { (void)number; }
    virtual void SetHeadPalette(int number) { (void)number; }
    virtual int GetWeapon() const { return -1; }
    // The attack animation's speed: ms / 432, at most 1.
    virtual void SetMotionSpeed(int ms);
    // The floating number of a hit: one attached digit sprite per digit of the value (clamped to
    // 0..999999), 8 pixels apart and centred; a kind-22 number replaces the actor's earlier one.
    virtual void ShowNumber(CSceneObject* sender, int value, std::uint32_t colour, int kind);
    virtual void SetNegativeMark(int value) { (void)value; }
    virtual void SetMarkValues(int value, int extra) { (void)value, (void)extra; }
    virtual void SyncMotionFrame();
    virtual int GetAttackMotion();
    virtual void LeaveFadingCopy();

    // The job in use: the base job or its riding or mounted form.
    int GetJob() const;
    // Stores the base job (a riding or mounted id is mapped back), then SetJobSprite (GetJob).
    void SetJob(int job);
    static bool IsPlayerJob(int job);
    // Jobs 1001 to 3999 but 2114 to 2125, and not of object type 9; false for null.
    static bool IsMonsterActor(const CGameActor* actor);
    // A cell direction d (0..7) faces 45 d + 180 degrees.
    static float AngleOfCellDirection(int dir);
    void SetSex(int value) { m_sex = value & 1; }
    void SetTracked(int flag) { m_tracked = flag; }
    void SetPickTag(int value) { m_pickTag = value; }
    void SetGuildEmblem(int guildId, int emblemVersion);
    int GetGuildId() const { return m_guildId; }
    int GetEmblemVersion() const { return m_emblemVersion; }
    // announce: a change reported live (sounds, smoke, effects).
    void SetStatus(int condition, std::uint32_t option, std::uint32_t ailment, int announce);
    void EndAuraEffects();

    // Per-tick upkeep the actor classes' OnProcess call: the repeated sight
    // effects, the hits whose time has come, the boxes following the actor.
    void ProcessSightEffects();
    void ProcessPendingHits();
    void UpdateAttachedWindows();
    // Effect 160 on a party member's player where the map shows party marks.
    void ShowPartyMark(std::uint32_t accountId);

    bool StartPath(int srcX, int srcY, int srcSubX, int srcSubY, int dstX, int dstY, int msPerCell);
    void PlayMotionRange(int action, int firstMotion, int lastMotion, int nextAction, int nextMotion, int timed,
                         std::uint32_t durationMs, int loop);
    // pairs: five (action, motion) steps.
    void PlayMotionSequence(const int (&pairs)[5][2], int timed, std::uint32_t durationMs, int loop);
    void SetMotionOverrideEnd(std::uint32_t ms);
    void SetMotionStepTicks(int n) { m_ovTicksPerStep = static_cast<std::uint8_t>(n); }
    void FadeOut();
    // False once the fade-out has ended; alpha: the fade's alpha (255 when not fading).
    bool GetFadeAlpha(int& alpha) const;
    void ApplyConditionFreeze();
    // Bullets and attack sprites of ranged monsters; other jobs launch nothing.
    void LaunchRangedAttack(std::uint32_t targetId, float value);
    // Action playback (actor/GameActorAction.cpp): the acting actor's side of an attack (AM_ACTION),
    // a skill on a target (AM_SKILL_HIT) and a skill on a cell (AM_SKILL_HIT2).
    void PlayAction(CSceneObject* sender, const struct ActionRecord& record);
    void PlaySkillHit(const struct SkillHitRecord& record);
    void PlayGroundSkill(const struct GroundSkillHitRecord& record);

    // Kind 0 the homunculus, 1 the mercenary; null (and nothing stored) for any other kind.
    std::int32_t* GetAiMsg(int kind);
    std::int32_t* GetAiResMsg(int kind);
    void SetAiMsg(const std::int32_t* command, int kind);
    void SetAiResMsg(const std::int32_t* command, int kind);

    // A dead actor that leaves the world when its death motion ends (a monster,
    // object type 9 or a companion): never the live actor an id names.
    // A dying one waiting for its last hits counts too: the server may reuse its id meanwhile.
    bool IsCorpse() const;
    // A monster, object type 9 or companion job: leaves a fading copy when it dies.
    bool LeavesFadingCopy() const;
    bool IsOwnActor() const;
    bool HasOverride() const { return AnyOverrideOn(); }

    std::int32_t m_cellX = 0, m_cellY = 0;
    std::int32_t m_moveSpeed = 150;
    std::int32_t m_stateEntered = 0;
    std::int32_t m_stateLocked = 0;
    std::int32_t m_pendingWave = 0;
    std::int32_t m_slideMove = 0;
    UIWindow* m_emblemWnd = nullptr;
    UIWindow* m_battleMarkWnd = nullptr;
    std::uint8_t m_battleSide = 0;  // the side the server gave the actor on a battlefield map
    char m_pendingWaveName[128] = {};
    std::int16_t m_level = 0;
    std::int16_t m_signStyle = 0;  // the style of the sign boxes and text balloons over the actor
    C3dVector m_velocity;
    CPath m_path;
    std::uint32_t m_pathStartTime = 0;
    std::uint8_t m_noTurn = 0;
    std::int32_t m_pathIndex = -1;
    float m_walkDistance = 0.0f;
    std::uint32_t m_lastTickTime = 0;
    std::uint32_t m_lastServerTime = 0;
    std::uint32_t m_sayTime = 0;
    std::uint32_t m_targetId = 0;
    float m_attackMotion = -1.0f;
    ActorId m_id;
    std::int32_t m_baseJob = 0;
    std::int32_t m_sex = 0;
    UIWindow* m_sayWnd = nullptr;
    UIWindow* m_chatRoomWnd = nullptr;
    UIWindow* m_signWnd = nullptr;
    UIWindow* m_gaugeWnd = nullptr;
    UIWindow* m_signWnd2 = nullptr;
    std::uint32_t m_freezeEndTime = 0;
    std::uint32_t m_petTalkTime = 0;
    std::uint32_t m_gaugeEndTime = 0;
    std::uint32_t m_gaugeStartTime = 0;
    std::int32_t m_sayWidth = 0, m_sayHeight = 0;
    std::int32_t m_xSize = 0, m_ySize = 0;
    std::int32_t m_petMark = 0;
    std::list<HitRecord> m_pendingHits;
    std::int32_t m_dieAfterHits = 0;
    std::int32_t m_auraRequested = 0;
    std::uint8_t m_auraShown = 0;
    std::int32_t m_condition = 0;
    std::uint32_t m_option = 0;
    std::uint32_t m_ailment = 0;
    std::int32_t m_pickTag = 0;
    float m_hitPosX = 0.0f, m_hitPosZ = 0.0f;
    std::int32_t m_sightCounter = 3600;
    std::uint32_t m_fadeEndTime = 0;
    std::int32_t m_modelKind = 0;
    std::int32_t m_tracked = 0;
    std::int32_t m_guildId = 0;
    std::int32_t m_emblemVersion = 0;
    void* m_homunAiHost = nullptr;
    void* m_merAiHost = nullptr;
    std::uint8_t m_objectType = 4;
    // Homunculus command, homunculus reserved command, mercenary command, mercenary reserved command.
    std::int32_t m_aiMsg[2][6] = {};
    std::int32_t m_aiResMsg[2][6] = {};
    CAttachedSprite* m_companion = nullptr;
    CAttachedSprite* m_cart = nullptr;
    CAttachedSprite* m_emotionMark = nullptr;
    CAttachedSprite* m_freezeMark = nullptr;
    CAttachedSprite* m_curseMark = nullptr;
    CAttachedSprite* m_sleepMark = nullptr;
    CAttachedSprite* m_stunMark = nullptr;
    CAttachedSprite* m_emotionMark2 = nullptr;
    CAttachedSprite* m_msgMark = nullptr;
    CAttachedSprite* m_msgMark2 = nullptr;
    CAttachedSprite* m_keptEmotion34 = nullptr;
    CAttachedSprite* m_cursorMark = nullptr;
    std::list<CSceneObject*> m_attached;

protected:
    void PlayActorWave(const char* name);
    void FaceTarget();
    void EnterPose(int state);
    void WalkPath(std::uint32_t serverNow);
    void SlideHit(std::uint32_t now);
    void PetRemarks(std::uint32_t now);
    // The two pause values the companions' AI hosts read go back to 0 at every state change.
    static void ResetAiPauses();
    // The action of the casting state (13).
    int CastAction() const;
    void MoveToward(float x, float z, float fraction);
    void OnMove(const struct ActorMoveRecord& move);
    void OnMoveTo(int x, int y, int msPerCell);
    void OnEntry(int message, const void* record, int appearKind);
    void ReactToHide(bool set, bool announced, bool cloak);
    void ReactToHide2(bool set);
    void ShowAttachments();
    void HideAttachments();
    // Hits and deaths (actor/GameActorHit.cpp); non-zero when the message was one of them.
    std::intptr_t HandleHitMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t v3);
    void QueueHit(const HitRecord& record, int msgId, std::intptr_t secondValue);
    void ShowHit(int message, const HitRecord& record);
    void Die();
    void WriteCombatLog(const HitRecord& record);
    // Marks, balloons and boxes (actor/GameActorMarks.cpp); true when the message was one of them.
    bool HandleMarkMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2);
    void Attach(CAttachedSprite* sprite);
    // The boxes over the actor leave the window manager.
    void RemoveBoxes();
    void ShowKept(CAttachedSprite*& field, int kind);
    void HideKept(CAttachedSprite*& field);
    void ShowOnce(int kind);
    void Say(const char* text, std::uint32_t colour);
    // The user's character for the user's id, else an actor, else (groundSkills) a ground-skill object.
    CGameActor* FindHitTarget(std::uint32_t id, bool groundSkills) const;
    // When the attack motion lands, ms from now.
    std::uint32_t HitDelay(bool actionExtras) const;
    void PlaySkillPresentation(int skill, CGameActor* target, const C3dVector& point);
    // Status-effect states and the aura (actor/GameActorEffects.cpp).
    void OnEffectState(int state, bool on, int value);
    void ShowAura();
    void EndAll(int effectId);
    void EndOnce(int effectId);
    void Relaunch(int effectId);
};

// Set for the user's own actor while it is poisoned or blinded (game-wide).
extern int g_userPoisoned;
extern int g_userBlinded;
// Raised by the user's SetStatus up to 3; the login flow resets it when the zone is entered.
extern std::uint8_t g_stateEffectReapplyCount;
