#include "game/GameMode.h"

#include "app/script/Scheduler.h"
#include "app/startup/MainWindow.h"
#include "platform/win/Win.h"

int CGameMode::Run() {
    RunLoop();
    CScheduler::GetInstance()->Clear();
    ModeExitHook(0);
    return 0;
}

void CGameMode::OnUpdate() {
    DrainMessages();
    CScheduler::GetInstance()->Process();
    Sleep(1);
}

int* CGameMode::FindOptionVariable(const char*, int* commandId) {
    if (commandId) *commandId = 3;
    return nullptr;
}

void CGameMode::SetOptionVariable(const char* commandName, int value) {
    if (!commandName || !*commandName) return;
    int id = 0;
    if (int* variable = FindOptionVariable(commandName, &id)) *variable = value;
}

std::string CGameMode::GetCharName(int charId) const {
    const auto it = m_charNames.find(charId);
    return it != m_charNames.end() ? it->second : std::string();
}
