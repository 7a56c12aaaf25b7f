/*
 * Turns the user's commands into walking, attacking, picking up and skill use for the user's own
 * actor. SendMsg records many commands as m_pendingMode with a target, range or skill. OnProcess
 * then runs the matching Step method, which sends the request when the target is close enough or
 * else asks for a walk toward it through AskMove. The walk itself begins in StartMove, on a move
 * record sent to the actor or on one OnProcess builds once half the average ping has passed.
 * m_reqCellX and m_reqCellY tie these together: they hold the last cell asked for, or -1 for none.
 */
#include "actor/player/UserPlayer.h"

#include <cmath>
#include <initializer_list>

#include "actor/ActorHost.h"
#include "actor/ActorOptions.h"
#include "actor/ActorRecords.h"
#include "engine/render/Renderer.h"
#include "session/GameModeRecords.h"
#include "session/ModeMsgId.h"
#include "session/SkillInfo.h"
#include "platform/log/Trace.h"
#include "platform/time/Clock.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "session/WindowId.h"
#include "session/WindowLink.h"

namespace {

constexpr std::uint32_t kActThrottleMs = 1200;
constexpr std::uint32_t kMoveReqThrottleMs = 1000;
constexpr int kSpawnEffect = 164;
constexpr std::uint16_t kEffectSettingPacket = 0x021d;

bool In(int value, std::initializer_list<int> set) {
    for (int v : set)
        if (v == value) return true;
    return false;
}

// Ground objects on which the action itself is the skill (the six jobs of AM_USER_ACT_ONCE).
bool IsActOnceJob(int job) { return In(job, {141, 143, 152, 218, 222, 230}); }

// Five units per step of range plus 5.5 of slack: range 1 reaches 10.5 units, range 9 reaches
// 50.5.
bool InRange(float distance, int range) { return distance <= static_cast<float>(range) * 5.0f + 5.5f; }

// The cell by which a large 3D monster is approached: 5 cells toward the side the angle points at.
void ShiftTrackedCell(float angle, int& x, int& y) {
    struct Shift {
        float below;
        int dx, dy;
    };
    static const Shift kShifts[] = {
        {25.0f, 0, 5},    {70.0f, 5, 5},   {115.0f, 5, 0},  {160.0f, 5, -5},  {205.0f, 0, -5},
        {250.0f, -5, 5},  {295.0f, -5, 0}, {340.0f, -5, -5}, {1000.0f, 0, 5},
    };
    // The rows ascend and the first match wins: angle 100 falls under 115 and moves x by 5 and y
    // by 0. The last row catches everything from 340 on.
    for (const Shift& s : kShifts)
        if (angle < s.below) {
            x += s.dx;
            y += s.dy;
            return;
        }
}

}  // namespace

CUserPlayer::CUserPlayer() {
    const std::uint32_t now = NowMs();
    // Backdated so the first action need not wait. The checks still refuse at exactly the throttle
    // time, so an attack may go out from one millisecond later.
    m_lastActTime = m_lastChaseTime = m_lastMoveReqTime = now - kActThrottleMs;
}

int CUserPlayer::MoveSpeed() const {
    const int speed = g_session.GetStatusValue(0);
    return speed > 0 ? speed : m_moveSpeed;
}

// Guards the attack, pickup and ground-object commands. The other skill commands test the two
// halves apart, since a few skills may be used while hidden.
bool CUserPlayer::HiddenOrSitting() const { return m_state == 6 || IsOptionHide(m_option); }

