// Actor states: entering them, their per-tick work, walking a timed path,
// the hit slide, the pose overrides and the pick box.
#include <cmath>
#include <cstring>

#include "actor/ActorHost.h"
#include "actor/ActorOptions.h"
#include "actor/GameActor.h"
#include "app/config/MsgStringTable.h"
#include "engine/device/ActRes.h"
#include "engine/render/Renderer.h"
#include "session/ModeMsgId.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/tables/CombatSounds.h"

namespace {

// Poses 16 and 17 pass this as a duration in milliseconds, so their override is still a timed one,
// with an end about 27.7 hours ahead.
constexpr std::uint32_t kForever = 99999999;
// A standing pet talks at most once per pause, with this chance in 100; its talk event and mood column.
constexpr std::uint32_t kPetTalkPauseMs = 3000;
constexpr int kPetTalkChance = 25;
constexpr int kPetTalkEvent = 4;
constexpr int kPetMoodEvent = 1;

// SetState and ProcessState both use this test, so a pose added to EnterPose is neither entered
// nor animated unless its number falls in these ranges. 29 is outside them.
bool IsPoseState(int state) { return (state >= 16 && state <= 28) || (state >= 30 && state <= 44); }

}  // namespace

// The result depends on m_actionBase, so the base has to be set before the direction is asked for.
// Callers add the two, as in base 8 plus direction 3 giving action 11. Jobs 46 to 999 get the
// rounded form with base 0 alone, while players and mercenaries also get it with bases 8 and 16.
int CGameActor::GetScreenDir(float angle) {
    const int job = GetJob();
    const int base = m_actionBase;
    const bool walkOrStand = base == 0 || base == 8 || base == 16;
    const bool rounded = (IsPlayerJob(job) && walkOrStand) || (job >= 46 && job <= 999 && base == 0) ||
                         (IsMercenaryJob(job) && walkOrStand);
    return GetScreenDirEx(angle, rounded);
}

void CGameActor::RegisterCell() {
    int x = 0, y = 0, subX = 0, subY = 0;
    ActorHost().WorldToCellSub(m_pos.x, m_pos.z, &x, &y, &subX, &subY);
    ActorHost().SendModeMsg(MM_ACTOR_REGISTER_CELL, static_cast<std::intptr_t>(m_id), x, y);
}

void CGameActor::UnregisterCell() {
    ActorHost().SendModeMsg(MM_ACTOR_UNREGISTER_CELL, static_cast<std::intptr_t>(m_id), 0, 0);
}

// Picks the walk frame from the distance covered, not from time, so the legs keep pace with the
// ground at any speed. With a delay of 4 and 8 frames, a distance of 30 gives 44.4 / 4 = 11.1, cut
// to 11, which wraps to frame 3. Without a resource the count is 1 and the frame is 0.
void CGameActor::SyncMotionFrame() {
    const CActRes* act = GetActRes();
    const int count = act ? act->GetMotionCount(m_action) : 1;
    m_motion = static_cast<int>(m_walkDistance * 1.48f / m_motionDelay) % count;
}

// Finds the first frame of the current action whose event is named "atk". If none has it, the last
// frame but one stands in: 6 frames give 4, and a single frame gives 0. It reads m_action, so a
// change of action makes an earlier result stale.
int CGameActor::GetAttackMotion() {
    const CActRes* act = GetActRes();
    if (!act) return 0;
    const int count = act->GetMotionCount(m_action);
    for (int i = 0; i < count; ++i) {
        const char* name = act->GetEventName(act->GetMotion(m_action, i).eventIndex);
        if (name && std::strcmp(name, "atk") == 0) return i;
    }
    return count > 1 ? count - 2 : 0;
}

