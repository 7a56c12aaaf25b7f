// The dispatch rows of the handlers of action failures, actor status and map rules, effect states and state icons.
#include "game/GameMode.h"
#include "zone/handlers/HandlerSupport.h"

namespace {

using M = CGameMode;

const ZoneHandlerRow kEffectsRows[] = {
    // action failures, skill-use texts and resurrection
    {0x0110, &M::OnSkillUseFailed, 10},
    {0x07e6, &M::OnSkillMsgText, 8},
    {0x0215, &M::OnBuffNotice, 6},
    {0x0216, &M::OnAdoptionFailed, 6},
    {0x011e, &M::OnWarpPointResult, 3},
    {0x0139, &M::OnAttackFailureForDistance, 16},
    {0x013a, &M::OnAttackRange, 4},
    {0x013b, &M::OnActionFailure, 4},
    {0x013c, &M::OnArrowEquipped, 4},
    {0x0148, &M::OnResurrection, 8},
    {0x0189, &M::OnPlaceRefused, 4},
    {0x018b, &M::OnQuitResult, 4},
    // actor status, skill units and map rules
    {0x0119, &M::OnStatusChange, 13},
    {0x0229, &M::OnStatusChange2, 15},
    {0x01b0, &M::OnActorJobChange, 11},
    {0x01b4, &M::OnGuildEmblemOfActor, 12},
    {0x01ab, &M::OnActorMarkValue, 12},
    {0x01b9, &M::OnHeldEffectsEnd, 6},
    {0x081d, &M::OnGaugeTargetInfo, 22},
    {0x081e, &M::OnGaugeTargetParam, 8},
    {0x019a, &M::OnPkRankChange, 14},
    {0x011f, &M::OnSkillUnitEntry, 16},
    {0x0120, &M::OnSkillUnitGone, 6},
    {0x01ac, &M::OnTrapRevealed, 6},
    {0x0191, &M::OnSkillUnitText, 86},
    {0x0192, &M::OnCellTypeChange, 24},
    {0x0199, &M::OnMapProperty, 4},
    {0x01d6, &M::OnMapType, 4},
    {0x02e7, &M::OnMapInfoLine, 6},
    {0x01b1, &M::OnScreenTimer, 7},
    // effect states and small actor-effect packets
    {0x028a, &M::OnEffectStateChange, 18},
    {0x019b, &M::OnActorEffectByKind, 10},
    {0x01f3, &M::OnActorEffect, 10},
    {0x01ea, &M::OnActorEffect347, 6},
    {0x01d0, &M::OnCountedEffect, 8},
    {0x01e1, &M::OnCountedEffectKeep, 8},
    {0x0440, &M::OnCountedEffect228, 10},
    {0x01d1, &M::OnActorPairHold, 14},
    {0x019e, &M::OnTargetModeCapture, 2},
    {0x01e4, &M::OnTargetModePropose, 2},
    {0x01f8, &M::OnTargetModeAdopt, 2},
    {0x01a0, &M::OnSlotMachineResult, 3},
    {0x01e6, &M::OnShoutName, 26},
    // state icons and state notices
    {0x0196, &M::OnStateIcon, 9},
    {0x043f, &M::OnStateIconTimed, 25},
};

}  // namespace

const ZoneRowGroup g_zoneRowsEffects = zone::GroupOf(kEffectsRows);
