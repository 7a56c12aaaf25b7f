/*
 * Fills the session's job tables of sprite, IMF, weapon-folder and palette words and job names,
 * with hair, accessory and skill-level tables beside them, and reads entries back by checked
 * index. Defaults are written first, then fixed rows, then rows for the service type, then script
 * answers, so a later write wins. Sprite-side tables are indexed by the folded job slot, the name
 * table by the raw job id. The Init methods must run before the skill-level setters, because a
 * write outside a table's current size is dropped.
 */
#include "session/tables/JobTables.h"

#include "app/config/ClientInfo.h"
#include "app/script/ScriptMgr.h"
#include "session/Session.h"
#include "session/tables/JobTableRows.h"

#include <iterator>

namespace {

constexpr char kNoJobName[] = "Jellop";
constexpr int kSkillUseLevelCount = 2537;
constexpr int kGuildSkillCount = 16;
constexpr int kHomunSkillCount = 23;
constexpr int kMerSkillCount = 243;

// Writes through the folded slot without a check, so a row's job must lie in 0 to 25,017; for
// other ids GetJobSlot gives -1, which is no index.
template <std::size_t N>
void WriteRows(std::vector<const char*>& table, const JobWord (&rows)[N]) {
    for (const JobWord& row : rows) table[GetJobSlot(row.job)] = row.word;
}

// Indexes by the raw job id, with no fold, because the name table has room for all 25,018 ids.
template <std::size_t N>
void WriteNames(std::vector<const char*>& table, const JobWord (&rows)[N]) {
    for (const JobWord& row : rows) table[row.job] = row.word;
}

}  // namespace

int GetJobSlot(int job) {
    if (job < 0 || job >= jobtables::kJobNames) return -1;
    // Job 3950 keeps slot 3950, 3951 becomes slot 1 and 4001 slot 51. The highest id, 25,017,
    // becomes 21,067, the last of the 21,068 slots.
    return job > jobtables::kSlotFold ? job - jobtables::kSlotFold : job;
}

// The fallback covers a bad index only: a null entry inside the table, as a script answer without
// text leaves, is returned as null.
const char* TableEntry(const std::vector<const char*>& table, int index, const char* fallback) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[index] : fallback;
}

void CSession::InitJobSpriteTables() {
    using namespace jobrows;
    m_jobSpriteName.assign(jobtables::kJobSlots, kDefaultWord);
    m_jobImfName.assign(jobtables::kJobSlots, kDefaultWord);
    m_jobWeaponFolder.assign(jobtables::kJobSlots, kDefaultWeaponFolder);
    m_jobPaletteName.assign(jobtables::kJobSlots, kDefaultWord);
    WriteRows(m_jobSpriteName, kSprite);
    // The IMF and palette words are the sprite words but for their own rows;
    // services other than 0 change some palette rows again.
    WriteRows(m_jobImfName, kSprite);
    WriteRows(m_jobImfName, kImfExceptions);
    WriteRows(m_jobWeaponFolder, kWeaponFolder);
    WriteRows(m_jobPaletteName, kSprite);
    WriteRows(m_jobPaletteName, kPaletteService0);
    if (g_serviceType != 0) WriteRows(m_jobPaletteName, kPaletteOtherServices);

    m_sexFolderName = {kFemaleFolder, kMaleFolder};
    m_sexSuffix = {kFemaleSuffix, kMaleSuffix};
    m_maleHairName.assign(jobtables::kHairStyles, "2");
    m_femaleHairName.assign(jobtables::kHairStyles, "2");
    // One loop index fills both hair tables from both row sets, so their lengths must match.
    static_assert(std::size(kMaleHair) == std::size(kFemaleHair), "hair rows");
    for (std::size_t style = 0; style < std::size(kMaleHair); ++style) {
        m_maleHairName[style] = kMaleHair[style];
        m_femaleHairName[style] = kFemaleHair[style];
    }
    // Styles 13 to 27 use their own number.
    static const char* const kOwnNumbers[] = {"13", "14", "15", "16", "17", "18", "19", "20",
                                              "21", "22", "23", "24", "25", "26", "27"};
    // Index 0 writes style 13 and index 14 writes style 27, for both sexes, over whatever the hair
    // rows put there.
    for (std::size_t i = 0; i < std::size(kOwnNumbers); ++i)
        m_maleHairName[13 + i] = m_femaleHairName[13 + i] = kOwnNumbers[i];
    m_weaponSuffix.assign(std::begin(kWeaponSuffix), std::end(kWeaponSuffix));
    m_shieldSuffix.assign(std::begin(kShieldSuffix), std::end(kShieldSuffix));

    m_accessoryName.assign(jobtables::kAccessories, kDefaultAccessory);
    m_accessoryName[0] = "";
    CScriptMgr* scripts = GetScriptMgr();
    // Without the function every call would fail (and show a box); the rows
    // keep their default either way.
    if (!scripts->HasFunction("ReqAccName")) return;
    for (int id = 1; id < jobtables::kAccessories; ++id) {
        const char* name = nullptr;
        if (!scripts->Call("ReqAccName", "d>s", id, &name)) continue;
        // The table keeps a pointer to the copied text, so the container must not move its strings
        // as it grows. A successful call without text stores null in place of the default.
        m_accessoryName[id] = name ? m_scriptTableTexts.emplace_back(name).c_str() : nullptr;
    }
}

