// The inline steps of the ids of 491 and above that time sounds to their
// frames around their script calls, shake the screen, message the owner or
// step their STR animation.
#include <cstdint>
#include <initializer_list>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "effect/Effect.h"

namespace {

// Where a cue sounds: relative to the player from the owner's place taken at the cue, from m_pos as it
// is, at the player (with or without taking the owner's place first); or the owner's place taken silently.
enum class At : std::uint8_t { None, Relative, Kept, Player, CopiedPlayer, CopyOnly };

// One timed sound of an id. A row has room for four, and the slots it leaves out are zero-filled,
// which makes their place At::None, so PlayCues skips them and no count has to be stored.
struct Cue {
    // Compared for equality with the effect's m_frame, so a cue belongs to that single step and is
    // not caught up later if the counter passes the number by.
    int frame;
    // Null is allowed only together with CopyOnly or an unused slot, since the other places hand
    // the pointer straight to a play call.
    const char* wave;
    At at;
    // Reaches PlayEffectWave for Relative and Kept cues alone; the player places drop it. It is
    // zero unless the row gives one, as 503 does with -50 for its second cue.
    float height;
};

// The flags are separate bits joined with |, so 727, which follows its owner and steps an
// animation, carries 1 | 4 = 5.
constexpr std::uint8_t kFollow = 1;      // m_pos copied from the owner in every step, before the cues
// Moves the whole PlayCues call of a row behind the switch, not single cues, so a row cannot mix
// early and late sounds.
constexpr std::uint8_t kCallsFirst = 2;  // the cues come after the step's script calls
// The result of that StepStr is dropped. An id that must know when its animation has ended has to
// call StepStr itself and leave this bit out, as 926 does, or it would be stepped twice.
constexpr std::uint8_t kStr = 4;         // the STR animation is stepped last

// What an id needs around its script calls. The mere presence of a row also counts: it makes
// ProcessLateFamilyCase report the id as handled even when the cue list is empty, as for 749,
// which only follows and steps its animation.
struct CueRow {
    int id;
    std::uint8_t flags;
    Cue cues[4];
};

constexpr const char* kTiger = "effect\\복호격.wav";
constexpr const char* kHeal = "_heal_effect.wav";
constexpr const char* kCaramel = "caramel_die.wav";
constexpr const char* kWideb = "effect\\wideb.wav";
constexpr const char* kPillar = "effect\\wizard_fire_pillar_b.wav";
constexpr const char* kDragon = "effect\\mon_맹룡과강.wav";
constexpr const char* kPress = "effect\\프레셔.wav";
constexpr const char* kLauagnus = "lauagnus.wav";

// Each id may stand here once, because RowOf stops at the first match and a second row would be
// ignored. Otherwise the order of rows is free. Within a row the cues are tried in slot order, so
// the two waves of 771, both at frame 1, start in the same step.
constexpr CueRow kCueRows[] = {
    // The strike sounds of the thrown pictures come ten frames apart from the step after launch.
    {495, 0, {{1, kTiger, At::Relative}, {11, kTiger, At::Relative}, {21, kTiger, At::Relative},
           {31, kTiger, At::Relative}}},
    {770, 0, {{1, kTiger, At::Relative}, {11, kTiger, At::Relative}, {21, kTiger, At::Relative},
           {31, kTiger, At::Relative}}},
    {820, 0, {{1, kTiger, At::Relative}, {11, kTiger, At::Relative}, {21, kTiger, At::Relative},
           {31, kTiger, At::Relative}}},
    {869, 0, {{1, kTiger, At::Relative}, {11, kTiger, At::Relative}, {21, kTiger, At::Relative},
           {31, kTiger, At::Relative}}},
    {503, kFollow, {{0, "effect\\T_캐스팅.wav", At::Kept}, {145, "effect\\T_영혼.wav", At::Kept, -50.0f}}},
    {518, 0, {{30, kPillar, At::Relative}}},
    {547, 0, {{10, "effect\\T_바람마법.wav", At::Relative}}},
    {555, 0, {{0, "effect\\T_에너지방출.wav", At::Relative}}},
    {565, kStr, {{0, "effect\\h_moonlight_1.wav", At::Relative}}},
    {566, kStr, {{0, "effect\\h_moonlight_2.wav", At::Relative}}},
    {567, kStr, {{0, "effect\\h_moonlight_3.wav", At::Relative}}},
    {568, kStr, {{0, "levelup.wav", At::Relative}}},
    {572, 0, {{10, "effect\\T_따듯한마법.wav", At::Relative}}},
    {584, 0, {{5, "effect\\풀버스터.wav", At::Relative}}},
    {593, kStr, {{0, kHeal, At::Relative}}},
    {594, kStr, {{0, kHeal, At::Relative}}},
    {595, kStr, {{0, kHeal, At::Relative}}},
    {596, kStr, {{0, kHeal, At::Relative}}},
    {597, kStr, {{0, kHeal, At::Relative}}},
    {598, kStr, {{0, kHeal, At::Relative}}},
    {605, 0, {}},
    {608, kStr, {{45, kHeal, At::Relative}}},
    {609, kStr, {{50, kCaramel, At::Relative}}},
    {610, 0, {{0, kHeal, At::Relative}}},
    {611, 0, {{0, kCaramel, At::Relative}}},
    {621, 0, {{0, "effect\\풍인.wav", At::Relative}}},
    {623, 0, {{28, "effect\\피어싱샷.wav", At::Relative}}},
    {624, 0, {{1, "effect\\t_바람방출.wav", At::Relative}}},
    {627, 0, {{21, "effect\\디스암.wav", At::Relative}}},
    {628, 0, {{0, "effect\\더스트샷.wav", At::Relative}}},
    {630, 0, {{0, "effect\\그림자베기.wav", At::Relative}}},
    {632, 0, {{0, "effect\\안개베기.wav", At::Relative}}},
    {633, 0, {{0, "effect\\일섬.wav", At::Relative}}},
    {635, kStr, {{0, "effect\\폭염룡.wav", At::Relative}}},
    {636, kStr, {{0, "effect\\빙정락.wav", At::Relative}}},
    {637, 0, {{10, "effect\\데스페라도.wav", At::Relative}}},
    {643, 0, {{20, "effect\\래피드샤워.wav", At::Relative}}},
    {644, 0, {{0, "effect\\매지컬블릿.wav", At::Relative}}},
    {648, 0, {{25, "effect\\트리플액션.wav", At::CopiedPlayer}}},
    {652, 0, {{0, "effect\\EF_hit2.wav", At::Relative}}},
    {653, 0, {}},
    {654, 0, {}},
    {666, 0, {{0, "effect\\earth_quake.wav", At::Relative}}},
    {668, kStr, {{1, "effect\\dragonfear.wav", At::Relative}}},
    // The wave sounds one step after launch, as this block's other single cues with an animation do.
    {669, kStr, {{1, kWideb, At::Relative}}},
    {676, kCallsFirst, {{10, "effect\\EF_DecAgility.wav", At::Relative}}},
    {677, kStr, {{1, kWideb, At::Relative}}},
    {708, kStr, {{0, "effect\\wizard_stormgust.wav", At::Kept}}},
    {724, 0, {{1, "effect\\wl_siennaexecrate.wav", At::Relative}}},
    {727, kFollow | kStr, {{1, "crimson_r.wav", At::Kept}}},
    {728, kFollow | kStr, {{1, "hell_in.wav", At::Kept}}},
    {734, kFollow | kStr, {{1, "chainlight.wav", At::Kept}}},
    {745, kFollow | kStr, {{1, "aimed.wav", At::Kept}}},
    {746, kFollow | kStr, {{1, "arrowstorm.wav", At::Kept}}},
    {747, kFollow | kStr, {{1, kLauagnus, At::Kept}}},
    {748, kFollow | kStr, {{1, kLauagnus, At::Kept}}},
    {749, kFollow | kStr, {}},
    {771, 0, {{1, "effect\\assasin_enchantpoison.wav", At::Player}, {1, "effect\\EF_PoisonAttack.wav", At::Player}}},
    {776, 0, {{45, "effect\\데스페라도.wav", At::Player}}},
    {781, 0, {{5, "effect\\MAGNETICFIELD.wav", At::Relative}}},
    {795, kStr, {{30, kPillar, At::Kept}}},
    {797, 0, {{0, "effect\\wl_siennaexecrate.wav", At::Player}}},
    {802, 0, {{6, "effect\\wl_whiteimprison.wav", At::Player}}},
    {807, 0, {{0, "effect\\EF_Bash.wav", At::Relative}, {35, "effect\\rog_intimidate.wav", At::Kept}}},
    {810, 0, {{25, "effect\\triangle.wav", At::Kept}}},
    {825, 0, {{1, "effect\\dimension.wav", At::Player}}},
    {885, 0, {{5, kDragon, At::Relative}}},
    {889, 0, {{5, kDragon, At::Relative}}},
    {894, 0, {{3, nullptr, At::CopyOnly}}},
    {905, 0, {{3, nullptr, At::CopyOnly}}},
    {906, 0, {{3, kPress, At::Relative}, {25, "effect\\LG_SHIELDPRESS.wav", At::Relative}}},
    {930, 0, {{3, kPress, At::Relative}, {22, "effect\\S바레티르스피어.wav", At::Relative}}},
    // The ids that also tint their owner; 512 and 835 make their calls first.
    {512, kCallsFirst, {{44, "effect\\연주붕격.wav", At::Relative}}},
    {835, kCallsFirst, {}},
    {720, 0, {{20, "effect\\기공포.wav", At::Relative}}},
    {733, 0, {{20, "effect\\기공포.wav", At::Relative}}},
    {786, 0, {}},
    {791, 0, {{0, "frost_colossus_attack.wav", At::Player}}},
    {907, 0, {{26, "effect\\LG_PINPOINTATTACK.wav", At::Relative}}},
};

// Scans the table from the top at each step of an effect. The pointer leads into constant static
// data, so it stays valid and must not be freed; null means that the id has no cues and no flags.
const CueRow* RowOf(int id) {
    for (const CueRow& row : kCueRows)
        if (row.id == id) return &row;
    return nullptr;
}

// Runs the cues due in the current step. It depends on being called once per step: a second call
// at the same m_frame would sound the same waves again. For 495 it acts at frames 1, 11, 21 and 31
// and does nothing in between.
void PlayCues(CEffect& e, const CueRow& row) {
    for (const Cue& cue : row.cues) {
        if (cue.at == At::None || cue.frame != e.m_frame) continue;
        // The owner's place has to be taken before the sound, as a Relative wave is to come from
        // where the owner stands now. CopyOnly ends here: 894 and 905 refresh m_pos at frame 3 and
        // play nothing.
        if (cue.at == At::Relative || cue.at == At::CopiedPlayer || cue.at == At::CopyOnly) e.FollowOwner();
        // Kept cues arrive here without a copy of their own. The second cue of 807 at frame 35
        // thus uses m_pos as it has been left since the Relative cue at frame 0, while 727 has it
        // fresh through kFollow.
        if (cue.at == At::Relative || cue.at == At::Kept) e.PlayEffectWave(cue.wave, cue.height);
        else if (cue.at == At::Player || cue.at == At::CopiedPlayer) e.PlayWaveAtListener(cue.wave);
    }
}

// The owner's floating number of ids 652-654: a 1 in opaque red (654: magenta).
constexpr std::uint32_t kNumberRed = 0xFFFF0000u;
constexpr std::uint32_t kNumberMagenta = 0xFFFF00FFu;
// Passed as the last argument of the AM_SHOW_NUMBER message, the same for all three ids.
constexpr int kNumberKind = 114;

// Arguments of one Script348 call, made at every step of the id.
struct AuraCall {
    int id;
    const char* texture;
    int type;
};
// Each id listed here also needs a row in kCueRows, if only an empty one like that of 786. These
// ids have no case in the switch, so without a row the script would run and the dispatcher would
// still return false.
constexpr AuraCall kAuraCalls[] = {{610, "effect\\success.bmp", 3},
                                   {611, "effect\\failed.bmp", 3},
                                   {676, "effect\\blast_mine##clock.bmp", 4},
                                   {786, "effect\\target3.bmp", 21}};

// The sprite script's type of the sprite effects.
struct IdType {
    int id;
    int type;
};
// The same rule holds as for kAuraCalls: the ids other than 666 have no case of their own and
// count as handled only through their cue row.
constexpr IdType kSpriteTypes[] = {{584, 8},  {630, 15}, {632, 17}, {633, 18}, {637, 20},
                                   {643, 26}, {644, 27}, {648, 30}, {666, 31}, {797, 60}};

// All eight are passed to Script495 in every step of 770, in this order and with the same size
// argument.
const char* const kItemPictures770[8] = {
    "유저인터페이스\\item\\루드라의활.bmp", "유저인터페이스\\item\\아트로스의흉기.bmp", "유저인터페이스\\item\\모닝스타.bmp",
    "유저인터페이스\\item\\바스타드소드.bmp", "유저인터페이스\\item\\글레이브.bmp",    "유저인터페이스\\item\\블레이드휩.bmp",
    "유저인터페이스\\item\\드래곤슬레이어.bmp", "유저인터페이스\\item\\배틀액스.bmp"};
const char* const kItemPictures820[8] = {
    "유저인터페이스\\item\\갈색반지.bmp", "유저인터페이스\\item\\금반지.bmp",      "유저인터페이스\\item\\금방울.bmp",
    "유저인터페이스\\item\\꽃반지.bmp",   "유저인터페이스\\item\\낡은펜던트.bmp",  "유저인터페이스\\item\\눈구슬반지.bmp",
    "유저인터페이스\\item\\상자.bmp",     "유저인터페이스\\item\\수제초콜렛.bmp"};
const char* const kItemPictures627[4] = {"유저인터페이스\\item\\골드룩스.bmp", "유저인터페이스\\item\\더개리슨.bmp",
                                         "유저인터페이스\\item\\더블샷건.bmp", "유저인터페이스\\item\\더스크.bmp"};
const char* const kSpears930[3] = {"유저인터페이스\\item\\스피어.bmp", "유저인터페이스\\item\\파이크.bmp",
                                   "유저인터페이스\\item\\궁그닐.bmp"};
constexpr const char* kExplosion = "effect\\explosive_1_128.bmp";

}  // namespace

