// The client information: service, server, connection and language settings.
#pragma once
#include <string>

extern int g_serviceType;   // 0-19
extern int g_serverType;    // 0 primary, 1 test, 2 local, 3, 5 pk
extern std::string g_settingsKey;      // under HKEY_LOCAL_MACHINE
extern std::string g_launcherName;
extern std::string g_updateFileName;
extern std::string g_launcherPrompt;

class CClientInfo {
public:
    // The whole bootstrap from the named client-information file.
    static void Load(const char* fileName);
    // The launcher, update file and prompt for the current server type.
    static void SetEditionTexts();
};
