// Action playback: the acting actor's side of an attack, a skill on a target
// and a skill on a cell (turning, the cast state, caster effects and sounds,
// and the hits queued on the target), and the floating number display.
#include <initializer_list>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/ActorRecords.h"
#include "actor/GameActor.h"
#include "actor/world/AttachedSprite.h"
#include "app/config/ClientInfo.h"
#include "engine/device/ActRes.h"
#include "session/ModeMsgId.h"
#include "platform/log/Trace.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "session/tables/SkillPresentation.h"

namespace {

// A record's hit count outside 1 to 36 is not clamped but counts as a single hit, so 37 plays as
// 1.
constexpr int kMaxHits = 36;
// Turns a time in ms into a motion factor: 576 ms becomes 2.0.
constexpr float kMsToMotionFactor = 0.0034722222f;  // ms / 288
constexpr std::uint32_t kHitIntervalMs = 200;

// Milliseconds of the given motions at a motion delay: none while the attack
// motion is not known yet (negative), at most what the clock can hold.
std::uint32_t MotionMs(float motions, float delay) {
    // For example, 6 motions at a delay of 4.0 give 576 ms. The negated test below also turns a
    // NaN into 0, and the upper bound keeps the cast inside the range of uint32, where a float
    // that is too large would be undefined behaviour.
    const float ms = motions * delay * 24.0f;
    if (!(ms > 0.0f)) return 0;
    return ms < 4294967040.0f ? static_cast<std::uint32_t>(ms) : 0xFFFFFF00u;
}

bool In(int value, std::initializer_list<int> set) {
    for (int v : set)
        if (v == value) return true;
    return false;
}

const C3dVector kAtListener{0.0f, 0.0f, 0.0f};

// The session's hit presentation over actors: the opaque actor handle is the CGameActor itself.
class ActorSkillStage : public SkillHitStage {
public:
    // A plain pointer cast both ways, so a null actor stays a null handle. PlaySkillHit can pass a
    // null target, which is why the methods below test their handles.
    static SkillHitActor* Handle(CGameActor* actor) { return reinterpret_cast<SkillHitActor*>(actor); }
    static CGameActor* ActorOf(SkillHitActor* handle) { return reinterpret_cast<CGameActor*>(handle); }

    // The result is an index into m_effects, or -1 when there is no actor or no effect was
    // launched. The setters accept -1, because Effect turns it into null and they then do nothing.
    int LaunchEffect(SkillHitActor* on, int effectId) override {
        CSceneObject* effect = on ? ActorOf(on)->LaunchEffect(effectId) : nullptr;
        if (!effect) return -1;
        m_effects.push_back(effect);
        return static_cast<int>(m_effects.size() - 1);
    }
    void SetTargetPos(int effect, SkillHitActor* of) override {
        if (CSceneObject* e = Effect(effect); e && of) {
            // The message carries the address of this local copy, so the pointer is good only
            // until SendMsg returns.
            C3dVector at = ActorOf(of)->m_pos;
            e->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), 0, 0);
        }
    }
    void SetTargetId(int effect, SkillHitActor* of) override {
        if (CSceneObject* e = Effect(effect); e && of) {
            // The id stays an integer: the effect reads it back from the vector's second word.
            std::int32_t words[3] = {0, static_cast<std::int32_t>(ActorOf(of)->m_id), 0};
            // This is the same message number as in SetTargetPos, sent with the same other
            // arguments; nothing in the message marks which of the two forms it carries.
            e->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(words), 0, 0);
        }
    }
    void SetPreset(int effect, int value) override {
        if (CSceneObject* e = Effect(effect)) e->SendMsg(nullptr, AM_EFFECT_PRESET, value, 0, 0);
    }
    void PlayWave(const char* fileName) override { ActorHost().PlayWave(fileName, kAtListener); }
    void StartQuake() override { ActorHost().SendModeMsg(MM_START_QUAKE, 0, 0, 0); }
    void AnchorEffect(int effectId, SkillHitActor* at, int frames) override {
        if (at) ActorHost().LaunchEffectAtPos(ActorOf(at)->m_pos, effectId, frames);
    }
    bool HasEffect(SkillHitActor* actor, int effectId) override {
        return actor && ActorOf(actor)->HasEffect(effectId);
    }
    SkillHitActor* OwnActor() override { return Handle(ActorHost().GetPlayer()); }
    void LaunchCellBullets(SkillHitActor* from, SkillHitActor* target) override {
        if (from && target) ActorOf(from)->LaunchRangedAttack(ActorOf(target)->m_id, 0.0f);
    }

