// A game mode of the program's own as the mode manager's current mode whose
// Run is the test's body, so CModeMgr::GetGameMode gives it to the windows
// (drags, requests). GamePlayMode keeps the game mode's map entry and exit
// around the body (whole-program runs); GameBodyMode leaves them out.
#pragma once
#include <functional>

#include "app/mode/ModeMgr.h"
#include "app/startup/ProgramModes.h"
#include "game/GameMode.h"

class GamePlayMode : public CGameMode {
public:
    static std::function<void(CGameMode&)>& Body() {
        static std::function<void(CGameMode&)> body;
        return body;
    }
    int Run() override {
        if (Body()) Body()(*this);
        g_modeMgr.Quit();
        return 0;
    }
};

class GameBodyMode : public GamePlayMode {
public:
    void OnInit(const char*) override {}
    void OnExit() override {}

    // Runs the body with such a mode (or one derived from it) current; false when it never ran.
    template <class Mode = GameBodyMode>
    static bool RunBody(const std::function<void(CGameMode&)>& body) {
        bool ran = false;
        Body() = [&](CGameMode& mode) {
            ran = true;
            body(mode);
        };
        g_quit = 0;
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory([](int) -> CMode* { return new Mode; });
        g_modeMgr.Run(MODE_GAME, "sample.rsw");
        g_modeMgr.Reset();
        ConnectModeFactory();  // the program's own modes again
        Body() = nullptr;
        g_quit = 0;
        return ran;
    }
};
