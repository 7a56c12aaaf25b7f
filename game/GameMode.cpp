/*
 * Runs the player's stay on a map, from loading it to leaving it. OnInit builds the world and the
 * view, shows the loading window, loads the map, sets the camera and calls OnMapEnter, which
 * clears what the last map left and tells the zone that the map is loaded. OnUpdate handles one
 * pass: messages and packets, input, world steps, drawing. Run repeats passes until m_loopCond
 * drops or the program quits, and OnExit takes the world apart and saves settings. Globals carry
 * the camera values and the once-only flags from one map to the next.
 */
#include "game/GameMode.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <list>

#include "actor/ActorHost.h"
#include "actor/WorldCursor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/config/DisplaySettings.h"
#include "session/TipOfTheDay.h"
#include "app/mode/FrameTimer.h"
#include "app/mode/ModeMgr.h"
#include "app/script/Scheduler.h"
#include "platform/window/MessageDrain.h"
#include "session/WindowState.h"
#include "engine/device/3dDevice.h"
#include "engine/input/Mouse.h"
#include "engine/path/PathFinder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "engine/scene/Ground.h"
#include "engine/scene/MapQuadTree.h"
#include "engine/scene/View.h"
#include "engine/sound/SoundMgr.h"
#include "effect/weather/WeatherController.h"
#include "game/GameInputKeys.h"
#include "game/GameMapTables.h"
#include "game/GameModeShared.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "game/WorldOverlays.h"
#include "game/ZoneEntry.h"
#include "net/Connection.h"
#include "net/PacketLengthTable.h"
#include "platform/file/Registry.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/GuildInfo.h"
#include "session/MemorialDunInfo.h"
#include "session/ModeHandoff.h"
#include "session/PingLog.h"
#include "session/Session.h"
#include "ui/DockMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIHistoryEditBox.h"

// Ticks of the latest pass. OnUpdate reads it before writing the new count, so its timed jobs go
// by the pass before.
int g_frameTickCount = 0;
std::uint32_t g_nextTexturePurgeTime = 0;
// The camera values in use. SetupCamera fills them from the indoor or outdoor pair below and
// SaveCameraValues puts them back on exit, so each kind of map keeps its own angle and zoom.
float g_cameraLatitude = -45.0f, g_cameraDistance = 300.0f;
float g_indoorViewLatitude = -45.0f, g_indoorViewDistance = 300.0f;
float g_outdoorViewLatitude = -45.0f, g_outdoorViewDistance = 300.0f;

namespace {

// When set, it takes the packets in place of the connection.
GamePacketSink g_packetSink = nullptr;

constexpr int kTextWelcome = 22;
constexpr std::uint32_t kWelcomeColour = 0xFFE6E6;
constexpr int kLoadingProgressMsg = 4;
constexpr int kServiceTypeQuoPath = 15;
constexpr std::uint16_t kMapLoaded = 0x007d;
constexpr std::uint16_t kKeepAlive = 0x0089;
constexpr std::uint32_t kKeepAliveInterval = 12000;
constexpr std::uint32_t kTexturePurgeInterval = 15000;
constexpr std::size_t kOwnNameChars = 24;
constexpr int kHelpCommand = 14, kIgnoreCommand = 18;
constexpr int kStatusWeight = 24, kStatusMaxWeight = 25;
constexpr int kChatLogPrivilege = 7;
constexpr std::uint32_t kChatLogColour = 0xFFFF;

// The key ends in the server's name, so the style is kept separately for each server.
std::string NameBalloonKey() { return g_settingsKey + "\\NameBaloon\\" + g_session.m_serverName; }

// These two outlive the mode object: the table is scaled and the tip looked at once per program
// run, however many maps are entered.
bool g_mapPosTableScaled = false;
bool g_tipChecked = false;

// The chat window's message box takes the focus (kill and set notices) when the window exists.
void FocusChatEdit() {
    if (UIWindow* chat = windowMgr.GetWindow(WID_CHAT)) chat->SendMsg(nullptr, UM_FOCUSINPUT, 0, 0, 0);
}

}  // namespace

