// What the combat handlers share: the acting actor of a notice, effects
// launched on an actor with their follow-up messages, the sounds and the
// screen quake, and a monster's skill action.
#pragma once
#include <cstdint>

#include "engine/math/Vector.h"

class CGameActor;
class CGameMode;
class CSceneObject;

namespace combat {

// Hears each sound and quake of the combat handlers before it plays; null: none.
using CombatEventSink = void (*)(const char* event);
void SetCombatEventSink(CombatEventSink sink);

// Effect id on the actor at a zero offset; null when the actor is absent or no effect is made.
CSceneObject* Effect(CGameActor* on, int effectId);
// The same, then AM_SET_TARGET_POS to the new effect with the point.
CSceneObject* EffectAimed(CGameActor* on, int effectId, const C3dVector& at);
// The same with a vector whose second component is the actor id as a float.
CSceneObject* EffectGivenId(CGameActor* on, int effectId, std::uint32_t id);
// AM_END_EFFECT once; the all form repeats it while the actor carries the id.
void EndEffect(CGameActor* on, int effectId);
void EndAllEffects(CGameActor* on, int effectId);

// A wave at the offset from the listener, with the fixed range values of the handlers.
void Sound(const char* fileName, float x = 0.0f, float y = 0.0f, float z = 0.0f);
void Shake(CGameMode& mode);

// The monster's skill action from the monster action table: -1 when none,
// and an entry without a valid action (0 or less) counts as none. With
// apply the actor plays it.
int MonsterAction(CGameActor* source, int skillId, bool apply);

// The world point of a cell's centre at the ground height there.
C3dVector CellPosition(const CGameMode& mode, int x, int y);
// An effect standing at the point for the frames (an anchor of the world).
void Anchor(int effectId, int frames, const C3dVector& at);

}  // namespace combat
