// The lasting effects of actors' effect-state bits, and the small packets that
// launch effects on actors, keep counted effects, hold two actors, aim the
// cursor at a target, end the slot machine and name the skill shout.
#include <cstdint>
#include <cstring>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

constexpr std::uint32_t kHideBits = 0x2 | 0x4;  // hidden or cloaked
constexpr std::uint32_t kAuraSuppressBit = 0x40;
constexpr int kEffect166 = 166, kPresetAll = 0xffff;
constexpr int kSlotMachineResult = 80;
constexpr int kFreeze = -1;  // the step of bit 5: frozen and darkened

bool Bit(std::uint32_t word, int bit) { return (word >> bit) & 1u; }
bool IsHidden(const CGameActor& actor) { return (actor.m_option & kHideBits) != 0; }

void LaunchIfAbsent(CGameActor& actor, int effect) {
    if (!actor.HasEffect(effect)) actor.LaunchEffect(effect);
}
void EndOnce(CGameActor& actor, int effect) { actor.SendMsg(nullptr, AM_END_EFFECT, effect, 0, 0); }
// The carried effects of the id, counted first: the loop ends even if an actor keeps one.
int CountOf(const CGameActor& actor, int effect) {
    int n = 0;
    for (const CEffectCarrier::CarriedEffect& e : actor.m_effects)
        if (e.effect && e.id == effect) ++n;
    return n;
}
void EndAll(CGameActor& actor, int effect) {
    for (int n = CountOf(actor, effect); n > 0 && actor.HasEffect(effect); --n) EndOnce(actor, effect);
}
// Each carried effect of the id ends, and the follow-up effect is launched once per ended one.
void EndAndFollow(CGameActor& actor, int effect, int followUp) {
    for (int n = CountOf(actor, effect); n > 0 && actor.HasEffect(effect); --n) {
        EndOnce(actor, effect);
        actor.LaunchEffect(followUp);
    }
}
void Darken(CGameActor& actor) {
    actor.m_colorLocked = 1;
    actor.SetColor(-1, 64, 64, 64);
}
void Brighten(CGameActor& actor) {
    actor.m_colorLocked = 0;
    actor.SetColor(-1, 255, 255, 255);
}
void HoldMotion(CGameActor& actor, std::uint32_t duration) { actor.PlayMotionRange(96, 4, 4, 96, 4, 1, duration, 0); }

// The player column after the bit-0 group, in the order it is applied; a second
// effect goes with the first when the first is absent.
struct PlayerStep {
    int bit;
    int effect;
    int second;
};
constexpr PlayerStep kPlayerSteps[] = {
    {3, 203, 0}, {4, 254, 0}, {12, 418, 544}, {13, 419, 0}, {15, 424, 0}, {17, 586, 0}, {16, 655, 0},
    {6, 474, 0}, {8, 382, 0}, {7, 368, 0},    {9, 394, 0},  {10, 396, 0}, {5, kFreeze, 0}, {11, 375, 0},
};
// Bits 0, 1 and 2 give effect 166 with their preset; bit 14 effect 617. The first set one wins.
struct PresetStep {
    int bit;
    int effect;
    int preset;
};
constexpr PresetStep kPlayerFirstSet[] = {{0, kEffect166, 130}, {1, kEffect166, 128}, {2, kEffect166, 169}, {14, 617, 0}};
constexpr int kPlayerHiddenEnds[] = {203, 254, 418, 586};
constexpr int kOtherHiddenEnds[] = {203, 254, 418};

// The other-actors column: a set bit launches the effect when absent; a clear
// one ends every carried one, each followed by the follow-up effect when given.
struct OtherStep {
    int bit;
    int effect;
    int followUp;
};
constexpr OtherStep kOtherSteps[] = {{5, kFreeze, 0}, {1, 420, 540}, {2, 427, 0}, {4, 254, 0}, {16, 655, 656}, {15, 667, 0}};
constexpr int kFreezeJobs[] = {15, 4016, 4038, 4070, 4077};