void SetGamePacketSink(GamePacketSink sink) { g_packetSink = sink; }

std::string FormatToString(const char* format, ...) {
    char buffer[4100];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Longer text is cut to 4,099 bytes and its terminator; a format error gives an empty string.
    return n < 0 ? std::string() : std::string(buffer);
}

bool IsId990To993(int value) { return value >= 990 && value < 994; }
bool IsId994To997(int value) { return value >= 994 && value < 998; }

CGameMode::CGameMode() = default;
CGameMode::~CGameMode() { DisconnectActorHost(); }

void CGameMode::SendPacket(const void* data, int length) {
    // Callers here pass GetPacketSize's result straight in, so a length of 0 or less is dropped at
    // this point.
    if (length <= 0) return;
    if (g_packetSink) return g_packetSink(static_cast<const std::uint8_t*>(data), length);
    CConnection::GetInstance()->Send(length, data);
}

void CGameMode::AdoptWorld(std::unique_ptr<CWorld> world) {
    m_world = std::move(world);
    if (m_world) m_world->m_owner = this;
}

void CGameMode::AddWorldObject(CSceneObject* object) {
    if (object && m_world) m_world->m_objects.push_back(object);
}

void CGameMode::CreateWorldCursor() {
    m_worldCursor = nullptr;
    if (!m_world) return;
    m_worldCursor = new CWorldCursor;
    AddWorldObject(m_worldCursor);
}

void CGameMode::OnInit(const char* mapName) {
    const std::string map = mapName ? mapName : "";
    // The login hands over the character and its key; map changes keep the zone's own map name.
    if (g_firstGameEntry) {
        g_zoneEntry.charId = static_cast<std::uint32_t>(g_session.m_charId);
        g_zoneEntry.authCode = g_session.m_loginKey1;
    }
    // Drops the four-character extension: "ithera.rsw" becomes "ithera", and a name under four
    // characters stays whole.
    g_zoneEntry.curMapName = map.size() >= 4 ? map.substr(0, map.size() - 4) : map;
    m_chatFlood.ResetHistory();
    m_bgmRestartPending = 0;
    // The index creates an empty entry for a new id, so the name is filled in once and a name
    // already known is kept.
    std::string& ownName = m_actorNames[static_cast<std::uint32_t>(g_session.m_userActorId)];
    if (ownName.empty()) ownName = std::string(g_session.GetPlayerName()).substr(0, kOwnNameChars);
    m_bossMarkX = m_bossMarkY = -1;
    m_bossMarkShown = 0;
    m_nameCopyOn = 0;
    m_world = std::make_unique<CWorld>();
    m_world->m_owner = this;
    m_view = std::make_unique<CView>();
    m_view->SetWorld(m_world.get());
    ConnectActorHost();
    m_mapName = mapName ? mapName : "";
    m_minimapPath = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\map\\" +
                    m_mapName.substr(0, m_mapName.size() >= 4 ? m_mapName.size() - 4 : 0) + ".bmp";
    if (g_renderer) g_renderer->ClearBackBuffer(true);
    g_session.m_statusValues[kStatusWeight] = 0;
    g_session.m_statusValues[kStatusMaxWeight] = 0;
    g_session.RefreshAllWindows();
    windowMgr.SetBackgroundBitmap(nullptr);
    windowMgr.RemoveAllWindowsExceptChat();
    windowMgr.HideChatWindow();
    // The loading window has to be drawn and shown before LoadMap, because the load runs inside
    // this call and OnUpdate cannot draw until it returns.
    windowMgr.MakeWindow(WID_LOADING);
    windowMgr.SendMsg(kLoadingProgressMsg, 0, 0, 0);
    windowMgr.DrawBackgroundBitmap();
    windowMgr.DrawWindows();
    if (g_renderer && g_renderer->DrawScene()) g_renderer->ShowFrame(true);
    m_view->Reset();
    m_world->LoadMap();
    windowMgr.DeleteWindow(WID_LOADING);
    // Needs the loaded world, as the camera is aimed at the player's position.
    SetupCamera();
    CreateWorldCursor();
    m_bgmFile = g_session.GetBgmFile(m_mapName.c_str()) ? g_session.GetBgmFile(m_mapName.c_str()) : "";
    // Loop count 0 repeats forever. A map with the same music as the last one lets it play on,
    // since PlayBgm leaves a file of the same name running.
    if (g_session.isBgmOn && !m_bgmFile.empty()) CSoundMgr::PlayBgm(m_bgmFile.c_str(), 0);
    CSoundMgr::SetRoomType(0);
    g_weather.m_lightmapOn = true;
    if (g_renderer) g_renderer->m_backgroundColour = MapBackgroundColour(m_mapName.c_str());
    ApplyMapFog(g_session.m_isFogOn != 0);
    OnMapEnter();
    // The ignore requests go again; the command may change the list, so a copy is walked.
    const std::list<std::string> ignored = g_session.GetIgnoreNameList();
    for (const std::string& name : ignored) {
        const std::string args[3] = {name};
        ExecuteChatCommand(kIgnoreCommand, args);
    }
    ResetTickTimer();
    m_continuousAttack = 0;
    m_chatLogLineCount = 0;
    m_chatFlood.m_chatBurstCount = 0;
    m_timerStartTime = 0;
    std::memset(m_headShakeTimes, 0, sizeof m_headShakeTimes);
    if (m_isChatLogOn && g_session.IsPrivileged(kChatLogPrivilege))
        ShowChatLine("Now Auto chat Save System is ENABLED.", kChatLogColour);
    windowMgr.MakeWindow(WID_GUILD);
    windowMgr.DeleteWindow(WID_GUILD);
    if (!g_mapPosTableScaled) {
        g_session.ScaleMapPosTable();
        g_mapPosTableScaled = true;
    }
    m_stateIconTooltip = nullptr;
    m_hoverStateIcon = -1;
}