// Builds the actor from what the session holds, so the start cell, look and status must be there
// before the call. Position and id come first, then appearance, status and effects.
void CUserPlayer::Create() {
    CActorHost& host = ActorHost();
    // The start cell of every accept and map move; the move cell alone is stale after a login.
    host.CellToWorld(g_session.m_startX, g_session.m_startY, &m_pos.x, &m_pos.z);
    m_pos.y = host.GetGroundHeight(m_pos.x, m_pos.z);
    host.WorldToCell(m_pos.x, m_pos.z, &m_reqCellX, &m_reqCellY);
    m_skillCellX = m_skillCellY = 0;
    m_angle = AngleOfCellDirection(g_session.m_startDir);
    m_id = static_cast<std::uint32_t>(g_session.m_userActorId);
    m_guildId = g_guildInfo.m_guildId;
    m_emblemVersion = g_guildInfo.m_emblemVersion;
    m_pathIndex = -1;
    m_pickable = 1;
    if (g_renderer) {
        m_screenX = g_renderer->m_halfWidth;
        m_screenY = g_renderer->m_halfHeight;
    }
    SetState(0);
    m_moveSpeed = g_session.GetStatusValue(0);
    m_isPlayerObject = 1;
    m_sex = g_session.GetSex() & 1;

    const std::int32_t* look = g_session.m_look;  // job, head, weapon, accessories 1-3, palettes, shield
    const auto condition = g_session.m_userBodyState;
    const auto option = static_cast<std::uint32_t>(g_session.m_userOption);
    const auto ailment = static_cast<std::uint32_t>(g_session.m_userHealthState);
    const int keptCondition = m_condition;
    const std::uint32_t keptOption = m_option, keptAilment = m_ailment;
    // The new status values are in the members only while SetAppearanceEx runs. The old ones go
    // back before SetStatus, which then starts from them and receives the new ones as a change.
    m_condition = condition;
    m_option = option;
    m_ailment = ailment;
    // Shield in the upper 16 bits, weapon in the lower: weapon 2 with shield 3 gives 3 * 65536 + 2
    // = 196610. Masking keeps a negative weapon value from spilling into the shield's half.
    const int weaponPair = static_cast<int>((static_cast<std::uint32_t>(look[8]) << 16) |
                                            (static_cast<std::uint32_t>(look[2]) & 0xFFFFu));
    SetAppearanceEx(g_session.GetMountedJob(), m_sex, look[1], weaponPair, look[3], look[4], look[5], look[8], look[6],
                    look[7], option);
    m_condition = keptCondition;
    m_option = keptOption;
    m_ailment = keptAilment;
    SetStatus(condition, option, ailment, 0);

    // Ended first so that a second Create does not leave two spawn effects running.
    SendMsg(this, AM_END_EFFECT, kSpawnEffect, 0, 0);
    m_spawnEffect = LaunchEffect(kSpawnEffect);
    // SetStatus applies the state effects when the counter is 2 and raises it; below that they come here.
    if (g_stateEffectReapplyCount <= 2) ApplyStateEffects(this);

    // The packet id goes low byte first. Byte 2 is inverted: it is 1 when the effects are off. The
    // remaining three bytes stay zero.
    std::uint8_t packet[6] = {};
    packet[0] = kEffectSettingPacket & 0xFF;
    packet[1] = kEffectSettingPacket >> 8;
    packet[2] = g_session.isEffectOn == 0 ? 1 : 0;
    host.SendPacket(packet, sizeof packet);
}

bool CUserPlayer::OnProcess() {
    CActorHost& host = ActorHost();
    if (m_condition == 1 || m_condition == 2) m_motionFrozen = 1;
    ProcessSightEffects();
    ProcessPendingHits();
    UpdateAttachedWindows();
    ReturnColours();
    const std::uint32_t now = NowMs();
    // Starts the walk locally when no record has come yet; an average ping of 100 means after more
    // than 50 ms. StartMove clears m_destPending, so this happens once per destination, and not at
    // all if a record came first.
    if (m_destPending && now - m_destSetTime > g_session.m_averagePing / 2) {
        ActorMoveRecord move{};
        move.m_moveStartTime = static_cast<std::int32_t>(g_session.GetServerTime());
        host.WorldToCellSub(m_pos.x, m_pos.z, &move.m_srcX, &move.m_srcY, &move.m_srcSubX, &move.m_srcSubY);
        move.m_dstX = m_reqCellX;
        move.m_dstY = m_reqCellY;
        Trace("PreMove");
        SendMsg(this, AM_MOVE, reinterpret_cast<std::intptr_t>(&move), 0, 0);
    }
    StepPendingAction();
    return ProcessStateAndSounds();
}

