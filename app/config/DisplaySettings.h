// Display and sound settings written by the settings editor into the registry.
#pragma once
#include <cstdint>

extern int g_isFullScreenMode;
extern int g_displayWidth;
extern int g_displayHeight;
extern int g_bitPerPixel;
extern int g_deviceCount;
extern int g_modeCount;
extern int g_isVoodoo;
extern int g_showTipsAtStartup;
extern int g_isLightmap;
extern int g_mipmapOption;
extern int g_sprHalveWidth;
extern int g_sprHalveHeight;
extern int g_textureDetail;     // texture sizes are divided by it: 1, 2 or 4
extern char g_deviceName[40];
extern std::uint8_t g_guidDevice[16];
extern std::uint8_t g_guidDriver[16];
extern int g_speakerType;
extern int g_digitalRateType;
extern int g_digitalBitsType;
extern int g_numSampleType;
extern char g_providerName[1024];
extern int g_windowWidth;       // client size of the main window
extern int g_windowHeight;