void CGameMode::SetupCamera() {
    if (!m_view) return;
    // Current and wanted values are set together here and below, so the camera starts in place
    // instead of moving over from where it was.
    if (m_world) m_view->m_curTarget = m_view->m_wantedTarget = m_world->GetPlayerPos();
    int found = 0;
    const std::vector<std::string>& entry = g_session.GetViewPoint(m_mapName.c_str(), &found);
    // A view point counts only with nine values or more, since the loop below reads exactly nine.
    m_hasViewPoint = found && entry.size() >= 9 ? 1 : 0;
    for (int i = 0; m_hasViewPoint && i < 9; ++i)
        m_viewPoint[i] = static_cast<std::int16_t>(std::atoi(entry[static_cast<std::size_t>(i)].c_str()));
    const bool indoor = g_session.IsIndoorMap(m_mapName.c_str());
    m_isOutdoorMap = indoor ? 0 : 1;
    if (indoor) m_indoorBaseLongitude = 45.0f;
    const CameraStart start =
        ComputeCameraStart(indoor, indoor ? g_indoorViewLatitude : g_outdoorViewLatitude,
                           indoor ? g_indoorViewDistance : g_outdoorViewDistance, m_hasViewPoint ? m_viewPoint : nullptr);
    g_cameraLatitude = start.latitude;
    g_cameraDistance = start.distance;
    // Outdoors without a view point the longitude is left as it is.
    if (start.setLongitude) m_view->m_curLongitude = m_view->m_wantedLongitude = start.longitude;
    m_view->m_curLatitude = m_view->m_wantedLatitude = g_cameraLatitude;
    m_view->m_curDistance = m_view->m_wantedDistance = g_cameraDistance;
}

