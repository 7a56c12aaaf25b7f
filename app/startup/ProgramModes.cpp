/*
 * Makes the login and game modes and hands that maker to the mode manager as its factory. Each
 * call allocates a new mode and keeps no pointer to it.
 */
#include "app/startup/ProgramModes.h"

#include "app/mode/ModeMgr.h"
#include "game/GameMode.h"
#include "login/LoginMode.h"

CMode* MakeProgramMode(int type) {
    // Any type other than MODE_GAME, even an unknown one, gets the login mode.
    if (type == MODE_GAME) return new CGameMode;
    return new CLoginMode;
}

void ConnectModeFactory() { g_modeMgr.SetModeFactory(MakeProgramMode); }
