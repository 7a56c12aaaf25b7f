// Map entry's weather and ambience, the own gauge, the first-entry requests,
// the ping log of keep-alives and server ticks on a fake clock, the chat focus
// at map entry and the frame of an ending mode.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "actor/player/UserPlayer.h"
#include "session/ModeHandoff.h"
#include "session/PingLog.h"
#include "session/WindowState.h"
#include "effect/Effect.h"
#include "effect/weather/WeatherController.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "game/ZoneEntry.h"
#include "res/core/ByteReader.h"
#include "session/Session.h"
#include "tests/game/GameModeFixture.h"
#include "tests/support/DiskFile.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UIWhisperNameEditBox.h"
#include "wnd/social/UIChatWnd.h"

namespace {

// The log's bytes: a text file, its line ends "\r\n".
std::string ReadPingLog() { return ReadDiskFile("PingLog.txt"); }

bool Feed(CGameMode& mode, std::vector<std::uint8_t> packet) {
    ByteReader r(packet.data(), packet.size());
    return mode.HandleZonePacket(r);
}

const std::vector<std::uint8_t> kServerTick = {0x7f, 0x00, 1, 0, 0, 0};

class GameModeLife : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        std::remove("PingLog.txt");
        g_pingLog = PingLog{};
        g_weather = CWeatherController{};
    }
    void TearDown() override {
        g_pingLogOn = 0;
        g_pingLog = PingLog{};
        GameModeFixture::TearDown();
    }
};

struct PingStep {
    bool tick;  // else a keep-alive
    std::uint32_t at;
};

struct PingCase {
    const char* name;
    int logOn;
    std::vector<PingStep> steps;
    std::string lines;
    std::size_t waiting;  // keep-alives still waiting for their tick
};

TEST_F(GameModeLife, PingLogTimesEachKeepAliveByItsTick) {
    const PingCase cases[] = {
        {"one answer", 1, {{false, 100000}, {true, 100250}}, "      0.00\t       250\r\n", 0},
        {"two in flight, answered oldest first",
         1,
         {{false, 100000}, {false, 112001}, {true, 112100}, {true, 112300}},
         "      0.00\t     12100\r\n     12.00\t       299\r\n",
         0},
        {"a tick with nothing waiting writes nothing", 1, {{true, 100050}, {false, 100100}}, "", 1},
        {"log off", 0, {{false, 100000}, {true, 100250}}, "", 0},
    };
    for (const PingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("PingLog.txt");
        g_pingLog = PingLog{};
        g_pingLogOn = c.logOn;
        for (const PingStep& step : c.steps) {
            m_clock.Set(step.at);
            if (step.tick) EXPECT_TRUE(Feed(m_mode, kServerTick));
            else EXPECT_TRUE(m_mode.SendKeepAlive(true));
        }
        EXPECT_EQ(ReadPingLog(), c.lines);
        EXPECT_EQ(g_pingLog.sendTimes.size(), c.waiting);
    }
}

