// The skill use, cast and hit presentation tables.
#include "session/Session.h"
#include "session/tables/SkillPairRows.h"
#include "session/tables/SkillPresentation.h"

#include "session/GameLink.h"

namespace {

// The op decides which fields of a step count. kLaunch uses the actor, effect, position and
// preset; kWave reads the wave alone; kQuake reads nothing more; kAnchor uses the actor, effect
// and preset. The rows fill the other fields with neutral values.
enum HitOp : unsigned char { kLaunch, kWave, kQuake, kAnchor };
// The first two are the actors handed to PlaySkillHitEffect. kOwn is asked of the stage when the
// step runs and may be absent, in which case the step is skipped.
enum HitActor : unsigned char { kUser, kTarget, kOwn };
// What a launched effect is told after it starts: nothing, the position of one of the actors, or,
// for kToTargetId, the target itself through SetTargetId instead of SetTargetPos.
enum HitPos : unsigned char { kNoPos, kToTarget, kToUser, kToOwn, kToTargetId };
// Must differ from -1, which means no preset at all, and from the real preset values in the rows.
constexpr int kHitCount = -2;  // the preset is the hit count

// One step of a skill's hit presentation, in the order the steps run. For
// kAnchor the preset is the life in frames.
struct HitStep {
    // The key of the step. Several rows may share a skill, and they run in table order. The ids
    // used here, up to 8442, fit a short.
    short skill;
    HitOp op;
    // Wave and quake rows carry kUser here, but it is not read for them.
    HitActor who;
    // The id passed to LaunchEffect or AnchorEffect; wave and quake rows hold 0, which is not
    // read.
    short effect;
    // Read for kLaunch steps; an anchored effect gets its actor directly and ignores this field.
    HitPos pos;
    // For a launch, -2 is replaced by the hit count and other values are passed on as they stand.
    // An anchor step does not translate -2, so it needs a real number of frames.
    short preset;  // -1: none
    // Set in the kWave rows and null in the others. PlayWave gets it without a check, so a new
    // wave row must have a path. In a path with \x escapes, a hex digit straight after an escape
    // would be taken into it.
    const char* wave;
    // Sends the preset before the position instead of after it. The row of skill 56 is the one
    // that asks for this.
    bool presetFirst;
};

// Rows of one skill must be listed in the order they should run, since nothing sorts them later.
// Skill 271 shakes the screen, plays its wave and then launches effect 266 on the target. The list
// as a whole is not in id order (341 stands between 84 and 86), so it cannot be searched by
// halves. Skills handled in PlaySpecialRow return before this table is read, so rows added here
// for them would have no effect.
constexpr HitStep kHitSteps[] = {
    {14, kLaunch, kTarget, 26, kNoPos, kHitCount, nullptr, false},
    {15, kLaunch, kUser, 27, kToTarget, -1, nullptr, false},
    {17, kLaunch, kUser, 24, kToTarget, -1, nullptr, false},
    {19, kLaunch, kTarget, 31, kNoPos, kHitCount, nullptr, false},
    {20, kLaunch, kTarget, 29, kNoPos, kHitCount, nullptr, false},
    {21, kLaunch, kTarget, 30, kNoPos, -1, nullptr, false},
    {28, kLaunch, kTarget, 320, kNoPos, -1, nullptr, false},
    {56, kLaunch, kUser, 148, kToUser, kHitCount, nullptr, true},
    {57, kLaunch, kTarget, 70, kToTarget, -1, nullptr, false},
    {58, kLaunch, kUser, 150, kToTarget, -1, nullptr, false},
    {59, kLaunch, kUser, 80, kToTarget, -1, nullptr, false},
    {59, kLaunch, kUser, 151, kToUser, -1, nullptr, false},
    {62, kLaunch, kUser, 149, kToUser, -1, nullptr, false},
    {77, kLaunch, kUser, 82, kToTarget, -1, nullptr, false},
    {84, kLaunch, kUser, 93, kToTarget, -1, nullptr, false},
    {341, kLaunch, kUser, 93, kToTarget, -1, nullptr, false},
    {86, kLaunch, kUser, 117, kToTarget, -1, nullptr, false},
    {90, kLaunch, kTarget, 79, kToTarget, -1, nullptr, false},
    {136, kLaunch, kUser, 121, kToTarget, -1, nullptr, false},
    {136, kLaunch, kUser, 143, kToUser, -1, nullptr, false},
    {137, kLaunch, kUser, 123, kToTarget, -1, nullptr, false},
    {149, kLaunch, kTarget, 310, kNoPos, -1, nullptr, false},
    {152, kLaunch, kUser, 308, kToTarget, -1, nullptr, false},
    {153, kLaunch, kUser, 170, kNoPos, -1, nullptr, false},
    {160, kLaunch, kUser, 80, kToTarget, -1, nullptr, false},
    {212, kLaunch, kUser, 275, kToTarget, -1, nullptr, false},
    {219, kLaunch, kOwn, 227, kToUser, -1, nullptr, false},
    {230, kLaunch, kUser, 298, kToTarget, -1, nullptr, false},
    {250, kLaunch, kTarget, 246, kNoPos, -1, nullptr, false},
    {251, kLaunch, kUser, 249, kToTarget, -1, nullptr, false},
    {253, kLaunch, kTarget, 245, kNoPos, -1, nullptr, false},
    {338, kLaunch, kTarget, 245, kNoPos, -1, nullptr, false},
    {254, kLaunch, kUser, 226, kNoPos, -1, nullptr, false},
    {263, kLaunch, kUser, 329, kToTarget, -1, nullptr, false},
    {266, kLaunch, kUser, 264, kToTarget, -1, nullptr, false},
    {266, kLaunch, kUser, 267, kToTarget, -1, nullptr, false},
    {267, kLaunch, kUser, 265, kToTarget, kHitCount, nullptr, false},
    {271, kQuake, kUser, 0, kNoPos, -1, nullptr, false},
    {271, kWave, kUser, 0, kNoPos, -1, "effect\\mon_\xBE\xC6\xBC\xF6\xB6\xF3 \xC6\xD0\xC8\xB2\xB1\xC7.wav", false},
    {271, kLaunch, kTarget, 266, kNoPos, -1, nullptr, false},
    {337, kLaunch, kUser, 494, kToTarget, -1, nullptr, false},
    {339, kLaunch, kUser, 450, kNoPos, -1, nullptr, false},
    {344, kLaunch, kTarget, 271, kNoPos, -1, nullptr, false},
    {345, kLaunch, kTarget, 272, kNoPos, -1, nullptr, false},
    {346, kLaunch, kTarget, 270, kNoPos, -1, nullptr, false},
    {365, kLaunch, kTarget, 380, kNoPos, -1, nullptr, false},
    {367, kLaunch, kTarget, 365, kNoPos, -1, nullptr, false},
    {368, kLaunch, kUser, 366, kNoPos, -1, nullptr, false},
    {379, kLaunch, kUser, 361, kToTarget, -1, nullptr, false},
    {381, kLaunch, kTarget, 387, kNoPos, -1, nullptr, false},
    {382, kLaunch, kUser, 388, kToTarget, -1, nullptr, false},
    {394, kLaunch, kUser, 393, kToTarget, -1, nullptr, false},
    {397, kLaunch, kTarget, 339, kNoPos, -1, nullptr, false},
    {398, kLaunch, kUser, 399, kNoPos, -1, nullptr, false},
    {399, kLaunch, kUser, 400, kNoPos, -1, nullptr, false},
    {400, kLaunch, kTarget, 401, kNoPos, -1, nullptr, false},
    {415, kLaunch, kTarget, 413, kNoPos, -1, nullptr, false},
    {415, kLaunch, kTarget, 431, kNoPos, -1, nullptr, false},
    {417, kLaunch, kTarget, 466, kNoPos, -1, nullptr, false},
    {417, kLaunch, kTarget, 429, kNoPos, -1, nullptr, false},
    {419, kLaunch, kTarget, 415, kNoPos, -1, nullptr, false},
    {419, kLaunch, kTarget, 430, kToUser, -1, nullptr, false},
    {421, kLaunch, kUser, 457, kNoPos, -1, nullptr, false},
    {421, kLaunch, kUser, 439, kToTarget, -1, nullptr, false},
    {421, kLaunch, kTarget, 458, kNoPos, -1, nullptr, false},
    {2023, kLaunch, kUser, 457, kNoPos, -1, nullptr, false},
    {2023, kLaunch, kUser, 439, kToTarget, -1, nullptr, false},
    {2023, kLaunch, kTarget, 458, kNoPos, -1, nullptr, false},
    {467, kLaunch, kUser, 547, kToTarget, -1, nullptr, false},
    {467, kLaunch, kTarget, 550, kNoPos, -1, nullptr, false},
    {468, kLaunch, kUser, 555, kToTarget, -1, nullptr, false},
    {468, kLaunch, kTarget, 429, kNoPos, -1, nullptr, false},
    {469, kLaunch, kTarget, 425, kNoPos, -1, nullptr, false},
    {469, kLaunch, kUser, 553, kToTargetId, -1, nullptr, false},
    {469, kLaunch, kTarget, 431, kNoPos, -1, nullptr, false},
    {469, kLaunch, kTarget, 554, kNoPos, -1, nullptr, false},
    {480, kLaunch, kTarget, 520, kNoPos, -1, nullptr, false},
    {485, kLaunch, kTarget, 518, kNoPos, -1, nullptr, false},
    {490, kAnchor, kTarget, 537, kNoPos, 100, nullptr, false},
    {501, kLaunch, kTarget, 548, kNoPos, -1, nullptr, false},
    {502, kLaunch, kTarget, 648, kNoPos, -1, nullptr, false},
    {503, kLaunch, kTarget, 649, kNoPos, -1, nullptr, false},
    {507, kLaunch, kTarget, 644, kNoPos, -1, nullptr, false},
    {512, kLaunch, kTarget, 647, kNoPos, -1, nullptr, false},
    {514, kLaunch, kUser, 623, kToTarget, -1, nullptr, false},
    {515, kLaunch, kTarget, 643, kNoPos, -1, nullptr, false},
    {518, kLaunch, kTarget, 628, kNoPos, -1, nullptr, false},
    {519, kLaunch, kUser, 584, kToTarget, -1, nullptr, false},
    {520, kLaunch, kUser, 645, kToTarget, -1, nullptr, false},
    {523, kLaunch, kUser, 613, kToTarget, -1, nullptr, false},
    {523, kWave, kUser, 0, kNoPos, -1, "effect\\\xB4\xD1\xC0\xDA_\xB4\xF8\xC1\xF6\xB1\xE2.wav", false},
    {524, kLaunch, kUser, 614, kToTarget, -1, nullptr, false},
    {524, kWave, kUser, 0, kNoPos, -1, "effect\\\xB4\xD1\xC0\xDA_\xB4\xF8\xC1\xF6\xB1\xE2.wav", false},
    {525, kLaunch, kUser, 615, kToTarget, -1, nullptr, false},
    {525, kWave, kUser, 0, kNoPos, -1, "effect\\\xB4\xD1\xC0\xDA_\xB4\xF8\xC1\xF6\xB1\xE2.wav", false},
    {526, kLaunch, kUser, 616, kToTarget, -1, nullptr, false},
    {526, kWave, kUser, 0, kNoPos, -1, "effect\\\xB4\xD1\xC0\xDA_\xB4\xF8\xC1\xF6\xB1\xE2.wav", false},
    {528, kLaunch, kTarget, 632, kNoPos, -1, nullptr, false},
    {530, kLaunch, kTarget, 630, kNoPos, -1, nullptr, false},
    {534, kLaunch, kTarget, 618, kNoPos, -1, nullptr, false},
    {537, kLaunch, kTarget, 619, kToTarget, -1, nullptr, false},
    {540, kLaunch, kUser, 621, kToTargetId, kHitCount, nullptr, false},
    {542, kLaunch, kUser, 624, kToTarget, -1, nullptr, false},
    {544, kLaunch, kTarget, 633, kNoPos, -1, nullptr, false},
    {653, kLaunch, kUser, 666, kNoPos, -1, nullptr, false},
    {654, kWave, kUser, 0, kNoPos, -1, "effect\\EF_FireWall.wav", false},
    {659, kLaunch, kUser, 668, kNoPos, -1, nullptr, false},
    {661, kLaunch, kUser, 409, kNoPos, -1, nullptr, false},
    {665, kLaunch, kUser, 669, kNoPos, -1, nullptr, false},
    {666, kWave, kUser, 0, kNoPos, -1, "_stonecurse.wav", false},
    {667, kWave, kUser, 0, kNoPos, -1, "sun_pharaoh_die01.wav", false},
    {667, kLaunch, kUser, 670, kNoPos, -1, nullptr, false},
    {668, kWave, kUser, 0, kNoPos, -1, "effect\\widesleep.wav", false},
    {669, kLaunch, kUser, 22, kNoPos, -1, nullptr, false},
    {672, kLaunch, kTarget, 676, kNoPos, -1, nullptr, false},
    {673, kLaunch, kTarget, 677, kNoPos, -1, nullptr, false},
    {674, kLaunch, kOwn, 227, kToTarget, -1, nullptr, false},
    {675, kLaunch, kUser, 214, kNoPos, -1, nullptr, false},
    {676, kLaunch, kUser, 675, kNoPos, -1, nullptr, false},
    {1004, kLaunch, kUser, 600, kToTarget, -1, nullptr, false},
    {2002, kWave, kUser, 0, kNoPos, -1, "effect\\\xB1\xE2\xB0\xF8\xC6\xF7.wav", false},
    {2002, kLaunch, kUser, 832, kToTarget, -1, nullptr, false},
    {2004, kLaunch, kUser, 723, kToTarget, -1, nullptr, false},
    {2004, kLaunch, kUser, 835, kToTarget, -1, nullptr, false},
    {2005, kLaunch, kUser, 724, kNoPos, -1, nullptr, false},
    {2006, kWave, kUser, 0, kNoPos, -1, "effect\\wl_jackfrost.wav", false},
    {2006, kLaunch, kUser, 722, kNoPos, -1, nullptr, false},
    {2008, kWave, kUser, 0, kNoPos, -1, "dragon_breath.wav", false},
    {2012, kQuake, kUser, 0, kNoPos, -1, nullptr, false},
    {2012, kLaunch, kTarget, 589, kNoPos, -1, nullptr, false},
    {2012, kWave, kUser, 0, kNoPos, -1, "_enemy_hit_wind2.wav", false},
    {2022, kLaunch, kUser, 768, kNoPos, -1, nullptr, false},
    {2022, kLaunch, kUser, 834, kNoPos, -1, nullptr, false},
    {2022, kLaunch, kUser, 836, kToTarget, -1, nullptr, false},
    {2022, kLaunch, kUser, 121, kToTarget, -1, nullptr, false},
    {2022, kLaunch, kUser, 143, kToUser, -1, nullptr, false},
    {2030, kLaunch, kTarget, 770, kToTarget, -1, nullptr, false},
    {2031, kLaunch, kUser, 768, kNoPos, -1, nullptr, false},
    {2031, kLaunch, kTarget, 589, kNoPos, -1, nullptr, false},
    {2031, kWave, kUser, 0, kNoPos, -1, "effect\\EF_PoisonAttack.wav", false},
    {2034, kLaunch, kUser, 768, kNoPos, -1, nullptr, false},
    {2034, kWave, kUser, 0, kNoPos, -1, "effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav", false},
    {2034, kLaunch, kUser, 773, kNoPos, -1, nullptr, false},
    {2037, kLaunch, kUser, 769, kToTargetId, -1, nullptr, false},
    {2037, kLaunch, kTarget, 431, kNoPos, -1, nullptr, false},
    {2037, kLaunch, kTarget, 550, kNoPos, -1, nullptr, false},
    {2038, kWave, kUser, 0, kNoPos, -1, "effect\\AB_judex.wav", false},
    {2038, kLaunch, kTarget, 718, kNoPos, -1, nullptr, false},
    {2040, kWave, kUser, 0, kNoPos, -1, "effect\\AB_adoramus.wav", false},
    {2040, kLaunch, kTarget, 38, kNoPos, -1, nullptr, false},
    {2040, kLaunch, kTarget, 719, kNoPos, -1, nullptr, false},
    {2040, kLaunch, kTarget, 721, kNoPos, -1, nullptr, false},
    {2040, kLaunch, kTarget, 425, kNoPos, -1, nullptr, false},
    {2055, kLaunch, kUser, 265, kToTarget, 3, nullptr, false},
    {2056, kLaunch, kUser, 265, kToTarget, 3, nullptr, false},
    {2202, kLaunch, kTarget, 730, kNoPos, -1, nullptr, false},
    {2202, kLaunch, kOwn, 798, kToTarget, -1, nullptr, false},
    {2211, kLaunch, kTarget, 727, kNoPos, -1, nullptr, false},
    {2212, kLaunch, kTarget, 728, kNoPos, -1, nullptr, false},
    {2212, kLaunch, kTarget, 800, kNoPos, -1, nullptr, false},
    {2214, kLaunch, kTarget, 734, kNoPos, -1, nullptr, false},
    {2215, kLaunch, kTarget, 734, kNoPos, -1, nullptr, false},
    {2218, kLaunch, kUser, 804, kToTarget, -1, nullptr, false},
    {2225, kLaunch, kTarget, 49, kNoPos, -1, nullptr, false},
    {2226, kLaunch, kTarget, 52, kNoPos, -1, nullptr, false},
    {2227, kLaunch, kTarget, 51, kNoPos, -1, nullptr, false},
    {2228, kLaunch, kTarget, 147, kNoPos, -1, nullptr, false},
    {2236, kLaunch, kTarget, 745, kNoPos, -1, nullptr, false},
    {2237, kLaunch, kUser, 750, kNoPos, -1, nullptr, false},
    {2243, kWave, kUser, 0, kNoPos, -1, "wug_strike.wav", false},
    {2244, kWave, kUser, 0, kNoPos, -1, "wug_bite.wav", false},
    {2246, kWave, kUser, 0, kNoPos, -1, "were_wolf_attack.wav", false},
    {2256, kWave, kUser, 0, kNoPos, -1, "effect\\\xB8\xCD\xC8\xA3\xB0\xE6\xC6\xC4\xBB\xEA.wav", false},
    {2256, kLaunch, kUser, 806, kToTarget, -1, nullptr, false},
    {2257, kQuake, kUser, 0, kNoPos, -1, nullptr, false},
    {2257, kWave, kUser, 0, kNoPos, -1, "effect\\\xB8\xCD\xC8\xA3\xB0\xE6\xC6\xC4\xBB\xEA.wav", false},
    {2258, kLaunch, kUser, 776, kNoPos, -1, nullptr, false},
    {2270, kLaunch, kUser, 780, kNoPos, -1, nullptr, false},
    {2270, kLaunch, kUser, 794, kNoPos, -1, nullptr, false},
    {2271, kLaunch, kTarget, 786, kNoPos, -1, nullptr, false},
    {2272, kLaunch, kUser, 781, kNoPos, -1, nullptr, false},
    {2278, kLaunch, kUser, 774, kToTarget, -1, nullptr, false},
    {2279, kLaunch, kTarget, 795, kNoPos, -1, nullptr, false},
    {2284, kLaunch, kOwn, 807, kToUser, -1, nullptr, false},
    {2288, kLaunch, kOwn, 810, kToUser, -1, nullptr, false},
    {2288, kLaunch, kOwn, 810, kToTarget, -1, nullptr, false},
    {2307, kLaunch, kUser, 886, kNoPos, -1, nullptr, false},
    {2307, kLaunch, kUser, 439, kToTarget, -1, nullptr, false},
    {2307, kLaunch, kUser, 892, kToTarget, -1, nullptr, false},
    {2307, kWave, kUser, 0, kNoPos, -1, "effect\\LG_CANNONSPEAR.wav", false},
    {2308, kLaunch, kUser, 885, kNoPos, -1, nullptr, false},
    {2308, kWave, kUser, 0, kNoPos, -1, "effect\\LG_BANISHINGPOINT.wav", false},
    {2309, kQuake, kUser, 0, kNoPos, -1, nullptr, false},
    {2309, kLaunch, kUser, 905, kNoPos, -1, nullptr, false},
    {2309, kWave, kUser, 0, kNoPos, -1, "effect\\LG_TRAMPLE.wav", false},
    {2310, kLaunch, kUser, 906, kNoPos, -1, nullptr, false},
    {2312, kLaunch, kUser, 907, kToTarget, -1, nullptr, false},
    {2314, kLaunch, kUser, 58, kNoPos, -1, nullptr, false},
    {2314, kLaunch, kUser, 377, kNoPos, -1, nullptr, false},
    {2314, kWave, kUser, 0, kNoPos, -1, "effect\\LG_RAGEBURST.wav", false},
    {2321, kLaunch, kUser, 58, kNoPos, -1, nullptr, false},
    {2322, kLaunch, kTarget, 91, kNoPos, -1, nullptr, false},
    {2323, kLaunch, kUser, 886, kNoPos, -1, nullptr, false},
    {2323, kAnchor, kUser, 142, kNoPos, 260, nullptr, false},
    {2323, kWave, kUser, 0, kNoPos, -1, "effect\\LG_EARTHDRIVE.wav", false},
    {2324, kLaunch, kUser, 886, kNoPos, -1, nullptr, false},
    {2324, kLaunch, kTarget, 886, kNoPos, -1, nullptr, false},
    {2324, kLaunch, kTarget, 899, kNoPos, -1, nullptr, false},
    {2324, kLaunch, kTarget, 894, kNoPos, -1, nullptr, false},
    {2324, kLaunch, kTarget, 906, kNoPos, -1, nullptr, false},
    {2324, kWave, kUser, 0, kNoPos, -1, "effect\\LG_HESPERUSLIT.wav", false},
    {2326, kLaunch, kUser, 885, kNoPos, -1, nullptr, false},
    {2326, kLaunch, kUser, 886, kNoPos, -1, nullptr, false},
    {2326, kWave, kUser, 0, kNoPos, -1, "effect\\SR_DRAGONCOMBO.wav", false},
    {2330, kLaunch, kUser, 886, kNoPos, -1, nullptr, false},
    {2330, kLaunch, kTarget, 889, kNoPos, -1, nullptr, false},
    {2330, kWave, kUser, 0, kNoPos, -1, "effect\\SR_TIGERCANNON.wav", false},
    {2332, kLaunch, kUser, 886, kNoPos, -1, nullptr, false},
    {2332, kWave, kUser, 0, kNoPos, -1, "effect\\SR_RAMPAGEBLASTER.wav", false},
    {2336, kLaunch, kUser, 457, kNoPos, -1, nullptr, false},
    {2336, kLaunch, kUser, 886, kNoPos, -1, nullptr, false},
    {2336, kLaunch, kUser, 893, kToTarget, -1, nullptr, false},
    {2336, kLaunch, kTarget, 458, kNoPos, -1, nullptr, false},
    {2336, kWave, kUser, 0, kNoPos, -1, "effect\\SR_KNUCKLEARROW.wav", false},
    {2340, kLaunch, kUser, 886, kNoPos, -1, nullptr, false},
    {2340, kWave, kUser, 0, kNoPos, -1, "effect\\\xC8\xED\xB1\xE2.wav", false},
    {2343, kLaunch, kUser, 886, kNoPos, -1, nullptr, false},
    {2343, kLaunch, kUser, 885, kNoPos, -1, nullptr, false},
    {2343, kWave, kUser, 0, kNoPos, -1, "effect\\SR_GATEOFHELL.wav", false},
    {2344, kLaunch, kUser, 885, kNoPos, -1, nullptr, false},
    {2344, kLaunch, kUser, 886, kNoPos, -1, nullptr, false},
    {2344, kWave, kUser, 0, kNoPos, -1, "effect\\mon_\xC5\xBA\xC1\xF6\xBD\xC5\xC5\xEB.wav", false},
    {2413, kLaunch, kUser, 854, kToTarget, -1, nullptr, false},
    {2413, kWave, kUser, 0, kNoPos, -1, "effect\\metalic.wav", false},
    {2426, kLaunch, kUser, 863, kToTarget, -1, nullptr, false},
    {2426, kQuake, kUser, 0, kNoPos, -1, nullptr, false},
    {2426, kLaunch, kTarget, 466, kNoPos, -1, nullptr, false},
    {2426, kWave, kUser, 0, kNoPos, -1, "effect\\LG_EARTHDRIVE.wav", false},
    {2429, kLaunch, kTarget, 869, kToTarget, -1, nullptr, false},
    {2429, kLaunch, kTarget, 425, kNoPos, -1, nullptr, false},
    {2429, kWave, kUser, 0, kNoPos, -1, "effect\\metalic.wav", false},
    {2448, kWave, kUser, 0, kNoPos, -1, "effect\\S\xC6\xF7\xC0\xCC\xC1\xF0\xB9\xF6\xBD\xBA\xC5\xCD.wav", false},
    {2448, kLaunch, kTarget, 923, kNoPos, -1, nullptr, false},
    {8012, kLaunch, kTarget, 567, kNoPos, -1, nullptr, false},
    {8012, kLaunch, kTarget, 425, kNoPos, -1, nullptr, false},
    {8401, kLaunch, kTarget, 252, kNoPos, -1, nullptr, false},
    {8401, kLaunch, kTarget, 336, kNoPos, -1, nullptr, false},
    {8404, kLaunch, kUser, 441, kNoPos, -1, nullptr, false},
    {8404, kLaunch, kTarget, 441, kNoPos, -1, nullptr, false},
    {8407, kLaunch, kTarget, 389, kNoPos, -1, nullptr, false},
    {8410, kLaunch, kUser, 214, kNoPos, -1, nullptr, false},
    {8410, kLaunch, kTarget, 214, kNoPos, -1, nullptr, false},
    {8413, kWave, kUser, 0, kNoPos, -1, "effect\\EF_FireWall.wav", false},
    {8413, kLaunch, kUser, 936, kNoPos, -1, nullptr, false},
    {8413, kLaunch, kTarget, 956, kNoPos, -1, nullptr, false},
    {8414, kWave, kUser, 0, kNoPos, -1, "effect\\ef_firehit.wav", false},
    {8414, kLaunch, kUser, 936, kNoPos, -1, nullptr, false},
    {8414, kLaunch, kTarget, 958, kNoPos, -1, nullptr, false},
    {8415, kWave, kUser, 0, kNoPos, -1, "effect\\EF_FireArrow1.wav", false},
    {8415, kLaunch, kUser, 936, kNoPos, -1, nullptr, false},
    {8415, kQuake, kUser, 0, kNoPos, -1, nullptr, false},
    {8415, kLaunch, kTarget, 955, kNoPos, -1, nullptr, false},
    {8416, kWave, kUser, 0, kNoPos, -1, "effect\\EF_FrostDiver2.wav", false},
    {8416, kLaunch, kUser, 886, kNoPos, -1, nullptr, false},
    {8416, kLaunch, kTarget, 949, kNoPos, -1, nullptr, false},
    {8417, kWave, kUser, 0, kNoPos, -1, "effect\\EF_FrostDiver.wav", false},
    {8417, kLaunch, kUser, 886, kNoPos, -1, nullptr, false},
    {8417, kLaunch, kTarget, 954, kNoPos, -1, nullptr, false},
    {8418, kWave, kUser, 0, kNoPos, -1, "effect\\EF_IceArrow1.wav", false},
    {8418, kLaunch, kUser, 886, kNoPos, -1, nullptr, false},
    {8418, kLaunch, kUser, 894, kNoPos, -1, nullptr, false},
    {8418, kLaunch, kTarget, 952, kNoPos, -1, nullptr, false},
    {8419, kWave, kUser, 0, kNoPos, -1, "effect\\EF_ThunderStorm.wav", false},
    {8419, kLaunch, kUser, 937, kNoPos, -1, nullptr, false},
    {8419, kLaunch, kTarget, 947, kNoPos, -1, nullptr, false},
    {8420, kWave, kUser, 0, kNoPos, -1, "effect\\EF_LightBolt1.wav", false},
    {8420, kLaunch, kUser, 937, kNoPos, -1, nullptr, false},
    {8420, kLaunch, kTarget, 948, kNoPos, -1, nullptr, false},
    {8421, kWave, kUser, 0, kNoPos, -1, "effect\\EF_LightBolt3.wav", false},
    {8421, kLaunch, kUser, 937, kNoPos, -1, nullptr, false},
    {8421, kQuake, kUser, 0, kNoPos, -1, nullptr, false},
    {8421, kLaunch, kTarget, 951, kNoPos, -1, nullptr, false},
    {8422, kWave, kUser, 0, kNoPos, -1, "_stonecurse.wav", false},
    {8422, kLaunch, kUser, 938, kNoPos, -1, nullptr, false},
    {8422, kLaunch, kTarget, 957, kNoPos, -1, nullptr, false},
    {8423, kWave, kUser, 0, kNoPos, -1, "storm_hermit_attack.wav", false},
    {8423, kLaunch, kUser, 938, kNoPos, -1, nullptr, false},
    {8423, kLaunch, kTarget, 953, kNoPos, -1, nullptr, false},
    {8424, kWave, kUser, 0, kNoPos, -1, "effect\\wizard_earthspike.wav", false},
    {8424, kLaunch, kUser, 938, kNoPos, -1, nullptr, false},
    {8424, kQuake, kUser, 0, kNoPos, -1, nullptr, false},
    {8424, kLaunch, kTarget, 950, kNoPos, -1, nullptr, false},
    {8425, kLaunch, kTarget, 31, kNoPos, 1, nullptr, false},
    {8426, kWave, kUser, 0, kNoPos, -1, "effect\\\xC8\xAD\xBF\xB0\xC1\xF8.wav", false},
    {8426, kLaunch, kUser, 24, kToTarget, -1, nullptr, false},
    {8426, kLaunch, kTarget, 17, kNoPos, -1, nullptr, false},
    {8428, kLaunch, kTarget, 901, kNoPos, -1, nullptr, false},
    {8428, kLaunch, kTarget, 17, kNoPos, -1, nullptr, false},
    {8428, kWave, kUser, 0, kNoPos, -1, "effect\\\xC6\xF8\xBF\xB0\xB7\xE6.wav", false},
    {8430, kLaunch, kTarget, 26, kNoPos, 1, nullptr, false},
    {8431, kLaunch, kTarget, 941, kNoPos, -1, nullptr, false},
    {8433, kLaunch, kTarget, 942, kNoPos, -1, nullptr, false},
    {8433, kLaunch, kUser, 439, kToTarget, -1, nullptr, false},
    {8434, kWave, kUser, 0, kNoPos, -1, "effect\\\xB1\xE2\xB0\xF8\xC6\xF7.wav", false},
    {8434, kLaunch, kUser, 943, kToTarget, -1, nullptr, false},
    {8437, kWave, kUser, 0, kNoPos, -1, "effect\\\xB8\xCD\xC8\xA3\xB0\xE6\xC6\xC4\xBB\xEA.wav", false},
    {8437, kLaunch, kUser, 935, kToTarget, -1, nullptr, false},
    {8442, kLaunch, kTarget, 944, kNoPos, -1, nullptr, false},
};

// Both ends of a row's range count as inside. When ranges overlap the earlier row wins, so a
// narrow exception belongs ahead of the wide range it cuts into.
bool FindPair(const SkillPairRow* rows, std::size_t count, int skillId, int& first, int& second) {
    for (std::size_t i = 0; i < count; ++i)
        if (skillId >= rows[i].low && skillId <= rows[i].high) {
            // The outputs are written on a match and not before, so a caller's defaults survive a
            // miss.
            first = rows[i].first;
            second = rows[i].second;
            return true;
        }
    // A miss leaves first and second as the caller set them; both callers here rely on that and
    // ignore the result.
    return false;
}

// The arguments of one PlaySkillHitEffect call, gathered so that table steps and special rows
// launch effects the same way. It borrows the stage and the actors and lives no longer than that
// call.
struct HitScene {
    SkillHitStage& stage;
    // User and target are not null here: PlaySkillHitEffect returns before building a scene when
    // either is missing. Code that builds a scene elsewhere has to keep to this.
    SkillHitActor* user;
    SkillHitActor* target;
    // Used for presets marked kHitCount and to choose the effect of skill 8009.
    int hitCount;