private:
    CSceneObject* Effect(int handle) const {
        return handle >= 0 && static_cast<std::size_t>(handle) < m_effects.size() ? m_effects[handle] : nullptr;
    }
    // Borrowed pointers that the stage does not delete. Entries are only appended, so an index
    // handed out by LaunchEffect stays valid as long as the stage, which PlaySkillHit keeps for
    // one call.
    std::vector<CSceneObject*> m_effects;
};

// Null is accepted, so callers can pass the result of LaunchEffect, or m_companion, straight in.
// The position travels as the address of a local and has to be read during the message.
void SendPos(CSceneObject* effect, CSceneObject* sender, int message, const C3dVector& pos) {
    if (!effect) return;
    C3dVector at = pos;
    effect->SendMsg(sender, message, reinterpret_cast<std::intptr_t>(&at), 0, 0);
}

void Preset(CSceneObject* effect, CSceneObject* sender, int value) {
    if (effect) effect->SendMsg(sender, AM_EFFECT_PRESET, value, 0, 0);
}

}  // namespace

// Tries the own player first, then the other actors, then ground skills if the caller allows them.
// An id that matches the user but has no player object yet falls through to the normal lookup.
// Returns null when nothing matches.
CGameActor* CGameActor::FindHitTarget(std::uint32_t id, bool groundSkills) const {
    CActorHost& host = ActorHost();
    if (id == static_cast<std::uint32_t>(g_session.m_userActorId) && host.GetPlayer()) return host.GetPlayer();
    if (CGameActor* actor = host.FindActor(id)) return actor;
    return groundSkills ? host.FindGroundSkill(id) : nullptr;
}

// Time from now until the first hit lands: the attack motion plus extras for some jobs. With a
// motion of 432 ms, job 1016 gets 624 ms from either caller, while job 1285 gets 1344 ms for a
// plain action and 432 ms for a skill, since PlaySkillHit passes false.
std::uint32_t CGameActor::HitDelay(bool actionExtras) const {
    auto delay = MotionMs(m_attackMotion, m_motionDelay);
    const int job = GetJob();
    if (job == 1016 || job == 1420) delay += 192;
    if (actionExtras) {
        if (job == 1285 || job == 1830) delay += 912;
        else if (job == 1286 || job == 1287 || job == 1829) delay += 408;
    }
    return delay;
}

