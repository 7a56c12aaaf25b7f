// The stand-ins of the scripts only the ids above 490 call and no module builds yet: each records its
// call (effect/EffectStandIn.h). A module that builds a script takes its line out of here.
#include "effect/Effect.h"
#include "effect/EffectStandIn.h"

void CEffect::Script513() { StandIn(this, "Script513"); }
void CEffect::Script514(const char* texture) { StandIn(this, "Script514", texture); }
void CEffect::Script517(const char* texture) { StandIn(this, "Script517", texture); }
void CEffect::Script520(const char* texture) { StandIn(this, "Script520", texture); }
void CEffect::Script522() { StandIn(this, "Script522"); }
void CEffect::Script543(int type) { StandIn(this, "Script543", type); }
void CEffect::Script551(int type) { StandIn(this, "Script551", type); }
void CEffect::Script552(const char* texture) { StandIn(this, "Script552", texture); }
void CEffect::Script556(int type) { StandIn(this, "Script556", type); }
void CEffect::Script557(int type, int a, int b) { StandIn(this, "Script557", type, a, b); }
void CEffect::Script561(int type) { StandIn(this, "Script561", type); }
void CEffect::Script570(int type) { StandIn(this, "Script570", type); }
void CEffect::Script573(int type) { StandIn(this, "Script573", type); }
void CEffect::Script590(int angle) { StandIn(this, "Script590", angle); }
void CEffect::Script601() { StandIn(this, "Script601"); }
void CEffect::Script617() { StandIn(this, "Script617"); }
void CEffect::Script622() { StandIn(this, "Script622"); }
void CEffect::Script665() { StandIn(this, "Script665"); }
void CEffect::Script689(int type) { StandIn(this, "Script689", type); }
void CEffect::Script703(const char* texture, int type) { StandIn(this, "Script703", texture, type); }
void CEffect::Script718(const char* texture, int type) { StandIn(this, "Script718", texture, type); }
void CEffect::Script732() { StandIn(this, "Script732"); }
void CEffect::Script751() { StandIn(this, "Script751"); }
void CEffect::Script752() { StandIn(this, "Script752"); }
void CEffect::Script754() { StandIn(this, "Script754"); }
bool CEffect::Script754B(const char* texture, int flag) { StandIn(this, "Script754B", texture, flag); return true; }
void CEffect::Script757(const char* texture, int type) { StandIn(this, "Script757", texture, type); }
void CEffect::Script758(const char* texture, int type) { StandIn(this, "Script758", texture, type); }
void CEffect::Script787(int type) { StandIn(this, "Script787", type); }
void CEffect::Script796(const char* texture, int type) { StandIn(this, "Script796", texture, type); }
void CEffect::Script806() { StandIn(this, "Script806"); }
void CEffect::Script809() { StandIn(this, "Script809"); }
void CEffect::Script811(const char* texture, int type) { StandIn(this, "Script811", texture, type); }
void CEffect::Script813(int type) { StandIn(this, "Script813", type); }
void CEffect::Script821(int type) { StandIn(this, "Script821", type); }
void CEffect::Script822(int type) { StandIn(this, "Script822", type); }
void CEffect::Script827(const char* texture, int type, int angle) { StandIn(this, "Script827", texture, type, angle); }
void CEffect::Script831(int alpha, const char* texture, int type) { StandIn(this, "Script831", alpha, texture, type); }
void CEffect::Script833(int type) { StandIn(this, "Script833", type); }
void CEffect::Script836(int type, const char* texture) { StandIn(this, "Script836", type, texture); }
void CEffect::Script839(const char* first, const char* last) { StandIn(this, "Script839", first, last); }
void CEffect::Script846(int a, int b) { StandIn(this, "Script846", a, b); }
void CEffect::Script849(const char* texture, int type) { StandIn(this, "Script849", texture, type); }
void CEffect::Script851(int type) { StandIn(this, "Script851", type); }
void CEffect::Script853(int type) { StandIn(this, "Script853", type); }
void CEffect::Script854(int type, const char* texture) { StandIn(this, "Script854", type, texture); }
void CEffect::Script854B(const char* texture, int type) { StandIn(this, "Script854B", texture, type); }
void CEffect::Script856(const char* texture, int type) { StandIn(this, "Script856", texture, type); }
void CEffect::Script857(const char* texture, int type) { StandIn(this, "Script857", texture, type); }
void CEffect::Script880(int alpha, const char* texture, int type) { StandIn(this, "Script880", alpha, texture, type); }
void CEffect::Script933(int type) { StandIn(this, "Script933", type); }
void CEffect::Script935() { StandIn(this, "Script935"); }
void CEffect::Script939(const char* texture, int type) { StandIn(this, "Script939", texture, type); }