// Puts the mode into its state for a fresh map: first the lists and windows, then the input and
// pending-request fields, then the session's item lists, and last the packets to the zone and the
// weather. OnInit makes the world and sets the camera beforehand, as the path finder, the player's
// flag and the listener angle are set up from them.
void CGameMode::OnMapEnter() {
    HideBalloon();
    m_actorNameRecords.clear();
    m_npcPositions.clear();
    m_npcMarks.clear();
    m_pendingPickups.clear();
    m_actorNameRequestTimes.clear();
    m_menuCommands.clear();
    m_partyPositions.clear();
    m_compassMarks.clear();
    m_markedActorIds.clear();
    m_skillUnitIds.clear();
    g_dockMgr.Clear();
    RemoveStateIconTooltip();
    RemoveNameLabels();
    windowMgr.RemoveAllWindowsExceptChat();
    windowMgr.SetBackgroundBitmap(nullptr);
    windowMgr.MakeWindow(WID_BASICINFO);
    if (g_memorialDunInfo.state) windowMgr.MakeWindow(WID_MEMORIALDUN);
    windowMgr.MakeWindow(WID_QUICKSLOT);
    if (!g_session.m_partyBookingList.m_shownAds.empty()) windowMgr.MakeWindow(WID_PARTYBOOKING);
    m_loopCond = 1;
    // The pick tree covers the whole screen; OnUpdate empties it before each frame it renders.
    g_pickTree.Build(1, 0, 0, GameScreenWidth(), GameScreenHeight());
    g_pathFinder.SetAttr(m_world ? m_world->m_attr : nullptr);
    if (m_world && m_world->m_player) m_world->m_player->m_screenStatusFlag = 0;
    m_cursorOffsetX = m_cursorOffsetY = 0.0f;
    m_lastClickTime = 0;
    m_prevMouseX = m_rightPressX = g_mouse.GetX();
    m_prevMouseY = m_rightPressY = g_mouse.GetY();
    m_ownGaugeWnd = nullptr;
    m_broadcastBalloon = nullptr;  // went with the other windows
    m_hoverLabelWidth = m_hoverLabelHeight = 0;
    m_hoverLabelAged = m_targetLabelAged = 1;
    m_hoverId = 0;
    m_menuTarget = 0;
    m_lastAttackTarget = 0;
    m_releasedSinceAttack = 1;
    m_leavingMap = m_npcTalkLock = m_isDead = 0;
    m_useItemPending = m_dropPending = m_statUpPending = 0;
    ClearDragInfo();
    m_dragInfo.m_dragIsSkill = 0;
    m_pendingPlayerTarget = m_pendingMonsterTarget = 0;
    m_ignoreRequestPending = m_chatRoomJoinPending = m_exchangeAddPending = 0;
    const std::uint32_t now = NowMs();
    // Set two seconds back, so that a wait of up to 2,000 ms counted from here is already over on
    // arrival.
    m_lastItemActionTime = m_lastTakeOffTime = now - 2000;
    m_skillUpPending = m_lastExchangeAmount = 0;
    m_keepAliveAnswerCount = 0;
    m_chatFlood.ResetRepeat();
    m_skillTargetMode = m_skillTargetId = 0;
    g_aimSkillListed = 0;
    m_itemListSourceIndex = 0;
    m_cutInPosition = -1;
    m_aimCaptionSkill = -1;
    m_nameBalloonStyle = 0;
    LoadNameBalloonStyle();
    g_mouse.ResetButtons();
    m_keepAliveAnswered = 1;
    m_emotionPending = 0;
    m_lastEmotionTime = m_leavingTime = m_lastChatRoomJoinTime = m_lastShopOpenTime = m_lastSkillShoutTime = now;
    m_lastEmblemRequestTime = m_lastDeferredRedrawTime = m_lastKeepAliveTime = m_broadcastTime = now;
    m_wheelServedShortcut = 0;
    std::memset(m_pendingStatRaise, 0, sizeof m_pendingStatRaise);
    m_hasPendingMove = false;
    if (m_view) CSoundMgr::SetListenerAngle(m_view->m_wantedLongitude);
    SendMsg(MM_SHOW_DUAL_GAUGE, 0, 0, 0);
    if (g_firstGameEntry) {
        // Cleared here and not earlier, because OnInit reads the flag to take over the character
        // and its key before it calls OnMapEnter.
        g_firstGameEntry = 0;
        g_guildInfo.Reset();
        if (g_serviceType == 0) {
            ExecuteChatCommand(kHelpCommand, nullptr);
            SendMsg(MM_REQ_PKT_01C0, 0, 0, 0);
        }
        ShowChatNotice(GetMsgString(kTextWelcome), kWelcomeColour);
    }
    g_session.ResetSixStatusWords();
    // These lists are emptied before SendMapLoaded, so what the zone sends afterwards is added to
    // empty lists.
    g_session.ClearInventory();
    g_session.ClearEquipSlots();
    g_session.ClearStorage();
    g_session.ClearNpcTradeLists();
    g_session.ClearCart();
    g_session.ClearShopSetupList();
    g_session.ClearOwnShop();
    g_session.ClearShopMirror();
    if (!g_tipChecked) {
        // Set even when tips are turned off, so switching them on later has no effect here until
        // the next program start.
        g_tipChecked = true;
        if (g_showTipsAtStartup) {
            if (!g_tipOfTheDay.IsLoaded()) g_tipOfTheDay.Load();
            if (g_tipOfTheDay.GetTipCount() > 0) windowMgr.MakeWindow(WID_TIP);
        }
    }
    SendMapLoaded();
    // Forced, since m_lastKeepAliveTime was just set to now and the interval test would refuse it.
    SendKeepAlive(true);
    StartMapWeather();
    g_session.m_homunId = 0;
    g_session.m_isHomunculusPresent = g_session.m_isMercenaryPresent = 0;
    g_session.ClearHomunAiMsg();
    g_session.m_merId = 0;
    g_session.ClearMerAiMsg();
    FocusChatEdit();
}

