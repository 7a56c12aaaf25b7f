/*
 * Chooses the waves of a blow, the size factor of an id, and which attack animation an actor plays
 * and how fast. The CSession Init methods fill member tables from the fixed rows here, and the Get
 * methods read them with a range check, so a lookup made before its table is filled falls back to
 * a default wave or to 1.0. The free functions at the end read only their arguments and fixed
 * tables, after an actor's weapon value has been reduced to a weapon kind where that is needed.
 */
#include "session/Session.h"
#include "session/tables/CombatSounds.h"
#include "session/tables/EquipClasses.h"
#include "session/tables/JobTables.h"

#include <cstdlib>
#include <initializer_list>

namespace {

struct IdSpan {
    int first;
    int last;
};

// Both ends belong to a span, so {4080, 4083} holds four ids and {0, 0} holds just id 0.
bool InSpans(std::initializer_list<IdSpan> spans, int id) {
    for (const IdSpan& span : spans)
        if (id >= span.first && id <= span.last) return true;
    return false;
}

constexpr int kWeaponKinds = 31;
// The size factors are indexed by the id itself, not by job slot, so this must stay above the
// largest id listed in InitJobSizeFactors.
constexpr int kSizeFactors = 25018;
constexpr char kClothes[] = "player_clothes.wav";
constexpr char kMaceHit[] = "_hit_mace.wav";
constexpr char kMaceAttack[] = "_attack_mace.wav";

const char* const kEnemyNormal[4] = {"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav", "_enemy_hit_normal3.wav",
                                     "_enemy_hit_normal4.wav"};
const char* const kFist[4] = {"_hit_fist1.wav", "_hit_fist2.wav", "_hit_fist3.wav", "_hit_fist4.wav"};

// Draws a new wave at each call, so equal hits can sound different. count must be at least 1 and
// no more than the array's length, since it is both the divisor and the bound of the index.
const char* Pick(const char* const* waves, int count) { return waves[std::rand() % count]; }

struct WeaponWaves {
    // The two weapon fill loops read only the first id of each span, so every kind needs a span of
    // its own here: {4, 5} would set kind 4 and leave 5 at the mace default.
    std::initializer_list<IdSpan> kinds;
    const char* hit;
    const char* attack;
};

const WeaponWaves kWeaponWaves[] = {
    {{{1, 1}, {2, 2}, {3, 3}}, "_hit_sword.wav", "_attack_sword.wav"},
    {{{4, 4}, {5, 5}}, "_hit_spear.wav", "_attack_spear.wav"},
    {{{6, 6}, {7, 7}}, "_hit_axe.wav", "_attack_axe.wav"},
    {{{10, 10}, {23, 23}}, "_hit_rod.wav", "_attack_rod.wav"},
    {{{11, 11}}, "_hit_arrow.wav", "_attack_bow.wav"},
    {{{17, 17}}, "_hit_\xB1\xC7\xC3\xD1.wav", "_attack_mace.wav"},
    {{{18, 18}}, "_hit_\xB6\xF3\xC0\xCC\xC7\xC3.wav", "_attack_mace.wav"},
};

// A job's body-hit wave entry: the job id up to 27, the job slot above 4000.
int HitWaveEntry(int job) {
    if (job >= 0 && job <= 27) return job;
    // Ids above 4000 are folded into slots to keep the table small. The caller must handle the -1
    // that ids such as 28 or 4000 give.
    if (job > 4000 && job < jobtables::kJobNames) return GetJobSlot(job);
    return -1;
}

// The weapon kind of an actor's weapon value: a kind below 31, else one item
// id or, for the dual-wielding jobs, two packed as right + 65,536 x left.
int WeaponKindOf(int job, int weapon) {
    // A kind passes through unchanged, and so does a negative value, which then matches no kind in
    // most attack rows.
    if (weapon < kWeaponKinds) return weapon;
    // Undoes the packing: 78,775,473 is 1,201 + 65,536 x 1,202, so right is 1,201 and left is
    // 1,202. A single item id below 65,536 leaves left at 0.
    const int right = weapon % 65536;
    const int left = weapon / 65536;
    // A pair class is asked for only when the left hand holds a real weapon. With nothing there,
    // or an id in no weapon range, the right hand alone decides, as it does for all other jobs.
    if ((job == 12 || job == 4013 || job == 4035) && GetWeaponClass(left) > 0)
        return CSession::GetWeaponPairClass(right, left);
    return GetWeaponClass(right);
}

bool IsKind(int k, std::initializer_list<int> kinds) {
    for (int kind : kinds)
        if (k == kind) return true;
    return false;
}

struct AttackRow {
    std::initializer_list<IdSpan> jobs;
    // Tells whether this weapon kind takes the second animation for these jobs. The lambdas below
    // capture nothing, which is what lets them convert to a plain function pointer.
    bool (*second)(int sex, int k);
};

// The first row that holds the job decides, so a job added to a second row would have no effect
// there. In the first row sex changes the answer: job 0 with kind 1 takes the second animation for
// sex 0 but the first for sex 1.
const AttackRow kAttackRows[] = {
    {{{0, 0}, {23, 23}, {4001, 4001}, {4023, 4023}, {4045, 4045}},
     [](int sex, int k) { return (sex == 0 && k == 1) || (sex == 1 && IsKind(k, {2, 3, 6, 7, 8, 9, 10, 23})); }},
    {{{2, 2}, {5, 5}, {4003, 4003}, {4006, 4006}, {4025, 4025}, {4028, 4028}}, [](int, int k) { return k == 1; }},
    {{{1, 1},       {7, 7},       {13, 13},     {14, 14},     {21, 21},     {4002, 4002}, {4008, 4008}, {4014, 4014},
      {4015, 4015}, {4022, 4022}, {4024, 4024}, {4030, 4030}, {4036, 4036}, {4037, 4037}, {4044, 4044}, {4054, 4054},
      {4060, 4060}, {4066, 4066}, {4073, 4073}, {4080, 4083}, {4088, 4096}, {4102, 4102}, {4109, 4109}, {4110, 4110}},
     [](int, int k) { return k == 4 || k == 5; }},
    {{{3, 3}, {4004, 4004}, {4026, 4026}}, [](int, int k) { return k != 11; }},
    {{{6, 6},       {11, 11},     {17, 17},     {4007, 4007}, {4012, 4012}, {4018, 4018}, {4029, 4029}, {4034, 4034},
      {4040, 4040}, {4056, 4056}, {4062, 4062}, {4072, 4072}, {4079, 4079}, {4084, 4084}, {4085, 4085}, {4098, 4098},
      {4108, 4108}, {4111, 4111}},
     [](int, int k) { return k == 11; }},
    {{{19, 19}, {20, 20}, {4020, 4020}, {4021, 4021}, {4042, 4042}, {4043, 4043}, {4068, 4068}, {4069, 4069},
      {4075, 4075}, {4076, 4076}, {4104, 4104}, {4105, 4105}},
     [](int, int k) { return k == 11; }},
    {{{8, 8}, {4009, 4009}, {4031, 4031}, {4057, 4057}, {4063, 4063}, {4099, 4099}}, [](int, int k) { return k == 15; }},
    {{{9, 9}, {4010, 4010}, {4032, 4032}, {4049, 4049}, {4055, 4055}, {4061, 4061}, {4097, 4097}},
     [](int sex, int k) { return (k == 1 && sex == 1) || ((k == 10 || k == 23) && sex == 0); }},
    {{{10, 10},     {18, 18},     {4011, 4011}, {4019, 4019}, {4033, 4033}, {4041, 4041}, {4058, 4058}, {4064, 4064},
      {4071, 4071}, {4078, 4078}, {4086, 4086}, {4087, 4087}, {4100, 4100}, {4107, 4107}, {4112, 4112}},
     [](int, int k) { return IsKind(k, {2, 6, 7, 8}); }},
    {{{12, 12}, {4013, 4013}, {4035, 4035}, {4059, 4059}, {4065, 4065}, {4101, 4101}},
     [](int, int k) { return k == 16 || (k >= 25 && k <= 30); }},
    {{{15, 15}, {4016, 4016}, {4038, 4038}, {4070, 4070}, {4077, 4077}, {4106, 4106}},
     [](int, int k) { return k == 0 || k == 12; }},
    {{{16, 16}, {4017, 4017}, {4039, 4039}, {4067, 4067}, {4074, 4074}, {4103, 4103}},
     [](int, int k) { return IsKind(k, {5, 10, 15, 23}); }},
    {{{24, 24}}, [](int, int k) { return k >= 18 && k <= 21; }},
    {{{25, 25}}, [](int, int k) { return k == 22; }},
};

}  // namespace

