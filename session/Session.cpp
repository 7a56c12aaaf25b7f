/*
 * Implements the session's small shared services: shortcut names and levels, job forms and weapon
 * rules, the server clock, status values, text checks and per-actor values. Most methods read or
 * write members of the one global g_session, while the job and text helpers are static and work
 * from their arguments, fixed tables or the code page. Window redraws are passed on to the window
 * link. Lookups with an unknown id or slot answer with a default instead of failing.
 */
#include "session/Session.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "platform/time/Clock.h"
#include "res/file/File.h"
#include "session/tables/ItemTables.h"
#include "session/WindowLink.h"

#include <cstring>

CSession g_session;
int g_playerGuildId = 0;

// Searches the lists in order and returns the first match as a pointer into the list, so changes
// through it alter the stored entry. It is valid until that entry is removed.
SkillInfo* CSession::FindSkillTreeEntry(int skillId) {
    for (std::list<SkillInfo>& tree : m_skillTreeLists)
        for (SkillInfo& skill : tree)
            if (skill.m_skillId == skillId) return &skill;
    return nullptr;
}

// Names longer than 63 bytes are cut; the last byte is set by hand because strncpy adds no
// terminator when the source fills the space.
void CSession::SetPlayerName(const char* name) {
    if (!name) name = "";
    std::strncpy(m_playerName, name, sizeof m_playerName - 1);
    m_playerName[sizeof m_playerName - 1] = 0;
}

void CSession::SetShortcutSkillLevel(int level, int slot) {
    if (slot >= 0 && slot < kShortcutSlots) m_shortcutUseLevels[slot] = level;
}

int CSession::GetShortcutSkillLevel(int slot) const {
    return slot >= 0 && slot < kShortcutSlots ? m_shortcutUseLevels[slot] : 0;
}

void CSession::ClearShortcutSkillLevels() {
    for (int& level : m_shortcutUseLevels) level = 0;
}

// slot counts over all 36 entries, not within the page. The same name and level elsewhere on the
// current page is cleared first, so an entry moved within a page does not appear twice.
void CSession::SetShortcutNameLevel(const char* name, int level, int slot) {
    if (slot < 0 || slot >= kShortcutSlots) return;
    const std::string text = name ? name : "";
    // The mask keeps the page in 0 to 3, and so the nine entries scanned inside the 36: page 2
    // covers 18 to 26.
    const int first = (m_shortcutPage & 3) * 9;
    for (int i = first; i < first + 9; ++i)
        if (m_shortcutNames[i] == text && m_shortcutUseLevels[i] == level) {
            m_shortcutNames[i] = "nothing";
            m_shortcutUseLevels[i] = 0;
        }
    m_shortcutNames[slot] = text.empty() ? "nothing" : text;
    m_shortcutUseLevels[slot] = text.empty() ? 0 : level;
}