// m_pathStartTime must hold the start time of the move before the call. False means that no path
// was found, either at first or on the replay.
bool CGameActor::StartPath(int srcX, int srcY, int srcSubX, int srcSubY, int dstX, int dstY, int msPerCell) {
    if (!g_pathFinder.FindPath(m_pathStartTime, srcX, srcY, srcSubX, srcSubY, dstX, dstY, msPerCell, m_path))
        return false;
    std::uint32_t last = 0;
    m_path.GetTotalTime(last);
    const std::uint32_t now = g_session.GetServerTime();
    // The path's last time is compared with the server clock, so it is a point in time, not a
    // length. A path ending exactly now already counts as late.
    if (last > now) return true;
    // A move announced late: replayed from now, a little faster.
    m_pathStartTime = now;
    // Integer arithmetic shortens the time per cell: 150 ms becomes 1500 / 13 = 115 ms.
    return g_pathFinder.FindPath(m_pathStartTime, srcX, srcY, srcSubX, srcSubY, dstX, dstY, msPerCell * 10 / 13,
                                 m_path);
}

// Starts a run of frames within one action and switches the sequence and ping-pong modes off, so a
// single mode is active. An untimed call ignores durationMs and stores end time 0.
// m_ovTicksPerStep is not touched here, so a caller that needs a certain pace must set it, as
// EnterPose does.
void CGameActor::PlayMotionRange(int action, int firstMotion, int lastMotion, int nextAction, int nextMotion,
                                 int timed, std::uint32_t durationMs, int loop) {
    m_ovAction = static_cast<std::uint8_t>(action);
    m_ovMotion = m_ovFirst = static_cast<std::uint8_t>(firstMotion);
    m_ovLast = static_cast<std::uint8_t>(lastMotion);
    m_ovNextAction = static_cast<std::uint8_t>(nextAction);
    m_ovNextMotion = static_cast<std::uint8_t>(nextMotion);
    m_ovTimed = timed;
    m_ovLoop = loop;
    m_ovDone = 0;
    m_ovRangeOn = 1;
    m_ovSequenceOn = m_ovPingPongOn = 0;
    m_ovTick = 1;
    m_ovEndTime = timed ? NowMs() + durationMs : 0;
}

// Takes exactly five action and frame pairs, so shorter poses repeat a pair to fill the table. In
// this mode m_ovFirst and m_ovLast are indexes into that table, 0 to 4, and not frame numbers as
// in PlayMotionRange.
void CGameActor::PlayMotionSequence(const int (&pairs)[5][2], int timed, std::uint32_t durationMs, int loop) {
    for (int i = 0; i < 5; ++i) {
        m_ovActions[i] = static_cast<std::uint8_t>(pairs[i][0]);
        m_ovMotions[i] = static_cast<std::uint8_t>(pairs[i][1]);
    }
    m_ovFirst = 0;
    m_ovLast = 4;
    m_ovTimed = timed;
    m_ovLoop = loop;
    m_ovDone = 0;
    m_ovSequenceOn = 1;
    m_ovRangeOn = m_ovPingPongOn = 0;
    m_ovTick = 1;
    m_ovEndTime = timed ? NowMs() + durationMs : 0;
}

// Moves the end to ms from now, not from the start of the override. m_ovTimed keeps its value.
void CGameActor::SetMotionOverrideEnd(std::uint32_t ms) { m_ovEndTime = NowMs() + ms; }

// The user's actor is fetched through GetPlayer, and other ids through FindActor. If the target
// isn't found, the actor keeps its angle.
void CGameActor::FaceTarget() {
    const CGameActor* target = nullptr;
    if (m_targetId == static_cast<std::uint32_t>(g_session.m_userActorId) && !IsOwnActor())
        target = ActorHost().GetPlayer();
    else
        target = ActorHost().FindActor(m_targetId);
    if (target) FaceTo(target->m_pos.x, target->m_pos.z);
}

