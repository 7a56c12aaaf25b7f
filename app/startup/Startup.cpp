/*
 * Runs the program from start to end. ClientMain checks the command line, loads the client
 * information and settings, brings up the window, sound, device and network in that order, runs
 * the modes, and then has ShutDown take things apart. The steps pass state through globals: the
 * settings read from the registry feed the window, sound and device, and g_hWnd ties the device to
 * the window. The order of the calls matters in both directions.
 */
#include <cstring>
#include <cstdio>
#include "app/startup/Startup.h"

#include "app/startup/LayerHooks.h"

#include "app/config/ClientInfo.h"
#include "app/mode/FrameTimer.h"
#include "app/mode/ModeMgr.h"
#include "app/script/Scheduler.h"
#include "app/startup/CrashReport.h"
#include "app/config/DisplaySettings.h"
#include "app/startup/ReadSettings.h"
#include "app/startup/GameHooks.h"
#include "platform/box/ErrorBox.h"
#include "app/startup/MainWindow.h"
#include "app/startup/WindowMakers.h"
#include "engine/movie/OpeningMovie.h"
#include "engine/ResourceTypes.h"
#include "engine/device/3dDevice.h"
#include "engine/font/EmbeddedFontLoader.h"
#include "engine/input/Mouse.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "engine/sound/SoundMgr.h"
#include "game/MapViewMode.h"
#include "login/LoginMode.h"
#include "net/Connection.h"
#include "platform/box/ModalBox.h"
#include "res/core/ResMgr.h"
#include "res/file/FileSystem.h"
#include "res/format/GrannyMgr.h"
#include "session/ModeHandoff.h"
#include "session/Session.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include <mmsystem.h>
#include <objbase.h>

// The timer period in force, or 0 when none was requested; ShutDown must end exactly the period
// that was begun.
std::uint32_t g_timerPeriod = 0;

const char kSecondArchive[] = "update.dpk";

namespace {

const char* const kEditionMarkers[] = {"1quo1", "1vas1", "1gld1", "2quo2", "1eve1", "1pk1"};
const char kAccountOption[] = "/account:";
const char kSetupProgram[] = "Setup\\Setup.exe";

// Asks for the finest timer the system offers, kept between 1 ms and its maximum. If the query
// fails, g_timerPeriod stays 0 and the system's usual period remains.
void BeginTimerPeriod() {
    TIMECAPS caps{};
    if (timeGetDevCaps(&caps, sizeof caps) != TIMERR_NOERROR) return;
    UINT period = caps.wPeriodMin;
    if (period < 1) period = 1;
    if (period >= caps.wPeriodMax) period = caps.wPeriodMax;
    timeBeginPeriod(period);
    g_timerPeriod = period;
}

// Runs the settings editor until the settings exist; false when it cannot start.
bool ReadSettingsOrRunSetup() {
    // Settings are read again after each run of the editor, so closing it without saving just
    // opens it once more.
    while (!ReadDisplaySettings()) {
        HANDLE setup = RunProgram(kSetupProgram);
        if (!setup) return false;
        WaitForSingleObject(setup, INFINITE);
        CloseHandle(setup);
    }
    return true;
}

// Sound mode 0 counts as success without starting anything. A failure sets the mode to 0, so a
// later call succeeds silently unless the settings have set the mode again.
bool StartSound() {
    if (g_soundMode == 0) return true;
    if (CSoundMgr::Init()) return true;
    ErrorMsg("Audio System Init Failed");
    g_soundMode = 0;
    return false;
}

bool StartDevice() {
    // Full screen differs from windowed only in the lowest bit, 7 against 6.
    const unsigned flags = g_isFullScreenMode ? 7u : 6u;
    if (g_3dDevice.Init(reinterpret_cast<HWND__*>(g_hWnd), g_guidDriver, g_guidDevice, g_displayWidth,
                        g_displayHeight, g_bitPerPixel, 0, flags) < 0) {
        ErrorMsg("Cannot init d3d OR dpk file has problem.");
        return false;
    }
    return true;
}

// Takes things down roughly in reverse. Textures and the renderer go before the device they belong
// to, and the window goes after the device that was started on it. Closing the window still reads
// the exit page from the window manager.
void ShutDown() {
    CSoundMgr::Exit();
    windowMgr.ReleaseBackgroundBitmap();
    CConnection::GetInstance()->Disconnect();
    ExitWinsock();
    windowMgr.RemoveAllWindows();
    windowMgr.SaveUIRectInfo();
    g_session.SaveOptionInfo();
    CResMgr::GetInstance()->UnloadAll();
    g_texMgr.DeleteAll();
    g_3dDevice.DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    g_3dDevice.Exit();
    g_mouse.Exit();
    DrainAndCloseWindow();
    CScheduler::GetInstance()->Clear();
    if (g_timerPeriod != 0) timeEndPeriod(g_timerPeriod);
}

}  // namespace

