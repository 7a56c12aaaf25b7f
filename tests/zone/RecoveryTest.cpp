// Recovered HP and SP, numbers with effects, and the beginning of casts: the
// cast line, the casting state, gauge and effects, the lock-on and the
// marker of a cast on a cell.
#include "actor/world/GroundTargetMarker.h"
#include "tests/zone/CombatFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;
// These are plain actor ids. Only the cast line test puts kMember in the party, and elsewhere it
// is just another player.
constexpr std::uint32_t kMember = 5001, kMonster = 5002;

// The amount has 16 bits and is read as signed: -4 goes out as 0xfffc and must be shown as -4.
// Variable 5 is HP and 7 is SP.
std::vector<std::uint8_t> Recovery(int var, int amount) { return Packet(0x013d).U16(var).U16(amount).bytes; }
std::vector<std::uint8_t> Number(std::uint32_t actor, std::uint32_t effect, std::int32_t value) {
    return Packet(0x0284).U32(actor).U32(effect).U32(static_cast<std::uint32_t>(value)).bytes;
}
// The packet always has both a target and a cell. A target of 0 with a cell set is a cast on the
// ground.
std::vector<std::uint8_t> CastBegin(std::uint32_t source, std::uint32_t target, int skill, std::uint32_t ms,
                                    int x = 0, int y = 0) {
    return Packet(0x013e).U32(source).U32(target).U16(x).U16(y).U16(skill).U32(0).U32(ms).bytes;
}
// The newer form has the same fields up to the cast time and adds one byte, where 1 keeps the cast
// line out of the chat.
std::vector<std::uint8_t> CastBegin2(std::uint32_t source, std::uint32_t target, int skill, std::uint32_t ms,
                                     int quiet) {
    return Packet(0x07fb).U32(source).U32(target).U16(0).U16(0).U16(skill).U32(0).U32(ms).U8(quiet).bytes;
}
// An unchecked downcast, because RunRows hands its preparations the base type. It holds only in
// tests whose fixture derives from CombatFixture, as the one below does.
CombatFixture& C(Fx& f) { return static_cast<CombatFixture&>(f); }
// The number over an actor's head is message 88 with value and colour. The colour goes through
// std::intptr_t, the type of message arguments, so that its decimal form matches the record.
std::string Show(const std::string& who, std::int32_t value, std::uint32_t colour) {
    return who + ".88:" + std::to_string(value) + "," + std::to_string(static_cast<std::intptr_t>(colour));
}

class RecoveryAndCasts : public CombatFixture {};

}  // namespace

TEST_F(RecoveryAndCasts, RecoveredValuesAndNumbers) {
    // Returns a preparation that runs later, so the inner lambda must hold its own copy of v. HP
    // and SP both get the value.
    const auto hp = [](int v) { return [v](Fx&) { g_session.m_hp = v; g_session.m_sp = v; }; };
    const auto other = [](Fx& f) { C(f).AddCombatActor(kMember, 7); };
    // Recovery turns HP into effect 331 and SP into 332, and a value of 0 or below is still shown.
    // For numbers with effects, the effect id picks the colour, and an id without one, such as
    // 100, plays the effect alone. 0x80000010 would be negative as a signed id and does nothing at
    // all.
    RunRows({
        {"HP", &CGameMode::OnRecovery, Recovery(5, 30), hp(100), {Show("U", 30, 0xFF00FF00), "effect 331 on U"}},
        {"0 HP still shows", &CGameMode::OnRecovery, Recovery(5, 0), hp(100), {Show("U", 0, 0xFF00FF00),
                                                                               "effect 331 on U"}},
        {"SP", &CGameMode::OnRecovery, Recovery(7, -4), hp(100), {Show("U", -4, 0xFF0000FF), "effect 332 on U"}},
        {"another variable", &CGameMode::OnRecovery, Recovery(6, 30), hp(100), {}},
        {"effect 331 on another player", &CGameMode::OnEffectWithNumber, Number(kMember, 331, 77), other,
         {Show("A5001", 77, 0xFF00FF00), "effect 331 on A5001"}},
        {"effect 664's colour", &CGameMode::OnEffectWithNumber, Number(kMember, 664, 5), other,
         {Show("A5001", 5, 0xFFFF55B1), "effect 664 on A5001"}},
        {"an effect without a number", &CGameMode::OnEffectWithNumber, Number(kMember, 100, 5), other,
         {"effect 100 on A5001"}},
        {"an effect id beyond the signed range", &CGameMode::OnEffectWithNumber, Number(kMember, 0x80000010u, 5),
         other, {}},
        {"an actor out of sight", &CGameMode::OnEffectWithNumber, Number(9999, 331, 5), other, {}},
    });
    // For the user the numbers also change the session: HP goes from 100 to 125 with effect 331.
    // SP goes from 10 to 20 in two steps of 5, one by each handler.
    g_session.m_hp = 100;
    g_session.m_sp = 10;
    Feed(&CGameMode::OnEffectWithNumber, Number(kUserId, 331, 25));
    Feed(&CGameMode::OnEffectWithNumber, Number(kUserId, 332, 5));
    Feed(&CGameMode::OnRecovery, Recovery(7, 5));
    EXPECT_EQ(g_session.m_hp, 125);
    EXPECT_EQ(g_session.m_sp, 20);
    AddCombatActor(kMember, 7);
    Feed(&CGameMode::OnEffectWithNumber, Number(kMember, 331, 25));
    EXPECT_EQ(g_session.m_hp, 125);  // another's number changes nothing of the user
}

