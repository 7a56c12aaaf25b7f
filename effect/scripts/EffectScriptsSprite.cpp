// Effects that show nothing but one animated sprite (an SPR picture with its
// ACT animation) at the owner: the sprite kind is spawned on the spawn frame,
// its files and a few fields set, and then it animates and ends by itself.
#include <string>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectLateKit.h"

namespace {

constexpr int kSpriteKind = 5;
// The same bit is set in two separate fields, m_renderFlags and m_flags. A row can wipe either of
// them again in ApplyRow.
constexpr std::int32_t kKeepLayerColour = 0x200;

// Selects the call that plays the row's sound: PlayEffectWave for kAtEffect, PlayWaveAtListener
// for kAtPlayer. With kNone the file pointer is null and isn't read.
enum class Wave : std::uint8_t { kNone, kAtEffect, kAtPlayer };
// Actions: a whole number, or one of these choices.
constexpr int kNoAction = -1, kByDirection4 = -2, kByDirection8 = -3, kRandom4Or0 = -4, kRandom2Or0 = -5,
              kRandom0Or7 = -6, kRandomOf8 = -7;
// Intervals, alphas and sizes below 0 are unset, except the drawn ones of the tree spirits.
constexpr int kIntervalFlame = -2, kIntervalTree = -3;
constexpr int kAlphaTree = -2;
// Compared with == in ApplyRow. That works because -2 is exact in a float and the row holds the
// same constant.
constexpr float kSizeTree = -2.0f;

// Describes how one sprite type departs from the defaults set in Script570. Rows and macros fill
// it by position, so a new or moved field means changing each macro and each written-out row. The
// value for "kept" differs from field to field: a lift of 0, but a red or render of -1.
struct SpriteRow {
    int type;
    const char* spr;
    Wave wave;
    const char* waveFile;
    int interval;
    float lift;      // 0: kept
    int render;      // -1: kept
    bool loop;
    bool flagsZero;
    int alpha;       // -1: kept
    float size;      // below 0: kept
    int red, green, blue;  // red -1: kept
    int action;
};

constexpr const char* kPok = "effect\\itempokjuk.wav";
// Keeps every default and sets no action; only the files come from the row.
#define QV_PLAIN(t, spr) {t, spr, Wave::kNone, nullptr, -1, 0.0f, -1, false, false, -1, -1.0f, -1, 0, 0, kNoAction}
#define QV_STEP(t, spr, i, a) {t, spr, Wave::kNone, nullptr, i, 0.0f, -1, false, false, -1, -1.0f, -1, 0, 0, a}
// Offset -1, render flags 1, looping, action 0.
#define QV_FLOOR(t, spr) {t, spr, Wave::kNone, nullptr, -1, -1.0f, 1, true, false, -1, -1.0f, -1, 0, 0, 0}
#define QV_LOOP(t, spr) {t, spr, Wave::kNone, nullptr, -1, 0.0f, -1, true, false, -1, -1.0f, -1, 0, 0, kNoAction}
// Interval 4 and action 0, with the shared sound played at the listener.
#define QV_POK(t, spr) {t, spr, Wave::kAtPlayer, kPok, 4, 0.0f, -1, false, false, -1, -1.0f, -1, 0, 0, 0}
// Types are unique but not continuous: 40 to 49, 55 to 59, 62 and 66 to 69 have no row, nor does
// anything above 81. The search goes by the type field, so the order of the rows doesn't matter,
// but a duplicate type would hide behind the first.
const SpriteRow kSpriteRows[] = {
    QV_PLAIN(0, "이팩트\\캐슬링.spr"),
    {1, "이팩트\\블러드러스트.spr", Wave::kAtEffect, "effect\\h_blood_lust.wav", -1, 0.0f, -1, false, false, -1, -1.0f, -1,
     0, 0, kNoAction},
    QV_PLAIN(2, "이팩트\\item_thunder.spr"),
    QV_PLAIN(3, "이팩트\\item_cloud.spr"),
    QV_PLAIN(4, "이팩트\\item_curse.spr"),
    QV_PLAIN(5, "이팩트\\item_zzz.spr"),
    QV_PLAIN(6, "이팩트\\item_rain.spr"),
    {7, "이팩트\\m_ef01.spr", Wave::kAtEffect, "effect\\ef_firehit.wav", 3, 0.0f, -1, false, true, 220, -1.0f, -1, 0, 0,
     kNoAction},
    QV_STEP(8, "이팩트\\m_ef02.spr", 4, kByDirection4),
    QV_STEP(9, "이팩트\\m_ef03.spr", 4, kNoAction),
    {10, "이팩트\\m_ef04.spr", Wave::kNone, nullptr, 4, 0.0f, -1, true, false, -1, -1.0f, -1, 0, 0, kNoAction},
    QV_STEP(11, "이팩트\\m_ef05.spr", 4, kNoAction),
    QV_STEP(12, "이팩트\\m_ef06.spr", 4, kNoAction),
    QV_STEP(13, "이팩트\\m_ef07.spr", 4, kNoAction),
    QV_PLAIN(14, "이팩트\\합격_.spr"),
    QV_STEP(15, "이팩트\\그림자베기.spr", 4, kRandom4Or0),
    {16, "이팩트\\다다미.spr", Wave::kNone, nullptr, 6, -6.0f, 1, false, false, -1, -1.0f, -1, 0, 0, 0},
    QV_STEP(17, "이팩트\\안개베기.spr", 4, kRandom2Or0),
    {18, "이팩트\\일섬.spr", Wave::kNone, nullptr, 2, -6.0f, -1, false, false, -1, -1.0f, -1, 0, 0, 0},
    {19, "이팩트\\화염진.spr", Wave::kNone, nullptr, kIntervalFlame, -1.0f, 1, true, false, -1, -1.0f, -1, 0, 0, 0},
    QV_STEP(20, "이팩트\\데스페라도.spr", 4, 0),
    QV_FLOOR(21, "이팩트\\라이트닝스피어.spr"),
    QV_FLOOR(22, "이팩트\\블라인드스피어.spr"),
    QV_FLOOR(23, "이팩트\\포이즌스피어.spr"),
    QV_FLOOR(24, "이팩트\\프리징스피어.spr"),
    QV_FLOOR(25, "이팩트\\플레어스피어.spr"),
    QV_STEP(26, "이팩트\\래피드샤워.spr", 4, 0),
    QV_STEP(27, "이팩트\\매지컬불릿.spr", 2, 0),
    QV_STEP(28, "이팩트\\스프레드.spr", 4, kByDirection8),
    QV_STEP(29, "이팩트\\트래킹.spr", 2, 0),
    QV_STEP(30, "이팩트\\트리플액션.spr", 2, 0),
    QV_STEP(31, "이팩트\\어스퀘이크.spr", 4, 0),
    QV_POK(32, "이팩트\\폭죽_러브.spr"),
    QV_POK(33, "이팩트\\폭죽_화이트데이.spr"),
    QV_POK(34, "이팩트\\폭죽_발렌타인.spr"),
    QV_POK(35, "이팩트\\폭죽_생일.spr"),
    QV_POK(36, "이팩트\\폭죽_크리스마스.spr"),
    QV_STEP(37, "이팩트\\mobile_ef04.spr", 4, 0),
    {38, "이팩트\\mashofa.spr", Wave::kAtPlayer, "effect\\t_에너지방출.wav", 4, 0.0f, -1, false, false, -1, -1.0f, -1, 0, 0,
     0},
    {39, "이팩트\\soule.spr", Wave::kAtPlayer, "effect\\매직 크래쉬.wav", 4, 0.0f, -1, false, false, -1, -1.0f, -1, 0, 0,
     0},
    QV_FLOOR(50, "이팩트\\기본트랩.spr"),
    QV_FLOOR(51, "이팩트\\담황색트랩.spr"),
    QV_FLOOR(52, "이팩트\\암청색트랩.spr"),
    QV_FLOOR(53, "이팩트\\자홍색트랩.spr"),
    QV_FLOOR(54, "이팩트\\청록색트랩.spr"),
    {60, "몬스터\\stonepup.spr", Wave::kNone, nullptr, 4, -8.0f, -1, false, false, -1, -1.0f, -1, 0, 0, kRandom0Or7},
    {61, "몬스터\\Elder_tree.spr", Wave::kNone, nullptr, kIntervalTree, -1.0f, 5, true, true, kAlphaTree, kSizeTree, 85,
     255, 85, kRandomOf8},
    {63, "몬스터\\willowmaid_bullet.spr", Wave::kNone, nullptr, 6, -1.0f, 5, true, true, 255, 0.7f, 155, 255, 155,
     kRandomOf8},
    {64, "몬스터\\breeze.spr", Wave::kNone, nullptr, 3, -1.0f, 5, true, true, 205, 2.5f, 155, 155, 155, 0},
    {65, "몬스터\\breeze.spr", Wave::kNone, nullptr, 2, -1.0f, 5, true, true, 205, 2.5f, 155, 155, 155, 4},
    QV_LOOP(70, "이팩트\\거스트.spr"),
    QV_LOOP(71, "이팩트\\블래스트.spr"),
    QV_LOOP(72, "이팩트\\아쿠아플레이.spr"),
    QV_LOOP(73, "이팩트\\업히벌.spr"),
    QV_LOOP(74, "이팩트\\와일드스톰.spr"),
    QV_LOOP(75, "이팩트\\칠리에어.spr"),
    QV_LOOP(76, "이팩트\\커즈드소일.spr"),
    QV_LOOP(77, "이팩트\\쿨러.spr"),
    QV_LOOP(78, "이팩트\\트로픽.spr"),
    QV_LOOP(79, "이팩트\\파이로테크닉.spr"),
    QV_LOOP(80, "이팩트\\페트롤로지.spr"),
    QV_LOOP(81, "이팩트\\히터.spr"),
};
#undef QV_PLAIN
#undef QV_STEP
#undef QV_FLOOR
#undef QV_LOOP
#undef QV_POK

// The result points into the constant table and stays valid for the whole run; null means the type
// has no row.
const SpriteRow* FindSpriteRow(int type) {
    for (const SpriteRow& row : kSpriteRows)
        if (row.type == type) return &row;
    return nullptr;
}

// The ACT twin of an SPR name.
std::string ActTwin(const char* spr) {
    std::string name = spr;
    // Swaps the last four characters without looking at them, so mashofa.spr becomes mashofa.act.
    // A name shorter than four is returned unchanged.
    if (name.size() >= 4) name.replace(name.size() - 4, 4, ".act");
    return name;
}

void PlayRowWave(CEffect& e, const SpriteRow& row) {
    if (row.wave == Wave::kAtEffect) e.PlayEffectWave(row.waveFile);
    else if (row.wave == Wave::kAtPlayer) e.PlayWaveAtListener(row.waveFile);
}

// The action of a sprite that looks from the effect at its target, by the camera's longitude.
int ActionByDirection(const CEffect& e, bool eightWay) {
    // Adds the camera's heading to the direction from target to effect and sorts the sum into
    // quarter turns. A heading of 300 and a view of 100 make 400, wrapped to 40, which is action
    // 0.
    const int a = effect_kit::Heading(e.m_pos.x - e.m_target.x, e.m_pos.z - e.m_target.z);
    int b = (a + static_cast<int>(ActorHost().GetViewHeading())) % 360;
    // % keeps a negative sign: 10 with a view of -50 gives -40, lifted here to 320, which falls
    // through to the last return.
    if (b < 0) b += 360;
    if (b >= 180 && b <= 269) return eightWay ? 4 : 2;
    if (b >= 90 && b <= 179) return eightWay ? 6 : 3;
    // Only 0 to 89 can get here with b below 90, and 270 to 359 is left for the last line. The
    // eight-way numbers are twice the four-way ones, so odd actions don't come up.
    if (b <= 89) return 0;
    return eightWay ? 2 : 1;
}

// Turns the row's negative choices into a real action and passes whole numbers through. The caller
// must sort out kNoAction first, since it would come back as -1.
int RowAction(const CEffect& e, const SpriteRow& row) {
    switch (row.action) {
    case kByDirection4: return ActionByDirection(e, false);
    case kByDirection8: return ActionByDirection(e, true);
    case kRandom4Or0: return ActorRandom() % 2 == 0 ? 4 : 0;
    case kRandom2Or0: return ActorRandom() % 2 == 0 ? 2 : 0;
    case kRandom0Or7: return ActorRandom() % 2 == 0 ? 0 : 7;
    case kRandomOf8: return ActorRandom() % 8;
    default: return row.action;
    }
}

// Lays a row over the defaults that Script570 has already set, so fields marked as kept hold those
// values. The files are set before the action.
void ApplyRow(CEffect& e, CEffectPrimitive& p, const SpriteRow& row) {
    // Types 1 and 7 play their sound before the primitive is changed, the others at the very end;
    // the flag makes sure it plays once.
    const bool earlyWave = row.type == 1 || row.type == 7;
    if (earlyWave) PlayRowWave(e, row);
    if (row.lift != 0.0f) p.m_ownerOffset.y = row.lift;
    // Replaces the whole field, so the kKeepLayerColour bit set by Script570 is lost for rows with
    // their own render flags. flagsZero below does the same to m_flags.
    if (row.render >= 0) p.m_renderFlags = row.render;
    if (row.loop) p.m_loop = 1;
    // Draws 3 to 7 for the flame and 8 to 10 for the tree. An interval of -1 matches no branch and
    // leaves the default of 2.
    if (row.interval == kIntervalFlame) p.m_frameInterval = 3 + ActorRandom() % 5;
    else if (row.interval == kIntervalTree) p.m_frameInterval = 8 + ActorRandom() % 3;
    else if (row.interval > 0) p.m_frameInterval = row.interval;
    if (row.flagsZero) p.m_flags = 0;
    // Draws 70 to 140. An alpha of -1 fails both tests and is kept.
    if (row.alpha == kAlphaTree) p.m_alpha = static_cast<float>(70 + ActorRandom() % 71);
    else if (row.alpha >= 0) p.m_alpha = static_cast<float>(row.alpha);
    // Draws 0.40 to 0.80 in steps of 0.04. As -2 also counts as below 0, it needs this test of its
    // own.
    if (row.size == kSizeTree) p.m_size = 0.4f + static_cast<float>(ActorRandom() % 11) * 0.04f;
    else if (row.size >= 0.0f) p.m_size = row.size;
    if (row.red >= 0) {
        p.m_red = row.red;
        p.m_green = row.green;
        p.m_blue = row.blue;
    }
    p.SetSprRes(row.spr);
    // The temporary string lives until the end of this statement, so the pointer holds for the
    // call itself.
    p.SetActRes(ActTwin(row.spr).c_str());
    if (row.action != kNoAction) p.SetAction(RowAction(e, row), 16, 1);
    if (!earlyWave) PlayRowWave(e, row);
}

}  // namespace

