// Battlefield sides and scores, members' positions and HP bars, sign-box
// styles, the progress bar, skill cooldowns and bound items.
#include "actor/ActorOptions.h"
#include "engine/render/ServiceOverlays.h"
#include "tests/zone/ExtrasFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;
using Cooldowns = std::vector<std::pair<int, std::uint32_t>>;

// The name is a fixed field of 24 bytes, so the side byte sits at the same offset whatever the
// name's length.
std::vector<std::uint8_t> Side(std::uint32_t id, int side) {
    return Packet(0x02dd).U32(id).Text("Fighter", 24).U8(side).U8(0).bytes;
}

// Resets the session's side, progress bar and cooldowns before each test, and afterwards puts back
// the globals that the tests change.
class Battlefield : public ExtrasFixture {
protected:
    void SetUp() override {
        ExtrasFixture::SetUp();
        g_session.m_battleSide = 0;
        g_session.m_isProgressBarOn = 0;
        g_session.m_skillCooldowns.clear();
    }
    // The companion id and both scores go back to -1, meaning none, so the score overlay stays
    // hidden in later tests. The base class is torn down last.
    void TearDown() override {
        g_session.m_skillCooldowns.clear();
        g_session.m_homunId = -1;
        g_teamScoreA = g_teamScoreB = -1;
        ExtrasFixture::TearDown();
    }
    // Copies the cooldowns as pairs of skill and end time in their stored order, so comparing with
    // a list checks the order too.
    Cooldowns Entries() const {
        Cooldowns out;
        for (const auto& e : g_session.m_skillCooldowns) out.emplace_back(e.skillId, e.endTime);
        return out;
    }
};

}  // namespace

// An actor gets a mark when its side differs from the user's and the user may see it. The side
// itself is stored for hidden actors as well.
TEST_F(Battlefield, ASideNoticeMarksOnlyActorsOfTheOtherSide) {
    RecActor* own = AddActor(5);
    RecActor* other = AddActor(6);
    RecActor* hidden = AddActor(7);
    hidden->m_option = 1u << 1;  // hide
    // The user's side has to come first, since each later notice is compared with it.
    Feed(&CGameMode::OnBattleSide, Side(kUserId, 2));
    EXPECT_EQ(g_session.m_battleSide, 2);
    Feed(&CGameMode::OnBattleSide, Side(5, 2));
    Feed(&CGameMode::OnBattleSide, Side(6, 1));
    Feed(&CGameMode::OnBattleSide, Side(7, 1));
    Feed(&CGameMode::OnBattleSide, Side(99, 1));  // not in sight
    EXPECT_EQ(own->m_battleSide, 2);
    EXPECT_EQ(own->m_battleMarkWnd, nullptr);
    EXPECT_EQ(other->m_battleSide, 1);
    ASSERT_NE(other->m_battleMarkWnd, nullptr);
    EXPECT_TRUE(windowMgr.IsLive(other->m_battleMarkWnd));
    EXPECT_EQ(hidden->m_battleSide, 1);
    EXPECT_EQ(hidden->m_battleMarkWnd, nullptr) << "an ordinary user sees no mark over a hidden actor";

    UIWindow* mark = other->m_battleMarkWnd;
    // Repeats the notice while the mark is still live; the pointer must stay the same.
    Feed(&CGameMode::OnBattleSide, Side(6, 1));
    EXPECT_EQ(other->m_battleMarkWnd, mark) << "one mark per actor";
    // The actor still holds its old pointer after the manager has dropped the window. A test for
    // null would take the mark as present, so the handler has to ask the manager whether it is
    // live.
    windowMgr.RemoveAllWindows();
    ASSERT_FALSE(windowMgr.IsLive(other->m_battleMarkWnd));
    Feed(&CGameMode::OnBattleSide, Side(6, 1));
    EXPECT_TRUE(windowMgr.IsLive(other->m_battleMarkWnd)) << "a mark the manager let go of is made again";
}

// Several small notices share this test. What ties them together is how their 16-bit words are
// read and which of them skip the user or the user's companion.
TEST_F(Battlefield, NoticesOfScoresMembersAndStyles) {
    Feed(&CGameMode::OnBattleScore, Packet(0x02de).U16(3).U16(0xffff).bytes);
    EXPECT_EQ(g_teamScoreA, 3);
    EXPECT_EQ(g_teamScoreB, -1) << "sign-extended: the overlay hides both";

    // The word 0xfffe is read as -2. The second packet names the user, whose own position is not
    // kept, so the list holds one entry.
    Feed(&CGameMode::OnBattleMemberPos, Packet(0x02df).U32(6).Text("M", 24).U16(0).U16(12).U16(0xfffe).bytes);
    Feed(&CGameMode::OnBattleMemberPos, Packet(0x02df).U32(kUserId).Text("Me", 24).U16(0).U16(1).U16(1).bytes);
    ASSERT_EQ(m_mode.m_partyPositions.size(), 1u);
    EXPECT_EQ(m_mode.m_partyPositions[6].x, 12);
    EXPECT_EQ(m_mode.m_partyPositions[6].y, -2);

    RecActor* actor = AddActor(8);
    // Makes actor 9 the user's companion. It is in sight like actor 8, so the missing bar comes
    // from this id.
    g_session.m_homunId = 9;
    AddActor(9);
    Log().clear();
    Feed(&CGameMode::OnBattleMemberHp, Packet(0x02e0).U32(8).Text("M", 24).U16(40).U16(100).bytes);
    Feed(&CGameMode::OnBattleMemberHp, Packet(0x02e0).U32(9).Text("H", 24).U16(40).U16(100).bytes);
    Feed(&CGameMode::OnBattleMemberHp, Packet(0x02e0).U32(10).Text("X", 24).U16(40).U16(100).bytes);
    EXPECT_EQ(Take(), std::vector<std::string>{"A8." + std::to_string(AM_SHOW_DUAL_GAUGE) + ":40,100"})
        << "no bar over the user's own companion or an actor out of sight";

    // For the user just the low byte counts: 0x0103 gives style 3. In 0xfffd the low byte 0xfd,
    // read as signed, gives -3.
    Feed(&CGameMode::OnSignStyle, Packet(0x02ef).U32(kUserId).U16(0x0103).bytes);
    Feed(&CGameMode::OnSignStyle, Packet(0x02ef).U32(8).U16(0xfffd).bytes);
    EXPECT_EQ(g_session.m_signBoxStyle, 3);
    EXPECT_EQ(actor->m_signStyle, -3);
}

