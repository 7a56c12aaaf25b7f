// The stand-ins of the scripts the dispatcher calls and no module builds yet: each records its
// call (effect/EffectStandIn.h). A module that builds a script takes its line out of here.
#include <cstdint>

#include "effect/Effect.h"
#include "effect/EffectStandIn.h"

void CEffect::Script222(const char* texture) { StandIn(this, "Script222", texture); }
void CEffect::Script223(const char* texture, int type) { StandIn(this, "Script223", texture, type); }
void CEffect::Script224() { StandIn(this, "Script224"); }
void CEffect::Script226(int mode, int type) { StandIn(this, "Script226", mode, type); }
void CEffect::Script226B(int type) { StandIn(this, "Script226B", type); }
void CEffect::Script227(int type) { StandIn(this, "Script227", type); }
void CEffect::Script228(int type) { StandIn(this, "Script228", type); }
void CEffect::Script239(const char* texture, int type, const C3dVector* at, int mode) {
    StandIn(this, "Script239", texture, type, at, mode);
}
void CEffect::Script242(const char* texture, int type) { StandIn(this, "Script242", texture, type); }
void CEffect::Script244() { StandIn(this, "Script244"); }
void CEffect::Script253(const char* texture, int type) { StandIn(this, "Script253", texture, type); }
void CEffect::Script261(const char* texture, int type) { StandIn(this, "Script261", texture, type); }
void CEffect::Script262(const char* texture, int type) { StandIn(this, "Script262", texture, type); }
void CEffect::Script264() { StandIn(this, "Script264"); }
void CEffect::Script265() { StandIn(this, "Script265"); }
void CEffect::Script267(int type) { StandIn(this, "Script267", type); }
void CEffect::Script274(const char* texture) { StandIn(this, "Script274", texture); }
void CEffect::Script276(const char* texture, int type) { StandIn(this, "Script276", texture, type); }
void CEffect::Script277(const char* texture, int type) { StandIn(this, "Script277", texture, type); }
void CEffect::Script278(const char* texture, int type) { StandIn(this, "Script278", texture, type); }
void CEffect::Script280(const char* texture, int type) { StandIn(this, "Script280", texture, type); }
void CEffect::Script283(const char* texture, int type) { StandIn(this, "Script283", texture, type); }
void CEffect::Script295(int type) { StandIn(this, "Script295", type); }
void CEffect::Script318(const char* texture, int type) { StandIn(this, "Script318", texture, type); }
void CEffect::Script326(const char* texture, int type) { StandIn(this, "Script326", texture, type); }
void CEffect::Script334(int type) { StandIn(this, "Script334", type); }
void CEffect::Script346(const char* texture, int start, int mode) { StandIn(this, "Script346", texture, start, mode); }
void CEffect::Script348(const char* texture, int type) { StandIn(this, "Script348", texture, type); }
void CEffect::Script374(const char* texture, int type) { StandIn(this, "Script374", texture, type); }
void CEffect::Script388() { StandIn(this, "Script388"); }
void CEffect::Script389(int type) { StandIn(this, "Script389", type); }
void CEffect::Script393() { StandIn(this, "Script393"); }
void CEffect::Script408(const char* texture, int start, int mode) { StandIn(this, "Script408", texture, start, mode); }
void CEffect::Script409(int type) { StandIn(this, "Script409", type); }
void CEffect::Script411(const char* texture, int type) { StandIn(this, "Script411", texture, type); }
void CEffect::Script411B(const char* texture, int angle) { StandIn(this, "Script411B", texture, angle); }
void CEffect::Script412() { StandIn(this, "Script412"); }
void CEffect::Script436(const char* texture) { StandIn(this, "Script436", texture); }
void CEffect::Script437(const char* texture) { StandIn(this, "Script437", texture); }
void CEffect::Script438(const char* texture) { StandIn(this, "Script438", texture); }
void CEffect::Script439(int type) { StandIn(this, "Script439", type); }
void CEffect::Script453(int type) { StandIn(this, "Script453", type); }
void CEffect::Script487(const char* texture) { StandIn(this, "Script487", texture); }
void CEffect::Script300(int delay) { StandIn(this, "Script300", delay); }
void CEffect::Script302() { StandIn(this, "Script302"); }
void CEffect::Script303(int type) { StandIn(this, "Script303", type); }
void CEffect::Script304(const char* texture, int type) { StandIn(this, "Script304", texture, type); }
void CEffect::Script310() { StandIn(this, "Script310"); }
void CEffect::Script312(const char* texture, int type) { StandIn(this, "Script312", texture, type); }
void CEffect::Script314(const char* texture) { StandIn(this, "Script314", texture); }
void CEffect::Script315(const char* texture) { StandIn(this, "Script315", texture); }
void CEffect::Script316() { StandIn(this, "Script316"); }
void CEffect::Script317(int type) { StandIn(this, "Script317", type); }
void CEffect::Script321(const char* texture) { StandIn(this, "Script321", texture); }
void CEffect::Script329() { StandIn(this, "Script329"); }
void CEffect::Script335(int type) { StandIn(this, "Script335", type); }
void CEffect::Script336(const char* texture, int type) { StandIn(this, "Script336", texture, type); }
void CEffect::Script339(const char* texture) { StandIn(this, "Script339", texture); }
void CEffect::Script340(const char* texture) { StandIn(this, "Script340", texture); }
void CEffect::Script342(const char* texture) { StandIn(this, "Script342", texture); }
void CEffect::Script343(const char* texture, float x, float z) { StandIn(this, "Script343", texture, x, z); }
void CEffect::Script344() { StandIn(this, "Script344"); }
void CEffect::Script345(const char* texture) { StandIn(this, "Script345", texture); }
void CEffect::Script361(int type) { StandIn(this, "Script361", type); }
void CEffect::Script363(int type) { StandIn(this, "Script363", type); }
void CEffect::AddCylinderRing(int baseAlpha, const char* texture, std::int8_t type) {
    StandIn(this, "AddCylinderRing", baseAlpha, texture, int{type});
}
