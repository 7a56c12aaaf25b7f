/*
 * Answers three questions about an effect from its id alone: its life, whether it steps on passes
 * without logic ticks, and which dispatch block handles it.
 */
#include "effect/EffectLaunchRules.h"

#include <algorithm>
#include <iterator>

#include "session/tables/EffectLifeTable.h"

namespace {

// The ids stepped on every pass, also on passes without logic ticks (their frames count drawn frames).
constexpr int kStepsWithoutTicks[] = {
    25,  37,  49,  51,  52,  53,  147, 152, 200, 201, 202, 203, 228, 254, 312, 313, 320, 325, 328, 362, 397,
    398, 418, 436, 437, 438, 441, 454, 467, 468, 469, 470, 471, 472, 473, 488, 489, 490, 503, 504, 506, 523,
    524, 525, 526, 527, 528, 529, 530, 531, 532, 533, 534, 535, 536, 590, 603, 629, 678, 679, 680, 755, 757,
    788, 789, 790, 826, 833, 837, 850, 861, 865, 867, 871, 873, 875, 877, 881, 911, 920, 932, 940};

constexpr int kBlock300First = 300;
constexpr int kBlock300Last = 373;
constexpr int kBlock491First = 491;

}  // namespace

std::int32_t LaunchLife(int effectId) {
    // Negative ids and ids past the table share the fallback, so the table is never read out of
    // range.
    return effectId >= 0 && effectId < kEffectLifeCount ? EffectLifeOf(effectId) : kUnlistedEffectLife;
}

bool StepsWithoutTicks(int effectId) {
    // The search needs the list in ascending order; an id inserted out of place may not be found.
    return std::binary_search(std::begin(kStepsWithoutTicks), std::end(kStepsWithoutTicks), effectId);
}

EffectBlock DispatchBlockOf(int effectId) {
    if (effectId >= kBlock300First && effectId <= kBlock300Last) return EffectBlock::Block300;
    if (effectId >= kBlock491First) return EffectBlock::Block491;
    // Ids below 300 and from 374 to 490.
    return EffectBlock::Cases;
}
