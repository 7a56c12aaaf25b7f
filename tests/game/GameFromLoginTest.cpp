// The whole client flow on the real device against scripted servers: the
// login walks through the account and character servers, the zone server
// takes the player into the sample map (map-loaded packet and keep-alives on
// time), a walk request carries the clicked cell, a zone change moves to a
// second zone port with the enter packet, and the program quits cleanly. The
// entered map is kept as a screenshot.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/mode/FrameTimer.h"
#include "app/mode/ModeMgr.h"
#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "login/LoginMode.h"
#include "net/PacketIds.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/ModeHandoff.h"
#include "session/Session.h"
#include "tests/game/GameDevice.h"
#include "tests/game/WorldFixture.h"
#include "tests/game/ZoneRun.h"
#include "tests/login/LoginTestSupport.h"
#include "tests/login/PlayingLogin.h"
#include "tests/support/Artifacts.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tools/writers/PictureWriter.h"

namespace {

using zonerun::Packed;

constexpr std::uint32_t kKey1 = 0x11223344, kKey2 = 0x55667788, kAccountId = 2000001;
constexpr std::int32_t kCharId = 150001;
const char kAccount[] = "tester";
const char kPassword[] = "secret99";
constexpr int kWalkRequest = 138;  // the game mode's walk message (MM_REQ_PKT_00A7)
constexpr int kPeerBuffers = 65536;
// Only a hang runs into this; no verdict rests on how soon anything happens.
constexpr DWORD kHangGuardMs = 120000;

PeerBytes Le32(std::uint32_t v) {
    PeerBytes b;
    PutU32(b, v);
    return b;
}

// A 16-byte map name and an IPv4 address with a port, as the servers send them.
PeerBytes MapAndAddress(const char* map, std::uint16_t port, const PeerBytes& between = {}) {
    PeerBytes b(16, 0);
    std::memcpy(b.data(), map, std::strlen(map));
    b.insert(b.end(), between.begin(), between.end());
    b.insert(b.end(), {127, 0, 0, 1});
    PutU16(b, port);
    return b;
}

bool Text(ByteReader& r, std::size_t width, const char* text) {
    PeerBytes got(width), want(width, 0);
    r.Bytes(got.data(), width);
    std::memcpy(want.data(), text, std::strlen(text));
    return !r.Failed() && got == want;
}

// The run's clock. Inside a pass of a mode it stands still unless the test
// moves it; outside (the fades between modes, the map load) every reading
// moves it on by 1 ms, so what waits for time there comes to its end.
struct StepClock {
    std::uint32_t now = 1000;
    bool inPass = false;
    void Advance(std::uint32_t ms) { now += ms; }
    void Set(std::uint32_t ms) { now = ms; }
};
StepClock g_clock;
std::uint32_t StepNow() { return g_clock.inPass ? g_clock.now : g_clock.now++; }

// Marks one pass of a mode for the clock.
struct InPass {
    InPass() { g_clock.inPass = true; }
    ~InPass() { g_clock.inPass = false; }
};

// What the test has seen, read by the modes on the main thread.
struct FlowRun {
    StepClock* clock = nullptr;
    std::atomic<int> walkX{0}, walkY{0};
    int gameModes = 0;
    bool screenshot = false;
    bool keepAliveOnTime = false;
    std::string failure;
};
FlowRun* g_run = nullptr;

// The login on the run's clock; going back to its window fails the run.
class FlowLogin : public PlayingLogin {
public:
    void OnUpdate() override {
        const InPass pass;
        m_stateStartTime = NowMs();
        m_nextKeepAlive = NowMs() + 3600000u;
        if (!Play()) {
            g_run->failure = "back at the login window";
            g_modeMgr.Quit();
        }
        Guard();
        Sleep(1);
    }
    static void Guard() {
        static const DWORD start = GetTickCount();
        if (GetTickCount() - start > kHangGuardMs) g_quit = 1;
    }
};

// The game as the player drives it: each pass is one logic tick of the fake
// clock. On the first map: a walk one cell east once the keep-alive is
// answered, then the next keep-alive exactly on time. On the second: quit.
class PlayingGame : public CGameMode {
public:
    void OnInit(const char* mapName) override {
        ++g_run->gameModes;
        CGameMode::OnInit(mapName);
    }
    void OnUpdate() override {
        const InPass pass;
        g_run->clock->Advance(16);
        CGameMode::OnUpdate();
        FlowLogin::Guard();
        if (g_run->gameModes == 2) {
            SendMsg(MM_QUIT, 0, 0, 0);
            return;
        }
        if (m_walked || m_keepAliveAnswerCount == 0) return;
        m_walked = true;
        Readback frame;
        if (frame.ReadFrame())
            g_run->screenshot = WriteArtifact("game_from_login.bmp", WriteBmp24(frame.width, frame.height, frame.pixels));
        int x = 0, y = 0;
        const C3dVector pos = GetWorld()->GetPlayerPos();
        WorldToCell(pos.x, pos.z, &x, &y);
        g_run->walkX = x + 1;
        g_run->walkY = y;
        SendMsg(kWalkRequest, x + 1, y, 0);
        // The keep-alive goes when the clock is past the last one by more than 12000 ms.
        const std::uint32_t last = m_lastKeepAliveTime;
        g_run->clock->Set(last + 12000);
        CGameMode::OnUpdate();  // exactly 12000 ms: not yet
        const bool early = m_lastKeepAliveTime != last;
        g_run->clock->Set(last + 12001);
        CGameMode::OnUpdate();
        g_run->keepAliveOnTime = !early && m_lastKeepAliveTime == last + 12001;
    }

private:
    bool m_walked = false;
};

CMode* MakeMode(int type) {
    if (type == MODE_GAME) return new PlayingGame;
    auto* login = new FlowLogin;
    login->SendMsg(MM_SET_ID, reinterpret_cast<std::intptr_t>(kAccount), 0, 0);
    login->SendMsg(MM_SET_PASSWORD, reinterpret_cast<std::intptr_t>(kPassword), 0, 0);
    return login;
}

PeerBytes AcceptLogin(std::uint16_t charPort) {
    PeerBytes b = Le32(kKey1);
    PutU32(b, kAccountId);
    PutU32(b, kKey2);
    b.resize(b.size() + 4 + 26, 0);
    b.push_back(1);  // sex
    b.insert(b.end(), {127, 0, 0, 1});
    PutU16(b, charPort);
    const std::size_t name = b.size();
    b.resize(name + 20, 0);
    std::memcpy(&b[name], "Aurel", 5);
    b.resize(b.size() + 6, 0);  // users, state, new flag
    return PeerPacket(PACKET_AC_ACCEPT_LOGIN, b);
}

PeerBytes CharList() {
    PeerBytes b = {9, 0, 0};
    b.resize(3 + 20, 0);
    const PeerBytes record = CharRecord(kCharId, 0, "Hero");
    b.insert(b.end(), record.begin(), record.end());
    return PeerPacket(PACKET_HC_ACCEPT_ENTER, b);
}

// A zone server's acknowledgement of the enter packet: tick and the packed start cell.
PeerBytes EnterAck(std::uint32_t tick) {
    PeerBytes b = Le32(tick);
    for (std::uint8_t v : Packed(7, 9, 2)) b.push_back(v);
    return PeerPacket(PACKET_ZC_ACCEPT_ENTER, b);
}

PacketCheck EnterCheck() {
    return [](ByteReader& r) {
        const bool ids = r.U32() == kAccountId && r.I32() == kCharId && r.U32() == kKey1;
        r.U32();  // the client's time
        return ids && r.U8() == 1 && r.Remaining() == 0;
    };
}

// The user's character is made with the map: the effect setting says effects are shown.
PacketCheck EffectSettingCheck() {
    return [](ByteReader& r) { return r.U32() == 0 && r.Remaining() == 0; };
}

}  // namespace

