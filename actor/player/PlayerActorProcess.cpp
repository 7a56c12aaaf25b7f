// The player's life: its tick, its own reading of the actor states, and the
// messages it handles before the game actor's handler.
#include "actor/ActorHost.h"
#include "actor/ActorOptions.h"
#include "actor/ActorRecords.h"
#include "actor/player/PlayerActor.h"
#include "engine/render/Renderer.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/tables/CombatSounds.h"
#include "session/tables/EquipClasses.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIDualBarGauge.h"

namespace {

// The drop below the screen point is 12 pixels at a height of 480 and scales with it in whole
// pixels: 1080 * 12 / 480 = 27. With no renderer it stays 12.
int GaugeDrop() { return (g_renderer ? g_renderer->GetHeight() : 480) * 12 / 480; }

}  // namespace

// The order matters: headDir is normally the actor's own head direction, which SetState(0) and
// SetState(6) copy into the motion, so it has to be stored before the state is chosen.
void EnterPlayerStanding(CGameActor& a, int message, const ActorEntryRecord& record, int appearKind,
                         std::int32_t& headDir) {
    // Worked on as a copy because the mounted job replaces the job field below, while the caller's
    // record is const.
    ActorEntryRecord r = record;
    CActorHost& host = ActorHost();
    // A plain stand entry updates an actor that already has its id and speed, so those two, the
    // appear effect and the party mark belong to new entries only.
    const bool isNew = message == AM_NEW_ENTRY || message == AM_NEW_ENTRY2;
    if (isNew) a.m_id = static_cast<std::uint32_t>(r.m_id);
    host.CellToWorld(r.m_x, r.m_y, &a.m_pos.x, &a.m_pos.z);
    a.m_pos.y = host.GetGroundHeight(a.m_pos.x, a.m_pos.z);
    a.m_angle = CGameActor::AngleOfCellDirection(r.m_dir);
    if (isNew) a.m_moveSpeed = r.m_speed;
    a.m_xSize = r.m_xSize;
    a.m_ySize = r.m_ySize;
    a.m_cellX = r.m_x;
    a.m_cellY = r.m_y;
    headDir = r.m_headDir;
    a.m_petMark = r.m_head;
    const auto option = static_cast<std::uint32_t>(r.m_option);
    r.m_job = CSession::GetMountedJob(r.m_job, option);
    if (message == AM_STAND_ENTRY || message == AM_NEW_ENTRY)
        a.SetAppearance(r.m_job, r.m_sex, r.m_head, r.m_weapon, r.m_accessory1, r.m_accessory2, r.m_accessory3,
                        r.m_shield, r.m_headPalette, r.m_bodyPalette);
    else
        a.SetAppearanceEx(r.m_job, r.m_sex, r.m_head, r.m_weapon, r.m_accessory1, r.m_accessory2, r.m_accessory3,
                          r.m_shield, r.m_headPalette, r.m_bodyPalette, option);
    a.SetStatus(r.m_bodyState, option, static_cast<std::uint32_t>(r.m_healthState), 0);
    a.SetPickTag(r.m_pickTag);
    a.SetGuildEmblem(r.m_guildId, r.m_emblemVersion);
    a.SetMarkValues(r.m_markValue, r.m_effectState);
    // Record states 1 and 2 become actor states 3 and 6; any other value stands the actor in state
    // 0.
    switch (r.m_state) {
    case 1: a.SetState(3); break;
    case 2: a.SetState(6); break;
    default: a.SetState(0); break;
    }
    if (!isNew) return;
    if (appearKind == 2 && !IsOptionHide2(option)) a.LaunchEffect(344);
    a.ShowPartyMark(a.m_id);
}

