#include "game/GameMode.h"

#include "app/startup/MainWindow.h"
#include "platform/win/Win.h"

int CGameMode::Run() {
    RunLoop();
    ModeExitHook(0);
    return 0;
}

void CGameMode::OnUpdate() {
    DrainMessages();
    Sleep(1);
}
