/*
 * Holds the state of one animated sprite and advances it with the millisecond clock. SetAction
 * picks an action and its pace, ProcessMotion then derives the facing and the motion from the time
 * since m_motionStartTime, and Render draws the result. While an override is on, it replaces that
 * timing with its own frame counter. PlayMotionSounds compares the motion with the one it last
 * saw, so it belongs after ProcessMotion. Positions of the player and other actors come from
 * ActorHost().
 */
#include "actor/RenderObject.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"

namespace {

// "인간족\몸통\여\아크비숍_여2.Act": the ACT whose motions state 45 counts.
constexpr char kState45Act[] =
    "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3_\xBF\xA9"
    "2.Act";

std::uint8_t ClampByte(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

C3dVector ListenerPos() {
    const CGameActor* player = ActorHost().GetPlayer();
    return player ? player->m_pos : C3dVector{};
}

}  // namespace

// Angle 0 points toward lower z and 90 toward higher x. atan2 gives -180 to 180, so a target at
// lower x comes out negative and is lifted by 360: from (0, 0) toward (-1, 0), about -90 becomes
// 270.
float AngleToPoint(float x1, float z1, float x2, float z2) {
    float angle = std::atan2(x2 - x1, -(z2 - z1)) * 180.0f / 3.141592f;
    if (angle >= 360.0f) angle -= 360.0f;
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

CRenderObject::CRenderObject() : m_hitTime(NowMs()) {
    const auto& names = g_session.m_jobNames;
    // The table may be short or have an empty slot; the object then starts without resources and
    // draws nothing until they are set.
    if (names.size() > 46 && names[46]) {
        char name[300];
        std::snprintf(name, sizeof name, "NPC\\%s.spr", names[46]);
        SetSprRes(name);
        std::snprintf(name, sizeof name, "NPC\\%s.act", names[46]);
        SetActRes(name);
    }
}

CRenderObject::~CRenderObject() = default;

void CRenderObject::Render(const C3dMatrix& view) {
    if (!m_visible) return;
    // The shadow is queued before the body and takes the same zoom.
    DrawShadow(view, m_zoom);
    DrawFrame(view, 0);
}

void CRenderObject::UpdateScreenRect(const SpriteScreenRect& rect, float screenX, float screenY) {
    (void)rect, (void)screenX, (void)screenY;
}

void CRenderObject::SetScreenPos(float x, float y) {
    m_screenX = static_cast<std::int32_t>(x);
    m_screenY = static_cast<std::int32_t>(y);
}

void CRenderObject::SetAction(int actionBase, int ignored, int playMode) {
    (void)ignored;
    float delay = 4.0f;
    if (const CActRes* act = GetActRes()) delay = act->GetDelay(actionBase);
    // A delay of 0 keeps the previous pace, raised to at least 1. The floor covers the unscaled
    // delay only: delay 4 with factor 0.5 gives 2, and delay 1 with factor 0.5 gives 0.5.
    if (delay > 0.0f) m_motionDelay = delay;
    if (m_motionDelay < 1.0f) m_motionDelay = 1.0f;
    if (delay * m_speedFactor > 0.0f) m_motionDelay = delay * m_speedFactor;
    // m_action holds the bare base until the next ProcessMotion adds the facing direction.
    m_actionBase = m_action = actionBase;
    m_motion = 0;
    m_playMode = playMode;
    m_motionFinished = 0;
    m_repeatLimit = 1.0f;
    // The speed factor serves one action only; set it again before each SetAction that needs it.
    m_speedFactor = 1.0f;
    m_ovRangeOn = m_ovSequenceOn = m_ovPingPongOn = 0;
}

CActRes* CRenderObject::MotionCountingAct() {
    if (m_state != 45) return GetActRes();
    // Loaded at first use and kept in the handle, so later calls in this state skip the lookup.
    if (!m_state45Act) m_state45Act = CResMgr::GetInstance()->Get(kState45Act);
    return m_state45Act.As<CActRes>();
}

void CRenderObject::ProcessMotion() {
    const int direction = GetScreenDir(m_angle);
    m_action = m_actionBase + direction;
    const std::uint32_t now = NowMs();
    // The unsigned difference stays right when the millisecond counter wraps around.
    const float t = static_cast<float>(now - m_motionStartTime) / 24.0f;
    const CActRes* act = MotionCountingAct();
    if (!act) {
        // Without its action file there is no motion to wait for: a motion
        // played once ends at once, so a state that waits for its end (an
        // attack, a pick-up) does not hold the actor for ever.
        if (m_playMode == 1 && !m_motionFrozen) m_motionFinished = 1;
        return;
    }
    if (m_ovSequenceOn) return StepSequenceOverride(direction, now);
    if (m_ovPingPongOn) return;
    if (m_ovRangeOn) return StepRangeOverride(direction, now);
    const int count = act->GetMotionCount(m_action);
    if (m_motionFinished || m_motionFrozen) {
        // Turning can select an action with fewer motions, so a held motion is pulled back into
        // range.
        if (m_motion >= count) m_motion = count - 1;
        return;
    }
    if (m_playMode != 0 && m_playMode != 1) return;
    // Passes counts motions elapsed. After 480 ms, t is 20, and with delay 4 that is 5 passes: a
    // loop of 4 motions shows motion 1, while a motion played once has run 1.25 times its length
    // and rests on motion 3.
    const float passes = t / m_motionDelay;
    m_motion = static_cast<int>(std::floor(passes)) % count;
    if (m_playMode == 1 && passes / static_cast<float>(count) >= 1.0f) {
        m_motion = count - 1;
        // A repeat limit of 2 holds the last motion for one more full length before the motion
        // counts as finished.
        if (passes / static_cast<float>(count) >= m_repeatLimit) m_motionFinished = 1;
    }
}

// Writes the base as well as the action, so the shown frame remains after the override ends. The
// reference names the caller's own on-flag, which lets both forms share the ending. True is
// returned even on the call that ends the override.
bool CRenderObject::ShowOverrideFrame(int direction, std::uint32_t now, int doneAction, int doneMotion,
                                      std::int32_t& on) {
    if (m_ovDone) {
        m_actionBase = doneAction;
        m_motion = doneMotion;
        if (m_ovEndTime == 0) {
            on = 0;
            m_playMode = 1;
        }
    } else {
        m_actionBase = m_ovAction;
        m_motion = m_ovMotion;
    }
    m_action = m_actionBase + direction;
    if (!m_ovTimed) return false;
    if (now >= m_ovEndTime) {
        on = 0;
        m_ovEndTime = 0;
        m_playMode = 1;
        m_motionFinished = 1;
    }
    return true;
}

// The frame is shown first and stepped afterwards, so a change appears on the next call. Tick 0
// counts as a step, which means the first frame lasts a single call and later ones
// m_ovTicksPerStep calls.
void CRenderObject::StepRangeOverride(int direction, std::uint32_t now) {
    if (!ShowOverrideFrame(direction, now, m_ovNextAction, m_ovNextMotion, m_ovRangeOn)) return;
    // A step count of 0 would divide by zero: every call is a step then.
    if (!m_ovDone && (m_ovTicksPerStep == 0 || m_ovTick % m_ovTicksPerStep == 0)) {
        // In a loop with next action 0, m_ovNextMotion serves as a flag for one step back. With
        // first 2 and last 4 the frames run 2, 3, 4, 3, 2, 3, 4.
        if (m_ovLoop && m_ovNextAction == 0 && m_ovNextMotion != 0) {
            m_ovNextMotion = 0;
            --m_ovMotion;
        } else {
            ++m_ovMotion;
        }
    }
    if (m_ovMotion > m_ovLast) {
        if (m_ovLoop) {
            if (m_ovNextAction == 0) {
                m_ovMotion = static_cast<std::uint8_t>(m_ovFirst + 1);
                m_ovNextMotion = 1;
                ++m_ovTick;
                return;
            }
            m_ovMotion = m_ovFirst;
        } else {
            m_ovMotion = m_ovLast;
            m_ovDone = 1;
        }
    }
    ++m_ovTick;
}

// Here m_ovFirst is the moving index into the five-entry tables, not a fixed start as in the range
// form. Entry 4 doubles as the frame shown once the sequence is done.
void CRenderObject::StepSequenceOverride(int direction, std::uint32_t now) {
    // Bounds the index before the tables are read, even when m_ovLast is larger than 4.
    if (m_ovFirst > 4) m_ovFirst = 4;
    m_ovAction = m_ovActions[m_ovFirst];
    m_ovMotion = m_ovMotions[m_ovFirst];
    if (!ShowOverrideFrame(direction, now, m_ovActions[4], m_ovMotions[4], m_ovSequenceOn)) return;
    if (!m_ovDone && (m_ovTicksPerStep == 0 || m_ovTick % m_ovTicksPerStep == 0)) ++m_ovFirst;
    if (m_ovFirst > m_ovLast) {
        if (m_ovLoop) {
            m_ovFirst = 0;
            ++m_ovTick;
            return;
        }
        m_ovFirst = m_ovLast;
        m_ovDone = 1;
    }
    ++m_ovTick;
}

void CRenderObject::PlayMotionSounds() {
    if (m_motion == m_soundMotion && m_actionBase == m_soundActionBase) return;
    const CActRes* act = GetActRes();
    // A new action counts from motion 0; the same action goes on from the last motion seen.
    int from = m_actionBase != m_soundActionBase ? 0 : m_soundMotion;
    if (act) {
        const C3dVector listener = ListenerPos();
        // Height is left out, so only the distance on the ground plane matters for the sound.
        const C3dVector offset{m_pos.x - listener.x, 0.0f, m_pos.z - listener.z};
        auto play = [&](int motion) {
            const char* name = act->GetEventName(act->GetMotion(m_action, motion).eventIndex);
            if (name && std::strstr(name, ".wav")) ActorHost().PlayWave(name, offset);
        };
        if (m_motion > from) {
            for (int i = from + 1; i <= m_motion; ++i) play(i);
        } else if (m_motion < from) {
            // The loop wrapped: going from motion 6 to 1 of 8 plays 7, then 0 and 1. Motions
            // skipped by a slow frame are therefore still heard.
            const int count = act->GetMotionCount(m_action);
            if (from > count - 1) from = count - 1;
            for (int i = from + 1; i < count; ++i) play(i);
            for (int i = 0; i <= m_motion; ++i) play(i);
        }
    }
    // Remembered even without an ACT, so one loaded later does not replay old motions.
    m_soundActionBase = m_actionBase;
    m_soundMotion = m_motion;
}

float CRenderObject::GetDistance(float x, float z) const {
    const float dx = x - m_pos.x, dz = z - m_pos.z;
    return std::sqrt(dx * dx + dz * dz);
}

float CRenderObject::GetDistance3D(float x, float y, float z) const {
    const float dx = x - m_pos.x, dy = y - m_pos.y, dz = z - m_pos.z;
    return std::sqrt(dx * dx + dz * dz + dy * dy);
}

void CRenderObject::FaceTo(float x, float z) { m_angle = AngleToPoint(m_pos.x, m_pos.z, x, z); }

void CRenderObject::SetColor(int alpha, int red, int green, int blue) {
    // Listed from the lowest byte up, so the index times 8 is the component's shift in ARGB.
    const int values[4] = {blue, green, red, alpha};
    for (int i = 0; i < 4; ++i) {
        if (values[i] == -1) continue;
        const int shift = 8 * i;
        // Values are cut to their low byte, not clamped: 256 becomes 0. The colour lock is not
        // consulted here.
        m_color = (m_color & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(values[i] & 0xFF) << shift);
    }
}

void CRenderObject::AddColor(int alpha, int red, int green, int blue) {
    if (m_colorLocked) return;
    const int values[4] = {blue, green, red, alpha};
    for (int i = 0; i < 4; ++i) {
        const int shift = 8 * i;
        // Here -1 is a real change of one step down. 200 + 100 stops at 255 and 20 - 50 at 0.
        const std::uint8_t v = ClampByte(GetColorByte(shift) + values[i]);
        m_color = (m_color & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(v) << shift);
    }
}

void CRenderObject::SetSprRes(const char* fileName) {
    // The old resource is released first, so pointers taken from GetSprRes must not be kept across
    // this call. A file of another type is dropped as well, leaving the handle empty.
    m_sprRes.Reset();
    m_sprRes = CResMgr::GetInstance()->Get(fileName);
    if (!m_sprRes.As<CSprRes>()) m_sprRes.Reset();
}

void CRenderObject::SetActRes(const char* fileName) {
    m_actRes.Reset();
    m_actRes = CResMgr::GetInstance()->Get(fileName);
    if (!m_actRes.As<CActRes>()) m_actRes.Reset();
}

CSprRes* CRenderObject::GetSprRes() const { return m_sprRes.As<CSprRes>(); }
CActRes* CRenderObject::GetActRes() const { return m_actRes.As<CActRes>(); }
const char* CRenderObject::GetSprName() const { return m_sprRes ? m_sprRes->GetName() : nullptr; }
const char* CRenderObject::GetActName() const { return m_actRes ? m_actRes->GetName() : nullptr; }

// Ignoring 0 and below keeps ProcessMotion's division by the delay valid.
void CRenderObject::SetMotionDelay(float delay) {
    if (delay > 0.0f) m_motionDelay = delay;
}

void CRenderObject::GetTargetPos(std::uint32_t actorId, C3dVector& out) const {
    const CGameActor* player = ActorHost().GetPlayer();
    const CGameActor* target = nullptr;
    if (player && actorId == static_cast<std::uint32_t>(g_session.m_userActorId)) target = player;
    else target = ActorHost().FindActor(actorId);
    if (target) {
        out = target->m_pos;
        return;
    }
    const C3dVector p = ListenerPos();
    // The far side of this object as seen from the player: ours at x 10 and the player at 4 give
    // 16.
    out = C3dVector{2.0f * m_pos.x - p.x, 2.0f * m_pos.y - p.y, 2.0f * m_pos.z - p.z};
}
