// States turned on and off: the actor's message, the user's state-icon list,
// the chat lines of the user and of online party members, the quiet states
// and the per-state actions on the user's character.
#include "actor/world/GroundItem.h"
#include "app/text/MsgFormat.h"
#include "platform/time/Clock.h"
#include "tests/zone/LiveEffectFixture.h"
#include "session/WindowLink.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;
constexpr std::uint32_t kActor = 7;
// In the expected lists this line to window 1 stands directly before each chat line; states
// without a text have neither.
const std::string kShown = "W1.16:0,0,0";

// U16 keeps the low 16 bits, so state -3 goes out as 0xFFFD. Negative and too large states thus
// both reach the handler as numbers outside its range.
std::vector<std::uint8_t> Icon(int state, std::uint32_t id, int on) {
    return Packet(0x0196).U16(static_cast<std::uint32_t>(state)).U32(id).U8(static_cast<std::uint32_t>(on)).bytes;
}
// The default duration 9999 is the one the handler takes as lasting, storing the end time 999999
// instead of a moment on the clock. Of the three trailing values only the first can be set; the
// others go out as 0.
std::vector<std::uint8_t> Timed(int state, std::uint32_t id, int on, std::uint32_t duration = 9999,
                                std::uint32_t value = 0) {
    return Packet(0x043f)
        .U16(static_cast<std::uint32_t>(state))
        .U32(id)
        .U8(static_cast<std::uint32_t>(on))
        .U32(duration)
        .U32(value)
        .U32(0)
        .U32(0)
        .bytes;
}
// Turning on is expected in 0xffff00 and turning off in 0xff, both with kind 7. Lines about a
// party member end in kind 9 and are built in the test itself.
std::string OwnLine(int msgId, bool on) {
    return "W1.37:" + std::string(GetMsgString(msgId)) + "," + std::to_string(on ? 0xffff00 : 0xff) + ",7";
}
// Returns the live list by reference, so clearing it here clears what the handlers work on.
std::vector<UserStateIcon>& List() { return WindowState().m_userStateIcons; }
std::vector<int> ListStates() {
    std::vector<int> states;
    for (const UserStateIcon& e : List()) states.push_back(e.stateId);
    return states;
}

// The name Pal has to match the one filled into the expected party line. Offline 0 means online,
// the case in which the chat reports the member's state.
void AddMember(std::uint32_t id, int offline) {
    GroupMemberInfo member;
    member.valid = 1;
    member.accountId = static_cast<std::int32_t>(id);
    member.name = "Pal";
    member.mapName = "sample.rsw";
    member.offline = offline;
    g_session.AddOrUpdatePartyMember(member);
}

// The icon list, the timed delays and the party live in global objects and would carry over from
// test to test, so they are emptied after the base set-up. The list and the party are emptied
// again before the base is torn down.
class StateIcons : public LiveEffectFixture {
public:
    void SetUp() override {
        LiveEffectFixture::SetUp();
        List().clear();
        g_session.m_timedDelays.clear();
        g_session.ClearParty();
    }
    void TearDown() override {
        g_session.ClearParty();
        List().clear();
        LiveEffectFixture::TearDown();
    }
};

}  // namespace

