// The ids above 490 whose step only calls scripts: which scripts, in which
// order, with which arguments, and how many times in one step.
#include "effect/Effect.h"
#include "effect/EffectStepTable.h"

namespace {

// Turns an effect id into the script calls of one step. Ids that differ only in one number or one
// picture are resolved first, through small id-to-type tables and two picture arrays indexed by
// the distance from a first id; the rest have a row of their own in a step table. The return value
// tells whether the id was found, while the result flag travels separately by reference.
// ProcessIdBlock491 comes here last, after its own cases and its empty and inline ids, and uses
// only the flag, so an unknown id simply leaves it true.
constexpr const char* kWhiteLight = "effect\\whitelight.tga";
constexpr const char* kRingBlue = "effect\\ring_blue.tga";
constexpr const char* kFreeze = "effect\\freeze_a.bmp";
constexpr const char* kShockwave = "effect\\shockwave_c.bmp";
constexpr const char* kLine3 = "effect\\line3.tga";

// The tarot cards of ids 523-536.
constexpr const char* kTarot[] = {"effect\\Tarot01.tga", "effect\\Tarot02.tga", "effect\\Tarot03.tga",
                                  "effect\\Tarot04.tga", "effect\\Tarot05.tga", "effect\\Tarot06.tga",
                                  "effect\\Tarot07.tga", "effect\\Tarot08.tga", "effect\\Tarot09.tga",
                                  "effect\\Tarot10.tga", "effect\\Tarot11.tga", "effect\\Tarot12.tga",
                                  "effect\\Tarot13.tga", "effect\\Tarot14.tga"};
// The counters of ids 758-767.
constexpr const char* kCounters[] = {"effect\\회전카운터1.tga", "effect\\회전카운터2.tga", "effect\\회전카운터3.tga",
                                     "effect\\회전카운터4.tga", "effect\\회전카운터5.tga", "effect\\회전카운터6.tga",
                                     "effect\\회전카운터7.tga", "effect\\회전카운터8.tga", "effect\\회전카운터9.tga",
                                     "effect\\회전카운터10.tga"};

// The type of the shared scripts 570, 853 and 861 by id.
struct IdType {
    // The effect id to match; the tables are scanned from the front, so a second entry with the
    // same id would never be reached.
    int id;
    // The number handed to the script. 0 is a valid type, so it cannot serve as a mark for "not
    // found".
    int type;
};
// The type can't be computed from the id: 739 to 743 give 53, 52, 51, 54 and 50, and the numbers
// have gaps. Types 14, 64 and 65 are absent because the rows of 612 and 921 pass them directly, as
// those steps make more than one call.
constexpr IdType kScript570Types[] = {
    {570, 0},  {571, 1},  {576, 2},  {577, 3},  {578, 4},  {579, 5},  {580, 6},  {583, 7},  {585, 9},  {586, 10},
    {587, 11}, {588, 12}, {589, 13}, {631, 16}, {634, 19}, {638, 21}, {639, 22}, {640, 23}, {641, 24}, {642, 25},
    {645, 28}, {647, 29}, {682, 32}, {683, 33}, {684, 34}, {685, 35}, {686, 36}, {707, 37}, {729, 38}, {730, 39},
    {739, 53}, {740, 52}, {741, 51}, {742, 54}, {743, 50}, {912, 61}, {919, 63}, {947, 70}, {948, 71}, {949, 72},
    {950, 73}, {951, 74}, {952, 75}, {953, 76}, {954, 77}, {955, 78}, {956, 79}, {957, 80}, {958, 81}};
// The ids here are not consecutive and type 1 is not used, so a new id needs its own entry; it
// must also stay out of the other tables, since the first table that knows an id decides.
constexpr IdType kScript853Types[] = {{853, 0},  {866, 2},  {868, 3},  {870, 4},  {872, 5},
                                      {874, 6},  {876, 7},  {878, 8},  {915, 9},  {916, 10},
                                      {917, 11}, {918, 12}, {922, 13}, {927, 14}, {929, 15}};
constexpr IdType kScript861Types[] = {{861, 2}, {865, 3}, {867, 4}, {871, 5}, {873, 6}, {875, 7}, {877, 8}};
// Id 831 itself is not listed, because its step also calls Script831B; it has a row in the step
// table, which passes type 0.
constexpr IdType kScript831Types[] = {{840, 3}, {841, 4}, {842, 5}, {843, 6}, {844, 7}, {845, 8}, {903, 10}};

// The animation's step lifted 80 pixels; its result is the step's.
void Lift(CEffect& e, bool& result) { result = e.StepStr(0.0f, -80.0f, 0.0f); }

// A plain scan that needs no order in the table. It returns a pointer rather than the type so that
// a missing id (null) differs from an entry whose type is 0, such as 570. The pointer leads into
// the table passed in, which here is always a constant of this file and so outlives the call.
template <std::size_t N> const IdType* FindType(const IdType (&table)[N], int id) {
    for (const IdType& entry : table)
        if (entry.id == id) return &entry;
    return nullptr;
}

}  // namespace

