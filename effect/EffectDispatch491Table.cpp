// The ids above 490 whose step only calls scripts: which scripts, in which
// order, with which arguments, and how many times in one step.
#include "effect/Effect.h"

namespace {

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
    int id;
    int type;
};
constexpr IdType kScript570Types[] = {
    {570, 0},  {571, 1},  {576, 2},  {577, 3},  {578, 4},  {579, 5},  {580, 6},  {583, 7},  {585, 9},  {586, 10},
    {587, 11}, {588, 12}, {589, 13}, {631, 16}, {634, 19}, {638, 21}, {639, 22}, {640, 23}, {641, 24}, {642, 25},
    {645, 28}, {647, 29}, {682, 32}, {683, 33}, {684, 34}, {685, 35}, {686, 36}, {707, 37}, {729, 38}, {730, 39},
    {739, 53}, {740, 52}, {741, 51}, {742, 54}, {743, 50}, {912, 61}, {919, 63}, {947, 70}, {948, 71}, {949, 72},
    {950, 73}, {951, 74}, {952, 75}, {953, 76}, {954, 77}, {955, 78}, {956, 79}, {957, 80}, {958, 81}};
constexpr IdType kScript853Types[] = {{853, 0},  {866, 2},  {868, 3},  {870, 4},  {872, 5},
                                      {874, 6},  {876, 7},  {878, 8},  {915, 9},  {916, 10},
                                      {917, 11}, {918, 12}, {922, 13}, {927, 14}, {929, 15}};
constexpr IdType kScript861Types[] = {{861, 2}, {865, 3}, {867, 4}, {871, 5}, {873, 6}, {875, 7}, {877, 8}};
constexpr IdType kScript831Types[] = {{840, 3}, {841, 4}, {842, 5}, {843, 6}, {844, 7}, {845, 8}, {903, 10}};

template <std::size_t N> const IdType* FindType(const IdType (&table)[N], int id) {
    for (const IdType& entry : table)
        if (entry.id == id) return &entry;
    return nullptr;
}

}  // namespace

