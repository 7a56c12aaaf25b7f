// The sample world as a player enters it, on the native recording device:
// the sample data's archive as makedata writes it, the sample world's three
// servers over loopback, and the program's own login mode (account, server
// list, character) into its game mode on the sample map. Once the monsters
// and the merchant stand there and a few hundred frames ran, the frame's
// actors and windows are checked against what a player must see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "actor/model/ModelActor.h"
#include "actor/npc/NpcActor.h"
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
#include "tools/writers/SampleArchive.h"
#include "ui/UIWindowMgr.h"

namespace {

// Only a hang runs into this; no verdict rests on how soon anything happens.
constexpr std::uint32_t kHangGuardMs = 120000;
// Frames the game mode runs once every actor stood on the map, before the check.
constexpr int kFramesBeforeCheck = 240;

struct FrameRun {
    std::uint32_t start = 0;
    int gameFrames = -1;  // frames since every actor stood there, -1 before
    bool checked = false;
    int sprites = 0, models = 0;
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

// The game as it runs; once every actor stood there for a while, the frame is checked and the program quits.
class CheckedGame : public CGameMode {
public:
    void OnUpdate() override {
        CGameMode::OnUpdate();
        if (HangGuard() || g_run->checked) return;
        CWorld& world = *GetWorld();
        if (g_run->gameFrames < 0) {
            if (world.m_actors.size() >= SampleWorld::kMonsterCount + 1) g_run->gameFrames = 0;
            SleepMs(1);
            return;
        }
        if (++g_run->gameFrames < kFramesBeforeCheck) return;
        g_run->checked = true;
        const C3dMatrix view = GetView()->GetViewMatrix();
        for (CGameActor* actor : world.m_actors) {
            SCOPED_TRACE("actor " + std::to_string(actor->m_id) + " job " + std::to_string(actor->GetJob()));
            if (auto* model = dynamic_cast<CModelActor*>(actor)) {
                ++g_run->models;
                framecheck::CheckModelActor(*model, view);
            } else if (dynamic_cast<CNpcActor*>(actor)) {
                ++g_run->sprites;
                framecheck::CheckSpriteActor(*actor, view);
            }
        }
        SendMsg(MM_QUIT, 0, 0, 0);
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
}

}  // namespace
