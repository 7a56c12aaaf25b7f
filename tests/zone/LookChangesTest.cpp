// Look changes of the user and of other actors, timed poses, ground units with
// and without a graffiti text, and the effect lines between actors.
#include "actor/world/GraffitiSkill.h"
#include "tests/zone/HandlerFixture.h"
#include "tests/zone/NameScripts.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// The weapon sprite and the ninth look value as well.
class LookActor : public RecActor {
public:
    using RecActor::RecActor;
    // Records the call instead of changing a sprite, so that a row can compare both the value and
    // its place among the other look calls.
    void ChangeWeaponSprite(int v) override { Add(Tag() + ".weaponSprite=" + std::to_string(v)); }
    void SetLookType9(int v) override { Add(Tag() + ".look9=" + std::to_string(v)); }
    // Reads the id at the time of the call, because AddLookActor sets it only after construction.
    std::string Tag() const { return "A" + std::to_string(m_id); }
};

// The effect lines record both ends of their target vector.
class LineEffect : public CSceneObject {
public:
    std::intptr_t SendMsg(CSceneObject*, int message, std::intptr_t v1, std::intptr_t, std::intptr_t) override {
        if (message == AM_SET_TARGET_POS) {
            const auto* ends = reinterpret_cast<const C3dVector*>(v1);
            Add("line " + std::to_string(static_cast<long long>(ends->x)) + "->" +
                std::to_string(static_cast<long long>(ends->y)));
        }
        return 0;
    }
};
// Hands out a real effect object for each launch, because the handler has to send the line's ends
// to what it gets back.
class LineHost : public RecHost {
public:
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector& offset) override {
        // The base call comes first, so "effect 232" is logged ahead of the "line" entry that the
        // new object writes later.
        RecHost::CreateEffect(owner, effectId, offset);
        m_kept.push_back(std::make_unique<LineEffect>());
        // The raw pointer stays valid when the vector grows, because only the unique_ptr moves and
        // not the effect it owns.
        return m_kept.back().get();
    }
    void AddWorldObject(CSceneObject*) override {}  // kept above: the carrier points at them

private:
    // Owns the effects until the host is destroyed. The host is a member of the fixture, so that
    // is after TearDown has run.
    std::vector<std::unique_ptr<CSceneObject>> m_kept;
};

// Adds to the handler fixture an effect host that records lines, the scripts needed for a job
// change, and helpers that put recording actors and ground units into the world.
class LookChanges : public HandlerFixture {
public:
    void SetUp() override {
        HandlerFixture::SetUp();
        SetActorHost(&m_lines);
        // A new job of the user rebuilds the skill tree through the scripts.
        ASSERT_TRUE(OpenNameScripts());
        g_session.isEffectOn = 1;
        // The tests compare this list and m_actorValues as a whole, so entries left by an earlier
        // test would break them.
        m_mode.m_skillUnitIds.clear();
        g_session.m_actorValues.clear();
    }
    void TearDown() override {
        HandlerFixture::TearDown();
        // One row of the effect line test switches effects off in the global session, so they are
        // switched on again for the tests that follow.
        g_session.isEffectOn = 1;
        g_session.m_actorValues.clear();
    }
    // The same pointer goes into both world lists: the general object list and the actor list. The
    // id has to be set before a packet is fed, since the handlers find their target by it.
    LookActor* AddLookActor(std::uint32_t id, int job) {
        auto* actor = new LookActor("A" + std::to_string(id));
        actor->m_id = id;
        actor->m_baseJob = job;
        m_mode.GetWorld()->m_objects.push_back(actor);
        m_mode.GetWorld()->m_actors.push_back(actor);
        return actor;
    }
    // Places a unit straight into the world without passing a handler, so m_skillUnitIds does not
    // learn of it. The graffiti test depends on that.
    RecSkill* AddUnit(std::uint32_t id) {
        auto* unit = new RecSkill("S" + std::to_string(id));
        unit->m_id = id;
        m_mode.GetWorld()->m_objects.push_back(unit);
        m_mode.GetWorld()->m_groundSkills.push_back(unit);
        return unit;
    }
    LineHost m_lines;
};

std::vector<std::uint8_t> Look(std::uint32_t id, int type, std::uint32_t value) {
    return Packet(0x01d7).U32(id).U8(static_cast<std::uint32_t>(type)).U32(value).bytes;
}
// Packs two 16-bit values the way a weapon change sends them, weapon low and shield or second
// weapon high. Pair(1, 2) is 0x20001, or 131073.
std::uint32_t Pair(std::uint32_t low, std::uint32_t high) { return low | high << 16; }

