// Action playback: the hits an attack or a skill queues on its target (count,
// damage split, due times, second values), the acting actor's state, the
// cell-skill effects and the floating number's digits.
#include <string>

#include "actor/ActorRecords.h"
#include "platform/log/Trace.h"
#include "session/tables/SkillPresentation.h"
#include "tests/actor/ActorFixture.h"

namespace {

// The acting actor is never entered in host.actors. Only the target is found by its id; the actor
// gets its messages directly.
constexpr std::uint32_t kActorId = 7000;
constexpr std::uint32_t kTargetId = 7001;

struct QueuedHit {
    int msgId;
    int damage;
    std::uint32_t due;  // ms after the first hit
    int secondValue;
};

// One target and one trace list serve all the cases of a test, so loops that compare them clear
// them first. The target's position and job stay fixed, which leaves the record and the acting
// actor's job as the inputs that vary.
class ActionPlaybackTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        target.m_id = kTargetId;
        target.SetJob(1002);
        target.m_pos = C3dVector{50.0f, 0.0f, 30.0f};
        host.actors[kTargetId] = &target;
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed; a later trace line would otherwise write into a dead vector.
        SetTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override { SetTraceSink(nullptr); }

    // Builds an attack record aimed at the target. The 288 ms of the attacked motion is the length
    // that gives a motion factor of 1, and second is the damage of the other hand, 0 for a
    // one-handed attack.
    static ActionRecord Action(int type, int damage, int count, int second = 0) {
        ActionRecord a{};
        a.m_damage = damage;
        a.m_secondDamage = second;
        a.m_actionType = type;
        a.m_targetId = static_cast<std::int32_t>(kTargetId);
        a.m_count = count;
        a.m_spare1 = a.m_spare2 = -1;
        a.m_attackMotion = 432;
        a.m_attackedMotion = 288;
        return a;
    }
    // The hits queued on the target, due times relative to the first one.
    std::vector<QueuedHit> Queued() const {
        std::vector<QueuedHit> out;
        // front() is read only inside the loop, so an empty queue gives an empty result. The
        // difference is unsigned: a hit due before the first one would show as a huge number and
        // not as a negative one.
        for (const HitRecord& r : target.m_pendingHits)
            out.push_back({r.msgId, r.damage, r.dueTime - target.m_pendingHits.front().dueTime, r.secondValue});
        return out;
    }

    RecordingActor target;
    std::vector<std::string> traces;
};

// Lets EXPECT_EQ compare whole vectors of hits. It stands in the namespace of QueuedHit so that
// the lookup from inside the library finds it.
bool operator==(const QueuedHit& a, const QueuedHit& b) {
    return a.msgId == b.msgId && a.damage == b.damage && a.due == b.due && a.secondValue == b.secondValue;
}

// The test library calls this by name to print a hit when a comparison fails; without it the
// message would show raw bytes.
void PrintTo(const QueuedHit& h, std::ostream* os) {
    *os << "{msg " << h.msgId << ", damage " << h.damage << ", +" << h.due << " ms, second " << h.secondValue << "}";
}