// Types 1, 2 and 3 only change the state, and an unknown type is traced and dropped. The hit types
// turn the actor and start its motion, then send the target one or more timed hit records.
// m_targetId is stored in every case, even when the type is rejected.
void CGameActor::PlayAction(CSceneObject* sender, const ActionRecord& a) {
    (void)sender;
    m_targetId = static_cast<std::uint32_t>(a.m_targetId);
    CGameActor* target = FindHitTarget(m_targetId, true);
    // A found target is the point; only without one is the id looked up again for the fallback place.
    C3dVector point;
    if (target) point = target->m_pos;
    else GetTargetPos(m_targetId, point);
    const int type = a.m_actionType;
    // Only types 8 and 9 split the damage over several hits. The division truncates: 100 damage
    // over 3 hits is queued as 33 each, with a running total of 99.
    const int count = a.m_count >= 1 && a.m_count <= kMaxHits && (type == 8 || type == 9) ? a.m_count : 1;
    const int f = a.m_damage / count;
    switch (type) {
    case 1: SetState(5); return;
    case 2: SetState(6); return;
    case 3: SetState(0); return;
    case 0:
    case 4:
    case 8:
    case 9:
    case 10:
    case 11: break;
    default: Trace("Unknown Action Type == %d", type); return;
    }
    // Effect 131 goes with the first action after m_stateEntered was set; clearing the flag keeps
    // later actions from launching it again.
    if (m_stateEntered) {
        if (CSceneObject* effect = LaunchEffect(131)) effect->SendMsg(this, AM_ATTACH, 0, 0, 0);
        m_stateEntered = 0;
    }
    SetMotionSpeed(a.m_attackMotion);
    // An action on oneself does not enter state 2.
    if (m_targetId != m_id) SetState(2);
    FaceTo(point.x, point.z);
    const int message = type == 4 || type == 9 ? AM_HIT_MULTI : type == 10 ? AM_HIT_CRITICAL
                        : type == 11                 ? AM_HIT_LUCKY
                                                     : AM_HIT;
    // Turning and the state change above happen even when the target cannot be found; only the
    // queued hits need an actor to receive them.
    if (!target) return;
    const int job = GetJob();
    HitRecord hit;
    hit.targetId = m_targetId;
    hit.msgId = message;
    hit.damage = f;
    // Computed after SetMotionSpeed and SetState, so the delay uses the motion values as they
    // stand for this attack.
    hit.dueTime = NowMs() + HitDelay(true);
    hit.attackerId = m_id;
    hit.cellX = a.m_spare1;
    hit.cellY = a.m_spare2;
    hit.effectId = type == 10 ? 1 : -1;
    // The job test comes first, so jobs 4046 to 4048 get 434 even when they target themselves.
    hit.skillId = job >= 4046 && job <= 4048 ? 434 : target == this ? -2 : 0;
    hit.secondValue = 1;
    hit.motionFactor = static_cast<float>(a.m_attackedMotion) * kMsToMotionFactor;
    // The same local record is sent each time and its fields change between sends, so a receiver
    // cannot hold on to the pointer.
    const auto queue = [this, target](const HitRecord& r, std::intptr_t second) {
        target->SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<std::intptr_t>(&r), second, 0);
    };
    // The second value is 0 for a lone hit and the running total for a series: 300 damage in 3
    // hits sends 100, 200 and 300.
    queue(hit, count == 1 ? 0 : f);
    const std::uint32_t first = hit.dueTime;
    std::int32_t total = f;
    // Second damage is played for jobs outside 1000 to 4000. The remaining hits of the main damage
    // then share one time, 100 ms after the first, and the second damage follows at 350 ms. With
    // 100 damage in 2 hits and 40 second damage, the totals are 50, 100 and 140.
    if (a.m_secondDamage != 0 && (job < 1000 || job > 4000)) {
        for (int i = 1; i < count; ++i) {
            total += f;
            hit.dueTime = first + 100;
            queue(hit, total);
        }
        hit.damage = a.m_secondDamage;
        hit.dueTime = first + 350;
        total += a.m_secondDamage;
        queue(hit, count == 1 ? 0 : total);
        return;
    }
    for (int i = 1; i < count; ++i) {
        hit.dueTime += kHitIntervalMs;
        total += f;
        queue(hit, total);
    }
}

