// The handler fixture with combat recording: effects made as objects that
// record their messages ("fx<id>.<message>:..."), named by their carrier
// ("effect <id> on <tag>"), anchors, sounds and quakes, actors that record
// their states, actions and the records of action and skill-hit messages.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "actor/ActorRecords.h"
#include "actor/world/GroundSkill.h"
#include "app/script/ScriptMgr.h"
#include "tests/zone/HandlerFixture.h"
#include "zone/handlers/CombatSupport.h"

namespace zonetest {

// Puts a comma before every value but the first, so {1, -2, 3} gives "1,-2,3" and an empty list
// gives "". The 64-bit type lets unsigned 32-bit ids and ticks print without turning negative.
inline std::string Ints(std::initializer_list<std::int64_t> values) {
    std::string out;
    for (std::int64_t v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}
// The casts cut towards zero: 1.9 becomes 1 and -1.9 becomes -1. Differences within a cell's
// fraction do not show in the recorded lines.
inline std::string Vec(const C3dVector& v) {
    return Ints({static_cast<std::int64_t>(v.x), static_cast<std::int64_t>(v.y), static_cast<std::int64_t>(v.z)});
}

// Stands in for a real effect and answers each message with 0. It keeps only its effect id, so two
// effects with the same id give lines that cannot be told apart.
class RecEffect : public CSceneObject {
public:
    explicit RecEffect(int id) : m_effectId(id) {}
    std::intptr_t SendMsg(CSceneObject*, int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t) override {
        // Left out of the record, so that a carrier's going away adds no line to a test's
        // expectations.
        if (message == AM_OWNER_GONE) return 0;
        const std::string head = "fx" + std::to_string(m_effectId) + "." + std::to_string(message) + ":";
        // For this message v1 is the address of a vector, so the position is written out; the
        // address itself would differ from run to run.
        if (message == AM_SET_TARGET_POS) Add(head + Vec(*reinterpret_cast<const C3dVector*>(v1)));
        else Add(head + Ints({v1, v2}));
        return 0;
    }
    int m_effectId;
};

// Actors that also record SetState, SetAction and the records of AM_ACTION, AM_SKILL_HIT and AM_SKILL_HIT2.
template <class Base>
class CombatRec : public Rec<Base> {
public:
    // The base is initialised before m_name, so it receives its copy of the tag before the string
    // is moved from.
    explicit CombatRec(std::string tag) : Rec<Base>(tag), m_name(std::move(tag)) {}
    // The three record messages end here: their contents are written out and 0 is returned, so the
    // base class never acts on them. Other messages go on to Rec<Base>.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override {
        if (message == AM_ACTION) {
            // v1 carries a pointer to the sender's record. Its fields are turned into text at once
            // and the pointer is not kept.
            const auto& r = *reinterpret_cast<const ActionRecord*>(v1);
            Add(m_name + ".action:" + Ints({r.m_damage, r.m_secondDamage, r.m_actionType, r.m_targetId, r.m_startTime,
                                             r.m_count, r.m_spare1, r.m_spare2, r.m_attackMotion, r.m_attackedMotion}));
            return 0;
        }
        if (message == AM_SKILL_HIT) {
            const auto& r = *reinterpret_cast<const SkillHitRecord*>(v1);
            Add(m_name + ".skillHit:" + Ints({r.m_skillId, r.m_damage, r.m_hitType, r.m_targetId, r.m_serverTick,
                                               r.m_level, r.m_hitCount, r.m_cellX, r.m_cellY, r.m_sourceDelay,
                                               r.m_targetDelay}));
            return 0;
        }
        if (message == AM_SKILL_HIT2) {
            const auto& r = *reinterpret_cast<const GroundSkillHitRecord*>(v1);
            Add(m_name + ".groundHit:" + Ints({r.m_skillId, r.m_serverTick, r.m_cellX, r.m_cellY, r.m_level}));
            return 0;
        }
        return Rec<Base>::SendMsg(sender, message, v1, v2, v3);
    }
    // Stores the state without running the base class's SetState, so none of its side effects
    // happen. The this-> is needed because m_state belongs to a base that depends on the template
    // parameter.
    void SetState(int state) override {
        Add(m_name + ".state=" + std::to_string(state));
        this->m_state = state;
    }
    // Records the request only; the figure's action does not change.
    void SetAction(int actionBase, int ignored, int playMode) override {
        Add(m_name + ".setAction:" + Ints({actionBase, ignored, playMode}));
    }

private:
    std::string m_name;
};
using CombatActor = CombatRec<CGameActor>;
using CombatUser = CombatRec<CUserPlayer>;
using CombatGround = CombatRec<CGroundSkill>;

class CombatHost : public RecHost {
public:
    // Writes the line before looking at m_makeEffects, so a refused effect is recorded too. The
    // tag is "U" for the user, "A7" for actor 7, and "?" for a null owner or one that is not a
    // CGameActor.
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector&) override {
        const auto* actor = dynamic_cast<const CGameActor*>(owner);
        const std::string tag = !actor ? "?" : actor->m_id == kUserId ? "U" : "A" + std::to_string(actor->m_id);
        Add("effect " + std::to_string(effectId) + " on " + tag);
        if (!m_makeEffects) return nullptr;
        Effects().push_back(std::make_unique<RecEffect>(effectId));
        // The pointer stays good as the list grows, since the list holds owning pointers and the
        // effects themselves do not move.
        return Effects().back().get();
    }
    void AddWorldObject(CSceneObject* object) override { (void)object; }  // the effects stay in Effects()
    // Only notes the anchor; no object is made for it.
    void LaunchEffectAtPos(const C3dVector& pos, int effectId, int frames) override {
        Add("anchor " + std::to_string(effectId) + " for " + std::to_string(frames) + " at " + Vec(pos));
    }
    // Carriers may message their effects while they are deleted: the effects outlive every world.
    static std::vector<std::unique_ptr<RecEffect>>& Effects() {
        static std::vector<std::unique_ptr<RecEffect>> effects;
        return effects;
    }
    // Set to false to see how the code under test copes with a host that returns no effect.
    bool m_makeEffects = true;
};