TEST_F(ActionPlaybackTest, AttacksQueueTheirHitsOnTheTarget) {
    struct Case {
        const char* what;
        int job;
        ActionRecord action;
        std::vector<QueuedHit> hits;
    };
    // Type 8 splits the damage: 400 over 4 hits is 100 each, and the second value is the total so
    // far, 100, 200, 300 and 400. With count 40 no split takes place and the whole 400 arrives in
    // one hit. The second hand's 40 damage is queued for job 1 but dropped for job 1002.
    const Case cases[] = {
        {"plain attack: one hit, record kept as sent", 1002, Action(0, 120, 1), {{AM_HIT, 120, 0, 1}}},
        {"type 8 count 40 is out of range: one hit of the whole damage", 1002, Action(8, 400, 40),
         {{AM_HIT, 400, 0, 1}}},
        {"type 8 count 4: four hits 200 ms apart with the running total", 1002, Action(8, 400, 4),
         {{AM_HIT_QUEUED, 100, 0, 100}, {AM_HIT_QUEUED, 100, 200, 200}, {AM_HIT_QUEUED, 100, 400, 300},
          {AM_HIT_QUEUED, 100, 600, 400}}},
        {"a count on a single-hit type is ignored", 1002, Action(4, 90, 3), {{AM_HIT_MULTI, 90, 0, 1}}},
        {"dual wield: the second hand 350 ms later", 1, Action(0, 100, 1, 40),
         {{AM_HIT, 100, 0, 1}, {AM_HIT, 40, 350, 1}}},
        {"dual wield of a monster job plays as one hand", 1002, Action(0, 100, 1, 40), {{AM_HIT, 100, 0, 1}}},
        {"critical", 1002, Action(10, 70, 1), {{AM_HIT_CRITICAL, 70, 0, 1}}},
        {"lucky dodge", 1002, Action(11, 0, 1), {{AM_HIT_LUCKY, 0, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The target outlives the case, so hits left from the previous one would be counted again.
        target.m_pendingHits.clear();
        CGameActor actor;
        actor.m_id = kActorId;
        actor.SetJob(c.job);
        // The record travels as an integer holding its address, so it has to stay alive while the
        // message is handled.
        actor.SendMsg(nullptr, AM_ACTION, reinterpret_cast<std::intptr_t>(&c.action), 0, 0);
        EXPECT_EQ(Queued(), c.hits);
        EXPECT_EQ(actor.m_state, 2);
        EXPECT_EQ(actor.m_targetId, kTargetId);
        // A fatal check, because front() of an empty queue below would be undefined.
        ASSERT_FALSE(target.m_pendingHits.empty());
        const HitRecord& first = target.m_pendingHits.front();
        // The first hit is due when the attack motion, counted in steps of 24 ms, has run. The
        // comparison is exact, which needs a clock that does not move between the message and this
        // line.
        EXPECT_EQ(first.dueTime, NowMs() + static_cast<std::uint32_t>(actor.m_attackMotion * actor.m_motionDelay * 24.0f));
        EXPECT_EQ(first.attackerId, kActorId);
        // Only the critical type 10 carries an effect id; the other types leave it at -1.
        EXPECT_EQ(first.effectId, c.action.m_actionType == 10 ? 1 : -1);
        EXPECT_FLOAT_EQ(first.motionFactor, 1.0f);  // 288 ms
    }
}

TEST_F(ActionPlaybackTest, SomeJobsLandTheirAttackLater) {
    struct Case {
        int job;
        std::uint32_t extra;
    };
    // Job 1002 has to stay first, since its delay is the base the others are measured from. The
    // extra times are whole steps of 24 ms: 192 is 8 steps, 408 is 17 and 912 is 38.
    const Case cases[] = {{1002, 0}, {1016, 192}, {1420, 192}, {1285, 912}, {1830, 912},
                          {1286, 408}, {1287, 408}, {1829, 408}};
    const ActionRecord a = Action(0, 10, 1);
    std::uint32_t base = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        target.m_pendingHits.clear();
        CGameActor actor;
        actor.m_id = kActorId;
        actor.SetJob(c.job);
        actor.SendMsg(nullptr, AM_ACTION, reinterpret_cast<std::intptr_t>(&a), 0, 0);
        ASSERT_EQ(target.m_pendingHits.size(), 1u);
        // Taken relative to the present time, so only the delay itself is compared between jobs.
        const std::uint32_t delay = target.m_pendingHits.front().dueTime - NowMs();
        // In this first pass delay minus base is 0, which is the extra time listed for job 1002.
        if (c.job == 1002) base = delay;
        EXPECT_EQ(delay - base, c.extra);
    }
}

TEST_F(ActionPlaybackTest, NonAttacksAndUnknownTypesQueueNothing) {
    struct Case {
        int type;
        int state;  // -1: unchanged
        bool traced;
    };
    // Types 1, 2 and 3 are known and only change the state; the other three are unknown, leave the
    // state alone and write one trace line each.
    const Case cases[] = {{1, 5, false}, {2, 6, false}, {3, 0, false}, {5, -1, true}, {7, -1, true}, {12, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        traces.clear();
        CGameActor actor;
        actor.m_id = kActorId;
        actor.SetJob(1002);
        // 9 is none of the states expected in the table, so a state left unchanged can be told
        // from one that was set.
        actor.m_state = 9;
        const ActionRecord a = Action(c.type, 50, 1);
        actor.SendMsg(nullptr, AM_ACTION, reinterpret_cast<std::intptr_t>(&a), 0, 0);
        // The queue is not cleared between cases: nothing may ever enter it, and a hit from an
        // earlier case would fail here as well.
        EXPECT_TRUE(target.m_pendingHits.empty());
        EXPECT_EQ(actor.m_state, c.state == -1 ? 9 : c.state);
        EXPECT_EQ(traces.size(), c.traced ? 1u : 0u);
        if (c.traced) {
            EXPECT_EQ(traces[0], "Unknown Action Type == " + std::to_string(c.type));
        }
    }
}

TEST_F(ActionPlaybackTest, AnAttackOnItselfKeepsItsStateAndHasNoSound) {
    RecordingActor self;
    self.m_id = kTargetId;
    self.SetJob(1002);
    // Takes the place of the fixture's target under the same id, so the record's target resolves
    // to the actor that receives the message.
    host.actors[kTargetId] = &self;
    const ActionRecord a = Action(0, 30, 1);
    self.SendMsg(nullptr, AM_ACTION, reinterpret_cast<std::intptr_t>(&a), 0, 0);
    // 2 is the state an attack on another actor sets, as the first test checks.
    EXPECT_NE(self.m_state, 2);
    ASSERT_EQ(self.m_pendingHits.size(), 1u);
    EXPECT_EQ(self.m_pendingHits.front().skillId, -2);
    // Its attack motion was never loaded: the hit is due at once, not a motion before now.
    EXPECT_EQ(self.m_pendingHits.front().dueTime, NowMs());
}

// Builds a skill hit on the target. Its 576 ms target delay is twice the 288 ms of a plain attack,
// hence the factor 2 expected later. Level 3 comes back as the second value of the single hits,
// while split hits carry the running total there.
SkillHitRecord SkillHit(int skill, int hitType, int damage, int count) {
    SkillHitRecord s{};
    s.m_skillId = skill;
    s.m_damage = damage;
    s.m_hitType = hitType;
    s.m_targetId = static_cast<std::int32_t>(kTargetId);
    s.m_level = 3;
    s.m_hitCount = count;
    s.m_cellX = s.m_cellY = -1;
    s.m_sourceDelay = 432;
    s.m_targetDelay = 576;
    return s;
}

TEST_F(ActionPlaybackTest, SkillHitsBySkillAndHitType) {
    struct Case {
        const char* what;
        SkillHitRecord hit;
        std::vector<QueuedHit> hits;
    };
    // The damage is divided by the hit count even when one hit is played: type 6 with 300 damage
    // and 3 hits queues a single 100. A count of 0 is taken as 1, so the 80 stays whole. Skill 56
    // widens the gap from 200 to 280 ms, and skill 413 keeps the 200 ms but uses two message ids,
    // one for the first hit and another for the second.
    const Case cases[] = {
        {"type 8, three hits 200 ms apart", SkillHit(5, 8, 300, 3),
         {{AM_HIT_QUEUED, 100, 0, 100}, {AM_HIT_QUEUED, 100, 200, 200}, {AM_HIT_QUEUED, 100, 400, 300}}},
        {"type 6 plays one hit whatever the count", SkillHit(5, 6, 300, 3), {{AM_HIT_COLORED2, 100, 0, 3}}},
        {"skill 56: its hits 280 ms apart", SkillHit(56, 8, 200, 2),
         {{AM_HIT_QUEUED, 100, 0, 100}, {AM_HIT_QUEUED, 100, 280, 200}}},
        {"skill 413 goes through the second queue", SkillHit(413, 8, 200, 2),
         {{AM_HIT_129, 100, 0, 100}, {AM_HIT_132, 100, 200, 200}}},
        {"type 5: one coloured hit", SkillHit(5, 5, 80, 1), {{AM_HIT_COLORED, 80, 0, 3}}},
        {"type 5 of skill 11 plays as type 4", SkillHit(11, 5, 80, 1), {{AM_HIT_COLORED, 80, 0, 3}}},
        {"hit count 0 counts as 1", SkillHit(5, 9, 80, 0), {{AM_HIT_MULTI, 80, 0, 3}}},
        {"skill 170 is a critical", SkillHit(170, 4, 80, 1), {{AM_HIT_CRITICAL, 80, 0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        target.m_pendingHits.clear();
        CGameActor actor;
        actor.m_id = kActorId;
        actor.SetJob(1002);
        actor.SendMsg(nullptr, AM_SKILL_HIT, reinterpret_cast<std::intptr_t>(&c.hit), 0, 0);
        EXPECT_EQ(Queued(), c.hits);
        ASSERT_FALSE(target.m_pendingHits.empty());
        // 576 / 288 = 2, the same for every case because SkillHit sets one fixed delay.
        EXPECT_FLOAT_EQ(target.m_pendingHits.front().motionFactor, 2.0f);  // 576 ms
    }
}

TEST_F(ActionPlaybackTest, AnUnknownSkillHitTypeOnlyWritesTheTrace) {
    CGameActor actor;
    actor.m_id = kActorId;
    actor.SetJob(1002);
    const SkillHitRecord s = SkillHit(5, 7, 100, 1);
    actor.SendMsg(nullptr, AM_SKILL_HIT, reinterpret_cast<std::intptr_t>(&s), 0, 0);
    EXPECT_TRUE(target.m_pendingHits.empty());
    // Checked besides the queue, since a skill hit of a known type can also launch an effect on
    // the user.
    EXPECT_TRUE(host.launched.empty());
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "Unknown Action Type == 7");
}

// The skills without a use effect show no action effect on the user (their hit presentation may still).
TEST_F(ActionPlaybackTest, OnlySkillsWithAUseEffectLaunchTheActionEffect) {
    const struct {
        int skill;
        bool shows;
    } cases[] = {{5, true}, {12, false}, {21, false}, {340, false}, {2534, false}, {22, true}};
    for (const auto& c : cases) {
        int first = 0, second = 0;
        // The expected effect id is asked from the skill table itself, so the case list only has
        // to say whether it shows.
        GetSkillActionParams(c.skill, first, second);
        // Effects of the previous skill would otherwise stay at the front, the one place that is
        // compared.
        host.launched.clear();
        CGameActor actor;
        actor.m_id = kActorId;
        actor.SetJob(1002);
        const SkillHitRecord s = SkillHit(c.skill, 8, 100, 1);
        actor.SendMsg(nullptr, AM_SKILL_HIT, reinterpret_cast<std::intptr_t>(&s), 0, 0);
        // Only the first launched effect counts as the action effect. A skill that shows none may
        // still have launched something else, which passes as long as its id differs.
        const bool launched = !host.launched.empty() && host.launched.front() == first;
        EXPECT_EQ(launched, c.shows) << c.skill;
    }
}

TEST_F(ActionPlaybackTest, CellSkillsLeaveTheirEffectAtTheCell) {
    struct Case {
        int skill;
        int level;
        int effect;  // at the cell; -1 none
        const char* wave;
    };
    // The level picks the effect of skill 478: 497 at level 5, 498 at 7 and 499 at 10. Effect and
    // wave are independent: 484 has a wave without an effect, 21 an effect without a wave, and the
    // unknown 9999 has neither.
    const Case cases[] = {
        {21, 1, 30, nullptr},  {69, 1, 91, nullptr},  {694, 1, 91, nullptr}, {89, 1, 89, nullptr},
        {288, 1, 238, nullptr}, {478, 5, 497, "assulter_attack.wav"}, {478, 7, 498, "assulter_attack.wav"},
        {478, 10, 499, "assulter_attack.wav"}, {483, 1, 223, "effect\\EF_FireWall.wav"},
        {484, 1, -1, "effect\\wizard_earthspike.wav"}, {9999, 1, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        host.anchored.clear();
        host.waves.clear();
        CGameActor actor;
        actor.m_id = kActorId;
        actor.SetJob(1002);
        const GroundSkillHitRecord g{c.skill, 0, 12, 20, c.level};
        actor.SendMsg(nullptr, AM_SKILL_HIT2, reinterpret_cast<std::intptr_t>(&g), 0, 0);
        // A skill on a cell has no target actor, so the id has to be 0 afterwards.
        EXPECT_EQ(actor.m_targetId, 0u);
        if (c.effect < 0) {
            EXPECT_TRUE(host.anchored.empty());
        } else {
            ASSERT_EQ(host.anchored.size(), 1u);
            EXPECT_EQ(host.anchored[0].effect, c.effect);
            // The fake host reports a life of twice the effect id, so effect 30 is expected to
            // stay 60 + 10 = 70 frames.
            EXPECT_EQ(host.anchored[0].frames, host.GetEffectLife(c.effect) + 10);
            // The middle of the cell, with cells 5 units wide: 12 * 5 + 2.5 = 62.5 and, for z
            // below, 20 * 5 + 2.5 = 102.5.
            EXPECT_FLOAT_EQ(host.anchored[0].pos.x, 62.5f);
            EXPECT_FLOAT_EQ(host.anchored[0].pos.z, 102.5f);
        }
        EXPECT_EQ(host.waves.size(), c.wave ? 1u : 0u);
        if (c.wave && !host.waves.empty()) {
            EXPECT_EQ(host.waves[0], c.wave);
        }
    }
}

struct Digit {
    int motion;
    int offset;
};

// Collects the digit sprites of one kind in the order they were attached, which is lowest digit
// first. The cast skips attached objects that are no sprites.
std::vector<Digit> Digits(const CGameActor& actor, int kind) {
    std::vector<Digit> out;
    for (CSceneObject* o : actor.m_attached)
        if (const auto* s = dynamic_cast<const CAttachedSprite*>(o); s && s->m_kind == kind)
            out.push_back({s->m_motion, s->m_offsetX});
    return out;
}

TEST_F(ActionPlaybackTest, NumbersShowTheirDigitsCentred) {
    struct Case {
        int value;
        std::vector<Digit> digits;  // from the lowest
    };
    // Digits stand 8 apart around 0, so the lowest of n digits sits at (n - 1) * 4: 20 for six, 8
    // for three, 0 for one. 1234567 shows as 999999, the largest number of six digits, and a
    // negative value shows as a single 0.
    const Case cases[] = {
        {1234567, {{9, 20}, {9, 12}, {9, 4}, {9, -4}, {9, -12}, {9, -20}}},
        {0, {{0, 0}}},
        {-5, {{0, 0}}},
        {305, {{5, 8}, {0, 0}, {3, -8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CGameActor actor;
        actor.m_id = kActorId;
        actor.ShowNumber(nullptr, c.value, 0xFFFFFFFF, 14);
        const std::vector<Digit> got = Digits(actor, 14);
        // Fatal, because the loop below reads both lists by the same index.
        ASSERT_EQ(got.size(), c.digits.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].motion, c.digits[i].motion) << i;
            EXPECT_EQ(got[i].offset, c.digits[i].offset) << i;
        }
        // The host owns the digit sprites, so they would pile up over the cases.
        host.objects.clear();
    }
}

TEST_F(ActionPlaybackTest, AKind22NumberReplacesTheEarlierOne) {
    CGameActor actor;
    actor.m_id = kActorId;
    actor.ShowNumber(nullptr, 45, 0xFFFFFFFF, 22);
    actor.ShowNumber(nullptr, 7, 0xFFFFFFFF, 14);
    // Both digits of 45 have to go, not just one, although the new number has a single digit. The
    // 7 of kind 14 in between has to stay.
    actor.ShowNumber(nullptr, 8, 0xFFFFFFFF, 22);
    const std::vector<Digit> digits = Digits(actor, 22);
    ASSERT_EQ(digits.size(), 1u);
    EXPECT_EQ(digits[0].motion, 8);
    EXPECT_EQ(Digits(actor, 14).size(), 1u);
    // Counts the world's objects too: the replaced digits must be deleted there and not merely
    // detached from the actor.
    EXPECT_EQ(host.objects.size(), 2u);  // the two remaining digits
}

}  // namespace
