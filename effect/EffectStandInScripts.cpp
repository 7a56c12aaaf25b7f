// The stand-ins of the scripts the dispatcher calls and no module builds yet: each records its
// call (effect/EffectStandIn.h). A module that builds a script takes its line out of here.
#include <cstdint>

#include "effect/Effect.h"
#include "effect/EffectStandIn.h"

void CEffect::Script6() { StandIn(this, "Script6"); }
void CEffect::Script7() { StandIn(this, "Script7"); }
void CEffect::Script8() { StandIn(this, "Script8"); }
void CEffect::Script9() { StandIn(this, "Script9"); }
bool CEffect::Script10() { StandIn(this, "Script10"); return true; }
void CEffect::Script11() { StandIn(this, "Script11"); }
bool CEffect::Script13() { StandIn(this, "Script13"); return true; }
void CEffect::Script14() { StandIn(this, "Script14"); }
void CEffect::Script15(int type) { StandIn(this, "Script15", type); }
void CEffect::Script16() { StandIn(this, "Script16"); }
void CEffect::Script17() { StandIn(this, "Script17"); }
void CEffect::Script18() { StandIn(this, "Script18"); }
void CEffect::Script21() { StandIn(this, "Script21"); }
void CEffect::Script22() { StandIn(this, "Script22"); }
void CEffect::Script24() { StandIn(this, "Script24"); }
void CEffect::Script26() { StandIn(this, "Script26"); }
void CEffect::Script27(int type) { StandIn(this, "Script27", type); }
void CEffect::Script28() { StandIn(this, "Script28"); }
void CEffect::Script31() { StandIn(this, "Script31"); }
void CEffect::Script32() { StandIn(this, "Script32"); }
void CEffect::Script33() { StandIn(this, "Script33"); }
void CEffect::Script34() { StandIn(this, "Script34"); }
void CEffect::Script35() { StandIn(this, "Script35"); }
void CEffect::Script36() { StandIn(this, "Script36"); }
void CEffect::Script37() { StandIn(this, "Script37"); }
void CEffect::Script38() { StandIn(this, "Script38"); }
void CEffect::Script39() { StandIn(this, "Script39"); }
void CEffect::Script42() { StandIn(this, "Script42"); }
void CEffect::Script43() { StandIn(this, "Script43"); }
void CEffect::Script44() { StandIn(this, "Script44"); }
void CEffect::Script45() { StandIn(this, "Script45"); }
void CEffect::Script46() { StandIn(this, "Script46"); }
void CEffect::Script47() { StandIn(this, "Script47"); }
void CEffect::Script48() { StandIn(this, "Script48"); }
void CEffect::Script50() { StandIn(this, "Script50"); }
void CEffect::Script51() { StandIn(this, "Script51"); }
void CEffect::Script60() { StandIn(this, "Script60"); }
void CEffect::Script61() { StandIn(this, "Script61"); }
void CEffect::Script62() { StandIn(this, "Script62"); }
void CEffect::Script71() { StandIn(this, "Script71"); }
void CEffect::Script72() { StandIn(this, "Script72"); }
void CEffect::Script73() { StandIn(this, "Script73"); }
void CEffect::Script74() { StandIn(this, "Script74"); }
void CEffect::Script79(int type) { StandIn(this, "Script79", type); }
void CEffect::Script80() { StandIn(this, "Script80"); }
void CEffect::Script82() { StandIn(this, "Script82"); }
void CEffect::Script162() { StandIn(this, "Script162"); }
void CEffect::Script165() { StandIn(this, "Script165"); }
void CEffect::Script222(const char* texture) { StandIn(this, "Script222", texture); }
void CEffect::Script223(const char* texture, int type) { StandIn(this, "Script223", texture, type); }
void CEffect::Script224() { StandIn(this, "Script224"); }
void CEffect::Script226(int mode, int type) { StandIn(this, "Script226", mode, type); }
void CEffect::Script226B(int type) { StandIn(this, "Script226B", type); }
void CEffect::Script227(int type) { StandIn(this, "Script227", type); }
void CEffect::Script228(int type) { StandIn(this, "Script228", type); }
void CEffect::Script229(int type) { StandIn(this, "Script229", type); }
void CEffect::Script231(const char* texture, int type) { StandIn(this, "Script231", texture, type); }
void CEffect::Script232(int type) { StandIn(this, "Script232", type); }
void CEffect::Script239(const char* texture, int type, const C3dVector* at, int mode) {
    StandIn(this, "Script239", texture, type, at, mode);
}
void CEffect::Script242(const char* texture, int type) { StandIn(this, "Script242", texture, type); }
void CEffect::Script244() { StandIn(this, "Script244"); }
bool CEffect::Script246() { StandIn(this, "Script246"); return true; }
void CEffect::Script248(const char* texture, int type) { StandIn(this, "Script248", texture, type); }
void CEffect::Script249(const char* texture) { StandIn(this, "Script249", texture); }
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
void CEffect::Script297() { StandIn(this, "Script297"); }
void CEffect::Script298(const char* texture, int type) { StandIn(this, "Script298", texture, type); }
void CEffect::Script318(const char* texture, int type) { StandIn(this, "Script318", texture, type); }
void CEffect::Script326(const char* texture, int type) { StandIn(this, "Script326", texture, type); }
void CEffect::Script334(int type) { StandIn(this, "Script334", type); }
void CEffect::Script346(const char* texture, int start, int mode) { StandIn(this, "Script346", texture, start, mode); }
void CEffect::Script348(const char* texture, int type) { StandIn(this, "Script348", texture, type); }
void CEffect::Script348B(const char* texture) { StandIn(this, "Script348B", texture); }
void CEffect::Script366(const char* texture, int index, int type) { StandIn(this, "Script366", texture, index, type); }
void CEffect::Script374(const char* texture, int type) { StandIn(this, "Script374", texture, type); }
void CEffect::Script384() { StandIn(this, "Script384"); }
void CEffect::Script388() { StandIn(this, "Script388"); }
void CEffect::Script389(int type) { StandIn(this, "Script389", type); }
void CEffect::Script393() { StandIn(this, "Script393"); }
void CEffect::Script395() { StandIn(this, "Script395"); }
void CEffect::Script408(const char* texture, int start, int mode) { StandIn(this, "Script408", texture, start, mode); }
void CEffect::Script409(int type) { StandIn(this, "Script409", type); }
void CEffect::Script410(const char* texture, int type) { StandIn(this, "Script410", texture, type); }
void CEffect::Script411(const char* texture, int type) { StandIn(this, "Script411", texture, type); }
void CEffect::Script411B(const char* texture, int angle) { StandIn(this, "Script411B", texture, angle); }
void CEffect::Script412() { StandIn(this, "Script412"); }
void CEffect::Script416(const char* texture) { StandIn(this, "Script416", texture); }
void CEffect::Script436(const char* texture) { StandIn(this, "Script436", texture); }
void CEffect::Script437(const char* texture) { StandIn(this, "Script437", texture); }
void CEffect::Script438(const char* texture) { StandIn(this, "Script438", texture); }
void CEffect::Script439(int type) { StandIn(this, "Script439", type); }
void CEffect::Script444(int type) { StandIn(this, "Script444", type); }
void CEffect::Script453(int type) { StandIn(this, "Script453", type); }
void CEffect::Script487(const char* texture) { StandIn(this, "Script487", texture); }
void CEffect::Script300(int delay) { StandIn(this, "Script300", delay); }
void CEffect::Script301() { StandIn(this, "Script301"); }
void CEffect::Script302() { StandIn(this, "Script302"); }
void CEffect::Script303(int type) { StandIn(this, "Script303", type); }
void CEffect::Script304(const char* texture, int type) { StandIn(this, "Script304", texture, type); }
void CEffect::Script307(const char* texture, int type) { StandIn(this, "Script307", texture, type); }
void CEffect::Script309() { StandIn(this, "Script309"); }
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
void CEffect::Script337(int angle) { StandIn(this, "Script337", angle); }
void CEffect::Script339(const char* texture) { StandIn(this, "Script339", texture); }
void CEffect::Script340(const char* texture) { StandIn(this, "Script340", texture); }
void CEffect::Script342(const char* texture) { StandIn(this, "Script342", texture); }
void CEffect::Script343(const char* texture, float x, float z) { StandIn(this, "Script343", texture, x, z); }
void CEffect::Script344() { StandIn(this, "Script344"); }
void CEffect::Script345(const char* texture) { StandIn(this, "Script345", texture); }
void CEffect::Script347(const char* texture) { StandIn(this, "Script347", texture); }
void CEffect::Script349(const char* texture, int a, int b, int c) { StandIn(this, "Script349", texture, a, b, c); }
void CEffect::Script349B(int a, int b) { StandIn(this, "Script349B", a, b); }
void CEffect::Script361(int type) { StandIn(this, "Script361", type); }
void CEffect::Script363(int type) { StandIn(this, "Script363", type); }
void CEffect::Script365(const char* texture, int type) { StandIn(this, "Script365", texture, type); }
void CEffect::SparkleBurst(const char* texture, int type) { StandIn(this, "SparkleBurst", texture, type); }
void CEffect::AddCylinderRing(int baseAlpha, const char* texture, std::int8_t type) {
    StandIn(this, "AddCylinderRing", baseAlpha, texture, int{type});
}
