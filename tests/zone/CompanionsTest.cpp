// The homunculus's and the mercenary's figures and the starving warning.
#include <algorithm>
#include <iterator>

#include "tests/zone/DealingsLines.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

class Companions : public DealingsFixture {
protected:
    // The session is global and keeps what earlier cases wrote. Ids, presence flags and figures
    // are set to zero so that an expectation of 0, as for parameter 6 below, really means "not
    // written".
    void SetUp() override {
        DealingsFixture::SetUp();
        CSession& s = g_session;
        s.m_homunId = s.m_merId = 0;
        s.m_isHomunculusPresent = s.m_isMercenaryPresent = 0;
        // The starving warning depends on the value it was last given for. Without this reset, the
        // first warning expected by a test could be held back by an earlier one.
        s.m_homunLastHungerWarn = s.m_homunHunger = 0;
        s.m_developerAccounts.clear();
        // The figures an earlier case's packets left in the session.
        s.m_homunHp = s.m_homunMaxHp = s.m_homunSp = s.m_homunMaxSp = s.m_homunExp = 0;
        s.m_mercHp = s.m_mercMaxHp = s.m_mercSp = s.m_mercMaxSp = s.m_mercValueD = s.m_mercValueB = 0;
        std::fill(std::begin(s.m_homunStats), std::end(s.m_homunStats), 0);
        std::fill(std::begin(s.m_mercStats), std::end(s.m_mercStats), 0);
        s.m_homunSkillList.clear();
        s.m_merSkillList.clear();
    }
    void TearDown() override {
        // The privileged rows leave an account entry in the session, and it must not reach the
        // tests that follow.
        g_session.m_developerAccounts.clear();
        DealingsFixture::TearDown();
    }
};

// Builds the information packet with values that tell the fields apart: stats 10 to 16, then -5.
// The last stat and the closing 0xffff check signed 16-bit reading, since they must arrive as -5
// and -1 and not as 65531 and 65535.
std::vector<std::uint8_t> HomunInfo(const std::string& name, int hunger) {
    Packet p(0x022e);
    p.Text(name, 24).U8(1).U16(42).U16(hunger).U16(900).U16(10013);
    for (int i = 0; i < 8; ++i) p.U16(static_cast<std::uint16_t>(i == 7 ? -5 : 10 + i));
    p.U16(300).U16(400).U16(50).U16(60).U32(70000).U32(80000).U16(3).U16(0xffff);
    return p.bytes;
}
// The kind decides what the value means. The cast keeps the bits of a negative value, which the
// handler reads back as signed.
std::vector<std::uint8_t> HomunState(int kind, std::uint32_t id, std::int32_t value) {
    return Packet(0x0230).U8(0).U8(kind).U32(id).U32(static_cast<std::uint32_t>(value)).bytes;
}
// One layout serves the homunculus (0x07db) and the mercenary (0x02a2); only the packet id
// differs.
std::vector<std::uint8_t> Param(std::uint16_t id, int parameter, std::int32_t value) {
    return Packet(id).U16(parameter).U32(static_cast<std::uint32_t>(value)).bytes;
}

}  // namespace

