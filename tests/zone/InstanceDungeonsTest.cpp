// The instance dungeon's record and window through waiting, entry, running
// and its end, the error that returns to the login, and the equipment
// window's publicity.
#include "app/mode/ModeMgr.h"
#include "session/MemorialDunInfo.h"
#include "tests/zone/ExtrasFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;
// Passed as the second argument of the expected message lines in this file, so a handler that
// printed a notice with another value would fail its row.
constexpr std::uint32_t kNotice = 0x64ffff;

// Wraps the extras fixture with a probe in place of window 1, a reset mode manager and an empty
// dungeon record. The record is a global that outlives a test, so it is emptied both before and
// after each one.
class InstanceDungeons : public ExtrasFixture {
public:
    void SetUp() override {
        ExtrasFixture::SetUp();
        KeepProbes({1});
        g_modeMgr.Reset();
        Reset();
    }
    void TearDown() override {
        ExtrasFixture::TearDown();
        Reset();
        // The publicity flag is a separate global that Reset() does not touch. Without this line a
        // test stopping at 255 would leak it into the next one.
        g_isEquipWndPublic = 0;
    }
    static void Reset() { g_memorialDunInfo = MemorialDunInfo{}; }
    // Flattens the numeric fields so that one comparison covers them, in the order state,
    // progress, rank, destroy time, entry limit. The name is a string and is checked on its own.
    static std::vector<int> Record() {
        const MemorialDunInfo& d = g_memorialDunInfo;
        return {d.state, d.progress, d.waitingRank, d.destroyTime, d.entryLimitTime};
    }
};

// The rank travels as 16 bits, so -3 is sent as 0xfffd and the handler has to read it as signed to
// get -3 back.
std::vector<std::uint8_t> Waiting(const std::string& name, int rank) {
    return Packet(0x02cb).Text(name, 61).U16(static_cast<std::uint32_t>(rank)).bytes;
}
std::vector<std::uint8_t> Rank(int rank) { return Packet(0x02cc).U16(static_cast<std::uint32_t>(rank)).bytes; }
std::vector<std::uint8_t> Info(const std::string& name, int destroy, int limit) {
    return Packet(0x02cd).Text(name, 61).U32(static_cast<std::uint32_t>(destroy)).U32(static_cast<std::uint32_t>(limit)).bytes;
}
std::vector<std::uint8_t> Notice(int notice, int limit) {
    return Packet(0x02ce).U32(static_cast<std::uint32_t>(notice)).U32(static_cast<std::uint32_t>(limit)).bytes;
}
// A row setup that gives the record a name and nothing else. The rank rows show why it matters:
// rank -1 prints the cancel line with a name and does nothing without one.
void Named(Fx&) { g_memorialDunInfo.name = "Crypt"; }
// An open window over a running dungeon.
void Running(Fx& f) {
    Named(f);
    g_memorialDunInfo.progress = 2;
    f.KeepProbes({WID_MEMORIALDUN});
    g_memorialDunInfo.state = 1;  // open, as the manager marks it
}

}  // namespace

TEST_F(InstanceDungeons, PacketsMoveTheRecordAndTheWindow) {
    // A row holds a label, a handler, a packet, an optional setup and the lines expected, where
    // "W137.60:0,0,0" means that window 137 got message 60. The nameless rank row follows rows
    // that set a name, so it relies on starting from an empty record.
    RunRows({
        {"waiting: name, rank, redraw", &CGameMode::OnMemorialDunWaiting, Waiting("Crypt", -3), nullptr,
         {"W137.60:0,0,0"}},
        {"rank below 0 cancels", &CGameMode::OnMemorialDunRank, Rank(-1), Named, {MsgLine(1345, kNotice)}},
        {"rank 0 redraws", &CGameMode::OnMemorialDunRank, Rank(0), Named, {"W137.60:0,0,0"}},
        {"rank without a dungeon opens nothing", &CGameMode::OnMemorialDunRank, Rank(-1), nullptr, {}},
        {"info with an entry limit", &CGameMode::OnMemorialDunInfo, Info("Crypt", 1000, 900), nullptr,
         {"W137.60:0,0,0"}},
        {"info: running stays running, window closed", &CGameMode::OnMemorialDunInfo, Info("Crypt", 1000, 0),
         [](Fx&) { g_memorialDunInfo.progress = 2; }, {}},
        {"info: running stays running, window open", &CGameMode::OnMemorialDunInfo, Info("Crypt", 1000, 0), Running,
         {"W137.60:0,0,0"}},
        {"notice 0 as info", &CGameMode::OnMemorialDunNotice, Notice(0, 50), Named, {"W137.60:0,0,0"}},
        {"notice 1", &CGameMode::OnMemorialDunNotice, Notice(1, 0), Running, {MsgLine(1346, kNotice)}},
        {"notice 2", &CGameMode::OnMemorialDunNotice, Notice(2, 0), Running, {MsgLine(1347, kNotice)}},
        {"notice 3", &CGameMode::OnMemorialDunNotice, Notice(3, 0), Running, {MsgLine(1348, kNotice)}},
        {"notice 4 closes without a line", &CGameMode::OnMemorialDunNotice, Notice(4, 0), Running, {}},
    });
}