TEST_F(GameModeLife, EnterAcknowledgementStartsAPingLogSession) {
    g_pingLogOn = 1;
    g_session.m_serverName = "Brightwater";
    std::snprintf(g_session.m_zoneServerAddr.ip, sizeof g_session.m_zoneServerAddr.ip, "127.0.0.9");
    g_zoneEntry.curMapName = "sample";
    g_pingLog.sendTimes = {5, 6};
    g_pingLog.base = 5;
    EXPECT_TRUE(Feed(m_mode, {0x73, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const std::string log = ReadPingLog();
    EXPECT_EQ(log.rfind("\r\nserver:Brightwater\r\nip:127.0.0.9\r\nmap:sample.gat\r\ntime:", 0), 0u) << log;
    EXPECT_EQ(log.substr(log.size() - 4), "\r\n\r\n");
    EXPECT_TRUE(g_pingLog.sendTimes.empty());
    EXPECT_EQ(g_pingLog.base, 0u);
    // The next keep-alive becomes the base.
    m_clock.Set(200000);
    m_mode.SendKeepAlive(true);
    EXPECT_EQ(g_pingLog.base, 200000u);
}

struct WeatherCase {
    const char* map;
    int effectsOn;
    int service;
    int tracked;  // the tracked effect's id, -1 none
    int snow;     // snow effects the player carries
    bool fireworks;
};

int CarriedCount(const CGameActor& actor, int id) {
    int n = 0;
    for (const auto& e : actor.m_effects) n += e.effect && e.id == id;
    return n;
}

TEST_F(GameModeLife, MapEntryWeatherAmbienceAndFireworks) {
    // It snowed on the last map: entry forgets that snow, and only the snow maps start more.
    const WeatherCase cases[] = {
        {"caelum.rsw", 1, 0, 233, 1, false},   {"caelum.rsw", 0, 0, -1, 1, false},
        {"veshan.rsw", 1, 0, 230, 1, false},   {"xyz5@spire.rsw", 1, 0, 698, 1, false},
        {"xmas.rsw", 1, 0, 162, 2, false},     {"xmas.rsw", 0, 0, -1, 1, false},
        {"sorrame.rsw", 1, 9, -1, 1, true},    {"sorrame.rsw", 1, 1, -1, 1, false},
        {"sorrame.rsw", 0, 0, -1, 1, false},   {"sample.rsw", 1, 0, -1, 1, false},
    };
    m_mode.AdoptWorld(std::make_unique<CWorld>());
    m_mode.ConnectActorHost();
    CWorld& world = *m_mode.GetWorld();
    const auto freshPlayerInSnow = [&world] {
        world.ClearObjects();
        world.m_player = new CUserPlayer();
        world.m_objects.push_back(world.m_player);
        g_weather = CWeatherController{};
        g_session.isEffectOn = 1;
        g_weather.StartSnow();
        return g_weather.m_weatherEffect;
    };
    for (const WeatherCase& c : cases) {
        SCOPED_TRACE(std::string(c.map) + (c.effectsOn ? " effects on" : " effects off"));
        CEffect* oldSnow = freshPlayerInSnow();
        ASSERT_NE(oldSnow, nullptr);
        const int oldLife = oldSnow->m_life;
        g_session.isEffectOn = c.effectsOn;
        g_serviceType = c.service;
        m_mode.m_mapName = c.map;
        m_mode.StartMapWeather();
        EXPECT_EQ(g_weather.m_weatherEffect ? g_weather.m_weatherEffect->m_effectId : -1, c.tracked);
        EXPECT_EQ(CarriedCount(*world.m_player, 162), c.snow);
        EXPECT_EQ(oldSnow->m_life, oldLife);  // forgotten, not faded
        EXPECT_EQ(CarriedCount(*world.m_player, 301), c.fireworks ? 1 : 0);
        EXPECT_EQ(CarriedCount(*world.m_player, 297), c.fireworks ? 160 : 0);
    }
    freshPlayerInSnow();
    g_weather.AddWeather("rainy.rsw", "rain");
    m_mode.m_mapName = "rainy.rsw";
    const std::size_t carried = world.m_player->m_effects.size();
    m_mode.StartMapWeather();
    EXPECT_EQ(g_weather.m_weatherEffect, nullptr);
    EXPECT_EQ(world.m_player->m_effects.size(), carried);
    world.ClearObjects();
    m_mode.DisconnectActorHost();
}

TEST_F(GameModeLife, TheOwnGaugeTogglesAndEachMapEntryShowsIt) {
    m_mode.SendMsg(MM_SHOW_DUAL_GAUGE, 0, 0, 0);
    UIWindow* first = m_mode.m_ownGaugeWnd;
    ASSERT_NE(first, nullptr);
    m_mode.SendMsg(MM_SHOW_DUAL_GAUGE, 0, 0, 0);
    EXPECT_EQ(m_mode.m_ownGaugeWnd, nullptr);
    m_mode.SendMsg(MM_SHOW_DUAL_GAUGE, 0, 0, 0);
    EXPECT_NE(m_mode.m_ownGaugeWnd, nullptr);

    // The first entry after a login asks for 0x01c0 once; every entry sends
    // the map-loaded packet and a keep-alive and shows the gauge again.
    g_firstGameEntry = 1;
    for (int entry = 0; entry < 2; ++entry) {
        m_mode.OnMapEnter();
        EXPECT_NE(m_mode.m_ownGaugeWnd, nullptr);
        EXPECT_EQ(m_mode.m_releasedSinceAttack, 1);
        EXPECT_EQ(m_mode.m_hoverLabelAged, 1);
    }
    EXPECT_EQ(g_firstGameEntry, 0);
    EXPECT_EQ(Count(0x01c0), 1);
    EXPECT_EQ(Count(0x007d), 2);
    EXPECT_EQ(Count(0x0089), 2);
}

// The last frames of an ending mode skip the logic steps, yet restore a lost
// display and send the queued status raises.
TEST_F(GameModeLife, AnEndingFrameRestoresTheDisplayAndSendsTheQueuedRaises) {
    m_mode.m_loopCond = 0;
    m_mode.m_pendingStatRaise[0] = 1;
    g_restoreSurfaces = 1;
    m_mode.OnUpdate();
    EXPECT_EQ(g_restoreSurfaces, 0);
    EXPECT_EQ(Count(0x00bb), 1);
    EXPECT_EQ(Count(0x0089), 0) << "no keep-alive from an ending mode";
}

TEST_F(GameModeLife, MapEntryGivesTheChatMessageBoxTheFocus) {
    windowMgr.RemoveAllWindows();  // the program's own chat window, not the fixture's probe
    auto* chat = dynamic_cast<UIChatWnd*>(windowMgr.MakeWindow(WID_CHAT));
    ASSERT_NE(chat, nullptr);
    // The focus left the chat window (the whisper-name box, then no window at all).
    for (UIWindow* elsewhere : {static_cast<UIWindow*>(chat->m_whisperBox), static_cast<UIWindow*>(nullptr)}) {
        windowMgr.SetFocusWindow(elsewhere);
        m_mode.OnMapEnter();
        EXPECT_EQ(windowMgr.GetWindow(WID_CHAT), chat) << "the chat window stays";
        EXPECT_EQ(windowMgr.GetFocusWindow(), chat->m_msgBox);
    }
    // Without a chat window the basic-information window has one made; its message box takes the focus.
    windowMgr.RemoveAllWindows();
    windowMgr.SetFocusWindow(nullptr);
    m_mode.OnMapEnter();
    auto* made = dynamic_cast<UIChatWnd*>(windowMgr.GetWindow(WID_CHAT));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(windowMgr.GetFocusWindow(), made->m_msgBox);
}

}  // namespace
