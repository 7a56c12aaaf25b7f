#include "login/LoginMode.h"

#include "app/mode/ModeMgr.h"
#include "app/startup/MainWindow.h"
#include "engine/render/Renderer.h"
#include "platform/win/Win.h"

int g_loginStartState = 0;

void CLoginMode::OnInit(const char*) {
    m_nextSubMode = g_loginStartState;
    g_loginStartState = 3;
}

int CLoginMode::Run() {
    RunLoop();
    ModeExitHook(0);
    return 0;
}

void CLoginMode::OnUpdate() {
    DrainMessages();
    // The login windows are not there yet: the frame is the cleared screen.
    if (g_renderer) {
        g_renderer->ClearBackBuffer(true);
        if (g_renderer->DrawScene()) g_renderer->ShowFrame(true);
    }
    Sleep(10);
}