void CUserPlayer::StartMove(const ActorMoveRecord& move) {
    // A record answers the outstanding request, so AM_USER_REQ_MOVE may send the next one at once.
    m_moveReqSent = 0;
    m_destPending = 0;
    m_pathStartTime = static_cast<std::uint32_t>(move.m_moveStartTime);
    const int speed = MoveSpeed();
    if (StartPath(move.m_srcX, move.m_srcY, move.m_srcSubX, move.m_srcSubY, move.m_dstX, move.m_dstY, speed)) {
        m_cellX = move.m_dstX;
        m_cellY = move.m_dstY;
        SetState(1);
        m_pathIndex = 0;
        return;
    }
    // No path from the record's source cell, so the actor's actual position is tried instead. If
    // that fails too, cell and state stay as they were.
    int x = 0, y = 0, subX = 0, subY = 0;
    ActorHost().WorldToCellSub(m_pos.x, m_pos.z, &x, &y, &subX, &subY);
    if (StartPath(x, y, subX, subY, move.m_dstX, move.m_dstY, speed)) {
        m_cellX = move.m_dstX;
        m_cellY = move.m_dstY;
        SetState(1);
    }
}

void CUserPlayer::TurnToCell(int x, int y) {
    float cx = 0.0f, cz = 0.0f;
    ActorHost().CellToWorld(x, y, &cx, &cz);
    const float a = AngleToPoint(m_pos.x, m_pos.z, cx, cz);
    // fmod keeps the sign of its first operand, so a negative difference is lifted by 360 before
    // rounding to steps of 45 degrees. A difference of 350 gives (350 + 22.5) / 45, cut to 8, the
    // same heading as 0.
    float diff = std::fmod(m_angle - a, 360.0f);
    if (diff < 0.0f) diff += 360.0f;
    int d = static_cast<int>((diff + 22.5f) / 45.0f);
    if (d == 8) d = 0;
    const auto wrap = [](float angle) {
        if (angle >= 360.0f) angle -= 360.0f;
        if (angle < 0.0f) angle += 360.0f;
        return angle;
    };
    int& h = m_headDir;
    switch (d) {
    case 1:
        // One step off, the head turns alone and m_angle stays. Only if the head is already turned
        // that way does the body follow. Step 7 mirrors this with head value 2.
        if (h != 1) {
            h = 1;
            break;
        }
        [[fallthrough]];
    case 0:
    case 4:
        m_angle = a;
        h = 0;
        break;
    case 2:
    case 3:
        // The body stops 45 degrees short and the head covers the rest: facing 90 with the cell at
        // 0, d is 2, m_angle becomes 45 and h becomes 1.
        h = 1;
        m_angle = wrap(a + 45.0f);
        break;
    case 5:
    case 6:
        h = 2;
        m_angle = wrap(a - 45.0f);
        break;
    default:  // 7
        if (h == 2) {
            m_angle = a;
            h = 0;
        } else {
            h = 2;
        }
        break;
    }
    m_motion = h;
    // The sent direction is counted from half a turn away in 45-degree steps: an angle of 45 gives
    // (45 + 180) / 45 % 8 = 5.
    ActorHost().SendModeMsg(MM_REQ_PKT_0085, ((static_cast<int>(m_angle) + 180) / 45) % 8, h, 0);
}

// Goes through the message so mode, attack flag and host are handled in one place. m_actionTarget
// is kept, and StepAttack relies on that.
void CUserPlayer::Stop() { SendMsg(this, AM_USER_STOP, 0, 0, 0); }

