// The whole program on the real device against a scripted zone server: the
// server's skill list fills the sample's skill tree, a click on a skill whose
// prerequisite is short raises both in the window, Apply (answered yes) sends
// one skill-up request a level, which the server checks, and the server's
// answers update the session and the tree.
#include <gtest/gtest.h>

#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "tests/game/ZoneRun.h"
#include "tests/support/NoBoxes.h"
#include "tools/writers/SessionDataWriter.h"
#include "wnd/char/UISkillListWnd.h"

namespace {

using namespace zonerun;

constexpr std::uint32_t kUser = 0x01020304;
constexpr int kCleave = 7, kMend = 28, kMendCell = 8;

// The question box answers yes when the frame first reaches it.
class YesBox : public UIWindow {
public:
    void OnProcess() override { windowMgr.SetModalResult(ID_YES); }
    void OnDraw() override { windowMgr.SetModalResult(ID_YES); }
};

// One record of the skill list (37 bytes): id, target type, level, SP cost, range, name, upgradable.
void SkillRecord(PeerBytes& out, int id, int level) {
    PutU16(out, static_cast<std::uint16_t>(id));
    PutU32(out, 1);
    PutU16(out, static_cast<std::uint16_t>(level));
    PutU16(out, 10);
    PutU16(out, 1);
    const PeerBytes name = FieldText("", 24);
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(1);
}

// [2..3] id  [4..5] level  [6..7] SP cost  [8..9] range  [10] upgradable
PeerBytes SkillUpdate(int id, int level) {
    PeerBytes body;
    PutU16(body, static_cast<std::uint16_t>(id));
    PutU16(body, static_cast<std::uint16_t>(level));
    PutU16(body, 10);
    PutU16(body, 1);
    body.push_back(1);
    return PeerPacket(0x010e, body);
}

PeerBytes SkillPoints(int points) {
    PeerBytes body;
    PutU16(body, 12);
    PutU32(body, static_cast<std::uint32_t>(points));
    return PeerPacket(0x00b0, body);
}

PacketCheck RaisesSkill(int id) {
    return [id](ByteReader& r) {
        const int skill = r.U16();
        return !r.Failed() && r.Remaining() == 0 && skill == id;
    };
}

TEST(SkillTreePlay, ARaiseAlongTheChainGoesOutLevelByLevelAndTheAnswersUpdateTheTree) {
    PrepareZonePlay(kUser);
    CScriptMgr* scripts = g_session.GetScriptMgr();
    const auto files = SampleSessionFiles("jellop");
    for (const char* name : {"Lua Files\\SkillInfoz\\jobinheritlist.lua", "Lua Files\\SkillInfoz\\skilltreeview.lua"})
        ASSERT_TRUE(scripts->RunText(name, files.at(name).c_str(), files.at(name).size())) << name;
    g_session.m_job = 1;  // the sample's first job: Mend needs Cleave at level 2

    ScriptedPeer zone("zone", kPeerBuffers);
    PeerBytes skills;
    SkillRecord(skills, kCleave, 1);
    SkillRecord(skills, kMend, 0);
    const std::vector<int> passOver = {0x0089, 0x007e, 0x0090, 0x007d};
    zone.Run(EnterGameZone()
                 .SendTogether({PeerPacket(0x010f, skills), SkillPoints(3)})
                 .ExpectPassingOver(0x0112, passOver, RaisesSkill(kCleave), "Cleave first")
                 .ExpectPassingOver(0x0112, passOver, RaisesSkill(kMend), "then Mend")
                 .SendTogether({SkillUpdate(kCleave, 2), SkillUpdate(kMend, 1), SkillPoints(1)})
                 .WaitForClose());

    ASSERT_TRUE(InitWinsock());
    GameDevice device;
    ASSERT_TRUE(device.Start());
    FakeClock clock(1000);
    SetTickRate(60);
    ASSERT_TRUE(CConnection::GetInstance()->Connect(zone.Address()));
    windowMgr.SetModalBoxMaker([](const char*, int, int, std::uint32_t, const char*) -> UIWindow* {
        auto* box = new YesBox;
        box->Create(280, 120);
        return box;
    });
    const bool ran = RunZonePlay(clock, [&](CGameMode&, const PlayFrames& frames) {
        LoadMsgStringTable();
        g_session.m_isSimpleSkillWnd = 0;
        ASSERT_TRUE(frames([] { return g_session.GetStatusValue(12) == 3 && g_session.GetSkill(kMend).m_isValid; }))
            << zone.Error();
        auto* tree = dynamic_cast<UISkillListWnd*>(windowMgr.MakeWindow(WID_SKILLLIST));
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->FindEntry(kMend, false).m_treePos, kMendCell);
        const int x = 76 + 68 * (kMendCell % 7) + 5, y = 44 + 56 * (kMendCell / 7) + 5;
        tree->OnMouseHover(x, y);
        tree->OnLBtnDown(x, y);
        tree->OnLBtnUp(x, y);
        EXPECT_EQ(tree->FindEntry(kCleave, false).m_level, 2);
        EXPECT_EQ(tree->FindEntry(kMend, false).m_level, 1);
        EXPECT_EQ(tree->GetPointsLeft(), 1);
        tree->SendMsg(nullptr, UM_COMMAND, UISkillListWnd::kApply, 0, 0);
        ASSERT_TRUE(frames([&] {
            return g_session.GetStatusValue(12) == 1 && tree->FindEntry(kMend, false).m_level == 1;
        })) << zone.Error();
        EXPECT_EQ(g_session.GetSkill(kCleave).m_level, 2);
        EXPECT_EQ(tree->FindEntry(kCleave, true).m_level, 2) << "the session's tree";
        EXPECT_EQ(tree->GetPointsLeft(), 1);
        EXPECT_FALSE(tree->m_pending);
    });
    EXPECT_TRUE(ran);
    ConnectNoBoxMakers();
    CConnection::GetInstance()->Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(device.Stop(), 0);
    ExitWinsock();
}

}  // namespace
