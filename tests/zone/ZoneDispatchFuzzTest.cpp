// A million mutated zone streams through the framing and the dispatch table
// (the actor entries, the move packets, ignored and unhandled ids): no
// crash, no hang, and the world stays bounded. Ids of the other
// handler families are taken from the stream unread (their own tests feed
// them hostile packets); the stream is framed as the connection frames it.
// Dropped items are left to their family tests and the native fuzz target:
// each ground item's sprite look-ups would cost more here than the rest.
#include <gtest/gtest.h>

#include <set>

#include "net/ByteQueue.h"
#include "net/Connection.h"
#include "net/PacketFraming.h"
#include "tests/support/ByteMutator.h"
#include "tests/zone/ZoneEntryFixture.h"
#include "tests/zone/ZoneEntryWire.h"
#include "zone/ZoneDispatch.h"

namespace {

// Actors that take every message and do nothing with it: the handlers are under test here.
class QuietServices : public CZoneEntryServices {
public:
    QuietServices() { SetZoneEntryServices(this); }
    ~QuietServices() override { SetZoneEntryServices(nullptr); }
    struct Quiet : CPlayerActor {
        std::intptr_t SendMsg(CSceneObject*, int, std::intptr_t, std::intptr_t, std::intptr_t) override { return 0; }
    };
    CGameActor* MakePlayer() override { return new Quiet; }
    CGameActor* MakeForJob(CGameMode&, int job) override { return job % 7 == 0 ? nullptr : new Quiet; }
    void AttachEmblemMark(CGameMode&, CGameActor&, int, int) override {}
    void ApplyEffectState(CGameMode&, std::uint32_t, int, int, int) override {}
};

std::set<int> DispatcherIds() {
    std::set<int> ids;
    for (std::size_t i = 0; i < g_zoneRowsEntries.count; ++i) ids.insert(g_zoneRowsEntries.rows[i].id);
    for (int id = kZoneFirstId; id <= kZoneLastId; ++id) {
        const ZoneDispatchEntry* e = FindZoneDispatchEntry(id);
        if (e->kind != ZoneEntryKind::Handler) ids.insert(id);
    }
    return ids;
}

FileBytes Seed(std::initializer_list<std::vector<std::uint8_t>> packets) {
    FileBytes stream;
    for (const auto& p : packets) stream.insert(stream.end(), p.begin(), p.end());
    return stream;
}

TEST(ZoneDispatchFuzz, AMillionMutatedStreams) {
    QuietServices services;
    CGameMode mode;
    mode.AdoptWorld(std::make_unique<CWorld>());
    CWorld& world = *mode.GetWorld();
    const std::set<int> dispatcherIds = DispatcherIds();

    const WireCells cells{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<std::uint8_t> move = {0x86, 0x00, 5, 0, 0, 0, 1, 2, 3, 4, 5, 0x88, 1, 2, 3, 4};
    const std::vector<std::uint8_t> ownMove = {0x87, 0x00, 1, 2, 3, 4, 1, 2, 3, 4, 5, 6};
    const std::vector<std::uint8_t> ignored = {0x87, 0x01, 1, 2, 3, 4};
    const std::vector<FileBytes> seeds = {
        Seed({BuildEntry(0x0389, 0x0390, {{"id", 5}, {"job", 5}}, cells, "Ab", true), move,
              BuildEntry(0x07f7, 0x07f7, {{"id", 5}, {"job", 1002}}, cells, "Name", true), ownMove}),
        Seed({BuildEntry(0x0079, 0x0079, {{"id", 6}, {"job", 1002}, {"head", 100}}), ignored,
              BuildEntry(0x02fa, 0x02fb, {{"id", 6}, {"job", 6001}}, cells, "", true), move}),
        Seed({BuildEntry(0x07f8, 0x07f8, {{"id", 5}, {"objectType", 7}}, cells, "Pet", true),
              BuildEntry(0x007b, 0x007b, {{"id", 5}, {"job", 1002}, {"accessory3", 2}}),
              BuildEntry(0x0301, 0x0304, {{"id", 9}, {"job", 4001}}, cells, "", true),
              BuildEntry(0x007c, 0x007c, {{"id", 9}})}),
        Seed({BuildEntry(0x07f9, 0x07f9, {{"id", 3}, {"state", 2}}, cells, "Q", true),
              BuildEntry(0x022c, 0x022c, {{"id", 3}, {"job", 5}}), BuildEntry(0x01d8, 0x01d8, {{"id", 4}}),
              BuildEntry(0x035f, 0x0370, {{"id", 4}}, cells, "", true)}),
        Seed({BuildEntry(0x02ee, 0x02ee, {{"id", 8}, {"job", 4001}, {"head", 100}}), move}),
    };
    const std::vector<std::uint32_t> lies = {19, 44, 53, 59, 62, 63, 67, 69, 20480, 20481, 0x0389, 0x07f7};

    CByteQueue queue(CConnection::kQueueStorage);
    static char buffer[kZonePacketBuffer];
    long packets = 0;
    ForEachMutatedFile(seeds, 20261215u, 1000000, lies, [&](const FileBytes& stream, int) {
        queue.Reset(CConnection::kQueueStorage);
        queue.Append(static_cast<int>(stream.size()), stream.data());
        // Each taken packet is at least 2 bytes, so the loop ends within the stream's length.
        for (;;) {
            int length = 0;
            if (TakePacket(queue, buffer, sizeof buffer, &length) != FrameResult::Taken) break;
            ++packets;
            const int id = static_cast<std::int16_t>(static_cast<std::uint8_t>(buffer[0]) |
                                                     static_cast<std::uint8_t>(buffer[1]) << 8);
            if (!dispatcherIds.count(id) && FindZoneDispatchEntry(id)) continue;
            if (!mode.DispatchZonePacket(buffer, length)) queue.Reset(CConnection::kQueueStorage);
        }
        if (world.m_objects.size() > 64) world.ClearObjects();
    });
    world.ClearObjects();
    EXPECT_GT(packets, 1000000);
}

}  // namespace