std::intptr_t CUserPlayer::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                   std::intptr_t v3) {
    CActorHost& host = ActorHost();
    const std::uint32_t now = NowMs();
    const int p1 = static_cast<int>(v1), p2 = static_cast<int>(v2), p3 = static_cast<int>(v3);
    const bool hidden = IsOptionHide(m_option);
    switch (message) {
    case AM_MOVE:
        if (v1) StartMove(*reinterpret_cast<const ActorMoveRecord*>(v1));
        return 0;
    case AM_USER_STAND: SetState(0); return 0;
    case AM_USER_SET_DEST:
        m_destPending = 1;
        m_destSetTime = now;
        m_reqCellX = p1;
        m_reqCellY = p2;
        return 0;
    case AM_USER_ATTACK:
        if (HiddenOrSitting()) return 0;
        if (const CGameActor* target = host.FindActor(static_cast<std::uint32_t>(v1))) {
            // Mode 5 chases the target's current position, mode 1 its cell. With a session value
            // of 150 the limit is 200, so a target value of 250 picks mode 5 and 200 picks mode 1.
            // An unknown target leaves the pending action as it was.
            m_pendingMode = 4 * g_session.GetStatusValue(0) / 3 < target->m_moveSpeed ? 5 : 1;
            m_attackSent = 0;
            m_attackCount = 0;
            m_actionTarget = static_cast<std::uint32_t>(v1);
            m_attackKind = p2;
        }
        return 0;
    case AM_USER_STOP:
        m_attackSent = 0;
        m_pendingMode = 0;
        host.SendModeMsg(MM_ID_26, 0, 0, 0);
        return 0;
    case AM_USER_CONTINUE:
        if (m_pendingMode == 1 || m_pendingMode == 5) {
            // Any kind but 0 becomes 2, the single attack with which StepAttack stops. If a
            // request has already gone out there is nothing left to wait for, and the attack stops
            // here.
            if (m_attackKind != 0) m_attackKind = 2;
            if (m_attackCount != 0) {
                Stop();
                host.SendModeMsg(MM_REQ_PLAYER_0118, 0, 0, 0);
            }
        } else if (m_pendingMode == 3) {
            host.SendModeMsg(MM_ID_26, 0, 0, 0);
        }
        return 0;
    case AM_USER_TURN_TO_CELL:
        if (m_state == 0 || m_state == 4 || m_state == 6) TurnToCell(p1, p2);
        return 0;
    case AM_USER_WALK_TO:
        Stop();
        // These states hold the walk back. The cell is kept and SetState sends it when it is next
        // called in one of them; any other state drops an older held cell and asks at once.
        if (m_state == 2 || m_state == 5 || m_state == 6) {
            m_deferredWalk = 1;
            m_deferredCellX = p1;
            m_deferredCellY = p2;
        } else {
            m_deferredCellX = m_deferredCellY = -1;
            m_deferredWalk = 0;
            SendMsg(this, AM_USER_REQ_MOVE, p1, p2, 0);
        }
        return 0;
    case AM_USER_PICKUP:
        if (HiddenOrSitting()) return 0;
        m_pendingMode = 2;
        m_actionTarget = static_cast<std::uint32_t>(v1);
        return 0;
    case AM_USER_ACT_ONCE:
        host.SendModeMsg(MM_REQ_PKT_0437, 0, IsActOnceJob(p2) ? static_cast<std::intptr_t>(v1) : m_actionTarget, 0);
        return 0;
    case AM_USER_SIT_TOGGLE:
    case AM_USER_SIT_TOGGLE2:
        if (hidden) return 0;
        if (m_state == 0) host.SendModeMsg(MM_REQ_PKT_0437, 2, m_actionTarget, 0);
        else if (m_state == 6) host.SendModeMsg(MM_REQ_PKT_0437, 3, m_actionTarget, 0);
        return 0;
    case AM_USER_ACT_REPEAT:
        if (IsActOnceJob(p2)) {
            host.SendModeMsg(MM_REQ_PKT_0437, 7, v1, 0);
        } else {
            const CGameActor* target = host.FindActor(m_actionTarget);
            if (!target || target->m_petMark != 100) host.SendModeMsg(MM_REQ_PKT_0437, 7, m_actionTarget, 0);
        }
        return 0;
    case AM_PROCEEDSKILL:
        Trace("AM_PROCEEDSKILL");
        if (m_state == 6) return 0;
        if (hidden && !In(p2, {137, 212, 529, 530, 592})) return 0;
        m_pendingMode = 3;
        m_actionTarget = static_cast<std::uint32_t>(v1);
        m_skillId = p2;
        m_skillRange = p3;
        return 0;
    // The level in m_skillParam arrives by its own message, so it must be set before a Step method
    // gets here.
    case AM_USER_SKILL_REQ: host.SendModeMsg(MM_REQ_USE_SKILL, m_skillId, m_actionTarget, m_skillParam); return 0;
    case AM_USER_ATTACK_TOGGLE:
        if (HiddenOrSitting()) return 0;
        m_pendingMode = m_pendingMode == 1 ? 5 : 1;
        // Backdated, and with no remembered cell below, so the next chase is not held up by the
        // previous one.
        m_lastChaseTime = now - kActThrottleMs;
        m_attackSent = 0;
        m_attackCount = 0;
        m_actionTarget = static_cast<std::uint32_t>(v1);
        m_reqCellX = m_reqCellY = -1;
        return 0;
    case AM_USER_SKILL_ON_CELL:
        if (m_state == 6) return 0;
        if (hidden && !In(p1, {137, 212, 529, 530})) return 0;
        m_skillId = p1;
        m_pendingMode = 4;
        m_skillCellX = p2;
        m_skillCellY = p3;
        m_actionTarget = 0;
        m_skillRange = host.GetAimedSkillRange();
        return 0;
    case AM_USER_USE_SKILL: {
        // Lives on the stack, so the address passed below is valid only until this case ends.
        // Skills 125 and 220 open a window with it instead of sending the request directly.
        GroundSkillRecord use;
        use.skillId = m_skillId;
        use.x = m_skillCellX;
        use.y = m_skillCellY;
        use.level = m_skillParam;
        if (m_skillId == 125 || m_skillId == 220)
            host.MakeWindowAndSend(m_skillId == 125 ? WID_TEXTINPUT84 : WID_OKCANCEL101, 68,
                                   reinterpret_cast<std::intptr_t>(&use));
        else
            host.SendModeMsg(MM_REQ_USE_SKILL_GROUND, reinterpret_cast<std::intptr_t>(&use), 0, 0);
        return 0;
    }
    case AM_USER_SET_SKILL_PARAM: m_skillParam = p1; return 0;
    case AM_USER_REQ_MOVE:
        // While a request is unanswered, further ones are dropped for 1000 ms; after that a lost
        // answer no longer blocks walking.
        if (m_moveReqSent && now - m_lastMoveReqTime <= kMoveReqThrottleMs) return 0;
        m_moveReqSent = 1;
        m_lastMoveReqTime = now;
        host.SendModeMsg(MM_REQ_PKT_00A7, p1, p2, 0);
        return 0;
    case AM_USER_CELL_SKILL:
        if (HiddenOrSitting() || !v2) return 0;
        {
            const auto& skill = *reinterpret_cast<const SkillInfo*>(v2);
            m_pendingMode = 6;
            m_skillId = skill.m_skillId;
            m_skillParam = skill.m_level;
            m_skillRange = skill.m_attackRange;
            m_actionTarget = static_cast<std::uint32_t>(v1);
        }
        return 0;
    default: return CPlayerActor::SendMsg(sender, message, v1, v2, v3);
    }
}

