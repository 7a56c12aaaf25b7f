// Recovered HP and SP of the user, coloured numbers with an effect on any
// actor, and the beginning of a skill's casting: the cast line in the chat,
// the caster's casting state, effect and gauge, the lock-on on the target or
// a marker on the cell, and a few per-skill motions.
#include <cstdint>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/GroundTargetMarker.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/CombatSupport.h"
#include "zone/handlers/HandlerSupport.h"
#include "app/text/MsgFormat.h"

using namespace zone;
using namespace combat;

namespace {

enum : int { kVarHp = 5, kVarSp = 7 };
constexpr int kNumberKind = 114;
constexpr std::uint32_t kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr int kEffectHp = 331, kEffectSp = 332;
enum : int { kMsgSomeone = 1604, kMsgCasterIs = 1612, kMsgAimedAt = 1624, kMsgUsesSkill = 1625 };
constexpr std::uint32_t kCastLineColour = 0xFFFF;
constexpr int kKindOwnCast = 15, kKindPartyCast = 16;
constexpr int kLockOnEffect = 60;


// HP (5) or SP (7) of the user raised by the amount; the displays redraw when it changed.
void AddToGauge(int var, std::int32_t amount) {
    // Any variable but 5 lands on SP here, so callers must let through 5 and 7 alone.
    std::int32_t& value = var == kVarHp ? g_session.m_hp : g_session.m_sp;
    const std::int32_t before = value;
    // Adding as unsigned makes an overflow wrap instead of being undefined, and a negative amount
    // still lowers the value: 100 with -30 gives 70. Nothing is clamped to zero or to a maximum
    // here.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(amount));
    // The status table holds a second copy of the gauge, indexed by the same 5 or 7, and both must
    // stay equal.
    g_session.m_statusValues[var] = value;
    if (value != before) g_session.RefreshHpSpDisplays();
}

void ShowNumber(CGameActor* actor, std::int32_t value, std::uint32_t colour) {
    // The colour is a full 32-bit value with the top byte set, sent through a signed message
    // parameter.
    actor->SendMsg(nullptr, AM_SHOW_NUMBER, value, static_cast<std::intptr_t>(colour), kNumberKind);
}

// The colour of the number an effect shows; false for an effect that shows none.
bool NumberColour(std::uint32_t effectId, std::uint32_t* colour) {
    // Colours are laid out as alpha, red, green, blue, so 0xFFFF0000 is red. On false the output
    // is left untouched, so the caller must not use it.
    switch (effectId) {
    case 331: case 657: *colour = kGreen; return true;
    case 332: case 658: *colour = kBlue; return true;
    case 659: *colour = 0xFFFF0000; return true;
    case 660: *colour = 0xFFFF00FF; return true;
    case 661: *colour = 0xFF000000; return true;
    case 662: *colour = 0xFFFFFFFF; return true;
    case 663: *colour = 0xFFFFFF00; return true;
    case 664: *colour = 0xFFFF55B1; return true;
    default: return false;
    }
}

std::string NameOr(const CGameMode& mode, std::uint32_t id) {
    std::string name = mode.GetActorName(id);
    return name.empty() ? GetMsgString(kMsgSomeone) : name;
}

}  // namespace

// 0x013d: [2] u16 variable (5 HP, 7 SP) [4] i16 amount
void CGameMode::OnRecovery(const char* packet) {
    const int var = U16At(packet, 2);
    const int amount = I16At(packet, 4);
    // Other variables are dropped before AddToGauge, which would otherwise count them as SP.
    if (var != kVarHp && var != kVarSp) return;
    AddToGauge(var, amount);
    CUserPlayer* user = m_world ? m_world->m_player : nullptr;
    // The session values are already raised by now, so a user without an actor in the world misses
    // the number and the effect but not the points.
    if (!user) return;
    ShowNumber(user, amount, var == kVarHp ? kGreen : kBlue);
    Effect(user, var == kVarHp ? kEffectHp : kEffectSp);
}