// A marker counts anywhere in the command line, even inside a longer word.
bool HasEditionMarker(const char* commandLine) {
    if (!commandLine) return false;
    for (const char* marker : kEditionMarkers)
        if (std::strstr(commandLine, marker)) return true;
    return false;
}

std::string GetClientInfoFileName(const char* commandLine) {
    // From "1quo1 /account:test.xml pc" this gives "test.xml". The name ends at a space or tab or
    // after 255 characters; an option with nothing behind it gives an empty name, not the default
    // one.
    const char* at = commandLine ? std::strstr(commandLine, kAccountOption) : nullptr;
    if (!at) return "clientinfo.xml";
    // sizeof counts the terminator too, so 10 - 1 steps over the nine characters of the option.
    at += sizeof kAccountOption - 1;
    std::string name;
    while (*at && *at != ' ' && *at != '\t' && name.size() < 255) name += *at++;
    return name;
}

// The server type matters only for Indonesia and the services not listed. Type 5 gives 2 in both,
// but type 0 gives 1 for Indonesia and 2 for the unlisted ones; other types give 0.
int GetLoginStartState(int serviceType, int serverType) {
    switch (serviceType) {
    case kServiceTaiwan:
    case kServiceMalaysia:
    case kServiceSingapore:
    case kServiceBrazil: return 1;
    case kServiceIndonesia: return serverType == 0 ? 1 : serverType == 5 ? 2 : 0;
    case kServiceKorea: return 0;
    case kServiceJapan:
    case kServiceChina:
    case kServiceUae: return 2;
    default: return serverType == 0 || serverType == 5 ? 2 : 0;
    }
}

