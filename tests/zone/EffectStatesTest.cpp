// The lasting effects of effect-state bits, the small actor-effect packets,
// the pair hold, the targeting modes, the slot machine and the shout name.
#include "tests/zone/LiveEffectFixture.h"
#include "zone/ZoneEntryServices.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;
// Shows up in the expected records as the "A7" prefix; the user's own character is recorded as
// "U".
constexpr std::uint32_t kActor = 7;

// All four fields are u32. The option word sent here is separate from the one With() stores in the
// actor: the aura row sends 0x40 in the packet, while the hidden and cloaked rows send 0 and rely
// on the actor's own word.
std::vector<std::uint8_t> EffectState(std::uint32_t id, std::uint32_t option, int level, std::uint32_t state) {
    return Packet(0x028a).U32(id).U32(option).U32(static_cast<std::uint32_t>(level)).U32(state).bytes;
}
std::vector<std::uint8_t> IdValue(std::uint16_t packetId, std::uint32_t id, std::uint32_t value) {
    return Packet(packetId).U32(id).U32(value).bytes;
}
std::vector<std::uint8_t> Counted(std::uint16_t packetId, std::uint32_t id, int count) {
    return Packet(packetId).U32(id).U16(static_cast<std::uint32_t>(count)).bytes;
}
// Sets one bit for each number, which must lie in 0 to 31: Bits({0, 1}) is 3 and Bits({2, 14}) is
// 0x4004. An empty list gives 0.
std::uint32_t Bits(std::initializer_list<int> bits) {
    std::uint32_t word = 0;
    for (int bit : bits) word |= 1u << bit;
    return word;
}

class EffectStates : public LiveEffectFixture {
public:
    // A set-up with one actor of the job, its option word and the effects it already carries.
    static std::function<void(Fx&)> With(int job, std::uint32_t option = 0, std::vector<int> carried = {}) {
        // Captures by value because the row runs the function after With() has returned. The cast
        // down to EffectStates holds only for rows run from a test of this fixture.
        return [=](Fx& f) {
            auto* actor = static_cast<EffectStates&>(f).AddLiveActor(kActor, job);
            actor->m_option = option;
            // The launches made here are not part of what a row expects; the row with 166, 203 and
            // 418 carried expects no records at all.
            for (int effect : carried) actor->LaunchEffect(effect);
        };
    }
};

}  // namespace

// The aura level depends on the job: 99 for job 1 and 150 for job 4060, and neither gets it at the
// other's level.
TEST_F(EffectStates, LevelAuraAndThePlayerColumn) {
    const auto on = &CGameMode::OnEffectStateChange;
    // Bits 0, 1 and 2 share effect 166 and differ in the preset sent to it, 130 or 169. Bit 14
    // launches 617 only when bit 2 is not set. A carried 418 also holds back 544, its partner for
    // bit 12. For a hidden or cloaked actor nothing is launched, and message 109 goes out for the
    // four effects whether carried or not; an "E203.24" record appears only where the effect was
    // really there.
    RunRows({
        {"level 99 player: aura", on, EffectState(kActor, 0, 99, 0), With(1), {"A7.125:0,0"}},
        {"level 99, newest job: none", on, EffectState(kActor, 0, 99, 0), With(4060), {}},
        {"level 150, newest job: aura", on, EffectState(kActor, 0, 150, 0), With(4060), {"A7.125:0,0"}},
        {"level 150, older job: none", on, EffectState(kActor, 0, 150, 0), With(1), {}},
        {"option bit 6 suppresses the aura", on, EffectState(kActor, 0x40, 99, 0), With(1), {}},
        {"bits 0 and 1: one effect 166, preset 130", on, EffectState(kActor, 0, 1, Bits({0, 1})), With(1),
         {"effect 166", "E166.44:65535,130"}},
        {"bit 2: preset 169", on, EffectState(kActor, 0, 1, Bits({2, 14})), With(1),
         {"effect 166", "E166.44:65535,169"}},
        {"bit 14 alone: effect 617", on, EffectState(kActor, 0, 1, Bits({14})), With(1), {"effect 617"}},
        {"carried effects are not launched again", on, EffectState(kActor, 0, 1, Bits({1, 3, 12})),
         With(1, 0, {166, 203, 418}), {}},
        {"bit 12 launches 418 and 544", on, EffectState(kActor, 0, 1, Bits({12})), With(1),
         {"effect 418", "effect 544"}},
        {"the player order", on, EffectState(kActor, 0, 1, Bits({3, 4, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17})), With(1),
         {"effect 203", "effect 254", "effect 419", "effect 424", "effect 586", "effect 655", "effect 474",
          "effect 382", "effect 368", "effect 394", "effect 396", "effect 375"}},
        {"hidden player loses four effects only", on, EffectState(kActor, 0, 1, Bits({0, 3, 4, 12, 17})),
         With(1, 0x2), {"A7.109:203,0", "A7.109:254,0", "A7.109:418,0", "A7.109:586,0"}},
        {"cloaked player likewise", on, EffectState(kActor, 0, 1, Bits({3})), With(1, 0x4, {203}),
         {"A7.109:203,0", "E203.24:0,0", "A7.109:254,0", "A7.109:418,0", "A7.109:586,0"}},
        {"no actor", on, EffectState(kActor, 0, 99, Bits({3})), nullptr, {}},
        {"the user's own character is not looked at", on, EffectState(kUserId, 0, 99, Bits({3})), nullptr, {}},
    });
}