void Freeze(CGameActor& actor, bool player) {
    bool motion = false;
    if (player)
        for (int job : kFreezeJobs) motion = motion || actor.GetJob() == job;
    if (motion) HoldMotion(actor, 99999999u);
    else actor.m_motionFrozen = 1;
    Darken(actor);
}

void ApplyPlayerColumn(CGameActor& actor, std::uint32_t state) {
    if (IsHidden(actor)) {
        for (int effect : kPlayerHiddenEnds) EndOnce(actor, effect);
        return;
    }
    for (const PresetStep& step : kPlayerFirstSet) {
        if (!Bit(state, step.bit)) continue;
        if (!actor.HasEffect(step.effect))
            if (CSceneObject* effect = actor.LaunchEffect(step.effect))
                if (step.preset) effect->SendMsg(&actor, AM_EFFECT_PRESET, kPresetAll, step.preset, 0);
        break;
    }
    for (const PlayerStep& step : kPlayerSteps) {
        if (!Bit(state, step.bit)) continue;
        if (step.effect == kFreeze) {
            Freeze(actor, true);
        } else if (!actor.HasEffect(step.effect)) {
            actor.LaunchEffect(step.effect);
            if (step.second) actor.LaunchEffect(step.second);
        }
    }
}

void ApplyOtherColumn(CGameActor& actor, std::uint32_t state) {
    if (IsHidden(actor)) {
        for (int effect : kOtherHiddenEnds) EndOnce(actor, effect);
        return;
    }
    for (const OtherStep& step : kOtherSteps) {
        const bool set = Bit(state, step.bit);
        if (step.effect == kFreeze) {
            if (set) Freeze(actor, false);
        } else if (set) {
            LaunchIfAbsent(actor, step.effect);
        } else if (step.followUp) {
            EndAndFollow(actor, step.effect, step.followUp);
        } else {
            EndAll(actor, step.effect);
        }
    }
}

// The counted effect of the actor's job.
int CountedEffectOf(const CGameActor& actor) {
    const int job = actor.GetJob();
    return job == 4038 ? 504 : job == 24 ? 629 : 228;
}
// The effect with its count as the first component of its target position.
void LaunchCounted(CGameActor& actor, int effectId, int count) {
    if (CSceneObject* effect = actor.LaunchEffect(effectId)) {
        C3dVector value{};
        value.x = static_cast<float>(count);
        effect->SendMsg(&actor, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&value), 0, 0);
    }
}

// Kinds 0-9 of 0x019b (kind 4 none).
constexpr int kEffectByKind[] = {371, 158, 155, 154, 0, 305, 306, 338, 337, 582};

}  // namespace

void CGameMode::ApplyEffectState(std::uint32_t id, std::uint32_t option, int level, std::uint32_t effectState) {
    CGameActor* actor = m_world ? m_world->FindActor(id) : nullptr;
    if (!actor) return;
    const int job = actor->GetJob();
    const int maxLevel = CSession::IsNewestJob(job) ? 150 : 99;
    if (level == maxLevel && !(option & kAuraSuppressBit)) actor->SendMsg(nullptr, AM_AURA, 0, 0, 0);
    if (CGameActor::IsPlayerJob(job)) ApplyPlayerColumn(*actor, effectState);
    else ApplyOtherColumn(*actor, effectState);
}

// [2..5] actor id  [6..9] option word  [10..13] level  [14..17] effect-state word
void CGameMode::OnEffectStateChange(const char* packet) {
    ApplyEffectState(U32At(packet, 2), U32At(packet, 6), I32At(packet, 10), U32At(packet, 14));
}

// [2..5] actor id  [6..9] kind
void CGameMode::OnActorEffectByKind(const char* packet) {
    CGameActor* actor = m_world ? m_world->FindActor(U32At(packet, 2)) : nullptr;
    const std::uint32_t kind = U32At(packet, 6);
    if (!actor || kind >= std::size(kEffectByKind) || !kEffectByKind[kind]) return;
    actor->LaunchEffect(kEffectByKind[kind]);
}

// [2..5] actor id  [6..9] effect id
void CGameMode::OnActorEffect(const char* packet) {
    if (CGameActor* actor = FindNoticeActor(U32At(packet, 2))) actor->LaunchEffect(I32At(packet, 6));
}

