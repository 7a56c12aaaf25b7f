// The weather controller: the launch rule and its fading phase, map weather
// from the list, the ambience table, fireworks, the tracked effect leaving the
// player, the dimmed and recovering light, the result colour handed to the
// drawing, and the map loader's light hand-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/NullActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/weather/WeatherController.h"
#include "engine/EngineSettings.h"
#include "engine/math/Trig.h"
#include "engine/scene/SceneLight.h"
#include "session/Session.h"
#include "tests/game/WorldFixture.h"

namespace {

// Drives the weather controller through launches, fades, blinks and light changes, checking its
// public state after each call. A start asks the installed host for the player and an effect; the
// effect then sits in the player's list while the controller keeps a bare pointer to it. Update
// drops that pointer when the player stops carrying the effect, moves the light factors, and
// publishes the mixed colour in g_sceneLight. The host, the scene light, g_weather and the engine
// settings are shared globals, so the tests put back those they change.
constexpr int kEndless = 99999999;  // the weather effects' life
constexpr int kSnow = 162, kSakura = 163;

// The player and the world's object list of a game mode, without one.
class WeatherHost : public CNullActorHost {
public:
    CGameActor* GetPlayer() override { return m_player; }
    bool ShowEffects() override { return m_shown; }
    // The endless life matters to the launch rule: a fresh effect is far more than 300 frames from
    // its end, so a second start is accepted until a test shortens m_life by hand.
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector& offset) override {
        auto* effect = new CEffect;
        effect->Init(owner, effectId, offset.x, offset.y, offset.z);
        effect->m_life = kEndless;
        return effect;
    }
    void AddWorldObject(CSceneObject* object) override { m_objects.push_back(object); }

    CGameActor* m_player = nullptr;
    bool m_shown = true;
    // Owns the effects handed to it: the player and the controller only point at them, and they
    // are deleted in TearDown, in EndEffect or between map cases.
    std::vector<CSceneObject*> m_objects;
};

class WeatherTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        m_player = new CGameActor;
        m_host.m_player = m_player;
        SetActorHost(&m_host);
    }
    void TearDown() override {
        // Effects go before the player they were created on. The host is uninstalled because it is
        // a member of the test object and dies with it, and g_sceneLight is reset because Update
        // writes to it.
        for (CSceneObject* object : m_host.m_objects) delete object;
        delete m_player;
        SetActorHost(nullptr);
        g_sceneLight = SceneLightState{};
    }
    // The world ends the effect: it leaves the player's list and is deleted.
    void EndEffect(CEffect* effect) {
        auto& objects = m_host.m_objects;
        objects.erase(std::find(objects.begin(), objects.end(), effect));
        delete effect;
    }
    // Entries whose effect pointer is null are not counted, even when their id matches.
    int Carried(int effectId) const {
        int n = 0;
        for (const auto& e : m_player->m_effects) n += e.effect && e.id == effectId;
        return n;
    }
    int TrackedId() const { return w.m_weatherEffect ? w.m_weatherEffect->m_effectId : -1; }

    WeatherHost m_host;
    CGameActor* m_player = nullptr;
    CWeatherController w;
};

struct Launcher {
    const char* name;
    std::function<void(CWeatherController&)> start;
    int effectId;
};

TEST_F(WeatherTest, EveryTrackedLaunchWaitsOutTheLast300Frames) {
    const Launcher launchers[] = {
        {"snow", [](CWeatherController& c) { c.StartSnow(); }, kSnow},
        {"sakura", [](CWeatherController& c) { c.StartSakura(); }, kSakura},
        {"ambience 9", [](CWeatherController& c) { c.StartMapEffect(9); }, 945},
        {"maple leaves", [](CWeatherController& c) { c.StartMapleLeaves(); }, 333},
    };
    for (const Launcher& l : launchers) {
        // The two sides of the limit, measured as m_life minus m_frame: 300 left refuses the
        // second start, 301 allows it.
        for (const int left : {300, 301}) {
            SCOPED_TRACE(std::string(l.name) + " with " + std::to_string(left) + " frames left");
            // Effects of the earlier pass may still be on the player, so counts are relative. For
            // snow the 300 pass goes from 0 to 1, then the 301 pass from 1 to 3.
            const int before = Carried(l.effectId);
            l.start(w);
            CEffect* first = w.m_weatherEffect;
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->m_effectId, l.effectId);
            EXPECT_EQ(w.m_player, m_player);
            first->m_frame = 1000;
            first->m_life = 1000 + left;
            l.start(w);
            EXPECT_EQ(Carried(l.effectId), before + (left == 300 ? 1 : 2));
            if (left == 300) EXPECT_EQ(w.m_weatherEffect, first);
            else EXPECT_NE(w.m_weatherEffect, first);
            EXPECT_EQ(first->m_life, 1000 + left);  // the old one runs on untouched
            // Without this, the effect left with 300 frames would stay tracked and make the next
            // pass's first start be refused.
            w.ForgetEffect();
        }
    }
}

