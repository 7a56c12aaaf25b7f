// The stand-ins of the scripts the dispatcher calls and no module builds yet: each records its
// call (effect/EffectStandIn.h). A module that builds a script takes its line out of here.
#include <cstdint>

#include "effect/Effect.h"
#include "effect/EffectStandIn.h"

