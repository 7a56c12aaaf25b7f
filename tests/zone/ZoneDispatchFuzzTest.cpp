// A million mutated zone streams through the framing and the dispatch table
// with every handler registered: each stream is packets of the actor
// entries, the move packets and one generated packet of each handled id, with
// one to three edits; no crash, no hang, and the world stays bounded. The
// stream is framed as the connection frames it. Map and zone changes are left
// to their own tests: they load a new world or connect to the address they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "actor/player/UserPlayer.h"
#include "app/config/MsgStringTable.h"
#include "engine/scene/3dAttr.h"
#include "engine/sound/SoundMgr.h"
#include "net/ByteQueue.h"
#include "net/Connection.h"
#include "net/PacketFraming.h"
#include "net/PacketLengthTable.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/ByteMutator.h"
#include "tests/zone/NameScripts.h"
#include "tests/zone/ZoneEntryFixture.h"
#include "tests/zone/ZoneEntryWire.h"
#include "ui/UIWindowMgr.h"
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

constexpr int kMapChange = 0x0091, kZoneChange = 0x0092;

class QuietUser : public CUserPlayer {
public:
    QuietUser() { m_id = kFuzzUserId; }
    std::intptr_t SendMsg(CSceneObject*, int, std::intptr_t, std::intptr_t, std::intptr_t) override { return 0; }
    static constexpr std::uint32_t kFuzzUserId = 2000001;
};


// A packet of the id as long as the length table says (a variable one: its
// fixed part and 48 bytes more), with small field values: counts, types and
// ids that the handlers act on.
std::vector<std::uint8_t> PacketOf(int id) {
    const int table = CPacketLengthTable::Instance().Lookup(id);
    const std::size_t n = table > 0 ? static_cast<std::size_t>(table)
                                    : std::max<std::size_t>(FindZoneDispatchEntry(id)->fixedSize, 4) + 48;
    std::vector<std::uint8_t> p(n);
    for (std::size_t i = 2; i < n; ++i) p[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(id)) % 5);
    p[0] = static_cast<std::uint8_t>(id);
    p[1] = static_cast<std::uint8_t>(id >> 8);
    if (table < 0) {
        p[2] = static_cast<std::uint8_t>(n);
        p[3] = static_cast<std::uint8_t>(n >> 8);
    }
    return p;
}

FileBytes Seed(std::initializer_list<std::vector<std::uint8_t>> packets) {
    FileBytes stream;
    for (const auto& p : packets) stream.insert(stream.end(), p.begin(), p.end());
    return stream;
}

// The million streams go in shards, each a test case of its own that CTest
// can run beside the others; each shard's streams start from every seed.
constexpr int kShards = 8;
constexpr int kStreams = 1000000;

class ZoneDispatchFuzz : public ::testing::TestWithParam<int> {};

TEST_P(ZoneDispatchFuzz, AMillionMutatedStreams) {
    const int shard = GetParam();
    QuietServices services;
    BoxRecorder boxes;  // error boxes the handlers show are answered at once
    windowMgr.RemoveAllWindows();
    windowMgr.SetScreenSize(640, 480);
    SetGamePacketSink([](const std::uint8_t*, int) {});
    g_soundMode = 0;
    LoadMsgStringTable();
    g_session.m_userActorId = static_cast<std::int32_t>(QuietUser::kFuzzUserId);
    ASSERT_TRUE(zonetest::OpenNameScripts());
    C3dAttr attr;
    attr.m_width = 20;
    attr.m_height = 20;
    attr.m_cellSize = 5;
    attr.m_cells.assign(400, GatCell{});
    CGameMode mode;
    mode.AdoptWorld(std::make_unique<CWorld>());
    CWorld& world = *mode.GetWorld();
    world.m_attr = &attr;
    const auto addUser = [&world] {
        auto* user = new QuietUser;
        world.m_objects.push_back(user);
        world.m_player = user;
    };
    addUser();

    const WireCells cells{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<std::uint8_t> move = {0x86, 0x00, 5, 0, 0, 0, 1, 2, 3, 4, 5, 0x88, 1, 2, 3, 4};
    const std::vector<std::uint8_t> ownMove = {0x87, 0x00, 1, 2, 3, 4, 1, 2, 3, 4, 5, 6};
    const std::vector<std::uint8_t> ignored = {0x87, 0x01, 1, 2, 3, 4};
    std::vector<FileBytes> seeds = {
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
    // Then four generated packets of handled ids a stream, every handled id in turn.
    std::set<int> handled;
    FileBytes stream;
    int inStream = 0;
    for (int id = kZoneFirstId; id <= kZoneLastId; ++id) {
        const ZoneDispatchEntry* e = FindZoneDispatchEntry(id);
        if (e->kind != ZoneEntryKind::Handler && e->kind != ZoneEntryKind::Reader) continue;
        if (id == kMapChange || id == kZoneChange) continue;
        handled.insert(id);
        const std::vector<std::uint8_t> p = PacketOf(id);
        stream.insert(stream.end(), p.begin(), p.end());
        if (++inStream < 4) continue;
        seeds.push_back(stream);
        stream.clear();
        inStream = 0;
    }
    if (!stream.empty()) seeds.push_back(stream);
    const std::vector<std::uint32_t> lies = {19, 44, 53, 59, 62, 63, 67, 69, 20480, 20481, 0x0389, 0x07f7};

    CByteQueue queue(CConnection::kQueueStorage);
    static char buffer[kZonePacketBuffer];
    long packets = 0;
    std::set<int> reached;
    ForEachMutatedFile(seeds, 20261215u + static_cast<std::uint32_t>(shard), kStreams / kShards, lies, [&](const FileBytes& bytes, int n) {
        queue.Reset(CConnection::kQueueStorage);
        queue.Append(static_cast<int>(bytes.size()), bytes.data());
        // Each taken packet is at least 2 bytes, so the loop ends within the stream's length.
        for (;;) {
            int length = 0;
            if (TakePacket(queue, buffer, sizeof buffer, &length) != FrameResult::Taken) break;
            ++packets;
            const int id = static_cast<std::int16_t>(static_cast<std::uint8_t>(buffer[0]) |
                                                     static_cast<std::uint8_t>(buffer[1]) << 8);
            if (id == kMapChange || id == kZoneChange) continue;
            if (handled.count(id)) reached.insert(id);
            if (!mode.DispatchZonePacket(buffer, length)) queue.Reset(CConnection::kQueueStorage);
        }
        if (n % 256 != 255) return;
        if (world.m_objects.size() > 64 || !world.m_player) {
            world.ClearObjects();
            addUser();
        }
        windowMgr.RemoveAllWindows();
        mode.m_broadcastBalloon = nullptr;  // went with the windows
    });
    world.ClearObjects();
    world.m_attr = nullptr;
    windowMgr.RemoveAllWindows();
    mode.m_broadcastBalloon = nullptr;
    SetGamePacketSink(nullptr);
    EXPECT_GT(packets, kStreams / kShards);
    EXPECT_EQ(reached, handled) << "every handled id reached its handler";
}

INSTANTIATE_TEST_SUITE_P(Shards, ZoneDispatchFuzz, ::testing::Range(0, kShards));

}  // namespace
