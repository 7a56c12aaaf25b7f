/*
 * Plugs the game's concrete classes into lower layers that know them only as function pointers:
 * session, window manager, scripts, client configuration, skins and input. Each group fills a link
 * structure and hands it over, or sets a single callback. The lambdas capture nothing and look up
 * the current mode, world or window when they run, so a mode change leaves no old pointer behind.
 * Most answer with null, 0 or an empty text, or do nothing, while no game mode exists. Connecting
 * has to come before the code that uses the hooks.
 */
#include "app/startup/GameHooks.h"

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "actor/npc/AiHost.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "app/startup/ProgramModes.h"
#include "app/startup/ScriptFunctions.h"
#include "app/text/LanguageSupport.h"
#include "effect/weather/WeatherController.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "game/ZoneLink.h"
#include "login/UIErrorMsgWnd.h"
#include "login/UILoginBoxes.h"
#include "platform/window/MessageDrain.h"
#include "res/format/GrannyMgr.h"
#include "session/GameLink.h"
#include "session/Session.h"
#include "session/WindowLink.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowMgrLink.h"
#include "ui/controls/UIBalloonText.h"
#include "wnd/char/UIBasicInfoWnd.h"
#include "wnd/community/PartyBookingShared.h"
#include "wnd/social/UIChatWnd.h"
#include "wnd/social/UIInputNumWnd.h"
#include "wnd/social/UIWhisperWnd.h"
#include "wnd/social/UIWorldMapWnd.h"
#include "zone/ZoneDispatch.h"

namespace {

// The running game mode's world (the mode whose actor host is connected), or null.
CWorld* HostWorld() {
    CGameMode* game = CGameMode::GetHostMode();
    return game ? game->GetWorld() : nullptr;
}

// Fills the session's way into the running game. Some hooks ask the mode manager for the game
// mode, others go through the host mode, the one whose actor host is connected; the two lookups
// are separate, so keep the one a hook uses when changing it.
void ConnectSessionGameLink() {
    SessionGameLink link;
    link.pendingStatRaise = []() -> std::uint8_t* {
        CGameMode* game = g_modeMgr.GetGameMode();
        return game ? game->m_pendingStatRaise : nullptr;
    };
    link.charName = [](int charId) {
        CGameMode* game = g_modeMgr.GetGameMode();
        return game ? game->GetCharName(charId) : std::string();
    };
    // False covers three cases alike: no game mode, no world, or no actor with that id.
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
    // The text pointer travels as an integer message parameter, so the receiver of this message
    // must cast it back to const char*.
    link.whisper = [](const char* name) {
        if (CGameMode* game = g_modeMgr.GetGameMode())
            game->SendMsg(MM_CHAT_WHISPER, reinterpret_cast<std::intptr_t>(name), 0, 0);
    };
    link.okBox = [](const char* text) { windowMgr.ErrorMsg(text, 0, 1, 0, 0, "message"); };
    link.playWave = [](const char* fileName) { CSoundMgr::PlayWave(fileName, 0, 0, 0, 250, 40, 1.0f); };
    // Sends a fixed command to the companion's script. The flag picks both the host that is
    // checked and the second argument of SetAiMsg (1 for a mercenary, otherwise 0); the two must
    // agree, or the command goes to a host that was not checked.
    link.stopCompanion = [](int actorId, bool mercenary) {
        CGameActor* actor = ActorHost().FindActor(static_cast<std::uint32_t>(actorId));
        if (!actor) return;
        // Only a host whose script is loaded reads commands.
        const auto* host = static_cast<const CAiHost*>(mercenary ? actor->m_merAiHost : actor->m_homunAiHost);
        if (!host || !host->HasState()) return;
        // SetAiMsg gets a six-integer command: the code 9, then five zeros. Being static, the
        // array outlives the call.
        static const std::int32_t kStop[6] = {9, 0, 0, 0, 0, 0};
        actor->SetAiMsg(kStop, mercenary ? 1 : 0);
    };
    link.findWorldActor = [](std::uint32_t id) -> CGameActor* {
        CWorld* world = HostWorld();
        return world ? world->FindActor(id) : nullptr;
    };
    // 0 stands for both a missing world and a world without a player, so callers cannot tell them
    // apart.
    link.worldPlayerId = []() -> std::uint32_t {
        CWorld* world = HostWorld();
        return world && world->m_player ? world->m_player->m_id : 0;
    };
    link.freeAttackFlag = []() -> int {
        CWorld* world = HostWorld();
        return world ? world->m_isFreeAttackMap : 0;
    };
    link.mapFlag2 = []() -> int {
        CWorld* world = HostWorld();
        return world ? world->m_mapFlag2 : 0;
    };
    // Only a running game mode shows the basic-information window's values; its
    // gauges redraw too, as they read the values they show only when drawn.
    link.redrawBasicInfo = [] {
        if (!CGameMode::GetHostMode()) return;
        if (UIWindow* basic = windowMgr.GetWindow(WID_BASICINFO)) basic->InvalidateAll();
    };
    // Applies the layout again at the window's present height. The cast gives null for a missing
    // window or one of another class, and then nothing happens.
    link.relayoutBasicInfo = [] {
        if (!CGameMode::GetHostMode()) return;
        if (auto* basic = dynamic_cast<UIBasicInfoWnd*>(windowMgr.GetWindow(WID_BASICINFO)))
            basic->ApplyLayout(basic->m_h);
    };
    link.refreshOwnHpGauge = [] {
        if (CGameMode* game = CGameMode::GetHostMode()) game->RefreshOwnHpGauge();
    };
    link.requestShortcut = [](int slot) {
        if (CGameMode* game = g_modeMgr.GetGameMode()) game->SendMsg(MM_REQ_PKT_02BA, slot, 0, 0);
    };
    // False means there is no renderer yet; width and height are then left untouched, so the
    // caller must test the result before using them.
    link.screenSize = [](int* width, int* height) {
        if (!g_renderer) return false;
        *width = g_renderer->GetWidth();
        *height = g_renderer->GetHeight();
        return true;
    };
    SetSessionGameLink(link);
}

void ConnectSessionWindowLink() {
    SessionWindowLink link;
    link.addChatLine = [](const char* text, std::uint32_t colour, int kind) {
        windowMgr.SendMsg(UIM_CHAT_LINE, reinterpret_cast<std::intptr_t>(text), colour, kind);
    };
    link.sendToWindow = [](int windowId, int message) { windowMgr.SendToWindow(windowId, message); };
    link.refreshItemWindows = [] { windowMgr.RefreshItemWindows(); };
    link.refreshDataWindows = [] { windowMgr.RefreshDataWindows(); };
    link.curSkinName = [] { return g_skinMgr.GetCurSkinName(); };
    SetSessionWindowLink(link);
}

// Builds the window manager's link from the balloon hooks here and the entries the four Connect
// helpers add. Those helpers must run before the link is handed over.
void ConnectWindowMgrLink() {
    WindowMgrLink link;
    link.hideAllEffect = CGameMode::CycleHideAllEffect;
    // Creates the balloon with new and passes the bare pointer on; this hook keeps no reference to
    // it.
    link.makeBalloon = []() -> UIWindow* { return new UIBalloonText; };
    link.fillBalloon = [](UIWindow* window, const char* text, int lineBytes, std::uint32_t colour, std::uint32_t box) {
        auto* shown = dynamic_cast<UIBalloonText*>(window);
        if (!shown) return;
        // Line colours left from an earlier text are dropped first, so that they cannot tint the
        // new one.
        shown->m_lineColors.clear();
        shown->m_textColor = colour;
        shown->SetBackColor(box);
        // The qualified name calls the base class's SetText directly, passing by any override in
        // the balloon class.
        shown->UIStaticText::SetText(text, lineBytes);
    };
    ConnectWhisperWindows(link);
    ConnectChatWindows(link);
    ConnectWorldMap(link);
    ConnectBasicInfoWindow(link);
    SetWindowMgrLink(link);
}

}  // namespace

