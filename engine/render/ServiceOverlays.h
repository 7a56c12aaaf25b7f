// What the game mode's overlays after the 3D pass read and draw: the battle
// scores, the hourly notice, the time display and the screen distortion.
// The layouts are platform-free lists of pictures; CRenderer::
// DrawServiceOverlays hands them to a painter and distorts the back buffer.
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// One overlay picture: a textured quad (left, top, right, bottom at depth, the
// whole texture, no rotation) or a sprite frame (act and spr, action, motion
// 0, at x, y with zoom).
struct OverlayPicture {
    bool sprite = false;
    std::string image;  // the texture, or the act file
    std::string spr;
    int left = 0, top = 0, right = 0, bottom = 0;
    float depth = 0;
    float x = 0, y = 0, zoom = 0;
    int action = 0;
    std::uint32_t colour = 0xFFFFFFFF;
};

// What one call of the overlays depends on besides the globals.
struct OverlayFrame {
    int width = 0, height = 0;
    int serviceType = 0;
    int minute = 0, second = 0;  // local time
    bool timeDisplay = false;    // the session's time-display flag
    int mapFlag2 = 0;            // the current map's second type flag
    bool effectsOn = true;       // the session's effect option
};

// Steps the hourly notice (service type 0 only) and lists the pictures of one
// call in drawing order: the notice, the time display, the battle panel.
std::vector<OverlayPicture> ServiceOverlayPictures(const OverlayFrame& frame);
// The battle score panel: both emblems, then the digits of team A and team B.
void AddBattleScorePictures(int width, std::vector<OverlayPicture>& out);

// Rows of a locked surface for the distortion.
struct DistortSurface {
    std::uint8_t* bits = nullptr;
    long pitch = 0;
    int bitCount = 32;  // 16: 2 bytes per pixel, else 4
    int width = 0, height = 0;
};
// One frame of the requested distortion on the rows, stepping the phase and
// the frame count; random gives 0..7 (the shake's offset in 16-byte steps).
void DistortRows(const DistortSurface& surface, const std::function<int()>& random);
