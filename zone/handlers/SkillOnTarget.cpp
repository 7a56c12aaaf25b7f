// A skill used on an actor, a cell or a ground skill: its user plays the
// casting action or enters its casting state, a player shouts the skill's
// name, the user turns toward the target, and when the skill took effect its
// reaction plays: effects on the user or the target, sounds, numbers and
// motions. The plain reactions are data (SkillReactions.inc); the rows with
// their own steps are the switch below.
#include <cstdint>
#include <string>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/AttachedSprite.h"
#include "actor/world/GroundSkill.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "engine/math/Trig.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "session/Session.h"
#include "session/tables/SkillPresentation.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/CombatSupport.h"
#include "zone/handlers/HandlerSupport.h"
#include "app/text/MsgFormat.h"
#include "zone/handlers/SkillReactions.h"

using namespace zone;
using namespace combat;

namespace combat {

// Turns one skill-use packet into what is seen and heard. The handler at the end first deals with
// the user's action, state and facing, whatever the result byte says, and goes on to the reaction
// only when that byte is non-zero. The reaction is looked up by skill id in this table and played
// by RunRow; a skill without a row goes to the switch in RunOwnSteps, so a row takes precedence
// over a case with the same id. User and target may both be unknown, so pointers are checked
// before their members are read.
const SkillReaction kSkillReactions[] = {
#include "zone/handlers/SkillReactions.inc"
};
// Counted from the array itself, so adding a row needs no change here.
const std::size_t kSkillReactionCount = sizeof kSkillReactions / sizeof *kSkillReactions;

const SkillReaction* FindSkillReaction(int skillId) {
    std::size_t lo = 0, hi = kSkillReactionCount;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (kSkillReactions[mid].skill < skillId) lo = mid + 1;
        else hi = mid;
    }
    // lo equals the count when the id is above the last row, so the bound is tested before the row
    // is read.
    return lo < kSkillReactionCount && kSkillReactions[lo].skill == skillId ? &kSkillReactions[lo] : nullptr;
}

}  // namespace combat

