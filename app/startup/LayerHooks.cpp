#include "app/startup/LayerHooks.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "app/startup/MainWindow.h"
#include "app/startup/ScriptFunctions.h"
#include "effect/WeatherController.h"
#include "engine/device/3dDevice.h"
#include "platform/box/ErrorBox.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"

void ConnectLayerHooks() {
    SetErrorBoxHooks([]() -> void* { return g_hWnd; }, [] { g_3dDevice.FlipToGdiSurface(); });
    CScriptMgr::SetFunctionRegistrar(RegisterScriptFunctions);
    CClientInfo::SetWeatherSink([](const char* mapName, const char* weather) { g_weather.AddWeather(mapName, weather); });
    CClientInfo::SetExitPageSink([](const std::string& page) { windowMgr.SetExitWebPage(page); });
    SetSkinFolderSource([]() -> const char* {
        if (!g_skinMgr.HasSkins() || !g_skinMgr.IsSkinSelected() || !g_modeMgr.GetGameMode()) return nullptr;
        g_skinMgr.UnpackCurSkin();
        return g_skinMgr.GetCurSkinFolder();
    });
}
