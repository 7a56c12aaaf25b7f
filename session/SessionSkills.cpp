/*
 * Keeps the session's skill records and shortcut slots, with some smaller state such as quests,
 * ping samples and effect tables beside them. A skill record is matched by id and either updates
 * the stored one or is appended; player skills go through the skill trees first and then into
 * m_skillList, after which the windows can be refreshed. Shortcut changes clear duplicates within
 * one page or the quick slots, write the slot and then request it by index. The effect tables have
 * to be set up by InitSkillEffectTables before they are read.
 */
#include "session/Session.h"

#include "session/GameLink.h"
#include "session/WindowId.h"
#include "session/WindowLink.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr int UM_REFRESHITEM = 23;
// Pages are masked to 0-3 below and start at entries 0, 9, 18 and 27, so the bar needs at least 36
// entries.
constexpr int kSlotsPerPage = 9;
// The bar's slots come first in m_shortcutSlots; the quick slots follow from this index up to
// kAllShortcutSlots.
constexpr int kBarSlots = CSession::kShortcutSlots;

// Returns a copy of the first match, or a default record when nothing matches, so changing the
// result does not change the list.
template <typename Match>
SkillInfo FindIn(const std::list<SkillInfo>& list, Match match) {
    for (const SkillInfo& skill : list)
        if (match(skill)) return skill;
    return SkillInfo();
}

SkillInfo ById(const std::list<SkillInfo>& list, int skillId) {
    return FindIn(list, [skillId](const SkillInfo& s) { return s.m_skillId == skillId; });
}

SkillInfo ByName(const std::list<SkillInfo>& list, const char* idName) {
    // A null name is searched as empty text, because a std::string must not be built from a null
    // pointer.
    const std::string name = idName ? idName : "";
    return FindIn(list, [&name](const SkillInfo& s) { return s.m_skillName == name; });
}

// Walks the list from its start, so the cost grows with the position. Positions outside the list
// give a default record.
SkillInfo At(const std::list<SkillInfo>& list, int position) {
    if (position < 0 || position >= static_cast<int>(list.size())) return SkillInfo();
    return *std::next(list.begin(), position);
}

// Copies the changing fields into the record with the same id, else appends.
bool StoreSkill(std::list<SkillInfo>& list, const SkillInfo& skill, bool takeType) {
    for (SkillInfo& stored : list)
        if (stored.m_skillId == skill.m_skillId) {
            // Only these fields are taken over; the stored name, tree position and the rest keep
            // the values from the first add.
            stored.m_level = skill.m_level;
            stored.m_spCost = skill.m_spCost;
            stored.m_upgradable = skill.m_upgradable;
            stored.m_attackRange = skill.m_attackRange;
            // The type changes only for UpdatePlayerSkill, the one caller that passes takeType as
            // true.
            if (takeType) stored.m_type = skill.m_type;
            return false;
        }
    list.push_back(skill);
    return true;
}

void SendIfOpen(int windowId) { SendToOpenWindow(windowId, UM_REFRESHITEM); }

// The effect ids of skill hits, by effect id then skill ids ({low, -high} a range).
struct EffectRow {
    int effect;
    std::vector<int> skills;
};

// Writes the effect of each row to all skill ids it lists: {1, -6, 8} fills 1 to 6 and then 8.
// Indexing is unchecked, so the table must be larger than the highest id listed. If an id is
// listed twice, the later row wins.
void SetEffects(std::vector<int>& table, const std::vector<EffectRow>& rows) {
    for (const EffectRow& row : rows)
        for (std::size_t i = 0; i < row.skills.size(); ++i) {
            const int low = row.skills[i];
            // A negative follower is the upper end of the range, and the inner ++i consumes it so
            // that the loop does not take it for a skill id. Without one, high equals low and a
            // single id is set.
            const int high = i + 1 < row.skills.size() && row.skills[i + 1] < 0 ? -row.skills[++i] : low;
            for (int id = low; id <= high; ++id) table[static_cast<std::size_t>(id)] = row.effect;
        }
}

}  // namespace

