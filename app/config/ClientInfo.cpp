#include "app/config/ClientInfo.h"

int g_serviceType = 0;
int g_serverType = 1;
std::string g_settingsKey = "Software\\Vornetz Soft\\Quorvale";
std::string g_launcherName = "Quorvale_RE.exe";
std::string g_updateFileName = "Patchup_RE.exe";
std::string g_launcherPrompt = "Please run Quorvale_RE.exe";

void CClientInfo::Load(const char*) {
    g_settingsKey = "Software\\Vornetz Soft\\Quorvale";
    SetEditionTexts();
}

void CClientInfo::SetEditionTexts() {
    switch (g_serverType) {
    case 2:
        g_launcherName = "QuoIndoor.exe";
        g_updateFileName = "Indoorup.exe";
        g_launcherPrompt = "Please run QuoIndoor.exe";
        break;
    case 3:
        g_launcherName = "QuoGuild.exe";
        g_updateFileName = "Guildup.exe";
        g_launcherPrompt = "Please run QuoGuild.exe";
        break;
    default:
        g_launcherName = "Quorvale_RE.exe";
        g_updateFileName = "Patchup_RE.exe";
        g_launcherPrompt = "Please run Quorvale_RE.exe";
        break;
    }
}
