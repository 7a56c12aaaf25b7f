// The steps of ids 491 and above. The result is not used; an id without a
// case (among them every id past the table) does nothing and lives out its life.
#include "effect/Effect.h"

#include <algorithm>
#include <iterator>


namespace {

constexpr int kLastId = 958;
// Ids that do nothing at all, not even their animation.
constexpr int kEmptyIds[] = {511, 591, 657, 658, 659, 660, 661, 662, 663, 664, 855};
// Ids whose step is a piece of behaviour of its own (sound cues, quakes, owner messages, tints, spins).
constexpr int kInlineIds[] = {
    493, 495, 496, 500, 501, 502, 503, 505, 512, 518, 521, 537, 538, 540, 542, 543, 544, 547, 548, 549, 550,
    553, 555, 563, 565, 566, 567, 568, 572, 584, 593, 594, 595, 596, 597, 598, 599, 602, 605, 608, 609, 610,
    611, 621, 623, 624, 625, 626, 627, 628, 630, 632, 633, 635, 636, 637, 643, 644, 648, 652, 653, 654, 655,
    656, 666, 667, 668, 669, 676, 677, 708, 720, 723, 724, 727, 728, 733, 734, 744, 745, 746, 747, 748, 749, 750, 753,
    768, 769, 770, 771, 775, 776, 777, 779, 781, 782, 786, 791, 795, 797, 799, 802, 805, 807, 810, 812, 820, 823, 825,
    832, 835, 837, 847, 848, 864, 869, 882, 885, 886, 889, 890, 894, 905, 906, 907, 908, 909, 910, 926, 928, 930, 934,
    936, 937, 938, 943};

template <std::size_t N> bool Listed(const int (&ids)[N], int id) {
    return std::binary_search(std::begin(ids), std::end(ids), id);
}

}  // namespace

bool CEffect::ProcessIdBlock491() {
    switch (m_effectId) {
    case 537:
        Script537("effect\\ring_black.tga", '!');
        if (m_frame == 5) Quake(true);
        return true;
    case 756: return Script756();
    case 944:
        if (m_frame == 1) PlayWaveAtListener("effect\\매직 크래쉬.wav");
        Script857("effect\\stone_part.bmp", 0);
        return true;
    case 882:
    case 908:
    case 909:
    case 910: GatherStreaks(); return true;
    default: break;
    }
    if (m_effectId > kLastId || Listed(kEmptyIds, m_effectId)) return true;
    if (Listed(kInlineIds, m_effectId)) {
        // The owner's look first, then the family that makes the step's sounds and calls.
        ProcessOwnerFxCase();
        if (!ProcessLateFamilyCase()) ProcessBandFlashCase();
        return true;
    }
    bool result = true;
    ProcessScriptTable491(result);
    return result;
}
