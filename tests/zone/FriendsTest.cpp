// Friend list changes and friend requests, manner points, the divorce, the
// player-versus-player record, the slayer ranking, the hunting list, the
// personal record block and the marked actors.
#include <cstdio>

#include "tests/zone/ExtrasFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// Feeds single packets to the game mode's handlers and compares what the recording windows, the
// session and the sent packets hold afterwards. The row tests give a name, a handler, the packet
// bytes, an optional setup and the lines expected in order. The other tests feed several packets
// in a row, because there the state left by one decides the result of the next. Friends, refusal
// flags and yellow accounts live in globals, so the fixture clears them after each test.
std::vector<std::uint8_t> AddResult(int result, const std::string& name) {
    return Packet(0x0209).U16(result).U32(70).U32(71).Text(name, 24).bytes;
}
std::vector<std::uint8_t> Request() { return Packet(0x0207).U32(70).U32(71).Text("Asker", 24).bytes; }
// Fills the first %s of a table text and leaves the rest alone. A text without %s comes back
// unchanged, so the expectation still holds whatever the message table contains.
std::string With(int msg, const std::string& a) {
    std::string text = Msg(msg);
    const std::size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, a);
}
// Starts a row with exactly one friend, Pal with the ids 70 and 71, and with windows 1 and 34
// recording. The clearing comes first because rows share the session, and a friend added by an
// earlier row would otherwise still be there.
void Messenger(Fx& f) {
    g_session.ClearFriends();
    g_session.m_isLoginOut = 0;
    g_session.AddOrUpdateFriend(Member(70, 71, "Pal"));
    f.KeepProbes({1, 34});
}

class Friends : public ExtrasFixture {
protected:
    // The globals go back before the base class takes its own state down, so a refusal set here
    // cannot answer requests in a later test.
    void TearDown() override {
        g_session.ClearFriends();
        g_yellowAccounts.clear();
        g_session.m_isTradeRefused = 0;
        ExtrasFixture::TearDown();
    }
};

}  // namespace

TEST_F(Friends, FriendListAndRequests) {
    const std::uint32_t good = 0xffff00, bad = 0xff;
    // Result 0 also refreshes window 34, since the list has changed; the refusals write to the
    // chat alone. An unknown result still opens the chat but adds no line. The state and removal
    // rows come in pairs: ids 70 and 71 match Pal and refresh the list, while 70 with 72 or 79
    // matches nobody and leaves no trace.
    RunRows({
        {"became friends", &CGameMode::OnFriendAddResult, AddResult(0, "Newbie"), Messenger,
         {kShowChat, Line(With(821, "Newbie"), good), "W34.23:0,0,0"}},
        {"refused", &CGameMode::OnFriendAddResult, AddResult(1, "Newbie"), Messenger,
         {kShowChat, Line(With(822, "Newbie"), bad)}},
        {"own list full", &CGameMode::OnFriendAddResult, AddResult(2, "Newbie"), Messenger,
         {kShowChat, Line(With(819, "Newbie"), bad)}},
        {"their list full", &CGameMode::OnFriendAddResult, AddResult(3, "Newbie"), Messenger,
         {kShowChat, Line(With(820, "Newbie"), bad)}},
        {"unknown result", &CGameMode::OnFriendAddResult, AddResult(4, "Newbie"), Messenger, {kShowChat}},
        {"request asks the user", &CGameMode::OnFriendRequest, Request(), nullptr, {"W109.95:70,71,Asker"}},
        {"state of a friend", &CGameMode::OnFriendState, Packet(0x0206).U32(70).U32(71).U8(1).bytes, Messenger,
         {"W34.23:0,0,0"}},
        {"state of a stranger", &CGameMode::OnFriendState, Packet(0x0206).U32(70).U32(72).U8(1).bytes, Messenger, {}},
        {"removed", &CGameMode::OnFriendRemoved, Packet(0x020a).U32(70).U32(71).bytes, Messenger, {"W34.23:0,0,0"}},
        {"removed, not a friend", &CGameMode::OnFriendRemoved, Packet(0x020a).U32(70).U32(79).bytes, Messenger, {}},
    });
}

