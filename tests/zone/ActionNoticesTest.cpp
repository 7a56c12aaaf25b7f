// Action notices in their four wire forms, the ignored damage, unknown
// actors, the default motion times and the pet's remarks on the user's attacks.
#include "net/PacketLengthTable.h"
#include "tests/zone/CombatFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;
// The target is just a number in the packets: no actor is added for it, and the records must come
// out all the same.
constexpr std::uint32_t kMonster = 5001, kTarget = 5002;

// The defaults describe an ordinary hit, so a test names only the fields it is about. Damage,
// count and the others are signed here, and each packet form cuts them to its own width.
struct Action {
    std::uint32_t actor = kMonster, target = kTarget, start = 7000;
    std::int32_t attackMotion = 500, attackedMotion = 300, damage = 40, count = 2, type = 0, second = 0;
};
// Damage and the second value have 16 bits here. A damage of -5 travels as 0xfffb and has to be
// sign-extended by the reader; 100000 would arrive cut to 34464.
std::vector<std::uint8_t> Form16(const Action& a) {
    return Packet(0x008a).U32(a.actor).U32(a.target).U32(a.start).U32(a.attackMotion).U32(a.attackedMotion)
        .U16(a.damage).U16(a.count).U8(a.type).U16(a.second).bytes;
}
// The same order of fields as Form16, but damage and the second value take 32 bits, which leaves
// room for 100000 and 70000.
std::vector<std::uint8_t> Form32(const Action& a) {
    return Packet(0x02e1).U32(a.actor).U32(a.target).U32(a.start).U32(a.attackMotion).U32(a.attackedMotion)
        .U32(a.damage).U16(a.count).U8(a.type).U32(a.second).bytes;
}
// The body equals that of Form32, with a length word in front. Length() comes last, once the size
// of the whole packet is known.
std::vector<std::uint8_t> FormLong(const Action& a, std::uint16_t id = 0x03e2) {
    return Variable(id).U32(a.actor).U32(a.target).U32(a.start).U32(a.attackMotion).U32(a.attackedMotion)
        .U32(a.damage).U16(a.count).U8(a.type).U32(a.second).Length().bytes;
}
// This form carries neither motion times nor a second value. Two spare words stand in place of the
// motions, and the handler has to supply the times itself.
std::vector<std::uint8_t> FormFixed(const Action& a, std::int16_t spare1, std::int16_t spare2) {
    return Packet(0x008b).U32(a.actor).U32(a.target).U32(a.start).U16(static_cast<std::uint16_t>(spare1))
        .U16(static_cast<std::uint16_t>(spare2)).U16(a.damage).U16(a.count).U8(a.type).bytes;
}
// Changes a fresh copy of the defaults, so one case cannot leak into another.
Action With(std::function<void(Action&)> change) {
    Action a;
    change(a);
    return a;
}

class ActionNotices : public CombatFixture {};

}  // namespace