SkillInfo CSession::GetSkill(int skillId) const { return ById(m_skillList, skillId); }
SkillInfo CSession::GetHomunSkill(int skillId) const { return ById(m_homunSkillList, skillId); }
SkillInfo CSession::GetMerSkill(int skillId) const { return ById(m_merSkillList, skillId); }
SkillInfo CSession::FindSkillByName(const char* idName) const { return ByName(m_skillList, idName); }
SkillInfo CSession::FindHomunSkillByName(const char* idName) const { return ByName(m_homunSkillList, idName); }
SkillInfo CSession::FindMerSkillByName(const char* idName) const { return ByName(m_merSkillList, idName); }
SkillInfo CSession::GetGuildSkillAt(int position) const { return At(m_guildSkillList, position); }
SkillInfo CSession::GetPlayerSkillAt(int position) const { return At(m_skillList, position); }
SkillInfo CSession::GetHomunSkillAt(int position) const { return At(m_homunSkillList, position); }
SkillInfo CSession::GetMerSkillAt(int position) const { return At(m_merSkillList, position); }

// The trees are updated first, and a skill found there refreshes the windows by itself, even with
// refresh false. That happens before m_skillList changes, so the refresh here is the one that
// follows the finished update.
bool CSession::SetSkill(const SkillInfo& skill, bool refresh) {
    UpdateSkillInTrees(skill);
    const bool added = StoreSkill(m_skillList, skill, false);
    if (refresh) RefreshSkillWnds();
    return added;
}

// Differs from SetSkill only in that the record in m_skillList takes the new type too.
bool CSession::UpdatePlayerSkill(const SkillInfo& skill, bool refresh) {
    UpdateSkillInTrees(skill);
    const bool added = StoreSkill(m_skillList, skill, true);
    if (refresh) RefreshSkillWnds();
    return added;
}

// These skills have no tree step; the record goes straight into its own list.
bool CSession::SetHomunSkill(const SkillInfo& skill, bool refresh) {
    const bool added = StoreSkill(m_homunSkillList, skill, false);
    if (refresh) RefreshHomunSkillWnds();
    return added;
}

bool CSession::SetMerSkill(const SkillInfo& skill, bool refresh) {
    const bool added = StoreSkill(m_merSkillList, skill, false);
    if (refresh) RefreshMerSkillWnds();
    return added;
}

// No window is refreshed here; that is left to the caller.
bool CSession::AddGuildSkill(const SkillInfo& skill) { return StoreSkill(m_guildSkillList, skill, false); }

// For a known quest only the active flag is taken over; its date and hunt data stay as first
// stored. Returns true when the quest is new.
bool CSession::AddOrUpdateQuest(const QuestInfo& quest) {
    for (QuestInfo& stored : m_questList)
        if (stored.questId == quest.questId) {
            stored.active = quest.active;
            return false;
        }
    m_questList.push_back(quest);
    return true;
}

void CSession::RefreshSkillWnds() {
    SendIfOpen(WID_SKILLLIST);
    SendIfOpen(WID_SHORTCUT);
    SendIfOpen(WID_QUICKSLOT);
}

void CSession::RefreshHomunSkillWnds() {
    SendIfOpen(WID_HOMUNSKILLLIST);
    SendIfOpen(WID_SHORTCUT);
}

void CSession::RefreshMerSkillWnds() {
    SendIfOpen(WID_MERSKILLLIST);
    SendIfOpen(WID_SHORTCUT);
}

