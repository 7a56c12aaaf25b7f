// Start-up and shut-down of the program.
#pragma once
#include "app/config/StartupFlags.h"
#include "platform/win/Win.h"
#include <cstdint>
#include <string>

class CRenderer;

extern std::uint32_t g_timerPeriod;   // timer period begun at start-up, 0 for none
extern CRenderer* g_renderer;

extern const char kSecondArchive[];   // opened after "data.dpk" when present

// The whole run: start-up, the mode manager, shut-down. Returns the exit code.
int ClientMain(HINSTANCE instance, const char* commandLine);

// One of the launcher's edition markers anywhere in the line (case-sensitive).
bool HasEditionMarker(const char* commandLine);
// "clientinfo.xml", or the text after "/account:" up to a blank, a tab or the end.
std::string GetClientInfoFileName(const char* commandLine);
// The login mode's first state for a service and server type.
int GetLoginStartState(int serviceType, int serverType);
// Starts a program by its command line; the process handle, or null.
HANDLE RunProgram(const char* commandLine);
// Replaces the launcher by its update file after the user agrees and starts
// it; true when the launcher was started (start-up then ends with 0).
bool UpdateLauncher(const char* launcherName, const char* updateFileName);
// Starts sound and the 3D device again with the registry settings.
bool ReinitDisplayAndSound();
// The floating-point unit's precision-control field set to 24 bits.
void SetFpuPrecision24();