TEST_F(StateIcons, LinesAndMessagesByWhoseStateItIs) {
    const auto chat = [](Fx& f) { f.KeepProbes({1}); };
    // The argument chooses the party case: -1 leaves the actor out of the party, 0 adds it online,
    // 1 adds it offline. The inner function copies the number, because it runs after this call has
    // returned.
    const auto withActor = [](int offline) {
        return [offline](Fx& f) {
            f.KeepProbes({1});
            f.AddActor(kActor);
            if (offline >= 0) AddMember(kActor, offline);
        };
    };
    // The party line is this filled-in text followed directly by the state's own text, with
    // 16776960, which is 0xffff00, as its colour.
    const std::string possessive = FillFormat(GetMsgString(1275), {"Pal"});
    // A normal state sends message 110 to the actor, and the chat line comes before it. State 13
    // works the other way round: on gives text 210, off gives 209. For quiet and out-of-range
    // states the list is empty, so the actor's message is missing too. States 61 and 358 are quiet
    // in one case only: 61 when turned off, 358 when turned on by the plain form.
    RunRows({
        {"own state on", &CGameMode::OnStateIcon, Icon(12, kUserId, 1), chat,
         {kShown, OwnLine(209, true), "U.110:12,1"}},
        {"own state 13 on: slower", &CGameMode::OnStateIcon, Icon(13, kUserId, 1), chat,
         {kShown, OwnLine(210, true), "U.110:13,1"}},
        {"own state 13 off: faster", &CGameMode::OnStateIconTimed, Timed(13, kUserId, 0), chat,
         {kShown, OwnLine(209, false), "U.110:13,0"}},
        {"own state without a text", &CGameMode::OnStateIcon, Icon(3, kUserId, 1), chat, {"U.110:3,1"}},
        {"state 32 off has no text", &CGameMode::OnStateIcon, Icon(32, kUserId, 0), chat, {"U.110:32,0"}},
        {"quiet state", &CGameMode::OnStateIcon, Icon(35, kUserId, 1), chat, {}},
        {"state 61 on is not quiet", &CGameMode::OnStateIcon, Icon(61, kUserId, 1), chat, {"U.110:61,1"}},
        {"state 61 off is", &CGameMode::OnStateIcon, Icon(61, kUserId, 0), chat, {}},
        {"state 358 on, plain form: quiet", &CGameMode::OnStateIcon, Icon(358, kUserId, 1), chat, {}},
        {"state 358 on, timed form", &CGameMode::OnStateIconTimed, Timed(358, kUserId, 1), chat,
         {"effect 752", "U.110:358,1"}},
        {"state above 496", &CGameMode::OnStateIcon, Icon(497, kUserId, 1), chat, {}},
        {"negative state", &CGameMode::OnStateIcon, Icon(-3, kUserId, 1), chat, {}},
        {"state 253 off: no line", &CGameMode::OnStateIcon, Icon(253, kUserId, 0), chat, {"U.110:253,0"}},
        {"party member online", &CGameMode::OnStateIcon, Icon(12, kActor, 1), withActor(0),
         {"A7.110:12,1", kShown, "W1.37:" + possessive + GetMsgString(209) + ",16776960,9"}},
        {"party member offline", &CGameMode::OnStateIcon, Icon(12, kActor, 1), withActor(1), {"A7.110:12,1"}},
        {"not in the party", &CGameMode::OnStateIcon, Icon(12, kActor, 1), withActor(-1), {"A7.110:12,1"}},
        {"timed form passes value 1", &CGameMode::OnStateIconTimed, Timed(3, kActor, 1, 9999, 4), withActor(-1),
         {"A7.110:3,1"}},
    });
}

