// The game mode's map entry and exit steps without a device: what map entry
// clears, what leaving the map writes to the registry and the camera pairs,
// and which message ids the mode leaves to its base.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "actor/player/UserPlayer.h"
#include "app/script/ScriptMgr.h"
#include "session/WindowState.h"
#include "effect/Effect.h"
#include "effect/weather/WeatherController.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "platform/file/Registry.h"
#include "session/Session.h"
#include "tests/game/GameModeFixture.h"
#include "ui/controls/UIBalloonText.h"

namespace {

class GameModeCore : public GameModeFixture {};

// Map entry clears the user's screen-status flag and the zone's unit list, and
// forgets the notice balloon that went with the other windows.
TEST_F(GameModeCore, MapEntryClearsTheScreenStatusUnitsAndNoticeBalloon) {
    CUserPlayer user;
    user.m_screenStatusFlag = 1;
    auto world = std::make_unique<CWorld>();
    world->m_player = &user;
    m_mode.AdoptWorld(std::move(world));
    m_mode.m_skillUnitIds = {5, 6};
    auto* balloon = new UIBalloonText;
    balloon->Create(8, 8);
    windowMgr.AddWindowAtBack(balloon);
    m_mode.m_broadcastBalloon = balloon;
    m_clock.Set(200000);
    m_mode.OnMapEnter();
    EXPECT_EQ(user.m_screenStatusFlag, 0);
    EXPECT_TRUE(m_mode.m_skillUnitIds.empty());
    EXPECT_EQ(m_mode.m_broadcastBalloon, nullptr);
    EXPECT_EQ(m_mode.m_broadcastTime, 200000u);
    m_mode.GetWorld()->m_player = nullptr;
}

// A move within the same map rebuilds the world's objects; the weather effect
// went with them and is forgotten.
TEST_F(GameModeCore, ReentryRebuildsTheObjectsAndForgetsTheWeatherEffect) {
    m_mode.AdoptWorld(std::make_unique<CWorld>());
    auto* weather = new CEffect;
    m_mode.GetWorld()->m_objects.push_back(weather);
    g_weather.m_weatherEffect = weather;
    m_mode.ProcessWorld();
    EXPECT_EQ(g_weather.m_weatherEffect, nullptr);
    CWorld* world = m_mode.GetWorld();
    ASSERT_NE(world->m_player, nullptr);
    ASSERT_EQ(world->m_objects.size(), 2u);
    EXPECT_EQ(world->m_objects.front(), world->m_player);
    EXPECT_EQ(world->m_objects.back(), m_mode.m_worldCursor);
    world->ClearObjects();
}

bool ReadValue(const std::string& path, const char* name, std::string* bytes) {
    void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, path.c_str(), RegistryAccess::kRead, false);
    if (!key) return false;
    char data[256] = {};
    std::uint32_t type = 0, size = sizeof data;
    const bool ok = QueryRegistryValue(key, name, &type, data, &size) == RegistryStatus::kOk;
    CloseRegistryKey(key);
    if (ok) bytes->assign(data, size);
    return ok;
}

// Leaving the map writes the name-balloon style, the client path (service 15
// only), the camera pair of the map's kind and the skills' use levels.
TEST_F(GameModeCore, LeavingTheMapSavesItsRegistryAndCameraValues) {
    const std::string balloonKey = g_settingsKey + "\\NameBaloon\\GcServer";
    const std::string skillKey = g_settingsKey + "\\SkillUseLevelInfo";
    const auto drop = [&] {
        DeleteRegistryKey(RegistryRoot::kLocalMachine, balloonKey.c_str());
        DeleteRegistryKey(RegistryRoot::kLocalMachine, skillKey.c_str());
    };
    const std::string serverWas = g_session.m_serverName;
    const int slotWas = g_session.m_charSlotNo;
    g_session.m_serverName = "GcServer";
    g_session.GetScriptMgr()->Open();
    const char* script = "function GetSkillIdName(id) if id == 28 then return 'SK28' end end\n";
    ASSERT_TRUE(g_session.GetScriptMgr()->RunText("fixture", script, std::strlen(script)));
    g_session.m_skillUseLevels.assign(2537, 0);
    g_session.SetSkillUseLevel(28, 4);
    g_session.m_charSlotNo = 1;
    const std::string curDirWas = g_curDir;
    std::snprintf(g_curDir, sizeof g_curDir, "%s", "C:\\Quo");
    g_indoorViewLatitude = g_outdoorViewLatitude = -45.0f;

    const struct {
        int service, isOutdoor, style, styleRead;
        bool quoPath;
    } cases[] = {{15, 0, 1, 1, true}, {0, 1, 2, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        drop();
        g_serviceType = c.service;
        m_mode.m_isOutdoorMap = c.isOutdoor;
        m_mode.m_nameBalloonStyle = c.style;
        g_cameraLatitude = c.isOutdoor ? -30.0f : -50.0f;
        g_cameraDistance = 260.0f;
        m_mode.OnExit();
        EXPECT_FLOAT_EQ(c.isOutdoor ? g_outdoorViewLatitude : g_indoorViewLatitude, g_cameraLatitude);
        EXPECT_FLOAT_EQ(c.isOutdoor ? g_outdoorViewDistance : g_indoorViewDistance, 260.0f);
        std::string bytes;
        ASSERT_TRUE(ReadValue(skillKey, "SK281", &bytes));
        EXPECT_EQ(bytes, std::string("\x04\0\0\0", 4));
        m_mode.m_nameBalloonStyle = 7;
        m_mode.LoadNameBalloonStyle();
        EXPECT_EQ(m_mode.m_nameBalloonStyle, c.styleRead) << "a saved style other than 0 or 1 reads back as 0";
        if (c.quoPath) {
            ASSERT_TRUE(ReadValue(g_settingsKey + "\\", "QUOPATH", &bytes));
            EXPECT_STREQ(bytes.c_str(), "C:\\Quo");
        }
    }
    EXPECT_FLOAT_EQ(g_indoorViewLatitude, -50.0f) << "the outdoor map left the indoor pair alone";
    EXPECT_FLOAT_EQ(g_outdoorViewLatitude, -30.0f);
    drop();
    g_session.GetScriptMgr()->Close();
    g_session.m_serverName = serverWas;
    g_session.m_charSlotNo = slotWas;
    std::snprintf(g_curDir, sizeof g_curDir, "%s", curDirWas.c_str());
    g_serviceType = 0;
}

// Ids outside 1..269 and the base's own ids reach the mode base; the empty ids
// do nothing. None of them sends a packet.
TEST_F(GameModeCore, BaseAndEmptyIdsSendNothing) {
    const int ids[] = {0, 270, -1, 3, 8, 28, 39, 155, 163, 189, 209, 230, 245, 256, 258, 259, 36, 85, 98, 160, 161};
    for (int id : ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(m_mode.SendMsg(id, 1, 2, 3), 0);
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_mode.m_screenshotRequest, 0);
    m_mode.SendMsg(MM_SCREENSHOT, 0, 0, 0);
    EXPECT_EQ(m_mode.m_screenshotRequest, 1) << "68 is the base's screenshot request";
}

}  // namespace
