/*
 * Drives the one-shot sprite on a monster's target and the projectile that flies to it. A message
 * sets the sprite files, position, start time and an optional delay. OnProcess then works out the
 * state from the time since that start, in frames of 24 ms, and returns false once the object is
 * finished. The start message has to come first, since the timing in OnProcess is measured from
 * the start time it stores.
 */
#include "actor/world/MonsterShots.h"

#include <cmath>
#include <string>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "engine/device/ActRes.h"
#include "platform/time/Clock.h"
#include "session/Session.h"

namespace {

const std::string kMonsterFolder = "\xB8\xF3\xBD\xBA\xC5\xCD\\";

// Frames of 24 ms since the start.
float FramesSince(std::uint32_t start) { return static_cast<float>(NowMs() - start) / 24.0f; }

// The .spr and .act files share one base name, so both are set together and the motions read from
// the action file belong to the sprite shown.
void SetSprite(CRenderObject& object, const char* name) {
    object.SetSprRes((kMonsterFolder + name + ".spr").c_str());
    object.SetActRes((kMonsterFolder + name + ".act").c_str());
}

// The actor an id names (the user's own character too), or null.
const CGameActor* FindTarget(std::uint32_t id) {
    // The user's own character is taken from the host's player; without a player the id goes
    // through the ordinary actor lookup.
    if (id == static_cast<std::uint32_t>(g_session.m_userActorId) && ActorHost().GetPlayer())
        return ActorHost().GetPlayer();
    return ActorHost().FindActor(id);
}

// A flight of 40 units or more takes 8 frames, 192 ms, whatever its length.
constexpr float kFlightFrames = 8.0f;
// Below this distance the flight time is cut so that the bullet keeps 40 / 8 = 5 units a frame.
constexpr float kNearDistance = 40.0f;

}  // namespace

// Job 0 has no case of its own, so the default sprite is in place until a message names the real
// job.
CMonsterAttackSprite::CMonsterAttackSprite() { SetSprite(*this, SpriteName(0)); }

const char* CMonsterAttackSprite::SpriteName(int job) {
    switch (job) {
    case 1068: return "hydra_atk";
    case 1704: case 1709: return "nyx_odium_ef";
    case 1781: return "drosera_bullet";
    case 1884: case 1886: return "WILLOWMAID_BULLET";
    case 1957: case 1958: case 1959: case 1960: case 1961: return "DESECRANT_BULLET";
    case 1988: return "NEPENTHES_BULLET";
    default: return "mandragora_atk";
    }
}

// Places the sprite on the target once, at the moment of the message; OnProcess does not follow
// the target afterwards. The delay is read through the pointer during this call, and a null
// pointer leaves m_startDelay as it was.
std::intptr_t CMonsterAttackSprite::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                            std::intptr_t v3) {
    (void)sender;
    if (message != AM_SET_TARGET_POS) return 0;
    const int job = static_cast<int>(v3);
    SetSprite(*this, SpriteName(job));
    GetTargetPos(static_cast<std::uint32_t>(v1), m_pos);
    m_visible = 1;
    m_motionStartTime = NowMs();
    const CActRes* act = GetActRes();
    // Frames per motion: fixed at 2 for job 1068, otherwise the delay of action 0 from the action
    // file, or 1 without that file.
    m_motionDelay = job == 1068 ? 2.0f : act ? act->GetDelay(0) : 1.0f;
    if (const auto* delay = reinterpret_cast<const float*>(v2)) m_startDelay = *delay;
    return 0;
}

bool CMonsterAttackSprite::OnProcess() {
    const float t = FramesSince(m_motionStartTime);
    // The clock runs from the message, so the sprite stays hidden but alive until the delay has
    // passed.
    if (t < m_startDelay) {
        m_visible = 0;
        return true;
    }
    m_visible = 1;
    // The finished flag takes effect one call late, so the last motion set below is still there to
    // be drawn before the object goes.
    if (m_motionFinished) return false;
    const CActRes* act = GetActRes();
    const int count = act ? act->GetMotionCount(m_action) : 0;
    // Without motions or with a delay of zero there is nothing to play, and the division below
    // would fail.
    if (count <= 0 || m_motionDelay <= 0.0f) {
        m_motionFinished = 1;
        return true;
    }
    // With a start delay of 10, a motion delay of 2 and t = 15, the step is 5 / 2, cut to 2.
    const int step = static_cast<int>((t - m_startDelay) / m_motionDelay);
    if (step >= count) {
        m_motionFinished = 1;
        m_motion = count - 1;
    } else {
        m_motion = step % count;
    }
    return true;
}