// Returns true once a script or row has run and false if no table knows the id. The lookups run in
// a fixed order and each returns at once, so an id placed both in a type table and in the step
// table would use the type table and its row would never run.
bool CEffect::ProcessScriptTable491(bool& result) {
    // Set before any lookup, so every return leaves the flag defined; only Lift rows and the row
    // of 754 write it afterwards.
    result = true;
    const int id = m_effectId;
    if (const IdType* t = FindType(kScript570Types, id)) {
        Script570(t->type);
        return true;
    }
    if (const IdType* t = FindType(kScript853Types, id)) {
        Script853(t->type);
        return true;
    }
    // One picture serves all seven ids; only the type differs. Id 861 starts at type 2, not 0, so
    // the position in the table must not be taken for the type.
    if (const IdType* t = FindType(kScript861Types, id)) {
        Script861(kFreeze, t->type);
        return true;
    }
    if (const IdType* t = FindType(kScript831Types, id)) {
        Script831(45, "", t->type);
        return true;
    }
    // The bounds keep the index within the 14 cards: 523 reads entry 0 and 536 entry 13. Widening
    // the range without adding pictures would read past the array.
    if (id >= 523 && id <= 536) {
        Script348(kTarot[id - 523], 1);
        return true;
    }
    // The same scheme with ten pictures: 758 reads entry 0, 767 entry 9. The second argument is 0
    // for all of them; ids 859, 862 and 879 call the same script with 1 or 2 from rows of their
    // own.
    if (id >= 758 && id <= 767) {
        Script758(kCounters[id - 758], 0);
        return true;
    }
    // Each row is an id and a function without captures, so everything a step needs must come from
    // the effect itself or from constants. Being static, the table is built once and not at each
    // call. Lift has the same parameters as the row functions and can stand in a row as it is.
    static constexpr EffectStep kSteps[] = {
        {491, Lift},
        {492, Lift},
        {494, [](CEffect& e, bool&) { e.Script249("effect\\토마.bmp"); }},
        {497, [](CEffect& e, bool&) {
             e.Script365("유저인터페이스\\레드슬림포션.bmp", 1);
             e.Script365B("effect\\bbbb.bmp", -16, 1);
         }},
        {498, [](CEffect& e, bool&) {
             e.Script365("유저인터페이스\\옐로우슬림포션.bmp", 2);
             e.Script365B("effect\\bbbb.bmp", -16, 2);
         }},
        {499, [](CEffect& e, bool&) {
             // The two numbers don't run in parallel over the three potion ids: Script365 gets 1,
             // 2, 3 while Script365B gets 1, 2, 0. Neither can be derived from the other.
             e.Script365("유저인터페이스\\화이트슬림포션.bmp", 3);
             e.Script365B("effect\\bbbb.bmp", -16, 0);
         }},
        {504, [](CEffect& e, bool&) { e.Script228(1); }},
        {506, [](CEffect& e, bool&) { e.Script506(kWhiteLight, 0); }},
        {507, Lift},
        {508, Lift},
        {509, [](CEffect& e, bool&) { e.Script363(2); }},
        {510, [](CEffect& e, bool&) { e.Script328(1); }},
        {513, [](CEffect& e, bool&) { e.Script513(); }},
        {514, [](CEffect& e, bool&) { e.Script514(kRingBlue); }},
        {515, [](CEffect& e, bool&) { Repeat(80, [&e] { e.Script229(3); }); }},
        {516, [](CEffect& e, bool&) { Repeat(80, [&e] { e.Script229(4); }); }},
        {517, [](CEffect& e, bool&) { e.Script517("effect\\white02.bmp"); }},
        {519, [](CEffect& e, bool&) { e.Script363(3); }},
        {520, [](CEffect& e, bool&) { e.Script520("effect\\shield_boomerang.bmp"); }},
        {522, [](CEffect& e, bool&) { e.Script522(); }},
        {539, [](CEffect& e, bool&) {
             e.Script298("유저인터페이스\\item\\화염병.bmp", 10);
             e.Script298("유저인터페이스\\item\\염산병.bmp", 11);
         }},
        {541, [](CEffect& e, bool&) { e.Script298("유저인터페이스\\item\\버서크포션.bmp", 1); }},
        {545, [](CEffect& e, bool&) { e.Script363(4); }},
        {546, [](CEffect& e, bool&) { e.Script543(2); }},
        {551, [](CEffect& e, bool&) { e.Script551(0); }},
        {552, [](CEffect& e, bool&) { e.Script552(kRingBlue); }},
        {554, [](CEffect& e, bool&) { e.Script348(kFreeze, 2); }},
        {556, [](CEffect& e, bool&) { e.Script556(1); }},
        {557, [](CEffect& e, bool&) { e.Script557(0, 0, 0); }},
        {558, [](CEffect& e, bool&) { e.Script557(1, 0, 0); }},
        {559, [](CEffect& e, bool&) { e.Script557(0, 1, 0); }},
        {560, [](CEffect& e, bool&) { e.Script557(1, 1, 0); }},
        {561, [](CEffect& e, bool&) { e.Script561(0); }},
        {562, [](CEffect& e, bool&) { e.Script561(1); }},
        {564, [](CEffect& e, bool&) { e.Script342("effect\\ring_red.tga"); }},
        {569, Lift},
        {573, [](CEffect& e, bool&) { Repeat(80, [&e] { e.Script573(0); }); }},
        {574, [](CEffect& e, bool&) { Repeat(80, [&e] { e.Script573(1); }); }},
        {575, [](CEffect& e, bool&) { Repeat(80, [&e] { e.Script573(2); }); }},
        {581, [](CEffect& e, bool&) { e.Script307("effect\\cloud11.tga", 11); }},
        {582, [](CEffect& e, bool&) {
             // Calls with 11 first and then 10. Id 338 in the 300 block uses the same script with
             // 0 to 3.
             e.Script338(11, 0);
             e.Script338(10, 0);
         }},
        {590, [](CEffect& e, bool&) {
             // Everything this effect does happens in the single step at frame 15; at other frames
             // the row does nothing. Without the test both calls would be repeated at each step.
             if (e.m_frame == 15) {
                 e.Script590(0);
                 e.Script590(45);
             }
         }},
        {592, [](CEffect& e, bool&) { Repeat(80, [&e] { e.Script229(5); }); }},
        {600, [](CEffect& e, bool&) { e.Script298("유저인터페이스\\item\\베넘나이프.bmp", 3); }},
        {601, [](CEffect& e, bool&) { e.Script601(); }},
        {603, Lift},
        {604, [](CEffect& e, bool&) { e.Script453(2); }},
        {606, [](CEffect& e, bool&) { e.Script267(2); }},
        {607, [](CEffect& e, bool&) { e.Script267(1); }},
        {612, [](CEffect& e, bool&) {
             e.Script570(14);
             // The same lifted step as Lift, but its return value is dropped, so the flag stays
             // true even when StepStr returns false. Putting Lift here would change what the
             // caller gets back.
             e.StepStr(0.0f, -80.0f, 0.0f);
         }},
        {613, [](CEffect& e, bool&) { e.Script298("유저인터페이스\\item\\수리검.bmp", 3); }},
        {614, [](CEffect& e, bool&) { e.Script298("유저인터페이스\\item\\쿠나이_독.bmp", 3); }},
        {615, [](CEffect& e, bool&) { e.Script298("유저인터페이스\\item\\풍마_열화.bmp", 3); }},
        {616, [](CEffect& e, bool&) { e.Script298("effect\\coin_a.bmp", 3); }},
        {617, [](CEffect& e, bool&) { e.Script617(); }},
        {618, [](CEffect& e, bool&) {
             e.Script618();
             // Two calls, n = 0 and 1. Id 366 makes five with the same picture and passes 0 as the
             // last argument instead of 2.
             for (int n = 0; n <= 1; ++n) e.Script366("effect\\alpha_center.tga", n, 2);
         }},
        {619, [](CEffect& e, bool&) { e.Script79(2); }},
        {620, [](CEffect& e, bool&) { e.Script239(kRingBlue, 14, nullptr, 0); }},
        {622, [](CEffect& e, bool&) { e.Script622(); }},
        {629, [](CEffect& e, bool&) { e.Script228(3); }},
        {646, Lift},
        {649, Lift},
        {650, [](CEffect& e, bool&) {
             e.Script650B("effect\\mjin2.tga", 0);
             e.Script650B("effect\\mjin.tga", 1);
             e.Script650C("effect\\pikapika2.bmp");
             e.Script650(kRingBlue);
         }},
        {651, [](CEffect& e, bool&) {
             e.Script650B("effect\\mjin2.tga", 2);
             e.Script650B("effect\\mjin.tga", 3);
             // Ten calls, n = 2, 4, up to 20 inclusive. Id 695 runs the same loop and differs only
             // in the last argument, 2 instead of 0.
             for (int n = 2; n <= 20; n += 2) e.Script651("effect\\mpa3.tga", n, 0);
         }},
        {665, [](CEffect& e, bool&) { e.Script665(); }},
        {670, Lift},
        {671, [](CEffect& e, bool&) { e.Script242("effect\\hanmoon1.tga", 3); }},
        {672, [](CEffect& e, bool&) { e.Script242("effect\\hanmoon2.tga", 3); }},
        {673, [](CEffect& e, bool&) { e.Script335(2); }},
        {674, [](CEffect& e, bool&) { e.Script278("effect\\curse.bmp", 6); }},
        {675, [](CEffect& e, bool&) { e.Script336("effect\\guardK.tga", 2); }},
        {678, [](CEffect& e, bool&) { e.Script202(2); }},
        {679, [](CEffect& e, bool&) { e.Script200("effect\\ring_white.tga", 1); }},
        {680, [](CEffect& e, bool&) { e.Script201("effect\\pikapika2.bmp", 1); }},
        {681, [](CEffect& e, bool&) {
             // The types go 12, 13, 11, 10 in call order, not by number. Id 700 repeats this
             // pattern with other pictures for the first, third and fourth call and shares the
             // second, so a change to that picture name concerns both rows.
             e.Script348("effect\\구체2.bmp", 12);
             e.Script348("effect\\구체3.bmp", 13);
             e.Script348("effect\\구체4.bmp", 11);
             e.Script348("effect\\구체5.bmp", 10);
         }},
        {687, [](CEffect& e, bool&) {
             // The first and third picture share type 4 and the middle one has 14. Id 688 keeps
             // the same pattern with its own three pictures.
             e.Script650B("effect\\마법진1-1.bmp", 4);
             e.Script650B("effect\\마법진1-2.bmp", 14);
             e.Script650B("effect\\마법진1-3.bmp", 4);
         }},
        {688, [](CEffect& e, bool&) {
             e.Script650B("effect\\마법진2-1.bmp", 4);
             e.Script650B("effect\\마법진2-2.bmp", 14);
             e.Script650B("effect\\마법진2-3.bmp", 4);
         }},
        {689, [](CEffect& e, bool&) { e.Script689(0); }},
        {690, [](CEffect& e, bool&) { e.Script689(1); }},
        {691, [](CEffect& e, bool&) { e.Script689(2); }},
        {692, [](CEffect& e, bool&) { e.Script202(3); }},
        {693, [](CEffect& e, bool&) { e.Script348("effect\\glow01.bmp", 14); }},
        {694, [](CEffect& e, bool&) { e.Script348("effect\\glow02.bmp", 14); }},
        {695, [](CEffect& e, bool&) {
             e.Script650B("effect\\glow04.bmp", 5);
             for (int n = 2; n <= 20; n += 2) e.Script651("effect\\mpa3.tga", n, 2);
         }},
        {696, [](CEffect& e, bool&) { e.Script689(3); }},
        {697, [](CEffect& e, bool&) { Repeat(80, [&e] { e.Script229(7); }); }},
        {698, [](CEffect& e, bool&) { Repeat(80, [&e] { e.Script229(8); }); }},
        {699, Lift},
        {700, [](CEffect& e, bool&) {
             e.Script348("effect\\구체12.bmp", 12);
             e.Script348("effect\\구체3.bmp", 13);
             e.Script348("effect\\구체14.bmp", 11);
             e.Script348("effect\\구체15.bmp", 10);
         }},
        {701, [](CEffect& e, bool&) { e.Script348("effect\\glow11.bmp", 15); }},
        {702, [](CEffect& e, bool&) { e.Script348("effect\\glow12b .bmp", 14); }},
        {703, [](CEffect& e, bool&) {
             e.Script703("effect\\alpha_upper.tga", 0);
             e.Script202(4);
         }},
        {704, Lift},
        {705, Lift},
        {706, Lift},
        {709, Lift},
        {710, [](CEffect& e, bool&) {
             // Id 712 is the twin of this row: same first picture and same types 18, 16, 17, but
             // another glow picture and 7 instead of 5 for Script202. The glow picture is passed
             // twice because each type is a separate call.
             e.Script348("effect\\b.bmp", 18);
             e.Script348("effect\\glow02.bmp", 16);
             e.Script348("effect\\glow02.bmp", 17);
             e.Script202(5);
         }},
        {711, [](CEffect& e, bool&) {
             e.Script557(0, 10, 10);
             // The same call is made twice in one step with equal arguments; the count, not an
             // argument, is what sets this apart from a single Script202(6).
             Repeat(2, [&e] { e.Script202(6); });
         }},
        {712, [](CEffect& e, bool&) {
             e.Script348("effect\\b.bmp", 18);
             e.Script348("effect\\glow03.bmp", 16);
             e.Script348("effect\\glow03.bmp", 17);
             e.Script202(7);
         }},
        {713, [](CEffect& e, bool&) { e.Script713(0); }},
        {714, [](CEffect& e, bool&) { e.Script713(1); }},
        {715, [](CEffect& e, bool&) {
             // One picture, two types: each call covers only its own type, so both are needed. Id
             // 716 makes the same two calls.
             e.Script374(kRingBlue, 10);
             e.Script374(kRingBlue, 11);
         }},
        {716, [](CEffect& e, bool&) {
             e.Script374(kRingBlue, 10);
             e.Script374(kRingBlue, 11);
         }},
        {717, Lift},
        {718, [](CEffect& e, bool&) {
             // Runs once per step, while the ring script after it runs three times; moving it into
             // the repeat would triple it.
             e.Script138(1);
             Repeat(3, [&e] { e.Script718("effect\\ring_white.tga", 11); });
         }},
        {719, [](CEffect& e, bool&) { e.Script307("effect\\cloud11.tga", 12); }},
        {721, Lift},
        {722, [](CEffect& e, bool&) {
             // Id 722 runs the script first and then the lifted animation, whose result is dropped
             // as for 612.
             e.Script119(7);
             e.StepStr(0.0f, -80.0f, 0.0f);
         }},
        {725, [](CEffect& e, bool&) { e.Script119(2); }},
        {726, [](CEffect& e, bool&) {
             // The release sound keeps the block's cue at frame 10; the frozen picture and the snow start at 0.
             if (e.m_frame == 10) {
                 // The position is brought to the owner before the sound, since PlayEffectWave
                 // plays at the effect. This happens only at the cue; the two scripts below run at
                 // each step.
                 e.FollowOwner();
                 e.PlayEffectWave("effect\\t_에너지방출.wav");
             }
             e.Script726B(kFreeze);
             e.Script726("", 1);
         }},
        {731, Lift},
        {732, [](CEffect& e, bool&) { e.Script732(); }},
        {735, [](CEffect& e, bool&) { e.Script228(10); }},
        {736, [](CEffect& e, bool&) { e.Script228(11); }},
        {737, [](CEffect& e, bool&) { e.Script228(12); }},
        {738, [](CEffect& e, bool&) { e.Script228(13); }},
        {751, [](CEffect& e, bool&) { e.Script751(); }},
        {752, [](CEffect& e, bool&) { e.Script752(); }},
        {754, [](CEffect& e, bool& r) {
             e.Script754();
             // The one row outside the Lift rows that writes the flag: the result of Script754B
             // goes back to the caller. Id 883 calls the same pair of scripts with 1 and ignores
             // that result.
             r = e.Script754B("effect\\alpha_down.tga", 0);
         }},
        {755, [](CEffect& e, bool&) { e.Script348("effect\\마법진1-3.bmp", 19); }},
        {757, [](CEffect& e, bool&) { e.Script757("effect\\emp shock.tga", 0); }},
        {772, [](CEffect& e, bool&) { e.Script20(1); }},
        {773, [](CEffect& e, bool&) { e.Script223("effect\\ring_purple.tga", 0); }},
        {774, [](CEffect& e, bool&) { e.Script249("유저인터페이스\\item\\배틀액스.bmp"); }},
        {778, [](CEffect& e, bool&) { e.Script119(3); }},
        {780, [](CEffect& e, bool&) { e.Script119(4); }},
        {783, [](CEffect& e, bool&) { e.Script280("effect\\slash01.tga", 8); }},
        {784, [](CEffect& e, bool&) { e.Script280("effect\\썬더스톰파티클.tga", 8); }},
        {785, [](CEffect& e, bool&) { e.SparkleBurst("유저인터페이스\\item\\스패너.bmp", 2); }},
        {787, [](CEffect& e, bool&) { e.Script787(0); }},
        {788, [](CEffect& e, bool&) { e.Script348("effect\\베놈_상태.bmp", 22); }},
        {789, [](CEffect& e, bool&) { e.Script348("effect\\빙결_상태.bmp", 22); }},
        {790, [](CEffect& e, bool&) { e.Script348("effect\\발화_상태.bmp", 22); }},
        {792, [](CEffect& e, bool&) { e.Script792(); }},
        {793, [](CEffect& e, bool&) { e.SparkleBurst("effect\\white02.bmp", 3); }},
        {794, [](CEffect& e, bool&) {
             // Played through PlayWaveAtListener, so no FollowOwner call comes before it as it
             // does for sounds at the effect.
             if (e.m_frame == 0) e.PlayWaveAtListener("effect\\INFRAREDSCAN.wav");
             e.Script794(0, 0);
             e.Script794(0, 1);
         }},
        {796, [](CEffect& e, bool&) {
             e.Script435("effect\\storm2.tga", 10);
             e.Script796("effect\\white01.bmp", 0);
         }},
        {798, [](CEffect& e, bool&) { Repeat(16, [&e] { e.Script227(2); }); }},
        {800, [](CEffect& e, bool&) { Repeat(3, [&e] { e.Script718("effect\\ring_red.tga", 3); }); }},
        {801, [](CEffect& e, bool&) { e.Script27(3); }},
        {803, [](CEffect& e, bool&) { for (int n = 0; n <= 9; ++n) e.Script467("", 30 * n + 1, 0); }},
        {804, [](CEffect& e, bool&) {
             // Three quakes, at frames 0, 40 and 80. The frames are tested for equality, so steps
             // in between start none; the scripts below run at each step regardless.
             if (e.m_frame == 0 || e.m_frame == 40 || e.m_frame == 80) e.Quake(true);
             e.Script804B(4);
             Repeat(7, [&e] { e.Script804("effect\\ring_red.tga", 10); });
         }},
        {806, [](CEffect& e, bool&) { e.Script806(); }},
        {808, [](CEffect& e, bool&) { for (int n = 0; n <= 4; ++n) e.Script467("", 30 * n + 1, 2); }},
        {809, [](CEffect& e, bool&) { e.Script809(); }},
        {811, [](CEffect& e, bool&) { e.Script811("effect\\freezing_stick.bmp", 0); }},
        {813, [](CEffect& e, bool&) {
             // Ids 813 to 818 pass id - 813, that is 0 to 5, and each then steps the lifted
             // animation without keeping its result. The flag stays true for all six.
             e.Script813(0);
             e.StepStr(0.0f, -80.0f, 0.0f);
         }},
        {814, [](CEffect& e, bool&) {
             e.Script813(1);
             e.StepStr(0.0f, -80.0f, 0.0f);
         }},
        {815, [](CEffect& e, bool&) {
             e.Script813(2);
             e.StepStr(0.0f, -80.0f, 0.0f);
         }},
        {816, [](CEffect& e, bool&) {
             e.Script813(3);
             e.StepStr(0.0f, -80.0f, 0.0f);
         }},
        {817, [](CEffect& e, bool&) {
             e.Script813(4);
             e.StepStr(0.0f, -80.0f, 0.0f);
         }},
        {818, [](CEffect& e, bool&) {
             e.Script813(5);
             e.StepStr(0.0f, -80.0f, 0.0f);
         }},
        {819, [](CEffect& e, bool&) { e.Script232(2); }},
        {821, [](CEffect& e, bool&) { e.Script821(0); }},
        {822, [](CEffect& e, bool&) {
             e.Script242("effect\\twirl.bmp", 4);
             // The argument is not tied to the id: 822 passes 0, 827 passes 1, and both 828 and
             // 829 pass 2.
             e.Script822(0);
         }},
        {824, [](CEffect& e, bool&) { e.Script824(); }},
        {826, [](CEffect& e, bool&) { e.Script454(2); }},
        {827, [](CEffect& e, bool&) {
             e.Script827("", 0, 0);
             e.Script822(1);
         }},
        {828, [](CEffect& e, bool&) {
             e.Script242("effect\\bbbb.bmp", 4);
             e.Script822(2);
         }},
        {829, [](CEffect& e, bool&) {
             // Three calls, 120 apart from 0 to 240, that differ only in the last argument. Ids
             // 827 and 838 make a single call, with 0 there.
             e.Script827("", 1, 0);
             e.Script827("", 1, 120);
             e.Script827("", 1, 240);
             e.Script822(2);
         }},
        {830, [](CEffect& e, bool&) {
             // The cue waits for frame 1, not 0, so an effect whose steps end at frame 0 makes no
             // sound.
             if (e.m_frame == 1) e.PlayWaveAtListener("effect\\EF_BeginSpell.wav");
             // The larger first value, 45, goes with a last argument of 1 and the smaller, 25,
             // with 0. Id 880 passes the same first values to its own script but 1 both times.
             e.Script830(45, "", 1);
             e.Script830(25, "", 0);
         }},
        {831, [](CEffect& e, bool&) {
             e.Script831(45, "", 0);
             e.Script831B("effect\\cir0002.bmp", 3);
         }},
        {833, [](CEffect& e, bool&) { e.Script833(3); }},
        {834, [](CEffect& e, bool&) {
             e.Script337(0);
             e.Script337(45);
         }},
        {836, [](CEffect& e, bool&) {
             // Eight calls in one step, alternating 10 and 11. Two separate repeats would give the
             // same number of calls but all the 10s before the 11s. Id 904 does exactly the same.
             Repeat(4, [&e] {
                 e.Script836(10, "effect\\throw.bmp");
                 e.Script836(11, "effect\\throw.bmp");
             });
         }},
        {838, [](CEffect& e, bool&) { e.Script827("", 2, 0); }},
        {839, [](CEffect& e, bool&) { e.Script839("effect\\W_Comp_00.tga", "effect\\W_Comp_24.tga"); }},
        {846, [](CEffect& e, bool&) { Repeat(40, [&e] { e.Script846(0, 0); }); }},
        {849, [](CEffect& e, bool&) { e.Script849(kWhiteLight, 0); }},
        {850, [](CEffect& e, bool&) { e.Script506(kWhiteLight, 2); }},
        {851, [](CEffect& e, bool&) { e.Script851(0); }},
        {852, [](CEffect& e, bool&) { e.Script851(2); }},
        {854, [](CEffect& e, bool&) {
             // The first argument of Script854 and the last of Script854B move together: 0 here
             // and 1 for id 858. Id 863 passes 2 and uses the line alone, without the two melody
             // pictures.
             e.Script854(0, kLine3);
             e.Script854B("effect\\melody_a.bmp", 0);
             e.Script854B("effect\\melody_b.bmp", 0);
         }},
        {856, [](CEffect& e, bool&) { e.Script856("effect\\melody_a.bmp", 0); }},
        {857, [](CEffect& e, bool&) { e.Script857("effect\\번개1.bmp", 0); }},
        {858, [](CEffect& e, bool&) {
             e.Script854(1, kLine3);
             e.Script854B("effect\\melody_a.bmp", 1);
             e.Script854B("effect\\melody_b.bmp", 1);
         }},
        {859, [](CEffect& e, bool&) { e.Script758("effect\\priest_spell.bmp", 1); }},
        {860, [](CEffect& e, bool&) { e.Script856("effect\\melody_a.bmp", 1); }},
        {862, [](CEffect& e, bool&) { e.Script758("effect\\priest_spell.bmp", 2); }},
        {863, [](CEffect& e, bool&) { e.Script854(2, kLine3); }},
        {879, [](CEffect& e, bool&) { e.Script758("effect\\kiss2.bmp", 2); }},
        {880, [](CEffect& e, bool&) {
             e.Script880(45, "", 1);
             e.Script880(25, "", 1);
         }},
        {881, [](CEffect& e, bool&) {
             e.Script201("effect\\emp shock.tga", 2);
             e.Script201("effect\\cir0002.bmp", 3);
         }},
        {883, [](CEffect& e, bool&) {
             // Three scripts in one step, the last two being the pair of id 754. This row takes no
             // result, so the flag stays true whatever Script754B returns.
             e.Script883("effect\\ef_epitree.tga", 30);
             e.Script754();
             e.Script754B("effect\\alpha_down.tga", 1);
         }},
        {884, [](CEffect& e, bool&) { e.Script884("effect\\white02.bmp"); }},
        {887, [](CEffect& e, bool&) { e.Script330(8); }},
        {888, [](CEffect& e, bool&) {
             // Two calls that differ only by 180 in the second argument.
             e.Script888(0, 0);
             e.Script888(0, 180);
         }},
        {891, [](CEffect& e, bool&) { e.Script891(); }},
        {892, [](CEffect& e, bool&) { e.Script892(); }},
        {893, [](CEffect& e, bool&) {
             // Eight calls, alternating 0 and 1, so the two kinds are interleaved rather than made
             // in two groups.
             Repeat(4, [&e] {
                 e.Script893(0);
                 e.Script893(1);
             });
         }},
        {895, [](CEffect& e, bool&) { e.Script895("effect\\alpha_center.tga", 0, 0); }},
        {896, [](CEffect& e, bool&) { e.Script896(kShockwave, 0, 0); }},
        {897, [](CEffect& e, bool&) { e.Script897(kShockwave, 0, 0); }},
        {898, [](CEffect& e, bool&) { e.Script898(kShockwave, 0, 0); }},
        {899, [](CEffect& e, bool&) { Repeat(6, [&e] { e.Script718(kRingBlue, 12); }); }},
        {900, [](CEffect& e, bool&) { e.Script900(kShockwave, 0, 0); }},
        {901, [](CEffect& e, bool&) { e.Script901(9); }},
        {902, [](CEffect& e, bool&) { e.Script348("pe_fur1_01.bmp", 1); }},
        {904, [](CEffect& e, bool&) {
             Repeat(4, [&e] {
                 e.Script836(10, "effect\\throw.bmp");
                 e.Script836(11, "effect\\throw.bmp");
             });
         }},
        {911, [](CEffect& e, bool&) { e.Script911(); }},
        {913, [](CEffect& e, bool&) { e.Script913(); }},
        {914, [](CEffect& e, bool&) { e.Script298("유저인터페이스\\item\\폭탄버섯포자.bmp", 1); }},
        {920, [](CEffect& e, bool&) { e.Script920(); }},
        {921, [](CEffect& e, bool&) {
             // Two types in one step, which an entry in the type table cannot express, since that
             // table holds one type for an id.
             e.Script570(64);
             e.Script570(65);
         }},
        {923, [](CEffect& e, bool&) { e.Script901(10); }},
        {924, [](CEffect& e, bool&) { e.Script20(1); }},
        {925, [](CEffect& e, bool&) { e.Script925(); }},
        {931, [](CEffect& e, bool&) {
             // Type 2 is called before type 1; id 849 calls the same script and picture with 0.
             e.Script849(kWhiteLight, 2);
             e.Script849(kWhiteLight, 1);
         }},
        {932, [](CEffect& e, bool&) { e.Script506(kWhiteLight, 3); }},
        {933, [](CEffect& e, bool&) { e.Script933(0); }},
        {935, [](CEffect& e, bool&) { e.Script935(); }},
        {939, [](CEffect& e, bool&) { e.Script939(kRingBlue, 0); }},
        {940, [](CEffect& e, bool&) { e.Script348("effect\\얼음결정체1.tga", 22); }},
        {941, [](CEffect& e, bool&) { e.Script901(20); }},
        {942, [](CEffect& e, bool&) { e.Script942(); }},
        {945, [](CEffect& e, bool&) { Repeat(65, [&e] { e.Script229(9); }); }},
        {946, [](CEffect& e, bool&) { e.Script713(2); }},
    };
    // Checks only this table, while compiling. An id that also stands in a type table, or in the
    // range of the cards or counters, passes this check but never reaches its row.
    static_assert(StepIdsAscend(kSteps), "one row an id, by id");
    const EffectStep* step = FindStep(kSteps, id);
    // The flag is still true here, so a caller that looks only at it can't tell an unknown id from
    // a step that ran. ProcessIdBlock491 relies on this to let such ids live on without doing
    // anything.
    if (!step) return false;
    step->run(*this, result);
    return true;
}
