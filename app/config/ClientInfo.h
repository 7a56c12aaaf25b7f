// The client information: service, server type, account server, version,
// operator lists, loading pictures and language, from the client-information
// XML file, "etcinfo.txt" and, for service type 0, built-in defaults.
#pragma once
#include "app/config/ServiceType.h"
#include <cstdint>
#include <string>
#include <vector>

class XMLDocument;
class XMLElement;

extern XMLDocument g_clientInfoDoc;
extern int g_serviceType;   // a ServiceType, 0-19
extern int g_serverType;    // 0 primary, 1 test, 2 local, 3, 5 pk
extern int g_clientVersion;
extern std::string g_serverAddress;
extern std::string g_serverPort;
extern std::string g_registrationWeb;
extern std::vector<std::uint32_t> g_adminAccounts;   // sorted
extern std::vector<std::uint32_t> g_yellowAccounts;  // sorted
extern std::vector<std::string> g_loadingImages;
extern bool g_hideAccountList;
extern bool g_passwordEncrypt;
extern bool g_passwordEncrypt2;
extern bool g_extendedSlot;
extern bool g_multiCharset;       // texts carry a "|xx" charset prefix
extern bool g_nameLabelFlags[2];
extern int g_langType;
extern int g_codePage;            // 0: the system's
extern int g_defaultTextHeight;
extern std::uint8_t g_loginBgVariant;
extern std::string g_settingsKey;      // under HKEY_LOCAL_MACHINE
extern std::string g_licenceFile;
extern std::string g_launcherName;
extern std::string g_updateFileName;
extern std::string g_launcherPrompt;

class CClientInfo {
public:
    // The whole bootstrap from the named client-information file.
    static void Load(const char* fileName);
    // The same from the file's bytes in memory (null: no file).
    static void LoadDocument(const char* first, const char* last);
    static void ReadSettings(XMLElement* element);
    static void ReadEtcInfo();
    // Where the "weather" entries of "etcinfo.txt" go (lower-cased map and
    // weather names); set once by start-up (unset, an entry fails as a hook
    // entry does, platform/log/HookEntry.h).
    static void SetWeatherSink(void (*sink)(const char* mapName, const char* weather));
    // Where the "viewhomepage" address goes (the page opened at exit); set
    // once by start-up (unset, the address fails as a hook entry does).
    static void SetExitPageSink(void (*sink)(const std::string& page));
    // The two sinks as set (null: none).
    static bool HasWeatherSink();
    static bool HasExitPageSink();
    static void ApplyServiceConnection();
    static void SelectConnection(int n);
    static void SelectSubConnection(int n, int m);
    static void SetBuiltInDefaults();
    static void SelectLanguage();
    static void BuildLoadingScreens(int n);
    static const std::string& LoadLicenceText();
    static XMLElement* GetRoot();
    static void SetLoginFlags(int a, int b);
    // The launcher, update file and prompt for the current server type.
    static void SetEditionTexts();
    // Back to the state at program start (tests).
    static void Reset();
    // The name of a service number, or null (16 and numbers outside 0-19).
    static const char* ServiceName(int serviceType);
};

bool IsAdminAccount(std::uint32_t accountId);
bool IsYellowAccount(std::uint32_t accountId);
int GetSpecialNameColor(std::uint32_t accountId);