TEST_F(RecoveryAndCasts, CastLinesOfTheUserAndOfPartyMembers) {
    // Only kMember is in the party, so the monster counts as a stranger. Both get names, because a
    // party line names the caster and the target.
    const auto chat = [](Fx& f) {
        f.KeepProbes({1});
        C(f).AddCombatActor(kMember, 7);
        C(f).AddCombatActor(kMonster, 1002);
        GroupMemberInfo member;
        member.accountId = static_cast<int>(kMember);
        g_session.m_partyMembers = {member};
        f.m_mode.m_actorNames[kMember] = "Casta";
        f.m_mode.m_actorNames[kMonster] = "Porin";
    };
    // The expected lines are put together from the same messages as the handler's. The user's own
    // line has the skill part alone and type 15. A party line puts caster and target in front and
    // has type 16.
    const std::string skill = FormatToString(GetMsgString(1625), "Skill7");
    const std::string own = "W1.37:" + skill + ",65535,15";
    const std::string party = "W1.37:" + FormatToString(GetMsgString(1612), "Casta") +
                              FormatToString(GetMsgString(1624), "Porin") + skill + ",65535,16";
    const auto lines = [](std::vector<std::string> l) { return l; };
    // What matters is who casts: the monster casting at the member brings no line although its
    // target is in the party. With cast time 0 the line is all that remains, even when a cell is
    // given.
    RunRows({
        {"own cast with cast time 0: the line alone", &CGameMode::OnSkillCastBegin0, CastBegin(kUserId, 0, 7, 0, 3, 3),
         chat, lines({own})},
        {"a member's cast at a monster", &CGameMode::OnSkillCastBegin0, CastBegin(kMember, kMonster, 7, 0), chat,
         lines({party})},
        {"a stranger's cast: no line", &CGameMode::OnSkillCastBegin0, CastBegin(kMonster, kMember, 7, 0), chat, {}},
        {"the newer form, quiet", &CGameMode::OnSkillCastBegin1, CastBegin2(kMember, kMonster, 7, 0, 1), chat, {}},
        {"the newer form, with its line", &CGameMode::OnSkillCastBegin1, CastBegin2(kMember, kMonster, 7, 0, 0), chat,
         lines({party})},
        {"a caster out of sight", &CGameMode::OnSkillCastBegin0, CastBegin(9999, kMonster, 7, 500), chat, {}},
    });
    // The preparation filled the global session, so the party is emptied before other tests run.
    g_session.m_partyMembers.clear();
}

TEST_F(RecoveryAndCasts, CastsSetStatesGaugesMarkersAndLockOns) {
    AddCombatActor(kMember, 7);
    AddCombatActor(kMonster, 1002)->m_pos = C3dVector(30.0f, 0.0f, 40.0f);
    // Drops what adding the actors recorded, so that the next comparison starts with the cast.
    Take();
    // At a monster: state, held effect and gauge, the shout, the attack target and the lock-on.
    Feed(&CGameMode::OnSkillCastBegin0, CastBegin(kMember, kMonster, 9999, 1600));
    // The order is compared as well. The cast time goes into message 82 and the target's id into
    // 81, while the lock-on, message 86, is sent to the target and not to the caster.
    const std::vector<std::string> atMonster = {"A5001.state=8", "A5001.85:16,100", "A5001.82:1600,0",
                                                "A5001.7:Skill9999 !!,0", "A5001.81:5002,0", "A5002.86:60,100"};
    EXPECT_EQ(Take(), atMonster);
    // At itself: no attack target and no lock-on.
    Feed(&CGameMode::OnSkillCastBegin0, CastBegin(kMember, kMember, 9999, 1600));
    // Only these two messages are looked at. The lock-on is searched for on A5001 because here the
    // caster is its own target.
    EXPECT_EQ(Only(Take(), {"A5001.81", "A5001.86"}), std::vector<std::string>{});
    // On a cell: exactly one marker with the caster, cell, end time and the skill's size (no area: 2).
    const std::size_t before = m_mode.GetWorld()->m_objects.size();
    Feed(&CGameMode::OnSkillCastBegin0, CastBegin(kUserId, 0, 9998, 2000, 4, 5));
    ASSERT_EQ(m_mode.GetWorld()->m_objects.size(), before + 1);
    const auto* marker = dynamic_cast<CGroundTargetMarker*>(m_mode.GetWorld()->m_objects.back());
    ASSERT_NE(marker, nullptr);
    // The end time is absolute: the 2000 ms of the cast on top of a test clock standing at 100000.
    EXPECT_EQ(Ints({marker->m_casterId, marker->m_cellX, marker->m_cellY, marker->m_endTime, marker->m_size}),
              Ints({kUserId, 4, 5, 102000, 2}));
    // Cast time 0: nothing but the line.
    Take();
    // This test puts nobody in the party, so not even a cast line is due. The object count stays
    // at the one marker from the cast before.
    Feed(&CGameMode::OnSkillCastBegin0, CastBegin(kMember, 0, 21, 0, 4, 5));
    EXPECT_EQ(Take(), std::vector<std::string>{});
    EXPECT_EQ(m_mode.GetWorld()->m_objects.size(), before + 1);
}