// Translates a pose number into one timed override. The helpers below fix the timed flag at 1, and
// poses 16 and 17 alone ask for a loop.
void CGameActor::EnterPose(int state) {
    auto range = [this](int action, int first, int last, int nextAction, int nextMotion, int perStep,
                        std::uint32_t ms, int loop) {
        PlayMotionRange(action, first, last, nextAction, nextMotion, 1, ms, loop);
        m_ovTicksPerStep = static_cast<std::uint8_t>(perStep);
    };
    // First, last and next frame are the same, so the picture doesn't jump when the override hands
    // over to its next frame.
    auto still = [&range](int action, int motion, int perStep, std::uint32_t ms) {
        range(action, motion, motion, action, motion, perStep, ms, 0);
    };
    auto sequence = [this](const int (&pairs)[5][2], int perStep, std::uint32_t ms) {
        PlayMotionSequence(pairs, 1, ms, 0);
        m_ovTicksPerStep = static_cast<std::uint8_t>(perStep);
    };
    switch (state) {
    // Poses 16 and 17 loop over the same frames 1 to 3 and differ in what follows: 16 goes to
    // action 0, 17 stays on frame 1 of action 96.
    case 16: range(96, 1, 3, 0, 0, 10, kForever, 1); break;
    case 17: range(96, 1, 3, 96, 1, 10, kForever, 1); break;
    case 18: still(88, 0, 10, 3000); break;
    case 19: {
        while (HasEffect(446)) SendMsg(this, AM_END_EFFECT, 446, 0, 0);
        while (HasEffect(445)) SendMsg(this, AM_END_EFFECT, 445, 0, 0);
        LaunchEffect(445);
        LaunchEffect(411);
        // Repeated pairs set the timing: of five equal steps, three show frame 0 and two show
        // frame 1.
        const int steps[5][2] = {{40, 0}, {40, 0}, {40, 0}, {40, 1}, {40, 1}};
        sequence(steps, 10, 3000);
        break;
    }
    case 20: {
        const int steps[5][2] = {{24, 1}, {24, 1}, {24, 1}, {24, 1}, {8, 5}};
        sequence(steps, 10, 3000);
        break;
    }
    case 21: case 22: case 23: case 24: {
        static constexpr int kMotion[] = {0, 2, 3, 4};
        // The state indexes the table from 21, so state 23 reads entry 2 and holds frame 3.
        still(96, kMotion[state - 21], 10, 2000);
        LaunchEffect(449);
        break;
    }
    case 25:
        still(24, 1, 10, 2000);
        LaunchEffect(449);
        break;
    case 26: {
        const int job4049[5][2] = {{88, 4}, {88, 5}, {88, 6}, {88, 7}, {88, 2}};
        // This variant has just three different frames, so the last one is repeated to fill the
        // five places.
        const int others[5][2] = {{40, 2}, {40, 3}, {40, 4}, {40, 4}, {40, 4}};
        sequence(GetJob() == 4049 ? job4049 : others, 4, 500);
        break;
    }
    case 27: still(96, 5, 10, 3000); break;
    case 28: {
        const int steps[5][2] = {{40, 0}, {40, 1}, {40, 2}, {40, 3}, {40, 4}};
        sequence(steps, 10, 1000);
        break;
    }
    case 30: still(96, 1, 10, 2000); break;
    case 31: {
        const int steps[5][2] = {{80, 3}, {80, 5}, {80, 7}, {80, 8}, {80, 2}};
        sequence(steps, 5, 500);
        break;
    }
    case 32: {
        const int steps[5][2] = {{88, 4}, {88, 5}, {88, 6}, {88, 7}, {88, 2}};
        sequence(steps, 5, 500);
        break;
    }
    case 33: still(96, 2, 10, 1000); break;
    case 34: still(96, 3, 10, 1000); break;
    case 35: range(96, 0, 1, 96, 1, 6, 500, 0); break;
    case 36: range(96, 2, 5, 96, 5, 6, 1000, 0); break;
    case 37: still(96, (ActorRandom() & 1) ? 3 : 2, 10, 500); break;
    case 38:
        // Half of the time the frames run backwards from 3 to 0, spelled out as a sequence;
        // otherwise they run forwards as a range and stay on frame 3.
        if (ActorRandom() & 1) {
            const int steps[5][2] = {{96, 3}, {96, 2}, {96, 1}, {96, 0}, {96, 0}};
            sequence(steps, 6, 1000);
        } else {
            range(96, 0, 3, 96, 3, 6, 1000, 0);
        }
        break;
    case 39: range(96, 4, 5, 96, 5, 6, 500, 0); break;
    case 40: range(40, 0, 2, 40, 2, 6, 500, 0); break;
    case 41: still(96, (ActorRandom() & 1) ? 2 : 1, 10, 500); break;
    case 42: still(40, 0, 10, 500); break;
    case 43: still(80, 5, 10, 500); break;
    case 44: still(80, 4, 10, 500); break;
    default: break;
    }
}