// Job 1002 stands for the actors that are not players. Here a cleared bit matters too: the handler
// ends the effects of that bit which the actor carries.
TEST_F(EffectStates, OtherActorsColumn) {
    const auto on = &CGameMode::OnEffectStateChange;
    // The launch order is fixed by the handler, with bit 16 (655) before bit 15 (667). When bits
    // are cleared, every carried copy is ended in turn, so two of 420 give two endings, each
    // followed by its own 540. Effect 655 is followed by 656, while 427, 254 and 667 end without a
    // successor. Effects that are not carried cause no message 109, unlike in the hidden row.
    RunRows({
        {"set bits in the order 1, 2, 4, 16, 15", on, EffectState(kActor, 0, 1, Bits({1, 2, 4, 15, 16})), With(1002),
         {"effect 420", "effect 427", "effect 254", "effect 655", "effect 667"}},
        {"player-only bits do nothing", on, EffectState(kActor, 0, 1, Bits({0, 3, 6, 11})), With(1002), {}},
        {"bit 1 cleared: each 420 ends and shows 540", on, EffectState(kActor, 0, 1, 0), With(1002, 0, {420, 420}),
         {"A7.109:420,0", "E420.24:0,0", "effect 540", "A7.109:420,0", "E420.24:0,0", "effect 540"}},
        {"bit 16 cleared: 655 ends and shows 656", on, EffectState(kActor, 0, 1, 0), With(1002, 0, {655}),
         {"A7.109:655,0", "E655.24:0,0", "effect 656"}},
        {"cleared bits end every 427, 254 and 667", on, EffectState(kActor, 0, 1, 0), With(1002, 0, {427, 254, 667, 427}),
         {"A7.109:427,0", "E427.24:0,0", "A7.109:427,0", "E427.24:0,0", "A7.109:254,0", "E254.24:0,0",
          "A7.109:667,0", "E667.24:0,0"}},
        {"hidden monster loses three effects", on, EffectState(kActor, 0, 1, Bits({1})), With(1002, 0x2),
         {"A7.109:203,0", "A7.109:254,0", "A7.109:418,0"}},
    });
}

