// The base class of the login and game modes.
#pragma once
#include <cstdint>

class UIWindow;

enum ModeMessage : int {
    MM_QUIT = 2,
    MM_REQ_EMOTION = 31,
    MM_SCREENSHOT = 68,
};

class CMode {
public:
    CMode();
    virtual ~CMode() = default;
    virtual int Run() { return 0; }
    virtual void OnInit(const char* mapName) { (void)mapName; }
    virtual void OnExit() {}
    virtual void OnUpdate() {}
    virtual void OnPoll(int value) { (void)value; }
    // Values are pointer-sized: some messages carry or answer a pointer.
    virtual std::intptr_t SendMsg(int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t v3);
    virtual void OnChangeState(int subMode) { (void)subMode; }

    // One pass of the common Run pattern: applies a pending sub-state (unless a
    // modal box is held), then runs one frame.
    void RunOnePass();
    // The common Run loop: passes while the loop flag is set and g_quit is clear.
    void RunLoop();

    int m_subMode = 0;
    int m_subModeCnt = 0;
    int m_nextSubMode = -1;
    int m_fadeRequest = 0;
    int m_loopCond = 1;
    UIWindow* m_balloon = nullptr;
    std::uint32_t m_balloonTime;
    std::uint32_t m_cursorTime;
    int m_screenshotRequest = 0;
    float m_cursorOffsetX = 0.0f;
    float m_cursorOffsetY = 0.0f;
    int m_cursorActNum = 0;
    int m_cursorMotNum = 0;
};

// Empty hook the modes call around sub-state changes and at the end of their loop.
void ModeExitHook(int value);
