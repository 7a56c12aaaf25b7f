/*
 * Drives the sprites tied to an actor by a kind number that picks their placement, motion and end.
 * AM_SET_KIND must come first, since AM_SET_TARGET_POS, AM_SET_NUMBER and AM_ATTACH branch on the
 * kind it stores. The start messages set the position and the clock, and AM_ATTACH keeps the owner
 * pointer until AM_OWNER_DELETED clears it. From then on OnProcess first lets Follow place the
 * sprite by its owner, then lets Step animate, fade or move it, and a false result ends the
 * sprite.
 */
#include "actor/world/AttachedSprite.h"

#include <cmath>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "engine/device/ActRes.h"
#include "engine/math/Trig.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/tables/PathWords.h"

namespace {

// Decides which kinds AM_SET_NUMBER may handle, and keeps these kinds from playing motion sounds
// in OnProcess. Kinds 15 and 17 count here although AM_SET_NUMBER turns them away.
bool IsDigitKind(int kind) { return (kind >= 13 && kind <= 17) || kind == 21 || kind == 22 || kind == 114; }
// Kinds that keep running when their owner goes.
bool OutlivesOwner(int kind) { return kind == 6 || (kind >= 13 && kind <= 17) || kind == 21 || kind == 22 || kind == 25; }

// Several requests share one kind and differ only in their files: 14, 23, 24 and 32 to 34 are all
// kind 18. The names are raw bytes, and a literal is split before a digit because a hex escape
// would otherwise swallow that digit.
constexpr AttachedSpriteRequest kRequests[] = {
    {0, "\xC0\xCC\xC6\xD1\xC6\xAE\\mvp.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\mvp.act", 0, 2},
    {1, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9.act", 0, 3},
    {2, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 8, 4},
    {3, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xF3\xC0\xBD\xB6\xAF.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xF3\xC0\xBD\xB6\xAF.act", 0, 5},
    {4, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xF3\xC0\xBD\xB6\xAF.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xF3\xC0\xBD\xB6\xAF.act", 1, 6},
    {5, "\xC0\xCC\xC6\xD1\xC6\xAE\\smoke.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\smoke.act", 0, 6},
    {6, "\xC0\xCC\xC6\xD1\xC6\xAE\\Status-curse.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\Status-curse.act", 0, 7},
    {7, "\xC0\xCC\xC6\xD1\xC6\xAE\\Status-sleep.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\Status-sleep.act", 0, 8},
    {8, "\xC0\xCC\xC6\xD1\xC6\xAE\\Status-stun.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\Status-stun.act", 0, 9},
    {9, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 10, 10},
    {10, "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 1, 11},
    {11, "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 2, 12},
    {12, "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 2, 15},
    {13, "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 3, 17},
    {14, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5.act", 0, 18},
    {16, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "1.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "1.act", 0, 3},
    {17, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "2.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "2.act", 0, 3},
    {18, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "3.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "3.act", 0, 3},
    {19, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "4.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "4.act", 0, 3},
    {20, "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 1, 24},
    {21, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBD\xB4\xB3\xEB\xBC\xD5\xBC\xF6\xB7\xB9.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBD\xB4\xB3\xEB\xBC\xD5\xBC\xF6\xB7\xB9.act", 0, 3},
    {22, "\xC0\xCC\xC6\xD1\xC6\xAE\\bluemsg.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 2, 25},
    {23, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5" "2.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5" "2.act", 0, 18},
    {24, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xB8\xC5.act", 0, 18},
    {25, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xBC\xD5\xBC\xF6\xB7\xB9.act", 0, 3},
    {26, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "1.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xBC\xD5\xBC\xF6\xB7\xB9" "1.act", 0, 3},
    {27, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "2.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xBC\xD5\xBC\xF6\xB7\xB9" "2.act", 0, 3},
    {28, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "3.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xBC\xD5\xBC\xF6\xB7\xB9" "3.act", 0, 3},
    {29, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "4.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xBC\xD5\xBC\xF6\xB7\xB9" "4.act", 0, 3},
    {30, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBD\xB4\xB3\xEB\xBC\xD5\xBC\xF6\xB7\xB9.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xBD\xB4\xB3\xEB\xBC\xD5\xBC\xF6\xB7\xB9.act", 0, 3},
    {31, "cursors.spr", "cursors.act", 10, 26},
    {32, "\xB8\xF3\xBD\xBA\xC5\xCD\\fiend_spore.spr", "\xB8\xF3\xBD\xBA\xC5\xCD\\fiend_spore.act", 0, 18},
    {33, "\xB8\xF3\xBD\xBA\xC5\xCD\\explosion.spr", "\xB8\xF3\xBD\xBA\xC5\xCD\\explosion.act", 0, 18},
    {34, "\xB8\xF3\xBD\xBA\xC5\xCD\\ghoulkin.spr", "\xB8\xF3\xBD\xBA\xC5\xCD\\ghoulkin.act", 0, 18},
    {35, "\xB8\xF3\xBD\xBA\xC5\xCD\\\xBF\xF6\xB1\xD7.spr", "\xB8\xF3\xBD\xBA\xC5\xCD\\\xBF\xF6\xB1\xD7.act", 0, 27},
    {36, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 80, 28},
    {37, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 81, 28},
    {38, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 82, 29},
    {39, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 83, 29},
    {40, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 84, 30},
    {41, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 85, 30},
    {42, "\xB8\xF3\xBD\xBA\xC5\xCD\\\xBF\xF6\xB1\xD7.spr", "\xB8\xF3\xBD\xBA\xC5\xCD\\\xBA\xA3\xC0\xCC\xBA\xF1\xBF\xF6\xB1\xD7.act", 0, 31},
};
// Kind 0 plays its motions once and then ends, so an unknown request leaves nothing lasting
// behind.
constexpr AttachedSpriteRequest kPlainBalloon = {-1, "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr",
                                                 "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 0, 0};

// Mode message: the user's emotion balloon has ended.
constexpr int kMmEmotionEnded = 33;

}  // namespace

// Returns a reference to constant static data, so callers may keep it. Request 15 has no row and
// therefore gets the plain balloon.
const AttachedSpriteRequest& GetAttachedSpriteRequest(int request) {
    for (const AttachedSpriteRequest& r : kRequests)
        if (r.request == request) return r;
    return kPlainBalloon;
}

// Defaults for kinds that AM_SET_KIND doesn't adjust. That message and Start may replace the flag
// and the depth bias later.
CAttachedSprite::CAttachedSprite() {
    m_actionBase = 0;
    m_motion = 0;
    m_isCursor = 1;
    m_depthBias = -1;
}

CAttachedSprite::~CAttachedSprite() {
    // AM_OWNER_DELETED clears the pointer first, so an owner that has gone is not messaged here.
    if (m_owner) m_owner->SendMsg(this, AM_DETACH, 0, 0, 0);
}

// Keeps the fraction: 36 ms after the start gives 1.5.
float CAttachedSprite::Frames() const { return static_cast<float>(NowMs() - m_motionStartTime) / 24.0f; }

// Without an action resource the count is 1, so the modulo in Loop still has a nonzero divisor.
int CAttachedSprite::MotionCount() const {
    const CActRes* act = GetActRes();
    return act ? act->GetMotionCount(m_action) : 1;
}

// With a delay of 4 and 6 motions, t = 30 gives 7 whole steps and so motion 1.
void CAttachedSprite::Loop(float t) {
    m_motion = static_cast<int>(t / m_motionDelay) % MotionCount();
}

// A null position keeps the present one, and null names keep the resources already set. The clock
// restarts here, so every age that Step works with counts from this call.
void CAttachedSprite::Start(const C3dVector* at, const char* const* names, int action) {
    m_visible = 1;
    m_motionStartTime = NowMs();
    if (names) {
        SetSprRes(names[0]);
        SetActRes(names[1]);
    }
    // 1000 is a marker and not a real action: it shows action 10 in red and sets state 10000.
    // Follow then puts the balloon 10 above the owner instead of 20, and Step holds kind 1 on
    // motion 15 without ending it.
    if (action == 1000) {
        SetAction(10, 4, 0);
        m_state = 10000;
        m_color = 0xFFFF0000;
    } else {
        SetAction(action, 4, 1);
    }
    const C3dVector p = at ? *at : m_pos;
    // Smaller y is higher. m_startY must be set together with the position, because Step works out
    // later heights from it and not from the current y.
    const auto rise = [this, &p](float by) {
        m_pos = p;
        m_pos.y = p.y - by;
        m_startY = m_pos.y;
    };
    switch (m_kind) {
    // These kinds ignore the given position; AM_ATTACH places them beside the owner.
    case 3:
    case 27:
    case 31: break;
    case 6: m_pos = p; break;
    // Kinds 11 and 12 stay hidden; their work is the regular pulse that Step sends to the owner.
    case 11:
    case 12:
        m_motion = 1;
        m_visible = 0;
        break;
    case 13:
        rise(12.0f);
        m_startX = p.x;
        m_motion = 0;
        m_zoom = m_shadowZoom = 5.0f;
        m_depthBias = -5;
        break;
    // For kind 15 the start zoom of 3 is what StepDigit shrinks from, down to 1.
    case 15:
    case 25:
        rise(12.0f);
        m_motion = 1;
        m_zoom = m_startZoom = 3.0f;
        m_depthBias = -5;
        m_color = 0xFFAAAAAA;
        break;
    case 19:
        rise(12.0f);
        m_motion = 0;
        m_depthBias = -5;
        break;
    case 24:
        rise(2.0f);
        m_motion = 0;
        m_zoom = m_shadowZoom = 1.0f;
        m_depthBias = -5;
        break;
    default:
        m_pos = p;
        m_pos.y = p.y - 20.0f;
        break;
    }
}

std::intptr_t CAttachedSprite::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                       std::intptr_t v3) {
    switch (message) {
    // v1 is the owner's actor id, kept apart from the m_owner pointer that AM_ATTACH sets. Step
    // compares the id with the user's own when a kind 1 balloon ends.
    case AM_SET_KIND:
        m_kind = static_cast<int>(v2);
        m_ownerId = static_cast<int>(v1);
        switch (m_kind) {
        // The followers that walk on the ground get a shadow, twice as large for kind 27.
        case 3:
        case 31:
        case 27:
            m_hasShadow = 1;
            m_isCursor = 0;
            m_depthBias = 0;
            m_shadowZoom = m_kind == 27 ? 2.0f : 1.0f;
            break;
        case 4: SetColor(127, 255, 0, 0); break;
        // The bias of 5 holds only until Follow runs with an owner, which then picks -3 or 3 from
        // the facing.
        case 7:
            SetColor(127, -1, -1, -1);
            m_isCursor = 0;
            m_depthBias = 5;
            break;
        case 5:
        case 6:
            m_isCursor = 0;
            m_depthBias = 5;
            break;
        case 18:
            m_isCursor = 0;
            m_depthBias = 0;
            break;
        default: break;
        }
        return 0;
    case AM_SET_TARGET_POS:
        Start(reinterpret_cast<const C3dVector*>(v1), reinterpret_cast<const char* const*>(v2), static_cast<int>(v3));
        return 0;
    case AM_SET_NUMBER: {
        // Kinds 15 and 17 keep the files and motion that Start gave them instead of turning into a
        // digit.
        if (!IsDigitKind(m_kind) || m_kind == 15 || m_kind == 17) return 0;
        SetSprRes(pathwords::kNumberSpr);
        SetActRes(pathwords::kNumberAct);
        m_actionBase = m_action = 0;
        if (const auto* at = reinterpret_cast<const C3dVector*>(v1)) m_pos = *at;
        // The lift is taken from the current position when v1 is null. Kind 22 starts higher than
        // the other digits.
        m_pos.y -= m_kind == 22 ? 27.0f : 12.0f;
        m_startY = m_pos.y;
        m_visible = 1;
        const int digit = static_cast<int>(v2);
        // One sprite shows one digit, and a value outside 0 to 9 shows motion 0. v3 becomes its x
        // offset.
        m_motion = digit >= 0 && digit <= 9 ? digit : 0;
        m_depthBias = -2;
        m_offsetX = m_digitOffset = static_cast<int>(v3);
        m_zoom = m_startZoom = 5.0f;
        m_motionStartTime = NowMs();
        if (m_kind == 13) m_startX = m_pos.x;
        return 0;
    }
    // Sends a follower toward a point in steps of a tenth of the gap. A target 50 away in x gives
    // steps of 5, and since kinds 27 and 31 take at most 8 of them, they stop about 40 along.
    // Other kinds, or a null point, fall through to the base class.
    case AM_USER_ACT_ONCE: {
        const auto* at = reinterpret_cast<const C3dVector*>(v1);
        if (!at || (m_kind != 18 && m_kind != 27 && m_kind != 31)) break;
        m_step = C3dVector{(at->x - m_pos.x) * 0.1f, (at->y - m_pos.y) * 0.1f, (at->z - m_pos.z) * 0.1f};
        m_flying = 1;
        if (m_kind == 18) m_idle = 0;
        else m_tickCount = 0;
        return 0;
    }
    case AM_ATTACH:
        // A sender that is not a CGameActor leaves the sprite without an owner.
        m_owner = dynamic_cast<CGameActor*>(sender);
        if (!m_owner) return 0;
        if (m_kind == 3 || m_kind == 18 || m_kind == 27 || m_kind == 31) {
            // Starts the follower 5 units from the owner on a side fixed by the owner's angle in
            // whole degrees: angle 0 adds 5 to z, angle 90 takes 5 from x.
            const int angle = static_cast<int>(m_owner->m_angle);
            m_pos.x = m_owner->m_pos.x - GetSinByDegree(angle) * 5.0f;
            m_pos.z = m_owner->m_pos.z + GetCosByDegree(angle) * 5.0f;
        } else if (m_kind == 6) {
            m_pos = m_owner->m_pos;
        }
        return 0;
    // Clearing the pointer stops Follow and the AM_DETACH of the destructor. Kinds that outlive
    // their owner finish their own timing where they are; the rest are marked to end.
    case AM_OWNER_DELETED:
        m_owner = nullptr;
        if (!OutlivesOwner(m_kind)) m_ending = 1;
        return 0;
    case AM_END: m_ending = 1; return 0;
    default: break;
    }
    return CEffectCarrier::SendMsg(sender, message, v1, v2, v3);
}

// Pulls the cart along as if on a rope of 5 units. At distance 8 the factor is 0.625, so it moves
// 3 units straight toward the owner and those 3 are added to m_walked. Motions come from the
// distance walked and not from the clock, so the cart stands still when the owner does.
void CAttachedSprite::FollowCart() {
    const CGameActor& o = *m_owner;
    // Uses the angle left by the FaceTo of the previous frame, as this frame's turn comes after
    // the move.
    m_action = m_actionBase + GetScreenDirEx(m_angle, true);
    const float d = GetDistance(o.m_pos.x, o.m_pos.z);
    if (d > 5.0f) {
        const float k = 5.0f / d;
        m_pos.x = o.m_pos.x + (m_pos.x - o.m_pos.x) * k;
        m_pos.z = o.m_pos.z + (m_pos.z - o.m_pos.z) * k;
        m_walked += d - 5.0f;
        m_motion = static_cast<int>(m_walked * 0.92f / m_motionDelay) % MotionCount();
    }
    FaceTo(o.m_pos.x, o.m_pos.z);
    m_pos.y = ActorHost().GetGroundHeight(m_pos.x, m_pos.z);
}

// Closes in at a speed set by the distance. While not idle it covers 4% of the gap per call until
// nearer than 25; after that it moves one unit per call beyond 12, 5% of the gap between 3 and 12,
// and rests within 3. AM_USER_ACT_ONCE is what clears m_idle.
void CAttachedSprite::FollowBird() {
    const CGameActor& o = *m_owner;
    m_action = m_actionBase + GetScreenDirEx(m_angle, true);
    const float d = GetDistance(o.m_pos.x, o.m_pos.z);
    const float oldX = m_pos.x, oldZ = m_pos.z;
    if (!m_idle && d < 25.0f) m_idle = 1;
    if (!m_idle) {
        m_pos.x += (o.m_pos.x - m_pos.x) * 0.04f;
        m_pos.z += (o.m_pos.z - m_pos.z) * 0.04f;
        m_motion = 8;
    } else if (d > 12.0f) {
        m_pos.x += (o.m_pos.x - m_pos.x) / d;
        m_pos.z += (o.m_pos.z - m_pos.z) / d;
    } else if (d > 3.0f) {
        m_pos.x += (o.m_pos.x - m_pos.x) * 0.05f;
        m_pos.z += (o.m_pos.z - m_pos.z) * 0.05f;
    }
    const float dx = m_pos.x - oldX, dz = m_pos.z - oldZ;
    m_walked += std::sqrt(dx * dx + dz * dz);
    FaceTo(o.m_pos.x, o.m_pos.z);
    // Height comes from the ground below the sprite, not from the owner's height.
    m_pos.y = ActorHost().GetGroundHeight(m_pos.x, m_pos.z) - 25.0f;
}

// Actions lie in blocks of 8 directions above m_actionBase: standing at 0, walking at 8, the run
// to a target at 16, and owner states 4 and 3 at 24 and 32.
void CAttachedSprite::FollowWolf() {
    const CGameActor& o = *m_owner;
    const int direction = GetScreenDirEx(m_angle, true);
    const float d = GetDistance(o.m_pos.x, o.m_pos.z);
    if (m_flying) {
        // The sprite keeps facing its owner even on the run, so the direction is turned by half a
        // circle: direction 6 becomes 2, which gives base + 18.
        m_action = m_actionBase + 16 + (direction + 4) % 8;
    } else if (d > 15.0f) {
        m_action = m_actionBase + 8 + direction;
        // Closes at most 0.7 per call. From 20 it comes to 19.3; from 15.5 it would reach 14.8, so
        // it settles at 14.9, just inside the limit, and doesn't walk again until the owner moves
        // off.
        const float keep = d - 0.7f > 15.0f ? d - 0.7f : 14.9f;
        const float k = keep / d;
        m_pos.x = o.m_pos.x + (m_pos.x - o.m_pos.x) * k;
        m_pos.z = o.m_pos.z + (m_pos.z - o.m_pos.z) * k;
        m_walked += d - keep;
        if (o.m_state == 0 && d < 16.0f) m_action = m_actionBase + direction;
    } else if (o.m_state == 4) {
        m_action = m_actionBase + direction + 24;
    } else if (o.m_state == 3) {
        m_action = m_actionBase + direction + 32;
    } else if (o.m_state == 0 || d <= 14.0f) {
        // Between 14 and 15, with the owner in a state other than 0, 3 or 4, no branch sets the
        // action. The last one stays, which keeps the sprite from flickering between walking and
        // standing.
        m_action = m_actionBase + direction;
    }
    FaceTo(o.m_pos.x, o.m_pos.z);
    m_pos.y = ActorHost().GetGroundHeight(m_pos.x, m_pos.z);
}

void CAttachedSprite::Follow() {
    // The FollowCart, FollowBird and FollowWolf methods use m_owner unchecked and rely on this
    // test.
    if (!m_owner) return;
    const C3dVector& o = m_owner->m_pos;
    switch (m_kind) {
    case 1:
    case 2:
    case 8:
    case 9:
    case 10:
        m_pos = o;
        m_pos.y = o.y - (m_state == 10000 ? 10.0f : 20.0f);
        break;
    case 3: FollowCart(); break;
    case 4:
    case 11:
        m_pos = o;
        m_pos.y = o.y - 15.0f;
        break;
    case 5: m_pos = o; break;
    case 7: {
        m_pos = o;
        m_pos.y = o.y - 15.0f;
        m_angle = m_owner->m_angle;
        const int direction = GetScreenDir(m_angle);
        m_action = m_actionBase + direction;
        // Directions 6, 7, 0 and 1 get one sign and 2 to 5 the other, so the sprite changes sides
        // in the draw order as the owner turns.
        m_depthBias = direction <= 1 || direction >= 6 ? -3 : 3;
        break;
    }
    case 12:
    case 26:
        m_pos = o;
        m_pos.y = o.y - 20.0f;
        break;
    case 18:
        // On a flight StepBird moves the sprite itself; following at the same time would drag it
        // back.
        if (!m_flying) FollowBird();
        break;
    case 27:
    case 31: FollowWolf(); break;
    case 28:
    case 29:
    case 30:
        m_pos = o;
        m_pos.y = o.y - (m_state == 10000 ? 10.0f : 20.0f);
        m_pos.x = o.x - 3.0f;
        break;
    // m_step serves these kinds as the anchor on the ground plane that StepDigit adds its drift
    // to. It keeps the last position once the owner is gone. Height is left to Step.
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 21:
    case 22:
    case 24:
    case 25:
        m_pos.x = m_step.x = o.x;
        m_pos.z = m_step.z = o.z;
        break;
    case 114:
        m_pos.x = o.x;
        m_pos.z = o.z;
        break;
    default: break;
    }
}

// Throws a digit in an arc away from its anchor while it shrinks and fades over 70 frames, about
// 1.7 seconds.
bool CAttachedSprite::StepDigit(float t, float zoomRate, float zoomFloor) {
    // The direction is chosen once from the owner's angle, with zero meaning not yet chosen, so
    // later turns of the owner don't bend the path.
    if (m_velocity.x == 0.0f && m_velocity.z == 0.0f && m_owner) {
        const float a = m_owner->m_angle;
        const float vx = a < 180.0f ? -0.8f : 0.8f;
        const float vz = (a < 90.0f || a >= 270.0f) ? 0.8f : -0.8f;
        m_velocity.x = vx;
        m_velocity.z = vz;
    }
    m_pos.x = 3.0f * m_velocity.x + (t / 3.0f) * m_velocity.x + m_step.x;
    m_pos.z = 3.0f * m_velocity.z + (t / 3.0f) * m_velocity.z + m_step.z;
    // The arc starts 8 below m_startY, peaks 30 higher at t = 30 and is back at its starting
    // height at t = 60. The small y term counts from the second call on.
    m_pos.y = m_startY + 8.0f - (2.0f - t / 30.0f) * t + m_velocity.y;
    m_velocity.y = 4.0f / 3.0f;
    const float zoom = m_startZoom - zoomRate * t;
    m_zoom = zoom > zoomFloor ? zoom : zoomFloor;
    // Alpha is down to 12 at t = 70, when the digit ends. The clamp covers a late call, as it
    // would drop below zero after about 73 frames.
    const int alpha = static_cast<int>(250.0f - 3.4f * t);
    SetColor(alpha < 0 ? 0 : alpha, -1, -1, -1);
    return t < 70.0f;
}

// Animates the sprite at rest, or flies it to the target and up again. It counts calls in
// m_tickCount and not time.
bool CAttachedSprite::StepBird() {
    if (!m_flying || !m_owner) {
        const int count = MotionCount();
        // While idle the motion advances once every count calls, so with 8 motions each one lasts
        // 8 calls.
        if (count > 0 && m_tickCount % count == 0) {
            if (m_idle) ++m_motion;
            m_tickCount = 0;
        }
        if (m_motion >= count) m_motion = 0;
    } else {
        FaceTo(m_owner->m_pos.x, m_owner->m_pos.z);
        // Turns away from the owner, as it is flying out to the target, and wraps the angle back
        // into 0 to 360.
        m_angle -= 180.0f;
        if (m_angle < 0.0f) m_angle += 360.0f;
        m_action = GetScreenDirEx(m_angle, true) + 8;
        m_pos.x += m_step.x;
        m_pos.z += m_step.z;
        // The height changes up to tick 10, stays level until tick 25 and then changes the other
        // way.
        if (m_tickCount <= 10 || m_tickCount >= 25) m_pos.y += m_step.y;
        // m_ending also marks that the way back has begun, so the step is reversed only once: a y
        // step of 2 becomes -3.8.
        if (m_tickCount > 24 && !m_ending) {
            m_ending = 1;
            m_step.y *= -1.9f;
        }
        m_motion = 0;
    }
    ++m_tickCount;
    return true;
}

// t is the age in 24 ms frames. Kinds that return true throughout last until AM_END, or until
// their owner goes.
bool CAttachedSprite::Step(float t) {
    const int count = MotionCount();
    switch (m_kind) {
    case 0:
    case 1:
    case 2:
    case 17:
        if (m_kind == 1 && m_state == 10000) {
            m_motion = 15;
            SetColor(255, 250, 80, 80);
            return true;
        }
        Loop(t);
        // Plays through once: 6 motions with a delay of 4 end at t = 24, or 576 ms.
        if (t / m_motionDelay >= static_cast<float>(count)) {
            if (m_kind == 1 && m_ownerId == g_session.m_userActorId) ActorHost().SendModeMsg(kMmEmotionEnded, 0, 0, 0);
            return false;
        }
        return true;
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 26:
    case 28:
    case 29:
    case 30: Loop(t); return true;
    case 6: Loop(t); return t / m_motionDelay < static_cast<float>(count);
    case 11:
    case 12:
        // Tests the whole frame number, so the pulse goes out on calls that fall in frames 0, 34,
        // 68 and so on, about 0.8 seconds apart.
        if (m_owner && static_cast<int>(t) % 34 == 0) m_owner->SendMsg(this, AM_ATTACHED_PULSE, 0, 0, 0);
        return true;
    case 13: {
        m_action = m_actionBase;
        m_pos.y = m_startY - 0.54f * t;
        const int alpha = static_cast<int>(250.0f - 3.0f * t);
        SetColor(alpha < 0 ? 0 : alpha, -1, -1, -1);
        m_zoom = 1.0f;
        return t < 80.0f;
    }
    case 14:
    case 21: return StepDigit(t, 0.24f, 1.2f);
    case 15:
        // Stops looping once the last motion shows, so it stays on screen while the sprite flies.
        if (m_motion < count - 1) Loop(t);
        return StepDigit(t, 0.144f, 1.0f);
    case 16: return StepDigit(t, 0.24f, 1.3f);
    case 18: return StepBird();
    case 22: {
        m_pos.y = m_startY - 0.1f * t;
        // Full strength until t = 90, then 8 less per frame, leaving 10 at t = 120.
        const int alpha = t > 90.0f ? static_cast<int>(250.0f - (t - 90.0f) * 8.0f) : 250;
        SetColor(alpha < 0 ? 0 : alpha, -1, -1, -1);
        m_zoom += 0.18f * t;
        if (m_zoom > 3.0f) m_zoom = 3.0f;
        return t < 120.0f;
    }
    case 24:
        // The first call alone plays the sound, placed relative to the player, or to the world
        // origin when there is none.
        if (m_tickCount++ == 0) {
            const CGameActor* player = ActorHost().GetPlayer();
            const C3dVector l = player ? player->m_pos : C3dVector{};
            ActorHost().PlayWave("effect\\kyrie_guard.wav", C3dVector{m_pos.x - l.x, m_pos.y - l.y, m_pos.z - l.z});
        }
        if (m_motion < count - 1) ++m_motion;
        SetColor(250, -1, -1, -1);
        m_zoom = m_startZoom = 1.2f;
        return t < 10.0f;
    case 25: {
        m_motion = 0;
        m_pos.y = m_startY - 0.1f * t - 15.0f;
        const float v = t > 90.0f ? (t - 90.0f) * 8.0f : 0.0f;
        // The fade would pass zero after t = 116, hence the test before the subtraction.
        const int alpha = v > 210.0f ? 0 : static_cast<int>(210.0f - v);
        SetColor(alpha, 150, 150, 255);
        m_zoom += 0.15f * t;
        if (m_zoom > 2.0f) m_zoom = 2.0f;
        return t < 120.0f;
    }
    case 27:
    case 31:
        Loop(t);
        if (m_flying) {
            // The run ends on the last motion, after which FollowWolf brings the sprite back.
            // AM_USER_ACT_ONCE doesn't restart the clock, so the run may begin in the middle of
            // the loop and take fewer than 8 steps.
            if (m_motion >= count - 1) m_flying = 0;
            if (m_tickCount < 8) {
                m_pos.x += m_step.x;
                m_pos.z += m_step.z;
            }
        }
        ++m_tickCount;
        return true;
    case 114: {
        m_action = m_actionBase;
        m_pos.y = m_startY - 0.18f * t;
        const int alpha = static_cast<int>(250.0f - 2.0f * t);
        SetColor(alpha < 0 ? 0 : alpha, -1, -1, -1);
        const float zoom = m_startZoom - 0.24f * t;
        m_zoom = zoom > 1.0f ? zoom : 1.0f;
        return t < 120.0f;
    }
    default: return true;
    }
}

bool CAttachedSprite::OnProcess() {
    if (m_ending) {
        // A kind 18 sprite in flight is on its way back here, not finished. After tick 35 both
        // flags are cleared and it follows its owner again.
        if (m_kind != 18 || !m_flying) return false;
        if (m_tickCount > 35) {
            m_flying = 0;
            m_ending = 0;
            return true;
        }
    }
    // Follow must run before Step, because StepDigit needs the anchor that Follow has just stored.
    Follow();
    if (!IsDigitKind(m_kind) && m_kind != 18 && m_kind != 25) PlayMotionSounds();
    return Step(Frames());
}
