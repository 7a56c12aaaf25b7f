// Which STR animation an effect id plays: a file name, with "%d" for a
// random number, and the name used on maps with reduced effects. Read-only data.
#pragma once

struct EffectStrEntry {
    int id;
    const char* name;     // may hold one "%d"
    int randomCount;      // "%d" = rand() % randomCount + 1; 0 without "%d"
    const char* reduced;  // the name on maps with reduced effects, or null
};

// The entry of the id, or null: most ids play no STR.
const EffectStrEntry* FindEffectStr(int effectId);

// Set per map by the zone: scripts and the STR choice show less.
extern bool g_reducedEffects;
