// The base class of the login and game modes.
#pragma once
#include <cstdint>

#include "res/core/ResHandle.h"

class CActRes;
class CSprRes;
class CTexture;
class UIWindow;

// The frame of the animated cursor: t whole 24 ms steps since the cursor time,
// n the action's motion count; buttonUp is the primary button's state.
// resetTime is set when the cursor time must restart now.
int CursorFrame(int type, std::uint32_t t, int n, bool buttonUp, bool* resetTime);
// The step divisor of a cursor type.
int CursorDivisor(int type);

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

    // Mode drawing: screen quads in the renderer's 2D lists.
    void DrawSprite(float x, float y, const CActRes* act, const CSprRes* spr, int action, int frame, float zoom,
                    float angle, std::uint32_t colour);
    void DrawTexture(int left, int top, int right, int bottom, int angle, float depth, std::uint32_t colour,
                     CTexture* texture, float u0, float v0, float u1, float v1);
    void SetMouseCursor(int type);
    void DrawMouseCursor();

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
    CResHandle m_cursorAct;  // "cursors.act" and "cursors.spr", held while the mode draws them
    CResHandle m_cursorSpr;
};

// Empty hook the modes call around sub-state changes and at the end of their loop.
void ModeExitHook(int value);
