// The mode manager: creates, runs and deletes the login and game modes.
#pragma once
#include "platform/log/HookEntry.h"

class CMode;
class CLoginMode;
class CGameMode;

extern int g_quit;  // set by closing the main window; ends every mode loop

enum ModeType : int { MODE_LOGIN = 0, MODE_GAME = 1 };

class CModeMgr {
public:
    // Makes the mode of a type: start-up sets the program's own; tests replace
    // it to watch the manager. Without one, Run starts no mode.
    using ModeFactory = CMode* (*)(int type);

    // The main loop; returns when the program quits.
    void Run(int type, const char* mapName);
    // Ends the current mode after this frame and starts the next with the map.
    void Switch(int type, const char* mapName);
    void Quit();
    CLoginMode* GetLoginMode() const;
    CGameMode* GetGameMode() const;
    CMode* GetCurMode() const { return m_curMode; }
    // What the last Switch asked for.
    const char* GetNextMapName() const { return m_nextMapName; }
    int GetNextModeType() const { return m_nextModeType; }
    int GetCurModeType() const { return m_curModeType; }
    bool IsRunning() const { return m_running != 0; }
    void SetModeFactory(ModeFactory factory) { m_factory = factory; }
    ModeFactory GetModeFactory() const { return m_factory.Get(); }
    // Back to the state at program start (tests).
    void Reset();

private:
    int m_running = 1;
    CMode* m_curMode = nullptr;
    char m_mapName[40] = {};
    char m_nextMapName[40] = {};
    int m_curModeType = 0;
    int m_nextModeType = 0;
    HookSlot<ModeFactory> m_factory{"mode manager", "mode factory"};
};

extern CModeMgr g_modeMgr;

// Service type 11 opens its home page when the program quits.
void OpenQuitHomePage();