TEST_F(WeatherTest, EffectsOffAndOnWithin300FramesLeaveNoSnowUntilTheFadeEnds) {
    w.StartSnow();
    CEffect* snow = w.m_weatherEffect;
    ASSERT_NE(snow, nullptr);
    snow->m_frame = 40;
    // The fade only shortens the life to the current frame plus 300, here 40 + 300 = 340. That is
    // exactly the refused side of the launch rule, so the StartSnow below adds nothing.
    w.FadeOutEffect();
    EXPECT_EQ(snow->m_life, 340);
    w.StartSnow();
    w.Update();
    EXPECT_EQ(Carried(kSnow), 1);
    EXPECT_EQ(w.m_weatherEffect, snow);

    // Once the effect has left the player's list, the next Update clears the pointer, and only
    // then is a new snow effect accepted.
    EndEffect(snow);
    w.Update();
    EXPECT_EQ(w.m_weatherEffect, nullptr);
    w.FadeOutEffect();  // nothing to fade
    w.StartSnow();
    EXPECT_EQ(Carried(kSnow), 1);
    EXPECT_NE(w.m_weatherEffect, nullptr);
}

TEST_F(WeatherTest, TheTrackedEffectIsDroppedOnceThePlayerNoLongerCarriesIt) {
    w.StartSakura();
    ASSERT_NE(w.m_weatherEffect, nullptr);
    w.Update();
    EXPECT_NE(w.m_weatherEffect, nullptr);
    // The object itself stays in m_objects, so this shows that the player's list decides, not
    // whether the effect still exists.
    m_player->SendMsg(nullptr, AM_END_EFFECT, kSakura, 0, 0);  // unlinked, not yet deleted
    w.Update();
    EXPECT_EQ(w.m_weatherEffect, nullptr);

    // A replaced player is not asked: the new one carries nothing of the old.
    w.StartSakura();
    CGameActor other;
    m_host.m_player = &other;
    w.Update();
    EXPECT_EQ(w.m_weatherEffect, nullptr);
    m_host.m_player = m_player;

    // A refused launch tracks nothing.
    m_host.m_shown = false;
    w.StartSnow();
    EXPECT_EQ(w.m_weatherEffect, nullptr);
    EXPECT_EQ(w.m_player, m_player);
}

struct MapWeatherCase {
    const char* name;
    std::vector<WeatherEntry> entries;
    const char* map;
    bool shown;
    std::vector<std::pair<int, int>> carried;  // effect id, count
    int tracked;
    // Two snow entries start two effects and the later one is tracked, hence index 1 in the first
    // case.
    int trackedIndex;  // which carried effect of the tracked id, in launch order
};

TEST_F(WeatherTest, MapWeatherStartsEachMatchingEntryInTurn) {
    const std::vector<WeatherEntry> snowTwice = {{"snowy.rsw", "snow"}, {"other.rsw", "sakura"}, {"snowy.rsw", "snow"}};
    // Map names must match exactly, in case and length. An unknown weather word starts nothing,
    // and fireworks put 161 effects on the player without any of them being tracked.
    const MapWeatherCase cases[] = {
        {"two snow entries", snowTwice, "snowy.rsw", true, {{kSnow, 2}}, kSnow, 1},
        {"effects hidden", snowTwice, "snowy.rsw", false, {{kSnow, 0}}, -1, 0},
        {"other case", snowTwice, "SNOWY.rsw", true, {{kSnow, 0}}, -1, 0},
        {"longer name", snowTwice, "snowy.rsw ", true, {{kSnow, 0}}, -1, 0},
        {"sakura", snowTwice, "other.rsw", true, {{kSakura, 1}}, kSakura, 0},
        {"unknown word", {{"wet.rsw", "rain"}}, "wet.rsw", true, {}, -1, 0},
        {"fireworks", {{"fest.rsw", "pokjuk"}}, "fest.rsw", true, {{301, 1}, {297, 160}}, -1, 0},
    };
    for (const MapWeatherCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting the effects also empties the player's list, which the total below relies on.
        // The controller is replaced afterwards because its tracked pointer would now dangle.
        for (CSceneObject* object : m_host.m_objects) delete object;
        m_host.m_objects.clear();
        w = CWeatherController{};
        for (const WeatherEntry& e : c.entries) w.AddWeather(e.m_mapName, e.m_weather);
        m_host.m_shown = c.shown;
        w.StartMapWeather(c.map);
        std::size_t total = 0;
        for (const auto& [id, count] : c.carried) {
            EXPECT_EQ(Carried(id), count) << id;
            total += static_cast<std::size_t>(count);
        }
        // The total catches effects with an id the case does not list.
        EXPECT_EQ(m_player->m_effects.size(), total);
        EXPECT_EQ(TrackedId(), c.tracked);
        if (c.tracked >= 0) {
            int seen = 0;
            for (const auto& e : m_player->m_effects) {
                // The order of the two conditions matters: seen advances only on entries with the
                // tracked id, so it numbers those alone.
                if (e.id == c.tracked && seen++ == c.trackedIndex) {
                    EXPECT_EQ(e.effect, w.m_weatherEffect);
                }
            }
        }
    }
    ASSERT_EQ(w.m_weatherList.size(), 1u);  // the list keeps what it was given
    EXPECT_EQ(w.m_weatherList[0].m_weather, "pokjuk");
}