TEST_F(EffectStates, BitFiveFreezesAndDarkens) {
    const struct {
        int job;
        bool frozen;  // the other jobs hold a motion instead
    } cases[] = {{1002, true}, {1, true}, {15, false}, {4077, false}};
    for (const auto& c : cases) {
        // Gives each job a fresh world, so the lookup of id 7 cannot find the actor of the
        // previous case. Tearing down first and setting up after keeps the calls balanced with
        // those the test framework makes around the test.
        TearDown();
        SetUp();
        auto* actor = AddLiveActor(kActor, c.job);
        Feed(&CGameMode::OnEffectStateChange, EffectState(kActor, 0, 1, Bits({5})));
        // Only the freeze depends on the job; the colour lock and the dark grey, 0x40 in each
        // colour byte, are expected for all four.
        EXPECT_EQ(actor->m_motionFrozen != 0, c.frozen) << c.job;
        EXPECT_EQ(actor->m_colorLocked, 1) << c.job;
        EXPECT_EQ(actor->m_color, 0xFF404040u) << c.job;
    }
}

TEST_F(EffectStates, ActorEffectPackets) {
    // The flag is global session state and not part of the actor, so it has to be put back after
    // the rows have run.
    const auto effectsOff = [](Fx& f) {
        static_cast<EffectStates&>(f).AddLiveActor(kActor, 1002);
        g_session.isEffectOn = 0;
    };
    // Kept in a vector because the loop below adds a row for each kind that has an effect. The
    // values 0xffffffff and 70000 check that a number from the packet is range-checked before it
    // is used. A kind addressed to the user does nothing, whereas the plain effect packet works on
    // the user as well.
    std::vector<Row> rows = {
        {"by kind 4: nothing", &CGameMode::OnActorEffectByKind, IdValue(0x019b, kActor, 4), With(1002), {}},
        {"by kind 10: nothing", &CGameMode::OnActorEffectByKind, IdValue(0x019b, kActor, 10), With(1002), {}},
        {"by kind, huge kind", &CGameMode::OnActorEffectByKind, IdValue(0x019b, kActor, 0xffffffff), With(1002), {}},
        {"by kind on the user: others only", &CGameMode::OnActorEffectByKind, IdValue(0x019b, kUserId, 0), nullptr, {}},
        {"effect on an actor", &CGameMode::OnActorEffect, IdValue(0x01f3, kActor, 500), With(1002), {"effect 500"}},
        {"effect on the user", &CGameMode::OnActorEffect, IdValue(0x01f3, kUserId, 500), nullptr, {"effect 500"}},
        {"negative effect id", &CGameMode::OnActorEffect, IdValue(0x01f3, kActor, 0xffffffff), With(1002), {}},
        {"effect id past the effects", &CGameMode::OnActorEffect, IdValue(0x01f3, kActor, 70000), With(1002), {}},
        {"effect 347", &CGameMode::OnActorEffect347, Packet(0x01ea).U32(kActor).bytes, With(1002), {"effect 347"}},
        {"effect 347 with effects off", &CGameMode::OnActorEffect347, Packet(0x01ea).U32(kActor).bytes, effectsOff,
         {}},
    };
    // Pairs of kind and effect. Kind 4 is left out because it has no effect, as its row above
    // expects.
    const int kinds[][2] = {{0, 371}, {1, 158}, {2, 155}, {3, 154}, {5, 305}, {6, 306}, {7, 338}, {8, 337}, {9, 582}};
    for (const auto& k : kinds)
        rows.push_back({"by kind", &CGameMode::OnActorEffectByKind,
                        IdValue(0x019b, kActor, static_cast<std::uint32_t>(k[0])), With(1002),
                        {"effect " + std::to_string(k[1])}});
    RunRows(rows);
    // g_session outlives the test, and a 0 left here would switch effects off for later tests.
    g_session.isEffectOn = 1;
}

