#include "login/LoginMode.h"

#include "app/mode/ModeMgr.h"
#include "app/startup/MainWindow.h"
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
    Sleep(10);
}