// Starts a program without waiting for it. The caller owns the returned process handle and must
// close it; null means it did not start.
HANDLE RunProgram(const char* commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // CreateProcessA takes a writable command line, hence the copy; text beyond MAX_PATH - 1
    // characters is cut.
    char line[MAX_PATH];
    snprintf(line, sizeof line, "%s", commandLine);
    if (!CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

// True means that the launcher file was replaced, and ClientMain then ends this run. A missing
// update file, a cancelled box or a failed move gives false, and start-up goes on.
bool UpdateLauncher(const char* launcherName, const char* updateFileName) {
    if (GetFileAttributesA(updateFileName) == INVALID_FILE_ATTRIBUTES) return false;
    char text[512];
    snprintf(text, sizeof text,
             g_serviceType == kServiceBrazil ? "%s foi modificada. Clique em Ok para continuar." : "%s is changed. Press ok to restart",
             launcherName);
    if (ShowModalBox(nullptr, text, "Alert", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return false;
    // A read-only launcher could not be deleted, and MoveFileA does not overwrite an existing
    // file, so the attribute and the old file go first.
    SetFileAttributesA(launcherName, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(launcherName);
    if (!MoveFileA(updateFileName, launcherName)) return false;
    // The handle is closed at once because nothing waits for the launcher. The result stays true
    // even if it does not start.
    if (HANDLE launcher = RunProgram(launcherName)) CloseHandle(launcher);
    return true;
}

// The settings come first because sound and device use them; the first failure stops the rest.
bool ReinitDisplayAndSound() { return ReadDisplaySettings() && StartSound() && StartDevice(); }

void SetFpuPrecision24() {
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    // Clears bits 8 and 9 only, so rounding and exception masks stay as they were: 0x037F becomes
    // 0x007F.
    control = static_cast<unsigned short>(control & ~0x0300u);  // precision control 00: 24 bits
    __asm__ volatile("fldcw %0" : : "m"(control));
}

int ClientMain(HINSTANCE instance, const char* commandLine) {
    // Comes before anything that can show an error box, so that box finds its owner window source
    // and display switch connected.
    ConnectLayerHooks();
    RegisterResourceTypes();
    SetUnhandledExceptionFilter(CrashReportFilter);
    if (!HasEditionMarker(commandLine)) {
        ErrorMsg("Please run Quorvale_RE.exe");
        return 0;
    }
    // commandLine cannot be null here, because HasEditionMarker answers false for null and that
    // has already returned.
    g_pcFlag = std::strstr(commandLine, "pc") != nullptr;
    g_fileSystem.AddArchive("data.dpk");
    g_fileSystem.AddArchive(kSecondArchive);
    CClientInfo::Load(GetClientInfoFileName(commandLine).c_str());
    if (UpdateLauncher(g_launcherName.c_str(), g_updateFileName.c_str())) return 0;
    g_session.RecordClientPaths();
    if (!ReadSettingsOrRunSetup()) {
        // Without settings and without the editor there is nothing to wait for.
        ErrorMsg("The display settings are missing and \"Setup\\Setup.exe\" cannot be started.");
        return 1;
    }
    SetFpuPrecision24();
    BeginTimerPeriod();
    ResetTickTimer();
    CoInitialize(nullptr);
    // The session's start-up begins with the Korean service's embedded faces.
    if (g_serviceType == kServiceKorea) LoadEmbeddedFaces();
    g_session.Init();
    CResMgr::GetInstance()->ReadResNameTable();
    // Must follow the settings, which give the window size, and precede StartDevice, which needs
    // g_hWnd.
    if (!CreateMainWindow(instance)) return 1;
    if (!StartSound()) return 1;
    if (!StartDevice()) return 1;
    g_renderer = g_3dDevice.CreateRenderer();
    if (!InitWinsock()) return 1;
    SetTickRate(60);
    SetFocus(g_hWnd);
    if (g_isFullScreenMode) ShowCursor(FALSE);
    g_mouse.Init();
    // Takes the size from the renderer, so it has to wait until the device has made one.
    windowMgr.SetScreenSize(g_renderer->GetWidth(), g_renderer->GetHeight());
    windowMgr.LoadUIRectInfo();
    g_grannyMgr.Init();
    g_grannyMgr.LoadModelFile("model\\3dmob\\guildflag90_1.gr2", 5, 0);
    g_skinMgr.LoadSkinList();
    InitTrigTables();
    g_initialLoginState = GetLoginStartState(g_serviceType, g_serverType);
    RegisterWindowMakers();
    ConnectBoxMakers();
    g_openingMovie.Play(1);
    const std::string mapView = MapViewOption(commandLine);
    // A map named on the command line swaps the mode factory before Run makes its first mode, so
    // MODE_GAME then yields the map view instead of the game.
    if (!mapView.empty()) g_modeMgr.SetModeFactory(MakeMapViewMode);
    g_modeMgr.Run(mapView.empty() ? MODE_LOGIN : MODE_GAME, mapView.empty() ? "login.rsw" : mapView.c_str());
    // Reached once Run has returned, so no mode is running while the objects it used are taken
    // down.
    ShutDown();
    return 0;
}
