// The dispatcher's cases of ids 0-299 and 374-490 that call scripts; the
// cases with STR animations and sounds are in EffectDispatchStr.cpp, those
// that change the owner's look in EffectDispatchLook.cpp.
#include "effect/Effect.h"
#include "effect/EffectStepTable.h"

namespace {

// Ids whose case does nothing but let the frames count.
bool CountsOnly(int effectId) {
    // None of these ids has a row in the script table, so they are answered before any search. The
    // effect still lives for m_life steps, because OnProcess counts the frame whenever the case
    // returns true.
    switch (effectId) {
    case 105:
    case 161:
    case 198:
    case 443:
    case 489:
    case 490: return true;
    default: return false;
    }
}

}  // namespace

// Tries the case families in turn and stops at the first that knows the id. Two booleans travel
// separately: a family's return value says whether the id was found, and result says whether the
// effect goes on. Mixing them up would either end a running effect or report a known id as
// invalid.
bool CEffect::ProcessCase() {
    // Starts as true because most rows never write it; only a script that returns a bool can turn
    // it false and end the effect before its life is over.
    bool result = true;
    if (CountsOnly(m_effectId)) return true;
    // The short circuit means one family at most handles a step. If an id were listed in two of
    // them, the script table would win and the later one would never run.
    if (ProcessScriptCase(result) || ProcessStrCase(result) || ProcessOwnerLookCase(result)) return result;
    // Reached only when no family claimed the id. The false below makes OnProcess return before it
    // counts the frame, so an unknown id ends on its first step whatever life it was given.
    ReportInvalidId();
    return false;
}

