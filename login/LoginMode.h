// The login mode: service, account and character selection.
#pragma once
#include "app/mode/Mode.h"

extern int g_loginStartState;  // first sub-state of the login mode

class CLoginMode : public CMode {
public:
    int Run() override;
    void OnInit(const char* mapName) override;
    void OnUpdate() override;
};
