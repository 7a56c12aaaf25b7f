/*
 * Defines the display and sound globals with the values they hold until other code assigns them:
 * mostly zero or empty, but with startup tips on, undivided textures and a 640 by 480 client area.
 */
#include "app/config/DisplaySettings.h"

int g_isFullScreenMode = 0;
int g_displayWidth = 0;
int g_displayHeight = 0;
int g_bitPerPixel = 0;
int g_deviceCount = 0;
int g_modeCount = 0;
int g_isVoodoo = 0;
int g_showTipsAtStartup = 1;
int g_isLightmap = 0;
int g_mipmapOption = 0;
int g_sprHalveWidth = 0;
int g_sprHalveHeight = 0;
int g_textureDetail = 1;
char g_deviceName[40] = {};
std::uint8_t g_guidDevice[16] = {};
std::uint8_t g_guidDriver[16] = {};
int g_speakerType = 0;
int g_digitalRateType = 0;
int g_digitalBitsType = 0;
int g_numSampleType = 0;
char g_providerName[1024] = {};
int g_windowWidth = 640;
int g_windowHeight = 480;
