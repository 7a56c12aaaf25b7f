// The sample world as a player enters it, on the native recording device:
// the sample data's archive as makedata writes it, the sample world's three
// servers over loopback, and the program's own login mode (account, server
// list, character) into its game mode on the sample map. Once the monsters
// and the merchant stand there and a few hundred frames ran, the frame's
// actors and windows are checked against what a player must see, and then the
// screen-space effects the player asks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "actor/model/ModelActor.h"
#include "actor/npc/NpcActor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/FrameTimer.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "engine/ResourceTypes.h"
#include "engine/device/3dDevice.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "engine/scene/View.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "login/LoginMode.h"
#include "net/Connection.h"
#include "platform/file/Folder.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "res/file/FileSystem.h"
#include "res/format/GrannyMgr.h"
#include "session/Session.h"
#include "tests/host/frame/FrameCheck.h"
#include "tests/login/PlayingLogin.h"
#include "tests/support/peer/SampleWorld.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/SampleActors.h"
#include "tools/writers/SampleArchive.h"
#include "tools/writers/SampleCreatures.h"
#include "ui/UIWindowMgr.h"

namespace {

// Only a hang runs into this; no verdict rests on how soon anything happens.
constexpr std::uint32_t kHangGuardMs = 120000;
// Frames the game mode runs once every actor stood on the map, before the check.
constexpr int kFramesBeforeCheck = 240;

// The screen-space effects the player asks for in chat lines once the actors
// were checked, each with how far its faces may reach from the player's point
// in their first frames (flashes and shards fly out, streaks start on a circle
// of up to 140 pixels and fly in; a glow's ring and the rays start 20 and 40
// pixels above the point).
const struct ScreenEffect {
    int id;
    float margin;
} kScreenEffects[] = {
    {1, 80},     // lens flash: eight flash quads (kind 0)
    {11, 160},   // badge and streaks (kind 0)
    {51, 120},   // ice shards (kind 2) and their flash (kind 0)
    {121, 30},   // stone glow: a ring (kind 4)
    {215, 45},   // light rays (kind 3)
};
// The first frames each effect is checked in (its shortest-lived faces live 10 ticks).
constexpr int kEffectFrames = 8;
constexpr std::size_t kScreenEffectCount = sizeof kScreenEffects / sizeof kScreenEffects[0];

struct FrameRun {
    std::uint32_t start = 0;
    int gameFrames = -1;  // frames since every actor stood there, -1 before
    bool checked = false;
    int sprites = 0, models = 0, players = 0, windows = 0;
    int effectFrames[kScreenEffectCount] = {};  // frames each effect was checked in
    std::string failure;
};
FrameRun* g_run = nullptr;

bool HangGuard() {
    if (SystemTickMs() - g_run->start <= kHangGuardMs) return false;
    g_run->failure = "the run hung";
    g_modeMgr.Quit();
    return true;
}

// Fails the run when the login goes back to its window.
class CheckedLogin : public PlayingLogin {
public:
    void OnUpdate() override {
        if (!Play()) {
            g_run->failure = "back at the login window";
            g_modeMgr.Quit();
        }
        HangGuard();
        SleepMs(1);
    }
};

// The game as it runs: once every actor stood there for a while, the actors
// and windows of the frame are checked and the effects asked for; each frame
// after that checks the effects that are drawn, until each was, and the program quits.
class CheckedGame : public CGameMode {
public:
    void OnUpdate() override {
        CGameMode::OnUpdate();
        if (HangGuard()) return;
        CWorld& world = *GetWorld();
        if (g_run->gameFrames < 0) {
            if (world.m_actors.size() >= SampleWorld::kMonsterCount + 1 && world.m_player) g_run->gameFrames = 0;
            SleepMs(1);
            return;
        }
        if (++g_run->gameFrames < kFramesBeforeCheck) return;
        const C3dMatrix view = GetView()->GetViewMatrix();
        if (!g_run->checked) {
            g_run->checked = true;
            CheckActorsAndWindows(world, view);
            for (const ScreenEffect& effect : kScreenEffects) {
                windowMgr.m_chatText = "show effect " + std::to_string(effect.id);
                SendTypedChatLine(true);
            }
            return;
        }
        bool all = true;
        for (std::size_t i = 0; i < kScreenEffectCount; ++i) {
            if (g_run->effectFrames[i] >= kEffectFrames) continue;
            SCOPED_TRACE("effect " + std::to_string(kScreenEffects[i].id));
            if (framecheck::CheckScreenEffect(world.m_objects, *world.m_player, kScreenEffects[i].id,
                                              kScreenEffects[i].margin, view) > 0)
                ++g_run->effectFrames[i];
            all = all && g_run->effectFrames[i] >= kEffectFrames;
        }
        if (all) SendMsg(MM_QUIT, 0, 0, 0);
        SleepMs(1);
    }

private:
    void CheckActorsAndWindows(CWorld& world, const C3dMatrix& view) {
        for (CGameActor* actor : world.m_actors) {
            SCOPED_TRACE("actor " + std::to_string(actor->m_id) + " job " + std::to_string(actor->GetJob()));
            if (auto* model = dynamic_cast<CModelActor*>(actor)) {
                ++g_run->models;
                framecheck::CheckModelActor(*model, view);
            } else if (dynamic_cast<CNpcActor*>(actor)) {
                ++g_run->sprites;
                int width = 0, height = 0;
                SampleCreatureSize(actor->GetJob(), &width, &height);
                framecheck::CheckSpriteActor(*actor, view, {width, height});
            }
        }
        {
            SCOPED_TRACE("the user's player");
            ++g_run->players;
            framecheck::CheckSpriteActor(*world.m_player, view,
                                         {kSampleBodyWidth, kSampleBodyHeight, kSampleHeadWidth, kSampleHeadHeight});
        }
        for (const auto& window : windowMgr.GetLiveWindows()) {
            if (!window->m_show) continue;
            ++g_run->windows;
            framecheck::CheckWindow(*window);
        }
    }
};

CMode* MakeMode(int type) {
    if (type == MODE_GAME) return new CheckedGame;
    auto* login = new CheckedLogin;
    login->SendMsg(MM_SET_ID, reinterpret_cast<std::intptr_t>("player1"), 0, 0);
    login->SendMsg(MM_SET_PASSWORD, reinterpret_cast<std::intptr_t>("sesame"), 0, 0);
    return login;
}

// The program's start-up on the native device, in a folder of the run's own holding the sample archive.
void StartProgram() {
    char folder[] = "/tmp/qv-frame-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_TRUE(SetCurrentFolder(folder));
    RegisterResourceTypes();
    ArchiveWriter archive(0x200);
    AddSampleEntries(archive);
    ASSERT_TRUE(archive.WriteFile("data.dpk"));
    g_fileSystem.AddArchive("data.dpk");
    CClientInfo::Load("clientinfo.xml");
    // The windows' scripts call functions the program's start-up registers (a part of the Windows
    // program only): here they take what they are given and do nothing.
    static const char kStartupFunctions[] = "function SetSubChatWndList(...) end\nfunction SetSubChatWndOption(...) end\n"
                                            "function c_AddSkillList(...) end\n";
    g_session.GetScriptMgr()->RunText("start-up functions", kStartupFunctions, sizeof kStartupFunctions - 1);
    g_session.Init();
    static char window;  // the native device's silent window: any handle that is not null
    const std::uint8_t hardware[16] = {};
    ASSERT_GE(g_3dDevice.Init(reinterpret_cast<HWND__*>(&window), nullptr, hardware, 640, 480, 16, 0,
                              DEVICE_BACKBUFFER),
              0);
    g_renderer = g_3dDevice.CreateRenderer();
    g_soundMode = 0;
    SetTickRate(60);
    g_frameSkip = 0;  // one tick a frame: an effect lives as many frames as ticks, however slow a frame
    windowMgr.SetScreenSize(640, 480);
    windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
        ADD_FAILURE() << "box: " << (text ? text : "");
        return nullptr;
    });
    g_grannyMgr.Init();
    InitTrigTables();
    // As the program's shut-down does: the resources, then the textures they held.
    std::atexit([] {
        CResMgr::GetInstance()->UnloadAll();
        g_texMgr.DeleteAll();
    });
}

TEST(SampleFrameCheck, TheSampleWorldEnteredThroughTheLoginDrawsWhatAPlayerSees) {
    StartProgram();
    SampleWorld world;
    ASSERT_TRUE(world.Listening());
    world.Start();
    FrameRun run;
    run.start = SystemTickMs();
    g_run = &run;
    g_initialLoginState = LS_CONNECT_ACCOUNT;
    g_serverAddress = "127.0.0.1";
    g_serverPort = std::to_string(world.AccountPort());
    g_modeMgr.SetModeFactory(MakeMode);
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    CConnection::GetInstance()->Disconnect();
    world.Stop();
    g_run = nullptr;

    EXPECT_EQ(run.failure, "");
    EXPECT_TRUE(run.checked);
    EXPECT_EQ(run.sprites, SampleWorld::kMonsterCount);  // two sprite monsters and the merchant
    EXPECT_EQ(run.models, 1);
    EXPECT_EQ(run.players, 1);
    EXPECT_GT(run.windows, 0);
    for (std::size_t i = 0; i < kScreenEffectCount; ++i)
        EXPECT_GE(run.effectFrames[i], kEffectFrames)
            << "effect " << kScreenEffects[i].id << " was not drawn long enough";
}

}  // namespace