void CSession::InitSkillEffectTables() {
    // Filled with -1 as the mark for no effect, since 0 is itself an effect id in the second
    // table. Using assign also resets the table if this runs again.
    m_skillUseEffectIds.assign(kSkillEffectCount, -1);
    static const int kUseEffects[][2] = {
        {7, 16},    {13, 15},   {50, 16},   {51, 16},   {52, 16},   {53, 16},   {80, 96},   {81, 62},
        {84, 93},   {89, 89},   {108, 101}, {112, 103}, {114, 104}, {162, 174}, {163, 177}, {164, 173},
        {165, 175}, {166, 179}, {167, 178}, {168, 172}, {169, 176}, {173, 183}, {175, 185}, {340, 451},
        {341, 93},  {663, 454}, {664, 89},  {666, 454}, {667, 454}, {668, 454}, {678, 454},
    };
    // Each pair is skill id and effect id: {7, 16} gives skill 7 the effect 16.
    for (const auto& entry : kUseEffects) m_skillUseEffectIds[static_cast<std::size_t>(entry[0])] = entry[1];

    m_skillAltEffectIds.assign(kSkillEffectCount, -1);
    // The gaps in the ranges matter. The row for effect 1 covers 1-6 and 8-11, which leaves skill
    // 7 to the row for effect 17; 22-41 and 43-53 likewise leave 42 to effect 10.
    static const std::vector<EffectRow> kAltEffects = {
        {0, {0}},
        {1, {1, -6, 8, -11, 13, 17, 22, -41, 43, -53, 135, 267, 273, 371, 372, 382, 394, 499, 689, 690, 1001, 1009,
             2031, 2033, 2329, 2448, 2518}},
        {2, {1016}}, {3, {59}}, {10, {42}}, {17, {7}}, {23, {16}}, {28, {15, 88}},
        {49, {80, 81, 83, 186, 534, 654}}, {51, {89, 184, 537, 2203, 2204, 2447}}, {52, {85, 187}}, {60, {93}},
        {73, {62, 115}}, {75, {75}}, {76, {74}}, {81, {56, 58, 397}}, {84, {66}}, {85, {78}}, {87, {76}},
        {88, {67}}, {94, {84}},
        {115, {129, 381}}, {122, {136, 272, 2005, 2022}}, {124, {140}}, {125, {176}}, {132, {137}}, {140, {54}},
        {147, {90, -92, 185}}, {152, {68, 77, 79, 156, 189, 2038}},
        {170, {153}}, {181, {159}}, {182, {192, 2449}}, {183, {2304}}, {184, {190}}, {186, {171}}, {191, {172}},
        {192, {188}}, {193, {178}}, {194, {179}}, {195, {180}}, {196, {181}}, {197, {182}}, {198, {191}},
        {212, {202}}, {216, {199, 2210}}, {217, {200}}, {452, {341}},
    };
    SetEffects(m_skillAltEffectIds, kAltEffects);
}

void CSession::RefreshGuildWindows() {
    // Relies on the guild window ids being consecutive; an id placed between the two ends would
    // get the message too.
    for (int id = WID_GUILDINFO; id <= WID_GUILDLISTPAGE; ++id) SendToOpenWindow(id, 60);
}

void CSession::ResetShortcutNames() {
    // The word "nothing" stands for an empty entry, and SetShortcutName writes the same word.
    for (std::string& name : m_shortcutNames) name = "nothing";
}

// Keeps a name from standing twice on the current page: equal names there are emptied, then the
// entry is set. An entry outside the current page is allowed, but duplicates on its own page are
// not looked for.
void CSession::SetShortcutName(const char* name, int entry) {
    if (entry < 0 || entry >= kBarSlots) return;
    // Copied before the loop, because name may be a pointer from GetShortcutName into the very
    // strings that are rewritten below.
    const std::string text = name ? name : "";
    // Page 2 starts at 18 and covers 18 to 26. The mask keeps the range inside four pages, so page
    // 5 counts as page 1.
    const int first = (m_shortcutPage & 3) * kSlotsPerPage;
    for (int i = first; i < first + kSlotsPerPage; ++i)
        if (m_shortcutNames[i] == text) m_shortcutNames[i] = "nothing";
    // Has to follow the loop, which would otherwise find the new name and empty it again.
    m_shortcutNames[entry] = text.empty() ? "nothing" : text;
}