TEST_F(ActionNotices, EveryFormReachesTheActingActorAsOneRecord) {
    // Row preparations receive a HandlerFixture, while AddCombatActor belongs to CombatFixture.
    // The cast holds because the running fixture, ActionNotices, derives from CombatFixture.
    const auto monster = [](Fx& f) { static_cast<CombatFixture&>(f).AddCombatActor(kMonster); };
    const Action plain;
    const Action negative = With([](Action& a) { a.damage = -5; a.second = -7; a.type = 8; });
    // Neither value fits in 16 bits, so this case goes only through the two forms with 32-bit
    // fields.
    const Action big = With([](Action& a) { a.damage = 100000; a.second = 70000; });
    // An attack motion of 0 becomes 1440 for types 0 and 8 alike. An attacked motion of 0 becomes
    // 1440 for type 8 but stays 0 for types 0 and 4, which the next two cases cover.
    const Action noMotions = With([](Action& a) { a.attackMotion = 0; a.attackedMotion = 0; a.type = 8; });
    const Action noMotionsType0 = With([](Action& a) { a.attackMotion = 0; a.attackedMotion = 0; });
    const Action noMotionsType4 = With([](Action& a) { a.attackedMotion = 0; a.type = 4; });
    // The value -30000 still fits in a signed 16-bit field, so all four forms can carry it, and
    // each must drop the action.
    const Action ignored = With([](Action& a) { a.damage = -30000; });
    const Action byUser = With([](Action& a) { a.actor = kUserId; });
    const Action nobody = With([](Action& a) { a.actor = 9999; });
    // A record reads damage, second, type, target, start, count, the two spare words, attack
    // motion, attacked motion. Forms without spare words give -1 for both; the fixed form passes
    // on its own, here -3 and 9, and always ends in 432,288.
    RunRows({
        {"16-bit form", &CGameMode::OnAction, Form16(plain), monster, {"A5001.action:40,0,0,5002,7000,2,-1,-1,500,300"}},
        {"16-bit values sign-extended", &CGameMode::OnAction, Form16(negative), monster,
         {"A5001.action:-5,-7,8,5002,7000,2,-1,-1,500,300"}},
        {"32-bit form", &CGameMode::OnAction2, Form32(big), monster,
         {"A5001.action:100000,70000,0,5002,7000,2,-1,-1,500,300"}},
        {"form with a length word", &CGameMode::OnAction3, FormLong(big), monster,
         {"A5001.action:100000,70000,0,5002,7000,2,-1,-1,500,300"}},
        {"zero motions become 1440", &CGameMode::OnAction2, Form32(noMotions), monster,
         {"A5001.action:40,0,8,5002,7000,2,-1,-1,1440,1440"}},
        {"type 0 keeps an attacked motion of 0", &CGameMode::OnAction2, Form32(noMotionsType0), monster,
         {"A5001.action:40,0,0,5002,7000,2,-1,-1,1440,0"}},
        {"type 4 keeps an attacked motion of 0", &CGameMode::OnAction, Form16(noMotionsType4), monster,
         {"A5001.action:40,0,4,5002,7000,2,-1,-1,500,0"}},
        {"damage -30000, 16-bit", &CGameMode::OnAction, Form16(ignored), monster, {}},
        {"damage -30000, 32-bit", &CGameMode::OnAction2, Form32(ignored), monster, {}},
        {"damage -30000, length word", &CGameMode::OnAction3, FormLong(ignored), monster, {}},
        {"damage -30000, fixed form", &CGameMode::OnActorActionFixed, FormFixed(ignored, 1, 2), monster, {}},
        {"the user acts", &CGameMode::OnAction, Form16(byUser), nullptr, {"U.action:40,0,0,5002,7000,2,-1,-1,500,300"}},
        {"an actor out of sight", &CGameMode::OnAction2, Form32(nobody), monster, {}},
        {"fixed form, out of sight", &CGameMode::OnActorActionFixed, FormFixed(nobody, 1, 2), monster, {}},
        {"fixed form: spare words and fixed motions", &CGameMode::OnActorActionFixed, FormFixed(plain, -3, 9), monster,
         {"A5001.action:40,0,0,5002,7000,2,-3,9,432,288"}},
    });
}

TEST_F(ActionNotices, EveryIdOfTheLengthWordRangeIsDispatchedAlike) {
    AddCombatActor(kMonster);
    for (std::uint16_t id = 0x03e2; id <= 0x040b; ++id) {
        std::vector<std::uint8_t> bytes = FormLong(Action{}, id);
        // An id with a positive length in the table has a fixed size, so the packet is padded with
        // zeros, or cut, to exactly that size. The other ids keep the length built by FormLong.
        if (CPacketLengthTable::Instance().Lookup(id) > 0) bytes.resize(CPacketLengthTable::Instance().Lookup(id), 0);
        std::vector<char> buffer(bytes.begin(), bytes.end());
        EXPECT_TRUE(m_mode.DispatchZonePacket(buffer.data(), static_cast<int>(buffer.size()))) << id;
        // Take() empties the log, so each id is compared with its own record alone.
        EXPECT_EQ(Take(), std::vector<std::string>{"A5001.action:40,0,0,5002,7000,2,-1,-1,500,300"}) << id;
    }
}

// The pet speaks on about a quarter of the user's first attacks on a target, never on non-attack actions.
TEST_F(ActionNotices, ThePetRemarksOnSomeFirstAttacks) {
    AddCombatActor(7001, 1002);
    g_session.m_petActorId = 7001;
    g_session.m_petJob = 1002;
    g_session.m_petIntimacy = 950;  // talk keys are sent from this intimacy on
    // Attacks 400 different targets once each, so every attack is the first on its target, and
    // returns how many pet packets went out.
    const auto talks = [&](int type) {
        int packets = 0;
        for (std::uint32_t target = 1; target <= 400; ++target) {
            Sent().clear();
            Action a = With([&](Action& x) { x.actor = kUserId; x.target = target; x.type = type; });
            Feed(&CGameMode::OnAction, Form16(a));
            // Ids are stored low byte first, so a9 01 is packet 0x01a9. The size test keeps a
            // shorter packet from being read past its end.
            for (const auto& p : Sent()) packets += p.size() >= 2 && p[0] == 0xa9 && p[1] == 0x01;
        }
        Take();
        return packets;
    };
    const int attacks = talks(0);
    EXPECT_EQ(attacks % 2, 0);  // the talk line and the emotion go together
    // A quarter of 400 attacks is 100 remarks. The limits of 50 and 200 leave wide room for
    // chance, and halving is needed because each remark sends two packets.
    EXPECT_GT(attacks / 2, 400 / 8);
    EXPECT_LT(attacks / 2, 400 / 2);
    for (int type : {1, 2, 3}) EXPECT_EQ(talks(type), 0) << type;
    // Without a pet in sight nothing is said.
    g_session.m_petActorId = -1;
    EXPECT_EQ(talks(0), 0);
}
