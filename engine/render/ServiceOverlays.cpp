#include "engine/render/ServiceOverlays.h"

int g_teamScoreA = -1;
int g_teamScoreB = -1;
int g_hourlyNoticeState = 0;
int g_hourlyNoticeAlpha = 0;
int g_screenDistortFrames = 0;
int g_screenDistortMode = 0;
std::uint16_t g_screenDistortPhase = 0;