// The pointer belongs to the stored string and is good only until that entry is changed.
const char* CSession::GetShortcutName(int entry) const {
    return entry >= 0 && entry < kBarSlots ? m_shortcutNames[entry].c_str() : "";
}

// Clears the bar in memory only; unlike PlaceShortcut it requests no slot. The quick slots behind
// the bar stay.
void CSession::ClearShortcutSlots() {
    for (int i = 0; i < kBarSlots; ++i) m_shortcutSlots[i] = ShortcutSlot{};
}

void CSession::ClearSpecialShortcutSlots() {
    for (int i = kBarSlots; i < kAllShortcutSlots; ++i) m_shortcutSlots[i] = ShortcutSlot{};
}

namespace {

// Empties every slot of [first, first + count) holding the same entry and
// sends it, then stores the entry (or empties the slot) and sends that.
void PlaceShortcut(ShortcutSlot* slots, int first, int count, int kind, int id, int level, int slot) {
    for (int i = first; i < first + count; ++i) {
        ShortcutSlot& at = slots[i];
        // The arguments are narrowed just as they are when stored. Compared at full width, a value
        // that does not fit its field would never match its own slot.
        if (at.id == static_cast<std::uint32_t>(id) && at.level == static_cast<std::uint16_t>(level) &&
            at.kind == static_cast<std::uint8_t>(kind)) {
            at = ShortcutSlot{};
            RequestShortcutSlot(i);
        }
    }
    // An id of 0 means an empty slot, so kind and level are dropped as well.
    if (id != 0)
        slots[slot] = ShortcutSlot{static_cast<std::uint8_t>(kind), static_cast<std::uint32_t>(id),
                                   static_cast<std::uint16_t>(level)};
    else
        slots[slot] = ShortcutSlot{};
    // Only the index is passed on, so the slot must already hold its new value. If the same entry
    // was there before, the slot is requested twice: once emptied, once filled.
    RequestShortcutSlot(slot);
}

}  // namespace

// Duplicates are removed on the current page only, while slot counts over the whole bar. The same
// entry can therefore stand on several pages.
void CSession::SetShortcutSlot(int kind, int id, int level, int slot) {
    if (slot < 0 || slot >= kBarSlots) return;
    PlaceShortcut(m_shortcutSlots, (m_shortcutPage & 3) * kSlotsPerPage, kSlotsPerPage, kind, id, level, slot);
}

// quickSlot counts from 0 within the quick slots and is shifted behind the bar. Duplicates are
// cleared among the quick slots only, so an equal entry on the bar stays.
void CSession::SetSpecialShortcutSlot(int kind, int id, int level, int quickSlot) {
    if (quickSlot < 0 || quickSlot >= kAllShortcutSlots - kBarSlots) return;
    PlaceShortcut(m_shortcutSlots, kBarSlots, kAllShortcutSlots - kBarSlots, kind, id, level, kBarSlots + quickSlot);
}

// Removes the first match and stops, which also keeps the loop from stepping an erased iterator.
// The record in m_skillList is not touched.
void CSession::RemoveSkillFromTrees(int skillId) {
    for (std::list<SkillInfo>& tree : m_skillTreeLists)
        for (auto it = tree.begin(); it != tree.end(); ++it)
            if (it->m_skillId == skillId) {
                tree.erase(it);
                RefreshSkillWnds();
                return;
            }
}