// The setup shared by the rows on other actors. The cast is valid only because these rows run on a
// LookChanges fixture. Actor 71 has job 12 for the undivided weapon value, and unit 80 tests a
// target that is no actor.
void Actors(HandlerFixture& f) {
    auto& fx = static_cast<LookChanges&>(f);
    fx.AddLookActor(70, 1002);
    fx.AddLookActor(71, 12);
    fx.AddUnit(80);
    // This is the user's stored body palette. Job 4002 on actor 70 has to pick up this 3.
    g_session.m_look[7] = 3;
}

}  // namespace

TEST_F(LookChanges, OtherActorsTakeEachLookType) {
    const auto bodyPal = [] { return static_cast<std::uint32_t>(g_session.m_look[7]); };
    // The order of the expected lines counts: a job change sets the job first, then the body
    // palette for a palette job, and refreshes the palettes last. For weapons, a high half of 2 is
    // a shield, 1102 is a second weapon and so gives no shield call, and 0 clears the shield. Job
    // 12 gets the undivided Pair(1101, 1102), which is 72221773.
    RunRows({
        {"job", &CGameMode::OnLookChange, Look(70, 0, 1003), Actors,
         {"A70.job=1003", "A70.imf", "A70.headPalUpdate", "A70.bodyPalUpdate"}},
        {"a palette job takes the stored body palette", &CGameMode::OnLookChange, Look(70, 0, 4002), Actors,
         {"A70.job=4002", "A70.bodyPal=3", "A70.imf", "A70.headPalUpdate", "A70.bodyPalUpdate"}},
        {"head", &CGameMode::OnLookChange, Look(70, 1, 5), Actors, {"A70.head=5", "A70.imf", "A70.headPalUpdate"}},
        {"weapon with a shield that is no weapon", &CGameMode::OnLookChange, Look(70, 2, Pair(1, 2)), Actors,
         {"A70.weaponSprite=1", "A70.shield=2"}},
        {"weapon with a second weapon", &CGameMode::OnLookChange, Look(70, 2, Pair(1101, 1102)), Actors,
         {"A70.weaponSprite=1101"}},
        {"an empty high half clears the shield", &CGameMode::OnLookChange, Look(70, 2, Pair(1101, 0)), Actors,
         {"A70.weaponSprite=1101", "A70.shield=0"}},
        {"job 12 keeps the whole value", &CGameMode::OnLookChange, Look(71, 2, Pair(1101, 1102)), Actors,
         {"A71.weaponSprite=" + std::to_string(static_cast<int>(Pair(1101, 1102)))}},
        {"accessory 1", &CGameMode::OnLookChange, Look(70, 3, 7), Actors, {"A70.acc1=7"}},
        {"accessory 2", &CGameMode::OnLookChange, Look(70, 4, 8), Actors, {"A70.acc2=8"}},
        {"accessory 3", &CGameMode::OnLookChange, Look(70, 5, 9), Actors, {"A70.acc3=9"}},
        {"head palette", &CGameMode::OnLookChange, Look(70, 6, 4), Actors, {"A70.headPal=4"}},
        {"body palette", &CGameMode::OnLookChange, Look(70, 7, 5), Actors, {"A70.bodyPal=5"}},
        {"type 8 changes nothing", &CGameMode::OnLookChange, Look(70, 8, 5), Actors, {}},
        {"type 9", &CGameMode::OnLookChange, Look(70, 9, 6), Actors, {"A70.look9=6"}},
        {"types above 9 do nothing", &CGameMode::OnLookChange, Look(70, 200, 6), Actors, {}},
        {"a ground unit takes a job as its kind", &CGameMode::OnLookChange, Look(80, 0, 130), Actors,
         {"S80.47:130,0"}},
        {"a ground unit takes nothing else", &CGameMode::OnLookChange, Look(80, 1, 130), Actors, {}},
        {"nobody has the id", &CGameMode::OnLookChange, Look(99, 0, 130), Actors, {}},
    });
    EXPECT_EQ(bodyPal(), 3u) << "another actor's look is not the user's";
}

