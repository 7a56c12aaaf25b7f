// The taming wheel: turns at full speed until the click sends the attempt,
// then, once the server's result names the frame to stop on, slows by one
// drawing per frame each pass, stops on that frame and closes two seconds
// later. Without a result it closes a while after the click.
#pragma once
#include <cstdint>

#include "ui/UIRecordFrameWnd.h"

class UISlotMachineWnd : public UIRecordFrameWnd {
public:
    enum {
        UM_SETPARAM = 80,
        kStoppedMs = 1999,        // shown on the stop frame for longer than this
        kResultTimeoutMs = 10000,  // no result this long after the click: the attempt is over
    };

    UISlotMachineWnd() = default;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    // Only UM_SETPARAM: flag 0 gives the target, else the frame to stop on.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The current frame of the wheel.
    int Frame() const { return m_tick / (m_speed > 0 ? m_speed : 1); }

    int m_speed = 1;
    int m_action = 0;
    int m_tick = 0;
    int m_target = 0;
    int m_stopFrame = -1;
    int m_stopLimit = 10000;
    int m_stopTime = -1;
    bool m_started = false;
    bool m_hasResult = false;
    std::uint32_t m_clickTime = 0;

private:
    bool AtStopFrame() const { return Frame() == m_stopFrame && m_stopLimit >= m_speed; }
};
