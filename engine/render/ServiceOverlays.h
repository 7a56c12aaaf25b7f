// What the game mode's overlays after the 3D pass read: the battle scores,
// the hourly notice and the screen distortion request. Main thread only.
#pragma once
#include <cstdint>

// A negative score hides the battle score panel; a new world sets both to -1.
extern int g_teamScoreA;
extern int g_teamScoreB;
// 0 idle, 1 fading in, 2 fading out; alpha 0..220.
extern int g_hourlyNoticeState;
extern int g_hourlyNoticeAlpha;
// Frames still to distort, mode (0 and 1 shake, 2 wave) and the phase.
extern int g_screenDistortFrames;
extern int g_screenDistortMode;
extern std::uint16_t g_screenDistortPhase;