namespace {

constexpr int kNumberKind = 114;
constexpr std::uint32_t kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr int kMsgCoinsStolen = 1617;

// For these skills the target field is a packed cell, so no target actor is looked up and the
// reaction gets a null target.
bool IsCellSkill(int skill) {
    switch (skill) {
    case 12: case 18: case 21: case 70: case 79: case 83: case 85: case 89: case 110: case 478: return true;
    default: return false;
    }
}
// Skills whose user keeps its state when no monster action applies.
bool KeepsState(int skill) {
    switch (skill) {
    case 263: case 272: case 273: case 371: case 2327: case 2328: case 2329: return true;
    default: return false;
    }
}

void RunRow(const SkillReaction& row, CGameActor* source, CGameActor* target) {
    if (row.serviceZeroOnly && g_serviceType != 0) return;
    // For a row on both actors this is the user, and the target is handled separately below.
    CGameActor* on = row.on == kOnTarget ? target : source;
    // A missing actor cancels the whole row, sound included. Only a row on nobody carries on
    // without one.
    if (row.on != kOnNobody && !on) return;
    // A row on both plays nothing unless both are known; it never shows half of the pair.
    if (row.on == kOnBoth && !target) return;
    const auto effects = [&](CGameActor* actor) {
        // A negative entry is an unused place in the row's effect array.
        for (std::int16_t e : row.effects)
            if (e >= 0) Effect(actor, e);
    };
    const auto sound = [&] {
        if (row.sound) Sound(row.sound, 0.0f, static_cast<float>(row.soundOffsetY), 0.0f);
    };
    // The order value decides whether the sound comes before the effects, after them, or instead
    // of them.
    if (row.order == kSoundFirst || row.order == kSoundOnly) sound();
    if (row.order != kSoundOnly) {
        effects(on);
        if (row.on == kOnBoth) effects(target);
    }
    if (row.order == kEffectsFirst) sound();
}

void Motion(CGameActor* actor, int a, int m1, int m2, int na, int nm, int timed, std::uint32_t ms, int loop) {
    actor->PlayMotionRange(a, m1, m2, na, nm, timed, ms, loop);
}
// Ends the effect before starting it again, so a repeated use begins afresh. The actor must not be
// null; the callers below check that.
void Relaunch(CGameActor* actor, int effectId) {
    EndEffect(actor, effectId);
    Effect(actor, effectId);
}
// Accepts null, so the result of EffectAimed can be passed straight in.
void Preset(CSceneObject* effect, int value) {
    if (effect) effect->SendMsg(nullptr, AM_EFFECT_PRESET, value, 0, 0);
}
// Sends a message id with one value and shows no text itself. The actor must not be null.
void Say(CGameActor* actor, int message, std::intptr_t value = 0) { actor->SendMsg(nullptr, message, value, 0, 0); }
void Number(CGameActor* actor, int value, std::uint32_t colour) {
    actor->SendMsg(nullptr, AM_SHOW_NUMBER, value, static_cast<std::intptr_t>(colour), kNumberKind);
}
// Picks a heal effect by size, each limit belonging to the higher step: 199 gives 7, 200 gives
// 312, 2000 gives 313 and 4000 gives 325. Negative amounts fall into the first step.
int HealEffect(int amount) {
    if (amount < 200) return 7;
    if (amount < 2000) return 312;
    if (amount < 4000) return 313;
    return 325;
}

// Everything one reaction needs, built on the stack for a single RunOwnSteps call. The actor
// pointers are borrowed and must not be kept after it. It is filled by position, so the order of
// the fields must match the initialiser in OnSkillUsed.
struct Use {
    CGameMode& mode;
    int skill;
    // From 1 to 10, except for skill 9, which has only the lower limit.
    int level;       // clamped
    int amount;      // the raw level field
    // The target is kept as the raw field because its meaning depends on the skill: an actor id, a
    // packed cell or a ground skill's id.
    std::uint32_t sourceId, targetField;
    CGameActor* source;
    CGameActor* target;
    // Null when there is no world.
    CGameActor* own;  // the world's player
};

// The reactions with their own steps; false for a skill they do not list.
bool RunOwnSteps(const Use& u) {
    // True means the skill is listed here, even if a missing actor kept it from showing anything.
    CGameActor* const s = u.source;
    CGameActor* const t = u.target;
    const bool both = s && t;
    CWorld* world = u.mode.GetWorld();
    switch (u.skill) {
    case 9:
        // Skill 9 is exempt from the upper limit on level, so 35 shows as 35, while 0 shows as 1.
        if (t) Number(t, u.level, kBlue);
        return true;
    case 16:
        if (!t) return true;
        Effect(t, 23);
        // The sound is placed relative to the world's player: a target at x 130 with the player at
        // x 100 gives 30. Without a player nothing is subtracted.
        Sound("_stonecurse.wav", t->m_pos.x - (u.own ? u.own->m_pos.x : 0.0f), 0.0f,
              t->m_pos.z - (u.own ? u.own->m_pos.z : 0.0f));
        return true;
    case 28: case 334: case 2043: case 2051: case 8001:
        if (!t) return true;
        // Uses the raw amount, since the level is cut to 10: an amount of 1500 plays effect 312
        // and shows 1500.
        Effect(t, HealEffect(u.amount));
        Number(t, u.amount, kGreen);
        return true;
    case 54:
        if (!t) return true;
        Effect(t, 77);
        // The second effect is added only for a target with a player job.
        if (CGameActor::IsPlayerJob(t->GetJob())) Effect(t, 140);
        return true;
    case 60: case 495:
        if (s) Relaunch(s, 130);
        return true;
    case 61:
        if (!s) return true;
        // The gauge value is 400 per unit of the raw amount, so 5 gives 2000.
        s->SendMsg(nullptr, AM_SHOW_GAUGE, static_cast<std::intptr_t>(u.amount) * 400, 0, 0);
        s->SetState(13);
        // For anyone but the user the gauge is hidden again at once, leaving just the state change
        // visible.
        if (u.sourceId != static_cast<std::uint32_t>(g_session.m_userActorId)) Say(s, AM_HIDE_GAUGE);
        return true;
    case 113: case 486:
        if (s) Relaunch(s, 128);
        return true;
    case 124:
        // Here the target field is the id of a ground skill, so u.target is null and the ground
        // skill is looked up again.
        if (CGroundSkill* ground = world ? world->FindGroundSkill(u.targetField) : nullptr) Effect(ground, 100);
        return true;
    case 131: {
        // The user is part of the condition because its companion is read below; without a user
        // the ground effect is left out too.
        CGroundSkill* ground = s && world ? world->FindGroundSkill(u.targetField) : nullptr;
        if (!ground) return true;
        Effect(ground, 111);
        if (s->m_companion) {
            // The message carries the address of this copy, which is valid only during the call.
            C3dVector at = ground->m_pos;
            s->m_companion->SendMsg(nullptr, AM_USER_ACT_ONCE, reinterpret_cast<std::intptr_t>(&at), 0, 0);
        }
        return true;
    }
    case 175:
        // The effect belongs to the world's player and is aimed at the place of the skill's user.
        if (s && u.own) EffectAimed(u.own, 185, s->m_pos);
        return true;
    case 211:
        if (!t) return true;
        // Only the one who used the skill gets the chat line; the effects below play for everyone.
        if (u.sourceId == static_cast<std::uint32_t>(g_session.m_userActorId)) {
            const std::string line =
                FillFormat(GetMsgString(kMsgCoinsStolen), {u.mode.GetActorName(u.targetField), u.amount});
            ChatLine(line.c_str(), 0xC8C8FF, 15);
        }
        EffectAimed(t, 274, t->m_pos);
        Effect(t, 268);
        return true;
    case 231:
        // The preset follows the limited level, so it lies between 1 and 10.
        if (both) Preset(EffectAimed(s, 299, t->m_pos), u.level);
        return true;
    case 249: case 8220: case 356: case 8204:
        if (s) Say(s, AM_EFFECT_336);
        return true;
    case 258:
        if (s) Relaunch(s, 250);
        return true;
    case 268:
        if (!s) return true;
        Sound("effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav");
        Shake(u.mode);
        // Effect 254 is restarted, whereas 261 is simply started on top.
        EndEffect(s, 254);
        Effect(s, 254);
        Effect(s, 261);
        Motion(s, 96, 0, 0, 96, 0, 1, 20, 0);
        return true;
    case 269:
        if (s) Motion(s, 96, 3, 3, 96, 3, 1, 3000, 0);
        return true;
    case 270:
        if (!s) return true;
        Shake(u.mode);
        Sound("effect\\mon_\xc6\xf8\xb1\xe2.wav");
        EndEffect(s, 203);
        Effect(s, 203);
        Effect(s, 261);
        // Set before the motion starts; no other motion in this switch is given its own step time.
        s->SetMotionStepTicks(30);
        Motion(s, 96, 1, 2, 96, 2, 1, 1000, 0);
        return true;
    case 318:
        if (!s) return true;
        Motion(s, 96, 4, 5, 96, 4, 1, 1800, 1);
        // The effect is for the world's player alone; other users show only the motion. As s is
        // not null here, a missing player cannot match.
        if (s == u.own) Effect(s, 295);
        return true;
    case 326:
        if (!s) return true;
        Motion(s, 96, 0, 0, 96, 0, 1, 1200, 0);
        if (s == u.own) Effect(s, 296);
        return true;
    case 335:
        if (!t) return true;
        Effect(t, 253);
        Number(t, u.amount, kBlue);
        return true;
    case 355:
        if (!s) return true;
        Relaunch(s, 367);
        Relaunch(s, 474);
        Motion(s, 32, 0, 5, 32, 5, 1, 1000, 0);
        Sound("effect\\\xbf\xc0\xb6\xf3 \xba\xed\xb7\xb9\xc0\xcc\xb5\xe5.wav");
        return true;
    case 357:
        if (s) Relaunch(s, 369);
        return true;
    case 359: case 360: case 8206:
        if (!s) return true;
        Relaunch(s, 368);
        Shake(u.mode);
        Sound("effect\\\xb9\xf6\xbc\xad\xc5\xa9.wav");
        return true;
    case 361: case 691:
        Effect(t, 375);
        Effect(t, 440);
        return true;
    case 364:
        if (!both) return true;
        Motion(s, 88, 0, 3, 88, 3, 1, 1000, 0);
        EffectAimed(s, 378, t->m_pos);
        Effect(t, 379);
        return true;
    case 366:
        if (!t) return true;
        Relaunch(t, 382);
        Sound("effect\\\xb8\xb6\xb9\xfd\xb7\xc2 \xc1\xf5\xc6\xf8.wav");
        return true;
    case 374:
        if (!both) return true;
        // The partner is passed by id rather than by pointer.
        EffectGivenId(s, 384, t->m_id);
        Effect(s, 385);
        Effect(t, 385);
        Effect(s, 407);
        Effect(t, 407);
        return true;
    case 375:
        Effect(t, 406);
        Effect(t, 380);
        return true;
    case 389:
        if (s) Say(s, AM_SMOKE);
        return true;
    case 395:
        // A running effect is left alone instead of being restarted, but the sound plays on each
        // use, even with no known user.
        if (s && !s->HasEffect(394)) Effect(s, 394);
        Sound("effect\\\xb4\xde\xba\xfb.wav");
        return true;
    case 396:
        if (!both) return true;
        EffectGivenId(s, 395, t->m_id);
        Effect(s, 396);
        Effect(t, 396);
        return true;
    case 411:
        if (!s) return true;
        // Three outcomes: with 443 running, 444 is added; otherwise 442 is started if it is not
        // running yet; with 442 already running nothing happens.
        if (s->HasEffect(443)) Effect(s, 444);
        else if (!s->HasEffect(442)) Effect(s, 442);
        return true;
    case 425:
        if (!s) return true;
        Sound("effect\\T_\xb9\xd9\xb6\xf7\xb9\xe6\xc3\xe2.wav");
        EndAllEffects(s, 461);
        Effect(s, 461);
        // The effect id depends on the level: level 3 gives 469, and levels 1 to 10 span 467 to
        // 476. Only the effect of the same level is ended first.
        EndAllEffects(s, 466 + u.level);
        Effect(s, 466 + u.level);
        return true;
    case 426:
        if (!s) return true;
        // Effect 446 takes the place of 445: the new one is started, then every 445 on the user is
        // ended.
        Effect(s, 446);
        EndAllEffects(s, 445);
        return true;
    case 428: case 429: case 430:
        // The target must be known too, although the effects go on the user.
        if (!both) return true;
        Relaunch(s, 418);
        Relaunch(s, 544);
        Effect(s, 572);
        return true;
    case 431: case 432: case 433:
        if (!s) return true;
        Relaunch(s, 488);
        Effect(s, 543);
        return true;
    case 434:
        if (!t) return true;
        Sound("effect\\T_\xb5\xee\xb7\xcf.wav");
        Relaunch(t, 543);
        return true;
    case 444:
        if (!s) return true;
        Sound("effect\\T_\xba\xaf\xbd\xc5.wav");
        Shake(u.mode);
        return true;
    case 445: case 447: case 448: case 449: case 450: case 451: case 452: case 453: case 454: case 455: case 456:
    case 457: case 458: case 460: case 461: case 494: case 572: case 573: case 574: case 575:
        if (!t) return true;
        EffectGivenId(t, 503, t->m_id);
        Relaunch(t, 424);
        return true;
    case 446:
        if (!both) return true;
        // The preset is a fixed 4 here and does not follow the level.
        Preset(EffectAimed(s, 541, t->m_pos), 4);
        Effect(t, 220);
        return true;
    case 462:
        if (!t) return true;
        Sound("effect\\priest_resurrection.wav");
        Effect(t, 543);
        Effect(t, 590);
        return true;
    case 465:
        if (!t) return true;
        Sound("effect\\T_\xb8\xb6\xb9\xfd\xb9\xdd\xbb\xe7.wav");
        EndEffect(t, 419);
        Effect(t, 419);
        Effect(t, 542);
        return true;
    case 470:
        if (!t) return true;
        // The only sound in this switch with a vertical offset; the others use the default place
        // or, for skill 16, a horizontal one.
        Sound("effect\\T_\xbd\xb4\xbf\xf4.wav", 0.0f, -50.0f, 0.0f);
        EndEffect(t, 420);
        Effect(t, 420);
        Effect(t, 589);
        return true;
    case 471:
        if (!t) return true;
        Sound("effect\\T_\xb0\xf8\xb0\xdd\xb7\xc2.wav");
        Relaunch(t, 427);
        return true;
    case 472:
        if (!t) return true;
        Sound("effect\\T_\xb9\xe6\xbe\xee\xc7\xfc.wav");
        Shake(u.mode);
        EndEffect(t, 254);
        Effect(t, 254);
        Effect(t, 261);
        return true;
    case 476:
        if (t) EffectAimed(t, 495, t->m_pos);
        return true;
    case 479:
        Effect(t, 300);
        Effect(t, 500);
        return true;
    case 487:
        Effect(s, 500);
        Sound("effect\\ac_concentration.wav");
        return true;
    case 513:
        if (t) EffectAimed(t, 627, t->m_pos);
        return true;
    case 555:
        // User and target are handled independently, so either one may be missing.
        if (s) Say(s, AM_SMOKE);
        if (t) {
            Say(t, AM_SMOKE);
            Effect(t, 344);
        }
        return true;
    case 1010:
        if (!both) return true;
        Motion(s, 96, 4, 5, 96, 4, 1, 1800, 1);
        Sound("sun_pharaoh_die01.wav");
        EffectAimed(s, 606, t->m_pos);
        return true;
    case 1011:
        if (!both) return true;
        Say(s, AM_EMOTION, 30);
        Sound("effect\\vallentine.wav");
        EffectAimed(s, 607, t->m_pos);
        return true;
    case 2015: case 2018:
        Effect(s, 756);
        Effect(s, 441);
        return true;
    case 2017:
        // Comes before the target check, so the user's effect is still asked for when the target
        // is unknown; the shake, the sound and the target's effects are not.
        Effect(s, 17);
        if (!t) return true;
        Shake(u.mode);
        Sound("effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav");
        Effect(t, 263);
        Effect(t, 330);
        return true;
    case 2020:
        if (!both) return true;
        Effect(s, 538);
        Effect(s, 441);
        Effect(t, 538);
        Effect(t, 441);
        return true;
    case 2026:
        Effect(t, 21);
        Effect(t, 768);
        return true;
    case 2029:
        if (!s) return true;
        Shake(u.mode);
        Sound("effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav");
        Effect(s, 263);
        Effect(s, 330);
        return true;
    case 2054:
        if (!t) return true;
        Sound("effect\\AB_duplelight.wav");
        // The vector is a constant, not a place taken from an actor. The effect is not started a
        // second time while it runs, but the sound repeats.
        if (!t->HasEffect(833)) EffectAimed(t, 833, C3dVector(2.0f, 0.0f, 0.0f));
        return true;
    case 2204:
        if (!both) return true;
        for (int i = 0; i < 10; ++i) {
            if (CSceneObject* effect = Effect(s, 801)) {
                // Each of the ten effects gets its own sector of 36 degrees, which spreads them
                // round the user at a distance of 80 while keeping them irregular. A remainder of
                // 10 at i = 3 gives 10 + 108 = 118 degrees.
                const int a = ActorRandom() % 36 + 36 * i;
                C3dVector at(s->m_pos.x + 80.0f * GetCosByDegree(a), s->m_pos.y, s->m_pos.z + 80.0f * GetSinByDegree(a));
                effect->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), 0, 0);
            }
        }
        Sound("jack_frost.wav");
        return true;
    case 2205:
        Effect(t, 729);
        Effect(t, 466);
        return true;
    case 2230:
        if (both) EffectAimed(s, 751, t->m_pos);
        return true;
    case 2263:
        if (!s) return true;
        Sound("effect\\HOVERING.wav");
        Effect(s, 543);
        Effect(s, 778);
        return true;
    case 2287:
        if (!s) return true;
        Sound("effect\\shadowform.wav");
        Effect(s, 826);
        // The vector is no position here: it carries the user's id in x and the target field in y.
        // Both must be non-zero for the effect to start.
        if (u.targetField != 0 && u.sourceId != 0)
            EffectAimed(s, 819, C3dVector(static_cast<float>(u.sourceId), static_cast<float>(u.targetField), 0.0f));
        return true;
    case 2298:
        if (t) EffectAimed(t, 820, t->m_pos);
        return true;
    case 2334:
        if (!s) return true;
        Effect(s, 886);
        Motion(s, 96, 3, 3, 96, 3, 1, 3000, 0);
        Sound("effect\\SR_CURSEDCIRCLE.wav");
        return true;
    case 2342:
        if (!both) return true;
        Effect(s, 886);
        // The sound depends on the effect having been created.
        if (EffectAimed(s, 892, t->m_pos)) Sound("effect\\SR_CRESCENTELBOW.wav");
        return true;
    case 2383:
        if (!both) return true;
        // Both actors get the effect, each with its own id rather than the partner's.
        EffectGivenId(t, 849, t->m_id);
        EffectGivenId(s, 849, s->m_id);
        Sound("effect\\\xc7\xcf\xb8\xf0\xb3\xaa\xc0\xcc\xc1\xee.wav");
        return true;
    case 2445:
        if (!s) return true;
        Effect(s, 886);
        Effect(s, 441);
        Sound("effect\\S\xbd\xba\xc6\xe7\xc7\xc7\xbd\xba\xc6\xae.wav");
        Sound("effect\\S\xc6\xc4\xc0\xcc\xbe\xee\xbf\xf6\xc5\xa9.wav");
        Sound("effect\\S\xc0\xcf\xb7\xba\xc6\xae\xb8\xaf\xbf\xf6\xc5\xa9.wav");
        return true;
    case 2451:
        if (!s) return true;
        Sound("effect\\S\xbd\xba\xc6\xae\xb6\xf3\xc0\xcc\xc5\xb7.wav");
        Effect(s, 886);
        Effect(s, 441);
        return true;
    case 2455:
        if (!t) return true;
        Effect(t, 886);
        Effect(t, 441);
        Sound("effect\\S\xc6\xf7\xc0\xcc\xc1\xf0\xb9\xf6\xbd\xba\xc5\xcd.wav");
        EffectGivenId(t, 931, t->m_id);
        return true;
    case 2476:
        Effect(s, 435);
        Effect(s, 886);
        return true;
    case 2477:
        if (!both) return true;
        Effect(s, 886);
        EffectAimed(s, 913, t->m_pos);
        Sound("effect\\G\xc4\xab\xc6\xae\xc4\xb3\xb3\xed.wav");
        EffectAimed(s, 439, t->m_pos);
        return true;
    case 2480:
        if (!both) return true;
        Sound("effect\\S\xb9\xd9\xc5\xa8\xc0\xcd\xbd\xba\xc6\xae\xb8\xb2.wav");
        // The direction is reversed: the effect belongs to the target and is aimed at the user.
        EffectAimed(t, 216, s->m_pos);
        return true;
    case 2481:
        if (!both) return true;
        Sound("effect\\G\xbd\xba\xc6\xf7\xbe\xee\xc0\xcd\xbd\xba\xc7\xc3\xb7\xce\xc1\xaf.wav");
        Preset(EffectAimed(s, 914, t->m_pos), 4);
        return true;
    case 2492:
        if (!s) return true;
        Effect(s, 886);
        Shake(u.mode);
        Sound("effect\\G\xc7\xcf\xbf\xef\xb8\xb5\xbf\xc0\xba\xea\xb8\xb8\xb5\xe5\xb6\xf3\xb0\xed\xb6\xf3.wav");
        return true;
    case 2493:
        if (!both) return true;
        Effect(s, 886);
        // As with skill 2342, no effect means no sound.
        if (EffectAimed(s, 439, t->m_pos)) Sound("effect\\G\xbd\xba\xc6\xf7\xbe\xee\xc0\xcd\xbd\xba\xc7\xc3\xb7\xce\xc1\xaf.wav");
        return true;
    case 2515:
        Effect(t, 859);
        Effect(t, 88);
        return true;
    case 8002:
        Effect(s, 456);
        Effect(t, 456);
        return true;
    case 8005:
        Sound("effect\\h_castling.wav");
        Effect(s, 570);
        Effect(t, 570);
        return true;
    case 8006:
        Sound("effect\\h_defence.wav");
        Effect(s, 569);
        Effect(t, 569);
        return true;
    default: return false;
    }
}

}  // namespace