// Enters a state: picks its action, does its one-time work, then records the state and its start
// time. State 3 is final, since no later call gets past the first test. A return from inside the
// switch leaves m_state and m_motionStartTime as they were.
void CGameActor::SetState(int state) {
    // Runs ahead of the test below, so even a refused state change resets the pauses.
    ResetAiPauses();
    if (m_state == 3 || m_stateLocked || state == -1) return;
    CActorHost& host = ActorHost();
    // A slide can be cut short by another state. Jumping to the hit position first keeps the actor
    // from stopping halfway, and the cell registered below is then the right one.
    if (m_state == 4) {
        m_pos.x = m_hitPosX;
        m_pos.z = m_hitPosZ;
        m_pos.y = host.GetGroundHeight(m_pos.x, m_pos.z);
    }
    const int old = m_state;
    switch (state) {
    case 0:
        SetAction(0, 4, 0);
        if (!IsOperator2Account(m_id)) m_motionFinished = 1;
        RegisterCell();
        break;
    case 1:
        // A slide move keeps the action it already shows instead of switching to the walk.
        if (!m_slideMove) SetAction(8, 4, 0);
        // The actor gives up its cell while it walks; WalkPath takes one again through SetState(0)
        // on arrival.
        UnregisterCell();
        break;
    case 7:
        // State 6 isn't interrupted by 7. From other states, 7 runs the same attack code as 2,
        // with action 80.
        if (m_state == 6) return;
        [[fallthrough]];
    case 2:
    case 9:
        SetAction(state == 9 ? 88 : 80, 4, 1);
        // Turning comes before the direction is added to the base at the end, so the attack is
        // drawn towards the target.
        FaceTarget();
        m_attackMotion = static_cast<float>(GetAttackMotion());
        RegisterCell();
        if (GetJob() == 1285) LaunchRangedAttack(m_targetId, 28.0f);
        break;
    case 3:
        // Overrides and freezing are cleared so that the death action can run to its end;
        // ProcessState waits for that end.
        m_ovRangeOn = m_ovSequenceOn = m_ovPingPongOn = 0;
        m_motionFrozen = 0;
        if (m_condition == 2) {
            SendMsg(this, AM_HIDE_FREEZE_MARK, 0, 0, 0);
            SendMsg(this, AM_FREEZE_MARK_ONCE, 0, 0, 0);
        }
        m_isDead = 1;
        m_motionFinished = 0;
        SetAction(64, 4, 1);
        break;
    case 4: {
        // A hit doesn't break a running override. The state stays as it is, and the steps below
        // are skipped.
        if (AnyOverrideOn()) return;
        CGameActor* attacker = m_targetId == static_cast<std::uint32_t>(g_session.m_userActorId)
                                   ? host.GetPlayer()
                                   : host.FindActor(m_targetId);
        if (attacker) attacker->SendMsg(this, AM_END_HELD_EFFECT2, 0, 0, 0);
        SetAction(48, 4, 1);
        RegisterCell();
        break;
    }
    case 5:
        m_stateEntered = 0;
        m_motionFrozen = 0;
        SetAction(24, 4, 1);
        break;
    case 11: SetAction(32, 4, 1); break;
    case 12:
        SetAction(40, 4, 1);
        RegisterCell();
        break;
    case 13:
        SetAction(CastAction(), 4, 1);
        // The cast holds its frame until ProcessState sees the gauge time pass and clears this
        // flag.
        m_motionFrozen = 1;
        break;
    case 45: SetAction(96, 4, 1); break;
    // States with no case and no pose, such as 8 and 10, keep the current action and change only
    // the state and its start time.
    default:
        if (IsPoseState(state)) EnterPose(state);
        break;
    }
    m_action = m_actionBase + GetScreenDir(m_angle);
    // Only 0 and 6 are remembered, so passing through attacks or hits doesn't overwrite the last
    // of these two.
    if (old == 0 || old == 6) m_prevState = old;
    m_state = state;
    // SlideHit measures its 200 ms from this time, and state 8 its turning interval.
    m_motionStartTime = NowMs();
}