TEST_F(Companions, HomunculusInformationAndTheStarvingWarning) {
    KeepProbes({1, 113, 114});
    // The "%s" in the name would be altered if the handler used the name as a format text.
    Feed(&CGameMode::OnHomunInfo, HomunInfo("Lif %s", 50));
    const CSession& s = g_session;
    EXPECT_EQ(s.m_homunName, "Lif %s") << "stored as it stands";
    EXPECT_EQ(s.m_homunRenamed, 1);
    EXPECT_EQ(s.m_homunLevel, 42);
    EXPECT_EQ(s.m_homunHunger, 50);
    EXPECT_EQ(s.m_homunIntimacy, 900);
    EXPECT_EQ(s.m_homunAccessory, 10013);
    EXPECT_EQ(s.m_homunStats[0], 10);
    EXPECT_EQ(s.m_homunStats[7], -5);
    EXPECT_EQ(s.m_homunHp, 300);
    EXPECT_EQ(s.m_homunMaxHp, 400);
    EXPECT_EQ(s.m_homunSp, 50);
    EXPECT_EQ(s.m_homunMaxSp, 60);
    EXPECT_EQ(s.m_homunExp, 70000);
    EXPECT_EQ(s.m_homunNextExp, 80000);
    EXPECT_EQ(s.m_homunSkillPoints, 3);
    EXPECT_EQ(s.m_homunValue69, -1);
    const std::vector<std::string> lines = Take();
    // Window 113's line may stand anywhere among the records, but window 114's must be the last.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "W113.60:0,0,0"), lines.end());
    EXPECT_EQ(lines.back(), "W114.23:0,0,0");

    const std::string warning = MsgRec(1018, 0x0000ff);
    const struct {
        // The cases form one chain, each depending on those before it, so they cannot be
        // reordered. 5 warns once and not when repeated; 10 and then 1 warn as the value moves; 5
        // warns again after 1; 4 and 0 give no warning.
        int hunger;
        bool warns;
    } feeds[] = {{5, true}, {5, false}, {4, false}, {10, true}, {1, true}, {1, false}, {5, true}, {0, false}};
    for (const auto& f : feeds) {
        Feed(&CGameMode::OnHomunInfo, HomunInfo("Lif", f.hunger));
        const std::vector<std::string> after = Take();
        // Counting the line, not just finding it, also catches a warning given twice for one
        // packet.
        EXPECT_EQ(std::count(after.begin(), after.end(), warning), f.warns ? 1 : 0) << f.hunger;
    }
}

TEST_F(Companions, HomunculusStateChanges) {
    // Links the session's homunculus id to an actor in the world, which the accessory row needs:
    // its expected "A9.job=6001" is sent to that actor.
    const auto inSight = [](Fx& f) {
        f.KeepProbes({1, 113});
        f.AddActor(9, 6001);
        g_session.m_homunId = 9;
    };
    const auto privileged = [inSight](Fx& f) {
        inSight(f);
        // With this entry the same packets also write the new figure to the chat window. The rows
        // come in pairs to show that an ordinary user gets only the redraw.
        g_session.m_developerAccounts = {{kUserId, {3}}};
    };
    RunRows({
        {"intimacy", &CGameMode::OnHomunState, HomunState(1, 9, 750), inSight, {"W113.60:0,0,0"}},
        {"intimacy, privileged", &CGameMode::OnHomunState, HomunState(1, 9, 750), privileged,
         {"W113.60:0,0,0", ChatRec("750", 0xf5f5f5)}},
        {"hunger", &CGameMode::OnHomunState, HomunState(2, 9, 33), inSight, {"W113.60:0,0,0"}},
        {"hunger, privileged", &CGameMode::OnHomunState, HomunState(2, 9, 33), privileged,
         {"W113.60:0,0,0", ChatRec("Full : 33", 0x1ef5f5)}},
        {"accessory off", &CGameMode::OnHomunState, HomunState(3, 9, 0), inSight, {"A9.job=6001", "W113.60:0,0,0"}},
        {"accessory, out of sight", &CGameMode::OnHomunState, HomunState(3, 8, 0), inSight, {}},
        {"another kind", &CGameMode::OnHomunState, HomunState(4, 9, 1), inSight, {}},
    });
    // Kind 0 names the user's homunculus. Its id is stored at once, but presence and job come from
    // the actor, so the same packet is sent again after the actor is added.
    Feed(&CGameMode::OnHomunState, HomunState(0, 12, 0));
    EXPECT_EQ(g_session.m_homunId, 12);
    EXPECT_EQ(g_session.m_isHomunculusPresent, 0) << "not in sight";
    AddActor(12, 6003);
    Feed(&CGameMode::OnHomunState, HomunState(0, 12, 0));
    EXPECT_EQ(g_session.m_isHomunculusPresent, 1);
    EXPECT_EQ(g_session.m_homunJob, 6003);
    Feed(&CGameMode::OnHomunState, HomunState(3, 12, 10014));
    EXPECT_EQ(g_session.m_homunAccessory, 10014);

    KeepProbes({113});
    // Pairs each parameter number with the session field it must change, so one loop can check
    // them all.
    const struct {
        int parameter;
        int* field;
    } params[] = {{5, &g_session.m_homunHp}, {7, &g_session.m_homunSp}, {1, &g_session.m_homunExp}};
    for (const auto& p : params) {
        // -77 travels as an unsigned 32-bit number and has to come back negative.
        Feed(&CGameMode::OnHomunParam, Param(0x07db, p.parameter, -77));
        EXPECT_EQ(*p.field, -77) << p.parameter;
        EXPECT_EQ(Take(), std::vector<std::string>{"W113.60:0,0,0"});
    }
    Feed(&CGameMode::OnHomunParam, Param(0x07db, 6, 1));
    EXPECT_EQ(g_session.m_homunMaxHp, 0) << "parameter 6 changes nothing here";
    EXPECT_EQ(Take(), std::vector<std::string>{"W113.60:0,0,0"}) << "the window is redrawn anyway";
}