TEST(GameFromLogin, LogsInEntersWalksChangesZoneAndQuits) {
    ASSERT_TRUE(InitWinsock());
    ResetLoginGlobals(1);
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    WriteSampleMapFiles(SampleMapLayout{});
    g_clock = StepClock{};
    SetClockSource(StepNow);
    SetTickRate(60);
    FlowRun run;
    run.clock = &g_clock;
    g_run = &run;

    // The device first: the peers' waits start when they run, and a device
    // start on a loaded machine takes seconds.
    GameDevice device;
    ASSERT_TRUE(device.Start());
    ScriptedPeer account("account"), character("character");
    ScriptedPeer first("zone", kPeerBuffers), second("zone", kPeerBuffers);
    account.Run(PeerScript()
                    .Accept()
                    .Expect(PACKET_CA_LOGIN,
                            [](ByteReader& r) {
                                return r.U32() == static_cast<std::uint32_t>(g_clientVersion) &&
                                       Text(r, 24, kAccount) && Text(r, 24, kPassword);
                            },
                            "version, account, password")
                    .Send(AcceptLogin(character.Port()))
                    .WaitForClose());
    character.Run(PeerScript()
                      .Accept()
                      .Expect(PACKET_CH_ENTER)
                      .SendRaw(Le32(kAccountId))
                      .Send(CharList())
                      .Expect(PACKET_CH_SELECT_CHAR)
                      .Send(PeerPacket(PACKET_HC_NOTIFY_ZONESVR, [&] {
                          PeerBytes b = Le32(kCharId);
                          const PeerBytes rest = MapAndAddress("sample.gat", first.Port());
                          b.insert(b.end(), rest.begin(), rest.end());
                          return b;
                      }()))
                      .WaitForClose());
    PeerBytes moveCell;
    PutU16(moveCell, 7);
    PutU16(moveCell, 9);
    first.Run(PeerScript()
                  .Accept()
                  .Expect(PACKET_CZ_ENTER, EnterCheck(), "account, character, key, sex")
                  .Send(EnterAck(5000))
                  .Expect(0x021d, EffectSettingCheck(), "effects shown")
                  .Expect(0x007d)
                  .Expect(0x0089)
                  .Send(PeerPacket(0x007f, Le32(5000)))
                  .Expect(0x014d)  // the guild window's requests of every map entry
                  .Expect(0x014f)
                  .Expect(0x014f)
                  .Expect(0x014f)
                  .Expect(0x00a7,
                          [&](ByteReader& r) {
                              std::uint8_t filler[4], cell[3];
                              r.Bytes(filler, 4);
                              r.Bytes(cell, 3);
                              return !r.Failed() && filler[3] == 0 &&
                                     PeerBytes(cell, cell + 3) == Packed(run.walkX, run.walkY, 0);
                          },
                          "packed walk cell")
                  .Expect(0x0089)
                  .Send(PeerPacket(0x0092, MapAndAddress("sample.gat", second.Port(), moveCell)))
                  .WaitForClose());
    second.Run(PeerScript()
                   .Accept()
                   .Expect(PACKET_CZ_ENTER, EnterCheck(), "the same character on the second port")
                   .Send(EnterAck(9000))
                   .Expect(0x021d, EffectSettingCheck(), "effects shown")
                   .Expect(0x007d)
                   .Expect(0x0089)
                   .Expect(0x014d)
                   .Expect(0x014f)
                   .Expect(0x014f)
                   .Expect(0x014f)
                   .WaitForClose());

    g_initialLoginState = LS_CONNECT_ACCOUNT;
    g_serverAddress = "127.0.0.1";
    g_serverPort = std::to_string(account.Port());
    g_modeMgr.SetModeFactory(MakeMode);
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    CConnection::GetInstance()->Disconnect();

    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(g_quit, 0) << "the hang guard stopped the run";
    EXPECT_TRUE(account.Finish()) << account.Error();
    EXPECT_TRUE(character.Finish()) << character.Error();
    EXPECT_TRUE(first.Finish()) << first.Error();
    EXPECT_TRUE(second.Finish()) << second.Error();
    EXPECT_EQ(run.gameModes, 2);
    EXPECT_TRUE(run.screenshot);
    EXPECT_TRUE(run.keepAliveOnTime);
    const std::vector<std::string> firstZone = {
        "client 0x0436 len 19", "server 0x0073 len 11", "client 0x021d len 6", "client 0x007d len 2",
        "client 0x0089 len 11", "server 0x007f len 6",  "client 0x014d len 2", "client 0x014f len 6",
        "client 0x014f len 6",  "client 0x014f len 6",  "client 0x00a7 len 9", "client 0x0089 len 11",
        "server 0x0092 len 28"};
    EXPECT_EQ(CompareExchange(firstZone, first.Exchange()), "");
    const std::vector<std::string> secondZone = {"client 0x0436 len 19", "server 0x0073 len 11",
                                                 "client 0x021d len 6", "client 0x007d len 2",
                                                 "client 0x0089 len 11", "client 0x014d len 2",
                                                 "client 0x014f len 6",  "client 0x014f len 6",
                                                 "client 0x014f len 6"};
    EXPECT_EQ(CompareExchange(secondZone, second.Exchange()), "");
    EXPECT_EQ(g_session.m_startX, 7);
    EXPECT_EQ(g_session.m_startY, 9);

    g_run = nullptr;
    SetClockSource(nullptr);
    EndLoginTest();
    EXPECT_EQ(device.Stop(), 0);
    ExitWinsock();
}