TEST_F(StateIcons, TheUsersList) {
    // States 40 and 42 may stand twice; others once; off removes every entry.
    Feed(&CGameMode::OnStateIcon, Icon(40, kUserId, 1));
    Feed(&CGameMode::OnStateIcon, Icon(40, kUserId, 1));
    Feed(&CGameMode::OnStateIcon, Icon(12, kUserId, 1));
    Feed(&CGameMode::OnStateIcon, Icon(12, kUserId, 1));
    // State 40 was sent twice and stands twice, state 12 was sent twice and stands once. The
    // single off that follows has to remove both entries of 40.
    EXPECT_EQ(ListStates(), (std::vector<int>{40, 40, 12}));
    Feed(&CGameMode::OnStateIcon, Icon(40, kUserId, 0));
    EXPECT_EQ(ListStates(), (std::vector<int>{12}));
    // The plain form carries no duration, so the entry gets the same lasting end time as a timed
    // one of 9999.
    EXPECT_EQ(List()[0].endTime, 999999u);

    // Quiet and out-of-range states still change the list.
    Feed(&CGameMode::OnStateIcon, Icon(35, kUserId, 1));
    Feed(&CGameMode::OnStateIcon, Icon(600, kUserId, 1));
    EXPECT_EQ(ListStates(), (std::vector<int>{12, 35, 600}));
    // State 600 is in the list without a picture. Whoever draws the list must therefore expect a
    // null texture for any of the four kinds.
    for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(GetStateIconTexture(600, kind), nullptr) << "no icon drawn";

    // Timed: a lasting duration, a real one, and the values kept.
    List().clear();
    Feed(&CGameMode::OnStateIconTimed, Timed(12, kUserId, 1, 9999));
    Feed(&CGameMode::OnStateIconTimed, Timed(14, kUserId, 1, 30000, 5));
    Feed(&CGameMode::OnStateIconTimed, Timed(365, kUserId, 1, 30000, 6));
    Feed(&CGameMode::OnStateIconTimed, Timed(339, kUserId, 1, 30000, 4));
    ASSERT_EQ(ListStates(), (std::vector<int>{12, 14, 365, 339}));
    EXPECT_EQ(List()[0].endTime, 999999u);
    // The exact comparison needs a clock that stands still between feeding the packet and this
    // check.
    EXPECT_EQ(List()[1].endTime, NowMs() + 30000);
    EXPECT_EQ(List()[1].value, 0);
    // How much of the value survives depends on the state. State 14 drops its 5 and keeps 0, state
    // 365 keeps the low two bits, so 6 becomes 2, and state 339 keeps its 4 whole.
    EXPECT_EQ(List()[2].value, 2);
    EXPECT_EQ(List()[3].value, 4);
    // The old entry of 14 goes and the new one is appended, so 12, 14, 365, 339 becomes 12, 365,
    // 339, 14. The order of the list is thus the order of the latest arrival.
    Feed(&CGameMode::OnStateIconTimed, Timed(14, kUserId, 1, 1000));
    EXPECT_EQ(ListStates(), (std::vector<int>{12, 365, 339, 14})) << "replaced, at the end";

    // Timed state 46 is a timed delay, not an icon.
    Feed(&CGameMode::OnStateIconTimed, Timed(46, kUserId, 1, 5000));
    EXPECT_EQ(List().size(), 4u);
    ASSERT_EQ(g_session.m_timedDelays.size(), 1u);
    // The delay is filed under 577 and not under the state's own number 46.
    EXPECT_EQ(g_session.m_timedDelays[0].first, 577);
    EXPECT_EQ(g_session.m_timedDelays[0].second, NowMs() + 5000);

    // Another actor's states leave the list alone.
    AddActor(kActor);
    Feed(&CGameMode::OnStateIcon, Icon(20, kActor, 1));
    EXPECT_EQ(List().size(), 4u);
}

