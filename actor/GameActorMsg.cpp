// The actor's message handler: entries, moves, status and the simple cases;
// ids it does not handle go to the effect carrier.
#include "actor/ActorHost.h"
#include "actor/ActorOptions.h"
#include "actor/ActorRecords.h"
#include "actor/GameActor.h"
#include "engine/device/ActRes.h"
#include "platform/time/Clock.h"
#include "session/Session.h"

namespace {

// The head value of an entry: 100 (a pet) when the head palette is 7.
int PetMarkOf(int head, int headPalette) { return headPalette == 7 ? 100 : head; }

}  // namespace

float CGameActor::AngleOfCellDirection(int dir) {
    // Directions go in steps of 45 degrees from 180: 0 gives 180, 3 gives 315, 4 gives 360 and so
    // 0, and 7 gives 495 and so 135.
    float angle = 45.0f * static_cast<float>(dir) + 180.0f;
    while (angle >= 360.0f) angle -= 360.0f;
    return angle;
}

void CGameActor::OnMove(const ActorMoveRecord& move) {
    m_pathStartTime = static_cast<std::uint32_t>(move.m_moveStartTime);
    if (StartPath(move.m_srcX, move.m_srcY, move.m_srcSubX, move.m_srcSubY, move.m_dstX, move.m_dstY,
                  m_moveSpeed)) {
        // The cell is set to the goal as soon as the path starts, not on arrival. Without a path
        // it keeps its old value and the actor goes to state 0.
        m_cellX = move.m_dstX;
        m_cellY = move.m_dstY;
        SetState(1);
        m_pathIndex = 0;
    } else {
        SetState(0);
    }
}

void CGameActor::OnMoveTo(int x, int y, int msPerCell) {
    CActorHost& host = ActorHost();
    m_pathStartTime = g_session.GetServerTime();
    int sx = 0, sy = 0, subX = 0, subY = 0;
    // The path starts from where the actor stands now, including the part of a cell, since this
    // message brings no source cell.
    host.WorldToCellSub(m_pos.x, m_pos.z, &sx, &sy, &subX, &subY);
    // A speed given by the caller wins. With 0 the actor moves at 55 per cell if m_slideMove is
    // set, and otherwise at 2.
    const int speed = msPerCell ? msPerCell : m_slideMove ? 55 : 2;
    if (StartPath(sx, sy, subX, subY, x, y, speed)) {
        m_cellX = x;
        m_cellY = y;
        SetState(1);
        m_pathIndex = 0;
        if (msPerCell == 0) {
            // A move without a given speed keeps the actor from turning; one with a speed lets it
            // turn but freezes its motion.
            m_noTurn = 1;
        } else {
            m_noTurn = 0;
            m_motionFrozen = 1;
        }
    } else {
        host.ClearCompanionMoves();
        SetState(0);
    }
}

