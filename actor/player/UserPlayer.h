// The user's own character: drawn like any player, made from the session when
// a map is entered, walking ahead of the server's answer (the predicted move)
// and carrying out the user's pending actions (chase and attack, pick up,
// skills on an actor, a cell or a ground object) by asking the server for
// moves toward the target and for the action once in range. The game mode
// and windows steer it only through the own-player actor messages.
#pragma once
#include "actor/player/PlayerActor.h"

struct ActorMoveRecord;

class CUserPlayer : public CPlayerActor {
public:
    CUserPlayer();

    // The creation steps, once the world holds the character: the session's start cell,
    // actor id, guild, look and status words, effect 164, the state effects and the
    // effect-setting packet (0x021d).
    void Create();

    // Stays until the world is unloaded.
    bool OnProcess() override;
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
    bool ProcessState() override { return CPlayerActor::ProcessState(); }
    void SetState(int state) override;
    // The user's own cell never enters the game mode's occupied-cell map.
    void RegisterCell() override {}
    void UnregisterCell() override {}

    std::int32_t m_reqCellX = -1, m_reqCellY = -1;
    std::uint32_t m_lastActTime;
    std::uint32_t m_destSetTime = 0;
    // 0 none, 1 chase and attack by cell, 2 pick up, 3 skill on an actor, 4 skill on a cell,
    // 5 chase and attack by exact position, 6 skill on a ground-skill object.
    std::int32_t m_pendingMode = 0;
    std::int32_t m_destPending = 0;
    std::int32_t m_attackKind = 0;
    std::int32_t m_attackSent = 0;
    std::int32_t m_moveReqSent = 0;
    std::int32_t m_deferredWalk = 0;
    std::int32_t m_deferredCellX = -1, m_deferredCellY = -1;
    std::uint32_t m_actionTarget = 0;
    std::int32_t m_attackCount = 0;
    std::uint32_t m_lastChaseTime;
    std::uint32_t m_lastMoveReqTime;
    std::int32_t m_skillId = 0;
    std::int32_t m_skillRange = 1;
    std::int32_t m_skillParam = 0;
    std::int32_t m_skillCellX = 0, m_skillCellY = 0;
    CSceneObject* m_spawnEffect = nullptr;
    // The screen-status flag; each map entry clears it.
    std::int32_t m_screenStatusFlag = 0;

private:
    void StartMove(const ActorMoveRecord& move);
    void TurnToCell(int x, int y);
    void Stop();
    void StepPendingAction();
    void StepPickup();
    void StepSkillOnActor();
    void StepSkillOnCell();
    void StepSkillOnGroundObject();
    void StepAttack();
    // remember: the cell kept as the last requested one; sent: the cell asked for.
    void AskMove(int rememberX, int rememberY, int sentX, int sentY);
    void AskMove(int x, int y) { AskMove(x, y, x, y); }
    int MoveSpeed() const;
    bool HiddenOrSitting() const;
};

// Starts the lasting effects of the user's active states on an actor (nothing for null).
void ApplyStateEffects(CGameActor* actor);