TEST_F(StateIcons, PerStateActionsOnTheUser) {
    std::vector<std::string> ends339;
    // Message 109 ends an effect by its number. State 339 has ten possible effects, and all ten
    // are ended before one is launched, because the handler does not look up which one was
    // running.
    for (int effect = 758; effect <= 767; ++effect) ends339.push_back("U.109:" + std::to_string(effect) + ",0");
    // Takes the list by value, so ends339 stays as it is and can be used again for the next row.
    const auto then = [](std::vector<std::string> lines, std::initializer_list<std::string> more) {
        lines.insert(lines.end(), more);
        return lines;
    };
    // The value picks the effect: for 339, value 3 launches 760, which is 757 + 3, and 0xfffffff0
    // launches none. For 364, value 7 has the low bits 3 and gives 735 + 3 = 738; 367 with value 1
    // ends 736. States 434 and 453 end their effect before launching it, so a repeated packet does
    // not leave two. The plain form carries no value, so 339 and 453 get just their message.
    RunRows({
        {"339 on: its variant", &CGameMode::OnStateIconTimed, Timed(339, kUserId, 1, 9999, 3), nullptr,
         then(ends339, {"effect 760", "U.110:339,1"})},
        {"339 on, variant past the ended ones", &CGameMode::OnStateIconTimed, Timed(339, kUserId, 1, 9999, 0xfffffff0),
         nullptr, then(ends339, {"U.110:339,1"})},
        {"339 off", &CGameMode::OnStateIcon, Icon(339, kUserId, 0), nullptr, then(ends339, {"U.110:339,0"})},
        {"339 on, plain form", &CGameMode::OnStateIcon, Icon(339, kUserId, 1), nullptr, {"U.110:339,1"}},
        {"354 on", &CGameMode::OnStateIconTimed, Timed(354, kUserId, 1), nullptr, {"effect 729", "U.110:354,1"}},
        {"363 to 367: the low two bits pick the effect", &CGameMode::OnStateIconTimed,
         Timed(364, kUserId, 1, 9999, 7), nullptr, {"effect 738", "E738.14:1,0", "U.110:364,1"}},
        {"367 off", &CGameMode::OnStateIconTimed, Timed(367, kUserId, 0, 9999, 1), nullptr,
         {"U.109:736,0", "U.110:367,0"}},
        {"433 off", &CGameMode::OnStateIcon, Icon(433, kUserId, 0), nullptr, {"U.109:453,0", "U.110:433,0"}},
        {"434 on", &CGameMode::OnStateIconTimed, Timed(434, kUserId, 1), nullptr,
         {"U.109:879,0", "effect 879", "U.110:434,1"}},
        {"435 on", &CGameMode::OnStateIconTimed, Timed(435, kUserId, 1), nullptr, {"U.69:0,0", "U.110:435,1"}},
        {"435 off", &CGameMode::OnStateIcon, Icon(435, kUserId, 0), nullptr, {"U.70:0,0", "U.110:435,0"}},
        {"453 on", &CGameMode::OnStateIconTimed, Timed(453, kUserId, 1), nullptr,
         {"U.109:875,0", "effect 875", "U.110:453,1"}},
        {"453 on, plain form", &CGameMode::OnStateIcon, Icon(453, kUserId, 1), nullptr, {"U.110:453,1"}},
        {"358 off ends every 752", &CGameMode::OnStateIcon, Icon(358, kUserId, 0),
         [](Fx& f) {
             // Two effects of the same number are needed, since with one a handler that stops
             // after the first match would pass. The expected list holds the ending pair twice.
             f.m_user->LaunchEffect(752);
             f.m_user->LaunchEffect(752);
         },
         {"U.109:752,0", "E752.24:0,0", "U.109:752,0", "E752.24:0,0", "U.110:358,0"}},
    });

    // These flags are switched on before they are switched off, so the check for 0 cannot pass on
    // the starting value alone.
    Feed(&CGameMode::OnStateIcon, Icon(29, kUserId, 1));
    EXPECT_EQ(m_user->m_motionFrozen, 1);
    Feed(&CGameMode::OnStateIcon, Icon(29, kUserId, 0));
    EXPECT_EQ(m_user->m_motionFrozen, 0);
    Feed(&CGameMode::OnStateIcon, Icon(253, kUserId, 1));
    EXPECT_EQ(m_mode.m_bossMarkShown, 1);
    Feed(&CGameMode::OnStateIcon, Icon(253, kUserId, 0));
    EXPECT_EQ(m_mode.m_bossMarkShown, 0);
    Feed(&CGameMode::OnStateIcon, Icon(260, kUserId, 1));
    EXPECT_EQ(g_session.m_monsterSpriteMode, 1);
    Feed(&CGameMode::OnStateIcon, Icon(260, kUserId, 0));
    EXPECT_EQ(g_session.m_monsterSpriteMode, 0);
}
