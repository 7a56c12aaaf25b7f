/*
 * Gives the modes their shared frame step. RunLoop repeats RunOnePass, which enters a pending
 * sub-state and then calls the derived class's OnUpdate; a screenshot message just raises a flag
 * for ScreenShot to pick up.
 */
#include "app/mode/Mode.h"

#include "app/mode/ModeMgr.h"
#include "session/WindowState.h"
#include "engine/device/3dDevice.h"
#include "platform/time/Clock.h"
#include "ui/UIWindowMgr.h"

CMode::CMode() : m_balloonTime(NowMs()), m_cursorTime(NowMs()) {}

std::intptr_t CMode::SendMsg(int message, std::intptr_t, std::intptr_t, std::intptr_t) {
    switch (message) {
    case MM_QUIT: g_modeMgr.Quit(); break;
    case MM_SCREENSHOT: m_screenshotRequest = 1; break;
    default: break;
    }
    return 0;
}

void CMode::RunOnePass() {
    if (m_nextSubMode != -1 && !windowMgr.IsModalBoxHeld()) {
        m_subMode = m_nextSubMode;
        m_subModeCnt = 0;
        // Cleared before OnChangeState, so a sub-state requested inside that handler survives
        // until the next pass.
        m_nextSubMode = -1;
        OnChangeState(m_subMode);
    }
    OnUpdate();
}

void CMode::RunLoop() {
    while (m_loopCond == 1 && !g_quit) RunOnePass();
}

void ModeExitHook(int) {}

bool CMode::RestoreLostSurfaces() {
    if (!g_restoreSurfaces) return false;
    g_restoreSurfaces = 0;
    g_3dDevice.RestoreSurfaces();
    windowMgr.InvalidateAllWindows();
    return true;
}