void CGameMode::StartMapWeather() {
    const bool effects = g_session.isEffectOn != 0;
    g_weather.ForgetEffect();
    g_weather.StartMapWeather(m_mapName);
    ApplySnowMapEffects();
    MapAmbienceTypes(m_mapName.c_str(), m_ambience);
    if (!effects) m_ambience[0] = m_ambience[1] = -1;
    for (int type : m_ambience)
        if (type >= 0) g_weather.StartMapEffect(type);
    const bool fireworksService = g_serviceType == 0 || g_serviceType == 8 || g_serviceType == 9;
    if (effects && fireworksService && m_mapName == "sorrame.rsw") g_weather.LaunchFireworks();
}

void CGameMode::ApplySnowMapEffects() {
    if (m_mapName != "xmas_fild01.rsw" && m_mapName != "xmas.rsw") return;
    if (g_session.isEffectOn)
        g_weather.StartSnow();
    else
        g_weather.FadeOutEffect();
}

// [0..1] 0x007d: the map has been loaded
void CGameMode::SendMapLoaded() {
    std::uint8_t packet[2] = {static_cast<std::uint8_t>(kMapLoaded), 0};
    SendPacket(packet, GetPacketSize(kMapLoaded));
}

// [0..1] 0x0089  [2..6] filler  [7..10] client time
bool CGameMode::SendKeepAlive(bool force) {
    const std::uint32_t now = NowMs();
    // Due only when more than 12,000 ms have passed: after a send at 5,000 the next goes at 17,001
    // or later.
    if (!force && !(now > m_lastKeepAliveTime + kKeepAliveInterval)) return false;
    m_keepAliveAnswered = 0;
    m_lastKeepAliveTime = now;
    std::uint8_t packet[16] = {};
    packet[0] = static_cast<std::uint8_t>(kKeepAlive);
    FillRandomBytes(packet + 2, 5);
    // The clock is read again for the packet, while the ping log gets the time taken at the start.
    // memcpy is used because offset 7 is not aligned for a four-byte value.
    const std::uint32_t time = NowMs();
    std::memcpy(packet + 7, &time, 4);
    SendPacket(packet, GetPacketSize(kKeepAlive));
    NotePingSend(now);
    return true;
}