// 0x0284: [2] actor [6] u32 effect id [10] i32 value
void CGameMode::OnEffectWithNumber(const char* packet) {
    CGameActor* actor = FindNoticeActor(U32At(packet, 2));
    if (!actor) return;
    const std::uint32_t effectId = U32At(packet, 6);
    const std::int32_t value = I32At(packet, 10);
    // Without a world the comparison is against null, and since the actor is not null here, own is
    // false.
    const bool own = actor == (m_world ? m_world->m_player : nullptr);
    // Just 331 and 332 change the user's gauge. 657 and 658 share their colours but are display
    // alone, as are all numbers on other actors.
    if (own && (effectId == kEffectHp || effectId == kEffectSp)) AddToGauge(effectId == kEffectHp ? kVarHp : kVarSp, value);
    std::uint32_t colour = 0;
    // An effect without a colour shows no number, yet its effect is still played below.
    if (NumberColour(effectId, &colour)) ShowNumber(actor, value, colour);
    // An id beyond the signed range is no effect id (it would turn negative).
    if (effectId <= 0x7FFFFFFFu) Effect(actor, static_cast<int>(effectId));
}

// Form 0 has no byte 24, while form 1 carries the flag that silences the chat line. The rest of
// the layout is shared.
void CGameMode::OnSkillCastBegin0(const char* packet) { OnSkillCastBegin(packet, 0); }
void CGameMode::OnSkillCastBegin1(const char* packet) { OnSkillCastBegin(packet, 1); }