void CSession::InitJobHitWaveTable() {
    // Every slot starts with the clothes wave, so the rows need to name only the jobs that sound
    // different.
    m_jobHitWaves.assign(jobtables::kJobSlots, kClothes);
    struct Row {
        const char* wave;
        std::initializer_list<int> jobs;
    };
    const Row rows[] = {
        {"player_wooden_male.wav", {3,    6,    11,   12,   17,   19,   20,   24,   25,   4004, 4007, 4012,
                                    4013, 4018, 4020, 4021, 4026, 4029, 4034, 4035, 4040, 4042, 4043, 4046,
                                    4050, 4056, 4059, 4062, 4065, 4068, 4069, 4072, 4075, 4076, 4079}},
        {"player_metal.wav", {1,    7,    14,   15,   4002, 4008, 4015, 4016, 4024, 4030, 4037,
                              4038, 4047, 4048, 4051, 4054, 4060, 4066, 4070, 4073, 4077}},
    };
    // The entry is used as an index without a check, so each job listed above must be one that
    // HitWaveEntry maps; a -1 would become a huge index. Job 3 sets entry 3, job 4004 sets the
    // entry of its slot.
    for (const Row& row : rows)
        for (int job : row.jobs) m_jobHitWaves[static_cast<std::size_t>(HitWaveEntry(job))] = row.wave;
}