// Looks the id up in a fixed table and runs its row on this effect. Returning true means that a
// row was found, even if its script has just ended the effect through result.
bool CEffect::ProcessScriptCase(bool& result) {
    // The rows capture nothing, so one constant table serves all effects and the effect to step is
    // passed in as e. A row that leaves its second parameter unnamed cannot change result: id 0
    // goes on until its life is over, while id 10 stores what Script10 returns. Several ids may
    // share a script and differ only in texture or type, as 223, 225, 236, 237, 238 and 263 do
    // with Script223.
    static constexpr EffectStep kSteps[] = {
        {0, [](CEffect& e, bool&) { e.Script0(); }},
        {1, [](CEffect& e, bool&) { e.Script1(0); }},
        {2, [](CEffect& e, bool&) { e.Script2(); }},
        {3, [](CEffect& e, bool&) { e.Script3(); }},
        {4, [](CEffect& e, bool&) { e.Script4(); }},
        {5, [](CEffect& e, bool&) { e.Script5(); }},
        {6, [](CEffect& e, bool&) { e.Script6(); }},
        {7, [](CEffect& e, bool&) { e.Script7(); }},
        {8, [](CEffect& e, bool&) { e.Script8(); }},
        {9, [](CEffect& e, bool&) { e.Script9(); }},
        {10, [](CEffect& e, bool& r) { r = e.Script10(); }},
        {11, [](CEffect& e, bool&) { e.Script11(); }},
        {13, [](CEffect& e, bool& r) { r = e.Script13(); }},
        {14, [](CEffect& e, bool&) { e.Script14(); }},
        {15, [](CEffect& e, bool&) { e.Script15(0); }},
        {16, [](CEffect& e, bool&) { e.Script16(); }},
        {17, [](CEffect& e, bool&) { e.Script17(); }},
        {18, [](CEffect& e, bool&) { e.Script18(); }},
        {20, [](CEffect& e, bool&) { e.Script20(0); }},
        {21, [](CEffect& e, bool&) { e.Script21(); }},
        {22, [](CEffect& e, bool&) { e.Script22(); }},
        {24, [](CEffect& e, bool&) { e.Script24(); }},
        {26, [](CEffect& e, bool&) { e.Script26(); }},
        {27, [](CEffect& e, bool&) { e.Script27(0); }},
        {28, [](CEffect& e, bool&) { e.Script28(); }},
        {31, [](CEffect& e, bool&) { e.Script31(); }},
        {32, [](CEffect& e, bool&) { e.Script32(); }},
        {33, [](CEffect& e, bool&) { e.Script33(); }},
        {34, [](CEffect& e, bool&) { e.Script34(); }},
        {35, [](CEffect& e, bool&) { e.Script35(); }},
        {36, [](CEffect& e, bool&) { e.Script36(); }},
        {37, [](CEffect& e, bool&) { e.Script37(); }},
        {38, [](CEffect& e, bool&) { e.Script38(); }},
        {39, [](CEffect& e, bool&) { e.Script39(); }},
        {40, [](CEffect& e, bool& r) { r = e.Script40(); }},
        {42, [](CEffect& e, bool&) { e.Script42(); }},
        {43, [](CEffect& e, bool&) { e.Script43(); }},
        {44, [](CEffect& e, bool&) { e.Script44(); }},
        {45, [](CEffect& e, bool&) { e.Script45(); }},
        {46, [](CEffect& e, bool&) { e.Script46(); }},
        {47, [](CEffect& e, bool&) { e.Script47(); }},
        {48, [](CEffect& e, bool&) { e.Script48(); }},
        {50, [](CEffect& e, bool&) { e.Script50(); }},
        {51, [](CEffect& e, bool&) { e.Script51(); }},
        {60, [](CEffect& e, bool&) { e.Script60(); }},
        {61, [](CEffect& e, bool&) { e.Script61(); }},
        {62, [](CEffect& e, bool&) { e.Script62(); }},
        {67, [](CEffect& e, bool& r) { r = e.Script67(); }},
        {71, [](CEffect& e, bool&) { e.Script71(); }},
        {72, [](CEffect& e, bool&) { e.Script72(); }},
        {73, [](CEffect& e, bool&) { e.Script73(); }},
        {74, [](CEffect& e, bool&) { e.Script74(); }},
        {79, [](CEffect& e, bool&) { e.Script79(0); }},
        {80, [](CEffect& e, bool&) { e.Script80(); }},
        {81, [](CEffect& e, bool&) { e.Script81(); }},
        {82, [](CEffect& e, bool&) { e.Script82(); }},
        {86, [](CEffect& e, bool& r) { r = e.Script86(); }},
        {87, [](CEffect& e, bool& r) { r = e.Script87(); }},
        {89, [](CEffect& e, bool& r) { r = e.Script89(); }},
        {90, [](CEffect& e, bool& r) { r = e.Script90(); }},
        {93, [](CEffect& e, bool&) { e.Script93(0); }},
        {94, [](CEffect& e, bool&) { e.Script94(0); }},
        {98, [](CEffect& e, bool&) { e.Script98(); }},
        {99, [](CEffect& e, bool&) { e.Script99(); }},
        {100, [](CEffect& e, bool&) { e.Script100(); }},
        {101, [](CEffect& e, bool& r) { r = e.Script101(); }},
        {104, [](CEffect& e, bool& r) { r = e.Script104(); }},
        {112, [](CEffect& e, bool& r) { r = e.Script112(); }},
        {114, [](CEffect& e, bool&) { e.Script114(); }},
        {115, [](CEffect& e, bool&) { e.Script115(); }},
        {116, [](CEffect& e, bool&) { e.Script116(); }},
        {117, [](CEffect& e, bool&) { e.Script117(); }},
        {118, [](CEffect& e, bool&) { e.Script118(); }},
        {119, [](CEffect& e, bool&) { e.Script119(0); }},
        {121, [](CEffect& e, bool&) { e.Script121(); }},
        {122, [](CEffect& e, bool&) { e.Script122(); }},
        {123, [](CEffect& e, bool&) { e.Script123(); }},
        {125, [](CEffect& e, bool&) { e.Script20(0); }},
        {128, [](CEffect& e, bool&) { e.Script128(); }},
        {132, [](CEffect& e, bool&) { e.Script132(); }},
        {137, [](CEffect& e, bool&) { e.Script137(); }},
        {138, [](CEffect& e, bool&) { e.Script138(0); }},
        {140, [](CEffect& e, bool&) { e.Script140(); }},
        {142, [](CEffect& e, bool&) { e.Script142(); }},
        {159, [](CEffect& e, bool&) { e.Script159(); }},
        {160, [](CEffect& e, bool&) { e.Script160(); }},
        {162, [](CEffect& e, bool&) { e.Script162(); }},
        {163, [](CEffect& e, bool&) { e.Script163(); }},
        {164, [](CEffect& e, bool&) { e.Script164(); }},
        {165, [](CEffect& e, bool&) { e.Script165(); }},
        {166, [](CEffect& e, bool&) { e.Script166(); }},
        {170, [](CEffect& e, bool& r) { r = e.Script170(); }},
        {171, [](CEffect& e, bool&) { e.Script171(); }},
        {180, [](CEffect& e, bool&) { e.Script180(); }},
        {184, [](CEffect& e, bool&) { e.Script180(); }},
        {196, [](CEffect& e, bool&) { e.Script196(); }},
        {200, [](CEffect& e, bool&) { e.Script200("effect\\aurafloat.tga", 0); }},
        {201, [](CEffect& e, bool&) { e.Script201("effect\\auraring.bmp", 0); }},
        {202, [](CEffect& e, bool&) { e.Script202(0); }},
        {203, [](CEffect& e, bool&) { e.Script203(1, 0); }},
        {212, [](CEffect& e, bool&) { e.Script212(); }},
        {215, [](CEffect& e, bool&) { e.Script215(); }},
        {216, [](CEffect& e, bool&) { e.Script216(); }},
        {217, [](CEffect& e, bool&) { e.Script217(); }},
        {220, [](CEffect& e, bool& r) { r = e.Script220(); }},
        {222, [](CEffect& e, bool&) { e.Script222("effect\\ring_black.tga"); }},
        {223, [](CEffect& e, bool&) { e.Script223("effect\\ring_white.tga", 2); }},
        {224, [](CEffect& e, bool&) { e.Script224(); }},
        {225, [](CEffect& e, bool&) { e.Script223("effect\\ring_red.tga", 0); }},
        {226, [](CEffect& e, bool&) {
             // Both scripts run within one step and see the same m_frame, since the frame is
             // counted after the case returns. Id 450 makes the same pair of calls with type 1.
             e.Script226(0, 0);
             e.Script226B(0);
         }},
        {228, [](CEffect& e, bool&) { e.Script228(0); }},
        {229, [](CEffect& e, bool&) { Repeat(40, [&e] { e.Script229(0); }); }},
        {230, [](CEffect& e, bool&) { Repeat(60, [&e] { e.Script229(1); }); }},
        {231, [](CEffect& e, bool&) { e.Script231("effect\\ring_blue.tga", 0); }},
        {232, [](CEffect& e, bool&) { e.Script232(0); }},
        {233, [](CEffect& e, bool&) { Repeat(40, [&e] { e.Script229(2); }); }},
        {236, [](CEffect& e, bool&) { e.Script223("effect\\ring_blue.tga", 0); }},
        {237, [](CEffect& e, bool&) { e.Script223("effect\\magic_green.tga", 0); }},
        {238, [](CEffect& e, bool&) { e.Script223("effect\\ring_white.tga", 0); }},
        {239, [](CEffect& e, bool&) { e.Script239("effect\\ring_red.tga", 0, nullptr, 0); }},
        {240, [](CEffect& e, bool&) { e.Script239("effect\\ring_blue.tga", 0, nullptr, 0); }},
        {241, [](CEffect& e, bool&) { e.Script239("effect\\magic_green.tga", 0, nullptr, 0); }},
        {242, [](CEffect& e, bool&) { e.Script242("effect\\aaa copy.bmp", 1); }},
        {246, [](CEffect& e, bool& r) { r = e.Script246(); }},
        {247, [](CEffect& e, bool&) { e.Script231("effect\\ring_blue.tga", 1); }},
        {249, [](CEffect& e, bool&) { e.Script249("effect\\shield_boomerang.bmp"); }},
        {252, [](CEffect& e, bool&) { e.Script222("effect\\ring_yellow.tga"); }},
        {259, [](CEffect& e, bool&) { e.Script231("effect\\magic_green.tga", 2); }},
        {260, [](CEffect& e, bool&) { e.Script231("effect\\ring_red.tga", 3); }},
        {261, [](CEffect& e, bool&) { e.Script261("effect\\ring_yellow.tga", 0); }},
        {262, [](CEffect& e, bool&) { Repeat(20, [&e] { e.Script262("effect\\alpha_center.tga", 0); }); }},
        {263, [](CEffect& e, bool&) { e.Script223("effect\\ring_yellow.tga", 1); }},
        {264, [](CEffect& e, bool&) { Repeat(5, [&e] { e.Script264(); }); }},
        {265, [](CEffect& e, bool&) { e.Script265(); }},
        {266, [](CEffect& e, bool&) { Repeat(24, [&e] { e.Script262("effect\\lens1.tga", 1); }); }},
        {267, [](CEffect& e, bool&) { e.Script267(0); }},
        {276, [](CEffect& e, bool&) { Repeat(20, [&e] { e.Script276("effect\\lens2.tga", 2); }); }},
        {277, [](CEffect& e, bool&) { e.Script277("effect\\ring_blue.tga", 0); }},
        {278, [](CEffect& e, bool&) { e.Script278("effect\\zz.bmp", 1); }},
        {279, [](CEffect& e, bool&) { e.Script278("effect\\pocket.bmp", 3); }},
        {280, [](CEffect& e, bool&) { e.Script280("effect\\twirl.bmp", 8); }},
        {281, [](CEffect& e, bool&) { e.Script278("", 2); }},
        {282, [](CEffect& e, bool&) { e.Script278("effect\\twirl.bmp", 7); }},
        {283, [](CEffect& e, bool&) { e.Script283("effect\\safeline.bmp", 0); }},
        {284, [](CEffect& e, bool&) { e.Script278("", 5); }},
        {285, [](CEffect& e, bool&) { e.Script280("effect\\twirl.bmp", 4); }},
        {286, [](CEffect& e, bool&) { e.Script278("effect\\melody_b.bmp", 0); }},
        {287, [](CEffect& e, bool&) { e.Script277("effect\\ring_red.tga", 1); }},
        {288, [](CEffect& e, bool&) { e.Script278("", 8); }},
        {289, [](CEffect& e, bool&) { e.Script278("effect\\idun_apple.bmp", 6); }},
        {290, [](CEffect& e, bool&) { e.Script277("effect\\ring_red.tga", 0); }},
        {291, [](CEffect& e, bool&) { e.Script278("effect\\melody_a.bmp", 0); }},
        {292, [](CEffect& e, bool&) { e.Script277("effect\\magic_green.tga", 2); }},
        {293, [](CEffect& e, bool&) { e.Script278("effect\\kiss.bmp", 4); }},
        {294, [](CEffect& e, bool&) { e.Script277("effect\\safeline.bmp", 4); }},
        {295, [](CEffect& e, bool&) { e.Script295(1); }},
        {296, [](CEffect& e, bool&) { e.Script295(0); }},
        {297, [](CEffect& e, bool&) { e.Script297(); }},
        {298, [](CEffect& e, bool&) { e.Script298("유저인터페이스\\item\\빈병.bmp", 0); }},
        {299, [](CEffect& e, bool&) { e.Script298("유저인터페이스\\item\\빈포션병.bmp", 1); }},
        {374, [](CEffect& e, bool&) {
             // The same texture is handed over twice a step, once for each type, so a change
             // inside Script374 is felt twice on every frame.
             e.Script374("effect\\alpha_down.tga", 0);
             e.Script374("effect\\alpha_down.tga", 1);
         }},
        {381, [](CEffect& e, bool&) {
             // Called once a step, ahead of the repeated script below.
             e.Script348("effect\\thunder_center.bmp", 0);
             // These are 80 calls on every step, not 80 over the effect's life, so the cost of
             // Script348B is multiplied by 80. Capturing e by reference is fine because Repeat
             // finishes all its calls before it returns.
             Repeat(80, [&e] { e.Script348B("effect\\white02.bmp"); });
         }},
        {394, [](CEffect& e, bool&) {
             // The bound is inclusive: k takes 0, 9, 18, 27 and 36, which gives five calls a step,
             // each with its own start value. Writing k < 36 would lose the last one.
             for (int k = 0; k <= 36; k += 9) e.Script346("effect\\fire_ivy.bmp", k, 1);
         }},
        {397, [](CEffect& e, bool&) { e.Script200("effect\\aurafloat.tga", 0); }},
        {398, [](CEffect& e, bool&) { e.Script201("effect\\auraring.bmp", 0); }},
        {404, [](CEffect& e, bool&) { e.Script242("effect\\spiderweb.tga", 2); }},
        {405, [](CEffect& e, bool&) { e.Script318("effect\\ring_white.tga", 2); }},
        {410, [](CEffect& e, bool&) { e.Script410("effect\\alpha_center.tga", 0); }},
        {411, [](CEffect& e, bool&) {
             // Thirty calls a step come before the petals; together with the 16 petal calls below,
             // this row makes 46 script calls on each step.
             Repeat(30, [&e] { e.Script411("effect\\whitelight.tga", 0); });
             // Four entries name three textures, as peong2 stands both second and fourth. The
             // repeat is part of the pattern: dropping it would leave three calls for each angle
             // instead of four.
             static const char* const kPetals[4] = {"effect\\peong1.tga", "effect\\peong2.tga", "effect\\peong3.tga",
                                                    "effect\\peong2.tga"};
             // The outer loop gives the angles 0, 90, 180 and 270, and all four petals are handed
             // over for one angle before the next begins, 16 calls in all. The 4 here counts
             // directions, not the entries of kPetals, so the two can change independently.
             for (int i = 0; i < 4; ++i)
                 for (const char* petal : kPetals) e.Script411B(petal, 90 * i);
         }},
        {412, [](CEffect& e, bool&) { e.Script412(); }},
        {416, [](CEffect& e, bool&) { e.Script416("effect\\emp shock.tga"); }},
        {418, [](CEffect& e, bool&) { e.Script418(2, 2); }},
        {428, [](CEffect& e, bool&) { e.Script428(0); }},
        {429, [](CEffect& e, bool&) { e.Script429(3); }},
        {430, [](CEffect& e, bool&) { e.Script430(3); }},
        {431, [](CEffect& e, bool&) { e.Script428(3); }},
        {433, [](CEffect& e, bool&) { Repeat(2, [&e] { e.Script433(0); }); }},
        {434, [](CEffect& e, bool&) { e.Script428(1); }},
        {436, [](CEffect& e, bool&) { e.Script436("effect\\white02.bmp"); }},
        {437, [](CEffect& e, bool&) {
             // The same call as the whole of id 436, so a change to Script436 shows in both
             // effects.
             e.Script436("effect\\white02.bmp");
             e.Script437("effect\\ring_blue.tga");
         }},
        {439, [](CEffect& e, bool&) {
             // Types 0 and 1 alternate, giving 0, 1, 0, 1 and so on for eight calls a step. Two
             // separate repeats would make the same number of calls but in another order.
             Repeat(4, [&e] {
                 e.Script439(0);
                 e.Script439(1);
             });
         }},
        {441, [](CEffect& e, bool&) { e.Script441(); }},
        {447, [](CEffect& e, bool&) { e.Script326("effect\\foot_l2.tga", 1); }},
        {448, [](CEffect& e, bool&) { e.Script326("effect\\foot_r2.tga", 1); }},
        {450, [](CEffect& e, bool&) {
             // The type is the second argument here and the only one in the next call, so both
             // scripts get type 1; the mode stays 0 as for id 226.
             e.Script226(0, 1);
             e.Script226B(1);
         }},
        {451, [](CEffect& e, bool&) { e.Script15(1); }},
        {452, [](CEffect& e, bool&) { e.Script94(1); }},
        {453, [](CEffect& e, bool&) { e.Script453(0); }},
        {454, [](CEffect& e, bool&) { e.Script454(0); }},
        {455, [](CEffect& e, bool&) { e.Script203(2, 1); }},
        {456, [](CEffect& e, bool&) { e.Script456(0); }},
        {467, [](CEffect& e, bool&) { e.Script467("effect\\hanmoon1.tga", 0, 0); }},
        {468, [](CEffect& e, bool&) { e.Script467("effect\\hanmoon2.tga", 0, 0); }},
        {469, [](CEffect& e, bool&) { e.Script467("effect\\hanmoon3.tga", 0, 0); }},
        {470, [](CEffect& e, bool&) { e.Script467("effect\\hanmoon4.tga", 0, 0); }},
        {471, [](CEffect& e, bool&) { e.Script467("effect\\hanmoon7.tga", 0, 0); }},
        {472, [](CEffect& e, bool&) { e.Script467("effect\\hanmoon5.tga", 0, 0); }},
        {473, [](CEffect& e, bool&) { e.Script467("effect\\hanmoon6.tga", 0, 0); }},
        {475, [](CEffect& e, bool&) { e.Script334(1); }},
        {476, [](CEffect& e, bool&) { e.Script334(2); }},
        {477, [](CEffect& e, bool&) { e.Script334(3); }},
        {478, [](CEffect& e, bool&) { e.Script334(4); }},
        {479, [](CEffect& e, bool&) { e.Script334(5); }},
        {480, [](CEffect& e, bool&) { e.Script334(6); }},
        {481, [](CEffect& e, bool&) { e.Script334(7); }},
        {482, [](CEffect& e, bool&) { e.Script334(8); }},
        {483, [](CEffect& e, bool&) { e.Script334(9); }},
        {484, [](CEffect& e, bool&) { e.Script334(10); }},
        {485, [](CEffect& e, bool&) { e.Script418(2, 1); }},
        {486, [](CEffect& e, bool&) { e.Script418(2, 0); }},
        {487, [](CEffect& e, bool&) { e.Script487("effect\\ring_black.tga"); }},
    };
    // Checked while compiling, so a new row has to go in at its id's place. An entry appended at
    // the end with a lower id stops the build instead of upsetting the lookup at run time.
    static_assert(StepIdsAscend(kSteps), "one row an id, by id");
    // Gives null for an id without a row, such as 12, which falls between the rows of 11 and 13.
    const EffectStep* step = FindStep(kSteps, m_effectId);
    // Leaves result untouched, so the next family still starts from the true set in ProcessCase.
    if (!step) return false;
    // The row gets the caller's result by reference; a bool script's answer passes through it to
    // ProcessCase and from there to OnProcess.
    step->run(*this, result);
    // Stays true even if the script asked to end. Were Script10 to return false, result would be
    // false and this still true, so ProcessCase stops searching and returns false without
    // reporting the id as invalid.
    return true;
}
