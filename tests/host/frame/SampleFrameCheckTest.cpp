// The sample world as a player enters it, on the native recording device:
// the sample data's archive as makedata writes it, the sample world's three
// servers over loopback, and the program's own login mode (account, server
// list, character) into its game mode on the sample map. Once the monsters
// and the merchant stand there and a few hundred frames ran, the frame's
// actors and windows are checked against what a player must see, and then the
// screen-space effects the player asks for. Then the player plays it: the map
// and the windows a new player meets first, a fight with each monster, and a
// tonic bought and drunk, each checked by what the program keeps and draws.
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
#include "engine/device/DibSurface.h"
#include "engine/scene/3dAttr.h"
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
#include "res/format/RswFormat.h"
#include "session/Session.h"
#include "tests/host/frame/FrameCheck.h"
#include "tests/login/PlayingLogin.h"
#include "tests/support/peer/SampleWorld.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/SampleActors.h"
#include "tools/writers/SampleArchive.h"
#include "tools/writers/SampleCreatures.h"
#include "tools/writers/SampleMapWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIStatGauge.h"
#include "wnd/char/UIBasicInfoWnd.h"

namespace {

// Only a hang runs into this; no verdict rests on how soon anything happens.
constexpr std::uint32_t kHangGuardMs = 300000;
// The game mode's requests the play sends (the login mode's header names other requests alike, so the
// game's names cannot come in here): strike a target, use an inventory item, buy the basket.
constexpr int kRequestAttack = 137, kRequestUseItem = 27, kRequestNpcBuy = 34;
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
    SampleWorld* world = nullptr;
    std::string serverLine;  // the first line of the server list
    // The play after the effects: its step, the monster being fought, and what was read on the way.
    int playStep = -1;
    std::uint32_t monster = 0;
    int hpGaugeFull = 0, hpGaugeHurt = 0, hpGaugeTonic = 0, hpGaugeFirstBlow = 0;
    int hpFirstBlow = 0, hpAfterFight = 0, hpAfterTonic = 0;
    int waterCells = 0;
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
        if (g_run->serverLine.empty() && m_numServers > 0) g_run->serverLine = ServerLine(m_servers[0]);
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
        if (all && PlayOn(world)) SendMsg(MM_QUIT, 0, 0, 0);
        SleepMs(1);
    }