// Installs the hooks of the running game. The script registrar must be in place before the first
// script state is opened, because opening one without it fails.
void ConnectGameHooks() {
    CScriptMgr::SetFunctionRegistrar(RegisterScriptFunctions);
    CClientInfo::SetWeatherSink(
        [](const char* mapName, const char* weather) { g_weather.AddWeather(mapName, weather); });
    CClientInfo::SetExitPageSink([](const std::string& page) { windowMgr.SetExitWebPage(page); });
    // Gives a folder only when skins exist, one is selected and a game mode is present; otherwise
    // null. The skin is unpacked before its folder is returned, so the caller can read files from
    // it at once.
    SetSkinFolderSource([]() -> const char* {
        if (!g_skinMgr.HasSkins() || !g_skinMgr.IsSkinSelected() || !g_modeMgr.GetGameMode()) return nullptr;
        g_skinMgr.UnpackCurSkin();
        return g_skinMgr.GetCurSkinFolder();
    });
    ConnectSessionGameLink();
    ConnectSessionWindowLink();
    ConnectWindowMgrLink();
    GameZoneLink zone;
    zone.dispatchPackets = ReadZonePackets;
    SetGameZoneLink(zone);
    windowMgr.SetNumberBoxMaker([](int modeMessage, const char* prompt, int number) -> UIWindow* {
        return UIInputNumWnd::Open(modeMessage, prompt, number);
    });
    ConnectPartyBookingWindows();
    SetJobResNameSource([](int job) { return g_session.GetJobResName(job); });
    SetImeKeySink([](unsigned virtualKey) { g_languageSupport->OnImeKey(virtualKey); });
    ConnectModeFactory();
}

// Sets the makers for the modal, countdown and input boxes, apart from the game hooks: nothing
// here needs a game mode or the links above.
void ConnectBoxMakers() {
    windowMgr.SetModalBoxMaker(UIErrorMsgWnd::Make);
    windowMgr.SetCountdownBoxMaker(UIMessageBoxWnd::Make);
    windowMgr.SetInputBoxMaker(UILoginInputWnd::Make);
}