void CUserPlayer::SetState(int state) {
    // State 3 cannot be left through this method, which also means its entry effects below do not
    // repeat.
    if (m_state == 3) return;
    // Only walking keeps the asked cell. Forgetting it lets AskMove ask for the same cell again
    // after a walk that ended short.
    if (state != 1) m_reqCellX = m_reqCellY = -1;
    if (m_deferredWalk && (m_state == 2 || m_state == 5 || m_state == 6)) {
        // Cleared before the request is sent, so a state change during the send cannot repeat it.
        // m_state still holds the old state here, because the base class is called last.
        m_deferredWalk = 0;
        const int x = m_deferredCellX, y = m_deferredCellY;
        m_deferredCellX = m_deferredCellY = -1;
        SendMsg(this, AM_USER_REQ_MOVE, x, y, 0);
    }
    if (state == 3) {
        CActorHost& host = ActorHost();
        host.SendModeMsg(MM_ID_5, 0, 0, 0);
        host.LaunchEffectAtPos(m_pos, 372, 300);
        host.SetScreenOverlay(0, 0);
    }
    CPlayerActor::SetState(state);
}

void CUserPlayer::AskMove(int rememberX, int rememberY, int sentX, int sentY) {
    // The Step methods may call this pass after pass, and the comparison keeps a repeated cell
    // from being asked for again. For shifted targets the unshifted cell is remembered, so the
    // next pass recognises it.
    if (rememberX == m_reqCellX && rememberY == m_reqCellY) return;
    m_reqCellX = rememberX;
    m_reqCellY = rememberY;
    SendMsg(this, AM_USER_REQ_MOVE, sentX, sentY, 0);
}