// Resolves the target, then plays the caster's state and effects, queues the first hit, runs
// PlaySkillPresentation and queues the rest of a series. Without a target it stops after the
// caster's part. The order matters, because hit is one record that is adjusted step by step and
// reused for the later hits.
void CGameActor::PlaySkillHit(const SkillHitRecord& s) {
    CActorHost& host = ActorHost();
    const int skill = s.m_skillId;
    int count = s.m_hitCount >= 1 && s.m_hitCount <= kMaxHits ? s.m_hitCount : 1;
    // Skill 56 takes its level from the record's hit count; this is read before count may be reset
    // to 1 below.
    int level = skill == 56 ? count : s.m_level;
    const int f = s.m_damage / count;
    m_targetId = static_cast<std::uint32_t>(s.m_targetId);
    CGameActor* target = FindHitTarget(m_targetId, true);
    C3dVector point;
    GetTargetPos(m_targetId, point);
    if (target) point = target->m_pos;
    // FindHitTarget may also return the own player or a ground skill; this keeps both from setting
    // off the companion or the cart.
    const bool foundActor = target && target != host.GetPlayer() && host.FindActor(m_targetId) == target;
    if (foundActor) {
        if ((skill == 129 || skill == 381) && m_companion) SendPos(m_companion, this, AM_USER_ACT_ONCE, point);
        if ((skill == 2243 || skill == 2244) && m_cart) SendPos(m_cart, this, AM_USER_ACT_ONCE, point);
    }
    int hitType = s.m_hitType;
    if (hitType != 8 && hitType != 9) count = 1;
    const float targetFactor = static_cast<float>(s.m_targetDelay) * kMsToMotionFactor;
    HitRecord hit;
    hit.targetId = m_targetId;
    hit.damage = f;
    hit.attackerId = m_id;
    hit.cellX = s.m_cellX;
    hit.cellY = s.m_cellY;
    hit.secondValue = level;
    hit.motionFactor = targetFactor;
    switch (hitType) {
    case 5:
        // For skills outside this list, type 5 queues one hit and leaves at once: no state change,
        // turn or effect for the caster, and no job extras in the delay. Listed skills go on
        // through the full path.
        if (target && !In(skill, {11, 47, 273, 413, 2284, 2328, 2329, 2332, 2337, 2476})) {
            hit.msgId = AM_HIT_COLORED;
            hit.dueTime = NowMs() + MotionMs(m_attackMotion, m_motionDelay);
            hit.effectId = hit.skillId = -1;
            target->SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<std::intptr_t>(&hit), 0, 0);
            return;
        }
        break;
    case 4:
    case 6:
    case 8:
    case 9: break;
    default: Trace("Unknown Action Type == %d", hitType); return;
    }
    int first = 0, second = 0;
    GetSkillActionParams(skill, first, second);
    SetMotionSpeed(s.m_sourceDelay);
    // These skills skip the state from GetSkillActionParams. Apart from 143, each gets its own
    // motion range in PlaySkillPresentation, which runs later in this call.
    if (!In(skill, {143, 263, 271, 272, 273, 371, 2326, 2328, 2329})) SetState(second);
    // A level of -2 suppresses the use effect, even for a skill that normally shows one.
    if (SkillShowsUseEffect(skill) && s.m_level != -2) Preset(LaunchEffect(first), this, count);
    ActorSkillStage stage;
    // Runs before the null check on target, so the handle passed for it may be null.
    g_session.PlaySkillHitEffect(skill, count, ActorSkillStage::Handle(this), ActorSkillStage::Handle(target), stage);
    if (target && target != this) FaceTo(point.x, point.z);
    if (!target) return;
    if (CSceneObject* effect = LaunchEffect(g_session.GetSkillUseEffectId(skill))) {
        Preset(effect, this, count);
        SendPos(effect, this, AM_SET_TARGET_POS, point);
    }
    int secondEffect = g_session.GetSkillAltEffectId(skill);
    // Levels 1 to 5 map to effects 186 to 190: level 3 gives 188. Level 1 and levels above 5 keep
    // 186.
    if (secondEffect == 186 && level >= 2 && level <= 5) secondEffect = 185 + level;
    // This is the default by skill range, and the tests below override it. Their order counts: 467
    // and 468 lie in the -1 range but end up with 549, and 2022 goes back to 0.
    int hitEffect = (skill >= 411 && skill <= 472) || skill >= 493 ? -1 : 0;
    if (In(skill, {7, 17, 19})) hitEffect = 49;
    else if (skill == 14 || skill == 15) hitEffect = 51;
    else if (skill == 20) hitEffect = 52;
    else if (skill == 54) {
        hitEffect = 152;
        // Skill 54 keeps its second effect only when the damage per hit is 0.
        if (f != 0) secondEffect = -1;
    } else if ((skill >= 56 && skill <= 59) || skill == 129 || (skill >= 184 && skill <= 189) || skill == 347 ||
               skill == 397 || skill == 654)
        hitEffect = -1;
    else if (skill == 90 || skill == 91) hitEffect = 147;
    else if (skill == 190) hitEffect = 180;
    else if (skill == 467 || skill == 468) hitEffect = 549;
    else if (skill == 136 || skill == 2022) hitEffect = 0;
    // Type 10 selects the critical message, and it also ends the method after the first hit, since
    // 10 is not among the series types tested below.
    if (skill == 170) hitType = 10;
    hit.msgId = hitType == 4 || hitType == 9 ? AM_HIT_MULTI : hitType == 6 ? AM_HIT_COLORED2
                : hitType == 10                      ? AM_HIT_CRITICAL
                                                     : AM_HIT_COLORED;
    hit.dueTime = NowMs() + HitDelay(false);
    // Staggers 2219, 2220 and 2221 at 500 ms steps; 2218 gets no extra delay.
    if (skill == 77 || skill == 2219) hit.dueTime += 500;
    else if (skill == 2220) hit.dueTime += 1000;
    else if (skill == 2221) hit.dueTime += 1500;
    hit.effectId = hitEffect;
    // In this record skillId carries an effect id, not the number of the skill.
    hit.skillId = secondEffect;
    const auto send = [this, target](int message, const HitRecord& r, std::intptr_t value) {
        target->SendMsg(this, message, reinterpret_cast<std::intptr_t>(&r), value, 0);
    };
    // These skills send the damage as the value even for a single hit, where the default branch
    // sends 0.
    if (In(skill, {273, 371, 2218, 2219, 2220, 2221, 2328, 2329, 2330})) {
        send(AM_QUEUE_HIT, hit, f);
    } else if (In(skill, {413, 419, 421, 2332, 2336, 2342})) {
        send(AM_QUEUE_HIT2, hit, f);
    } else if (skill == 415 || skill == 417) {
        hit.dueTime += 300;
        send(AM_QUEUE_HIT2, hit, f);
    } else {
        send(AM_QUEUE_HIT, hit, count == 1 ? 0 : f);
    }
    PlaySkillPresentation(skill, target, point);
    if (hitType != 6 && hitType != 8 && hitType != 9) return;
    // The same skills whose first hit went out as AM_QUEUE_HIT2 above, 415 and 417 included; their
    // later hits use AM_QUEUE_HIT3. Keep the two lists in step.
    const bool thirdQueue = In(skill, {413, 415, 417, 419, 421, 2332, 2336, 2342});
    std::int32_t total = f;
    for (int i = 1; i < count; ++i) {
        // Hits of skill 56 follow each other at 280 ms instead of 200, so its third hit is due 560
        // ms after the first.
        if (skill == 56) hit.dueTime += 80;
        hit.dueTime += kHitIntervalMs;
        // The second effect belongs to the first hit, so it is cleared for the rest; skill 272
        // puts 122 back on each pass.
        hit.skillId = -1;
        total += f;
        hit.damage = f;
        if (skill == 136 || skill == 2022) {
            // A copy goes to the caster itself at the same due time as the hit, so that its attack
            // motion repeats with each further hit. The target's own record stays unchanged by
            // this.
            HitRecord self = hit;
            self.msgId = AM_ATTACK_MOTION;
            self.skillId = 122;
            SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<std::intptr_t>(&self), 0, 0);
            // From the seventh hit on, effect 1 is used; hit is reused, so the value stays for the
            // rest of the series.
            if (i >= 6) hit.effectId = 1;
        } else if (skill == 272) {
            hit.skillId = 122;
        } else if (skill == 372 || skill == 394) {
            HitRecord self = hit;
            self.msgId = AM_ATTACK_MOTION;
            SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<std::intptr_t>(&self), 0, 0);
        }
        send(thirdQueue ? AM_QUEUE_HIT3 : AM_QUEUE_HIT, hit, total);
    }
}

