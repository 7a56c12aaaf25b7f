/*
 * Builds the file names for body, head, accessory, shield, palette, imf and emblem resources from
 * the session's name tables. The path methods turn sex into a table index and, where job matters,
 * the job id into a slot or a shield check, then look up the words and print them through Format.
 * Results go into the caller's buffer, which is also the return value, so it must hold
 * CSession::kPathSize bytes. An accessory or shield that can't be drawn gives an empty string
 * rather than null. The head methods may also rewrite the caller's hair style, which matters to
 * accessory calls made afterwards.
 */
#include "session/Session.h"
#include "session/tables/EmblemStore.h"
#include "session/tables/EquipClasses.h"
#include "session/tables/JobTableRows.h"
#include "session/tables/JobTables.h"
#include "session/tables/PathWords.h"

#include <cstdarg>
#include <cstdio>

namespace {

using namespace pathwords;

constexpr int kHeadStyleLimit = 127;
constexpr int kHeadStyleFallback = 13;
constexpr int kKeltavoAccessory = 185;
constexpr int kKeltavoActStyleLimit = 27;

// The size limit is kPathSize whatever the real length of the buffer, so a shorter one can be
// overrun. Longer text is cut and still terminated. The attribute lets the compiler check the
// arguments against the format.
char* Format(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
char* Format(char* buffer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, CSession::kPathSize, format, args);
    va_end(args);
    return buffer;
}

char* Empty(char* buffer) {
    buffer[0] = 0;
    return buffer;
}

// Sex from the server or a saved record: 0 female, anything else male.
int SexIndex(int sex) { return sex == 0 ? 0 : 1; }

// Gives text, not a number: the style is an index into the table for the sex, with "2" as the
// fallback. Passing an already converted sex is harmless, as SexIndex maps 0 and 1 to themselves.
const char* HairNumber(const CSession& s, int style, int sex) {
    return TableEntry(SexIndex(sex) ? s.m_maleHairName : s.m_femaleHairName, style, "2");
}

// These tables are indexed by job slot, not job id, so an id such as 4001 must go through
// GetJobSlot first.
const char* SlotWord(const std::vector<const char*>& table, int job, const char* fallback) {
    return TableEntry(table, GetJobSlot(job), fallback);
}

// Out-of-range styles go to 13, not to the nearest limit: -1 and 128 both become 13, while 0 and
// 127 stay. The result is also written back to the caller's variable.
int ClampHeadStyle(int& hairStyle) {
    if (hairStyle < 0 || hairStyle > kHeadStyleLimit) hairStyle = kHeadStyleFallback;
    return hairStyle;
}

// Job ids by shield classes they draw; ranges as {first, last}.
struct JobRange {
    // Both ends are inclusive; a single job has the same number twice.
    int first;
    int last;
};

// The three lists share no job, and a job in none of them, such as 13, holds no shield. Keep a new
// job to one list, since CanJobHoldShield stops at the first match.
constexpr JobRange kGuardOnly[] = {
    {0, 0},       {2, 3},       {9, 9},       {11, 11},     {16, 16},     {19, 20},     {23, 23},
    {4001, 4001}, {4003, 4004}, {4010, 4010}, {4012, 4012}, {4017, 4017}, {4020, 4021}, {4023, 4023},
    {4025, 4026}, {4032, 4032}, {4034, 4034}, {4039, 4039}, {4042, 4043}, {4045, 4045}, {4055, 4056},
    {4061, 4062}, {4067, 4069}, {4074, 4076}, {4097, 4098}, {4103, 4105},
};
constexpr JobRange kEveryShield[] = {
    {1, 1},       {7, 7},       {14, 14},     {4002, 4002}, {4008, 4008}, {4015, 4015}, {4024, 4024}, {4030, 4030},
    {4037, 4037}, {4054, 4054}, {4060, 4060}, {4066, 4066}, {4073, 4073}, {4096, 4096}, {4102, 4102},
};
constexpr JobRange kTwoShields[] = {
    {4, 6},       {8, 8},       {10, 10},     {12, 12},     {17, 18},     {4005, 4007}, {4009, 4009},
    {4011, 4011}, {4013, 4013}, {4018, 4019}, {4027, 4029}, {4031, 4031}, {4033, 4033}, {4035, 4035},
    {4040, 4041}, {4057, 4059}, {4063, 4065}, {4071, 4072}, {4078, 4079}, {4099, 4101}, {4107, 4108},
};

template <std::size_t N>
bool InRanges(const JobRange (&ranges)[N], int job) {
    for (const JobRange& range : ranges)
        if (job >= range.first && job <= range.last) return true;
    return false;
}

}  // namespace