// Unlike the standing entry, the id and speed are taken for every message here. The path start
// time is stored before StartPath is called.
void EnterPlayerMoving(CGameActor& a, int message, const ActorMoveEntryRecord& r, std::int32_t& headDir) {
    CActorHost& host = ActorHost();
    a.m_id = static_cast<std::uint32_t>(r.m_id);
    a.m_moveSpeed = r.m_speed;
    a.m_pathStartTime = static_cast<std::uint32_t>(r.m_moveStartTime);
    headDir = 0;
    const auto option = static_cast<std::uint32_t>(r.m_option);
    const int job = CSession::GetMountedJob(r.m_job, option);
    if (message == AM_MOVE_ENTRY || message == AM_PLACED_MOVE_ENTRY)
        a.SetAppearance(job, r.m_sex, r.m_head, r.m_weapon, r.m_accessory1, r.m_accessory2, r.m_accessory3,
                        r.m_shield, r.m_headPalette, r.m_bodyPalette);
    else
        a.SetAppearanceEx(job, r.m_sex, r.m_head, r.m_weapon, r.m_accessory1, r.m_accessory2, r.m_accessory3,
                          r.m_shield, r.m_headPalette, r.m_bodyPalette, option);
    a.SetStatus(r.m_bodyState, option, static_cast<std::uint32_t>(r.m_healthState), 0);
    a.SetPickTag(r.m_pickTag);
    a.SetGuildEmblem(r.m_guildId, r.m_emblemVersion);
    a.SetMarkValues(r.m_markValue, r.m_effectState);
    const bool placed = message == AM_PLACED_MOVE_ENTRY || message == AM_PLACED_MOVE_ENTRY2;
    // Only a placed move jumps to the source cell first; a plain move goes on from where the actor
    // is drawn now.
    if (placed) {
        host.CellSubToWorld(r.m_srcX, r.m_srcY, r.m_srcSubX, r.m_srcSubY, &a.m_pos.x, &a.m_pos.z);
        a.m_pos.y = host.GetGroundHeight(a.m_pos.x, a.m_pos.z);
    }
    // Once a path exists the cell is already the destination, not the source. Without a path, a
    // placed actor stands at its new position, while a plain move leaves cell and state as they
    // were.
    if (a.StartPath(r.m_srcX, r.m_srcY, r.m_srcSubX, r.m_srcSubY, r.m_dstX, r.m_dstY, r.m_speed)) {
        a.m_cellX = r.m_dstX;
        a.m_cellY = r.m_dstY;
        a.SetState(1);
        a.m_pathIndex = 0;
    } else if (placed) {
        a.SetState(0);
    }
    a.ShowPartyMark(a.m_id);
}

void CPlayerActor::OnStandEntry(int message, const ActorEntryRecord& record, int appearKind) {
    EnterPlayerStanding(*this, message, record, appearKind, m_headDir);
}

void CPlayerActor::OnMoveEntry(int message, const ActorMoveEntryRecord& r) {
    EnterPlayerMoving(*this, message, r, m_headDir);
}

// Applies the current job, weapon, shield and palettes again after something the sprites depend on
// has changed, such as mounting.
void CPlayerActor::RebuildLayers() {
    SetJobSprite(GetJob());
    UpdateImfName();
    const int w = GetWeapon();
    // Values 1 to 30 are weapon kinds; the rest, 0 included, go through ChangeWeaponSprite. So 11
    // takes the first call and 1101 the second.
    if (w >= 1 && w <= 30) SetWeapon(w);
    else ChangeWeaponSprite(w);
    SetShield(m_shield);
    UpdateHeadPalette();
    UpdateBodyPalette();
}

// A null gauge means none is shown, so repeated calls reuse one window and only update its values
// and place.
void ShowDualGauge(UIDualBarGauge*& gauge, int current, int maximum, int screenX, int screenY) {
    if (!gauge) {
        gauge = new UIDualBarGauge;
        gauge->Create(60, 5);
        windowMgr.AddWindowAtBack(gauge);
    }
    gauge->SetBar1(current, maximum);
    gauge->SetBar2(0, 0);
    // Half of the 60 pixel width is taken off to centre the gauge on the actor.
    gauge->Move(screenX - 30, screenY + GaugeDrop());
}

void HideDualGauge(UIDualBarGauge*& gauge) {
    if (!gauge) return;
    windowMgr.RemoveWindow(gauge);
    // The cleared pointer stops OnProcess from moving the removed window and lets the next show
    // build a new one.
    gauge = nullptr;
}

void CPlayerActor::ShowDualGauge(int current, int maximum) {
    ::ShowDualGauge(m_dualGauge, current, maximum, m_screenX, m_screenY);
}

void CPlayerActor::HideDualGauge() { ::HideDualGauge(m_dualGauge); }

// Entry messages carry a record pointer in v1, and the message alone decides which record type it
// is read as, so the two must match. A null record is ignored but still counts as handled.
std::intptr_t CPlayerActor::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                    std::intptr_t v3) {
    switch (message) {
    case AM_STAND_ENTRY:
    case AM_STAND_ENTRY2:
    case AM_NEW_ENTRY:
    case AM_NEW_ENTRY2:
        if (v1) OnStandEntry(message, *reinterpret_cast<const ActorEntryRecord*>(v1), static_cast<int>(v2));
        return 0;
    case AM_MOVE_ENTRY:
    case AM_MOVE_ENTRY2:
    case AM_PLACED_MOVE_ENTRY:
    case AM_PLACED_MOVE_ENTRY2:
        if (v1) OnMoveEntry(message, *reinterpret_cast<const ActorMoveEntryRecord*>(v1));
        return 0;
    case AM_SHOW_DUAL_GAUGE: ShowDualGauge(static_cast<int>(v1), static_cast<int>(v2)); return 0;
    case AM_HIDE_DUAL_GAUGE: HideDualGauge(); return 0;
    case AM_ATTACHED_PULSE: return 0;
    case AM_SET_MOTION:
        // In states 0 and 6 the motion number holds the head direction, so it may be set directly;
        // in other states this would disturb a running motion. m_headDir is not changed.
        if (m_state == 0 || m_state == 6) m_motion = static_cast<int>(v1);
        return 0;
    case AM_MOUNT_ON:
    case AM_MOUNT_OFF:
    case AM_REFRESH_LAYERS: RebuildLayers(); return 0;
    case AM_SET_PAIR:
        // The values arrive crosswise: the rank in v2, its value in v1.
        m_pkRank = static_cast<int>(v2);
        m_pkRankValue = static_cast<int>(v1);
        return 0;
    default: return CGameActor::SendMsg(sender, message, v1, v2, v3);
    }
}