void CGameActor::PlaySkillPresentation(int skill, CGameActor* target, const C3dVector& point) {
    CActorHost& host = ActorHost();
    const int d = g_session.GetPairValue(static_cast<int>(m_id));
    const auto duration = static_cast<std::uint32_t>(d);
    // Zero ticks leave the current step ticks as they are. The range ends on its last motion,
    // which is also passed as the motion to follow.
    const auto motion = [this](int ticks, int action, int firstMotion, int lastMotion, std::uint32_t ms) {
        if (ticks) SetMotionStepTicks(ticks);
        PlayMotionRange(action, firstMotion, lastMotion, action, lastMotion, 1, ms, 0);
    };
    const auto quake = [&host] { host.SendModeMsg(MM_START_QUAKE, 0, 0, 0); };
    const auto wave = [&host](const char* name) { host.PlayWave(name, kAtListener); };
    switch (skill) {
    case 263: motion(4, 88, 0, 7, duration); break;
    case 266:
    case 267:
    case 2518: motion(10, 96, 3, 4, 1100); break;
    case 271:
        motion(4, 88, 0, 7, 3500);
        m_slideMove = 1;
        break;
    case 272:
        motion(0, 96, 5, 5, duration);
        for (int id : {262, 263, 273}) LaunchEffect(id);
        break;
    case 273:
        motion(6, 96, 1, 2, duration);
        quake();
        wave("effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav");
        LaunchEffect(263);
        LaunchEffect(330);
        break;
    case 370:
        motion(0, 96, 3, 4, 1);
        quake();
        wave("effect\\\xB8\xCD\xC8\xA3\xB0\xE6\xC6\xC4\xBB\xEA.wav");
        LaunchEffect(376);
        break;
    case 371:
        motion(6, 96, 4, 4, duration);
        quake();
        LaunchEffect(377);
        LaunchEffect(263);
        break;
    case 372:
        LaunchEffect(263);
        SendPos(LaunchEffect(512), this, AM_SET_TARGET_POS, target ? target->m_pos : point);
        break;
    case 2326: motion(6, 96, 4, 4, duration); break;
    case 2327:
    case 2330: motion(6, 96, 5, 5, duration); break;
    case 2328:
        motion(6, 96, 1, 2, duration);
        // While effect 888 is still on the actor, a repeated hit restarts the motion but adds no
        // second quake, sound or pair of effects.
        if (!HasEffect(888)) {
            quake();
            wave("effect\\SR_EARTHSHAKER.wav");
            LaunchEffect(886);
            LaunchEffect(888);
        }
        break;
    case 2329:
        motion(6, 96, 3, 3, duration);
        quake();
        wave("effect\\SR_FALLENEMPIRE.wav");
        LaunchEffect(886);
        LaunchEffect(887);
        break;
    case 2332:
        // Cast on oneself, this skill shows none of these effects.
        if (target && target != this) {
            LaunchEffect(549);
            LaunchEffect(550);
            SendPos(LaunchEffect(891), this, AM_SET_TARGET_POS, target->m_pos);
        }
        break;
    default: break;
    }
}