char* CSession::GetBodyActPath(int job, int sex, char* buffer) const {
    const int i = SexIndex(sex);
    return Format(buffer, kBodyAct, TableEntry(m_sexFolderName, i, ""), SlotWord(m_jobSpriteName, job, jobrows::kDefaultWord),
                  TableEntry(m_sexSuffix, i, ""));
}

char* CSession::GetBodySprPath(int job, int sex, char* buffer) const {
    const int i = SexIndex(sex);
    return Format(buffer, kBodySpr, TableEntry(m_sexFolderName, i, ""), SlotWord(m_jobSpriteName, job, jobrows::kDefaultWord),
                  TableEntry(m_sexSuffix, i, ""));
}

char* CSession::GetBodySpritePath(int job, int sex, char* buffer) const {
    const int i = SexIndex(sex);
    return Format(buffer, kBodyBase, TableEntry(m_sexFolderName, i, ""), SlotWord(m_jobSpriteName, job, jobrows::kDefaultWord),
                  TableEntry(m_sexSuffix, i, ""));
}

// The dye layer is the same picture for every job, and always the female one.
char* CSession::GetDyeBodySpritePath(int, int sex, char* buffer) const {
    // Only the folder follows the sex here; the suffix is fixed at index 0.
    Format(buffer, kBodyBase, TableEntry(m_sexFolderName, SexIndex(sex), ""), kDyeWord, TableEntry(m_sexSuffix, 0, ""));
    // The first result is copied out because vsnprintf must not read from the buffer it is writing
    // to.
    char base[kPathSize];
    std::snprintf(base, sizeof base, "%s", buffer);
    return Format(buffer, "%s_dye.spr", base);
}

char* CSession::GetHeadActPath(int& hairStyle, int sex, char* buffer) const {
    const int style = ClampHeadStyle(hairStyle);
    const int i = SexIndex(sex);
    return Format(buffer, kHeadFormat, TableEntry(m_sexFolderName, i, ""), HairNumber(*this, style, i), TableEntry(m_sexSuffix, i, ""), ".act");
}

char* CSession::GetHeadSprPath(int& hairStyle, int sex, char* buffer) const {
    const int style = ClampHeadStyle(hairStyle);
    const int i = SexIndex(sex);
    return Format(buffer, kHeadFormat, TableEntry(m_sexFolderName, i, ""), HairNumber(*this, style, i), TableEntry(m_sexSuffix, i, ""), ".spr");
}

char* CSession::GetImfPath(int job, int sex, char* buffer) const {
    return Format(buffer, "%s%s.imf", SlotWord(m_jobImfName, job, jobrows::kDefaultWord), TableEntry(m_sexSuffix, SexIndex(sex), ""));
}

namespace {

char* AccessoryPath(const CSession& s, int hairStyle, int sex, int accessory, bool act, char* buffer) {
    // The null fallback marks an accessory without a name, which gets an empty path just like
    // accessory 0.
    const char* name = TableEntry(s.m_accessoryName, accessory, nullptr);
    if (accessory == 0 || !name) return Empty(buffer);
    const int i = SexIndex(sex);
    const char* extension = act ? ".act" : ".spr";
    // This accessory is drawn per hair style, so the hair number takes the place of the accessory
    // name. Style 28 and up has no act path, though the spr path is still built. The style is not
    // clamped here: 200 gives an empty act path, unless a head path call has already turned it
    // into 13.
    if (accessory == kKeltavoAccessory) {
        if (act && hairStyle > kKeltavoActStyleLimit) return Empty(buffer);
        return Format(buffer, kKeltavoFormat, TableEntry(s.m_sexFolderName, i, ""), TableEntry(s.m_sexFolderName, i, ""), HairNumber(s, hairStyle, i),
                      extension);
    }
    return Format(buffer, kAccessoryFormat, TableEntry(s.m_sexFolderName, i, ""), TableEntry(s.m_sexFolderName, i, ""), name, extension);
}

}  // namespace