    SkillHitActor* Actor(HitActor who) const {
        // The stage is asked for its own actor each time one is needed; the result is not kept and
        // may be null.
        return who == kUser ? user : who == kTarget ? target : stage.OwnActor();
    }
    // Launches and, when an effect came out, sends it the step's follow-ups.
    void Launch(HitActor who, int effectId, HitPos pos = kNoPos, int preset = -1, bool presetFirst = false) {
        SkillHitActor* on = Actor(who);
        // Happens when the stage has no own actor, as for skill 219, whose step starts on kOwn.
        // The skill's other steps still run.
        if (!on) return;
        const int effect = stage.LaunchEffect(on, effectId);
        // A negative result means that no effect came out, so there is no number to send a
        // position or preset to.
        if (effect < 0) return;
        // For skill 14 with five hits the value is 5; for skill 2055 the row's own 3 is used
        // whatever the hit count.
        const int value = preset == kHitCount ? hitCount : preset;
        // The test looks at the row's preset, not at the value, so a hit count that happened to be
        // -1 would still be sent.
        if (presetFirst && preset != -1) stage.SetPreset(effect, value);
        // At most one of these messages is sent for a launch. The actor aimed at need not be the
        // one the effect starts on: skill 15 starts effect 27 on the user and points it at the
        // target.
        switch (pos) {
        case kToTarget: stage.SetTargetPos(effect, target); break;
        case kToUser: stage.SetTargetPos(effect, user); break;
        case kToOwn:
            // Without an own actor the position is left out, but the effect stays and its preset
            // is still sent.
            if (SkillHitActor* own = stage.OwnActor()) stage.SetTargetPos(effect, own);
            break;
        case kToTargetId: stage.SetTargetId(effect, target); break;
        case kNoPos: break;
        }
        // The usual order, position first. The conditions on presetFirst exclude each other, so a
        // preset goes out once at most.
        if (!presetFirst && preset != -1) stage.SetPreset(effect, value);
    }
    // Carries out one table step. No result is passed back, so a step that could not launch does
    // not stop the steps after it.
    void Run(const HitStep& s) {
        switch (s.op) {
        case kLaunch: Launch(s.who, s.effect, s.pos, s.preset, s.presetFirst); break;
        // Needs no actor, so the sound plays even when a launch of the same skill gave no effect.
        case kWave: stage.PlayWave(s.wave); break;
        case kQuake: stage.StartQuake(); break;
        case kAnchor:
            // The preset goes in as the life in frames: skill 490 holds effect 537 on the target
            // for 100 frames, and skill 2323 holds effect 142 on the user for 260. No position or
            // further preset follows.
            if (SkillHitActor* at = Actor(s.who)) stage.AnchorEffect(s.effect, at, s.preset);
            break;
        }
    }
};

// The rows whose steps depend on the actors or the hit count; false for the others.
bool PlaySpecialRow(int skillId, HitScene& scene) {
    SkillHitStage& stage = scene.stage;
    // Returning true means the skill is dealt with, even when its condition launched nothing, and
    // keeps the caller from going on to the step table.
    switch (skillId) {
    // Handled by the stage as a whole; the hit count is not passed on.
    case 47: stage.LaunchCellBullets(scene.user, scene.target); return true;
    case 2233:
        // Compares the actors themselves, so a user who is also the target gets no effect.
        if (scene.target != scene.user) scene.Launch(kTarget, 746);
        return true;
    case 2280:
        // Asks first whether the user already has effect 460, so repeated hits do not pile up
        // copies of it.
        if (!stage.HasEffect(scene.user, 460)) scene.Launch(kUser, 460);
        return true;
    case 2320:
    case 2327:
        // Effect 890 serves as the sign that the opening has played. A first hit of skill 2320
        // launches 886 and 890 and plays the wave, then launches 58 and 885. While 890 is still on
        // the user, further hits launch just 58 and 885.
        if (!stage.HasEffect(scene.user, 890)) {
            scene.Launch(kUser, 886);
            scene.Launch(kUser, 890);
            stage.PlayWave(skillId == 2320 ? "effect\\LG_MOONSLASHER.wav" : "effect\\SR_SKYNETBLOW.wav");
        }
        // Runs on each hit, whether or not the opening played: skill 2320 adds its effects to the
        // user.
        if (skillId == 2320) {
            scene.Launch(kUser, 58);
            scene.Launch(kUser, 885);
        } else {
            // Skill 2327 puts these on the target instead, so when the skill is played for several
            // targets each one shows them, while the opening on the user is held back by effect
            // 890.
            scene.Launch(kTarget, 548);
            scene.Launch(kTarget, 550);
        }
        return true;
    // One hit gives 565 and two give 566; any other count, 0 included, gives 567.
    case 8009: scene.Launch(kTarget, scene.hitCount == 1 ? 565 : scene.hitCount == 2 ? 566 : 567); return true;
    case 8435:
        scene.Launch(kTarget, 466);
        // Effect 466 is launched on each hit, 460 just when the target does not have it yet.
        if (!stage.HasEffect(scene.target, 460)) scene.Launch(kTarget, 460);
        return true;
    // Hands the skill back to PlaySkillHitEffect, which then looks for its rows in the step table.
    default: return false;
    }
}

}  // namespace