// Returns false when the actor is gone. The gauge follows the actor on each tick, its drop
// shrinking with depth: a drop of 27 at scale 0.5 and screen y 300 gives 313.
bool CPlayerActor::OnProcess() {
    ProcessSightEffects();
    ProcessPendingHits();
    UpdateAttachedWindows();
    if (m_dualGauge)
        m_dualGauge->Move(m_screenX - 30,
                          static_cast<int>(static_cast<float>(GaugeDrop()) * m_depthScale + static_cast<float>(m_screenY)));
    ReturnColours();
    return ProcessStateAndSounds();
}

void CPlayerActor::ReturnColours() {
    if (m_hitFlash && NowMs() >= m_hitTime + 100) {
        m_hitColor = 0xFFFF0000;
        m_hitFlash = 0;
    }
    if (m_color != 0xFFFFFFFF) AddColor(8, 8, 8, 8);
}

bool CPlayerActor::ProcessStateAndSounds() {
    // The result is held back until the sounds are done, so a pending wave still plays on the tick
    // in which the actor ends.
    const bool alive = ProcessState();
    PlayMotionSounds();
    if (m_pendingWave) {
        PlayActorWave(m_pendingWaveName);
        m_pendingWave = 0;
    }
    return alive;
}

bool CPlayerActor::ProcessState() {
    const std::uint32_t now = NowMs();
    // An end time of 0 means no timer, so a freeze set without one is not lifted here.
    if (m_freezeEndTime && now >= m_freezeEndTime) {
        m_motionFrozen = 0;
        m_freezeEndTime = 0;
    }
    int alpha = 255;
    if (m_fadeEndTime && !GetFadeAlpha(alpha)) return false;
    switch (m_state) {
    // These states last for one motion and then fall back to standing.
    case 2:
    case 7:
    case 45:
        ProcessMotion();
        if (m_motionFinished) SetState(0);
        return true;
    case 3:
        // Cleared on every tick, so no motion override or freeze can hold up the motion of state
        // 3.
        m_ovRangeOn = m_ovSequenceOn = m_ovPingPongOn = 0;
        m_motionFrozen = 0;
        ProcessMotion();
        return true;
    case 6: ProcessMotion(); return true;
    case 8: {
        ProcessMotion();
        // Converts milliseconds to ticks of 24 ms. The actor turns to its target during one tick
        // in 34, about every 816 ms: at 820 ms the tick is 34 and it turns, at 850 ms it is 35 and
        // it does not.
        const auto ticks = static_cast<std::uint32_t>(static_cast<float>(now - m_motionStartTime) * 0.041666668f);
        if (m_targetId && ticks % 34 == 0)
            if (const CGameActor* target = ActorHost().FindActor(m_targetId)) FaceTo(target->m_pos.x, target->m_pos.z);
        return true;
    }
    default: return CGameActor::ProcessState();
    }
}

// Adding 8 / m_motionDelay raises the product passed next time by 8: with factor 6 and delay 2
// this shot gets 12 and the factor becomes 10. The delay must not be 0, and SetState sets the
// factor before calling.
void CPlayerActor::Shoot() {
    ActorHost().LaunchBullet(*this, m_targetId, m_attackMotion * m_motionDelay, GetJob());
    m_attackMotion += 8.0f / m_motionDelay;
}