// Covers a fraction of the distance still left, not of the whole way. Capping it at 1 keeps a long
// tick from overshooting.
void CGameActor::MoveToward(float x, float z, float fraction) {
    if (fraction > 1.0f) fraction = 1.0f;
    m_pos.x += (x - m_pos.x) * fraction;
    m_pos.z += (z - m_pos.z) * fraction;
}

// Each tick covers the share of the remaining way that matches the share of the remaining time. If
// the last tick was at 1000, the arrival is at 1150 and now is 1050, it moves 50 / 150, a third;
// the next tick at 1100 moves 50 / 100, half of the rest. The speed stays even that way.
void CGameActor::WalkPath(std::uint32_t serverNow) {
    CActorHost& host = ActorHost();
    // A path of fewer than two cells ends at once on the destination.
    std::uint32_t arrival = 0;
    int cx = m_cellX, cy = m_cellY;
    m_pathIndex = m_path.GetPosAtTime(serverNow, arrival, cx, cy);
    float tx = 0, tz = 0;
    host.CellToWorld(cx, cy, &tx, &tz);
    const float f = arrival > m_lastServerTime ? static_cast<float>(arrival - m_lastServerTime) : 0.0f;
    const float g = serverNow > m_lastServerTime ? static_cast<float>(serverNow - m_lastServerTime) : 0.0f;
    const float oldX = m_pos.x, oldZ = m_pos.z;
    if (f > 0.0f && g > 0.0f) MoveToward(tx, tz, g / f);
    const bool moved = m_pos.x != oldX || m_pos.z != oldZ;
    // The angle comes from the step really made, so a tick without movement keeps the old facing.
    if (!m_noTurn && moved) {
        m_angle = AngleToPoint(oldX, oldZ, m_pos.x, m_pos.z);
        m_action = m_actionBase + GetScreenDir(m_angle);
    }
    const float dx = m_pos.x - oldX, dz = m_pos.z - oldZ;
    m_walkDistance += std::sqrt(dx * dx + dz * dz);
    if (!m_noTurn) SyncMotionFrame();
    if (m_pathIndex == -1 && serverNow >= arrival) {
        // The exact cell position must be set before SetState(0), which registers the cell from
        // m_pos.
        m_pos.x = tx;
        m_pos.z = tz;
        SetState(0);
        m_noTurn = 0;
        m_motionFrozen = 0;
        if (m_slideMove) {
            // Started after SetState(0), so the closing frame of a slide lies over the standing
            // state for 3 seconds.
            PlayMotionRange(96, 2, 2, 96, 2, 1, 3000, 0);
            m_slideMove = 0;
        }
        host.SetFollowTimers(0, 0);
    }
}

// The time left counts from now, not from the last tick. With ticks of 50 ms the fractions are 50
// / 150, 50 / 100 and 50 / 50, so the actor arrives after 150 of the 200 ms.
void CGameActor::SlideHit(std::uint32_t now) {
    const std::uint32_t end = m_motionStartTime + 200;
    const float step = static_cast<float>(now - m_lastTickTime);
    const float left = end > now ? static_cast<float>(end - now) : 0.0f;
    // At or past the arrival time the slide ends on the hit position.
    MoveToward(m_hitPosX, m_hitPosZ, left > 0.0f ? step / left : 1.0f);
}

