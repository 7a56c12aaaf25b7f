/*
 * Runs a sprite wheel whose speed depends on drawing: OnDraw advances m_tick, and Frame divides it
 * by m_speed. OnProcess asks for a redraw and decides when to close. The target has to arrive by
 * message before the click that sends it; a later message brings the stop frame.
 */
#include "wnd/social/UISlotMachineWnd.h"

#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "session/ModeMsgId.h"
#include "platform/time/Clock.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/SpriteMotion.h"
#include "wnd/item/ItemWndSupport.h"

namespace {

constexpr char kSprite[] = "SlotMachine.spr";
constexpr char kActions[] = "SlotMachine.act";

}  // namespace

void UISlotMachineWnd::OnDraw() {
    ClearSurface(0xFFFF00FF);
    const SpritePair pair(kSprite, kActions);
    const CSprRes* spr = pair.Sprite();
    const CActRes* act = pair.Actions();
    const int frame = Frame();
    if (spr && act) DrawSpriteMotion(this, spr, act->GetMotion(m_action, frame), m_w / 2, m_h / 2);
    // The tick rests on the stop frame while m_stopLimit is at least m_speed. At speed 7, ticks 14
    // to 20 all show frame 2.
    if (frame != m_stopFrame || m_stopLimit < m_speed) ++m_tick;
    const int frames = act ? act->GetMotionCount(m_action) : 1;
    if (Frame() >= frames) {
        m_tick = 0;
        if (m_stopFrame != -1) ++m_speed;
    }
}

void UISlotMachineWnd::OnProcess() {
    Invalidate();
    const std::uint32_t now = NowMs();
    // Counts from the click, so an unclicked wheel stays open. The unsigned difference survives a
    // wrap of the clock.
    if (m_started && !m_hasResult && now - m_clickTime > static_cast<std::uint32_t>(kResultTimeoutMs)) {
        windowMgr.DeleteWindow(WID_SLOTMACHINE);
        return;
    }
    // The wheel may rest on the click's stop frame before the result comes; only
    // a stop after the result counts, so the result's frame is the one shown.
    if (!m_hasResult) return;
    if (m_stopTime == -1) {
        if (AtStopFrame()) m_stopTime = static_cast<int>(now);
        return;
    }
    if (AtStopFrame() && now - static_cast<std::uint32_t>(m_stopTime) > static_cast<std::uint32_t>(kStoppedMs))
        windowMgr.DeleteWindow(WID_SLOTMACHINE);
}

void UISlotMachineWnd::OnLBtnDown(int, int) {
    // One attempt per window; further clicks are ignored.
    if (m_started) return;
    m_action = 1;
    m_stopFrame = 7;
    m_started = true;
    m_clickTime = NowMs();
    item_wnd::SendModeMsg(MM_REQ_PKT_019F, m_target);
}

std::intptr_t UISlotMachineWnd::SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t b, std::intptr_t,
                                        std::intptr_t) {
    if (message != UM_SETPARAM) return 0;
    if (a == 0) {
        m_target = static_cast<int>(b);
        return 0;
    }
    m_stopFrame = static_cast<int>(b);
    m_speed = 7;
    m_stopLimit = 7;
    m_hasResult = true;
    // Clears the stop time, so the closing delay starts when the result's frame is reached.
    m_stopTime = -1;
    return 0;
}