void CGameMode::ProcessWorld() {
    if (!m_world) return;
    // The object list is emptied first, so the player, the map's objects and the cursor are made
    // anew; m_worldCursor would otherwise still point to the old cursor.
    m_world->ClearObjects();
    m_world->CreateUserPlayer();
    m_world->CreateMapSourceObjects();
    g_weather.ForgetEffect();
    CreateWorldCursor();
    if (m_view) m_view->m_curTarget = m_world->GetPlayerPos();
}

int CGameMode::Run() {
    while (m_loopCond && !g_quit) {
        RunOnePass();
        SleepMs(1);
    }
    ModeExitHook(0);
    if (g_renderer) FadeOut(false);
    // Jobs still waiting are dropped so that none runs in the next mode.
    CScheduler::GetInstance()->Clear();
    return 1;
}

void CGameMode::OnExit() {
    CSoundMgr::StopAllSamples();
    m_overlayPainter.reset();
    // The order matters: the world is unloaded while the actor host is still connected, and the
    // view, which was given a pointer to the world, goes right after it. Only then are the map
    // resources and textures released that they may have used.
    if (m_world) m_world->Unload();
    DisconnectActorHost();
    m_world.reset();
    m_view.reset();
    g_pickTree.Clear();
    CResMgr::GetInstance()->UnloadType("rsm");
    CResMgr::GetInstance()->UnloadType("rsw");
    CResMgr::GetInstance()->UnloadType("gat");
    CResMgr::GetInstance()->PurgeUnused();
    g_texMgr.Purge();
    if (g_renderer) {
        g_renderer->ClearRenderLists();
        g_renderer->ClearSpriteTexturePool();
    }
    windowMgr.SaveShortcutItems();
    windowMgr.SaveSkillUseLevels();
    g_session.OnGameExit();
    SaveNameBalloonStyle();
    if (g_serviceType == kServiceTypeQuoPath) SaveClientPath();
    SaveCameraValues();
}

void CGameMode::LoadNameBalloonStyle() {
    // The key is opened for reading first and with full access only if that worked. A missing key
    // or value leaves the style as OnMapEnter set it just before the call, which is 0.
    if (void* probe = OpenRegistryKey(RegistryRoot::kLocalMachine, NameBalloonKey().c_str(), RegistryAccess::kRead,
                                      false)) {
        CloseRegistryKey(probe);
        if (void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, NameBalloonKey().c_str(), RegistryAccess::kAll,
                                        false)) {
            std::uint32_t type = 0, size = 4, value = 0;
            if (QueryRegistryValue(key, "POS", &type, &value, &size) == RegistryStatus::kOk && size == 4)
                m_nameBalloonStyle = static_cast<int>(value);
            CloseRegistryKey(key);
        }
    }
    // A stored value other than 0 or 1 falls back to 0; 0xFFFFFFFF, for one, reads as -1 and ends
    // as 0.
    if (m_nameBalloonStyle != 0 && m_nameBalloonStyle != 1) m_nameBalloonStyle = 0;
}

void CGameMode::SaveNameBalloonStyle() const {
    void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, NameBalloonKey().c_str(), RegistryAccess::kAll, true);
    if (!key) return;
    const std::uint32_t value = static_cast<std::uint32_t>(m_nameBalloonStyle);
    SetRegistryValue(key, "POS", kRegistryDword, &value, 4);
    CloseRegistryKey(key);
}