void CGameActor::OnEntry(int message, const void* record, int appearKind) {
    CActorHost& host = ActorHost();
    // The message decides the type of the record: these two carry an ActorEntryRecord, the rest an
    // ActorMoveEntryRecord. A new entry message must be put on the right side, or its fields are
    // read from the wrong places.
    if (message == AM_STAND_ENTRY || message == AM_NEW_ENTRY) {
        // The const is cast away because the job and, for job 722, the guild fields are written
        // back. The caller's record must be writable and is changed on return.
        auto* r = const_cast<ActorEntryRecord*>(static_cast<const ActorEntryRecord*>(record));
        if (message == AM_NEW_ENTRY) {
            // Only a new entry takes its id, job and speed from the record; a stand entry is for
            // an actor that already has them.
            m_id = static_cast<std::uint32_t>(r->m_id);
            r->m_job = CSession::GetMountedJob(r->m_job, static_cast<std::uint32_t>(r->m_option));
            SetJobAndSex(r->m_job, r->m_sex, 0);
            m_moveSpeed = r->m_speed;
        }
        host.CellToWorld(r->m_x, r->m_y, &m_pos.x, &m_pos.z);
        // The height is looked up from x and z, so the line before must have set them.
        m_pos.y = host.GetGroundHeight(m_pos.x, m_pos.z);
        m_angle = AngleOfCellDirection(r->m_dir);
        m_xSize = r->m_xSize;
        m_ySize = r->m_ySize;
        m_cellX = r->m_x;
        m_cellY = r->m_y;
        m_petMark = PetMarkOf(r->m_head, r->m_headPalette);
        SetStatus(r->m_bodyState, static_cast<std::uint32_t>(r->m_option), static_cast<std::uint32_t>(r->m_healthState),
                  0);
        SetState(0);
        if (message == AM_STAND_ENTRY) {
            SetGuildEmblem(r->m_guildId, r->m_emblemVersion);
            return;
        }
        SetPickTag(r->m_pickTag);
        if (r->m_job == 722) {
            // This job has its guild id split over two fields, the high half in m_accessory2 and
            // the low half in m_accessory3: 2 and 5 give 0x20005. The mask keeps a negative low
            // half from spilling into the high one.
            r->m_guildId = static_cast<std::int32_t>(static_cast<std::uint32_t>(r->m_accessory2) << 16 |
                                                     (static_cast<std::uint32_t>(r->m_accessory3) & 0xFFFFu));
            r->m_emblemVersion = r->m_shield;
            SetGuildEmblem(r->m_guildId, r->m_emblemVersion);
        }
        SetMarkValues(r->m_markValue, r->m_effectState);
        // Kind 1 starts the actor with 0x44 in the top byte of its colour; kind 2 launches an
        // effect unless the actor is hidden.
        if (appearKind == 1) m_color = 0x44FFFFFF;
        else if (appearKind == 2 && !IsOptionHide2(m_option)) LaunchEffect(344);
        return;
    }
    const auto* r = static_cast<const ActorMoveEntryRecord*>(record);
    const bool placed = message == AM_PLACED_MOVE_ENTRY || message == AM_PLACED_MOVE_ENTRY2;
    // The placed messages give the actor its id and put it at the source of the move. For the
    // plain one the actor keeps the id and position it has.
    if (placed) {
        m_id = static_cast<std::uint32_t>(r->m_id);
        host.CellSubToWorld(r->m_srcX, r->m_srcY, r->m_srcSubX, r->m_srcSubY, &m_pos.x, &m_pos.z);
        m_pos.y = host.GetGroundHeight(m_pos.x, m_pos.z);
    }
    m_moveSpeed = r->m_speed;
    m_pathStartTime = static_cast<std::uint32_t>(r->m_moveStartTime);
    // The job is worked out from the option here and, unlike in the branch above, the record is
    // not changed.
    const int job = CSession::GetMountedJob(r->m_job, static_cast<std::uint32_t>(r->m_option));
    m_petMark = PetMarkOf(r->m_head, r->m_headPalette);
    SetJobAndSex(job, r->m_sex, placed ? 0 : 1);
    SetStatus(r->m_bodyState, static_cast<std::uint32_t>(r->m_option), static_cast<std::uint32_t>(r->m_healthState), 0);
    SetPickTag(r->m_pickTag);
    SetGuildEmblem(r->m_guildId, r->m_emblemVersion);
    SetMarkValues(r->m_markValue, r->m_effectState);
    if (StartPath(r->m_srcX, r->m_srcY, r->m_srcSubX, r->m_srcSubY, r->m_dstX, r->m_dstY, m_moveSpeed)) {
        m_cellX = r->m_dstX;
        m_cellY = r->m_dstY;
        SetState(1);
        m_pathIndex = 0;
    } else if (placed) {
        // A placed actor without a path stands still. One that was already there keeps the state
        // it had.
        SetState(0);
    }
}

