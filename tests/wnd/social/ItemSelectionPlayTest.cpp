// The appraisal list end to end against the scripted zone server: the
// server's inventory and its list of items to appraise (0x0177, built as on
// the wire) open the program's own list through the zone dispatch; the
// second row is picked and the answer (0x0178) is checked on the wire.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/startup/ProgramModes.h"
#include "game/GameMode.h"
#include "net/Connection.h"
#include "tests/game/ZoneRun.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "wnd/social/UIItemIdentifyWnd.h"

namespace {

using namespace zonerun;

constexpr std::uint32_t kUser = 0x01020304;
constexpr int kSwordIndex = 3, kBowIndex = 7;
const std::vector<int> kTicks = {0x0089, 0x007e, 0x0090};

using ListMode = MapBodyMode;

// An unidentified piece of equipment of the inventory list (20 bytes): index,
// id, type, identified, location, worn, damaged, refine, four cards.
void Equipment(PeerBytes& out, int index, int id) {
    PutU16(out, static_cast<std::uint16_t>(index));
    PutU16(out, static_cast<std::uint16_t>(id));
    out.insert(out.end(), {4, 0});
    PutU16(out, 2);
    PutU16(out, 0);
    out.insert(out.end(), {0, 0});
    for (int i = 0; i < 4; ++i) PutU16(out, 0);
}

TEST(ItemSelectionPlay, TheAppraisalListAnswersWithTheChosenIndex) {
    PrepareZonePlay(kUser);
    LoadMsgStringTable();
    ScriptedPeer zone("zone", kPeerBuffers);
    PeerBytes equipment;
    Equipment(equipment, kSwordIndex, 1201);
    Equipment(equipment, kBowIndex, 1701);
    PeerBytes appraise;
    PutU16(appraise, kSwordIndex);
    PutU16(appraise, 55);  // no such item: the handler skips it
    PutU16(appraise, kBowIndex);
    int answered = -1;
    zone.Run(EnterGameZone()
                 .Send(PeerPacket(0x00a4, equipment))
                 .Send(PeerPacket(0x0177, appraise))
                 .ExpectPassingOver(0x0178, kTicks,
                                    [&](ByteReader& r) {
                                        answered = r.U16();
                                        return !r.Failed();
                                    },
                                    "appraisal answer")
                 .WaitForClose());

    std::optional<FakeClock> clock;
    ASSERT_TRUE(InitWinsock());
    GameDevice device;
    ASSERT_TRUE(device.Start());
    clock.emplace(1000);
    SetTickRate(60);
    ASSERT_TRUE(CConnection::GetInstance()->Connect(zone.Address()));
    ListMode::Body() = [&](CGameMode& mode) {
        const auto until = [&](const std::function<bool()>& done) {
            return FramesUntil(mode, [&] {
                clock->Advance(100);
                return done();
            });
        };
        UIItemIdentifyWnd* list = nullptr;
        ASSERT_TRUE(until([&] {
            list = dynamic_cast<UIItemIdentifyWnd*>(windowMgr.GetWindow(WID_ITEMIDENTIFY));
            return list && list->m_items.size() == 2;
        })) << zone.Error();
        EXPECT_EQ(list->m_items[0].m_itemIndex, kSwordIndex);
        EXPECT_EQ(list->m_items[1].m_itemIndex, kBowIndex);
        EXPECT_EQ(list->m_items[1].GetItemId(), 1701);
        list->OnLBtnDown(60, 34 + 32 + 10);
        list->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        ASSERT_TRUE(until([&] { return !windowMgr.GetWindow(WID_ITEMIDENTIFY); })) << zone.Error();
        int frames = 0;
        ASSERT_TRUE(until([&] { return ++frames > 5; }));  // the answer leaves the send queue
        CConnection::GetInstance()->Disconnect();
    };
    g_modeMgr.Reset();
    g_modeMgr.SetModeFactory([](int) -> CMode* { return new ListMode; });
    g_modeMgr.Run(MODE_GAME, "sample.rsw");
    ListMode::Body() = nullptr;
    g_modeMgr.Reset();
    ConnectModeFactory();  // the program's own modes again
    CConnection::GetInstance()->Disconnect();
    device.Stop();
    clock.reset();
    ExitWinsock();
    g_quit = 0;
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(answered, kBowIndex);
}

}  // namespace