TEST_F(InstanceDungeons, TheRecordHoldsWhatThePacketsSay) {
    // The name takes up the whole 61-byte field, so reading has to stop at the field's end and not
    // run on into the rank.
    Feed(&CGameMode::OnMemorialDunWaiting, Waiting(std::string(61, 'n'), -3));
    EXPECT_EQ(g_memorialDunInfo.name, std::string(61, 'n')) << "a full field without its NUL";
    EXPECT_EQ(Record(), (std::vector<int>{1, 0, -3, 0, 0}));
    Feed(&CGameMode::OnMemorialDunInfo, Info("Crypt", 2000, 1500));
    EXPECT_EQ(g_memorialDunInfo.name, "Crypt");
    // An entry limit other than 0 gives progress 1. The rank of -3 survives because the info
    // packet carries none.
    EXPECT_EQ(Record(), (std::vector<int>{1, 1, -3, 2000, 1500}));
    // Notice 0 acts like an info packet: limit 0 moves progress from 1 to 2, while the destroy
    // time stays at 2000 because the notice has no field for it.
    Feed(&CGameMode::OnMemorialDunNotice, Notice(0, 0));
    EXPECT_EQ(Record(), (std::vector<int>{1, 2, -3, 2000, 0}));
    // Closing the window empties the record and clears its open flag.
    Feed(&CGameMode::OnMemorialDunRank, Rank(-1));
    EXPECT_EQ(g_memorialDunInfo.name, "");
    EXPECT_EQ(Record(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(windowMgr.GetWindow(WID_MEMORIALDUN), nullptr);
}

TEST_F(InstanceDungeons, AnErrorClosesDisconnectsAndReturnsToTheLogin) {
    Feed(&CGameMode::OnMemorialDunError, Packet(0x02d5).bytes);
    EXPECT_TRUE(Take().empty()) << "without the window nothing happens";
    EXPECT_STREQ(g_modeMgr.GetNextMapName(), "");
    Running(*this);
    Feed(&CGameMode::OnMemorialDunError, Packet(0x02d5).bytes);
    // Take() above emptied the log, so this list holds just what the second error caused: a
    // message box and no chat line.
    EXPECT_EQ(Take(), std::vector<std::string>{"box:" + Msg(1349)});
    EXPECT_EQ(windowMgr.GetWindow(WID_MEMORIALDUN), nullptr);
    EXPECT_STREQ(g_modeMgr.GetNextMapName(), "login.rsw");
    EXPECT_EQ(g_modeMgr.GetNextModeType(), MODE_LOGIN);
}

TEST_F(InstanceDungeons, EquipmentPublicityFromBothPackets) {
    RunRows({
        {"shown", &CGameMode::OnEquipWndPublic, Packet(0x02da).U8(1).bytes, [](Fx& f) { f.KeepProbes({10}); },
         {MsgLine(1359, kNotice), "W10.60:0,0,0"}},
        {"hidden, no window", &CGameMode::OnEquipWndPublic, Packet(0x02da).U8(0).bytes, nullptr,
         {MsgLine(1358, kNotice)}},
        {"the configuration value ignores its first field", &CGameMode::OnConfigValue,
         Packet(0x02d9).U32(0).U32(5).bytes, nullptr, {MsgLine(1359, kNotice)}},
    });
    // 255 has to come back as 255. Reading the byte as signed would store -1, and reducing it to a
    // yes or no would store 1.
    Feed(&CGameMode::OnEquipWndPublic, Packet(0x02da).U8(255).bytes);
    EXPECT_EQ(g_isEquipWndPublic, 255);
    // The first field is 9 and the second 0, so a stored 0 proves that the second one counts.
    Feed(&CGameMode::OnConfigValue, Packet(0x02d9).U32(9).U32(0).bytes);
    EXPECT_EQ(g_isEquipWndPublic, 0);
}