// Gives the pair listed for a skill, or 16 and 7 for a skill in no row. Both outputs are always
// written, so the caller need not prepare them.
void GetSkillActionParams(int skillId, int& first, int& second) {
    // Has to come before the search, which would otherwise have its result overwritten.
    first = 16;
    second = 7;
    // The division gives the number of rows as long as the name is a true array; with a pointer it
    // would give a wrong count.
    FindPair(kSkillActionRows, sizeof kSkillActionRows / sizeof *kSkillActionRows, skillId, first, second);
}

// Works in layers: defaults, then the table row, then the exceptions for one skill and for the
// element. Besides filling its outputs it can play a sound, so it is not a plain lookup to be
// repeated at will.
void CSession::GetSkillCastEffect(int skillId, int& castEffect, int& casterState, int element, int casterJob) {
    // A skill in no row keeps cast effect 16 and caster state 8.
    castEffect = 16;
    casterState = 8;
    FindPair(kSkillCastRows, sizeof kSkillCastRows / sizeof *kSkillCastRows, skillId, castEffect, casterState);
    // Replaces whatever the table gave as the effect: job 4015 gets 328, job 4016 gets 510. The
    // caster state from the table or the default is kept.
    if (skillId == 271) castEffect = casterJob < 4016 ? 328 : 510;
    // Cast effect 12 is the one that varies with the element. It is tested after the table search
    // because the table may be what supplies the 12. Elements outside 1 to 6 leave it at 12, and
    // the range test also guards the array index.
    if (castEffect == 12 && element >= 1 && element <= 6) {
        // Indexed by element, so the order matters: element 3 gives 55 and element 4 gives 57.
        // Entry 0 is not reached through the test above and just keeps the numbering straight.
        static const int kElementEffects[7] = {12, 54, 56, 55, 57, 59, 58};
        castEffect = kElementEffects[element];
    }
    // The songs that sound while they are cast.
    if (skillId == 2352) PlayListenerWave("effect\\\xB4\xDE\xBA\xFB\xBC\xBC\xB7\xB9\xB3\xAA\xB5\xA5.wav");
    // The sound is tied to this call and not to the outputs, so asking twice for one of these
    // skills plays its wave twice.
    if (skillId == 2419) PlayListenerWave("effect\\\xB3\xAA\xB6\xF4\xC0\xC7\xB3\xEB\xB7\xA1.wav");
    if (skillId == 2431) PlayListenerWave("effect\\\xB7\xB9\xB6\xF3\xB5\xE5\xC0\xC7\xC0\xCC\xBD\xBD.wav");
}

// Shows one hit of a skill on the given stage. Skills with conditions go to PlaySpecialRow; the
// others run their rows of kHitSteps from top to bottom. A skill in neither place shows nothing.
void CSession::PlaySkillHitEffect(int skillId, int hitCount, SkillHitActor* user, SkillHitActor* target,
                                  SkillHitStage& stage) {
    // Both actors are required, even for skills whose steps use just one of them or only play a
    // sound.
    if (!user || !target) return;
    HitScene scene{stage, user, target, hitCount};
    // Comes first because a special skill must not also run table steps.
    if (PlaySpecialRow(skillId, scene)) return;
    // Goes through the whole table without stopping at the last match, since the rows are not in
    // id order and nothing marks the end of a skill's steps.
    for (const HitStep& step : kHitSteps)
        if (step.skill == skillId) scene.Run(step);
}