// 0x013e: [2] caster [6] target (0: a cell) [10] i16 cell x [12] i16 cell y [14] u16 skill
// [16] u32 element [20] u32 cast time ms; 0x07fb adds [24] u8 (non-zero: no chat line)
void CGameMode::OnSkillCastBegin(const char* packet, int form) {
    const std::uint32_t sourceId = U32At(packet, 2), targetId = U32At(packet, 6);
    const int cellX = I16At(packet, 10), cellY = I16At(packet, 12);
    const int skill = U16At(packet, 14);
    const std::uint32_t element = U32At(packet, 16), castTime = U32At(packet, 20);
    CGameActor* source = FindNoticeActor(sourceId);
    // An unknown caster ends the whole handling, chat line included. An unknown target does not:
    // the later steps test it for null.
    if (!source) return;
    CGameActor* target = FindNoticeActor(targetId);

    // The form is tested first so that byte 24 is not read from the shorter packet, which ends
    // before it.
    if (form == 0 || U8At(packet, 24) == 0) {
        const bool own = sourceId == static_cast<std::uint32_t>(g_session.m_userActorId);
        // The party is asked only when the caster is not the user, so own and party are never both
        // true and the user's casts keep their own line kind.
        const bool party = !own && g_session.IsPartyMember(static_cast<int>(sourceId), true);
        if (own || party) {
            std::string line;
            // The line is built in order: the caster for a party member, the target if its actor
            // was found, then the skill. The user's own cast on a cell thus has the skill part
            // alone.
            if (party) line += FillFormat(GetMsgString(kMsgCasterIs), {NameOr(*this, sourceId)});
            if (target) line += FillFormat(GetMsgString(kMsgAimedAt), {NameOr(*this, targetId)});
            line += FillFormat(GetMsgString(kMsgUsesSkill), {GetSkillNameFromScript(skill)});
            if (!line.empty()) ChatLine(line.c_str(), kCastLineColour, own ? kKindOwnCast : kKindPartyCast);
        }
    }
    // An instant cast stops here: its chat line is out, but there is no casting state, gauge,
    // marker, lock-on or motion to show.
    if (castTime == 0) return;

    // Start values for the lookup below, which also takes the element and the caster's job.
    int castEffect = 16, castState = 8;
    g_session.GetSkillCastEffect(skill, castEffect, castState, static_cast<int>(element), source->GetJob());
    // Milliseconds become steps of 16 ms, rounded down: 1000 ms gives 62. The held effects take
    // these steps, while the gauge takes plain milliseconds.
    const std::intptr_t castFrames = static_cast<std::intptr_t>(castTime / 16);
    // For these two skills the caster's motion is frozen until the cast ends, in place of the
    // effect, gauge, mode message and monster action of the other branch. The end time is on the
    // NowMs clock.
    if (skill == 62 || skill == 57) {
        source->SetState(castState);
        source->m_motionFrozen = 1;
        source->m_freezeEndTime = NowMs() + castTime;
    } else {
        source->SetState(castState);
        source->SendMsg(nullptr, AM_HOLD_EFFECT, castEffect, castFrames, 0);
        source->SendMsg(nullptr, AM_SHOW_GAUGE, static_cast<std::intptr_t>(castTime), 0, 0);
        switch (skill) {
        case 2032: Effect(source, 768); break;
        case 2206: Effect(source, 803); break;
        case 2464:
            Sound("_heal_effect.wav");
            EffectAimed(source, 216, source->m_pos);
            break;
        case 2304:
            // Effect can yield no object, so the preset is sent only when there is one.
            if (CSceneObject* effect = Effect(source, 824)) effect->SendMsg(nullptr, AM_EFFECT_PRESET, 0xFFFF, 824, 0);
            break;
        default: break;
        }
        if (!CGameActor::IsMonsterActor(source)) {
            // Skills 334 and 335 hand the target's id along with the message; other skills send 0.
            const std::intptr_t value = skill == 334 || skill == 335 ? static_cast<std::intptr_t>(targetId) : 0;
            // The message carries the caster as a raw pointer, not as an id.
            SendMsg(MM_ID_86, skill, reinterpret_cast<std::intptr_t>(source), value);
        } else if (MonsterAction(source, skill, true) != -1 && skill == 193) {
            // MonsterAction stands first in the condition because it must run for any skill of a
            // monster; only the delay is limited to 193. The division is whole: 1000 ms gives 3,
            // and anything below 300 ms gives 0.
            source->SetMotionDelay(static_cast<float>(castTime / 300));
        }
    }

    // Target 0 means a cast on a cell. A target id that is not 0 but has no actor enters neither
    // branch, so the caster does not turn.
    if (targetId == 0) {
        float wx = 0.0f, wz = 0.0f;
        CellToWorld(cellX, cellY, &wx, &wz);
        source->FaceTo(wx, wz);
        // The marker gets its caster, cell, end time and skill before it is handed to the world.
        auto* marker = new CGroundTargetMarker;
        marker->SendMsg(nullptr, AM_SET_KIND, static_cast<std::intptr_t>(sourceId), 0, 0);
        marker->SendMsg(nullptr, AM_SET_TARGET_POS, cellX, cellY, 0);
        marker->SendMsg(nullptr, AM_MARKER_VALUE, static_cast<std::intptr_t>(NowMs() + castTime), 0, 0);
        marker->SendMsg(nullptr, AM_MARKER_CELLS, skill, 0, 0);
        AddWorldObject(marker);
        // With no world nothing takes the marker over, so it is freed here.
        if (!m_world) delete marker;
    } else if (target && target != source) {
        // A mercenary target hit by a listed skill does not become the caster's attack target,
        // unless the map is a PvP or free-attack one. The turn and the lock-on effect follow in
        // either case.
        const bool mercenary = IsMercenaryJob(target->GetJob()) || target->m_objectType == 9;
        const bool fightMap = m_world && (m_world->m_isPvpMap != 0 || m_world->m_isFreeAttackMap != 0);
        if (!(mercenary && IsListedTargetSkill(skill) && !fightMap))
            source->SendMsg(nullptr, AM_SET_ATTACK_TARGET, static_cast<std::intptr_t>(targetId), 0, 0);
        source->FaceTo(target->m_pos.x, target->m_pos.z);
        target->SendMsg(nullptr, AM_HOLD_EFFECT2, kLockOnEffect, castFrames, 0);
        if (skill == 490) EffectAimed(source, 539, target->m_pos);
        if (skill == 2259) EffectAimed(source, 787, target->m_pos);
    }

    // These motions come after the caster has turned, and run for casts on a cell, on a target or
    // on oneself alike.
    switch (skill) {
    case 401:
        source->PlayMotionRange(96, 0, 0, 96, 0, 0, 0, 0);
        Effect(source, 402);
        break;
    case 261:
    case 1015: source->PlayMotionRange(96, 0, 0, 96, 0, 0, 0, 0); break;
    // This one also passes the cast time plus 1000, so 2000 gives 3000, where the others pass 0.
    case 268: source->PlayMotionRange(96, 0, 0, 96, 0, 1, castTime + 1000, 0); break;
    default: break;
    }
}