class CombatFixture : public HandlerFixture {
public:
    void SetUp() override {
        HandlerFixture::SetUp();
        // Comes after the base SetUp, so that m_combat is the host in force whichever one that
        // call chose.
        SetActorHost(&m_combat);
        combat::SetCombatEventSink([](const char* event) { Add(event); });
        auto* user = new CombatUser("U");
        user->m_id = kUserId;
        // The same object has to be in m_objects and be m_player, so that both ways of reaching
        // the user lead to the recorder.
        m_mode.GetWorld()->m_objects.push_back(user);
        m_mode.GetWorld()->m_player = user;
        m_user = user;
        // A fixed seed makes random choices repeat from run to run, so exact lines can be
        // expected.
        SeedActorRandom(7);
        // Gives every skill a predictable name: id 7 becomes "Skill7".
        static const char kSkillNames[] = "function GetSkillName(id) return 'Skill' .. id end\n";
        g_session.GetScriptMgr()->Open();
        // The size is reduced by one to leave out the string's closing zero.
        ASSERT_TRUE(g_session.GetScriptMgr()->RunText("skills", kSkillNames, sizeof kSkillNames - 1));
    }
    void TearDown() override {
        // The sink outlives the fixture, so it is taken off first and events during the rest of
        // the teardown go unrecorded.
        combat::SetCombatEventSink(nullptr);
        HandlerFixture::TearDown();
    }
    // The actor goes into both m_objects and m_actors, since the world keeps the two lists
    // separately. The returned pointer is for inspection; this fixture does not delete it.
    CombatActor* AddCombatActor(std::uint32_t id, int job = 1002) {
        auto* actor = new CombatActor("A" + std::to_string(id));
        actor->m_id = id;
        actor->m_baseJob = job;
        m_mode.GetWorld()->m_objects.push_back(actor);
        m_mode.GetWorld()->m_actors.push_back(actor);
        return actor;
    }
    // Shares the "A<id>" tag with actors, so a test should not give a ground skill and an actor
    // the same id.
    CombatGround* AddGroundSkill(std::uint32_t id) {
        auto* skill = new CombatGround("A" + std::to_string(id));
        skill->m_id = id;
        m_mode.GetWorld()->m_objects.push_back(skill);
        m_mode.GetWorld()->m_groundSkills.push_back(skill);
        return skill;
    }
    // The recorded lines that start with one of the prefixes.
    static std::vector<std::string> Only(const std::vector<std::string>& lines,
                                         std::initializer_list<const char*> prefixes) {
        std::vector<std::string> out;
        for (const std::string& line : lines)
            for (const char* p : prefixes)
                if (line.rfind(p, 0) == 0) {
                    // Stops at the first matching prefix, so a line that fits two of them, such as
                    // "A7." and "A7.action", is kept once.
                    out.push_back(line);
                    break;
                }
        return out;
    }

    CombatHost m_combat;
};

}  // namespace zonetest