TEST_F(EffectStates, CountedEffects) {
    // A relaunch ends the old effect first, then launches it and sends the count to the new one
    // with message 14. The ending is sent even when nothing is carried.
    const std::vector<std::string> relaunch = {"A7.109:228,0", "effect 228", "E228.14:5,0"};
    // The job picks the effect: 629 for 24, 504 for 4038 and 228 for 1002. The keep packet leaves
    // a carried effect alone and does not pass it the new count. With keep flag 1, one copy is
    // ended before the check for a carried one: from one copy none is left, so 228 is launched
    // again; from two, one is left and nothing is launched.
    RunRows({
        {"counted", &CGameMode::OnCountedEffect, Counted(0x01d0, kActor, 5), With(1002), relaunch},
        {"counted, count 0 still relaunches", &CGameMode::OnCountedEffect, Counted(0x01d0, kActor, 0),
         With(1002, 0, {228}), {"A7.109:228,0", "E228.24:0,0", "effect 228", "E228.14:0,0"}},
        {"counted, job 24", &CGameMode::OnCountedEffect, Counted(0x01d0, kActor, 2), With(24),
         {"A7.109:629,0", "effect 629", "E629.14:2,0"}},
        {"counted, job 4038", &CGameMode::OnCountedEffect, Counted(0x01d0, kActor, 2), With(4038),
         {"A7.109:504,0", "effect 504", "E504.14:2,0"}},
        {"counted, hidden", &CGameMode::OnCountedEffect, Counted(0x01d0, kActor, 5), With(1002, 0x4),
         {"A7.109:228,0", "A7.109:228,0"}},
        {"counted on the user", &CGameMode::OnCountedEffect, Counted(0x01d0, kUserId, 1), nullptr,
         {"U.109:228,0", "effect 228", "E228.14:1,0"}},
        {"keep: launched when absent", &CGameMode::OnCountedEffectKeep, Counted(0x01e1, kActor, 5), With(1002),
         {"effect 228", "E228.14:5,0"}},
        {"keep: carried stays", &CGameMode::OnCountedEffectKeep, Counted(0x01e1, kActor, 5), With(1002, 0, {228}), {}},
        {"keep: hidden ends it", &CGameMode::OnCountedEffectKeep, Counted(0x01e1, kActor, 5), With(1002, 0x2, {228}),
         {"A7.109:228,0", "E228.24:0,0"}},
        {"228, keep flag 0", &CGameMode::OnCountedEffect228, Packet(0x0440).U32(kActor).U16(5).U16(0).bytes,
         With(1002), relaunch},
        {"228, keep flag 1, one carried: ended, so launched", &CGameMode::OnCountedEffect228,
         Packet(0x0440).U32(kActor).U16(5).U16(1).bytes, With(1002, 0, {228}),
         {"A7.109:228,0", "E228.24:0,0", "effect 228", "E228.14:5,0"}},
        {"228, keep flag 1, two carried: one stays", &CGameMode::OnCountedEffect228,
         Packet(0x0440).U32(kActor).U16(5).U16(1).bytes, With(1002, 0, {228, 228}), {"A7.109:228,0", "E228.24:0,0"}},
        {"228 with effects off", &CGameMode::OnCountedEffect228, Packet(0x0440).U32(kActor).U16(5).U16(0).bytes,
         [](Fx& f) {
             static_cast<EffectStates&>(f).AddLiveActor(kActor, 1002);
             // Cleared after the actor is added and before the packet is fed, so the handler finds
             // the actor but must launch nothing.
             g_session.isEffectOn = 0;
         },
         {}},
    });
    g_session.isEffectOn = 1;
}