std::intptr_t CGameActor::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                  std::intptr_t v3) {
    CActorHost& host = ActorHost();
    // Ids past the last one of this class go straight to the carrier, without a try at the
    // handlers below.
    if (message > AM_LAST_ID) return CEffectCarrier::SendMsg(sender, message, v1, v2, v3);
    // The helpers see the message first, so a case below for an id that they handle would not be
    // reached. Their nonzero answer means handled and is turned into 0 for the sender.
    if (HandleHitMsg(sender, message, v1, v2, v3) || HandleMarkMsg(sender, message, v1, v2)) return 0;
    switch (message) {
    case AM_EFFECT_STATE: OnEffectState(static_cast<int>(v1), v2 != 0, static_cast<int>(v3)); return 0;
    case AM_AURA: ShowAura(); return 0;
    case AM_ACTION:
        // A null record is dropped here and counts as handled, as in the cases that follow.
        if (v1) PlayAction(sender, *reinterpret_cast<const ActionRecord*>(v1));
        return 0;
    case AM_SKILL_HIT:
        if (v1) PlaySkillHit(*reinterpret_cast<const SkillHitRecord*>(v1));
        return 0;
    case AM_SKILL_HIT2:
        if (v1) PlayGroundSkill(*reinterpret_cast<const GroundSkillHitRecord*>(v1));
        return 0;
    case AM_MOVE:
        if (v1) OnMove(*reinterpret_cast<const ActorMoveRecord*>(v1));
        return 0;
    case AM_STAND_ENTRY:
    case AM_NEW_ENTRY:
    case AM_MOVE_ENTRY:
    case AM_PLACED_MOVE_ENTRY:
    case AM_PLACED_MOVE_ENTRY2:
    case AM_MOVE_ENTRY2:
        // The second id is treated as AM_MOVE_ENTRY, so OnEntry does not need to know it. The
        // appear kind in v2 matters for AM_NEW_ENTRY alone.
        if (v1) OnEntry(message == AM_MOVE_ENTRY2 ? AM_MOVE_ENTRY : message, reinterpret_cast<const void*>(v1),
                        static_cast<int>(v2));
        return 0;
    case AM_MOVE_TO: OnMoveTo(static_cast<int>(v1), static_cast<int>(v2), static_cast<int>(v3)); return 0;
    case AM_SET_CELL:
        m_cellX = static_cast<int>(v1);
        m_cellY = static_cast<int>(v2);
        // Sets x and z; the height is left as it was.
        host.CellToWorld(m_cellX, m_cellY, &m_pos.x, &m_pos.z);
        return 0;
    case AM_EFFECT_7: LaunchEffect(7); return 0;
    case AM_EFFECT_336: LaunchEffect(336); return 0;
    case AM_EFFECT_790: LaunchEffect(790); return 0;
    case AM_EFFECT_68:
        if (CSceneObject* effect = LaunchEffect(68)) effect->SendMsg(this, AM_ATTACH, 0, 0, 0);
        return 0;
    case AM_END_EFFECT_790: SendMsg(this, AM_END_EFFECT, 790, 0, 0); return 0;
    case AM_SET_STATUS:
        if (const auto* r = reinterpret_cast<const ActorStatusRecord*>(v1)) {
            SetStatus(r->m_condition, static_cast<std::uint32_t>(r->m_option), static_cast<std::uint32_t>(r->m_ailment),
                      1);
            SetPickTag(r->m_pickTag);
        }
        return 0;
    case AM_SET_ATTACK_TARGET: m_targetId = static_cast<std::uint32_t>(v1); return 0;
    case AM_RESURRECTION:
        m_state = 0;
        m_isDead = 0;
        m_pickable = 1;
        host.ClearUseItemPending();
        SetState(0);
        return 0;
    case AM_FADE_OUT: FadeOut(); return 0;
    case AM_ATTACK_MOTION:
        // The state is entered first, and the motion fields and the action are then set by hand on
        // top of it.
        SetState(2);
        m_attackMotion = static_cast<float>(GetAttackMotion());
        RegisterCell();
        m_motionStartTime = NowMs();
        m_motion = 4;
        m_motionDelay = 1.0f;
        m_action = m_actionBase + GetScreenDir(m_angle);
        // The same test as at the end of ShowHit: a dying actor that gets its attack motion falls
        // here once at most one hit is left in the queue.
        if (m_dieAfterHits && m_pendingHits.size() <= 1) SendMsg(this, AM_DEAD_STATE, 0, 0, 0);
        return 0;
    case AM_SAVE_COLOR: {
        m_colorLocked = 1;
        // The colour is saved only while all four bytes are zero, so a second override does not
        // replace the saved colour with the first override. The bytes are stored from the top one
        // down.
        if (!m_savedColor[0] && !m_savedColor[1] && !m_savedColor[2] && !m_savedColor[3]) {
            m_savedColor[0] = static_cast<std::uint8_t>(GetColorByte(24));
            m_savedColor[1] = static_cast<std::uint8_t>(GetColorByte(16));
            m_savedColor[2] = static_cast<std::uint8_t>(GetColorByte(8));
            m_savedColor[3] = static_cast<std::uint8_t>(GetColorByte(0));
        }
        // Each part is cut to 8 bits, so 300 becomes 44.
        const int r = static_cast<int>(v1) & 0xFF, g = static_cast<int>(v2) & 0xFF, b = static_cast<int>(v3) & 0xFF;
        m_overrideColor[0] = 255;
        m_overrideColor[1] = static_cast<std::uint8_t>(r);
        m_overrideColor[2] = static_cast<std::uint8_t>(g);
        m_overrideColor[3] = static_cast<std::uint8_t>(b);
        SetColor(255, r, g, b);
        return 0;
    }
    case AM_CLEAR_SAVED_COLOR:
        // Zero bytes mean that nothing is saved, which lets the next AM_SAVE_COLOR take a new
        // copy. The colour itself is not put back here.
        for (std::uint8_t& byte : m_savedColor) byte = 0;
        m_colorLocked = 0;
        return 0;
    default: break;
    }
    return CEffectCarrier::SendMsg(sender, message, v1, v2, v3);
}
