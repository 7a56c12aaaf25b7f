// The stand-ins of the scripts only the ids above 490 call and no module builds yet: each records its
// call (effect/EffectStandIn.h). A module that builds a script takes its line out of here.
#include "effect/Effect.h"
#include "effect/EffectStandIn.h"

void CEffect::Script520(const char* texture) { StandIn(this, "Script520", texture); }
void CEffect::Script557(int type, int a, int b) { StandIn(this, "Script557", type, a, b); }
void CEffect::Script573(int type) { StandIn(this, "Script573", type); }
void CEffect::Script590(int angle) { StandIn(this, "Script590", angle); }
void CEffect::Script601() { StandIn(this, "Script601"); }
void CEffect::Script622() { StandIn(this, "Script622"); }
void CEffect::Script703(const char* texture, int type) { StandIn(this, "Script703", texture, type); }
void CEffect::Script732() { StandIn(this, "Script732"); }
void CEffect::Script751() { StandIn(this, "Script751"); }