// The user's standing pet talks now and then: its talk line and an emotion of its mood.
void CGameActor::PetRemarks(std::uint32_t now) {
    const int job = GetJob();
    const CSession& s = g_session;
    if (job < 1000 || job > 3998 || m_petMark != 100 || s.m_petActorId == -1 ||
        static_cast<std::uint32_t>(s.m_petActorId) != m_id)
        return;
    // Zero means that no talk is pending. The time is cleared after the roll whether or not the
    // pet spoke, so each pending talk gets one roll.
    if (m_petTalkTime == 0 || now - m_petTalkTime <= kPetTalkPauseMs) return;
    if (ActorRandom() % 100 < kPetTalkChance) {
        const int hunger = CSession::GetHungerLevel(s.m_petHunger);
        const int intimacy = CSession::GetIntimacyLevel(s.m_petIntimacy);
        CActorHost& host = ActorHost();
        host.SendModeMsg(MM_REQ_PKT_01A9, s.MakePetTalkKey(job, kPetTalkEvent, hunger), 0, 0);
        host.SendModeMsg(MM_REQ_PKT_01A9, s.GetPetReaction(hunger, intimacy, kPetMoodEvent), 0, 0);
    }
    m_petTalkTime = 0;
}

// These fields belong to the session, not to the actor, so a SetState call on one actor clears
// them for all.
void CGameActor::ResetAiPauses() {
    g_session.m_homunHungerState = 0;
    g_session.m_mercPauseValue = 0;
}

// A player's cast shows its attack action: the second one (88) when the attack type asks for it.
int CGameActor::CastAction() const {
    if (!IsPlayerJob(GetJob())) return 16;
    return GetAttackActionType(GetJob(), m_sex, GetWeapon()) ? 88 : 80;
}

// Runs one tick. False comes back when the fade is over or when a dead actor has left its fading
// copy behind; in both cases the tick times are not updated.
bool CGameActor::ProcessState() {
    const std::uint32_t now = NowMs();
    if (m_freezeEndTime && now >= m_freezeEndTime) {
        m_motionFrozen = 0;
        m_freezeEndTime = 0;
    }
    if (m_fadeEndTime) {
        int alpha = 255;
        if (!GetFadeAlpha(alpha)) return false;
        SetColor(alpha, -1, -1, -1);
    }
    const std::uint32_t serverNow = g_session.GetServerTime();
    const float oldX = m_pos.x, oldZ = m_pos.z;
    const int state = m_state;
    if (state != 0 && state != 2 && state != 9 && state != 12 && state != 13) m_stateEntered = 0;
    switch (state) {
    case 0:
        if (m_playMode == 1 && m_motionFinished) SetState(0);
        PetRemarks(now);
        ProcessMotion();
        break;
    case 1: WalkPath(serverNow); break;
    case 2:
    case 9:
    case 12:
    case 5:
    case 7:
    case 45:
        ProcessMotion();
        if (m_motionFinished) SetState(0);
        break;
    case 3:
        // Cleared on every tick, because SetStatus can freeze an actor that is already dead, and
        // the death action would then never finish.
        m_motionFrozen = 0;
        m_stateEntered = 0;
        m_ovRangeOn = m_ovSequenceOn = m_ovPingPongOn = 0;
        ProcessMotion();
        // Hits still pending hold back the removal, even when the death action is over.
        if (m_motionFinished && m_pendingHits.empty()) {
            ActorHost().SendModeMsg(MM_ACTOR_UNREGISTER_CELL, static_cast<std::intptr_t>(m_id), 0, 0);
            if (LeavesFadingCopy()) {
                LeaveFadingCopy();
                return false;
            }
        }
        break;
    case 4:
        SlideHit(now);
        ProcessMotion();
        if (m_motionFinished) {
            m_pos.x = m_hitPosX;
            m_pos.z = m_hitPosZ;
            SetState(0);
        }
        break;
    case 8: {
        ProcessMotion();
        // Time is counted in steps of 24 ms, and the actor turns to its target whenever a block of
        // 34 steps, 816 ms, is crossed. From 800 ms to 820 ms the step goes from 33 to 34, so it
        // turns.
        const std::uint32_t ticks = (now - m_motionStartTime) / 24, before = (m_lastTickTime - m_motionStartTime) / 24;
        if (m_targetId && ticks / 34 != before / 34) FaceTarget();
        break;
    }
    case 10: ProcessMotion(); break;
    case 13:
        // SetState doesn't set m_stateEntered for a cast, so the first tick applies the action and
        // the freeze, and later ticks skip this.
        if (!m_stateEntered) {
            SetAction(CastAction(), 4, 1);
            m_motionFrozen = 1;
            m_stateEntered = 1;
        }
        if (now >= m_gaugeEndTime) {
            m_stateEntered = 0;
            m_motionFrozen = 0;
            SetState(0);
            SendMsg(this, AM_HIDE_GAUGE, 0, 0, 0);
        }
        ProcessMotion();
        break;
    default:
        if (IsPoseState(state)) ProcessMotion();
        break;
    }
    // Stored after the state work, since WalkPath and SlideHit need the previous tick's times.
    // Stored earlier, the elapsed time would be 0 and nothing would move.
    m_lastTickTime = now;
    m_lastServerTime = serverNow;
    if (m_pos.x != oldX || m_pos.z != oldZ) m_pos.y = ActorHost().GetGroundHeight(m_pos.x, m_pos.z);
    return true;
}