// The result packet carries the ids 70 and 71, which Pal already has, so the name is what tells
// the two apart. The first Newbie is appended as the second friend; the second Newbie finds that
// entry and updates it, so the count stays at 2.
TEST_F(Friends, AFriendIsAddedOrUpdatedByName) {
    Messenger(*this);
    Feed(&CGameMode::OnFriendAddResult, AddResult(0, "Newbie"));
    Feed(&CGameMode::OnFriendAddResult, AddResult(0, "Newbie"));
    ASSERT_EQ(g_session.GetFriendCount(), 2);
    EXPECT_EQ(g_session.GetFriendAt(1).name, "Newbie");
    EXPECT_EQ(g_session.GetFriendAt(1).charId, 71);
}

TEST_F(Friends, RefusedRequestsAnswerAtOnce) {
    // Expects one 0x0208 reply with the asker's two ids and a zero answer, and no recorded window
    // message. It empties the sent list at the end so that the next call can again expect exactly
    // one packet.
    const auto refused = [this] {
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0], (Packet(0x0208).U32(70).U32(71).U32(0).bytes));
        EXPECT_TRUE(Take().empty()) << "no box";
        Sent().clear();
    };
    g_session.m_isTradeRefused = 1;
    Feed(&CGameMode::OnFriendRequest, Request());
    refused();
    // The flag is lifted before the account is put on the yellow list, so the second refusal can
    // come from the list alone.
    g_session.m_isTradeRefused = 0;
    g_session.m_accountId = 123;
    g_yellowAccounts = {123};
    Feed(&CGameMode::OnFriendRequest, Request());
    refused();
}

TEST_F(Friends, NoticesAndRecordsPostTheirLines) {
    // Longer than the 5000 bytes the handler prints, so the cut shows.
    const std::string huge(6000, 'h');
    RunRows({
        {"divorce", &CGameMode::OnDivorced, Packet(0x0205).Text("Partner", 24).bytes,
         [](Fx&) {
             // The text has two conversions, filled in order: the player's own name first, then
             // the partner's name from the packet.
             UseTexts({{836, "%s and %s parted"}});
             std::snprintf(g_session.m_playerName, sizeof g_session.m_playerName, "Me");
         },
         {kShowChat, Line("Me and Partner parted", 0xffff00)}},
        {"manner point sent", &CGameMode::OnMannerResult, Packet(0x014a).U32(0).bytes, nullptr, {MsgLine(854, 0xffff00)}},
        {"banned by an operator", &CGameMode::OnMannerResult, Packet(0x014a).U32(3).bytes, nullptr,
         {MsgLine(830, 0xffff)}},
        {"banned by the flood guard", &CGameMode::OnMannerResult, Packet(0x014a).U32(4).bytes, nullptr,
         {MsgLine(833, 0xffff)}},
        {"manner, unknown result", &CGameMode::OnMannerResult, Packet(0x014a).U32(1).bytes, nullptr, {}},
        {"manner point received", &CGameMode::OnMannerReceived, Packet(0x014b).U8(0).Text("Giver", 24).bytes, nullptr,
         {Line(With(387, "Giver"), 0xffff00)}},
        {"manner, other kind", &CGameMode::OnMannerReceived, Packet(0x014b).U8(1).Text("Giver", 24).bytes, nullptr, {}},
        {"hunting list cut at 5000 bytes", &CGameMode::OnHuntingList, Variable(0x027a).Raw(huge).Length().bytes,
         nullptr,
         {Line("=========== HUNTING LIST =============", 0x9bcd9b), Line(huge.substr(0, 5000), 0xcdffcd),
          Line("========================================", 0x9bcd9b)}},
        {"hunting list ends at its NUL", &CGameMode::OnHuntingList,
         Variable(0x027a).Raw("mob 3").U8(0).Raw("rest").Length().bytes, nullptr,
         {Line("=========== HUNTING LIST =============", 0x9bcd9b), Line("mob 3", 0xcdffcd),
          Line("========================================", 0x9bcd9b)}},
    });
}

