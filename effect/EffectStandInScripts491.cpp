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
void CEffect::Script831B(const char* texture, int type) { StandIn(this, "Script831B", texture, type); }
void CEffect::Script861(const char* texture, int type) { StandIn(this, "Script861", texture, type); }
void CEffect::Script883(const char* texture, int type) { StandIn(this, "Script883", texture, type); }
void CEffect::Script884(const char* texture) { StandIn(this, "Script884", texture); }
void CEffect::Script891() { StandIn(this, "Script891"); }
void CEffect::Script892() { StandIn(this, "Script892"); }
void CEffect::Script893(int type) { StandIn(this, "Script893", type); }
void CEffect::Script895(const char* texture, int a, int b) { StandIn(this, "Script895", texture, a, b); }
void CEffect::Script896(const char* texture, int a, int b) { StandIn(this, "Script896", texture, a, b); }
void CEffect::Script897(const char* texture, int a, int b) { StandIn(this, "Script897", texture, a, b); }
void CEffect::Script898(const char* texture, int a, int b) { StandIn(this, "Script898", texture, a, b); }
void CEffect::Script900(const char* texture, int a, int b) { StandIn(this, "Script900", texture, a, b); }
void CEffect::Script901(int type) { StandIn(this, "Script901", type); }
void CEffect::Script911() { StandIn(this, "Script911"); }
void CEffect::Script913() { StandIn(this, "Script913"); }
bool CEffect::Script920() { StandIn(this, "Script920"); return true; }