namespace {

// The riding and mounted forms, in the order they are tested.
struct MountRow {
    int baseJob;
    std::uint32_t bit;
    int shown;
};

// Order matters where a job has several rows: 4054 with both 0x80000 and 0x800000 set becomes
// 4080. Each shown value must occur once, because BaseJobOf searches the same table backwards.
constexpr MountRow kMounts[] = {
    {7, 0x20, 13},           {14, 0x20, 21},          {4008, 0x20, 4014},      {4030, 0x20, 4036},
    {4015, 0x20, 4022},      {4037, 0x20, 4044},      {4066, 0x20, 4082},      {4073, 0x20, 4083},
    {4102, 0x20, 4110},      {4054, 0x80000, 4080},   {4060, 0x80000, 4081},   {4096, 0x80000, 4109},
    {4054, 0x800000, 4088},  {4060, 0x800000, 4089},  {4054, 0x1000000, 4090}, {4060, 0x1000000, 4091},
    {4054, 0x2000000, 4092}, {4060, 0x2000000, 4093}, {4054, 0x4000000, 4094}, {4060, 0x4000000, 4095},
    {4047, 0x8000, 4048},    {4056, 0x200000, 4084},  {4062, 0x200000, 4085},  {4098, 0x200000, 4111},
    {4058, 0x400000, 4086},  {4064, 0x400000, 4087},  {4100, 0x400000, 4112},
};

// A weapon-kind mask (bit k: kind k) for a list of jobs; ranges as {low, -high}.
struct WeaponRow {
    std::uint32_t kinds;
    std::vector<int> jobs;
};

constexpr std::uint32_t Kinds(std::initializer_list<int> kinds) {
    std::uint32_t mask = 0;
    for (int k : kinds) mask |= 1u << k;
    return mask;
}

// Both ends are included: KindRange(1, 3) sets bits 1, 2 and 3, giving 14. Kinds must stay within
// 0 to 31 to fit the mask.
constexpr std::uint32_t KindRange(int low, int high) {
    std::uint32_t mask = 0;
    for (int k = low; k <= high; ++k) mask |= 1u << k;
    return mask;
}

// Built on the first call and kept for the run. CanJobUseWeaponType stops at the first row that
// lists the job, so a job belongs in one row only.
const std::vector<WeaponRow>& WeaponRows() {
    static const std::vector<WeaponRow> rows = {
        {Kinds({1, 2, 6, 8, 10, 23}), {0, 23, 4001, 4023, 4045}},
        {KindRange(1, 9), {1, 7, 13, 4002, 4008, 4014, 4024, 4030, 4036, 4054, 4060, 4080, 4081, 4088, 4089, 4090,
                           4091, 4092, 4093, 4094, 4095, 4096, 4109}},
        {Kinds({1, 10, 23}), {2, 9, 4003, 4010, 4025, 4032, 4049, 4055, 4061, 4097}},
        {Kinds({1, 11}), {3, 11, 4004, 4012, 4026, 4034, 4056, 4062, 4084, 4085, 4098, 4111}},
        {Kinds({8, 10, 23}), {4, 4005, 4027}},
        {Kinds({1, 2, 6, 7, 8}), {5, 10, 4006, 4011, 4028, 4033, 4058, 4064, 4086, 4087, 4100, 4112}},
        {Kinds({1, 2, 11}), {6, 4007, 4029}},
        {Kinds({8, 10, 15, 23}), {8, 4009, 4031, 4057, 4063, 4099}},
        {Kinds({1, 2, 6, 16}) | KindRange(25, 30), {12, 4013, 4035, 4059, 4065, 4101}},
        {KindRange(1, 8), {14, 21, 4015, 4022, 4037, 4044, 4066, 4073, 4082, 4083, 4102, 4110}},
        {Kinds({8, 10, 12, 23}), {15, 4016, 4038, 4070, 4077, 4106}},
        {Kinds({1, 2, 10, 15, 23}), {16, 4017, 4039, 4067, 4074, 4103}},
        {Kinds({1, 2, 11}), {17, 4018, 4040, 4072, 4079, 4108}},
        {Kinds({1, 2, 6, 7, 8, 10, 23}), {18, 4019, 4041, 4071, 4078, 4107}},
        {Kinds({1, 11, 13}), {19, 4020, 4042, 4068, 4075, 4104}},
        {KindRange(17, 21), {24}},
        {Kinds({22}), {25}},
        {Kinds({15}), {4047, 4048}},
        {KindRange(0, 31), {4050, 4051, 4052}},
    };
    return rows;
}

}  // namespace

int CSession::GetMountedJob(int job, std::uint32_t option) {
    for (const MountRow& row : kMounts)
        if (row.baseJob == job && (option & row.bit)) return row.shown;
    return job;
}

int CSession::GetMountedJob() const { return GetMountedJob(m_job, static_cast<std::uint32_t>(m_userStateBits)); }

int CSession::BaseJobOf(int job) {
    for (const MountRow& row : kMounts)
        if (row.shown == job) return row.baseJob;
    return job;
}

// The range check keeps the shift within the 32-bit mask. A listed job gets exactly its row's
// kinds, so job 24 may use 17 to 21 but not 1; a job in no row, such as 22, may use kind 1 only.
bool CSession::CanJobUseWeaponType(int job, int kind) {
    if (kind < 0 || kind > 31) return false;
    for (const WeaponRow& row : WeaponRows())
        for (int listed : row.jobs)
            if (listed == job) return (row.kinds >> kind) & 1;
    return kind == 1;
}

