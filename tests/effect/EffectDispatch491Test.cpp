// The steps of the ids above 490: every id of the block is empty, a case of
// its own or a call of the table's scripts; each table id calls its scripts
// in order with its arguments, repeated where the table repeats them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "platform/log/Trace.h"
#include "tests/effect/EffectTestHost.h"

namespace {


// Ids that only step their animation.
const int kStrIds[] = {491, 492, 507, 508, 569, 603, 646, 649, 670, 699, 704, 705, 706, 709, 717, 721, 731};
// Ids whose step puts nothing into the world at frame 0. They are listed, rather than left out,
// because the coverage test wants every id from 491 to 958 in one of the four lists: without 855
// here, the sorted ids would jump from 854 to 856 and the comparison would fail. An id that gains
// behaviour has to move to the list that fits it, not be added there a second time.
const int kEmptyIds[] = {511, 591, 657, 658, 659, 660, 661, 662, 663, 664, 855};
// Ids whose step is a piece of behaviour of its own rather than script calls.
const int kInlineIds[] = {
    493, 495, 496, 500, 501, 502, 503, 505, 512, 518, 521, 537, 538, 540, 542, 543, 544, 547, 548, 549, 550,
    553, 555, 563, 565, 566, 567, 568, 572, 584, 593, 594, 595, 596, 597, 598, 599, 602, 605, 608, 609, 610,
    611, 621, 623, 624, 625, 626, 627, 628, 630, 632, 633, 635, 636, 637, 643, 644, 648, 652, 653, 654, 655,
    656, 666, 667, 668, 669, 676, 677, 708, 720, 723, 724, 727, 728, 733, 734, 744, 745, 746, 747, 748, 749, 750, 753,
    768, 769, 770, 771, 775, 776, 777, 779, 781, 782, 786, 791, 795, 797, 799, 802, 805, 807, 810, 812, 820, 823, 825,
    832, 835, 837, 847, 848, 864, 869, 882, 885, 886, 889, 890, 894, 905, 906, 907, 908, 909, 910, 926, 928, 930, 934,
    936, 937, 938, 943};

// One row for each id that is handled by calling scripts. The id must lie between 491 and 958 and
// must not appear in the three plain id lists, since the coverage test merges all four and rejects
// both gaps and repeats.
struct TableCase {
    int id;
    const char* calls;  // "Script229(3) x80; Script1(0)"
};
// The rows need not be in id order: near the end 933 and 935 come before 912, and 944 comes before
// 931. The coverage test sorts a copy of the ids, and the script test takes each row by itself, so
// a new row may go anywhere. What matters is that its id occurs once across all the lists.
const TableCase kTable[] = {
        {494, "Script249(effect\\토마.bmp)"},
        {497, "Script365(유저인터페이스\\레드슬림포션.bmp, 1); Script365B(effect\\bbbb.bmp, -16, 1)"},
        {498, "Script365(유저인터페이스\\옐로우슬림포션.bmp, 2); Script365B(effect\\bbbb.bmp, -16, 2)"},
        {499, "Script365(유저인터페이스\\화이트슬림포션.bmp, 3); Script365B(effect\\bbbb.bmp, -16, 0)"},
        {504, "Script228(1)"},
        {506, "Script506(effect\\whitelight.tga, 0)"},
        {509, "Script363(2)"},
        {510, "Script328(1)"},
        {513, "Script513()"},
        {514, "Script514(effect\\ring_blue.tga)"},
        {515, "Script229(3) x80"},
        {516, "Script229(4) x80"},
        {517, "Script517(effect\\white02.bmp)"},
        {519, "Script363(3)"},
        {520, "Script520(effect\\shield_boomerang.bmp)"},
        {522, "Script522()"},
        {523, "Script348(effect\\Tarot01.tga, 1)"},
        {524, "Script348(effect\\Tarot02.tga, 1)"},
        {525, "Script348(effect\\Tarot03.tga, 1)"},
        {526, "Script348(effect\\Tarot04.tga, 1)"},
        {527, "Script348(effect\\Tarot05.tga, 1)"},
        {528, "Script348(effect\\Tarot06.tga, 1)"},
        {529, "Script348(effect\\Tarot07.tga, 1)"},
        {530, "Script348(effect\\Tarot08.tga, 1)"},
        {531, "Script348(effect\\Tarot09.tga, 1)"},
        {532, "Script348(effect\\Tarot10.tga, 1)"},
        {533, "Script348(effect\\Tarot11.tga, 1)"},
        {534, "Script348(effect\\Tarot12.tga, 1)"},
        {535, "Script348(effect\\Tarot13.tga, 1)"},
        {536, "Script348(effect\\Tarot14.tga, 1)"},
        {539, "Script298(유저인터페이스\\item\\화염병.bmp, 10); Script298(유저인터페이스\\item\\염산병.bmp, 11)"},
        {541, "Script298(유저인터페이스\\item\\버서크포션.bmp, 1)"},
        {545, "Script363(4)"},
        {546, "Script543(2)"},
        {551, "Script551(0)"},
        {552, "Script552(effect\\ring_blue.tga)"},
        {554, "Script348(effect\\freeze_a.bmp, 2)"},
        {556, "Script556(1)"},
        {557, "Script557(0, 0, 0)"},
        {558, "Script557(1, 0, 0)"},
        {559, "Script557(0, 1, 0)"},
        {560, "Script557(1, 1, 0)"},
        {561, "Script561(0)"},
        {562, "Script561(1)"},
        {564, "Script342(effect\\ring_red.tga)"},
        {570, "Script570(0)"},
        {571, "Script570(1)"},
        {573, "Script573(0) x80"},
        {574, "Script573(1) x80"},
        {575, "Script573(2) x80"},
        {576, "Script570(2)"},
        {577, "Script570(3)"},
        {578, "Script570(4)"},
        {579, "Script570(5)"},
        {580, "Script570(6)"},
        {581, "Script307(effect\\cloud11.tga, 11)"},
        {582, "Script338(11, 0); Script338(10, 0)"},
        {583, "Script570(7)"},
        {585, "Script570(9)"},
        {586, "Script570(10)"},
        {587, "Script570(11)"},
        {588, "Script570(12)"},
        {589, "Script570(13)"},
        {590, "Script590(0); Script590(45)"},
        {592, "Script229(5) x80"},
        {600, "Script298(유저인터페이스\\item\\베넘나이프.bmp, 3)"},
        {601, "Script601()"},
        {604, "Script453(2)"},
        {606, "Script267(2)"},
        {607, "Script267(1)"},
        {612, "Script570(14)"},
        {613, "Script298(유저인터페이스\\item\\수리검.bmp, 3)"},
        {614, "Script298(유저인터페이스\\item\\쿠나이_독.bmp, 3)"},
        {615, "Script298(유저인터페이스\\item\\풍마_열화.bmp, 3)"},
        {616, "Script298(effect\\coin_a.bmp, 3)"},
        {617, "Script617()"},
        {618, "Script618(); Script366(effect\\alpha_center.tga, 0, 2); Script366(effect\\alpha_center.tga, 1, 2)"},
        {619, "Script79(2)"},
        {620, "Script239(effect\\ring_blue.tga, 14, null, 0)"},
        {622, "Script622()"},
        {629, "Script228(3)"},
        {631, "Script570(16)"},
        {634, "Script570(19)"},
        {638, "Script570(21)"},
        {639, "Script570(22)"},
        {640, "Script570(23)"},
        {641, "Script570(24)"},
        {642, "Script570(25)"},
        {645, "Script570(28)"},
        {647, "Script570(29)"},
        {650, "Script650B(effect\\mjin2.tga, 0); Script650B(effect\\mjin.tga, 1); "
              "Script650C(effect\\pikapika2.bmp); Script650(effect\\ring_blue.tga)"},
        {651, "Script650B(effect\\mjin2.tga, 2); Script650B(effect\\mjin.tga, 3); "
              "Script651(effect\\mpa3.tga, 2, 0); Script651(effect\\mpa3.tga, 4, 0); "
              "Script651(effect\\mpa3.tga, 6, 0); Script651(effect\\mpa3.tga, 8, 0); "
              "Script651(effect\\mpa3.tga, 10, 0); Script651(effect\\mpa3.tga, 12, 0); "
              "Script651(effect\\mpa3.tga, 14, 0); Script651(effect\\mpa3.tga, 16, 0); "
              "Script651(effect\\mpa3.tga, 18, 0); Script651(effect\\mpa3.tga, 20, 0)"},
        {665, "Script665()"},
        {671, "Script242(effect\\hanmoon1.tga, 3)"},
        {672, "Script242(effect\\hanmoon2.tga, 3)"},
        {673, "Script335(2)"},
        {674, "Script278(effect\\curse.bmp, 6)"},
        {675, "Script336(effect\\guardK.tga, 2)"},
        {678, "Script202(2)"},
        {679, "Script200(effect\\ring_white.tga, 1)"},
        {680, "Script201(effect\\pikapika2.bmp, 1)"},
        {681, "Script348(effect\\구체2.bmp, 12); Script348(effect\\구체3.bmp, 13); Script348(effect\\구체4.bmp, 11); "
              "Script348(effect\\구체5.bmp, 10)"},
        {682, "Script570(32)"},
        {683, "Script570(33)"},
        {684, "Script570(34)"},
        {685, "Script570(35)"},
        {686, "Script570(36)"},
        {687, "Script650B(effect\\마법진1-1.bmp, 4); Script650B(effect\\마법진1-2.bmp, 14); "
              "Script650B(effect\\마법진1-3.bmp, 4)"},
        {688, "Script650B(effect\\마법진2-1.bmp, 4); Script650B(effect\\마법진2-2.bmp, 14); "
              "Script650B(effect\\마법진2-3.bmp, 4)"},
        {689, "Script689(0)"},
        {690, "Script689(1)"},
        {691, "Script689(2)"},
        {692, "Script202(3)"},
        {693, "Script348(effect\\glow01.bmp, 14)"},
        {694, "Script348(effect\\glow02.bmp, 14)"},
        {695, "Script650B(effect\\glow04.bmp, 5); Script651(effect\\mpa3.tga, 2, 2); "
              "Script651(effect\\mpa3.tga, 4, 2); Script651(effect\\mpa3.tga, 6, 2); "
              "Script651(effect\\mpa3.tga, 8, 2); Script651(effect\\mpa3.tga, 10, 2); "
              "Script651(effect\\mpa3.tga, 12, 2); Script651(effect\\mpa3.tga, 14, 2); "
              "Script651(effect\\mpa3.tga, 16, 2); Script651(effect\\mpa3.tga, 18, 2); "
              "Script651(effect\\mpa3.tga, 20, 2)"},
        {696, "Script689(3)"},
        {697, "Script229(7) x80"},
        {698, "Script229(8) x80"},
        {700, "Script348(effect\\구체12.bmp, 12); Script348(effect\\구체3.bmp, 13); Script348(effect\\구체14.bmp, 11); "
              "Script348(effect\\구체15.bmp, 10)"},
        {701, "Script348(effect\\glow11.bmp, 15)"},
        {702, "Script348(effect\\glow12b .bmp, 14)"},
        {703, "Script703(effect\\alpha_upper.tga, 0); Script202(4)"},
        {707, "Script570(37)"},
        {710, "Script348(effect\\b.bmp, 18); Script348(effect\\glow02.bmp, 16); "
              "Script348(effect\\glow02.bmp, 17); Script202(5)"},
        {711, "Script557(0, 10, 10); Script202(6) x2"},
        {712, "Script348(effect\\b.bmp, 18); Script348(effect\\glow03.bmp, 16); "
              "Script348(effect\\glow03.bmp, 17); Script202(7)"},
        {713, "Script713(0)"},
        {714, "Script713(1)"},
        {715, "Script374(effect\\ring_blue.tga, 10); Script374(effect\\ring_blue.tga, 11)"},
        {716, "Script374(effect\\ring_blue.tga, 10); Script374(effect\\ring_blue.tga, 11)"},
        {718, "Script138(1); Script718(effect\\ring_white.tga, 11) x3"},
        {719, "Script307(effect\\cloud11.tga, 12)"},
        {722, "Script119(7)"},
        {725, "Script119(2)"},
        {726, "Script726B(effect\\freeze_a.bmp); Script726(, 1)"},
        {729, "Script570(38)"},
        {730, "Script570(39)"},
        {732, "Script732()"},
        {735, "Script228(10)"},
        {736, "Script228(11)"},
        {737, "Script228(12)"},
        {738, "Script228(13)"},
        {739, "Script570(53)"},
        {740, "Script570(52)"},
        {741, "Script570(51)"},
        {742, "Script570(54)"},
        {743, "Script570(50)"},
        {751, "Script751()"},
        {752, "Script752()"},
        {754, "Script754(); Script754B(effect\\alpha_down.tga, 0)"},
        {755, "Script348(effect\\마법진1-3.bmp, 19)"},
        {756, "Script756()"},
        {757, "Script757(effect\\emp shock.tga, 0)"},
        {758, "Script758(effect\\회전카운터1.tga, 0)"},
        {759, "Script758(effect\\회전카운터2.tga, 0)"},
        {760, "Script758(effect\\회전카운터3.tga, 0)"},
        {761, "Script758(effect\\회전카운터4.tga, 0)"},
        {762, "Script758(effect\\회전카운터5.tga, 0)"},
        {763, "Script758(effect\\회전카운터6.tga, 0)"},
        {764, "Script758(effect\\회전카운터7.tga, 0)"},
        {765, "Script758(effect\\회전카운터8.tga, 0)"},
        {766, "Script758(effect\\회전카운터9.tga, 0)"},
        {767, "Script758(effect\\회전카운터10.tga, 0)"},
        {772, "Script20(1)"},
        {773, "Script223(effect\\ring_purple.tga, 1)"},
        {774, "Script249(유저인터페이스\\item\\배틀액스.bmp)"},
        {778, "Script119(3)"},
        {780, "Script119(4)"},
        {783, "Script280(effect\\slash01.tga, 8)"},
        {784, "Script280(effect\\썬더스톰파티클.tga, 8)"},
        {785, "SparkleBurst(유저인터페이스\\item\\스패너.bmp, 2)"},
        {787, "Script787(0)"},
        {788, "Script348(effect\\베놈_상태.bmp, 22)"},
        {789, "Script348(effect\\빙결_상태.bmp, 22)"},
        {790, "Script348(effect\\발화_상태.bmp, 22)"},
        {792, "Script792()"},
        {793, "SparkleBurst(effect\\white02.bmp, 3)"},
        {794, "Script794(0, 0); Script794(0, 1)"},
        {796, "Script435(effect\\storm2.tga, 10); Script796(effect\\white01.bmp, 0)"},
        {798, "Script227(2) x16"},
        {800, "Script718(effect\\ring_red.tga, 3) x3"},
        {801, "Script27(3)"},
        {803, "Script467(, 1, 0); Script467(, 31, 0); Script467(, 61, 0); Script467(, 91, 0); "
              "Script467(, 121, 0); Script467(, 151, 0); Script467(, 181, 0); Script467(, 211, 0); "
              "Script467(, 241, 0); Script467(, 271, 0)"},
        {804, "Script804B(4); Script804(effect\\ring_red.tga, 10)"},
        {806, "Script806()"},
        {808, "Script467(, 1, 2); Script467(, 31, 2); Script467(, 61, 2); Script467(, 91, 2); Script467(, 121, 2)"},
        {809, "Script809()"},
        {811, "Script811(effect\\freezing_stick.bmp, 0)"},
        {813, "Script813(0)"},
        {814, "Script813(1)"},
        {815, "Script813(2)"},
        {816, "Script813(3)"},
        {817, "Script813(4)"},
        {818, "Script813(5)"},
        {819, "Script232(2)"},
        {821, "Script821(0)"},
        {822, "Script242(effect\\twirl.bmp, 4); Script822(0)"},
        {824, "Script824()"},
        {826, "Script454(2)"},
        {827, "Script827(, 0, 0); Script822(1)"},
        {828, "Script242(effect\\bbbb.bmp, 4); Script822(2)"},
        {829, "Script827(, 1, 0); Script827(, 1, 120); Script827(, 1, 240); Script822(2)"},
        {830, "Script830(45, , 1); Script830(25, , 0)"},
        {831, "Script831(45, , 0); Script831B(effect\\cir0002.bmp, 3)"},
        {833, "Script833(3)"},
        {834, "Script337(0); Script337(45)"},
        {836, "Script836(10, effect\\throw.bmp); Script836(11, effect\\throw.bmp); "
              "Script836(10, effect\\throw.bmp); Script836(11, effect\\throw.bmp); "
              "Script836(10, effect\\throw.bmp); Script836(11, effect\\throw.bmp); "
              "Script836(10, effect\\throw.bmp); Script836(11, effect\\throw.bmp)"},
        {838, "Script827(, 2, 0)"},
        {839, "Script839(effect\\W_Comp_00.tga, effect\\W_Comp_24.tga)"},
        {840, "Script831(45, , 3)"},
        {841, "Script831(45, , 4)"},
        {842, "Script831(45, , 5)"},
        {843, "Script831(45, , 6)"},
        {844, "Script831(45, , 7)"},
        {845, "Script831(45, , 8)"},
        {846, "Script846(0, 0) x40"},
        {849, "Script849(effect\\whitelight.tga, 0)"},
        {850, "Script506(effect\\whitelight.tga, 2)"},
        {851, "Script851(0)"},
        {852, "Script851(2)"},
        {853, "Script853(0)"},
        {854, "Script854(0, effect\\line3.tga); Script854B(effect\\melody_a.bmp, 0); "
              "Script854B(effect\\melody_b.bmp, 0)"},
        {856, "Script856(effect\\melody_a.bmp, 0)"},
        {857, "Script857(effect\\번개1.bmp, 0)"},
        {858, "Script854(1, effect\\line3.tga); Script854B(effect\\melody_a.bmp, 1); "
              "Script854B(effect\\melody_b.bmp, 1)"},
        {859, "Script758(effect\\priest_spell.bmp, 1)"},
        {860, "Script856(effect\\melody_a.bmp, 1)"},
        {861, "Script861(effect\\freeze_a.bmp, 2)"},
        {862, "Script758(effect\\priest_spell.bmp, 2)"},
        {863, "Script854(2, effect\\line3.tga)"},
        {865, "Script861(effect\\freeze_a.bmp, 3)"},
        {866, "Script853(2)"},
        {867, "Script861(effect\\freeze_a.bmp, 4)"},
        {868, "Script853(3)"},
        {870, "Script853(4)"},
        {871, "Script861(effect\\freeze_a.bmp, 5)"},
        {872, "Script853(5)"},
        {873, "Script861(effect\\freeze_a.bmp, 6)"},
        {874, "Script853(6)"},
        {875, "Script861(effect\\freeze_a.bmp, 7)"},
        {876, "Script853(7)"},
        {877, "Script861(effect\\freeze_a.bmp, 8)"},
        {878, "Script853(8)"},
        {879, "Script758(effect\\kiss2.bmp, 2)"},
        {880, "Script880(45, , 1); Script880(25, , 1)"},
        {881, "Script201(effect\\emp shock.tga, 2); Script201(effect\\cir0002.bmp, 3)"},
        {883, "Script883(effect\\ef_epitree.tga, 30); Script754(); Script754B(effect\\alpha_down.tga, 1)"},
        {884, "Script884(effect\\white02.bmp)"},
        {887, "Script330(8)"},
        {888, "Script888(0, 0); Script888(0, 180)"},
        {891, "Script891()"},
        {892, "Script892()"},
        {893, "Script893(0); Script893(1); Script893(0); Script893(1); Script893(0); Script893(1); Script893(0); "
              "Script893(1)"},
        {895, "Script895(effect\\alpha_center.tga, 0, 0)"},
        {896, "Script896(effect\\shockwave_c.bmp, 0, 0)"},
        {897, "Script897(effect\\shockwave_c.bmp, 0, 0)"},
        {898, "Script898(effect\\shockwave_c.bmp, 0, 0)"},
        {899, "Script718(effect\\ring_blue.tga, 12) x6"},
        {900, "Script900(effect\\shockwave_c.bmp, 0, 0)"},
        {901, "Script901(9)"},
        {902, "Script348(pe_fur1_01.bmp, 1)"},
        {903, "Script831(45, , 10)"},
        {904, "Script836(10, effect\\throw.bmp); Script836(11, effect\\throw.bmp); "
              "Script836(10, effect\\throw.bmp); Script836(11, effect\\throw.bmp); "
              "Script836(10, effect\\throw.bmp); Script836(11, effect\\throw.bmp); "
              "Script836(10, effect\\throw.bmp); Script836(11, effect\\throw.bmp)"},
        {911, "Script911()"},
        {913, "Script913()"},
        {920, "Script920()"},
        {925, "Script925()"},
        {933, "Script933(0)"},
        {935, "Script935()"},
        {912, "Script570(61)"},
        {914, "Script298(유저인터페이스\\item\\폭탄버섯포자.bmp, 1)"},
        {915, "Script853(9)"},
        {916, "Script853(10)"},
        {917, "Script853(11)"},
        {918, "Script853(12)"},
        {919, "Script570(63)"},
        {921, "Script570(64); Script570(65)"},
        {922, "Script853(13)"},
        {923, "Script901(10)"},
        {924, "Script20(1)"},
        {927, "Script853(14)"},
        {929, "Script853(15)"},
        {944, "Script857(effect\\stone_part.bmp, 0)"},
        {931, "Script849(effect\\whitelight.tga, 2); Script849(effect\\whitelight.tga, 1)"},
        {932, "Script506(effect\\whitelight.tga, 3)"},
        {939, "Script939(effect\\ring_blue.tga, 0)"},
        {940, "Script348(effect\\얼음결정체1.tga, 22)"},
        {941, "Script901(20)"},
        {942, "Script942()"},
        {945, "Script229(9) x65"},
        {946, "Script713(2)"},
        {947, "Script570(70)"},
        {948, "Script570(71)"},
        {949, "Script570(72)"},
        {950, "Script570(73)"},
        {951, "Script570(74)"},
        {952, "Script570(75)"},
        {953, "Script570(76)"},
        {954, "Script570(77)"},
        {955, "Script570(78)"},
        {956, "Script570(79)"},
        {957, "Script570(80)"},
        {958, "Script570(81)"},
};

// Gives each test its own host, owner and trace buffer, and two helpers: Make builds an effect of
// an id, and Step runs it once and counts what it left in the world. Tests that need the step's
// return value use Make and call ProcessIdBlock491 themselves, because Step hands back only the
// count.
class EffectDispatch491 : public ::testing::Test {
protected:
    // The trig tables are filled and the random numbers seeded before a test builds its first
    // effect, so a step that needs either starts from the same state whichever tests ran earlier.
    // The seed is set once per test, not once per step, so in the loops over many ids a later id
    // may see random numbers that depend on the ids before it.
    void SetUp() override {
        InitTrigTables();
        SeedActorRandom(3);
        // The sink captures this fixture and appends each trace line to m_trace. It is installed
        // before the first Make, so lines written while an effect is initialised are kept as well
        // as those from its step.
        SetTraceSink([this](const std::string& line) { m_trace.push_back(line); });
    }
    // The sink still points at this fixture, which googletest destroys right after TearDown and
    // replaces with a new one for the next test. Left in place, the next trace line would be
    // written into a destroyed vector. TearDown also runs when an ASSERT has ended the test early,
    // so the sink goes away on that path too.
    void TearDown() override { SetTraceSink(nullptr); }
    // Builds an effect of the given id at the origin, owned by the caller. It does not step it, so
    // the caller can still change fields such as m_frame first. Init gets the address of m_owner,
    // a fixture member that outlives the effects the tests create as locals and temporaries.
    std::unique_ptr<CEffect> Make(int id) {
        auto effect = std::make_unique<CEffect>();
        effect->Init(&m_owner, id, 0.0f, 0.0f, 0.0f);
        return effect;
    }
    // What one step at the frame put into the world.
    std::size_t Step(int id, int frame = 0) {
        // The effect is local and is destroyed when Step returns, while the objects it put into
        // the world stay in m_host until the next clear. A caller can therefore inspect those
        // objects after the call, as the twin cloud test does, but can no longer reach the effect
        // itself.
        auto effect = Make(id);
        // Set after Init and before OnProcess, so the step runs as if the effect had already
        // reached this frame. Step(590, 15) tests frame 15 directly, without running the fifteen
        // frames before it.
        effect->m_frame = frame;
        // Cleared after Make and right before the step, so the count leaves out both the objects
        // of an earlier Step and anything Init itself may have added. Moving this line above Make
        // would let the latter into the result.
        m_host.world.clear();
        // The return value is dropped on purpose of the count: animation ids can fail their step
        // here and still be checked for an empty world. Whether a step succeeds is tested
        // separately through ProcessIdBlock491.
        effect->OnProcess();
        return m_host.world.size();
    }
    // No test hands this host to an effect, yet whatever the steps create is read back from its
    // world. It must therefore exist before an effect is stepped, which being a fixture member
    // guarantees. The world owns its objects through smart pointers, so clearing it invalidates
    // raw pointers taken from it.
    EffectTestHost m_host;
    CRenderObject m_owner;
    // Filled by the sink from SetUp and not emptied between steps, so within one test it holds the
    // lines of all the ids stepped so far.
    std::vector<std::string> m_trace;
};

// Compares the lists with the range of ids and runs no effect. When the block grows past 958, the
// new ids go into a list and the upper bound below must rise with them. The tests that use 959 as
// an id past the table then need a higher number too.
TEST_F(EffectDispatch491, EveryIdOfTheBlockIsHandledOnce) {
    std::vector<int> seen;
    for (int id : kStrIds) seen.push_back(id);
    for (int id : kEmptyIds) seen.push_back(id);
    for (int id : kInlineIds) seen.push_back(id);
    for (const TableCase& c : kTable) seen.push_back(c.id);
    // Sorting is needed twice over: adjacent_find sees only neighbouring equal values, and the
    // last comparison is made element by element against an ascending range. The lists interleave,
    // 493 being inline and 494 a table id, so joining them does not give that order by itself.
    std::sort(seen.begin(), seen.end());
    // A repeated id would also fail the comparison below, since the merged list would be one entry
    // too long, but this check comes first and names the cause. With 590 listed twice, the sorted
    // list holds 590, 590 and adjacent_find returns the first of them instead of the end.
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "an id is listed twice";
    std::vector<int> all;
    // Both ends are included, which makes 958 - 491 + 1 = 468 ids. The merged list has to match
    // them in number and value, so a missing id, a repeated one and one outside the range all
    // fail.
    for (int id = 491; id <= 958; ++id) all.push_back(id);
    EXPECT_EQ(seen, all);
}

// Steps each table id once and fails if the trace shows that a step asked for a primitive id that
// is not known. The check reads the text of the message, so a change to that wording has to be
// made here as well.
TEST_F(EffectDispatch491, EachTableIdsScriptsRunOnItsFirstStep) {
    for (const TableCase& c : kTable) {
        // The twin cloud waits for frame 15.
        const int frame = c.id == 590 ? 15 : 0;
        Step(c.id, frame);
        // The buffer still holds the lines of earlier ids, so one bad line is reported for the id
        // that caused it and again for the ids after it. The first id in the failure output is the
        // one to look at. The find must give npos, which means that the text is absent.
        for (const std::string& line : m_trace) EXPECT_EQ(line.find("Illegal Effect PrimitiveId"), std::string::npos) << c.id;
    }
}

// Covers three ways of creating nothing: an id with an empty step, an id that only steps its
// animation, which these effects do not have, and an id beyond the block. The first two go through
// Step and OnProcess, the last calls the block directly.
TEST_F(EffectDispatch491, EmptyIdsAnimationIdsAndIdsPastTheTableCallNoScript) {
    for (int id : kEmptyIds) EXPECT_EQ(Step(id), 0u) << id;
    for (int id : kStrIds) EXPECT_EQ(Step(id), 0u) << id;
    // 959 is the first id after the block and so catches a bound that is one too high; 1000 lies
    // well beyond it.
    for (int id : {959, 1000}) {
        CEffect effect;
        effect.Init(&m_owner, 0, 0.0f, 0.0f, 0.0f);
        // The id is written after Init, which was given 0, so only the block's own handling of an
        // id past its end is under test, not what Init does with such an id.
        effect.m_effectId = id;
        m_host.world.clear();
        // An id the block does not know counts as a success, not a failure: the step returns true
        // and leaves the world empty.
        EXPECT_TRUE(effect.ProcessIdBlock491()) << id;
        EXPECT_TRUE(m_host.world.empty()) << id;
    }
}

TEST_F(EffectDispatch491, TheTwinCloudActsOnlyAtFrame15) {
    // 14 and 16 are the neighbours of the one active frame, so a comparison such as "from 15 on"
    // or "up to 15" would show up. 0 and 30 are multiples of 15, which also rules out a step that
    // repeats every fifteen frames.
    for (int frame : {0, 14, 16, 30}) {
        EXPECT_EQ(Step(590, frame), 0u) << frame;
        EXPECT_TRUE(m_host.world.empty()) << frame;
    }
    // Its two circles, the second turned by 45 degrees.
    EXPECT_EQ(Step(590, 15), 2u);
    // An ASSERT, because the loop below indexes the world up to 1. With fewer objects it would
    // read past the end, so the test must stop here and not merely record a failure.
    ASSERT_EQ(m_host.world.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The world holds pointers to a base type, and the cast gives null for an object that is
        // not a primitive. The ASSERT after it ends the test before such a null is dereferenced.
        const auto* circle = dynamic_cast<const CEffectPrimitive*>(m_host.world[i].get());
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(circle->m_kind, 75);
        // The world keeps the order of creation, so index 0 is the circle with start angle 45 * 0
        // = 0 and index 1 the one with 45 * 1 = 45. Swapping the two script calls would fail here,
        // although the count would still be right. The cast turns the unsigned index product into
        // the int that the field is compared with.
        EXPECT_EQ(circle->m_ring[0].startAngle, static_cast<int>(45 * i));
    }
}

// Calls the block directly to get its result, which Step does not pass on. The effect from Make is
// a temporary that lives until the end of the whole expression, so it is still valid during the
// call and freed before the next id.
TEST_F(EffectDispatch491, AnimationIdsGiveTheirStepsResult) {
    // Without an animation the STR step fails; the table's other ids succeed.
    for (int id : {491, 603, 717}) EXPECT_FALSE(Make(id)->ProcessIdBlock491()) << id;
    // Four ids from the table, stepped at the frame Init leaves, and 959, which lies past it. All
    // must return true, so false stays the mark of a step that could not go on, as with the
    // animation ids above.
    for (int id : {494, 570, 754, 920, 959}) EXPECT_TRUE(Make(id)->ProcessIdBlock491()) << id;
}

}  // namespace
