// A game mode of the program's own as the mode manager's current mode, with
// its map steps left out: the test's body runs as the mode's Run, so
// CModeMgr::GetGameMode gives it to the windows (drags, requests).
#pragma once
#include <functional>

#include "app/mode/ModeMgr.h"
#include "game/GameMode.h"

class GameBodyMode : public CGameMode {
public:
    static std::function<void(CGameMode&)>& Body() {
        static std::function<void(CGameMode&)> body;
        return body;
    }
    void OnInit(const char*) override {}
    int Run() override {
        if (Body()) Body()(*this);
        g_modeMgr.Quit();
        return 0;
    }
    void OnExit() override {}

    // Runs the body with such a mode current; false when it never ran.
    static bool RunBody(const std::function<void(CGameMode&)>& body) {
        bool ran = false;
        Body() = [&](CGameMode& mode) {
            ran = true;
            body(mode);
        };
        g_quit = 0;
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory([](int) -> CMode* { return new GameBodyMode; });
        g_modeMgr.Run(MODE_GAME, "sample.rsw");
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory(nullptr);
        Body() = nullptr;
        g_quit = 0;
        return ran;
    }
};