void CGameMode::SaveClientPath() const {
    void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, (g_settingsKey + "\\").c_str(), RegistryAccess::kAll, true);
    if (!key) return;
    SetRegistryValue(key, "QUOPATH", kRegistryString, g_curDir,
                     static_cast<std::uint32_t>(strnlen(g_curDir, sizeof g_curDir)));
    CloseRegistryKey(key);
}

// SetupCamera set m_isOutdoorMap, so the values return to the pair they came from.
void CGameMode::SaveCameraValues() const {
    (m_isOutdoorMap ? g_outdoorViewLatitude : g_indoorViewLatitude) = g_cameraLatitude;
    (m_isOutdoorMap ? g_outdoorViewDistance : g_indoorViewDistance) = g_cameraDistance;
}

void CGameMode::OnUpdate() {
    DrainMessages();
    DispatchZonePackets();
    // Tested after messages and packets because either may end the mode; the pass then does no
    // input or world step but still goes on to the drawing.
    if (m_loopCond) {
        CScheduler::GetInstance()->Process();
        ProcessInput();
        ProcessFollow();
        ProcessRepeatSounds();
        ProcessEmblemRequests();
        if (CSoundMgr::IsBgmDone() && m_bgmRestartPending) {
            // The flag is dropped before the start, so one request gives one try even when the map
            // has no music or music is off.
            m_bgmRestartPending = 0;
            const char* bgm = g_session.GetBgmFile(m_mapName.c_str());
            m_bgmFile = bgm ? bgm : "";
            if (g_session.isBgmOn && !m_bgmFile.empty()) CSoundMgr::PlayBgm(m_bgmFile.c_str(), 0);
            CSoundMgr::SetRoomType(0);
        }
        if (g_frameTickCount > 0) {
            SendKeepAlive(false);
            ResendAccountNameRequests();
            const std::uint32_t now = NowMs();
            if (now > g_nextTexturePurgeTime) {
                g_nextTexturePurgeTime = now + kTexturePurgeInterval;
                if (g_renderer) g_renderer->PurgeSpriteTexturePool();
            }
        }
        const std::uint32_t ticks = GetElapsedTicks();
        g_frameTickCount = static_cast<int>(ticks);
        // Input is read a second time so that the world steps below act on the newest state.
        ProcessInput();
        // One world step for each tick elapsed: after a slow frame with 3 ticks the world, the
        // water and the view each take 3 steps.
        for (std::uint32_t i = 0; i < ticks && m_world; ++i) {
            m_world->Process();
            if (CGround* ground = m_world->GetGround()) ground->UpdateWater();
            if (m_view) m_view->Process();
        }
        // Without a tick the world and view still run once, but the water waits, so its updates
        // follow ticks alone.
        if (ticks == 0 && m_world) {
            m_world->Process();
            if (m_view) m_view->Process();
        }
    }
    RestoreLostSurfaces();
    g_weather.Update();
    // An inactive full-screen program keeps its world going but draws nothing.
    if (!IsAppActive() && g_3dDevice.IsFullScreen()) return;
    if (g_renderer && ShouldDrawFrame()) {
        g_renderer->ClearBackground();
        g_pickTree.Clear();
        if (m_view) m_view->Render();
        DrawMinimap();
        PlaceIllustration();
        windowMgr.DrawBackgroundBitmap();
        windowMgr.DrawWindows();
        DrawOverlaysOverWindows();
        DrawMouseCursor();
        DrawAimLevel();
        FadeIn();
        // Nothing is shown when DrawScene fails. The painter is made on first use and kept for
        // later frames until OnExit, as it is built on this mode.
        if (g_renderer->DrawScene()) {
            if (!m_overlayPainter) m_overlayPainter = std::make_unique<CModeOverlayPainter>(*this);
            DrawServiceOverlays(*m_overlayPainter, m_world ? m_world->m_mapFlag2 : 0, false);
            g_renderer->ShowFrame(true);
        }
    }
    if (g_renderer) ScreenShot();
    SendQueuedStatusRaises();
}
