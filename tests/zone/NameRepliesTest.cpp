// Name replies fill the name caches, end the pending requests and reach the
// pet window and whoever waits for a character's name.
#include <cstring>

#include "tests/zone/ExtrasFixture.h"

using namespace zonetest;

namespace {

// A request still waiting for its reply reads below this value, and the replies below bring it
// back up to it.
constexpr std::uint32_t kPace = 2500;  // a request not pending any more

// The short reply: an actor id, then a 24-byte name field. A name of 24 letters or more fills the
// field and leaves no room for a NUL.
std::vector<std::uint8_t> ActorName(std::uint32_t id, const std::string& name) {
    return Packet(0x0095).U32(id).Text(name, 24).bytes;
}

class NameReplies : public ExtrasFixture {
protected:
    // The session is global and outlives the fixture, so the pet id, pet name and login flag set
    // here are put back before the base teardown. Otherwise a later test could still have actor 9
    // as its pet.
    void TearDown() override {
        g_session.m_petActorId = -1;
        std::memset(g_session.m_petName, 0, sizeof g_session.m_petName);
        g_session.m_isLoginOut = 1;
        ExtrasFixture::TearDown();
    }
};

}  // namespace

TEST_F(NameReplies, ActorNamesAreCachedWithTheirWholeField) {
    m_mode.RequestActorName(5);
    ASSERT_LT(m_mode.TimeSinceActorNameRequest(5), kPace);
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    Feed(&CGameMode::OnActorName, ActorName(5, full));
    EXPECT_EQ(m_mode.GetActorName(5), full.substr(0, 24)) << "24 bytes without a NUL stay whole";
    // The short reply fills only the first of the four strings. The long reply further down fills
    // all four, with the character name first.
    EXPECT_EQ(m_mode.m_actorNameRecords[5], (std::vector<std::string>{full.substr(0, 24), "", "", ""}));
    EXPECT_EQ(m_mode.TimeSinceActorNameRequest(5), kPace);

    Feed(&CGameMode::OnActorName, ActorName(6, "Stranger"));
    EXPECT_EQ(m_mode.GetActorName(6), "Stranger") << "a reply nobody asked for is cached too";

    m_mode.RequestActorName(7);
    Feed(&CGameMode::OnActorNameFull, Packet(0x0195).U32(7).Text("Knight", 24).Text("Party", 24).Text("Guild", 24)
                                          .Text(full, 24).bytes);
    EXPECT_EQ(m_mode.GetActorName(7), "Knight");
    EXPECT_EQ(m_mode.GetActorNameInfo(7), (std::vector<std::string>{"Knight", "Party", "Guild", full.substr(0, 24)}));
    EXPECT_EQ(m_mode.TimeSinceActorNameRequest(7), kPace);
    EXPECT_EQ(Sent().size(), 2u) << "only the two requests went out";
}

TEST_F(NameReplies, ThePetsNameReachesTheSessionAndAnOpenPetWindow) {
    // With this id set, a reply for actor 9 is also copied into the session's pet name. The reply
    // for actor 10 below must leave that name alone.
    g_session.m_petActorId = 9;
    Feed(&CGameMode::OnActorName, ActorName(9, "Poppy"));
    EXPECT_STREQ(g_session.m_petName, "Poppy");
    EXPECT_TRUE(Take().empty()) << "no pet window to redraw";

    // With window 88 open, the same reply must also send it message 60.
    KeepProbes({88});
    Feed(&CGameMode::OnActorName, ActorName(9, "Tilly"));
    EXPECT_STREQ(g_session.m_petName, "Tilly") << "the shorter name leaves nothing of the old one";
    EXPECT_EQ(Take(), std::vector<std::string>{"W88.60:0,0,0"});

    Feed(&CGameMode::OnActorName, ActorName(10, "NotThePet"));
    EXPECT_STREQ(g_session.m_petName, "Tilly");
}

TEST_F(NameReplies, CharacterNamesEndTheRequestAndReachTheWaiter) {
    g_session.m_isLoginOut = 1;  // the waiter's answer is a chat line then
    m_mode.RequestCharName(40);
    // The waiter is entered by hand, so the reply finds someone to answer for id 40.
    m_mode.m_nameWaiters[40] = 1;
    // Whatever the request logged is dropped, so that Take() returns only what the reply causes.
    Log().clear();
    Feed(&CGameMode::OnCharName, Packet(0x0194).U32(40).Text("Friend", 24).bytes);
    EXPECT_EQ(m_mode.GetCharName(40), "Friend");
    EXPECT_EQ(m_mode.TimeSinceCharNameRequest(40), kPace);
    // The waiter is removed once answered, so a second reply for 40 would find nobody waiting.
    EXPECT_EQ(m_mode.m_nameWaiters.count(40), 0u);
    const auto lines = Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Friend"), std::string::npos) << lines[0];

    Feed(&CGameMode::OnCharName, Packet(0x0194).U32(41).Text("Other", 24).bytes);
    EXPECT_EQ(m_mode.GetCharName(41), "Other");
    EXPECT_TRUE(Take().empty()) << "nobody waits for 41";
}

TEST_F(NameReplies, TheKickResultIsAChatLine) {
    // Only result 0 counts as a failure and gives message 152. Results 1 and 200 both give 151,
    // which shows that the handler does not test for 1 alone.
    RunRows({
        {"failed", &CGameMode::OnKickResult, Packet(0x00cd).U8(0).bytes, nullptr, {kShowChat, MsgLine(152, 0x32ff)}},
        {"done", &CGameMode::OnKickResult, Packet(0x00cd).U8(1).bytes, nullptr, {kShowChat, MsgLine(151, 0x32ff)}},
        {"any other result is done", &CGameMode::OnKickResult, Packet(0x00cd).U8(200).bytes, nullptr,
         {kShowChat, MsgLine(151, 0x32ff)}},
    });
}