// Cases that break reach the common tail, which stores the action, state and start time; those
// that return skip it. State 3 is final here, as no later call gets past the first check.
void CPlayerActor::SetState(int state) {
    ResetAiPauses();
    if (m_state == 3 || m_stateLocked || state == -1) return;
    CActorHost& host = ActorHost();
    if (m_state == 4) {
        // Leaving state 4 puts the actor on its stored hit position, so the next state starts from
        // there.
        m_pos.x = m_hitPosX;
        m_pos.z = m_hitPosZ;
    }
    // Kept because the base SetState may change m_state before the state being left is tested.
    const int old = m_state;
    const int job = GetJob();
    switch (state) {
    case 0:
        CGameActor::SetState(0);
        if (job == 4047 && IsOwnActor()) host.CapViewDistance(816.0f);
        m_motion = m_headDir;
        if (old == 2 || old == 4 || old == 8 || m_pickTag) SetAction(32, 4, 0);
        host.ClearItemActionLock();
        break;
    case 1:
        m_stateEntered = 0;
        if (m_condition != 1 && m_condition != 2) m_motionFrozen = 0;
        // Walking forgets the head turn, so the next stand starts with motion 0.
        m_headDir = 0;
        CGameActor::SetState(1);
        break;
    case 2:
    case 9: {
        m_stateEntered = 0;
        if (m_condition != 1 && m_condition != 2) m_motionFrozen = 0;
        // The attack type picks which base state, 2 or 9, sets up the swing, but the tail stores
        // the requested state. A request for 2 can thus run the base setup of 9 and still end as
        // 2.
        int t = GetAttackActionType(job, m_sex, m_weapon);
        int base = t ? 9 : 2;
        if (state == 2 && job >= 4046 && job <= 4048) {
            // Remainders 7, 8 and 9 choose base 2, about three times in ten; the rest choose 9.
            // The type changes along with it, since the motion factor below is looked up by it.
            if (ActorRandom() % 10 > 6) {
                base = 2;
                t = 0;
            } else {
                base = 9;
                t = 1;
            }
        }
        CGameActor::SetState(base);
        m_attackMotion = GetAttackMotionFactor(job, m_sex, m_weapon, t);
        if (state == 2 ? WeaponKind() == 11 : (m_weapon == 13 || m_weapon == 14)) Shoot();
        break;
    }
    case 6:
        RegisterCell();
        SetAction(16, 4, 1);
        m_motionFinished = 1;
        m_motion = m_headDir;
        break;
    case 7:
        // An actor in state 6 ignores this request entirely, keeping its action and start time.
        if (m_state == 6) return;
        // The first matching group wins. Job 15 with sex 1 is caught by the second test and gets
        // action 96 with a motion range; with any other sex it falls to the third and gets action
        // 32.
        if (IsJobOneOf(job, {14, 19, 20, 4037, 4042, 4043, 4046, 4047, 4048})) {
            SetAction(32, 6, 1);
        } else if (IsJobOneOf(job, {4015, 4020, 4021, 4066, 4073}) ||
                   (m_sex == 1 && IsJobOneOf(job, {15, 4016, 4038, 4070, 4077}))) {
            SetAction(96, 6, 1);
            SetMotionStepTicks(4);
            PlayMotionRange(96, 0, 0, 96, 0, 1, 400, 0);
        } else if (IsJobOneOf(job, {15, 4016, 4038, 4070, 4077})) {
            SetAction(32, 6, 1);
        } else if (job == 25) {
            SetAction(96, 6, 1);
            SetMotionStepTicks(4);
            PlayMotionRange(96, 2, 5, 96, 5, 1, 1000, 0);
        } else if (job == 24) {
            SetAction(32, 6, 1);
            SetMotionStepTicks(4);
            PlayMotionRange(96, 0, 3, 96, 3, 1, 1000, 0);
        } else {
            SetAction(96, 6, 1);
        }
        m_attackMotion = 6.0f;
        break;
    // ProcessState does not end this state when the motion finishes; it lasts until another state
    // is set.
    case 8:
        RegisterCell();
        SetAction(96, 6, 1);
        m_motionFinished = 1;
        break;
    default: CGameActor::SetState(state); return;
    }
    // Must follow the cases, because the action base it adds to the screen direction comes from
    // the action they chose.
    m_action = GetScreenDir(m_angle) + m_actionBase;
    m_state = state;
    m_motionStartTime = NowMs();
}

void CPlayerActor::SetMotionSpeed(int ms) {
    // 432 ms is factor 1, and 216 gives 0.5. Only weapon kind 11 may go slower, so 864 gives 2 for
    // it and 1 for the others.
    if (WeaponKind() != 11 && ms > 432) ms = 432;
    m_speedFactor = static_cast<float>(ms) * 0.0023148148f;
}

// Any negative value shows emotion 34 and zero or more hides the kept one; the message goes out
// even if the value is unchanged.
void CPlayerActor::SetNegativeMark(int value) {
    if (value < 0) SendMsg(this, AM_EMOTION, 34, 0, 0);
    else SendMsg(this, AM_HIDE_KEPT_EMOTION, 0, 0, 0);
    m_negativeMark = value;
}

void CPlayerActor::SetMarkValues(int value, int extra) {
    SetNegativeMark(value);
    m_effectState = extra;
}