void CUserPlayer::StepPendingAction() {
    switch (m_pendingMode) {
    case 1:
    case 5: StepAttack(); break;
    case 2: StepPickup(); break;
    case 3: StepSkillOnActor(); break;
    case 4: StepSkillOnCell(); break;
    case 6: StepSkillOnGroundObject(); break;
    default: break;
    }
}

void CUserPlayer::StepPickup() {
    CActorHost& host = ActorHost();
    C3dVector item;
    if (!host.FindGroundItem(m_actionTarget, &item)) {
        Stop();
        return;
    }
    // Waits out a walk: unlike the skills, a pickup acts and asks only from state 0 or from 16 up.
    if (m_state != 0 && m_state < 16) return;
    int ix = 0, iy = 0, cx = 0, cy = 0;
    host.WorldToCell(item.x, item.z, &ix, &iy);
    host.WorldToCell(m_pos.x, m_pos.z, &cx, &cy);
    // Neighbouring cells count, diagonals included: an item at (10, 10) is in reach from (9, 11).
    if (std::abs(cx - ix) <= 1 && std::abs(cy - iy) <= 1) {
        SendMsg(this, AM_USER_TURN_TO_CELL, ix, iy, 0);
        if (!host.IsPickupPending(m_actionTarget)) {
            host.AddPickupPending(m_actionTarget);
            host.SendModeMsg(MM_REQ_PKT_00F5, m_actionTarget, 0, 0);
        }
        Stop();
        return;
    }
    int ax = ix, ay = iy;
    host.StepCellToward(cx, cy, &ax, &ay);
    AskMove(ax, ay);
}

namespace {

// States in which a skill may go out or a move toward its target be asked.
bool SkillState(int state) { return state == 0 || state == 1 || state == 4 || state >= 16; }

}  // namespace

void CUserPlayer::StepSkillOnActor() {
    CActorHost& host = ActorHost();
    CGameActor* target = m_actionTarget == static_cast<std::uint32_t>(g_session.m_userActorId)
                             ? this
                             : host.FindActor(m_actionTarget);
    if (!target) {
        Stop();
        return;
    }
    if (!SkillState(m_state)) return;
    const bool tracked = target->m_modelKind == 1;
    float distance = target->GetDistance3D(m_pos.x, m_pos.y, m_pos.z);
    // Targets of this kind count as 20 units closer, but never below zero. At range 2 the limit is
    // 15.5, so one 33 units away counts as 13 and is in range.
    if (tracked) distance = distance > 20.0f ? distance - 20.0f : 0.0f;
    int cx = 0, cy = 0;
    host.WorldToCell(m_pos.x, m_pos.z, &cx, &cy);
    // Standing on the asked cell also counts, for an approach cell whose distance comes out just
    // over the limit.
    if (InRange(distance, m_skillRange) || (cx == m_reqCellX && cy == m_reqCellY)) {
        SendMsg(this, AM_USER_SKILL_REQ, 0, 0, 0);
        Stop();
        return;
    }
    if (m_state == 2) return;
    int ax = cx, ay = cy;
    host.GetApproachCell(m_pos.x, m_pos.z, target->m_pos.x, target->m_pos.z, m_skillRange, &ax, &ay);
    if (!tracked) {
        AskMove(ax, ay);
        return;
    }
    int sx = ax, sy = ay;
    ShiftTrackedCell(AngleToPoint(m_pos.x, m_pos.z, target->m_pos.x, target->m_pos.z), sx, sy);
    AskMove(ax, ay, sx, sy);
}

void CUserPlayer::StepSkillOnCell() {
    CActorHost& host = ActorHost();
    if (!SkillState(m_state)) return;
    C3dVector point;
    host.CellToWorld(m_skillCellX, m_skillCellY, &point.x, &point.z);
    // The distance test is three-dimensional, so the cell needs its ground height.
    point.y = host.GetGroundHeight(point.x, point.z);
    int cx = 0, cy = 0;
    host.WorldToCell(m_pos.x, m_pos.z, &cx, &cy);
    if (InRange(GetDistance3D(point.x, point.y, point.z), m_skillRange) || (cx == m_reqCellX && cy == m_reqCellY)) {
        SendMsg(this, AM_USER_USE_SKILL, 0, 0, 0);
        Stop();
        return;
    }
    if (m_state == 2) return;
    int ax = cx, ay = cy;
    host.GetApproachCell(m_pos.x, m_pos.z, point.x, point.z, m_skillRange, &ax, &ay);
    AskMove(ax, ay);
}