TEST_F(WeatherTest, AmbienceByTypeAndNothingForSixOrOutOfRange) {
    // Indexed by type from 0 to 10, with -1 where nothing starts. Type -1 is handled apart below,
    // as it would read before the array.
    const int expected[] = {229, 230, 233, 515, 516, 592, -1, 697, 698, 945, -1};
    for (int type = -1; type <= 10; ++type) {
        SCOPED_TRACE(type);
        // A fresh controller keeps the previous type's effect from being taken for this one's. The
        // effects stay on the player, so the list is checked by its growth.
        w = CWeatherController{};
        const std::size_t before = m_player->m_effects.size();
        w.StartMapEffect(type);
        const int want = type < 0 ? -1 : expected[type];
        EXPECT_EQ(TrackedId(), want);
        EXPECT_EQ(m_player->m_effects.size(), before + (want >= 0 ? 1 : 0));
        // The player is noted even for a type that starts nothing.
        EXPECT_EQ(w.m_player, m_player);
    }
}

TEST_F(WeatherTest, DimmingStopsJustBelowHalfAndTheLightClimbsBack) {
    w.m_lightTarget[0] = w.m_lightTarget[1] = w.m_lightTarget[2] = 1.0f;
    // The third channel is set apart to show that dimming leaves it alone: it is still 0.7 at the
    // end, although that is above one half.
    w.m_lightFactor[2] = 0.7f;
    w.BeginDim();
    // Each update takes 0.005 off. A hundred of them should give 0.5, but float rounding leaves
    // the factor a hair above, so one more step is taken and it rests near 0.495.
    for (int pass = 0; pass < 100; ++pass) w.Update();
    EXPECT_GT(w.m_lightFactor[0], 0.5f);
    w.Update();
    EXPECT_NEAR(w.m_lightFactor[0], 0.495f, 1e-5f);
    EXPECT_LT(w.m_lightFactor[0], 0.5f);
    const float floor = w.m_lightFactor[0];
    for (int pass = 0; pass < 50; ++pass) w.Update();
    EXPECT_EQ(w.m_lightFactor[0], floor);
    EXPECT_EQ(w.m_lightFactor[1], floor);
    EXPECT_EQ(w.m_lightFactor[2], 0.7f);

    w.EndDim();
    // The descent took 101 updates, and as many bring both channels back to 1. The further 50 show
    // that the climb stops at the target.
    for (int pass = 0; pass < 101; ++pass) w.Update();
    EXPECT_FLOAT_EQ(w.m_lightFactor[0], 1.0f);
    EXPECT_FLOAT_EQ(w.m_lightFactor[1], 1.0f);
    for (int pass = 0; pass < 50; ++pass) w.Update();
    EXPECT_FLOAT_EQ(w.m_lightFactor[0], 1.0f);

    // A factor above its target is not lowered.
    w.m_lightTarget[0] = 0.6f;
    w.Update();
    EXPECT_FLOAT_EQ(w.m_lightFactor[0], 1.0f);
}

TEST_F(WeatherTest, TheBlinkTogglesTheLightEveryThirdUpdateForAThousand) {
    w.BeginBlink();
    std::vector<int> toggles;
    float last = w.m_lightFactor[0];
    // Runs ten updates past the thousand to show that the blink has ended. Toggles fall on 3, 6,
    // up to 999, which makes 999 / 3 = 333.
    for (int pass = 1; pass <= 1010; ++pass) {
        w.Update();
        if (w.m_lightFactor[0] != last) toggles.push_back(pass);
        last = w.m_lightFactor[0];
    }
    ASSERT_GE(toggles.size(), 2u);
    EXPECT_EQ(toggles[0], 3);
    EXPECT_EQ(toggles[1], 6);
    EXPECT_EQ(toggles.back(), 999);
    EXPECT_EQ(toggles.size(), 333u);
    EXPECT_FALSE(w.m_blink);
    EXPECT_EQ(w.m_lightFactor[2], w.m_lightFactor[0]);
    // Extend ends the tracked effect 300 frames on, as the fade does.
    w.StartSakura();
    ASSERT_NE(w.m_weatherEffect, nullptr);
    w.m_weatherEffect->m_frame = 40;
    w.Extend();
    EXPECT_EQ(w.m_weatherEffect->m_life, 340);
}