void CSession::InitJobNameTable() {
    using namespace jobrows;
    m_jobNames.assign(jobtables::kJobNames, kNoJobName);
    WriteNames(m_jobNames, kNames);
    switch (g_serviceType) {
    case 1: WriteNames(m_jobNames, kNamesService1); break;
    case 2: WriteNames(m_jobNames, kNamesService2); break;
    case 6: WriteNames(m_jobNames, kNamesService6); break;
    case 7: WriteNames(m_jobNames, kNamesService7); break;
    default: break;
    }
    CScriptMgr* scripts = GetScriptMgr();
    if (scripts->HasFunction("ReqJobName")) {
        // Both ends are included. Ids between the ranges, such as 126 to 399 and 1000, keep the
        // names given by the rows above.
        static constexpr int kAsked[][2] = {{45, 125}, {400, 999}, {1001, 3998}};
        for (const auto& range : kAsked)
            for (int id = range[0]; id <= range[1]; ++id) {
                const char* name = nullptr;
                if (!scripts->Call("ReqJobName", "d>s", id, &name)) continue;
                m_jobNames[id] = name ? m_scriptTableTexts.emplace_back(name).c_str() : nullptr;
            }
    }
    // The mercenary and companion rows stand above anything a script gave.
    for (const JobWord& row : kNames)
        if (row.job > 6000) m_jobNames[row.job] = row.word;

    // The sizes set the valid ids: 1 to 2536 for the user, 10000 to 10015 for the guild, 8000 to
    // 8022 and 8200 to 8442 for the last two tables. Running this again resets the levels to 0.
    m_skillUseLevels.assign(kSkillUseLevelCount, 0);
    m_guildSkillUseLevels.assign(kGuildSkillCount, 0);
    m_homunSkillUseLevels.assign(kHomunSkillCount, 0);
    m_merSkillUseLevels.assign(kMerSkillCount, 0);
}

const char* CSession::GetJobResName(int job) const { return TableEntry(m_jobNames, job, kNoJobName); }

namespace {

// The entry of a skill id in a table whose entry 0 is the skill id first.
int* UseLevelEntry(std::vector<int>& table, int skillId, int first) {
    // Widened before the subtraction, because a very low skill id minus first would overflow an
    // int.
    const long long index = static_cast<long long>(skillId) - first;
    return index >= 0 && index < static_cast<long long>(table.size()) ? &table[index] : nullptr;
}

void SetUseLevel(std::vector<int>& table, int skillId, int first, int level) {
    if (int* entry = UseLevelEntry(table, skillId, first)) *entry = level;
}

int GetUseLevel(const std::vector<int>& table, int skillId, int first) {
    // The cast lets reads share the bounds check of the writes; the entry is not changed here.
    const int* entry = UseLevelEntry(const_cast<std::vector<int>&>(table), skillId, first);
    return entry ? *entry : 0;
}

constexpr int kGuildSkillFirst = 10000;
constexpr int kHomunSkillFirst = 8000;
constexpr int kMerSkillFirst = 8200;

}  // namespace

// Entry 0 of the user's table holds no skill.
void CSession::SetSkillUseLevel(int skillId, int level) {
    if (skillId > 0) SetUseLevel(m_skillUseLevels, skillId, 0, level);
}
int CSession::GetSkillUseLevel(int skillId) const {
    return skillId > 0 ? GetUseLevel(m_skillUseLevels, skillId, 0) : 0;
}
void CSession::SetGuildSkillUseLevel(int skillId, int level) {
    SetUseLevel(m_guildSkillUseLevels, skillId, kGuildSkillFirst, level);
}
int CSession::GetGuildSkillUseLevel(int skillId) const {
    return GetUseLevel(m_guildSkillUseLevels, skillId, kGuildSkillFirst);
}
void CSession::SetHomunSkillUseLevel(int skillId, int level) {
    SetUseLevel(m_homunSkillUseLevels, skillId, kHomunSkillFirst, level);
}
int CSession::GetHomunSkillUseLevel(int skillId) const {
    return GetUseLevel(m_homunSkillUseLevels, skillId, kHomunSkillFirst);
}
void CSession::SetMerSkillUseLevel(int skillId, int level) {
    SetUseLevel(m_merSkillUseLevels, skillId, kMerSkillFirst, level);
}
int CSession::GetMerSkillUseLevel(int skillId) const { return GetUseLevel(m_merSkillUseLevels, skillId, kMerSkillFirst); }

void CSession::SelectMonsterSnap(bool aimingSkill) {
    // Any nonzero setting is stored as 1.
    m_monsterSnapOn = (aimingSkill ? m_monsterSnapOn_Skill : m_monsterSnapOn_NoSkill) != 0 ? 1 : 0;
}