char* CSession::GetAccessoryActPath(int& hairStyle, int sex, int accessory, char* buffer) const {
    return AccessoryPath(*this, hairStyle, sex, accessory, true, buffer);
}

char* CSession::GetAccessorySprPath(int& hairStyle, int sex, int accessory, char* buffer) const {
    return AccessoryPath(*this, hairStyle, sex, accessory, false, buffer);
}

char* CSession::GetHeadPalettePath(int hairStyle, int job, int sex, int colour, char* buffer) const {
    // Style 0 picks a default by job: job 3 gives style 4, and a job outside 1 to 6 gives style 1.
    // The style is a copy, so the caller's value stays.
    if (hairStyle == 0) hairStyle = job >= 1 && job <= 6 ? job + 1 : 1;
    const int i = SexIndex(sex);
    return Format(buffer, kHeadPalette, HairNumber(*this, hairStyle, i), TableEntry(m_sexSuffix, i, ""), colour);
}

char* CSession::GetBodyPalettePath(int job, int sex, int colour, char* buffer) const {
    // Colours below 2 are replaced according to job: colour 1 becomes 0 for job 4, and colour 0
    // becomes 1 for job 4003. From 2 up the colour is used as given.
    if (colour < 2) colour = job >= 4001 && job <= 4007 ? 1 : 0;
    return Format(buffer, kBodyPalette, SlotWord(m_jobPaletteName, job, jobrows::kDefaultWord),
                  TableEntry(m_sexSuffix, SexIndex(sex), ""), colour);
}

bool CSession::CanJobHoldShield(int job, int shield) {
    // Accepts an item id or a shield class: numbers above 2000 are converted, the rest are taken
    // as classes. The range check comes after, so it covers both.
    if (shield > 2000) shield = GetShieldClass(shield);
    if (shield < 1 || shield >= jobtables::kShieldClasses) return false;
    if (InRanges(kEveryShield, job)) return true;
    if (InRanges(kTwoShields, job)) return shield <= 2;
    if (InRanges(kGuardOnly, job)) return shield == 1;
    return false;
}

namespace {

char* ShieldPath(const CSession& s, int job, int sex, int shieldClass, const char* extension, char* buffer) {
    // Expects a class, not an item id, because the conversion in CanJobHoldShield stays local to
    // it and the suffix lookup uses the number as passed.
    if (shieldClass == 0 || !CSession::CanJobHoldShield(job, shieldClass)) return Empty(buffer);
    return Format(buffer, kShieldFormat, SlotWord(s.m_jobWeaponFolder, job, jobrows::kDefaultWeaponFolder),
                  TableEntry(s.m_sexSuffix, SexIndex(sex), ""), TableEntry(s.m_shieldSuffix, shieldClass, ""), extension);
}

}  // namespace

char* CSession::GetShieldActPath(int job, int sex, int shieldClass, char* buffer) const {
    return ShieldPath(*this, job, sex, shieldClass, ".act", buffer);
}

char* CSession::GetShieldSprPath(int job, int sex, int shieldClass, char* buffer) const {
    return ShieldPath(*this, job, sex, shieldClass, ".spr", buffer);
}

char* CSession::GetEmblemFileName(char* buffer, int guildId, int version) const {
    // Below version 1 the name depends on the guild alone and includes a relative folder.
    // Otherwise it is a bare file name, with guild 7 at version 3 ending in _7_3.ebm after the
    // server name, so a new version gets a new file.
    if (version < 1) return Format(buffer, "..\\data\\texture\\effect\\flagGraffiti%d.ebm", guildId);
    return Format(buffer, "%s_%d_%d.ebm", EmblemServerName(m_serverName).c_str(), guildId, version);
}