TEST_F(EffectStates, PairHoldNeedsBothAndReleasesEither) {
    auto* source = AddLiveActor(kActor, 1002);
    // The packet holds the source, the target and a flag, 1 to hold and 0 to release. Actor 8 does
    // not exist yet, and the hold must not be applied to the source alone.
    Feed(&CGameMode::OnActorPairHold, Packet(0x01d1).U32(kActor).U32(8).U32(1).bytes);
    EXPECT_EQ(source->m_colorLocked, 0) << "the target is missing";
    EXPECT_EQ(source->m_color, 0xFFFFFFFFu);

    auto* target = AddLiveActor(8, 1002);
    // The same packet now finds both actors. The source gets the locked dark colour, the target
    // the frozen motion and the dark colour.
    Feed(&CGameMode::OnActorPairHold, Packet(0x01d1).U32(kActor).U32(8).U32(1).bytes);
    EXPECT_EQ(source->m_colorLocked, 1);
    EXPECT_EQ(source->m_color, 0xFF404040u);
    EXPECT_EQ(target->m_motionFrozen, 1);
    EXPECT_EQ(target->m_color, 0xFF404040u);

    // From here on the source pointer must not be used; the checks below read only the target.
    m_mode.GetWorld()->RemoveActor(kActor);
    // Releasing does not need both: the target gets its motion and full white colour back although
    // the source is gone.
    Feed(&CGameMode::OnActorPairHold, Packet(0x01d1).U32(kActor).U32(8).U32(0).bytes);
    EXPECT_EQ(target->m_motionFrozen, 0);
    EXPECT_EQ(target->m_colorLocked, 0);
    EXPECT_EQ(target->m_color, 0xFFFFFFFFu);
}

TEST_F(EffectStates, TargetModesSlotMachineAndShoutName) {
    const struct {
        void (CGameMode::*handler)(const char*);
        std::uint16_t id;
        int skill;
    } modes[] = {{&CGameMode::OnTargetModeCapture, 0x019e, 10000},
                 {&CGameMode::OnTargetModePropose, 0x01e4, 20000},
                 {&CGameMode::OnTargetModeAdopt, 0x01f8, 20001}};
    for (const auto& m : modes) {
        // Mode 2 and level 5 are the same for all three handlers, so without this reset the values
        // left by the previous one would satisfy the checks.
        m_mode.StopAiming();
        Feed(m.handler, Packet(m.id).bytes);
        EXPECT_EQ(m_mode.m_skillTargetMode, 2);
        EXPECT_EQ(m_mode.m_skillTargetId, m.skill);
        EXPECT_EQ(m_mode.m_skillTargetLevel, 5);
    }

    // Result 2 is passed to window 91 as 7 and result 0 as 3. Without that window the result is
    // dropped.
    const auto slots = [](Fx& f) { f.KeepProbes({91}); };
    RunRows({
        {"slot machine win", &CGameMode::OnSlotMachineResult, Packet(0x01a0).U8(2).bytes, slots, {"W91.80:1,7,0"}},
        {"slot machine loss", &CGameMode::OnSlotMachineResult, Packet(0x01a0).U8(0).bytes, slots, {"W91.80:1,3,0"}},
        {"no slot machine", &CGameMode::OnSlotMachineResult, Packet(0x01a0).U8(1).bytes, nullptr, {}},
    });

    // The percent signs must be stored as they came; used as a format string, this name would be
    // changed or would read arguments that do not exist.
    Feed(&CGameMode::OnShoutName, Packet(0x01e6).Text("%s%n 100%", 24).bytes);
    EXPECT_EQ(m_mode.m_skillShoutText, "%s%n 100%");
    // The name fills all 24 bytes, so the handler has to stop at the field's width and not search
    // for a terminator.
    Feed(&CGameMode::OnShoutName, Packet(0x01e6).Raw(std::string(24, 'x')).bytes);
    EXPECT_EQ(m_mode.m_skillShoutText, std::string(24, 'x')) << "a full field has no NUL";
}

TEST_F(EffectStates, EntryHandlersApplyTheBitsThroughTheServices) {
    AddLiveActor(kActor, 1002);
    // Takes the same values as the packet, with id, option, level and state in that order, but
    // without going through a handler. Level 99 brings the aura and bit 1 brings 420, in the order
    // the packet handler uses.
    ZoneEntryServices().ApplyEffectState(m_mode, kActor, 0, 99, static_cast<int>(Bits({1})));
    EXPECT_EQ(Take(), (std::vector<std::string>{"A7.125:0,0", "effect 420"}));
}