// [2..5] actor id
void CGameMode::OnActorEffect347(const char* packet) {
    if (!g_session.isEffectOn) return;
    const std::uint32_t id = U32At(packet, 2);
    if (CGameActor* actor = FindNoticeActor(id))
        if (id != 0) actor->LaunchEffect(347);
}

// [2..5] actor id  [6..7] count
void CGameMode::OnCountedEffect(const char* packet) {
    if (!g_session.isEffectOn) return;
    const std::uint32_t id = U32At(packet, 2);
    CGameActor* actor = FindNoticeActor(id);
    if (!actor) return;
    const int effect = CountedEffectOf(*actor);
    EndOnce(*actor, effect);
    if (id == 0) return;
    if (IsHidden(*actor)) EndOnce(*actor, effect);
    else LaunchCounted(*actor, effect, I16At(packet, 6));
}

// [2..5] actor id  [6..7] count
void CGameMode::OnCountedEffectKeep(const char* packet) {
    if (!g_session.isEffectOn) return;
    const std::uint32_t id = U32At(packet, 2);
    CGameActor* actor = FindNoticeActor(id);
    if (!actor) return;
    const int effect = CountedEffectOf(*actor);
    if (IsHidden(*actor)) EndOnce(*actor, effect);
    else if (!actor->HasEffect(effect) && id != 0) LaunchCounted(*actor, effect, I16At(packet, 6));
}

// [2..5] actor id  [6..7] count  [8..9] keep flag
void CGameMode::OnCountedEffect228(const char* packet) {
    constexpr int kEffect = 228;
    if (!g_session.isEffectOn) return;
    const std::uint32_t id = U32At(packet, 2);
    CGameActor* actor = FindNoticeActor(id);
    if (!actor) return;
    EndOnce(*actor, kEffect);
    if (id == 0) return;
    if (IsHidden(*actor)) EndOnce(*actor, kEffect);
    else if (I16At(packet, 8) == 0 || !actor->HasEffect(kEffect)) LaunchCounted(*actor, kEffect, I16At(packet, 6));
}

// [2..5] source id  [6..9] target id  [10..13] flag (non-zero hold, 0 release)
void CGameMode::OnActorPairHold(const char* packet) {
    CGameActor* source = FindNoticeActor(U32At(packet, 2));
    CGameActor* target = FindNoticeActor(U32At(packet, 6));
    if (U32At(packet, 10) != 0) {
        if (!source || !target) return;
        HoldMotion(*source, 99999999u);
        Darken(*source);
        target->m_motionFrozen = 1;
        Darken(*target);
        return;
    }
    if (source) {
        HoldMotion(*source, 1);
        Brighten(*source);
    }
    if (target) {
        target->m_motionFrozen = 0;
        Brighten(*target);
    }
}

namespace {

// Targeting mode 2 with a pseudo-skill at level 5: the user's next pick sends its request.
void AimPseudoSkill(CGameMode& mode, int skillId) {
    mode.m_skillTargetMode = 2;
    mode.m_skillTargetId = skillId;
    mode.m_skillTargetLevel = 5;
    mode.m_skillTargetRange = 0;
}

}  // namespace

void CGameMode::OnTargetModeCapture(const char*) { AimPseudoSkill(*this, 10000); }
void CGameMode::OnTargetModePropose(const char*) { AimPseudoSkill(*this, 20000); }
void CGameMode::OnTargetModeAdopt(const char*) { AimPseudoSkill(*this, 20001); }

// [2] result (non-zero a win)
void CGameMode::OnSlotMachineResult(const char* packet) {
    if (UIWindow* slots = windowMgr.GetWindow(WID_SLOTMACHINE))
        slots->SendMsg(nullptr, kSlotMachineResult, 1, U8At(packet, 2) ? 7 : 3, 0);
}

// [2..25] name, NUL-padded
void CGameMode::OnShoutName(const char* packet) { m_skillShoutText.assign(packet + 2, strnlen(packet + 2, 24)); }