// Seconds become milliseconds, 5 giving 5000. The product for 0xffffffff does not fit a signed
// 32-bit number and is held at 2147483647 instead of wrapping to a small or negative time.
TEST_F(Battlefield, TheProgressBarRunsOnTheUsersCharacter) {
    RunRows({
        {"shown for the seconds", &CGameMode::OnProgressBar, Packet(0x02f0).U32(0).U32(5).bytes, nullptr,
         {"U." + std::to_string(AM_SHOW_GAUGE) + ":5000,0"}},
        {"a duration past the counter is held at its top", &CGameMode::OnProgressBar,
         Packet(0x02f0).U32(0).U32(0xffffffffu).bytes, nullptr,
         {"U." + std::to_string(AM_SHOW_GAUGE) + ":2147483647,0"}},
        {"hidden", &CGameMode::OnProgressBarEnd, Packet(0x02f2).bytes, nullptr,
         {"U." + std::to_string(AM_HIDE_GAUGE) + ":0,0"}},
    });
    // The table sees the message alone, so the packet is fed again to check the session's flag.
    Feed(&CGameMode::OnProgressBar, Packet(0x02f0).U32(0).U32(5).bytes);
    EXPECT_EQ(g_session.m_isProgressBarOn, 1);
}

// Each entry keeps an absolute end time, the clock plus the packet's duration in milliseconds.
TEST_F(Battlefield, CooldownsAreKeptOncePerSkillUntilTheyEnd) {
    m_clock.Set(100000);
    Feed(&CGameMode::OnSkillCooldown, Packet(0x043d).U16(10).U32(5000).bytes);
    Feed(&CGameMode::OnSkillCooldown, Packet(0x043d).U16(11).U32(1000).bytes);
    // Skill 10 moves from 105000 to 108000, and its entry goes behind that of skill 11.
    Feed(&CGameMode::OnSkillCooldown, Packet(0x043d).U16(10).U32(8000).bytes);
    EXPECT_EQ(Entries(), (Cooldowns{{11, 101000}, {10, 108000}})) << "a new time for a skill replaces its old one";

    // At 102000 skill 11, which ended at 101000, is dropped. Skill 12 would end at 101995, already
    // past.
    m_clock.Set(102000);
    Feed(&CGameMode::OnSkillCooldown, Packet(0x043d).U16(12).U32(-5).bytes);
    EXPECT_EQ(Entries(), (Cooldowns{{10, 108000}})) << "ended entries go; one already over is not kept";

    // Four whole records and a partial one; skill 10 twice in the list, skill 21 already over.
    auto list = Variable(0x043e).U16(20).U32(300).U16(10).U32(400).U16(21).U32(0).U16(10).U32(500).U16(22).U8(1);
    Feed(&CGameMode::OnSkillCooldownList, list.Length().bytes);
    EXPECT_EQ(Entries(), (Cooldowns{{20, 102300}, {10, 102500}}));

    // A stated length below the header reads no record.
    Feed(&CGameMode::OnSkillCooldownList, Variable(0x043e).U16(30).U32(700).U16(31).bytes);
    EXPECT_EQ(Entries(), (Cooldowns{{20, 102300}, {10, 102500}}));
}

TEST_F(Battlefield, ABoundItemIsNamedWhenHeld) {
    const ItemNames names;
    const auto held = [](Fx&) {
        // Just the %s is filled in: the %d stays in the expected line as plain text.
        UseTexts({{1328, "%s is bound (%d)"}});
        g_session.m_inventory.push_back(Held(4, 1101, 1, 4));
    };
    // Builds the same item as the one held, so the expected name follows the item tables loaded by
    // `names`, which has to exist first.
    const std::string blade = [] {
        ItemInfo item = Held(4, 1101, 1, 4);
        return item.GetDisplayName();
    }();
    RunRows({
        {"held", &CGameMode::OnItemBound, Packet(0x02d3).U16(4).bytes, held,
         {Line(blade + " is bound (%d)", 0x6effff)}},
        {"not held", &CGameMode::OnItemBound, Packet(0x02d3).U16(5).bytes, held, {}},
    });
}