namespace {

// The effect a cell skill leaves at its point (0: none).
struct GroundSkillEffect {
    int skill;
    int effect;
};
// PlayGroundSkill launches every matching row, so a skill listed twice would show both effects. A
// skill may also have a case in the switch there, as 130 and 483 do, and then gets both
// treatments.
constexpr GroundSkillEffect kGroundSkillEffects[] = {
    {21, 30},   {25, 141},  {69, 91},   {694, 91},  {70, 83},   {79, 113},  {83, 92},   {85, 90},
    {87, 74},   {91, 142},  {92, 95},   {110, 102}, {111, 98},  {459, 98},  {115, 69},  {130, 119},
    {140, 124}, {285, 225}, {286, 236}, {287, 237}, {288, 238}, {483, 223},
};

}  // namespace

// Turns the cell into a world point on the ground, poses the caster, then launches the table
// effect and whatever the switch adds for the skill. No hits are queued here, and m_targetId is
// cleared because the skill aims at a cell.
void CGameActor::PlayGroundSkill(const GroundSkillHitRecord& g) {
    CActorHost& host = ActorHost();
    const int skill = g.m_skillId;
    int first = 0, second = 0;
    GetSkillActionParams(skill, first, second);
    C3dVector point;
    host.CellToWorld(g.m_cellX, g.m_cellY, &point.x, &point.z);
    point.y = host.GetGroundHeight(point.x, point.z);
    m_targetId = 0;
    // Skill 83 neither turns nor changes state; it goes straight to the last motion of action 88.
    // With 8 motions that is motion 7, and without act data or motions it is 0.
    if (skill == 83) {
        m_action = 88;
        const CActRes* act = GetActRes();
        const int motions = act ? act->GetMotionCount(88) : 0;
        m_motion = motions > 0 ? motions - 1 : 0;
    } else {
        FaceTo(point.x, point.z);
        SetState(second);
    }
    // The effect shown and the effect whose life is used are separate arguments, because skill 89
    // may show 708 for as long as 89 lasts.
    const auto at = [&host, &point](int effect, int lifeOf) {
        host.LaunchEffectAtPos(point, effect, host.GetEffectLife(lifeOf) + 10);
    };
    const auto wave = [&host](const char* name, const C3dVector& offset) { host.PlayWave(name, offset); };
    for (const GroundSkillEffect& row : kGroundSkillEffects)
        if (row.skill == skill) at(row.effect, row.effect);
    switch (skill) {
    case 89:
        at(g_serviceType == 0 && g_session.m_mapInfoFlag15 != 0 ? 708 : 89, 89);
        break;
    case 130: SendPos(m_companion, this, AM_USER_ACT_ONCE, point); break;
    case 264:
        if (IsPlayerJob(GetJob())) {
            if (CSceneObject* effect = LaunchEffect(166))
                effect->SendMsg(this, AM_EFFECT_PRESET, 0xFFFF, 243, 100);
        }
        SendMsg(this, AM_MOVE_TO, g.m_cellX, g.m_cellY, 15);
        // The motion is written after SetAction so that 7 is the one that stays, and then frozen.
        SetAction(m_actionBase + 80, 6, 1);
        m_motion = 7;
        m_motionFrozen = 1;
        break;
    case 478:
        wave("assulter_attack.wav", C3dVector{0.0f, -150.0f, 0.0f});
        // Levels below 6 use effect 497, 6 to 9 use 498 and 10 upward 499; the life is taken from
        // the same effect.
        at(g.m_level < 6 ? 497 : g.m_level > 9 ? 499 : 498, g.m_level < 6 ? 497 : g.m_level > 9 ? 499 : 498);
        break;
    case 483: wave("effect\\EF_FireWall.wav", kAtListener); break;
    case 484: wave("effect\\wizard_earthspike.wav", kAtListener); break;
    case 491: LaunchEffect(58); break;
    case 521: wave("effect\\\xB1\xD7\xB6\xF3\xBF\xEE\xB5\xE5.wav", kAtListener); break;
    case 538: wave("effect\\\xBC\xF6\xB5\xD0.wav", kAtListener); break;
    case 2260: SendPos(LaunchEffect(791), this, AM_SET_TARGET_POS, point); break;
    case 2321:
        // Effect 377 is listed twice and so is launched twice at the point.
        for (int id : {885, 377, 377}) at(id, id);
        wave("effect\\LG_RAYOFGENESIS.wav", kAtListener);
        break;
    case 2447:
        wave("effect\\wl_jackfrost.wav", kAtListener);
        // Ten effects aim at points scattered around the cell, up to 10 units off along x and z.
        // The height stays that of the centre point and is not looked up again.
        for (int i = 0; i < 10; ++i) {
            C3dVector to = point;
            to.x += static_cast<float>(ActorRandom() % 21 - 10);
            to.z += static_cast<float>(ActorRandom() % 21 - 10);
            SendPos(LaunchEffect(928), this, AM_SET_TARGET_POS, to);
        }
        break;
    default: break;
    }
}