// 0x011a: [2] u16 skill [4] i16 level or amount [6] u32 target (an actor, a cell x << 16 | y, or a
// ground skill) [10] u32 source [14] u8 result (0: no visible effect)
void CGameMode::OnSkillUsed(const char* packet) {
    const int skill = U16At(packet, 2);
    const int amount = I16At(packet, 4);
    const std::uint32_t targetField = U32At(packet, 6), sourceId = U32At(packet, 10);
    CGameActor* source = FindNoticeActor(sourceId);
    // Stays -1 for an unknown user and for users that take the shout path, which lets the state
    // step below tell them from a monster that played an action.
    int monsterAction = -1;

    if (source) {
        // Set before the action; the state step below may replace it.
        if (skill == 249 || skill == 8220) source->SetState(2);
        // Skill 9 takes the monster path for any user, so it is not shouted.
        if (CGameActor::IsMonsterActor(source) || skill == 9) {
            monsterAction = MonsterAction(source, skill, true);
        } else {
            // For 334 and 335 the message carries the target field instead of the amount. Other
            // skills pass the raw amount, before any limit.
            const std::intptr_t value = skill == 334 || skill == 335 ? static_cast<std::intptr_t>(targetField) : amount;
            SendMsg(MM_ID_86, skill, reinterpret_cast<std::intptr_t>(source), value);
        }
    }
    if (monsterAction == -1 && !KeepsState(skill) && source) {
        // State 7 is the default if GetSkillActionParams leaves the value untouched; first is only
        // there to receive its other result.
        int first = 0, state = 7;
        GetSkillActionParams(skill, first, state);
        // State 1 is accepted only from a user already in it; a user in state 4 gets 7 instead. A
        // value of -1 leaves the state alone.
        if (source->m_state != 1 && state == 1) state = 7;
        if (state != -1) source->SetState(state);
    }

    CGameActor* target = nullptr;
    if (IsCellSkill(skill)) {
        if (source) {
            float wx = 0.0f, wz = 0.0f;
            // The upper 16 bits are x and the lower 16 are y: 9830600 is 150 * 65536 + 200, so
            // cell (150, 200).
            CellToWorld(static_cast<int>(targetField >> 16), static_cast<int>(targetField & 0xFFFF), &wx, &wz);
            source->FaceTo(wx, wz);
        }
    } else if (skill == 124 || skill == 131) {
        // Only the facing is handled here; target stays null, and RunOwnSteps finds the ground
        // skill again by the same id.
        CGroundSkill* ground = m_world ? m_world->FindGroundSkill(targetField) : nullptr;
        if (ground && source) source->FaceTo(ground->m_pos.x, ground->m_pos.z);
    } else {
        // When the user's own skill 244 arrives, the homunculus windows are closed and its session
        // state is reset. This happens before the result byte is read, so it does not depend on
        // the result.
        if (skill == 244 && sourceId == static_cast<std::uint32_t>(g_session.m_userActorId)) {
            if (windowMgr.GetWindow(WID_HOMUNINFO)) windowMgr.DeleteWindow(WID_HOMUNINFO);
            if (windowMgr.GetWindow(WID_HOMUNSKILLLIST)) windowMgr.DeleteWindow(WID_HOMUNSKILLLIST);
            g_session.ClearHomunAiMsg();
            g_session.m_isHomunculusPresent = 0;
        }
        target = FindNoticeActor(targetField);
        // A skill used on oneself gives no direction to turn to.
        if (source && target && source != target) source->FaceTo(target->m_pos.x, target->m_pos.z);
    }

    // Action, state and facing have already been applied; a zero result leaves out just the
    // reaction.
    if (U8At(packet, 14) == 0) return;
    // Limits the level to 1..10: -3 becomes 1 and 1500 becomes 10. The amount keeps the raw value
    // for the reactions that show it.
    int level = amount < 1 ? 1 : amount;
    if (level > 10 && skill != 9) level = 10;
    const Use use{*this, skill, level, amount, sourceId, targetField, source, target, m_world ? m_world->m_player : nullptr};
    // The result of RunOwnSteps is not needed: a skill found in neither place simply has no
    // reaction.
    if (const SkillReaction* row = FindSkillReaction(skill)) RunRow(*row, source, target);
    else RunOwnSteps(use);
}