TEST_F(Friends, NumbersGoOnlyIntoTheirOwnConversions) {
    // Numbers go into %d and nothing else. With 3 and 30, "%s rose %n by %d" keeps %s and %n as
    // plain text and puts 3 into the %d. A name is inserted as data and not scanned again, so a
    // giver called "%d%n" appears literally and the %d after it stays. Passing such texts to
    // printf would read arguments that are not there.
    RunRows({
        {"pvp record", &CGameMode::OnPvpRecord, Packet(0x0210).U32(1).U32(2).U32(5).U32(-3).U32(40).bytes,
         [](Fx&) { UseTexts({{853, "now %d wins, %d losses, %d points"}}); },
         {kShowChat, Line("now 5 wins, -3 losses, 40 points", 0xffff00)}},
        {"slayer points", &CGameMode::OnSlayerPoints, Packet(0x0236).U32(3).U32(30).bytes,
         [](Fx&) { UseTexts({{953, "+%d to %d"}}); }, {Line("+3 to 30", 0xcdcdcd)}},
        {"a text conversion in the table stays as it is", &CGameMode::OnSlayerPoints,
         Packet(0x0236).U32(3).U32(30).bytes, [](Fx&) { UseTexts({{953, "%s rose %n by %d"}}); },
         {Line("%s rose %n by 3", 0xcdcdcd)}},
        {"a name does not fill a number", &CGameMode::OnMannerReceived, Packet(0x014b).U8(0).Text("%d%n", 24).bytes,
         [](Fx&) { UseTexts({{387, "from %s (%d)"}}); }, {Line("from %d%n (%d)", 0xffff00)}},
    });
}

// The packet holds ten names of 24 bytes and then ten point values, so a name and its points sit
// far apart. The points run from 100 down to 91, which ties each value to its rank. Ranks, names
// and points are right aligned: N1 with 100 and N10 with 91 end in the same columns. A header and
// a footer make twelve lines.
TEST_F(Friends, TheSlayerRankingPrintsTwelveLines) {
    Packet p(0x0238);
    for (int i = 0; i < 10; ++i) p.Text("N" + std::to_string(i + 1), 24);
    for (int i = 0; i < 10; ++i) p.U32(100 - i);
    Feed(&CGameMode::OnSlayerRanking, p.bytes);
    const auto lines = Take();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], Line("=========== \xc7\xd0\xbb\xec\xc0\xda RANK ==============", 0x9b9b9b));
    EXPECT_EQ(lines[1], Line(" [ 1 ]               N1  :   100 POINT", 0xcdcdcd));
    EXPECT_EQ(lines[10], Line("[ 10 ]              N10  :    91 POINT", 0xcdcdcd));
    EXPECT_EQ(lines[11], Line("======================================", 0x9b9b9b));
}

TEST_F(Friends, ThePersonalRecordKeepsIdsNamesAndTheDate) {
    KeepProbes({11});
    // 2020-03-04 05:06:07 UTC as a file time.
    const std::uint64_t fileTime = 132277719670000000ull;
    Feed(&CGameMode::OnPersonalRecord, Packet(0x021f).U32(1).U32(2).Text("One", 24).Text("Two", 24)
                                           .U32(static_cast<std::uint32_t>(fileTime))
                                           .U32(static_cast<std::uint32_t>(fileTime >> 32)).bytes);
    EXPECT_EQ(g_session.m_personalId1, 1u);
    EXPECT_EQ(g_session.m_personalId2, 2u);
    EXPECT_EQ(g_session.m_personalName1, "One");
    EXPECT_EQ(g_session.m_personalName2, "Two");
    const auto& d = g_session.m_personalDate;
    EXPECT_EQ((std::vector<int>{d.year, d.month, d.day, d.hour, d.minute, d.second}),
              (std::vector<int>{2020, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Take(), std::vector<std::string>{"W11.35:0,0,0"});
    // The high half is 77 here, so the handler goes by the low half alone, and the date of the
    // first packet must not survive.
    Feed(&CGameMode::OnPersonalRecord, Packet(0x021f).U32(1).U32(2).Text("", 24).Text("", 24).U32(0).U32(77).bytes);
    EXPECT_EQ(g_session.m_personalDate.month, 0) << "a zero low word: no date";
}

// A nonzero value marks the actor and zero unmarks it. Marking 5 a second time with another value
// adds no second entry, and unmarking 9, which was not marked, changes nothing. The order of
// marking is kept.
TEST_F(Friends, MarkedActorsAreKeptOnce) {
    const auto flag = [this](std::uint32_t id, std::uint32_t value) {
        Feed(&CGameMode::OnActorMarkFlag, Packet(0x0220).U32(id).U32(value).bytes);
    };
    flag(5, 1);
    flag(5, 2);
    flag(6, 1);
    EXPECT_EQ(m_mode.m_markedActorIds, (std::vector<std::uint32_t>{5, 6}));
    EXPECT_TRUE(m_mode.IsInIdVector(6));
    flag(5, 0);
    flag(9, 0);
    EXPECT_EQ(m_mode.m_markedActorIds, (std::vector<std::uint32_t>{6}));
    EXPECT_FALSE(m_mode.IsInIdVector(5));
}