bool CEffect::ProcessScriptTable491(bool& result) {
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
    if (const IdType* t = FindType(kScript861Types, id)) {
        Script861(kFreeze, t->type);
        return true;
    }
    if (const IdType* t = FindType(kScript831Types, id)) {
        Script831(45, "", t->type);
        return true;
    }
    if (id >= 523 && id <= 536) {
        Script348(kTarot[id - 523], 1);
        return true;
    }
    if (id >= 758 && id <= 767) {
        Script758(kCounters[id - 758], 0);
        return true;
    }
    switch (id) {
    case 491:
    case 492:
    case 507:
    case 508:
    case 569:
    case 603:
    case 646:
    case 649:
    case 670:
    case 699:
    case 704:
    case 705:
    case 706:
    case 709:
    case 717:
    case 721:
    case 731: result = StepStr(0.0f, -80.0f, 0.0f); return true;
    case 494: Script249("effect\\토마.bmp"); return true;
    case 774: Script249("유저인터페이스\\item\\배틀액스.bmp"); return true;
    case 497:
        Script365("유저인터페이스\\레드슬림포션.bmp", 1);
        Script365B("effect\\bbbb.bmp", -16, 1);
        return true;
    case 498:
        Script365("유저인터페이스\\옐로우슬림포션.bmp", 2);
        Script365B("effect\\bbbb.bmp", -16, 2);
        return true;
    case 499:
        Script365("유저인터페이스\\화이트슬림포션.bmp", 3);
        Script365B("effect\\bbbb.bmp", -16, 0);
        return true;
    case 504: Script228(1); return true;
    case 629: Script228(3); return true;
    case 735: Script228(10); return true;
    case 736: Script228(11); return true;
    case 737: Script228(12); return true;
    case 738: Script228(13); return true;
    case 506: Script506(kWhiteLight, 0); return true;
    case 850: Script506(kWhiteLight, 2); return true;
    case 932: Script506(kWhiteLight, 3); return true;
    case 509: Script363(2); return true;
    case 519: Script363(3); return true;
    case 545: Script363(4); return true;
    case 510: Script328(1); return true;
    case 513: Script513(); return true;
    case 514: Script514(kRingBlue); return true;
    case 515: Repeat(80, [this] { Script229(3); }); return true;
    case 516: Repeat(80, [this] { Script229(4); }); return true;
    case 592: Repeat(80, [this] { Script229(5); }); return true;
    case 697: Repeat(80, [this] { Script229(7); }); return true;
    case 698: Repeat(80, [this] { Script229(8); }); return true;
    case 945: Repeat(65, [this] { Script229(9); }); return true;
    case 517: Script517("effect\\white02.bmp"); return true;
    case 520: Script520("effect\\shield_boomerang.bmp"); return true;
    case 522: Script522(); return true;
    case 554: Script348(kFreeze, 2); return true;
    case 681:
        Script348("effect\\구체2.bmp", 12);
        Script348("effect\\구체3.bmp", 13);
        Script348("effect\\구체4.bmp", 11);
        Script348("effect\\구체5.bmp", 10);
        return true;
    case 693: Script348("effect\\glow01.bmp", 14); return true;
    case 694: Script348("effect\\glow02.bmp", 14); return true;
    case 700:
        Script348("effect\\구체12.bmp", 12);
        Script348("effect\\구체3.bmp", 13);
        Script348("effect\\구체14.bmp", 11);
        Script348("effect\\구체15.bmp", 10);
        return true;
    case 701: Script348("effect\\glow11.bmp", 15); return true;
    case 702: Script348("effect\\glow12b .bmp", 14); return true;
    case 710:
        Script348("effect\\b.bmp", 18);
        Script348("effect\\glow02.bmp", 16);
        Script348("effect\\glow02.bmp", 17);
        Script202(5);
        return true;
    case 712:
        Script348("effect\\b.bmp", 18);
        Script348("effect\\glow03.bmp", 16);
        Script348("effect\\glow03.bmp", 17);
        Script202(7);
        return true;
    case 755: Script348("effect\\마법진1-3.bmp", 19); return true;
    case 788: Script348("effect\\베놈_상태.bmp", 22); return true;
    case 789: Script348("effect\\빙결_상태.bmp", 22); return true;
    case 790: Script348("effect\\발화_상태.bmp", 22); return true;
    case 902: Script348("pe_fur1_01.bmp", 1); return true;
    case 940: Script348("effect\\얼음결정체1.tga", 22); return true;
    case 539:
        Script298("유저인터페이스\\item\\화염병.bmp", 10);
        Script298("유저인터페이스\\item\\염산병.bmp", 11);
        return true;
    case 541: Script298("유저인터페이스\\item\\버서크포션.bmp", 1); return true;
    case 600: Script298("유저인터페이스\\item\\베넘나이프.bmp", 3); return true;
    case 613: Script298("유저인터페이스\\item\\수리검.bmp", 3); return true;
    case 614: Script298("유저인터페이스\\item\\쿠나이_독.bmp", 3); return true;
    case 615: Script298("유저인터페이스\\item\\풍마_열화.bmp", 3); return true;
    case 616: Script298("effect\\coin_a.bmp", 3); return true;
    case 914: Script298("유저인터페이스\\item\\폭탄버섯포자.bmp", 1); return true;
    case 546: Script543(2); return true;
    case 551: Script551(0); return true;
    case 552: Script552(kRingBlue); return true;
    case 556: Script556(1); return true;
    case 557: Script557(0, 0, 0); return true;
    case 558: Script557(1, 0, 0); return true;
    case 559: Script557(0, 1, 0); return true;
    case 560: Script557(1, 1, 0); return true;
    case 711:
        Script557(0, 10, 10);
        Repeat(2, [this] { Script202(6); });
        return true;
    case 561: Script561(0); return true;
    case 562: Script561(1); return true;
    case 564: Script342("effect\\ring_red.tga"); return true;
    case 612:
        Script570(14);
        StepStr(0.0f, -80.0f, 0.0f);
        return true;
    case 921:
        Script570(64);
        Script570(65);
        return true;
    case 573: Repeat(80, [this] { Script573(0); }); return true;
    case 574: Repeat(80, [this] { Script573(1); }); return true;
    case 575: Repeat(80, [this] { Script573(2); }); return true;
    case 581: Script307("effect\\cloud11.tga", 11); return true;
    case 719: Script307("effect\\cloud11.tga", 12); return true;
    case 582:
        Script338(11, 0);
        Script338(10, 0);
        return true;
    case 590:
        if (m_frame == 15) {
            Script590(0);
            Script590(45);
        }
        return true;
    case 601: Script601(); return true;
    case 604: Script453(2); return true;
    case 606: Script267(2); return true;
    case 607: Script267(1); return true;
    case 617: Script617(); return true;
    case 618:
        Script618();
        for (int n = 0; n <= 1; ++n) Script366("effect\\alpha_center.tga", n, 2);
        return true;
    case 619: Script79(2); return true;
    case 620: Script239(kRingBlue, 14, nullptr, 0); return true;
    case 622: Script622(); return true;
    case 650:
        Script650B("effect\\mjin2.tga", 0);
        Script650B("effect\\mjin.tga", 1);
        Script650C("effect\\pikapika2.bmp");
        Script650(kRingBlue);
        return true;
    case 651:
        Script650B("effect\\mjin2.tga", 2);
        Script650B("effect\\mjin.tga", 3);
        for (int n = 2; n <= 20; n += 2) Script651("effect\\mpa3.tga", n, 0);
        return true;
    case 687:
        Script650B("effect\\마법진1-1.bmp", 4);
        Script650B("effect\\마법진1-2.bmp", 14);
        Script650B("effect\\마법진1-3.bmp", 4);
        return true;
    case 688:
        Script650B("effect\\마법진2-1.bmp", 4);
        Script650B("effect\\마법진2-2.bmp", 14);
        Script650B("effect\\마법진2-3.bmp", 4);
        return true;
    case 695:
        Script650B("effect\\glow04.bmp", 5);
        for (int n = 2; n <= 20; n += 2) Script651("effect\\mpa3.tga", n, 2);
        return true;
    case 665: Script665(); return true;
    case 671: Script242("effect\\hanmoon1.tga", 3); return true;
    case 672: Script242("effect\\hanmoon2.tga", 3); return true;
    case 822:
        Script242("effect\\twirl.bmp", 4);
        Script822(0);
        return true;
    case 828:
        Script242("effect\\bbbb.bmp", 4);
        Script822(2);
        return true;
    case 673: Script335(2); return true;
    case 674: Script278("effect\\curse.bmp", 6); return true;
    case 675: Script336("effect\\guardK.tga", 2); return true;
    case 678: Script202(2); return true;
    case 692: Script202(3); return true;
    case 679: Script200("effect\\ring_white.tga", 1); return true;
    case 680: Script201("effect\\pikapika2.bmp", 1); return true;
    case 881:
        Script201("effect\\emp shock.tga", 2);
        Script201("effect\\cir0002.bmp", 3);
        return true;
    case 689: Script689(0); return true;
    case 690: Script689(1); return true;
    case 691: Script689(2); return true;
    case 696: Script689(3); return true;
    case 703:
        Script703("effect\\alpha_upper.tga", 0);
        Script202(4);
        return true;
    case 713: Script713(0); return true;
    case 714: Script713(1); return true;
    case 946: Script713(2); return true;
    case 715:
    case 716:
        Script374(kRingBlue, 10);
        Script374(kRingBlue, 11);
        return true;
    case 718:
        Script138(1);
        Repeat(3, [this] { Script718("effect\\ring_white.tga", 11); });
        return true;
    case 722:
        Script119(7);
        StepStr(0.0f, -80.0f, 0.0f);
        return true;
    case 725: Script119(2); return true;
    case 778: Script119(3); return true;
    case 780: Script119(4); return true;
    case 732: Script732(); return true;
    case 751: Script751(); return true;
    case 752: Script752(); return true;
    case 754:
        Script754();
        result = Script754B("effect\\alpha_down.tga", 0);
        return true;
    case 757: Script757("effect\\emp shock.tga", 0); return true;
    case 859: Script758("effect\\priest_spell.bmp", 1); return true;
    case 862: Script758("effect\\priest_spell.bmp", 2); return true;
    case 879: Script758("effect\\kiss2.bmp", 2); return true;
    case 772:
    case 924: Script20(1); return true;
    case 773: Script223("effect\\ring_purple.tga", 0); return true;
    case 783: Script280("effect\\slash01.tga", 8); return true;
    case 784: Script280("effect\\썬더스톰파티클.tga", 8); return true;
    case 785: SparkleBurst("유저인터페이스\\item\\스패너.bmp", 2); return true;
    case 793: SparkleBurst("effect\\white02.bmp", 3); return true;
    case 787: Script787(0); return true;
    case 792: Script792(); return true;
    case 796:
        Script435("effect\\storm2.tga", 10);
        Script796("effect\\white01.bmp", 0);
        return true;
    case 798: Repeat(16, [this] { Script227(2); }); return true;
    case 800: Repeat(3, [this] { Script718("effect\\ring_red.tga", 3); }); return true;
    case 899: Repeat(6, [this] { Script718(kRingBlue, 12); }); return true;
    case 801: Script27(3); return true;
    case 803:
        for (int n = 0; n <= 9; ++n) Script467("", 30 * n + 1, 0);
        return true;
    case 808:
        for (int n = 0; n <= 4; ++n) Script467("", 30 * n + 1, 2);
        return true;
    case 806: Script806(); return true;
    case 809: Script809(); return true;
    case 811: Script811("effect\\freezing_stick.bmp", 0); return true;
    case 813:
    case 814:
    case 815:
    case 816:
    case 817:
    case 818:
        Script813(id - 813);
        StepStr(0.0f, -80.0f, 0.0f);
        return true;
    case 819: Script232(2); return true;
    case 821: Script821(0); return true;
    case 824: Script824(); return true;
    case 826: Script454(2); return true;
    case 827:
        Script827("", 0, 0);
        Script822(1);
        return true;
    case 829:
        Script827("", 1, 0);
        Script827("", 1, 120);
        Script827("", 1, 240);
        Script822(2);
        return true;
    case 838: Script827("", 2, 0); return true;
    case 831:
        Script831(45, "", 0);
        Script831B("effect\\cir0002.bmp", 3);
        return true;
    case 833: Script833(3); return true;
    case 834:
        Script337(0);
        Script337(45);
        return true;
    case 836:
    case 904:
        Repeat(4, [this] {
            Script836(10, "effect\\throw.bmp");
            Script836(11, "effect\\throw.bmp");
        });
        return true;
    case 839: Script839("effect\\W_Comp_00.tga", "effect\\W_Comp_24.tga"); return true;
    case 846: Repeat(40, [this] { Script846(0, 0); }); return true;
    case 849: Script849(kWhiteLight, 0); return true;
    case 931:
        Script849(kWhiteLight, 2);
        Script849(kWhiteLight, 1);
        return true;
    case 851: Script851(0); return true;
    case 852: Script851(2); return true;
    case 854:
    case 858: {
        const int type = id == 854 ? 0 : 1;
        Script854(type, kLine3);
        Script854B("effect\\melody_a.bmp", type);
        Script854B("effect\\melody_b.bmp", type);
        return true;
    }
    case 863: Script854(2, kLine3); return true;
    case 856: Script856("effect\\melody_a.bmp", 0); return true;
    case 860: Script856("effect\\melody_a.bmp", 1); return true;
    case 857: Script857("effect\\번개1.bmp", 0); return true;
    case 880:
        Script880(45, "", 1);
        Script880(25, "", 1);
        return true;
    case 883:
        Script883("effect\\ef_epitree.tga", 30);
        Script754();
        Script754B("effect\\alpha_down.tga", 1);
        return true;
    case 884: Script884("effect\\white02.bmp"); return true;
    case 887: Script330(8); return true;
    case 888:
        Script888(0, 0);
        Script888(0, 180);
        return true;
    case 891: Script891(); return true;
    case 892: Script892(); return true;
    case 893:
        Repeat(4, [this] {
            Script893(0);
            Script893(1);
        });
        return true;
    case 895: Script895("effect\\alpha_center.tga", 0, 0); return true;
    case 896: Script896(kShockwave, 0, 0); return true;
    case 897: Script897(kShockwave, 0, 0); return true;
    case 898: Script898(kShockwave, 0, 0); return true;
    case 900: Script900(kShockwave, 0, 0); return true;
    case 901: Script901(9); return true;
    case 923: Script901(10); return true;
    case 941: Script901(20); return true;
    case 911: Script911(); return true;
    case 913: Script913(); return true;
    case 920: Script920(); return true;
    case 925: Script925(); return true;
    case 933: Script933(0); return true;
    case 935: Script935(); return true;
    case 939: Script939(kRingBlue, 0); return true;
    case 942: Script942(); return true;
    case 794:
        if (m_frame == 0) PlayWaveAtListener("effect\\INFRAREDSCAN.wav");
        Script794(0, 0);
        Script794(0, 1);
        return true;
    case 804:
        if (m_frame == 0 || m_frame == 40 || m_frame == 80) Quake(true);
        Script804B(4);
        Repeat(7, [this] { Script804("effect\\ring_red.tga", 10); });
        return true;
    case 726:
        if (m_frame == 10) {
            FollowOwner();
            PlayEffectWave("effect\\t_에너지방출.wav");
        }
        Script726B(kFreeze);
        Script726("", 1);
        return true;
    case 830:
        if (m_frame == 1) PlayWaveAtListener("effect\\EF_BeginSpell.wav");
        Script830(45, "", 1);
        Script830(25, "", 0);
        return true;
    default: return false;
    }
}