CMonsterBullet::CMonsterBullet() : m_origin(m_pos) {
    m_actionBase = 0;
    m_motion = 0;
}

const char* CMonsterBullet::SpriteName(int job) {
    switch (job) {
    case 1410: case 1550: return "PEACH_TREE_BULLET";
    case 1412: case 1531: return "GINSENG_BULLET";
    case 1495: return "ROCK_SLINGER_BULLET";
    case 1498: return "TIMBER_SLINGER_BULLET";
    case 1500: case 1555: return "PARASITE_BULLET";
    case 1664: return "CANON_BULLET";
    case 1665: return "CANON_BULLET_1";
    case 1666: return "CANON_BULLET_2";
    case 1667: return "CANON_BULLET_3";
    case 1688: case 2021: return "LADY_TAMSIN_BULLET";
    case 1865: return "RAGGED_ZOMBIE_BULLET";
    default: return "skel_archer_arrow";
    }
}

float CMonsterBullet::Frames() const { return FramesSince(m_motionStartTime); }

// Stores the start, the target and the delay; the velocity is left to the first OnProcess call
// after the delay. With AM_SET_TARGET_POS the target is an actor id, with AM_SET_NUMBER a fixed
// position and the default sprite. A null source or another message changes nothing.
void CMonsterBullet::Launch(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t v3,
                            int job) {
    (void)sender;
    if (message != AM_SET_TARGET_POS && message != AM_SET_NUMBER) return;
    const auto* source = reinterpret_cast<const C3dVector*>(v1);
    if (!source) return;
    m_speedScale = 1.0f;
    m_pos = *source;
    // Smaller y is higher, so the bullet starts 10 units above the given point.
    m_pos.y -= 10.0f;
    m_origin = m_pos;
    m_visible = 0;
    if (message == AM_SET_TARGET_POS) {
        SetSprite(*this, SpriteName(job));
        m_targetId = static_cast<std::int32_t>(v2);
        // Kept as the place to aim at if the actor can no longer be found when the delay ends.
        GetTargetPos(static_cast<std::uint32_t>(v2), m_targetPos);
    } else {
        SetSprite(*this, SpriteName(0));
        // An id of 0 tells OnProcess to use the stored position without looking for an actor.
        m_targetId = 0;
        if (const auto* target = reinterpret_cast<const C3dVector*>(v2)) {
            m_targetPos = *target;
            m_targetPos.y -= 10.0f;
        }
    }
    m_motionStartTime = NowMs();
    if (const auto* delay = reinterpret_cast<const float*>(v3)) m_delay = *delay;
}

bool CMonsterBullet::OnProcess() {
    const float t = Frames();
    if (t < m_delay) return true;
    // m_visible doubles as the mark that the flight has begun, so this block runs once per launch
    // and the course stays fixed even if the target moves on.
    if (!m_visible) {
        m_visible = 1;
        C3dVector target = m_targetPos;
        if (m_targetId != 0)
            if (const CGameActor* actor = FindTarget(static_cast<std::uint32_t>(m_targetId))) target = actor->m_pos;
        target.y -= 10.0f;
        const float dx = target.x - m_pos.x, dy = target.y - m_pos.y, dz = target.z - m_pos.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Already there: nothing to fly (and no scale to divide by).
        if (distance <= 0.0f) return false;
        m_velocity = C3dVector{dx / kFlightFrames, dy / kFlightFrames, dz / kFlightFrames};
        if (distance < kNearDistance) {
            // At a distance of 20 the scale is 2: the speed rises from 2.5 to 5 units a frame, and
            // the flight ends after 8 / 2 = 4 frames.
            m_speedScale = kNearDistance / distance;
            m_velocity = C3dVector{m_velocity.x * m_speedScale, m_velocity.y * m_speedScale, m_velocity.z * m_speedScale};
        }
        FaceTo(target.x, target.z);
    }
    m_action = m_actionBase;
    // The first motion is held for 8 calls in flight; after that each call moves one motion on,
    // stopping at the last instead of looping.
    if (++m_ticks > 8) {
        const CActRes* act = GetActRes();
        const int count = act ? act->GetMotionCount(m_action) : 1;
        if (m_motion < count - 1) ++m_motion;
    }
    m_rotation = GetScreenAngle(m_angle);
    const float flown = t - m_delay;
    // Computed from the origin and the time flown, not added up call by call, so uneven frame
    // times do not bend or shorten the path.
    m_pos = C3dVector{m_origin.x + flown * m_velocity.x, m_origin.y + flown * m_velocity.y,
                      m_origin.z + flown * m_velocity.z};
    return flown <= kFlightFrames / m_speedScale;
}