// Builds the number from one attached sprite per digit, taking digits from the units upward. The
// value is held to 0 to 999999, so there are one to six sprites, and 0 still shows one digit.
void CGameActor::ShowNumber(CSceneObject* sender, int value, std::uint32_t colour, int kind) {
    (void)sender;
    CActorHost& host = ActorHost();
    if (value < 0) value = 0;
    if (value > 999999) value = 999999;
    int digits = 1;
    for (int v = value; v >= 10; v /= 10) ++digits;
    // Kind 22 replaces its predecessor: older sprites of that kind are removed first, while
    // numbers of other kinds may pile up.
    if (kind == 22) {
        for (auto it = m_attached.begin(); it != m_attached.end();) {
            auto* sprite = dynamic_cast<CAttachedSprite*>(*it);
            if (!sprite || sprite->m_kind != 22) {
                ++it;
                continue;
            }
            // Unlinked before it is deleted, and the iterator already points to the next entry. A
            // sprite that detached itself while still listed would change the list under this
            // loop.
            it = m_attached.erase(it);
            sprite->SendMsg(this, AM_OWNER_GONE, 0, 0, 0);
            host.DeleteWorldObject(sprite);
        }
    }
    // Centres the digits at 8 units apart. For 305 the offsets are 8 for the 5, 0 for the 0 and -8
    // for the 3; a single digit sits at 0.
    int offset = 4 * digits - 4;
    for (int i = 0, v = value; i < digits; ++i, v /= 10, offset -= 8) {
        auto* sprite = new CAttachedSprite;
        sprite->m_color = colour;
        sprite->SendMsg(this, AM_SET_KIND, static_cast<std::intptr_t>(m_id), kind, 0);
        C3dVector at = m_pos;
        sprite->SendMsg(this, AM_SET_NUMBER, reinterpret_cast<std::intptr_t>(&at), v % 10, offset);
        // Set after both messages, so the half size is what remains whatever they do to the zoom.
        if (kind == 22) sprite->m_zoom = sprite->m_startZoom = 0.5f;
        // Attached first: a sprite the world does not take detaches itself when deleted.
        Attach(sprite);
        host.AddWorldObject(sprite);
    }
}
