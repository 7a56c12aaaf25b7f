/*
 * Runs short-lived objects whose look depends on the time since their start, in frames of 24 ms.
 * OnProcess recomputes motion, colour, height or zoom from that time and returns false when the
 * object is over. The effect sprite and the digit take their place and start time from
 * AM_SET_TARGET_POS, while the fading copy starts its clock when it is constructed.
 */
#include "actor/world/OneShotObjects.h"

#include "engine/device/ActRes.h"
#include "platform/time/Clock.h"
#include "session/tables/PathWords.h"

namespace {

constexpr char kEffectSpr[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC0\xCC\xC6\xD1\xC6\xAE.spr";
constexpr char kEffectAct[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC0\xCC\xC6\xD1\xC6\xAE.act";

// Animation frames since the start, as a real number.
float Frames(std::uint32_t start) { return static_cast<float>(NowMs() - start) / 24.0f; }

}  // namespace

COneShotSprite::COneShotSprite() {
    SetSprRes(kEffectSpr);
    SetActRes(kEffectAct);
    m_actionBase = 0;
}

bool COneShotSprite::OnProcess() {
    m_action = m_actionBase;
    const CActRes* act = GetActRes();
    const int count = act ? act->GetMotionCount(m_action) : 0;
    // An action without motions (or a missing file) has no pass to play.
    if (count <= 0 || m_motionDelay <= 0.0f) return false;
    // Motions played so far. With a motion delay of 4 and 5 motions the pass ends after 20 frames,
    // 480 ms.
    const float steps = Frames(m_motionStartTime) / m_motionDelay;
    // The remainder keeps the index valid on the call that ends the pass, when steps has already
    // reached count.
    m_motion = static_cast<int>(steps) % count;
    PlayMotionSounds();
    return steps / static_cast<float>(count) < 1.0f;
}

std::intptr_t COneShotSprite::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                      std::intptr_t v3) {
    (void)sender, (void)v2;
    if (message != AM_SET_TARGET_POS) return 0;
    if (const auto* at = reinterpret_cast<const C3dVector*>(v1)) m_pos = *at;
    m_visible = 1;
    m_color = v3 ? 0xFFFF0000u : 0xFFFFFFFFu;
    m_motionStartTime = NowMs();
    return 0;
}

// The clock starts here because SendMsg ignores its messages; the creator fills in the sprite,
// action and place.
CFadingObject::CFadingObject() {
    m_visible = 1;
    m_isDead = 1;
    m_motionStartTime = NowMs();
}

bool CFadingObject::OnProcess() {
    // The screen direction is worked out on each call, so the frozen frame still fits when the
    // view turns.
    m_action = m_actionBase + GetScreenDir(m_angle);
    const CActRes* act = GetActRes();
    const int count = act ? act->GetMotionCount(m_action) : 0;
    m_motion = count > 0 ? count - 1 : 0;
    const float t = Frames(m_motionStartTime);
    // Tested before the colour is set, so alpha stays between 255 and 1 and cannot go below zero.
    if (t >= 255.0f) return false;
    SetColor(255 - static_cast<int>(t), -1, -1, -1);
    return true;
}

CDamageNumber::CDamageNumber() {
    SetSprRes(pathwords::kNumberSpr);
    SetActRes(pathwords::kNumberAct);
    m_actionBase = 0;
    m_isCursor = 1;
}

bool CDamageNumber::OnProcess() {
    m_action = m_actionBase;
    const float t = Frames(m_motionStartTime);
    // At the limit of 120 frames alpha is 255 - 240 = 15, so the digit vanishes just before it is
    // fully transparent.
    if (t > 120.0f) return false;
    m_pos.y = m_startY - 0.18f * t;
    SetColor(255 - static_cast<int>(2.0f * t), -1, -1, -1);
    // From 5 the zoom reaches its floor of 1 after about 17 frames, 400 ms; the digit then keeps
    // that size while it rises.
    m_zoom = m_startZoom - 0.24f * t;
    if (m_zoom < 1.0f) m_zoom = 1.0f;
    return true;
}

std::intptr_t CDamageNumber::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                     std::intptr_t v3) {
    (void)sender;
    if (message != AM_SET_TARGET_POS) return 0;
    if (const auto* at = reinterpret_cast<const C3dVector*>(v1)) m_pos = *at;
    m_pos.y -= 12.0f;
    // OnProcess measures the rise from this height, so it must be taken after the shift of 12
    // units.
    m_startY = m_pos.y;
    m_visible = 1;
    const int digit = static_cast<int>(v2);
    // The digit is used directly as the motion index, so a value outside 0 to 9 must not get
    // through.
    m_motion = digit >= 0 && digit <= 9 ? digit : 0;
    m_offsetX = static_cast<int>(v3);
    m_zoom = m_startZoom = 5.0f;
    m_motionStartTime = NowMs();
    return 0;
}
