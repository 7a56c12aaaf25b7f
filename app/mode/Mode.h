// The base class of the login and game modes.
#pragma once
#include <atomic>
#include <cstdint>

#include "res/core/ResHandle.h"
#include "session/ModeMsgId.h"

class CActRes;
class CGameMode;
class CLoginMode;
class CSprRes;
class CTexture;
class UIWindow;

// The frame of the animated cursor: t whole 24 ms steps since the cursor time,
// n the action's motion count; buttonUp is the primary button's state.
// resetTime is set when the cursor time must restart now.
int CursorFrame(int type, std::uint32_t t, int n, bool buttonUp, bool* resetTime);
// The step divisor of a cursor type.
int CursorDivisor(int type);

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
    // The mode as the login or the game mode, or null when it is neither.
    virtual CLoginMode* AsLoginMode() { return nullptr; }
    virtual CGameMode* AsGameMode() { return nullptr; }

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
    // The letter-key shortcut mode's icon at the bottom left, while the mode is on and not paused.
    void DrawShortcutModeIcon();
    // When the main window marked the device's surfaces lost: clears the mark, restores the
    // surfaces and invalidates every window; true when it did. Every mode's frame takes this step.
    bool RestoreLostSurfaces();
    void UpdateHook() {}
    // The tool-tip balloon (text, screen point, colour 0x00BBGGRR): callers
    // repeat the call while it should stay; UpdateBalloon (once per frame)
    // removes it 100 ms after the last one; HideBalloon removes it at once.
    void ShowBalloon(const char* text, int x, int y, std::uint32_t colour);
    void UpdateBalloon();
    void HideBalloon();
    // Per frame: starts a requested fade-in (with the music fading in to its
    // option) and draws the fading black box for 255 ms after it.
    void FadeIn();
    // Fades the frame to black over about 255 ms, drawing and presenting each
    // pass itself, while the music fades out; returns when done.
    void FadeOut(bool showLogo);
    // After a presented frame: writes the requested screenshot (see app/mode/ScreenShot.h).
    void ScreenShot();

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

// Start of the current screen fade.
extern std::uint32_t g_fadeStartTime;
// Music-fade threads started and not yet ended.
extern std::atomic<int> g_bgmFadeCount;
// Fades the music to target (0: out, then paused) in 10 ms steps; a newer fade
// ends it at its next step. Does nothing while the music volume option is 0.
// Runs on its own thread when the fades start it.
void BgmFadeThread(int target);
// The sleep of the fade steps; tests give their own, null restores the real one.
using FadeSleep = void (*)(std::uint32_t ms);
void SetFadeSleep(FadeSleep sleep);

// Empty hook the modes call around sub-state changes and at the end of their loop.
void ModeExitHook(int value);