TEST_F(Companions, MercenaryInformationAndParameters) {
    KeepProbes({125});
    // m_merId is still 0 here, so the value must be dropped and no window told.
    Feed(&CGameMode::OnMercParam, Param(0x02a2, 5, 10));
    EXPECT_EQ(g_session.m_mercHp, 0) << "no mercenary yet";
    EXPECT_TRUE(Take().empty());

    // Added before the information packet because that packet holds no job; 6017 can only come
    // from the actor.
    AddActor(20, 6017);
    Packet p(0x029b);
    p.U32(20);
    for (int i = 0; i < 8; ++i) p.U16(20 + i);
    p.Text("Sword %n", 24).U16(30).U32(1000).U32(1200).U32(80).U32(90).U32(5).U16(6).U32(7).U32(8).U16(9);
    // Guards the packet built above: 2 for the id, 4 + 16 + 24 for owner id, stats and name, and
    // 34 for the figures make 80. A wrong field width would otherwise look like a fault of the
    // handler.
    ASSERT_EQ(p.bytes.size(), 80u);
    // A leftover skill, put in to show that new mercenary information empties the list.
    g_session.m_merSkillList.push_back(SkillInfo{});
    Feed(&CGameMode::OnMercInfo, p.bytes);
    const CSession& s = g_session;
    EXPECT_TRUE(s.m_merSkillList.empty());
    EXPECT_EQ(s.m_merId, 20);
    EXPECT_EQ(s.m_isMercenaryPresent, 1);
    EXPECT_EQ(s.m_mercJob, 6017);
    EXPECT_EQ(s.m_mercName, "Sword %n");
    EXPECT_EQ(s.m_mercStats[7], 27);
    EXPECT_EQ(s.m_mercLevel, 30);
    EXPECT_EQ(s.m_mercHp, 1000);
    EXPECT_EQ(s.m_mercMaxHp, 1200);
    EXPECT_EQ(s.m_mercSp, 80);
    EXPECT_EQ(s.m_mercMaxSp, 90);
    EXPECT_EQ(s.m_mercValueA, 5);
    EXPECT_EQ(s.m_mercValueB, 6);
    EXPECT_EQ(s.m_mercValueC, 7);
    EXPECT_EQ(s.m_mercValueD, 8);
    EXPECT_EQ(s.m_mercValueE, 9);
    // Drops the lines caused by the information packet, so that each comparison below sees only
    // the line of its own parameter.
    Take();

    // The stat parameters do not follow the order of the array: 41, 49, 165 and 53 go to places 0,
    // 2, 6 and 7, so the index cannot be worked out from the number.
    const struct {
        int parameter;
        int* field;
    } params[] = {
        {5, &g_session.m_mercHp},          {6, &g_session.m_mercMaxHp},      {7, &g_session.m_mercSp},
        {8, &g_session.m_mercMaxSp},       {41, &g_session.m_mercStats[0]},  {49, &g_session.m_mercStats[2]},
        {165, &g_session.m_mercStats[6]},  {53, &g_session.m_mercStats[7]},  {189, &g_session.m_mercValueD},
        {190, &g_session.m_mercValueB},
    };
    for (const auto& c : params) {
        // -3 differs from every figure the information packet stored, so a parameter that was not
        // written cannot pass.
        Feed(&CGameMode::OnMercParam, Param(0x02a2, c.parameter, -3));
        EXPECT_EQ(*c.field, -3) << c.parameter;
        EXPECT_EQ(Take(), std::vector<std::string>{"W125.60:0,0,0"});
    }
    Feed(&CGameMode::OnMercParam, Param(0x02a2, 42, 1));
    // 21 is the second stat from the information packet, 20 + 1, and 42 must leave it alone
    // although 41 changes its neighbour.
    EXPECT_EQ(s.m_mercStats[1], 21) << "an unknown parameter changes nothing";
}