private:
    // The basic window's HP gauge as the last frame drew it: how many pixels of its middle row from x 115
    // on (right of its number) have the colour its bar starts with.
    static int HpGaugeTail() {
        auto* basic = dynamic_cast<UIBasicInfoWnd*>(windowMgr.GetWindowById(WID_BASICINFO));
        if (!basic || !basic->m_hpGauge || !basic->m_hpGauge->m_surface) return -1;
        const UIWindow& gauge = *basic->m_hpGauge;
        const std::uint32_t* row = gauge.m_surface->GetPixels() + gauge.m_h / 2 * gauge.m_w;
        int n = 0;
        for (int x = 115; x < gauge.m_w; ++x) n += row[x] == row[1];
        return n;
    }

    static bool ServerSaw(const std::string& event) {
        const std::vector<std::string> events = g_run->world->Events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    // The map's water and the cells the actors stand on: no cell under the water's surface is walkable,
    // every actor stands on a walkable one.
    void CheckCells(CWorld& world) {
        SampleMapLayout layout;
        layout.scenic = true;  // as the sample data holds it
        RswFileData rsw;
        for (const auto& file : MakeSampleMap(layout).files)
            if (file.first == "sample.rsw") ParseRsw(file.second.data(), file.second.size(), rsw);
        const C3dAttr* attr = world.GetAttr();
        ASSERT_NE(attr, nullptr);
        int wading = 0;
        std::string first;
        for (int y = 0; y < attr->m_height; ++y)
            for (int x = 0; x < attr->m_width; ++x) {
                const GatCell* cell = attr->GetCell(x, y);
                // Heights grow downward: a corner below the surface lies deeper than the water level.
                if (*std::max_element(cell->height, cell->height + 4) <= rsw.waterLevel) continue;
                ++g_run->waterCells;
                if (IsCellBlocked(x, y) || wading++) continue;
                first = std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_EQ(wading, 0) << "walkable cells under the water, the first at " << first;
        for (CGameActor* actor : world.m_actors) {
            int x = 0, y = 0;
            WorldToCell(actor->m_pos.x, actor->m_pos.z, &x, &y);
            EXPECT_FALSE(IsCellBlocked(x, y)) << "actor " << actor->m_id << " at " << x << "," << y;
        }
        int x = 0, y = 0;
        WorldToCell(world.m_player->m_pos.x, world.m_player->m_pos.z, &x, &y);
        EXPECT_FALSE(IsCellBlocked(x, y)) << "the player at " << x << "," << y;
    }

    // The inventory as its button opens it stays off the basic window; the shop list's body is opaque down
    // to its button bar, as its frame draws it.
    static void CheckWindowsPlaces() {
        const UIWindow* basic = windowMgr.GetWindowById(WID_BASICINFO);
        ASSERT_NE(basic, nullptr);
        const UIWindow* item = windowMgr.MakeWindow(WID_ITEM);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->m_y >= basic->m_y + basic->m_h || item->m_x >= basic->m_x + basic->m_w)
            << "the inventory at " << item->m_x << "," << item->m_y << " over the basic window of height "
            << basic->m_h;
        windowMgr.DeleteWindow(WID_ITEM);
        UIWindow* shop = windowMgr.MakeWindow(WID_ITEMSHOP);
        ASSERT_NE(shop, nullptr);
        shop->SendMsg(nullptr, 36, 0, 0, 0);  // the merchant's goods, as the deal opens it
        {
            framecheck::RecordedDraw draw;
            windowMgr.DrawWindows();
            draw.Finish();
        }
        ASSERT_NE(shop->m_surface, nullptr);
        const std::uint32_t* px = shop->m_surface->GetPixels();
        int keyed = 0;
        for (int y = 17; y < shop->m_h; ++y)
            for (int x = 20; x < shop->m_w - 20; ++x) keyed += (px[y * shop->m_w + x] & 0xFFFFFF) == 0xFF00FF;
        EXPECT_EQ(keyed, 0) << "pixels of the shop list's body that let what lies behind show";
        windowMgr.DeleteWindow(WID_ITEMSHOP);
    }

    // One step of the play each frame; true once it is done. Every monster is struck until it falls (the
    // three are worth a base and a job level), then two tonics are bought and one drunk.
    bool PlayOn(CWorld& world) {
        FrameRun& run = *g_run;
        switch (run.playStep) {
        case -1:
            CheckCells(world);
            CheckWindowsPlaces();
            EXPECT_EQ(g_session.m_hp, 120);
            EXPECT_EQ(g_session.m_maxHp, 120);
            run.hpGaugeFull = HpGaugeTail();
            run.playStep = 0;
            return false;
        case 0:
        case 1:
        case 2: {
            const std::uint32_t monster = SampleWorld::kFirstMonsterId + static_cast<std::uint32_t>(run.playStep);
            if (run.monster != monster) {
                run.monster = monster;
                SendMsg(kRequestAttack, 7, static_cast<std::intptr_t>(monster), 0);  // strike until it falls
            }
            // The frame of the first blow drew the HP it left.
            if (run.hpFirstBlow == 0 && g_session.m_hp < 120) {
                run.hpFirstBlow = g_session.m_hp;
                run.hpGaugeFirstBlow = HpGaugeTail();
            }
            if (ServerSaw("down " + std::to_string(monster))) ++run.playStep;
            return false;
        }
        case 3:
            if (g_session.m_baseLevel < 2 || g_session.m_jobLevel < 2) return false;
            run.hpAfterFight = g_session.m_hp;
            run.hpGaugeHurt = HpGaugeTail();
            EXPECT_TRUE(ServerSaw("hp " + std::to_string(run.hpAfterFight))) << "an HP the server never sent";
            {
                ItemInfo tonic;
                tonic.SetItemId(501);
                tonic.m_itemIndex = 1;
                tonic.m_num = 2;
                g_session.AddToPurchaseBasket(tonic);
            }
            SendMsg(kRequestNpcBuy, 0, 0, 0);
            run.playStep = 4;
            return false;
        case 4:
            if (!g_session.HasInventoryItem(2) || g_session.GetInventoryItem(2).m_num != 2) return false;
            SendMsg(kRequestUseItem, 2, 0, 0);
            run.playStep = 5;
            return false;
        default:
            if (g_session.GetInventoryItem(2).m_num != 1 || g_session.m_hp == run.hpAfterFight) return false;
            run.hpAfterTonic = g_session.m_hp;
            run.hpGaugeTonic = HpGaugeTail();  // this frame drew the HP the tonic gave back
            return true;
        }
    }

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
    windowMgr.LoadUIRectInfo();  // none stored yet: every window's placement record at its default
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
    run.world = &world;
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

    // The sample's one new server, with its one player, as the sample's texts put it.
    EXPECT_EQ(run.serverLine, "[New] Sample world (1 online)");
    EXPECT_GT(run.waterCells, 0) << "the sample map has its pond";
    // The monsters' blows lowered the HP the program keeps and draws, and the last "hp" the server
    // sent is what the program holds; the three falls were worth a level of each kind.
    EXPECT_EQ(run.playStep, 5);
    EXPECT_LT(run.hpAfterFight, 120);
    EXPECT_GT(run.hpAfterFight, 0);
    // The gauge's bar, 135 wide, spans its 4-pixel ends and (135 - 8) x percent / 100 pixels between them:
    // x 0 to 134 when full, and no pixel of it stays right of where it ends.
    const auto tail = [](int hp) { return std::max(0, 4 + 127 * (hp * 100 / 120) / 100 + 3 - 114); };
    EXPECT_EQ(run.hpGaugeFull, 20);
    EXPECT_EQ(run.hpGaugeFirstBlow, tail(run.hpFirstBlow)) << "the HP gauge at " << run.hpFirstBlow << " of 120";
    EXPECT_EQ(run.hpGaugeHurt, tail(run.hpAfterFight)) << "the HP gauge at " << run.hpAfterFight << " of 120";
    EXPECT_EQ(g_session.m_baseLevel, 2);
    EXPECT_EQ(g_session.m_jobLevel, 2);
    EXPECT_EQ(g_session.GetStatusValue(1), 6) << "16 base experience of the 10 level 1 needs";
    EXPECT_EQ(g_session.GetStatusValue(22), 24);
    // A tonic gives 30 HP back, never above the maximum, and one is left.
    EXPECT_EQ(run.hpAfterTonic, std::min(120, run.hpAfterFight + 30));
    EXPECT_EQ(run.hpGaugeTonic, tail(run.hpAfterTonic)) << "the HP gauge at " << run.hpAfterTonic << " of 120";
    EXPECT_EQ(g_session.GetInventoryItem(2).m_num, 1);
}

}  // namespace
