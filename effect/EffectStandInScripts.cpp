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
void CEffect::Script20(int type) { StandIn(this, "Script20", type); }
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
bool CEffect::Script40() { StandIn(this, "Script40"); return true; }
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
void CEffect::Script81() { StandIn(this, "Script81"); }
void CEffect::Script82() { StandIn(this, "Script82"); }
void CEffect::Script93(int type) { StandIn(this, "Script93", type); }
void CEffect::Script94(int type) { StandIn(this, "Script94", type); }
void CEffect::Script98() { StandIn(this, "Script98"); }
void CEffect::Script99() { StandIn(this, "Script99"); }
void CEffect::Script100() { StandIn(this, "Script100"); }
void CEffect::Script114() { StandIn(this, "Script114"); }
void CEffect::Script115() { StandIn(this, "Script115"); }
void CEffect::Script116() { StandIn(this, "Script116"); }
void CEffect::Script117() { StandIn(this, "Script117"); }
void CEffect::Script118() { StandIn(this, "Script118"); }
void CEffect::Script119(int type) { StandIn(this, "Script119", type); }
void CEffect::Script121() { StandIn(this, "Script121"); }
void CEffect::Script122() { StandIn(this, "Script122"); }
void CEffect::Script123() { StandIn(this, "Script123"); }
void CEffect::Script128() { StandIn(this, "Script128"); }
void CEffect::Script132() { StandIn(this, "Script132"); }
void CEffect::Script137() { StandIn(this, "Script137"); }
void CEffect::Script138(int type) { StandIn(this, "Script138", type); }
void CEffect::Script140() { StandIn(this, "Script140"); }
void CEffect::Script142() { StandIn(this, "Script142"); }
void CEffect::Script159() { StandIn(this, "Script159"); }
void CEffect::Script160() { StandIn(this, "Script160"); }
void CEffect::Script162() { StandIn(this, "Script162"); }
void CEffect::Script163() { StandIn(this, "Script163"); }
void CEffect::Script164() { StandIn(this, "Script164"); }
void CEffect::Script165() { StandIn(this, "Script165"); }
void CEffect::Script166() { StandIn(this, "Script166"); }
void CEffect::Script171() { StandIn(this, "Script171"); }
void CEffect::Script180() { StandIn(this, "Script180"); }
void CEffect::Script196() { StandIn(this, "Script196"); }
void CEffect::Script201(const char* texture, int type) { StandIn(this, "Script201", texture, type); }
void CEffect::Script202(int type) { StandIn(this, "Script202", type); }
void CEffect::Script203(int type, int mode) { StandIn(this, "Script203", type, mode); }
void CEffect::Script212() { StandIn(this, "Script212"); }
void CEffect::Script215() { StandIn(this, "Script215"); }
void CEffect::Script216() { StandIn(this, "Script216"); }
void CEffect::Script217() { StandIn(this, "Script217"); }
void CEffect::Script229(int type) { StandIn(this, "Script229", type); }
void CEffect::Script231(const char* texture, int type) { StandIn(this, "Script231", texture, type); }
void CEffect::Script232(int type) { StandIn(this, "Script232", type); }
bool CEffect::Script246() { StandIn(this, "Script246"); return true; }
void CEffect::Script248(const char* texture, int type) { StandIn(this, "Script248", texture, type); }
void CEffect::Script249(const char* texture) { StandIn(this, "Script249", texture); }
void CEffect::Script297() { StandIn(this, "Script297"); }
void CEffect::Script298(const char* texture, int type) { StandIn(this, "Script298", texture, type); }
void CEffect::Script330(int type) { StandIn(this, "Script330", type); }
void CEffect::Script348B(const char* texture) { StandIn(this, "Script348B", texture); }
void CEffect::Script366(const char* texture, int index, int type) { StandIn(this, "Script366", texture, index, type); }
void CEffect::Script378() { StandIn(this, "Script378"); }
void CEffect::Script383() { StandIn(this, "Script383"); }
void CEffect::Script384() { StandIn(this, "Script384"); }
void CEffect::Script395() { StandIn(this, "Script395"); }
void CEffect::Script410(const char* texture, int type) { StandIn(this, "Script410", texture, type); }
void CEffect::Script416(const char* texture) { StandIn(this, "Script416", texture); }
void CEffect::Script418(int type, int mode) { StandIn(this, "Script418", type, mode); }
void CEffect::Script428(int type) { StandIn(this, "Script428", type); }
void CEffect::Script429(int type) { StandIn(this, "Script429", type); }
void CEffect::Script430(int type) { StandIn(this, "Script430", type); }
void CEffect::Script432(int type, int angle) { StandIn(this, "Script432", type, angle); }
void CEffect::Script433(int type, int mode) { StandIn(this, "Script433", type, mode); }
void CEffect::Script435(const char* texture, int type) { StandIn(this, "Script435", texture, type); }
void CEffect::Script441() { StandIn(this, "Script441"); }
void CEffect::Script444(int type) { StandIn(this, "Script444", type); }
void CEffect::Script454(int type) { StandIn(this, "Script454", type); }
void CEffect::Script456(int type) { StandIn(this, "Script456", type); }
void CEffect::Script467(const char* texture, const C3dVector* at, int mode) {
    StandIn(this, "Script467", texture, at, mode);
}
void CEffect::Script301() { StandIn(this, "Script301"); }
void CEffect::Script307(const char* texture, int type) { StandIn(this, "Script307", texture, type); }
void CEffect::Script309() { StandIn(this, "Script309"); }
void CEffect::Script328(int type) { StandIn(this, "Script328", type); }
void CEffect::Script333() { StandIn(this, "Script333"); }
void CEffect::Script337(int angle) { StandIn(this, "Script337", angle); }
void CEffect::Script338(int type, int mode) { StandIn(this, "Script338", type, mode); }
void CEffect::Script347(const char* texture) { StandIn(this, "Script347", texture); }
void CEffect::Script349(const char* texture, int a, int b, int c) { StandIn(this, "Script349", texture, a, b, c); }
void CEffect::Script349B(int a, int b) { StandIn(this, "Script349B", a, b); }
void CEffect::Script358(int type) { StandIn(this, "Script358", type); }
void CEffect::Script365(const char* texture, int type) { StandIn(this, "Script365", texture, type); }
void CEffect::Script365B(const char* texture, int delay, int type) {
    StandIn(this, "Script365B", texture, delay, type);
}
void CEffect::Script367() { StandIn(this, "Script367"); }
void CEffect::Script373() { StandIn(this, "Script373"); }
void CEffect::SparkleBurst(const char* texture, int type) { StandIn(this, "SparkleBurst", texture, type); }
