// The game mode on the real device against two scripted zone servers: the
// sample map is entered, an actor comes into sight, walks, says a line that
// reaches the chat window and leaves; an item is dropped and picked up; then
// the zone changes to the second server's port. The frame with the actor and
// the item is kept as a screenshot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actor/GameActor.h"
#include "actor/world/GroundItem.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "game/ZoneEntry.h"
#include "net/Connection.h"
#include "session/Session.h"
#include "tests/game/ZoneRun.h"
#include "tests/support/peer/ScriptedPeer.h"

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

TEST(ZonePlay, ActorsChatItemsAndTheZoneChange) {
    const SampleMapLayout layout = PrepareZonePlay(kUser);
    const int startX = layout.width, startY = layout.height;

    ScriptedPeer second("zone", kPeerBuffers);
    ScriptedPeer first("zone", kPeerBuffers);
    // A player actor of job 0 standing two cells east of the user.
    const PeerBytes entry = StandEntry(kActor, 0, 1, startX + 2, startY);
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
    first.Run(EnterZone()
                  .SendTogether({ServerTick(5000), PeerPacket(0x01d8, entry)})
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

    ZonePlaySetup run;
    ASSERT_TRUE(run.Start(first.Address()));
    const std::vector<std::string>& chatLines = run.chatLines;
    CConnection* connection = CConnection::GetInstance();
    {
        CGameMode mode;
        mode.OnInit("sample.rsw");
        ASSERT_NE(mode.GetWorld()->GetGround(), nullptr);
        ASSERT_TRUE(FramesUntil(mode, [&] { return mode.GetWorld()->FindActor(kActor) != nullptr; })) << first.Error();
        CGameActor* actor = mode.GetWorld()->FindActor(kActor);
        EXPECT_EQ(actor->m_cellX, startX + 2);

        first.Go();
        ASSERT_TRUE(FramesUntil(mode, [&] { return mode.GetWorld()->FindGroundItem(kItem) != nullptr; }))
            << first.Error();
        EXPECT_EQ(chatLines, std::vector<std::string>{"hello from the zone"});
        run.Ticks(mode, 30);
        Readback frame;
        ASSERT_TRUE(run.KeepFrame(frame, "zone_play_actors.bmp"));

        first.Go();
        ASSERT_TRUE(FramesUntil(mode, [&] { return mode.GetWorld()->FindActor(kActor) == nullptr; })) << first.Error();
        EXPECT_EQ(mode.GetWorld()->FindGroundItem(kItem), nullptr);
        EXPECT_EQ(g_session.GetInventoryItem(7).m_num, 3);

        first.Go();
        ASSERT_TRUE(FramesUntil(mode, [&] { return g_zoneEntry.isZoneMoving == 1; })) << first.Error();
        run.clock->Advance(1001);  // the enter packet waits a second after the reconnect
        ASSERT_TRUE(FramesUntil(mode, [&] { return second.PacketCount() >= 1 && connection->HoldQueued() == 0; }))
            << second.Error();
        EXPECT_EQ(g_zoneEntry.address.port, second.Port());
        EXPECT_EQ(g_session.m_startX, 7);
        mode.OnExit();
    }
    run.Disconnect();
    EXPECT_TRUE(first.Finish()) << first.Error();
    EXPECT_TRUE(second.Finish()) << second.Error();
    EXPECT_EQ(run.Stop(), 0);
}

}  // namespace