// Spawns one sprite, fills in defaults, lays the matching row over them and ends with
// SyncSubEntries once all fields are final.
void CEffect::Script570(int type) {
    FollowOwner();
    // A count that reaches this value goes back to 0 before the spawn test, so types that start on
    // frame 0 spawn again in the same call.
    if (m_frame == 99999998) m_frame = 0;
    // Only the low byte selects the row: 256 acts as type 0.
    const int t = static_cast<std::uint8_t>(type);
    // Type 30 waits until frame 30; the others spawn on frame 0.
    if (m_frame != (t == 30 ? 30 : 0)) return;
    const SpriteRow* row = FindSpriteRow(t);
    CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    // These defaults must come before ApplyRow, which would otherwise have its values overwritten.
    p->m_life = m_life;
    p->m_ownerOffset.y = 0.0f;
    p->m_renderFlags |= kKeepLayerColour;
    p->m_flags |= kKeepLayerColour;
    p->m_frameInterval = 2;
    p->m_loop = 0;
    p->m_alphaSpeed = 0.0f;
    // A type without a row sets no files; no effect passes one.
    if (row) ApplyRow(*this, *p, *row);
    p->SyncSubEntries();
}

// A smaller relative of Script570 with its file choice written out in the switch. The sound plays
// even if the spawn then fails.
void CEffect::Script363(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave("effect\\vallentine.wav");
    CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_flags |= kKeepLayerColour;
    p->m_life = m_life;
    p->m_ownerOffset.y = 0.0f;
    p->m_frameInterval = 2;
    p->m_loop = 0;
    const int t = static_cast<std::uint8_t>(type);
    switch (t) {
    case 2:
        p->SetSprRes("이팩트\\05vallentine.spr");
        p->SetActRes("이팩트\\05vallentine.act");
        break;
    case 3:
        p->SetSprRes("이팩트\\fast.spr");
        p->SetActRes("이팩트\\fast.act");
        // Replaces the interval of 2 set before the switch; type 4 does the same, while the
        // remaining types keep 2.
        p->m_frameInterval = 4;
        break;
    case 4:
        p->m_renderFlags |= kKeepLayerColour;
        p->SetSprRes("이팩트\\qv2effect.spr");
        p->SetActRes("이팩트\\qv2effect.act");
        p->m_frameInterval = 4;
        break;
    default:
        p->SetSprRes("이팩트\\vallentine.spr");
        p->SetActRes("이팩트\\vallentine.act");
        break;
    }
    // Types 0 and 1 share the default files and differ only in the action picked here; all others
    // play action 0.
    p->SetAction(t <= 1 ? t : 0, 16, 1);
    p->SyncSubEntries();
}
