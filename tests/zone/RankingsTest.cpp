// The ranking lists, ranking points, MVP notices and the user count.
#include "tests/zone/ExtrasFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// Ten names (the first fills its whole field, no NUL) and points 100 down to 91.
Packet RankList(std::uint16_t id) {
    // The ten names come first and the ten points after them, not in pairs, so rank n takes name n
    // and points n. Callers of the ranking by type append the type as a last 16-bit value.
    Packet p(id);
    // 26 letters are given and the field cuts them after X, which leaves 24 bytes with no
    // terminator.
    p.Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 24);
    for (int i = 1; i < 10; ++i) p.Text("N" + std::to_string(i + 1), 24);
    for (int i = 0; i < 10; ++i) p.U32(100 - i);
    return p;
}

// The list of administrators is global, and the user count test puts the user in it. Without the
// clearing, later tests would run as an administrator.
class Rankings : public ExtrasFixture {
protected:
    void TearDown() override {
        g_adminAccounts.clear();
        ExtrasFixture::TearDown();
    }
};

}  // namespace

TEST_F(Rankings, ListsHaveAHeaderTenRowsAndAFooter) {
    const std::string footer = "===========================================";
    // The header's colour is used again for the footer, so a case needs just two colours for its
    // twelve lines.
    struct Case {
        const char* name;
        void (CGameMode::*handler)(const char*);
        std::vector<std::uint8_t> packet;
        std::string header;
        std::uint32_t headerColour, rowColour;
    };
    // Row colours are the header's plus 50 in each channel, such as 0x9b + 50 = 0xcd. Type 4051
    // has a much darker header and adds 150 instead: 0x05 + 150 = 155, which is 0x9b.
    const Case cases[] = {
        {"blacksmith", &CGameMode::OnRankBlacksmith, RankList(0x0219).bytes, "========== BLACKSMITH RANK ============",
         0x9b9b9b, 0xcdcdcd},
        {"alchemist", &CGameMode::OnRankAlchemist, RankList(0x021a).bytes, "=========== ALCHEMIST RANK =============",
         0x9bcd9b, 0xcdffcd},
        {"kickfist", &CGameMode::OnRankKickfist, RankList(0x0226).bytes, "============ KICKFIST RANK =============",
         0xcd9b9b, 0xffcdcd},
        {"by type 4050", &CGameMode::OnRankByType, RankList(0x0282).U16(4050).bytes,
         "============ TAIMING RANK ===============", 0x9b9bcd, 0xcdcdff},
        {"by type 4051: rows 150 brighter", &CGameMode::OnRankByType, RankList(0x0282).U16(4051).bytes,
         "========== DEATHKNIGHT RANK ===========", 0x050505, 0x9b9b9b},
        {"by type 4052", &CGameMode::OnRankByType, RankList(0x0282).U16(4052).bytes,
         "========== COLLECTOR RANK ===========", 0x9bcdcd, 0xcdffff},
    };
    for (const Case& c : cases) {
        Feed(c.handler, c.packet);
        const auto lines = Take();
        // Header, ten rows and footer. The test stops on any other number, since the checks below
        // index up to 11.
        ASSERT_EQ(lines.size(), 12u) << c.name;
        EXPECT_EQ(lines[0], Line(c.header, c.headerColour)) << c.name;
        // The name ends after its 24 bytes although no NUL follows. Reading on to a NUL would run
        // into the next name, N2.
        EXPECT_EQ(lines[1], Line(" [ 1 ] ABCDEFGHIJKLMNOPQRSTUVWX  :   100 POINT", c.rowColour)) << c.name;
        EXPECT_EQ(lines[2], Line(" [ 2 ]               N2  :    99 POINT", c.rowColour)) << c.name;
        // Rank 10 takes the place of the space that stands before one-digit ranks, and shorter
        // names are padded on the left, so N2 and N10 end in the same column.
        EXPECT_EQ(lines[10], Line("[ 10 ]              N10  :    91 POINT", c.rowColour)) << c.name;
        EXPECT_EQ(lines[11], Line(footer, c.headerColour)) << c.name;
    }
    // The packet is as complete as the others, so the empty result comes from the unknown type
    // alone.
    Feed(&CGameMode::OnRankByType, RankList(0x0282).U16(4053).bytes);
    EXPECT_TRUE(Take().empty()) << "no header or colours for another type";
}