void CSession::InitWeaponHitWaveTable() {
    // Kinds with no row, such as 0, 8 or 12, keep the mace wave. A kind in kWeaponWaves must be
    // below 31, as the loop writes without a bounds check.
    m_weaponHitWaves.assign(kWeaponKinds, kMaceHit);
    for (const WeaponWaves& row : kWeaponWaves)
        for (const IdSpan& kind : row.kinds) m_weaponHitWaves[static_cast<std::size_t>(kind.first)] = row.hit;
}

void CSession::InitWeaponAttackWaveTable() {
    // Filled from the same rows as the hit waves, so a kind added to kWeaponWaves gets both sounds
    // together.
    m_weaponAttackWaves.assign(kWeaponKinds, kMaceAttack);
    for (const WeaponWaves& row : kWeaponWaves)
        for (const IdSpan& kind : row.kinds) m_weaponAttackWaves[static_cast<std::size_t>(kind.first)] = row.attack;
}

void CSession::InitJobSizeFactors() {
    // An id in no row keeps 1.0, its normal size.
    m_jobSizeFactors.assign(kSizeFactors, 1.0f);
    struct Row {
        float factor;
        std::initializer_list<IdSpan> ids;
    };
    const Row rows[] = {
        {0.0f, {{111, 111}, {1025, 1025}, {1030, 1030}, {1037, 1037}, {1078, 1085}, {1127, 1127}, {1685, 1685}}},
        {0.1f, {{1070, 1070}}},
        {0.2f, {{1047, 1047}, {1048, 1048}}},
        {0.3f, {{1008, 1008}, {1049, 1049}, {1050, 1050}, {1051, 1051}}},
        {0.5f,
         {{1004, 1004}, {1005, 1005}, {1007, 1007}, {1011, 1011}, {1035, 1035}, {1042, 1042}, {1091, 1091},
          {1167, 1167}, {1174, 1174}, {1175, 1175}, {1686, 1686}}},
        {0.75f, {{4023, 4029}, {4045, 4045}}},
        {0.82f, {{4030, 4035}, {4037, 4037}, {4038, 4038}, {4040, 4043}, {4096, 4108}}},
        {1.5f, {{13, 13}, {21, 21}, {4014, 4014}, {4022, 4022}, {4080, 4083}, {4111, 4111}, {4112, 4112}}},
        {1.6f, {{1401, 1401}}},
        {2.0f, {{1040, 1040}, {1365, 1365}, {4084, 4087}}},
    };
    // Every id of a span is written, so {1078, 1085} sets eight entries to 0. If an id stood in
    // two rows, the later one would win.
    for (const Row& row : rows)
        for (const IdSpan& span : row.ids)
            for (int id = span.first; id <= span.last; ++id) m_jobSizeFactors[static_cast<std::size_t>(id)] = row.factor;
}

