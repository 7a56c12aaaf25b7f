// Weather on the sample map, drawn by the game mode on the real device under
// Wine: the sample data as makedata writes it, the snow its "etcinfo.txt"
// weather record starts at map entry, a field of falling rain streaks spawned
// by the weather effect around the player and the ring aura on the player.
// Rain and snow are told from the rest by drawing the same frame again with
// each hidden; the frame with all of them is kept as a screenshot, and every
// file the frames asked for is in the sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/weather/WeatherController.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "platform/log/Trace.h"
#include "res/file/FileSystem.h"
#include "tests/game/ZoneRun.h"
#include "tests/support/SampleDataRun.h"
#include "tools/writers/SampleEffectFamilies.h"

namespace {

using namespace zonerun;

constexpr std::uint32_t kUser = 0x01020304;
constexpr int kSnowEffect = 162, kRingAura = 200, kSnowKind = 21, kRainKind = 20;
constexpr float kRainFall = 5.0f;  // a streak's drop each tick

// Streaks at random places around the centre, from 30 to 180 units above the
// ground, each living until it reaches the ground.
void RainAround(CEffect& weather, const C3dVector& centre, int count) {
    for (int i = 0; i < count; ++i) {
        CEffectPrimitive* p = weather.SpawnPrimitive(kRainKind, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        const float x = centre.x + static_cast<float>(ActorRandom() % 240 - 120);
        const float z = centre.z + static_cast<float>(ActorRandom() % 240 - 120);
        const float above = static_cast<float>(30 + ActorRandom() % 150);
        p->m_pos = {x, ActorHost().GetGroundHeight(x, z) - above, z};
        p->m_life = static_cast<int>(above / kRainFall);
    }
}

// Hides the weather effect's primitives of the kind; how many there are.
int HideKind(CEffect& weather, int kind) {
    int n = 0;
    for (CSceneObject* object : weather.m_primitives) {
        auto* p = dynamic_cast<CEffectPrimitive*>(object);
        if (!p || p->m_kind != kind) continue;
        p->m_visible = 0;
        ++n;
    }
    return n;
}

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Pixels of `over` that the layer lightened from `under` in every channel, and of those the ones at least
// `floor` in every channel.
struct Lightened {
    int pixels = 0, bright = 0;
};
Lightened LightenedPixels(const Readback& over, const Readback& under, int floor) {
    Lightened n;
    if (over.pixels.size() != under.pixels.size()) return n;
    for (int y = 0; y < over.height; ++y)
        for (int x = 0; x < over.width; ++x) {
            const std::uint32_t a = over.At(x, y), b = under.At(x, y);
            if (a == b) continue;
            bool lighter = true, high = true;
            for (int shift : {16, 8, 0}) {
                lighter = lighter && Channel(a, shift) >= Channel(b, shift);
                high = high && Channel(a, shift) >= floor;
            }
            n.pixels += lighter;
            n.bright += lighter && high;
        }
    return n;
}

// The trace sink goes with the test, also after a failed assertion.
struct TraceWatch {
    explicit TraceWatch(TraceSink sink) { SetTraceSink(std::move(sink)); }
    ~TraceWatch() { SetTraceSink(nullptr); }
};

// How many colours the frame holds, and the share of its commonest one.
struct Colours {
    int distinct = 0;
    double commonest = 1.0;
};
Colours ColoursOf(const Readback& frame) {
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t p : frame.pixels) ++counts[p & 0xFFFFFF];
    int most = 0;
    for (const auto& c : counts) most = std::max(most, c.second);
    Colours out;
    out.distinct = static_cast<int>(counts.size());
    if (!frame.pixels.empty()) out.commonest = static_cast<double>(most) / static_cast<double>(frame.pixels.size());
    return out;
}

TEST(SampleMapWeather, TheMapsSnowAndAFieldOfRainFallOverTheSampleMap) {
    const std::string folder = MakeSampleDataFolder("weather");
    ASSERT_FALSE(folder.empty()) << "makedata failed";
    ASSERT_TRUE(g_fileSystem.AddArchive((folder + "\\data.dpk").c_str()));
    std::set<std::string> missing;
    const std::string marker = "Can't find file ";
    const TraceWatch watch([&](const std::string& line) {
        const std::size_t at = line.find(marker);
        if (at == std::string::npos) return;
        std::string name = line.substr(at + marker.size());
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        missing.insert(name);
    });

    InitTrigTables();
    SeedActorRandom(58);
    g_session.InitJobSpriteTables();
    g_session.m_userActorId = static_cast<std::int32_t>(kUser);
    g_session.SetSex(1);  // the sample's characters are men
    g_session.isEffectOn = 1;
    g_zoneEntry.charId = 0x11111111;
    g_zoneEntry.authCode = 0x22222222;
    g_session.SetPlayerPosDir(SampleMapLayout().width, SampleMapLayout().height, 0);  // the centre cell
    // The sample's own weather records, as start-up reads them.
    g_weather = CWeatherController{};
    CClientInfo::ReadEtcInfo();
    bool snowRecord = false;
    for (const WeatherEntry& e : g_weather.m_weatherList)
        snowRecord = snowRecord || (e.m_mapName == "sample.rsw" && e.m_weather == "snow");
    ASSERT_TRUE(snowRecord) << "the sample's etcinfo.txt names no snow for sample.rsw";

    ScriptedPeer zone("zone", kPeerBuffers);
    zone.Run(EnterZone().Send(ServerTick(5000)).WaitForClose());
    ZonePlaySetup play;
    ASSERT_TRUE(play.Start(zone.Address()));
    {
        CGameMode mode;
        mode.OnInit("sample.rsw");
        CWorld& world = *mode.GetWorld();
        ASSERT_NE(world.GetGround(), nullptr);
        ASSERT_NE(world.m_player, nullptr);
        CEffect* weather = g_weather.m_weatherEffect;
        ASSERT_NE(weather, nullptr) << "entering the sample map started no weather";
        EXPECT_EQ(weather->m_effectId, kSnowEffect);
        ASSERT_TRUE(FramesUntil(mode, [&] { return mode.m_keepAliveAnswerCount == 1; })) << zone.Error();
        ASSERT_NE(world.m_player->LaunchEffect(kRingAura), nullptr);

        // The snow gathers; in the last ticks the rain falls beside it.
        for (int tick = 0; tick < 240; ++tick) {
            if (tick >= 200) RainAround(*weather, world.m_player->m_pos, 40);
            play.Ticks(mode, 1);
        }
        ASSERT_EQ(g_weather.m_weatherEffect, weather) << "the snow ended";
        Readback both;
        ASSERT_TRUE(ZonePlaySetup::KeepFrame(both, "sample-map-rain-snow.bmp"));

        // The same frame again without the rain, then without the snow too.
        const int streaks = HideKind(*weather, kRainKind);
        mode.OnUpdate();
        Readback snowOnly;
        ASSERT_TRUE(snowOnly.ReadFrame());
        const int flakes = HideKind(*weather, kSnowKind);
        mode.OnUpdate();
        Readback bare;
        ASSERT_TRUE(bare.ReadFrame());
        EXPECT_GT(streaks, 400);
        EXPECT_GT(flakes, 300);
        for (CSceneObject* object : weather->m_primitives) {
            auto* p = dynamic_cast<CEffectPrimitive*>(object);
            if (p && p->m_kind == kSnowKind) {
                ASSERT_NE(p->GetSprRes(), nullptr) << "the flake sprite did not load";
            }
        }

        // The streaks are white over what lies behind them; the flakes are the sample's white.
        const Lightened rain = LightenedPixels(both, snowOnly, 150);
        const Lightened snow = LightenedPixels(snowOnly, bare, Channel(kSampleSnowFlakeColour, 8) - 40);
        EXPECT_GT(rain.bright, 800) << "the rain streaks did not show over the map (" << rain.pixels << " lighter)";
        EXPECT_GT(snow.bright, 150) << "the snow flakes did not show over the map (" << snow.pixels << " lighter)";
        // The textured, lit map fills the screen in many shades; a blank screen is one colour.
        const Colours map = ColoursOf(bare);
        EXPECT_GT(map.distinct, 300) << "the map itself was not drawn";
        EXPECT_LT(map.commonest, 0.2) << "the map itself was not drawn";
        mode.OnExit();
    }
    std::string list;
    for (const std::string& name : missing) list += name + "\n";
    EXPECT_TRUE(missing.empty()) << "files the sample lacks:\n" << list;
    play.Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(play.Stop(), 0);
}

}  // namespace