void CUserPlayer::StepSkillOnGroundObject() {
    CActorHost& host = ActorHost();
    CGameActor* object = host.FindGroundSkill(m_actionTarget);
    if (!object) {
        Stop();
        return;
    }
    if (!SkillState(m_state)) return;
    const int job = object->GetJob();
    int cx = 0, cy = 0;
    host.WorldToCell(m_pos.x, m_pos.z, &cx, &cy);
    if (InRange(object->GetDistance3D(m_pos.x, m_pos.y, m_pos.z), m_skillRange) ||
        (cx == m_reqCellX && cy == m_reqCellY)) {
        if (IsActOnceJob(job) && !m_skillId) {
            SendMsg(this, AM_USER_ACT_ONCE, 0, 0, 0);
            return;
        }
        SendMsg(this, AM_USER_SKILL_REQ, 0, 0, 0);
        Stop();
        return;
    }
    if (m_state == 2 && !In(job, {141, 143, 152})) return;
    int ax = cx, ay = cy;
    host.GetApproachCell(m_pos.x, m_pos.z, object->m_pos.x, object->m_pos.z, m_skillRange, &ax, &ay);
    AskMove(ax, ay);
}

void CUserPlayer::StepAttack() {
    CActorHost& host = ActorHost();
    const CGameActor* target = host.FindActor(m_actionTarget);
    if (!target) {
        Stop();
        return;
    }
    // Waits instead of stopping; once FindActor no longer finds the target, the branch above ends
    // the attack.
    if (target->m_state == 3) return;
    const int job = GetJob();
    const bool attackStates = m_state == 0 || m_state == 1 || m_state == 4;
    bool allowed = attackStates;
    if (In(job, {16, 4017, 4039})) allowed = attackStates || m_state == 7 || m_state == 8;
    else if (job == 24 || job == 25 || (job >= 4046 && job <= 4113))
        allowed = attackStates || m_state == 7 || m_state == 8 || m_state >= 16;
    if (!allowed) return;
    const std::uint32_t now = NowMs();
    const bool tracked = target->m_modelKind == 1;
    float distance = target->GetDistance3D(m_pos.x, m_pos.y, m_pos.z);
    if (tracked) distance = distance > 20.0f ? distance - 20.0f : 0.0f;
    int cx = 0, cy = 0;
    host.WorldToCell(m_pos.x, m_pos.z, &cx, &cy);
    if (InRange(distance, g_session.m_attackRange) || (cx == m_reqCellX && cy == m_reqCellY)) {
        // Stop clears the mode but not m_actionTarget, which the message below still reads.
        if (m_attackKind == 2) Stop();
        // One request covers a repeating attack: m_attackSent stays set until a stop or a new
        // attack command clears it, and it also holds back the chase below.
        if (m_attackSent || now - m_lastActTime <= kActThrottleMs) return;
        m_lastActTime = now;
        m_attackSent = 1;
        ++m_attackCount;
        SendMsg(this, m_attackKind == 2 ? AM_USER_ACT_ONCE : AM_USER_ACT_REPEAT, 0, 0, 0);
        return;
    }
    C3dVector chase = target->m_pos;
    // Mode 1 heads for the target's cell and may aim anew after 450 ms; mode 5 heads for its
    // present position and waits 1200.
    if (m_pendingMode == 1) host.CellToWorld(target->m_cellX, target->m_cellY, &chase.x, &chase.z);
    int ax = cx, ay = cy;
    host.GetApproachCell(m_pos.x, m_pos.z, chase.x, chase.z, g_session.m_attackRange, &ax, &ay);
    int sx = ax, sy = ay;
    if (tracked) ShiftTrackedCell(AngleToPoint(m_pos.x, m_pos.z, target->m_pos.x, target->m_pos.z), sx, sy);
    const std::uint32_t wait = m_pendingMode == 1 ? 450 : 1200;
    if ((ax == m_reqCellX && ay == m_reqCellY) || m_state == 2 || m_attackSent || now - m_lastChaseTime <= wait)
        return;
    m_lastChaseTime = now;
    AskMove(ax, ay, sx, sy);
}