const char* CSession::GetJobHitWaveName(int job) const {
    const int entry = HitWaveEntry(job);
    // A job without an entry, or a table not yet filled, gets a random normal enemy-hit wave by
    // way of kind -1. Otherwise the pointer leads into the member table and holds until that table
    // is filled again.
    if (entry < 0 || entry >= static_cast<int>(m_jobHitWaves.size())) return GetWeaponHitWaveName(-1);
    return m_jobHitWaves[static_cast<std::size_t>(entry)].c_str();
}

const char* CSession::GetWeaponHitWaveName(int weaponKind) const {
    // The special kinds come before the range check, which would turn -1 into the mace wave.
    if (weaponKind == -1) return Pick(kEnemyNormal, 4);
    // Kind 0 draws a fist wave, except when the mounted job is 4046: that one goes on to table
    // entry 0, which holds the mace wave.
    if (weaponKind == 0 && GetMountedJob() != 4046) return Pick(kFist, 4);
    if (weaponKind < 0 || weaponKind >= static_cast<int>(m_weaponHitWaves.size())) return kMaceHit;
    return m_weaponHitWaves[static_cast<std::size_t>(weaponKind)].c_str();
}

// Unlike the hit lookup, kind 0 has no case of its own here and gets the mace attack wave from the
// table.
const char* CSession::GetWeaponAttackWaveName(int weaponKind) const {
    if (weaponKind == -1) return Pick(kEnemyNormal, 4);
    if (weaponKind < 0 || weaponKind >= static_cast<int>(m_weaponAttackWaves.size())) return kMaceAttack;
    return m_weaponAttackWaves[static_cast<std::size_t>(weaponKind)].c_str();
}

float CSession::GetJobSizeFactor(int job) const {
    // An id outside the table counts as normal size, so callers can pass any id.
    if (job < 0 || job >= static_cast<int>(m_jobSizeFactors.size())) return 1.0f;
    return m_jobSizeFactors[static_cast<std::size_t>(job)];
}

const char* GetEnemyHitWave(int element) {
    static const char* const kFire[2] = {"_enemy_hit_fire1.wav", "_enemy_hit_fire2.wav"};
    static const char* const kWind[2] = {"_enemy_hit_wind1.wav", "_enemy_hit_wind2.wav"};
    // Fire and wind have two waves each against four normal ones, so the count passed must follow
    // the array.
    if (element == 3) return Pick(kFire, 2);
    if (element == 4) return Pick(kWind, 2);
    return Pick(kEnemyNormal, 4);
}

// Reduces the weapon to a kind, then asks the job's row. For job 12 and kind 16 the row's test
// holds and the result is 1; a job in no row, such as 4, gets 0 whatever it carries.
std::uint8_t GetAttackActionType(int job, int sex, int weapon) {
    const int kind = WeaponKindOf(job, weapon);
    for (const AttackRow& row : kAttackRows)
        if (InSpans(row.jobs, job)) return row.second(sex, kind) ? 1 : 0;
    return 0;
}

float GetAttackMotionFactor(int job, int sex, int weapon, int second) {
    // For the first animation only jobs 5 and 6 differ from 6.0, and neither sex nor weapon
    // matters.
    if (second == 0) return job == 5 ? 5.85f : job == 6 ? 5.75f : 6.0f;
    if (second != 1) return 6.0f;
    if (job == 0 || job == 23 || job == 4045) return sex == 1 ? 5.85f : 6.0f;
    // weapon is compared as a kind without being unpacked, so an item id or a packed pair gives
    // 6.0. Kind 16 or 25 to 30 gives 3.0, half the usual factor.
    if (job == 12 || job == 4013 || job == 4035) return weapon == 16 || (weapon >= 25 && weapon <= 30) ? 3.0f : 6.0f;
    return 6.0f;
}