bool IsPlayerJob(int job) { return (job >= 0 && job <= 27) || (job >= 4001 && job <= 5999); }
bool CSession::IsPlayerJobId(int job) { return IsPlayerJob(job); }
// Covers both narrower ranges below, 6001 to 6016 and 6018 to 6052, and also 6017, which is in
// neither.
bool IsCompanionJob(int job) { return job >= 6001 && job <= 6052; }
bool IsMercenaryJob(int job) { return job >= 6018 && job <= 6052; }
bool IsIdIn6001To6016(int job) { return job >= 6001 && job <= 6016; }
bool IsIdIn291To303(int id) { return id >= 291 && id <= 303; }
bool IsValueZeroOrFour(int value) { return value == 0 || value == 4; }

void CSession::SetPlayerPosDir(int x, int y, int dir) {
    m_startX = x;
    m_startY = y;
    m_startDir = dir;
}

// The base is local time minus server tick, computed unsigned so that it wraps cleanly; the signed
// member only stores the bits.
void CSession::SetServerTime(std::uint32_t serverTick) {
    m_serverTimeBase = static_cast<std::int32_t>(NowMs() - serverTick);
    m_serverTimeLateCount = 0;
}

// Corrects the clock unevenly. An estimate behind the server jumps forward at once; one more than
// 144 ms ahead is tolerated three times in a row, and the fourth moves it back by about 144 ms.
// With base 1000 and local time 6000 the estimate is 5000: tick 5100 sets the base to 900, while a
// fourth tick like 4800 sets it to 1144.
void CSession::SyncServerTime(std::uint32_t serverTick) {
    const std::uint32_t now = NowMs();
    const std::uint32_t base = static_cast<std::uint32_t>(m_serverTimeBase);
    const std::uint32_t estimate = now - base;
    if (estimate < serverTick) {
        m_serverTimeBase = static_cast<std::int32_t>(NowMs() - serverTick);
    } else if (estimate > serverTick + 144u) {
        if (++m_serverTimeLateCount < 4) return;
        m_serverTimeBase = static_cast<std::int32_t>(NowMs() + base - now + 144u);
    }
    // Reached after a correction or an estimate within 0 to 144 ms, so only consecutive late
    // estimates add up.
    m_serverTimeLateCount = 0;
}

// Runs 72 ms, half the tolerated 144, behind the raw estimate: base 1000 at local time 6000 gives
// 4928.
std::uint32_t CSession::GetServerTime() const {
    return NowMs() - static_cast<std::uint32_t>(m_serverTimeBase) - 72u;
}

void CSession::RefreshAllWindows() { RefreshDataWindows(); }

// Seven of the ids are held twice, in the map and in a member; writing through here keeps the two
// equal.
void CSession::SetStatusValue(int id, std::int32_t value) {
    // The status packets' ids of the values that also have a member of their own.
    enum : int { kHp = 5, kMaxHp = 6, kSp = 7, kMaxSp = 8, kBaseLevel = 11, kMoney = 20, kJobLevel = 55 };
    m_statusValues[id] = value;
    switch (id) {
    case kHp: m_hp = value; break;
    case kMaxHp: m_maxHp = value; break;
    case kSp: m_sp = value; break;
    case kMaxSp: m_maxSp = value; break;
    case kBaseLevel: m_baseLevel = value; break;
    case kJobLevel: m_jobLevel = value; break;
    case kMoney: m_money = value; break;
    default: break;
    }
}

void CSession::ClearHomunAiMsg() {
    for (int& word : m_homunAiMsg) word = 0;
}

// The user-AI switch that lies between the two arrays is deliberately not touched here.
void CSession::ClearMerAiMsg() {
    for (int& word : m_merAiMsg) word = 0;
    for (int& word : m_merAiMsgRest) word = 0;
}

// Slot 15 lies outside the stored slots and is the arrow, looked up in the inventory by its index
// at each call. Any other slot outside 0 to 9 gives a default item.
ItemInfo CSession::GetEquipSlotItem(int slot) const {
    if (slot == 15) return GetInventoryItem(m_arrowIndex);
    if (slot >= 0 && slot < kEquipSlots) return m_equipSlots[slot];
    return ItemInfo();
}

