// The dispatcher's cases of ids 0-299 and 374-490 that call scripts; the
// cases with STR animations and sounds are in EffectDispatchStr.cpp, those
// that change the owner's look in EffectDispatchLook.cpp.
#include "effect/Effect.h"

namespace {

// Ids whose case does nothing but let the frames count.
bool CountsOnly(int effectId) {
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

bool CEffect::ProcessCase() {
    bool result = true;
    if (CountsOnly(m_effectId)) return true;
    if (ProcessScriptCase(result) || ProcessStrCase(result) || ProcessOwnerLookCase(result)) return result;
    ReportInvalidId();
    return false;
}

bool CEffect::ProcessScriptCase(bool& result) {
    switch (m_effectId) {
    // Scripts named after the id, without arguments.
    case 0: Script0(); return true;
    case 2: Script2(); return true;
    case 3: Script3(); return true;
    case 4: Script4(); return true;
    case 5: Script5(); return true;
    case 6: Script6(); return true;
    case 7: Script7(); return true;
    case 8: Script8(); return true;
    case 9: Script9(); return true;
    case 11: Script11(); return true;
    case 14: Script14(); return true;
    case 16: Script16(); return true;
    case 17: Script17(); return true;
    case 18: Script18(); return true;
    case 21: Script21(); return true;
    case 22: Script22(); return true;
    case 24: Script24(); return true;
    case 26: Script26(); return true;
    case 28: Script28(); return true;
    case 31: Script31(); return true;
    case 32: Script32(); return true;
    case 33: Script33(); return true;
    case 34: Script34(); return true;
    case 35: Script35(); return true;
    case 36: Script36(); return true;
    case 37: Script37(); return true;
    case 38: Script38(); return true;
    case 39: Script39(); return true;
    case 42: Script42(); return true;
    case 43: Script43(); return true;
    case 44: Script44(); return true;
    case 45: Script45(); return true;
    case 46: Script46(); return true;
    case 47: Script47(); return true;
    case 48: Script48(); return true;
    case 50: Script50(); return true;
    case 51: Script51(); return true;
    case 60: Script60(); return true;
    case 61: Script61(); return true;
    case 62: Script62(); return true;
    case 71: Script71(); return true;
    case 72: Script72(); return true;
    case 73: Script73(); return true;
    case 74: Script74(); return true;
    case 80: Script80(); return true;
    case 81: Script81(); return true;
    case 82: Script82(); return true;
    case 98: Script98(); return true;
    case 99: Script99(); return true;
    case 100: Script100(); return true;
    case 114: Script114(); return true;
    case 115: Script115(); return true;
    case 116: Script116(); return true;
    case 117: Script117(); return true;
    case 118: Script118(); return true;
    case 121: Script121(); return true;
    case 122: Script122(); return true;
    case 123: Script123(); return true;
    case 128: Script128(); return true;
    case 132: Script132(); return true;
    case 137: Script137(); return true;
    case 140: Script140(); return true;
    case 142: Script142(); return true;
    case 159: Script159(); return true;
    case 160: Script160(); return true;
    case 162: Script162(); return true;
    case 163: Script163(); return true;
    case 164: Script164(); return true;
    case 165: Script165(); return true;
    case 166: Script166(); return true;
    case 171: Script171(); return true;
    case 196: Script196(); return true;
    case 212: Script212(); return true;
    case 215: Script215(); return true;
    case 216: Script216(); return true;
    case 217: Script217(); return true;
    case 224: Script224(); return true;
    case 265: Script265(); return true;
    case 297: Script297(); return true;
    case 412: Script412(); return true;
    case 441: Script441(); return true;
    // The same; the script's false ends the effect.
    case 10: result = Script10(); return true;
    case 13: result = Script13(); return true;
    case 40: result = Script40(); return true;
    case 67: result = Script67(); return true;
    case 86: result = Script86(); return true;
    case 87: result = Script87(); return true;
    case 89: result = Script89(); return true;
    case 90: result = Script90(); return true;
    case 101: result = Script101(); return true;
    case 104: result = Script104(); return true;
    case 112: result = Script112(); return true;
    case 170: result = Script170(); return true;
    case 220: result = Script220(); return true;
    case 246: result = Script246(); return true;
    // Scripts named after the id, with the argument 0.
    case 27: Script27(0); return true;
    case 79: Script79(0); return true;
    case 93: Script93(0); return true;
    case 119: Script119(0); return true;
    case 138: Script138(0); return true;
    case 228: Script228(0); return true;
    case 232: Script232(0); return true;
    case 267: Script267(0); return true;
    case 428: Script428(0); return true;
    case 453: Script453(0); return true;
    case 454: Script454(0); return true;
    case 456: Script456(0); return true;
    case 1: Script1(0); return true;
    case 15: Script15(0); return true;
    case 451: Script15(1); return true;
    case 20:
    case 125: Script20(0); return true;
    case 94: Script94(0); return true;
    case 452: Script94(1); return true;
    case 180:
    case 184: Script180(); return true;
    case 200:
    case 397: Script200("effect\\aurafloat.tga", 0); return true;
    case 201:
    case 398: Script201("effect\\auraring.bmp", 0); return true;
    case 202: Script202(0); return true;
    case 203: Script203(1, 0); return true;
    case 455: Script203(2, 1); return true;
    case 418: Script418(2, 2); return true;
    case 485: Script418(2, 1); return true;
    case 486: Script418(2, 0); return true;
    case 222: Script222("effect\\ring_black.tga"); return true;
    case 252: Script222("effect\\ring_yellow.tga"); return true;
    case 223: Script223("effect\\ring_white.tga", 2); return true;
    case 225: Script223("effect\\ring_red.tga", 0); return true;
    case 236: Script223("effect\\ring_blue.tga", 0); return true;
    case 237: Script223("effect\\magic_green.tga", 0); return true;
    case 238: Script223("effect\\ring_white.tga", 0); return true;
    case 263: Script223("effect\\ring_yellow.tga", 1); return true;
    case 226:
        Script226(0, 0);
        Script226B(0);
        return true;
    case 450:
        Script226(0, 1);
        Script226B(1);
        return true;
    case 229: Repeat(40, [this] { Script229(0); }); return true;
    case 230: Repeat(60, [this] { Script229(1); }); return true;
    case 233: Repeat(40, [this] { Script229(2); }); return true;
    case 231: Script231("effect\\ring_blue.tga", 0); return true;
    case 247: Script231("effect\\ring_blue.tga", 1); return true;
    case 259: Script231("effect\\magic_green.tga", 2); return true;
    case 260: Script231("effect\\ring_red.tga", 3); return true;
    case 239: Script239("effect\\ring_red.tga", 0, nullptr, 0); return true;
    case 240: Script239("effect\\ring_blue.tga", 0, nullptr, 0); return true;
    case 241: Script239("effect\\magic_green.tga", 0, nullptr, 0); return true;
    case 242: Script242("effect\\aaa copy.bmp", 1); return true;
    case 404: Script242("effect\\spiderweb.tga", 2); return true;
    case 249: Script249("effect\\shield_boomerang.bmp"); return true;
    case 261: Script261("effect\\ring_yellow.tga", 0); return true;
    case 262: Repeat(20, [this] { Script262("effect\\alpha_center.tga", 0); }); return true;
    case 266: Repeat(24, [this] { Script262("effect\\lens1.tga", 1); }); return true;
    case 264: Repeat(5, [this] { Script264(); }); return true;
    case 276: Repeat(20, [this] { Script276("effect\\lens2.tga", 2); }); return true;
    case 277: Script277("effect\\ring_blue.tga", 0); return true;
    case 287: Script277("effect\\ring_red.tga", 1); return true;
    case 290: Script277("effect\\ring_red.tga", 0); return true;
    case 292: Script277("effect\\magic_green.tga", 2); return true;
    case 294: Script277("effect\\safeline.bmp", 4); return true;
    case 278: Script278("effect\\zz.bmp", 1); return true;
    case 279: Script278("effect\\pocket.bmp", 3); return true;
    case 282: Script278("effect\\twirl.bmp", 7); return true;
    case 286: Script278("effect\\melody_b.bmp", 0); return true;
    case 289: Script278("effect\\idun_apple.bmp", 6); return true;
    case 291: Script278("effect\\melody_a.bmp", 0); return true;
    case 293: Script278("effect\\kiss.bmp", 4); return true;
    case 281: Script278("", 2); return true;
    case 284: Script278("", 5); return true;
    case 288: Script278("", 8); return true;
    case 280: Script280("effect\\twirl.bmp", 8); return true;
    case 285: Script280("effect\\twirl.bmp", 4); return true;
    case 283: Script283("effect\\safeline.bmp", 0); return true;
    case 295: Script295(1); return true;
    case 296: Script295(0); return true;
    case 298: Script298("유저인터페이스\\item\\빈병.bmp", 0); return true;
    case 299: Script298("유저인터페이스\\item\\빈포션병.bmp", 1); return true;
    case 374:
        Script374("effect\\alpha_down.tga", 0);
        Script374("effect\\alpha_down.tga", 1);
        return true;
    case 381:
        Script348("effect\\thunder_center.bmp", 0);
        Repeat(80, [this] { Script348B("effect\\white02.bmp"); });
        return true;
    case 394:
        for (int k = 0; k <= 36; k += 9) Script346("effect\\fire_ivy.bmp", k, 1);
        return true;
    case 405: Script318("effect\\ring_white.tga", 2); return true;
    case 410: Script410("effect\\alpha_center.tga", 0); return true;
    case 411: {
        Repeat(30, [this] { Script411("effect\\whitelight.tga", 0); });
        static const char* const kPetals[4] = {"effect\\peong1.tga", "effect\\peong2.tga", "effect\\peong3.tga",
                                               "effect\\peong2.tga"};
        for (int i = 0; i < 4; ++i)
            for (const char* petal : kPetals) Script411B(petal, 90 * i);
        return true;
    }
    case 416: Script416("effect\\emp shock.tga"); return true;
    case 429: Script429(3); return true;
    case 430: Script430(3); return true;
    case 431: Script428(3); return true;
    case 434: Script428(1); return true;
    case 433: Repeat(2, [this] { Script433(0); }); return true;
    case 436: Script436("effect\\white02.bmp"); return true;
    case 437:
        Script436("effect\\white02.bmp");
        Script437("effect\\ring_blue.tga");
        return true;
    case 439:
        Repeat(4, [this] {
            Script439(0);
            Script439(1);
        });
        return true;
    case 447: Script326("effect\\foot_l2.tga", 1); return true;
    case 448: Script326("effect\\foot_r2.tga", 1); return true;
    case 467:
    case 468:
    case 469:
    case 470:
    case 471:
    case 472:
    case 473: {
        static const char* const kMoons[7] = {"effect\\hanmoon1.tga", "effect\\hanmoon2.tga", "effect\\hanmoon3.tga",
                                              "effect\\hanmoon4.tga", "effect\\hanmoon7.tga", "effect\\hanmoon5.tga",
                                              "effect\\hanmoon6.tga"};
        Script467(kMoons[m_effectId - 467], 0, 0);
        return true;
    }
    case 475:
    case 476:
    case 477:
    case 478:
    case 479:
    case 480:
    case 481:
    case 482:
    case 483:
    case 484: Script334(m_effectId - 474); return true;
    case 487: Script487("effect\\ring_black.tga"); return true;
    default: return false;
    }
}