TEST_F(LookChanges, TheUsersLookIsStoredAndShown) {
    KeepProbes({37});
    // Both rows send job 4001. Window 37 is redrawn only in the first, because the second stores
    // that job beforehand; the actor itself is updated in both.
    RunRows({
        {"a new job refreshes the windows and the skill tree", &CGameMode::OnLookChange, Look(kUserId, 0, 4001),
         [](Fx& f) { f.KeepProbes({37}); },
         {"W37.60:0,0,0", "U.job=4001", "U.bodyPal=1", "U.imf", "U.headPalUpdate", "U.bodyPalUpdate"}},
        {"the same job refreshes nothing", &CGameMode::OnLookChange, Look(kUserId, 0, 4001),
         [](Fx& f) {
             f.KeepProbes({37});
             g_session.m_job = 4001;
         },
         {"U.job=4001", "U.bodyPal=1", "U.imf", "U.headPalUpdate", "U.bodyPalUpdate"}},
    });
    // For a weapon change the whole packed value is stored at index 2. Index 8 gets the shield
    // only for Pair(1, 2): it stays 0 when the low half is 0 and when the high half is a weapon
    // such as 1102. Job 4003 also sets the body palette at index 7 to 1, and job 7 leaves it at 0.
    const struct {
        int type;
        std::uint32_t value;
        std::vector<int> look;  // the job and the eight stored look values after the change
    } cases[] = {
        {0, 4003, {4003, 0, 0, 0, 0, 0, 0, 1, 0}},
        {0, 7, {7, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, 11, {0, 11, 0, 0, 0, 0, 0, 0, 0}},
        {2, Pair(1, 2), {0, 0, static_cast<int>(Pair(1, 2)), 0, 0, 0, 0, 0, 2}},
        {2, Pair(0, 2), {0, 0, static_cast<int>(Pair(0, 2)), 0, 0, 0, 0, 0, 0}},
        {2, Pair(1, 1102), {0, 0, static_cast<int>(Pair(1, 1102)), 0, 0, 0, 0, 0, 0}},
        {3, 31, {0, 0, 0, 31, 0, 0, 0, 0, 0}},
        {5, 33, {0, 0, 0, 0, 0, 33, 0, 0, 0}},
        {6, 34, {0, 0, 0, 0, 0, 0, 34, 0, 0}},
        {7, 35, {0, 0, 0, 0, 0, 0, 0, 35, 0}},
        {8, 36, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {9, 37, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Each case starts from zeros, so a value that shows up outside the expected place must
        // come from this one packet.
        std::memset(g_session.m_look, 0, sizeof g_session.m_look);
        g_session.m_job = 0;
        Feed(&CGameMode::OnLookChange, Look(kUserId, c.type, c.value));
        std::vector<int> stored(g_session.m_look, g_session.m_look + 9);
        // The job is kept in m_job and not in the look array, so it is put into the free first
        // place for the comparison. The check on m_look[0] below makes sure that the handler
        // leaves that place alone.
        stored[0] = g_session.m_job;
        EXPECT_EQ(stored, c.look) << c.type << " " << c.value;
        EXPECT_EQ(g_session.m_look[0], 0);
    }
    // Without a player the values are still stored.
    m_mode.GetWorld()->m_player = nullptr;
    // Throws away the lines logged by the cases above, so the empty check below speaks only for
    // the packet sent without a player.
    Take();
    Feed(&CGameMode::OnLookChange, Look(kUserId, 1, 12));
    EXPECT_EQ(g_session.m_look[1], 12);
    EXPECT_TRUE(Take().empty());
    m_mode.GetWorld()->m_player = m_user;
}

TEST_F(LookChanges, ATimedPoseIsKeptAndEndsTheOverride) {
    AddLookActor(70, 1002);
    Feed(&CGameMode::OnActorTimedPose, Packet(0x01d2).U32(70).U32(1500).bytes);
    Feed(&CGameMode::OnActorTimedPose, Packet(0x01d2).U32(kUserId).U32(400).bytes);
    // No actor has the id 99, yet its pair still has to be stored in the session.
    Feed(&CGameMode::OnActorTimedPose, Packet(0x01d2).U32(99).U32(800).bytes);
    // The packet gives a duration and the actor keeps an end time: 100000 + 1500 = 101500.
    EXPECT_EQ(m_mode.GetWorld()->FindActor(70)->m_ovEndTime, 100000u + 1500);
    EXPECT_EQ(m_user->m_ovEndTime, 100000u + 400);
    // The session keeps the plain durations in the order of arrival, not the end times.
    const std::vector<std::pair<int, int>> pairs = {{70, 1500}, {static_cast<int>(kUserId), 400}, {99, 800}};
    EXPECT_EQ(g_session.m_actorValues, pairs);
}

TEST_F(LookChanges, GroundUnitsAndGraffiti) {
    // Builds the newer unit packet. The cell is fixed at 4, 6, which the graffiti checks below
    // expect back, and the text always fills its 80-byte field.
    const auto unit = [](std::uint32_t id, std::uint32_t creator, int type, int graffiti, const std::string& text) {
        Packet p(0x01c9);
        p.U32(id).U32(creator).U16(4).U16(6).U8(static_cast<std::uint32_t>(type)).U8(0);
        p.U8(static_cast<std::uint32_t>(graffiti)).Text(text, 80);
        return p.bytes;
    };
    CWorld& world = *m_mode.GetWorld();
    // A plain unit: as the older entry, a new one from type 45 on.
    Feed(&CGameMode::OnSkillUnitEntry2, unit(90, 5, 44, 0, ""));
    // Type 44 is just below the limit of 45, so no unit is made. Its id is still noted, which is
    // why 90 appears in the list below.
    EXPECT_EQ(world.FindGroundSkill(90), nullptr);
    Feed(&CGameMode::OnSkillUnitEntry2, unit(91, 5, 126, 0, ""));
    ASSERT_NE(world.FindGroundSkill(91), nullptr);
    EXPECT_EQ(m_mode.m_skillUnitIds, (std::vector<std::uint32_t>{90, 91}));
    // A graffiti is made anew even beside a unit of its id.
    AddUnit(92);
    // Counted after unit 92 is in place, so one more means that the graffiti was added beside it
    // and did not replace it.
    const std::size_t units = world.m_groundSkills.size();
    Feed(&CGameMode::OnSkillUnitEntry2, unit(92, 5, 130, 1, "Hi there"));
    EXPECT_EQ(world.m_groundSkills.size(), units + 1);
    EXPECT_EQ(m_mode.m_skillUnitIds.size(), 2u) << "a graffiti is not counted as a unit";
    // The new graffiti has to be the last entry of both lists, as one and the same object.
    EXPECT_EQ(world.m_objects.back(), world.m_groundSkills.back());
    // The cast gives null for a plain ground unit, so the check below proves the kind of object
    // before its fields are read.
    const auto* graffiti = dynamic_cast<const CGraffitiSkill*>(world.m_groundSkills.back());
    ASSERT_NE(graffiti, nullptr);
    EXPECT_STREQ(graffiti->m_text, "Hi there");
    EXPECT_EQ(graffiti->m_textCellX, 4);
    EXPECT_EQ(graffiti->m_textCellY, 6);
    // A text that fills the 80-byte field, without a NUL, keeps all 80 letters.
    std::string full;
    // The letters repeat after 26, so the last one, at index 79, is a B (79 % 26 = 1). A lost or
    // shifted letter would show in the comparison.
    for (int i = 0; i < 80; ++i) full += static_cast<char>('A' + i % 26);
    Feed(&CGameMode::OnSkillUnitEntry2, unit(93, 5, 130, 1, full));
    const auto* filled = dynamic_cast<const CGraffitiSkill*>(world.m_groundSkills.back());
    ASSERT_NE(filled, nullptr);
    // Building the string reads up to a NUL, so the graffiti needs room for 81 characters: the 80
    // letters and a terminator that the packet does not supply.
    EXPECT_EQ(std::string(filled->m_text), full);
}

TEST_F(LookChanges, EffectLinesEndTheOldOnesAndDrawOnePerTarget) {
    // The packet has five target places, and 0 marks an empty one. Callers pass five values so
    // that the closing 16-bit field falls where the handler expects it.
    const auto lines = [](std::uint32_t source, std::initializer_list<std::uint32_t> targets) {
        Packet p(0x01cf);
        p.U32(source);
        for (std::uint32_t t : targets) p.U32(t);
        return p.U16(0).bytes;
    };
    // Message 109 for effect 232 is sent five times whatever the number of targets, so lines from
    // an earlier packet are gone before new ones are drawn.
    const std::vector<std::string> ended(5, "A70.109:232,0");
    auto withLines = ended;
    // Each target adds two entries, the launch and then its ends. Target 71 has no actor in this
    // row and still gets its line; 2000001 is the user's id.
    for (const char* l : {"effect 232", "line 70->71", "effect 232", "line 70->2000001"}) withLines.push_back(l);
    RunRows({
        {"two targets", &CGameMode::OnEffectLines, lines(70, {71, 0, kUserId, 0, 0}),
         [](Fx& f) { static_cast<LookChanges&>(f).AddLookActor(70, 1002); }, withLines},
        {"no target still ends the old lines", &CGameMode::OnEffectLines, lines(70, {0, 0, 0, 0, 0}),
         [](Fx& f) { static_cast<LookChanges&>(f).AddLookActor(70, 1002); }, ended},
        {"the user as the source", &CGameMode::OnEffectLines, lines(kUserId, {0, 0, 0, 0, 0}), nullptr,
         std::vector<std::string>(5, "U.109:232,0")},
        {"a source out of sight", &CGameMode::OnEffectLines, lines(70, {71, 72, 73, 74, 75}), nullptr, {}},
        {"effects switched off", &CGameMode::OnEffectLines, lines(70, {71, 0, 0, 0, 0}),
         [](Fx& f) {
             static_cast<LookChanges&>(f).AddLookActor(70, 1002);
             // The source is in sight here, so the empty result comes from the switch alone: with
             // effects off, the old lines are not ended either.
             g_session.isEffectOn = 0;
         },
         {}},
    });
}