TEST_F(WeatherTest, TheResultColourCombinesAmbientAndDiffuseAndReachesTheDrawing) {
    struct Case {
        float ambient, factor, result;
    };
    // The result is 1 - (1 - ambient) * (1 - factor): for 0.5 and 0.5 that is 1 - 0.25 = 0.75. It
    // never falls below either input, and a full ambient or factor gives 1.
    const Case cases[] = {{0.0f, 0.3f, 0.3f}, {1.0f, 0.3f, 1.0f}, {0.5f, 0.5f, 0.75f}, {0.2f, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ambient << " x " << c.factor);
        for (int i = 0; i < 3; ++i) {
            w.m_ambient[i] = c.ambient;
            w.m_lightFactor[i] = c.factor;  // targets 0: the factors stay
        }
        w.Update();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(w.m_resultColor[i], c.result);
            EXPECT_EQ(g_sceneLight.effectiveLight[i], w.m_resultColor[i]);
            // The ambient is passed on unmixed, beside the combined colour.
            EXPECT_EQ(g_sceneLight.mapLight[i], c.ambient);
        }
    }
    C3dVector dir;
    // The caller's vector is filled and returned by reference. The direction points along negative
    // y, with x only near zero.
    EXPECT_EQ(&w.GetLightDirection(dir), &dir);
    EXPECT_NEAR(dir.x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(dir.y, -1000.0f);
    EXPECT_EQ(dir.z, 0.0f);
}

// The world loader hands the map's light over; without lightmaps the ambient is raised by half, at most 1.
TEST(WeatherWorldLight, TheMapLoaderHandsOverDiffuseAndAmbient) {
    struct Case {
        const char* file;
        int lightmap;
        std::uint8_t minor;  // of version 1
        float diffuse[3], ambient[3];
    };
    // Raised by half, 0.5 becomes 0.75 and 0.8 would be 1.2, so it is held at 1. With minor
    // version 4 the light written to the file is not used: diffuse is 1 and ambient 0.3, or 0.45
    // without lightmaps.
    const Case cases[] = {
        {"lightmapped.rsw", 1, 9, {0.8f, 0.6f, 0.4f}, {0.5f, 0.8f, 0.2f}},
        {"unlit.rsw", 0, 9, {0.8f, 0.6f, 0.4f}, {0.75f, 1.0f, 0.3f}},
        {"oldlit.rsw", 1, 4, {1.0f, 1.0f, 1.0f}, {0.3f, 0.3f, 0.3f}},
        {"oldunlit.rsw", 0, 4, {1.0f, 1.0f, 1.0f}, {0.45f, 0.45f, 0.45f}},
    };
    g_session.InitJobSpriteTables();
    SampleMapLayout layout;
    layout.width = layout.height = 80;
    WriteSampleMapFiles(layout);
    const int kept = GetEngineSettings().isLightmap;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RswWriteWorld rsw;
        rsw.major = 1;
        rsw.minor = c.minor;
        rsw.ground = "sample.gnd";
        rsw.attr = "sample.gat";
        const float diffuse[3] = {0.8f, 0.6f, 0.4f}, ambient[3] = {0.5f, 0.8f, 0.2f};
        std::copy(diffuse, diffuse + 3, rsw.diffuse);
        std::copy(ambient, ambient + 3, rsw.ambient);
        WriteDataFile(c.file, WriteRsw(rsw));
        // Must be set before LoadMap, which picks the ambient by it. The controller is reset as
        // well, so that values of the previous case cannot satisfy the checks.
        GetEngineSettings().isLightmap = c.lightmap;
        g_weather = CWeatherController{};
        NamingMode mode(c.file);
        CWorld world;
        world.m_owner = &mode;
        world.LoadMap();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(g_weather.m_lightFactor[i], c.diffuse[i]);
            // Factor and target are handed over equal, so a freshly loaded map starts at its full
            // light with nothing to climb.
            EXPECT_FLOAT_EQ(g_weather.m_lightTarget[i], c.diffuse[i]);
            EXPECT_FLOAT_EQ(g_weather.m_ambient[i], c.ambient[i]);
        }
        world.Unload();
    }
    GetEngineSettings().isLightmap = kept;
    g_weather = CWeatherController{};
}

}  // namespace