// Taken by value because the tree position is changed before an unplaced skill is appended.
void CSession::UpdateSkillInTrees(SkillInfo skill) {
    if (SkillInfo* entry = FindSkillTreeEntry(skill.m_skillId)) {
        entry->m_level = skill.m_level;
        entry->m_spCost = skill.m_spCost;
        entry->m_attackRange = skill.m_attackRange;
        entry->m_upgradable = skill.m_upgradable;
        entry->m_type = skill.m_type;
        if (skill.m_level != 0 && IsLevelUseSkillFromScript(skill.m_skillId)) {
            const int chosen = GetSkillUseLevel(skill.m_skillId);
            // Keeps the chosen use level within 1 and the learned level. At learned level 5 a
            // choice of 3 stays, while 0 or 7 becomes 5.
            if (chosen < 1 || chosen > skill.m_level) SetSkillUseLevel(skill.m_skillId, skill.m_level);
        }
        RefreshSkillWnds();
        return;
    }
    // From here on the skill is in no tree, and one not marked valid is not added.
    if (skill.m_isValid == 0) return;
    // Searches from the last tree down for one that has entries and appends there. When all trees
    // are empty the skill is not added to any.
    for (int i = kSkillTreeCount - 1; i >= 0; --i)
        if (!m_skillTreeLists[i].empty()) {
            // A position of -1 marks a skill without a place in the tree.
            skill.m_treePos = -1;
            m_skillTreeLists[i].push_back(skill);
            return;
        }
}

// Updates fewer fields than StoreSkill: attack range and type stay as first stored.
bool CSession::AddItemSkill(const SkillInfo& skill) {
    for (SkillInfo& stored : m_itemSkills)
        if (stored.m_skillId == skill.m_skillId) {
            stored.m_level = skill.m_level;
            stored.m_spCost = skill.m_spCost;
            stored.m_upgradable = skill.m_upgradable;
            return false;
        }
    m_itemSkills.push_back(skill);
    return true;
}

SkillInfo CSession::GetItemSkill(int skillId) const { return ById(m_itemSkills, skillId); }

// Averages the last three samples: after 30, 60, 90 and 120 the 30 is dropped and the average is
// 90. The 64-bit sum cannot overflow, and the sample just added keeps the divisor above zero.
void CSession::AddPingSample(std::uint32_t milliseconds) {
    m_pingSamples.push_back(milliseconds);
    while (m_pingSamples.size() > 3) m_pingSamples.pop_front();
    std::uint64_t sum = 0;
    for (std::uint32_t sample : m_pingSamples) sum += sample;
    m_averagePing = static_cast<std::uint32_t>(sum / m_pingSamples.size());
}

// Maps two item ids to a class number. A single weapon in the second place is swapped to the
// front, so it gives the same class in either hand.
int CSession::GetWeaponPairClass(int firstItemId, int secondItemId) {
    if (firstItemId == 0) std::swap(firstItemId, secondItemId);
    // The ranges that make a pair: D (class 1 alone), S (class 2), A (class 6).
    auto group = [](int id) {
        if ((id >= 1200 && id <= 1249) || (id >= 13000 && id <= 13099)) return 0;
        if ((id >= 1100 && id <= 1149) || (id >= 13400 && id <= 13499)) return 1;
        if (id >= 1300 && id <= 1349) return 2;
        return 3;
    };
    // The row is the group of the first id, the column that of the second, with column 3 for no
    // match. Ids 1201 and 1101 give 28, but 1101 and 1201 give 2, so order matters; 1201 alone
    // gives 1.
    static const int kPairs[3][4] = {{25, 28, 29, 1}, {2, 26, 30, 2}, {6, 6, 27, 6}};
    const int first = group(firstItemId);
    // Must come before the lookup, as the table has no row for group 3.
    if (first == 3) return 0;
    return kPairs[first][group(secondItemId)];
}

// Changes the caller's text itself, and only the letters a to z. The text is passed as an argument
// and not as the format, so a percent sign in it prints as it is.
void CSession::PrintUpperCased(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    std::printf("%s\n", text.c_str());
}

// Matches only if the name is known and its stored value equals number; otherwise null. The
// pointer leads into m_skillTreeView, so it must not be kept once that entry may be removed.
const int* CSession::FindSkillTreeViewEntry(const std::string& name, int number) const {
    const auto it = m_skillTreeView.find(name);
    return it != m_skillTreeView.end() && it->second == number ? &it->second : nullptr;
}