// Widens each side that is too small, equally at both ends. From 100 to 110 with a minimum of 40,
// half is 15 and the result is 85 to 125. In whole pixels the half is cut, so a size of 11 grows
// by 14 at each end to 39.
void PadPickBox(ActorPickBox& box, float minSize, bool wholePixels) {
    auto pad = [minSize, wholePixels](float& low, float& high) {
        const float size = wholePixels ? std::trunc(high - low) : high - low;
        if (size >= minSize) return;
        const float half = wholePixels ? std::trunc((minSize - size) / 2.0f) : (minSize - size) / 2.0f;
        low -= half;
        high += half;
    };
    pad(box.left, box.right);
    pad(box.top, box.bottom);
}

void CGameActor::UpdateScreenRect(const SpriteScreenRect& rect, float screenX, float screenY) {
    if (m_pickable) {
        const float minSize = 40.0f * (g_renderer ? g_renderer->GetWidthScale() : 1.0f);
        CActorHost& host = ActorHost();
        const int job = GetJob();
        const bool equal = host.PickOrderFlagsEqual(), freeAttack = host.IsFreeAttackMap();
        const bool pet = job >= 1001 && job <= 3999 && m_petMark == 100;
        const bool ownGuild = m_guildId != 0 && m_guildId == host.GetUserGuildId();
        // The extra sorts actors into groups by kind, and rhw, the reciprocal depth, separates
        // those within a group. For players the map and guild choose between 100 and 400, and
        // unequal order flags swap the two.
        float extra = 0.0f;
        if (IsPlayerJob(job)) {
            if (equal) extra = !freeAttack ? 100.0f : ownGuild ? 100.0f : 400.0f;
            else extra = !freeAttack ? 400.0f : ownGuild ? 400.0f : 100.0f;
        } else if (job >= 45 && job <= 999) {
            extra = equal ? 200.0f : 100.0f;
        } else if (job >= 1001 && job <= 3999) {
            extra = pet ? 50.0f : equal ? 400.0f : 200.0f;
        } else {
            extra = IsCompanionJob(job) ? 200.0f : 0.0f;
        }
        ActorPickBox box{};
        // The two x values may come in either order, so they are sorted here; PadPickBox expects
        // low before high.
        box.left = rect.minX < rect.maxX ? rect.minX : rect.maxX;
        box.right = rect.minX < rect.maxX ? rect.maxX : rect.minX;
        box.top = rect.minY;
        box.bottom = rect.maxY;
        box.score1 = box.score2 = rect.rhw + extra;
        box.id = m_id;
        box.job = job;
        // Object types 9 and 10 are tested first, so they give kind 4 even for an actor marked as
        // a pet.
        box.kind = (m_objectType == 9 || m_objectType == 10) ? 4 : pet ? 3 : IsCompanionJob(job) ? 4 : 0;
        box.tag = m_pickTag;
        PadPickBox(box, minSize, true);
        EmitPickBox(box);
    }
    // Set for actors that can't be picked as well.
    SetScreenPos(screenX, screenY);
}
