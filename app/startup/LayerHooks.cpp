#include "app/startup/LayerHooks.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "app/startup/MainWindow.h"
#include "app/startup/ScriptFunctions.h"
#include "effect/WeatherController.h"
#include "engine/device/3dDevice.h"
#include "game/GameMode.h"
#include "platform/box/ErrorBox.h"
#include "session/GameLink.h"
#include "session/Session.h"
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
    SessionGameLink link;
    link.pendingStatRaise = []() -> std::uint8_t* {
        CGameMode* game = g_modeMgr.GetGameMode();
        return game ? game->m_pendingStatRaise : nullptr;
    };
    link.charName = [](int charId) {
        CGameMode* game = g_modeMgr.GetGameMode();
        return game ? game->GetCharName(charId) : std::string();
    };
    SetSessionGameLink(link);
    SetWindowOriginSource([](int* left, int* top) {
        RECT rect;
        if (!g_hWnd || !GetWindowRect(g_hWnd, &rect)) return false;
        *left = rect.left;
        *top = rect.top;
        return true;
    });
}
