/*
 * Animates the ground marker and times its hiding: SendMsg places it or starts the countdown, and
 * OnProcess picks the frame and counts down.
 */
#include "actor/WorldCursor.h"

#include "actor/ActorHost.h"
#include "engine/device/ActRes.h"
#include "platform/time/Clock.h"

CWorldCursor::CWorldCursor() {
    m_isCursor = 1;
    m_visible = 0;
    m_motionStartTime = NowMs();
    SetSprRes("cursors.spr");
    SetActRes("cursors.act");
    SetAction(3, 2, 0);
}

bool CWorldCursor::OnProcess() {
    m_action = m_actionBase;
    const int count = GetActRes() ? GetActRes()->GetMotionCount(m_action) : 1;
    // 240 ms with a delay of 2 is step 5, which is motion 1 of 4. Without an action resource the
    // count of 1 keeps motion 0.
    m_motion = static_cast<int>(static_cast<float>(NowMs() - m_motionStartTime) / 24.0f / m_motionDelay) % count;
    if (m_hideCountdown > 0 && --m_hideCountdown == 0) m_visible = 0;
    return true;
}

std::intptr_t CWorldCursor::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                    std::intptr_t v3) {
    (void)sender, (void)v3;
    if (message == AM_CURSOR_PLACE) {
        const auto* xz = reinterpret_cast<const float*>(v1);
        if (!xz) return 0;
        m_pos = {xz[0], ActorHost().GetGroundHeight(xz[0], xz[1]), xz[1]};
        m_visible = 1;
        // Cancels an earlier countdown, which would otherwise hide the newly placed marker.
        m_hideCountdown = 0;
        m_color = v2 ? 0xFFFF0000u : 0xFFFFFFFFu;
    } else if (message == AM_CURSOR_HIDE_AFTER) {
        // A count of 0 hides the marker at once.
        if (v1) m_hideCountdown = static_cast<std::int32_t>(v1);
        else m_visible = 0;
    }
    return 0;
}
