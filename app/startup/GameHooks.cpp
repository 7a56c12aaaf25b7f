#include "app/startup/GameHooks.h"

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "actor/npc/AiHost.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "app/startup/ProgramModes.h"
#include "app/startup/ScriptFunctions.h"
#include "effect/weather/WeatherController.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "game/ZoneLink.h"
#include "login/UIErrorMsgWnd.h"
#include "login/UILoginBoxes.h"
#include "res/format/GrannyMgr.h"
#include "session/GameLink.h"
#include "session/Session.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBalloonText.h"
#include "wnd/community/PartyBookingShared.h"
#include "wnd/social/UIChatWnd.h"
#include "wnd/social/UIInputNumWnd.h"
#include "wnd/social/UIWhisperWnd.h"
#include "wnd/social/UIWorldMapWnd.h"
#include "zone/ZoneDispatch.h"

void ConnectGameHooks() {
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
    link.hasActor = [](int actorId) {
        CGameMode* game = g_modeMgr.GetGameMode();
        CWorld* world = game ? game->GetWorld() : nullptr;
        return world && world->FindActor(static_cast<std::uint32_t>(actorId)) != nullptr;
    };
    link.actorName = [](int actorId) {
        CGameMode* game = g_modeMgr.GetGameMode();
        return game ? game->GetActorName(static_cast<std::uint32_t>(actorId)) : std::string();
    };
    link.requestAccountName = [](int actorId) {
        if (CGameMode* game = g_modeMgr.GetGameMode()) game->SendMsg(MM_REQ_PKT_01DF, actorId, 0, 0);
    };
    link.whisper = [](const char* name) {
        if (CGameMode* game = g_modeMgr.GetGameMode())
            game->SendMsg(MM_CHAT_WHISPER, reinterpret_cast<std::intptr_t>(name), 0, 0);
    };
    link.okBox = [](const char* text) { windowMgr.ErrorMsg(text, 0, 1, 0, 0, "message"); };
    link.playWave = [](const char* fileName) { CSoundMgr::PlayWave(fileName, 0, 0, 0, 250, 40, 1.0f); };
    link.stopCompanion = [](int actorId, bool mercenary) {
        CGameActor* actor = ActorHost().FindActor(static_cast<std::uint32_t>(actorId));
        if (!actor) return;
        // Only a host whose script is loaded reads commands.
        const auto* host = static_cast<const CAiHost*>(mercenary ? actor->m_merAiHost : actor->m_homunAiHost);
        if (!host || !host->HasState()) return;
        static const std::int32_t kStop[6] = {9, 0, 0, 0, 0, 0};
        actor->SetAiMsg(kStop, mercenary ? 1 : 0);
    };
    SetSessionGameLink(link);
    GameZoneLink zone;
    zone.dispatchPackets = ReadZonePackets;
    SetGameZoneLink(zone);
    SetWindowLink(&windowMgr);
    UIWindowMgr::BalloonKind balloon;
    balloon.make = []() -> UIWindow* { return new UIBalloonText; };
    balloon.fill = [](UIWindow* window, const char* text, int lineBytes, std::uint32_t colour, std::uint32_t box) {
        auto* shown = dynamic_cast<UIBalloonText*>(window);
        if (!shown) return;
        shown->m_lineColors.clear();
        shown->m_textColor = colour;
        shown->SetBackColor(box);
        shown->UIStaticText::SetText(text, lineBytes);
    };
    windowMgr.SetBalloonKind(balloon);
    windowMgr.SetNumberBoxMaker([](int modeMessage, const char* prompt, int number) -> UIWindow* {
        return UIInputNumWnd::Open(modeMessage, prompt, number);
    });
    ConnectWhisperWindows();
    ConnectChatWindows();
    ConnectWorldMap();
    ConnectPartyBookingWindows();
    SetJobResNameSource([](int job) { return g_session.GetJobResName(job); });
    CSession::SetShortcutRequestSink([](int slot) {
        if (CGameMode* game = g_modeMgr.GetGameMode()) game->SendMsg(MM_REQ_PKT_02BA, slot, 0, 0);
    });
    CSession::SetScreenSizeSource([](int* width, int* height) {
        if (!g_renderer) return false;
        *width = g_renderer->GetWidth();
        *height = g_renderer->GetHeight();
        return true;
    });
    ConnectModeFactory();
}

void ConnectBoxMakers() {
    windowMgr.SetModalBoxMaker(UIErrorMsgWnd::Make);
    windowMgr.SetCountdownBoxMaker(UIMessageBoxWnd::Make);
    windowMgr.SetInputBoxMaker(UILoginInputWnd::Make);
}
