// The game mode on the real device against two scripted zone servers: the
// sample map is entered (map-loaded packet and the first keep-alive), the
// keep-alive answer is counted, a walk request carries its packed cell, the
// next keep-alive goes exactly after 12 s, a zone change reconnects to the
// second server with the enter packet and holds what is sent until the enter
// acknowledgement, the chat window comes back with its shown option, and the
// mode ends cleanly, saving the shortcut names. The map is kept as a
// screenshot.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>

#include "app/mode/FrameTimer.h"
#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "game/ZoneEntry.h"
#include "net/Connection.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "tests/game/GameDevice.h"
#include "tests/game/ZoneRun.h"
#include "tests/game/WorldFixture.h"
#include "tests/support/Artifacts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tools/writers/PictureWriter.h"
#include "ui/UIWindowMgr.h"

namespace {

using namespace zonerun;

TEST(GameModeZone, EnterWalkKeepAliveZoneChangeAndQuit) {
    ASSERT_TRUE(InitWinsock());
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    SampleMapLayout layout;
    WriteSampleMapFiles(layout);
    g_session.m_userActorId = 0x01020304;
    g_zoneEntry.charId = 0x11111111;
    g_zoneEntry.authCode = 0x22222222;
    g_zoneEntry.curMapName = "sample";

    ScriptedPeer second("zone", kPeerBuffers);
    ScriptedPeer first("zone", kPeerBuffers);
    std::atomic<int> walkX{0}, walkY{0};  // read by the peer's thread
    PeerBytes zoneChange(16, 0);
    std::memcpy(zoneChange.data(), "sample.gat", 10);
    PutU16(zoneChange, 7);
    PutU16(zoneChange, 9);
    zoneChange.insert(zoneChange.end(), {127, 0, 0, 1});
    PutU16(zoneChange, second.Port());
    PeerBytes tick;
    PutU32(tick, 5000);
    first.Run(PeerScript()
                  .Accept()
                  .Expect(0x021d)
                  .Expect(0x007d)
                  .Expect(0x0089)
                  .Send(PeerPacket(0x007f, tick))
                  .Expect(0x00a7,
                          [&](ByteReader& r) {
                              std::uint8_t filler[4], cell[3];
                              r.Bytes(filler, 4);
                              r.Bytes(cell, 3);
                              return !r.Failed() && filler[3] == 0 &&
                                     PeerBytes(cell, cell + 3) == Packed(walkX, walkY, 0);
                          },
                          "packed walk cell")
                  .Expect(0x0089)
                  .Send(PeerPacket(0x0092, zoneChange))
                  .WaitForClose());
    PeerBytes ack;
    PutU32(ack, 9000);
    for (std::uint8_t b : Packed(7, 9, 2)) ack.push_back(b);
    second.Run(PeerScript()
                   .Accept()
                   .Expect(0x0436,
                           [](ByteReader& r) {
                               const std::uint32_t actor = r.U32(), charId = r.U32(), auth = r.U32();
                               return actor == 0x01020304 && charId == 0x11111111 && auth == 0x22222222;
                           },
                           "enter packet")
                   .WaitForGo()
                   .Send(PeerPacket(0x0073, ack))
                   .Expect(0x0089)
                   .WaitForClose());

    GameDevice device;
    ASSERT_TRUE(device.Start());
    FakeClock clock(1000);
    SetTickRate(60);
    CConnection* connection = CConnection::GetInstance();
    ASSERT_TRUE(connection->Connect(first.Address()));
    {
        CGameMode mode;
        // The last map's weight does not come along.
        g_session.m_statusValues[24] = 300;
        g_session.m_statusValues[25] = 900;
        windowMgr.ShowWindow(WID_CHAT, 1);  // the chat window, open from the last map
        mode.OnInit("sample.rsw");
        ASSERT_NE(mode.GetWorld()->GetGround(), nullptr);
        // Hidden while the map loaded, open again with its option kept.
        EXPECT_EQ(windowMgr.m_chatWndShow, 1);
        ASSERT_NE(windowMgr.GetWindowById(WID_CHAT), nullptr);
        EXPECT_TRUE(windowMgr.GetWindowById(WID_CHAT)->m_show);
        EXPECT_EQ(g_session.GetStatusValue(24), 0);
        EXPECT_EQ(g_session.GetStatusValue(25), 0);
        ASSERT_TRUE(FramesUntil(mode, [&] { return mode.m_keepAliveAnswerCount == 1; })) << first.Error();
        EXPECT_EQ(mode.m_keepAliveAnswered, 1);

        // One cell east of the player: walkable and reachable on the sample map.
        const C3dVector pos = mode.GetWorld()->GetPlayerPos();
        int x = 0, y = 0;
        mode.WorldToCell(pos.x, pos.z, &x, &y);
        walkX = ++x;
        walkY = y;
        EXPECT_TRUE(mode.CanMoveToCell(x, y));
        mode.SendMsg(MM_REQ_PKT_00A7, x, y, 0);
        EXPECT_FALSE(mode.CanMoveToCell(x, y)) << "the pending destination";

        Readback frame;
        ASSERT_TRUE(frame.ReadFrame());
        WriteArtifact("game_mode_map.bmp", WriteBmp24(frame.width, frame.height, frame.pixels));

        // Keep-alives go only in passes after one that counted ticks (16 ms each), and only
        // once the clock is past the last one by more than 12000 ms.
        clock.Advance(749 * 16);
        mode.OnUpdate();
        clock.Advance(16);  // exactly 12000 ms after the first: not yet
        mode.OnUpdate();
        EXPECT_EQ(mode.m_lastKeepAliveTime, 1000u);
        clock.Advance(1);
        mode.OnUpdate();
        EXPECT_EQ(mode.m_lastKeepAliveTime, 13001u);

        ASSERT_TRUE(FramesUntil(mode, [&] { return g_zoneEntry.isZoneMoving == 1; })) << first.Error();
        EXPECT_EQ(g_zoneEntry.address.port, second.Port());
        EXPECT_STREQ(g_zoneEntry.address.ip, "127.0.0.1");
        EXPECT_EQ(g_zoneEntry.mapMoveX, 7);
        // What is sent before the acknowledgement waits in the hold queue.
        clock.Advance(12016);
        mode.OnUpdate();
        mode.OnUpdate();
        EXPECT_EQ(mode.m_lastKeepAliveTime, 25017u);
        EXPECT_GT(connection->HoldQueued(), 0);
        second.Go();
        ASSERT_TRUE(FramesUntil(mode, [&] { return connection->HoldQueued() == 0 && second.PacketCount() >= 2; }))
            << second.Error();
        EXPECT_EQ(g_session.m_startX, 7);
        EXPECT_EQ(g_session.m_startY, 9);

        mode.SendMsg(MM_QUIT, 0, 0, 0);
        g_session.SetShortcutName("Red Tonic", 3);
        mode.OnExit();
        EXPECT_EQ(mode.GetWorld(), nullptr);
        // The shortcut names were saved on the way out.
        g_session.SetShortcutName("", 3);
        windowMgr.LoadShortcutItems();
        EXPECT_STREQ(g_session.GetShortcutName(3), "Red Tonic");
    }
    connection->Disconnect();
    EXPECT_TRUE(first.Finish()) << first.Error();
    EXPECT_TRUE(second.Finish()) << second.Error();
    const std::vector<std::string> expected = {"client 0x0436 len 19", "server 0x0073 len 11", "client 0x0089 len 11"};
    EXPECT_EQ(CompareExchange(expected, second.Exchange()), "");
    EXPECT_EQ(device.Stop(), 0);
    ExitWinsock();
}

}  // namespace