TEST_F(Rankings, PointsFillOnlyTheirNumberConversions) {
    // The texts are replaced by short ones made for this test: 1209 has conversions that plain
    // numbers can't fill, 1264 has a doubled percent sign, and the wording of the real messages
    // doesn't matter.
    const auto texts = [](Fx&) {
        UseTexts({{901, "smith +%d = %d"}, {902, "alch +%d = %d"}, {926, "kick +%d = %d"}, {1189, "taim %d/%d"},
                  {1209, "dk %s %n %d"}, {1264, "col %d%% of %d"}});
    };
    // The first number fills the first %d and the second fills the next, so with 3 and 30 a swap
    // would show. For the handler by type, the rows append the type.
    const auto points = [](std::uint16_t id) { return Packet(id).U32(3).U32(30); };
    // Numbers go to %d conversions in order. Text 1209 has a single %d, which takes the 3, and the
    // 30 is dropped. %s and %n need pointers where only numbers are at hand, so they stay as
    // written, while %% becomes one percent sign. The types share one colour here, unlike in the
    // lists.
    RunRows({
        {"blacksmith", &CGameMode::OnRankPointBlacksmith, points(0x021b).bytes, texts,
         {Line("smith +3 = 30", 0xcdcdcd)}},
        {"alchemist", &CGameMode::OnRankPointAlchemist, points(0x021c).bytes, texts, {Line("alch +3 = 30", 0xcdffcd)}},
        {"kickfist", &CGameMode::OnRankPointKickfist, points(0x0224).bytes, texts, {Line("kick +3 = 30", 0xffcdcd)}},
        {"by type 4050", &CGameMode::OnRankPointByType, points(0x0280).U16(4050).bytes, texts,
         {Line("taim 3/30", 0xffcdcd)}},
        {"a text or %n conversion stays as it stands", &CGameMode::OnRankPointByType,
         points(0x0280).U16(4051).bytes, texts, {Line("dk %s %n 3", 0xffcdcd)}},
        {"by type 4052", &CGameMode::OnRankPointByType, points(0x0280).U16(4052).bytes, texts,
         {Line("col 3% of 30", 0xffcdcd)}},
        {"another type shows nothing", &CGameMode::OnRankPointByType, points(0x0280).U16(4049).bytes, texts, {}},
    });
}

TEST_F(Rankings, MvpNoticesAndTheUserCount) {
    const auto texts = [](Fx&) {
        UseTexts({{143, "MVP! item "}, {144, " !!"}, {145, "MVP! exp "}, {146, " !!"}, {147, "too heavy"},
                  {178, "%d users"}, {825, "few"}, {826, "some"}, {827, "many"}, {829, "crowds"}});
    };
    // Service type 3 shows a word for the crowd in place of the number. The preparations build on
    // each other: this one sets the texts first, and the administrator's adds to this one.
    const auto service3 = [texts](Fx& f) {
        texts(f);
        g_serviceType = 3;
    };
    // Being listed as an administrator wins over the service type, so 900 is shown as a number and
    // not as the word for few.
    const auto admin = [service3](Fx& f) {
        service3(f);
        g_adminAccounts = {kUserId};
    };
    // The name is asked from ItemInfo, so the expectation fits whatever name item 501 has in this
    // run.
    const std::string potion = [] {
        ItemInfo item;
        item.SetItemId(501);
        return item.GetDisplayName();
    }();
    // 4000000000 is above the signed 32-bit limit of 2147483647, so it must be printed as
    // unsigned. For the words only the low 16 bits count: 70000 less 65536 is 4464, which gives
    // many, where the full 70000 would be above 10000 and give crowds. Each notice brings up the
    // chat before its line.
    RunRows({
        {"mvp item", &CGameMode::OnMvpItem, Packet(0x010a).U16(501).bytes, texts,
         {kShowChat, Line("MVP! item " + potion + " !!", 0xffff00)}},
        {"mvp experience", &CGameMode::OnMvpExp, Packet(0x010b).U32(4000000000u).bytes, texts,
         {kShowChat, Line("MVP! exp 4000000000 !!", 0xffff00)}},
        {"mvp item too heavy", &CGameMode::OnMvpItemTooHeavy, Packet(0x010d).bytes, texts,
         {kShowChat, Line("too heavy", 0xff)}},
        {"user count", &CGameMode::OnUserCount, Packet(0x00c2).U32(1234).bytes, texts,
         {kShowChat, Line("1234 users", 0xffff)}},
        {"service 3 shows a word", &CGameMode::OnUserCount, Packet(0x00c2).U32(900).bytes, service3,
         {kShowChat, Line("few", 0xffff)}},
        {"the word reads the low 16 bits", &CGameMode::OnUserCount, Packet(0x00c2).U32(70000).bytes, service3,
         {kShowChat, Line("many", 0xffff)}},
        {"above 10000", &CGameMode::OnUserCount, Packet(0x00c2).U32(20000).bytes, service3,
         {kShowChat, Line("crowds", 0xffff)}},
        {"an administrator sees the number", &CGameMode::OnUserCount, Packet(0x00c2).U32(900).bytes, admin,
         {kShowChat, Line("900 users", 0xffff)}},
    });
}

TEST_F(Rankings, TheMvpEffectGoesToTheNamedActor) {
    // The user's own id leads to the user's actor, recorded as U, and any other id is looked up
    // among the actors, recorded as A5. An id that nobody has, such as 6, must be ignored without
    // falling back to the user.
    RunRows({
        {"the user", &CGameMode::OnMvpEffect, Packet(0x010c).U32(kUserId).bytes, nullptr,
         {"U." + std::to_string(AM_EFFECT_68) + ":0,0"}},
        {"another actor", &CGameMode::OnMvpEffect, Packet(0x010c).U32(5).bytes, [](Fx& f) { f.AddActor(5); },
         {"A5." + std::to_string(AM_EFFECT_68) + ":0,0"}},
        {"absent", &CGameMode::OnMvpEffect, Packet(0x010c).U32(6).bytes, nullptr, {}},
    });
}
