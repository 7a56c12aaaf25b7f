// The game mode on the real device against two scripted zone servers: the
// sample map is entered, an actor comes into sight, walks, says a line that
// reaches the chat window and leaves; an item is dropped and picked up; then
// the zone changes to the second server's port. The frame with the actor and
// the item is kept as a screenshot.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "actor/GameActor.h"
#include "actor/world/GroundItem.h"
#include "app/mode/FrameTimer.h"
#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "game/ZoneEntry.h"
#include "net/Connection.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "tests/game/ZoneRun.h"
#include "tests/game/GameDevice.h"
#include "tests/game/WorldFixture.h"
#include "tests/support/Artifacts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tools/writers/PictureWriter.h"
#include "ui/UIMessages.h"
#include "ui/UIWindowMgr.h"

namespace {

using namespace zonerun;

constexpr std::uint32_t kUser = 0x01020304, kActor = 5001, kItem = 900;

// Source x, y, destination x, y (10 bits each), source sub-cells (4 bits each).
PeerBytes PackedMove(int sx, int sy, int dx, int dy) {
    const std::uint64_t bits = (static_cast<std::uint64_t>(sx) << 38) | (static_cast<std::uint64_t>(sy) << 28) |
                               (static_cast<std::uint64_t>(dx) << 18) | (static_cast<std::uint64_t>(dy) << 8) |
                               (8u << 4) | 8u;
    PeerBytes out;
    for (int i = 5; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return out;
}

// Lines the chat window is given, as text.
std::vector<std::string>* g_chatLines = nullptr;
class ChatRecorder : public UIWindow {
public:
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (message == UM_SETCHATLINE && a && g_chatLines) g_chatLines->push_back(reinterpret_cast<const char*>(a));
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
};

TEST(ZonePlay, ActorsChatItemsAndTheZoneChange) {
    ASSERT_TRUE(InitWinsock());
    const SampleMapLayout layout = PrepareZonePlay(kUser);
    const int startX = layout.width, startY = layout.height;
    std::vector<std::string> chatLines;
    g_chatLines = &chatLines;

    ScriptedPeer second("zone", kPeerBuffers);
    ScriptedPeer first("zone", kPeerBuffers);
    PeerBytes tick;
    PutU32(tick, 5000);
    // A player actor standing two cells east of the user (stand entry, 54 bytes).
    PeerBytes entry(52, 0);
    std::memcpy(entry.data(), &kActor, 4);
    entry[4] = 150;  // speed
    entry[12] = 0;   // job 0
    entry[43] = 1;   // sex
    const PeerBytes cell = Packed(startX + 2, startY, 0);
    std::memcpy(entry.data() + 44, cell.data(), 3);
    PeerBytes move;
    PutU32(move, kActor);
    for (std::uint8_t b : PackedMove(startX + 2, startY, startX + 3, startY + 1)) move.push_back(b);
    PutU32(move, 5100);
    PeerBytes chat;
    PutU32(chat, kActor);
    for (char c : std::string("hello from the zone")) chat.push_back(static_cast<std::uint8_t>(c));
    chat.push_back(0);
    PeerBytes drop;  // object, item id, identified, x, y, sub x, sub y, count
    PutU32(drop, kItem);
    PutU16(drop, 501);
    drop.push_back(1);
    PutU16(drop, static_cast<std::uint16_t>(startX + 1));
    PutU16(drop, static_cast<std::uint16_t>(startY + 1));
    drop.push_back(8);
    drop.push_back(8);
    PutU16(drop, 3);
    PeerBytes pickup;  // index, count, item id, identified, damaged, refine, cards, location, type, result
    PutU16(pickup, 7);
    PutU16(pickup, 3);
    PutU16(pickup, 501);
    pickup.insert(pickup.end(), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    PeerBytes gone;
    PutU32(gone, kItem);
    PeerBytes vanish;
    PutU32(vanish, kActor);
    vanish.push_back(0);
    PeerBytes zoneChange(16, 0);
    std::memcpy(zoneChange.data(), "sample.gat", 10);
    PutU16(zoneChange, 7);
    PutU16(zoneChange, 9);
    zoneChange.insert(zoneChange.end(), {127, 0, 0, 1});
    PutU16(zoneChange, second.Port());
    first.Run(PeerScript()
                  .Accept()
                  .Expect(0x021d)
                  .Expect(0x007d)
                  .Expect(0x0089)
                  .SendTogether({PeerPacket(0x007f, tick), PeerPacket(0x01d8, entry)})
                  .WaitForGo()
                  .SendTogether({PeerPacket(0x0086, move), PeerPacket(0x008d, chat), PeerPacket(0x009e, drop)})
                  .WaitForGo()
                  .SendTogether({PeerPacket(0x00a0, pickup), PeerPacket(0x00a1, gone), PeerPacket(0x0080, vanish)})
                  .WaitForGo()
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
                               return actor == kUser && charId == 0x11111111 && auth == 0x22222222;
                           },
                           "enter packet")
                   .Send(PeerPacket(0x0073, ack))
                   .WaitForClose());

    GameDevice device;
    ASSERT_TRUE(device.Start());
    windowMgr.SetWindowMaker([](int id) -> UIWindow* {
        UIWindow* w = id == WID_CHAT ? new ChatRecorder : new UIWindow;
        w->Create(20, 20);
        return w;
    });
    FakeClock clock(1000);
    SetTickRate(60);
    CConnection* connection = CConnection::GetInstance();
    ASSERT_TRUE(connection->Connect(first.Address()));
    {
        CGameMode mode;
        mode.OnInit("sample.rsw");
        windowMgr.MakeWindow(WID_CHAT);
        ASSERT_NE(mode.GetWorld()->GetGround(), nullptr);
        ASSERT_TRUE(FramesUntil(mode, [&] { return mode.GetWorld()->FindActor(kActor) != nullptr; })) << first.Error();
        CGameActor* actor = mode.GetWorld()->FindActor(kActor);
        EXPECT_EQ(actor->m_cellX, startX + 2);

        first.Go();
        ASSERT_TRUE(FramesUntil(mode, [&] { return mode.GetWorld()->FindGroundItem(kItem) != nullptr; }))
            << first.Error();
        EXPECT_EQ(chatLines, std::vector<std::string>{"hello from the zone"});
        for (int i = 0; i < 30; ++i) {
            clock.Advance(16);
            mode.OnUpdate();
        }
        Readback frame;
        ASSERT_TRUE(frame.ReadFrame());
        WriteArtifact("zone_play_actors.bmp", WriteBmp24(frame.width, frame.height, frame.pixels));

        first.Go();
        ASSERT_TRUE(FramesUntil(mode, [&] { return mode.GetWorld()->FindActor(kActor) == nullptr; })) << first.Error();
        EXPECT_EQ(mode.GetWorld()->FindGroundItem(kItem), nullptr);
        EXPECT_EQ(g_session.GetInventoryItem(7).m_num, 3);

        first.Go();
        ASSERT_TRUE(FramesUntil(mode, [&] { return g_zoneEntry.isZoneMoving == 1; })) << first.Error();
        clock.Advance(1001);  // the enter packet waits a second after the reconnect
        ASSERT_TRUE(FramesUntil(mode, [&] { return second.PacketCount() >= 1 && connection->HoldQueued() == 0; }))
            << second.Error();
        EXPECT_EQ(g_zoneEntry.address.port, second.Port());
        EXPECT_EQ(g_session.m_startX, 7);
        mode.OnExit();
    }
    connection->Disconnect();
    EXPECT_TRUE(first.Finish()) << first.Error();
    EXPECT_TRUE(second.Finish()) << second.Error();
    g_chatLines = nullptr;
    EXPECT_EQ(device.Stop(), 0);
    windowMgr.SetWindowMaker(nullptr);
    ExitWinsock();
}

}  // namespace