void ApplyStateEffects(CGameActor* actor) {
    if (!actor) return;
    CActorHost& host = ActorHost();
    // Reset first, so the dimming lasts only while state 149 or 160 is in the list.
    host.SetWeatherDim(false);
    bool carriesSphere = false;
    // Taken before the loop, so a sphere started in this run does not count as already carried.
    for (int id = 735; id <= 738; ++id) carriesSphere = carriesSphere || actor->HasEffect(id);
    const auto launch = [actor](int effect) { return actor->LaunchEffect(effect); };
    const auto preset = [actor](int effect, int value) {
        if (CSceneObject* e = actor->LaunchEffect(effect)) e->SendMsg(actor, AM_EFFECT_PRESET, 0xFFFF, value, 0);
    };
    const auto aimed = [actor](int effect, float x) {
        if (CSceneObject* e = actor->LaunchEffect(effect)) {
            C3dVector at{x, 0.0f, 0.0f};
            e->SendMsg(actor, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), 0, 0);
        }
    };
    // Removes every copy before a new launch so they do not pile up. The loop ends only when no
    // copy is left, so each AM_END_EFFECT has to take one away.
    const auto endAll = [actor](int effect) {
        while (actor->HasEffect(effect)) actor->SendMsg(actor, AM_END_EFFECT, effect, 0, 0);
    };
    bool stop = false;
    for (const UserStateIcon& state : WindowState().m_userStateIcons) {
        // A break inside the switch leaves only the switch, so the flag carries the end to the
        // loop.
        if (stop) break;
        const int id = state.stateId, value = state.value;
        switch (id) {
        case 2:
        case 161: preset(166, 130); break;
        case 25:
        case 188: preset(166, 128); break;
        case 31: preset(166, 169); break;
        case 68: preset(166, 250); break;
        case 86: launch(203); break;
        case 87:
        case 235: launch(254); break;
        case 97: launch(655); break;
        case 103: launch(474); break;
        case 105: launch(369); break;
        case 107:
        case 464: launch(368); break;
        case 110:
        case 473: launch(375); break;
        case 113: launch(382); break;
        case 123: launch(394); break;
        case 149:
            host.SetWeatherDim(true);
            launch(424);
            break;
        case 153: launch(419); break;
        case 160: host.SetWeatherDim(true); break;
        case 165:
        case 166:
        case 167:
        case 232:
            launch(418);
            launch(544);
            break;
        case 207: preset(617, 617); break;
        case 263: launch(586); break;
        case 266: launch(673); break;
        case 328: launch(788); break;
        case 330: launch(755); break;
        case 334:
            endAll(792);
            preset(792, 792);
            break;
        case 339:
            if (value <= 9) launch(757 + value);
            break;
        case 350:
            endAll(833);
            aimed(833, 2.0f);
            break;
        case 351: launch(789); break;
        case 360:
        case 379: launch(744); break;
        case 363:
        case 364:
        case 365:
        case 366:
        case 367:
            // A sphere already carried ends the list: the later states start nothing.
            if (carriesSphere) {
                stop = true;
                break;
            }
            // Values 0 to 3 map to effects 735 to 738, the same four checked before the loop.
            if (value >= 0 && value <= 3) aimed(735 + value, 1.0f);
            break;
        case 394: launch(809); break;
        case 422: launch(823); break;
        case 437: launch(940); break;
        case 445:
            endAll(925);
            preset(925, 925);
            break;
        default: break;
        }
    }
    const int job = g_session.GetMountedJob();
    const int level = g_session.m_baseLevel;
    // The newest jobs get the aura at level 150 exactly, the others from 99 up.
    if (CSession::IsNewestJob(job) ? level == 150 : level > 98) actor->SendMsg(actor, AM_AURA, 0, 0, 0);
}