void CSession::SetArrowIndex(int index) {
    m_arrowIndex = index;
    RefreshDataWindows();
}

bool CSession::IsAsciiText(const char* text) {
    for (; text && *text; ++text)
        if (static_cast<unsigned char>(*text) & 0x80) return false;
    return true;
}

// Only the two ends are tested, so "a b" passes as not spaced. The first return also guarantees a
// last character to look at.
bool CSession::IsBlankOrSpaced(const char* text) {
    if (!text || !*text) return true;
    return text[0] == ' ' || text[std::strlen(text) - 1] == ' ';
}

// The four numbered pages are the Windows double-byte ones for Japanese, Simplified Chinese,
// Korean and Traditional Chinese; 0 is treated like them.
bool CSession::IsLeadByte(unsigned char c) {
    if (c < 0x81 || c == 0xff) return false;
    switch (g_codePage) {
    case 0: case 932: case 936: case 949: case 950: return true;
    default: return false;
    }
}

// A null source converts destination in place; otherwise destination needs room for the text and
// its terminator, and the two may overlap. Two-byte characters are skipped whole, because their
// second byte can equal '_' and changing it would damage the character.
char* CSession::UnderscoreToSpace(const char* source, char* destination) {
    if (!destination) return destination;
    if (source && source != destination) std::memmove(destination, source, std::strlen(source) + 1);
    for (char* at = destination; *at; ++at) {
        if (IsLeadByte(static_cast<unsigned char>(*at))) {
            // A lead byte at the very end has no partner; stepping over it would pass the
            // terminator.
            if (!at[1]) break;
            ++at;
        } else if (*at == '_') {
            *at = ' ';
        }
    }
    return destination;
}

// The vector's size is checked as well as the fixed count, so a table that is still empty or short
// gives -1.
int CSession::GetSkillUseEffectId(int skillId) const {
    if (skillId < 0 || skillId >= kSkillEffectCount || skillId >= static_cast<int>(m_skillUseEffectIds.size()))
        return -1;
    return m_skillUseEffectIds[skillId];
}

int CSession::GetSkillAltEffectId(int skillId) const {
    if (skillId < 0 || skillId >= kSkillEffectCount || skillId >= static_cast<int>(m_skillAltEffectIds.size()))
        return -1;
    return m_skillAltEffectIds[skillId];
}

std::uint32_t CSession::GetMessageTypeColor(int type) {
    static const std::uint32_t kColors[16] = {
        0xff0a3278, 0xff007878, 0xff000000, 0xff780000, 0xff007800, 0xff787800, 0xff780078, 0xff783200,
        0xff787878, 0xff000078, 0xff003232, 0xff320000, 0xff003200, 0xff323200, 0xff320032, 0xff780000,
    };
    return type >= 0 && type < 16 ? kColors[type] : 0xff323232;
}

// Keeps one entry per actor by overwriting. GetPairValue answers -1 for an unknown actor, so a
// stored -1 looks the same as none.
void CSession::SetPairValue(int actorId, int value) {
    for (auto& pair : m_actorValues)
        if (pair.first == actorId) {
            pair.second = value;
            return;
        }
    m_actorValues.emplace_back(actorId, value);
}

int CSession::GetPairValue(int actorId) const {
    for (const auto& pair : m_actorValues)
        if (pair.first == actorId) return pair.second;
    return -1;
}

// Being listed is what counts as active; the entry's end time is not compared with the clock.
bool CSession::IsStatusActive(int stateId) const {
    for (const UserStateIcon& icon : WindowState().m_userStateIcons)
        if (icon.stateId == stateId) return true;
    return false;
}

// endTime is written only on true, so a caller must not read it after false unless it set a value
// first.
bool CSession::FindStatusEndTime(int stateId, std::uint32_t& endTime) const {
    for (const UserStateIcon& icon : WindowState().m_userStateIcons)
        if (icon.stateId == stateId) {
            endTime = icon.endTime;
            return true;
        }
    return false;
}

void CSession::RefreshItemWindows() { RefreshOpenItemWindows(); }
void CSession::RefreshDataWindows() { RefreshOpenDataWindows(); }

void CSession::SendToWindow(int windowId, int message) { SendToOpenWindow(windowId, message); }