// Runs one step of an id in a fixed order: follow the owner, early cues, the sprite and aura
// tables, the switch, late cues, then the STR animation. Tables and switch add up, so 666 gets its
// cue, its Script570 call and its shakes in one step. The return value tells the caller whether
// the id belongs here, not whether the effect goes on.
bool CEffect::ProcessLateFamilyCase() {
    const int id = m_effectId, f = m_frame;
    const CueRow* row = RowOf(id);
    // An id without a row gets no flags, so the flag tests below need no null check of their own.
    const std::uint8_t flags = row ? row->flags : 0;
    // Comes first so that Kept cues and the scripts of this step start from the owner's current
    // place.
    if (flags & kFollow) FollowOwner();
    if (row && !(flags & kCallsFirst)) PlayCues(*this, *row);
    // Shakes the screen if the current frame is one of those listed. The frame is captured by
    // value, so the helper keeps to the frame at which the step began.
    auto quakeAt = [this, f](std::initializer_list<int> frames) {
        for (int q : frames)
            if (q == f) Quake(true);
    };
    // Assumed true for the ids with a case; only the default branch below can turn it to false.
    bool handled = true;
    for (const IdType& sprite : kSpriteTypes)
        if (sprite.id == id) Script570(sprite.type);
    for (const AuraCall& call : kAuraCalls) {
        if (call.id != id) continue;
        // 786 alone needs this extra call, and it is made before the aura script.
        if (id == 786) Script119(5);
        Script348(call.texture, call.type);
    }
    switch (id) {
    case 563:
        // Shakes at frames 0, 5, 10 and so on up to 95, which is twenty times, and not at 100.
        if (f < 100 && f % 5 == 0) Quake(true);
        break;
    case 605:
        // Sent on the first step only, and it names effect 604 rather than this one: starting 605
        // is how the owner is told to end 604.
        if (f == 0 && m_owner) m_owner->SendMsg(this, AM_END_EFFECT, 604, 0, 0);
        break;
    case 652:
    case 653:
    case 654:
        // The owner may be null, and then the number is left out while the id still counts as
        // handled. The colour is unsigned, so widening it to a 64-bit intptr_t leaves the upper
        // half zero.
        if (f == 0 && m_owner)
            m_owner->SendMsg(this, AM_SHOW_NUMBER, 1,
                             static_cast<std::intptr_t>(id == 654 ? kNumberMagenta : kNumberRed), kNumberKind);
        break;
    case 666: quakeAt({0, 35, 70}); break;
    case 668: quakeAt({1}); break;
    // The shake follows five frames after this id's wave, which its cue row sets at frame 30.
    case 795: quakeAt({35}); break;
    case 926:
        // Loops its animation: the step that finds it ended starts it again.
        if (!StepStr(0.0f, -80.0f, 0.0f)) RestartStr();
        break;
    case 886: Script223("effect\\ring_blue.tga", 3); break;
    case 934: Script223("effect\\ring_white.tga", 4); break;
    case 936: Script223("effect\\ring_red.tga", 4); break;
    case 937: Script223("effect\\ring_yellow.tga", 4); break;
    case 938: Script223("effect\\ring_brown.tga", 4); break;
    case 802:
        Script374("effect\\alpha_down.tga", 20);
        Script374("effect\\alpha_down.tga", 21);
        break;
    case 791:
    // 928 shares the call with 791 but has no cue row, so it runs without a sound.
    case 928: Repeat(3, [this] { Script928(0); }); break;
    case 825:
        Script307("effect\\cloud11.tga", 13);
        Script242("effect\\구체15.bmp", 4);
        Script822(0);
        break;
    case 807: Repeat(20, [this] { Script227(3); }); break;
    case 810: Repeat(10, [this] { Script227(4); }); break;
    case 495:
    case 907:
        Repeat(4, [this, id] {
            // Only this third argument separates the two ids: 7 for 907 and 0 for 495. The id is
            // captured because the lambda cannot see the local otherwise.
            const int t = id == 907 ? 7 : 0;
            Script495("effect\\shield.bmp", 5.0f, t);
            Script495("effect\\sword.bmp", 9.0f, t);
        });
        break;
    case 770:
        for (const char* picture : kItemPictures770) Script495(picture, 5.0f, 0);
        break;
    case 820:
        for (int k = 0; k < 8; ++k) Script495(kItemPictures820[k], k == 6 ? 4.0f : 5.0f, 1);
        break;
    case 869:
        Repeat(2, [this] {
            Script495("effect\\melody_a.bmp", 6.0f, 1);
            Script495("effect\\melody_b.bmp", 6.0f, 1);
        });
        break;
    case 627:
        for (const char* picture : kItemPictures627) Script495(picture, 5.0f, 0);
        break;
    case 889: Repeat(20, [this] { Script262("effect\\alpha_center.tga", 2); }); break;
    case 512:
    case 835:
    case 623: {
        // Gives the pair of Script439 types: 20 and 21 for 623, 10 and 11 for 512 and 835.
        const int base = id == 623 ? 20 : 10;
        Repeat(4, [this, base] {
            Script439(base);
            Script439(base + 1);
        });
        // Shakes 512 and 835 at frame 44. For 512 its wave falls on the same frame and comes after
        // the shake, since kCallsFirst holds its cues back until the switch is done.
        if (id != 623) quakeAt({44});
        break;
    }
    case 669: Script335(1); break;
    case 720:
    case 733: Script361(1); break;
    case 547: Script547("effect\\270바람.tga"); break;
    case 624: Script624("effect\\270바람.tga"); break;
    case 553:
    case 769: {
        // Five kicks, fifteen frames apart. They are not in the cue table because their height
        // changes with the frame and the wave goes to the host directly, with its own vector.
        if (f == 5 || f == 20 || f == 35 || f == 50 || f == 65) {
            FollowOwner();
            // At the listener, rising with the kick.
            const float height = f == 65 ? -50.0f : static_cast<float>(5 - f);
            ActorHost().PlayWave("effect\\T_날라차기.wav", C3dVector{0.0f, height, 0.0f});
        }
        const char* texture = id == 553 ? "effect\\270바람.tga" : "유저인터페이스\\item\\마사무네.bmp";
        // Each id uses two neighbouring types, 0 and 1 for 553, 2 and 3 for 769, so both can share
        // the calls below.
        const int type = id == 553 ? 0 : 2;
        Script553(texture, type);
        Script553(texture, type + 1);
        break;
    }
    case 621:
        // The level sets the number of calls in each step, and the last argument alternates: level
        // 3 gives 0, 1, 0. At level zero nothing is called.
        for (int k = 0; k < m_level; ++k) Script621("effect\\270바람.tga", k % 2);
        break;
    case 555: Script551(1); break;
    case 543: Script543(1); break;
    case 572: Script543(3); break;
    case 496: Script496("effect\\a01.bmp"); break;
    case 782: Script496("effect\\성체강복.tga"); break;
    case 518: Repeat(4, [this] { Script518("effect\\whitelight.tga"); }); break;
    case 723:
        // This id has no cue row, so the copy and the wave are made here and are not tied to a
        // frame: they happen in each step that gets this far.
        FollowOwner();
        PlayEffectWave("hundred.wav");
        Script267(12);
        break;
    case 503:
        // Both calls find m_pos already copied from the owner, because the row of 503 carries
        // kFollow.
        Script503B("effect\\whitelight.tga");
        Script503();
        break;
    case 628:
        // The bound is inclusive, so this makes six calls with n from 0 to 5; 885 below makes
        // eight.
        for (int n = 0; n <= 5; ++n) Script366("effect\\alpha_center.tga", n, 5);
        break;
    case 885:
        for (int n = 0; n <= 7; ++n) Script366("effect\\alpha_center.tga", n, 6);
        break;
    case 724: Script119(8); break;
    case 781:
        Script781(0, 0);
        Script781(0, 180);
        break;
    case 894: Script365B(kExplosion, 0, 4); break;
    case 905: Script365B(kExplosion, 0, 10); break;
    case 906:
        // 906 and 930 are built alike, pictures through Script365 and then the explosion through
        // Script365B with the same -28 and 0; 930 has three spears in place of the shield.
        Script365("effect\\shield.bmp", 0);
        Script365B(kExplosion, -28, 0);
        break;
    case 930:
        for (const char* spear : kSpears930) Script365(spear, 4);
        Script365B(kExplosion, -28, 0);
        break;
    // Reached by the ids that live in the tables alone, such as 565 or 610. An id with neither a
    // case nor a row returns false here.
    default: handled = row != nullptr; break;
    }
    // For 512, 676 and 835, so that their scripts see m_pos as it was before a Relative cue copies
    // the owner's place.
    if (row && (flags & kCallsFirst)) PlayCues(*this, *row);
    // Stepped after everything else, with the same offset of -80 for all ids that carry the flag.
    if (flags & kStr) StepStr(0.0f, -80.0f, 0.0f);
    return handled;
}
