// The skill lists of the user, the homunculus and the mercenary, single skill
// updates and additions, item-granted skills, skills taken out of the trees,
// a base stat with its bonus and the shortcut bar's slots.
#include <cstring>
#include <list>

#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// Keeps the session's skill lists in step with the server. The update and list handlers serve
// three owners at once: the packet's own id picks the owner, and the small helpers turn that
// choice into the matching session call. A full list empties the owner's list and stores the
// records one by one, while an update starts from a stored copy and writes it back. Windows are
// refreshed after the data has changed.
enum class Owner { User, Homun, Mer };

// An id not listed here counts as the user's, so a further homunculus or mercenary packet needs
// its case here before it is sent through these handlers.
Owner OwnerOf(std::uint16_t id) {
    switch (id) {
    case 0x0235:
    case 0x0239: return Owner::Homun;
    case 0x029d:
    case 0x029e: return Owner::Mer;
    default: return Owner::User;
    }
}

// Returns the session's own list, not a copy: clearing the result clears the session's data.
std::list<SkillInfo>& ListOf(Owner owner) {
    return owner == Owner::Homun ? g_session.m_homunSkillList
           : owner == Owner::Mer ? g_session.m_merSkillList
                                 : g_session.m_skillList;
}
// Returned by value, so changes reach the session only when the result is handed to Store.
SkillInfo StoredSkill(Owner owner, int skillId) {
    return owner == Owner::Homun ? g_session.GetHomunSkill(skillId)
           : owner == Owner::Mer ? g_session.GetMerSkill(skillId)
                                 : g_session.GetSkill(skillId);
}
void Store(Owner owner, const SkillInfo& skill, bool refresh) {
    if (owner == Owner::Homun) g_session.SetHomunSkill(skill, refresh);
    else if (owner == Owner::Mer) g_session.SetMerSkill(skill, refresh);
    else g_session.SetSkill(skill, refresh);
}
void RefreshWindows(Owner owner) {
    if (owner == Owner::Homun) g_session.RefreshHomunSkillWnds();
    else if (owner == Owner::Mer) g_session.RefreshMerSkillWnds();
    else g_session.RefreshSkillWnds();
}

// Id 0 is refused and 2536 is the last plain id; 2537 passes only if one of the two range checks
// accepts it.
bool IsListedSkill(int id) {
    return (id >= 1 && id <= 2536) || CSession::IsHomunSkill(id) || CSession::IsMercenarySkill(id);
}

bool HasSkill(const std::list<SkillInfo>& list, int id) {
    for (const SkillInfo& skill : list)
        if (skill.m_skillId == id) return true;
    return false;
}

// A skill record: [0..1] id  [2..5] target type  [6..7] level  [8..9] SP cost  [10..11] range
// [12..35] name (not read)  [36] upgradable. The 39-byte packets carry one from offset 2.
SkillInfo ReadSkill(const char* r) {
    // Reads offsets 0 to 36, so the caller must have 37 bytes at r.
    SkillInfo skill;
    skill.m_isValid = 1;
    skill.m_skillId = U16At(r, 0);
    skill.m_type = static_cast<int>(U32At(r, 2));
    skill.m_level = I16At(r, 6);
    skill.m_spCost = I16At(r, 8);
    skill.m_attackRange = I16At(r, 10);
    skill.m_upgradable = U8At(r, 36);
    // The name is derived from the id, so m_skillId must already be set.
    skill.m_skillName = skill.GetIdName();
    return skill;
}
SkillInfo GrantedSkill(const char* packet) { return ReadSkill(packet + 2); }

}  // namespace

// [2..3] length  skill records of 37 bytes from 4
void CGameMode::OnSkillList(const char* packet) {
    constexpr std::size_t kHeader = 4, kRecord = 37;
    const Owner owner = OwnerOf(U16At(packet, 0));
    std::list<SkillInfo>& list = ListOf(owner);
    // The packet replaces the whole list: a skill it leaves out is gone afterwards.
    list.clear();
    if (owner == Owner::User) g_session.BuildSkillTreeLists();
    const std::size_t count = RecordCount(packet, kHeader, kRecord);
    for (std::size_t i = 0; i < count; ++i) {
        const char* r = packet + kHeader + i * kRecord;
        // Only the unlisted record is skipped; the ones after it are still read.
        if (!IsListedSkill(U16At(r, 0))) continue;
        const SkillInfo skill = ReadSkill(r);
        // Stored without a refresh, since the windows are refreshed once after the loop.
        Store(owner, skill, false);
    }
    // Needs the complete list, hence after the loop: 336 alone gives 1, 336 together with 409
    // gives 0.
    if (owner == Owner::User)
        g_session.m_skill336Flag = HasSkill(list, 336) && !HasSkill(list, 409) && !HasSkill(list, 410) ? 1 : 0;
    RefreshWindows(owner);
}

// [2..3] id  [4..5] level  [6..7] SP cost  [8..9] range  [10] upgradable
void CGameMode::OnSkillUpdate(const char* packet) {
    const Owner owner = OwnerOf(U16At(packet, 0));
    m_skillUpPending = 0;
    const int id = U16At(packet, 2);
    // This packet has no target type or name, so those two fields stay as they were in the stored
    // copy.
    SkillInfo skill = StoredSkill(owner, id);
    skill.m_skillId = id;
    skill.m_level = I16At(packet, 4);
    skill.m_spCost = I16At(packet, 6);
    skill.m_attackRange = I16At(packet, 8);
    skill.m_upgradable = U8At(packet, 10);
    Store(owner, skill, true);
    RefreshWindows(owner);
}

// [2..3] id  [4..7] target type  [8..9] level  [10..11] SP cost  [12..13] range  [14] upgradable
void CGameMode::OnSkillAdd(const char* packet) {
    m_skillUpPending = 0;
    const int id = U16At(packet, 2);
    // The name is not in the packet and is kept from the stored copy; the target type is
    // overwritten.
    SkillInfo skill = g_session.GetSkill(id);
    skill.m_skillId = id;
    skill.m_type = static_cast<int>(U32At(packet, 4));
    skill.m_level = I16At(packet, 8);
    skill.m_spCost = I16At(packet, 10);
    skill.m_attackRange = I16At(packet, 12);
    skill.m_upgradable = U8At(packet, 14);
    g_session.UpdatePlayerSkill(skill, true);
    g_session.RefreshSkillWnds();
}

// The entry is built from the packet alone, without looking up a stored one first.
void CGameMode::OnSkillAdded(const char* packet) {
    g_session.SetSkill(GrantedSkill(packet), true);
    g_session.RefreshSkillWnds();
}

void CGameMode::OnItemSkill(const char* packet) {
    const SkillInfo skill = GrantedSkill(packet);
    g_session.AddItemSkill(skill);
    // Passes the address of a local, which is valid only while SendMsg runs.
    SendMsg(MM_ID_113, reinterpret_cast<std::intptr_t>(&skill), skill.m_level, 0);
}

// [2..3] skill id
void CGameMode::OnSkillRemove(const char* packet) { g_session.RemoveSkillFromTrees(U16At(packet, 2)); }

// [2..5] status id (13-18)  [6..9] base value  [10..13] bonus
void CGameMode::OnStatWithBonus(const char* packet) {
    constexpr int kStr = 13, kLuk = 18;
    const std::uint32_t id = U32At(packet, 2);
    // Keeps the bonus index within 0 to 5: id 13 gives 0 and id 18 gives 5.
    if (id < kStr || id > kLuk) return;
    g_session.m_statusValues[static_cast<int>(id)] = I32At(packet, 6);
    // Runs with the new base value and the previous bonus; the second refresh brings in the new
    // bonus.
    g_session.RefreshAllWindows();
    g_session.m_statBonus[id - kStr] = I32At(packet, 10);
    g_session.RefreshAllWindows();
}

// 0x02b9: 27 slots of 7 bytes from 2;  0x07d9: 36 slots from 2, then the two extra slots from 254
void CGameMode::OnShortcutList(const char* packet) {
    constexpr std::size_t kSlot = sizeof(ShortcutSlot);
    const bool full = U16At(packet, 0) == 0x07d9;
    g_session.ClearShortcutSlots();
    // Copied raw, so ShortcutSlot must keep the packet's 7-byte layout. The short form fills 27 *
    // 7 = 189 bytes and leaves the later slots as the clear left them.
    std::memcpy(g_session.m_shortcutSlots, packet + 2, (full ? CSession::kShortcutSlots : 27) * kSlot);
    g_session.ClearSpecialShortcutSlots();
    // The two extra slots lie directly behind the ordinary ones in the same array; in the short
    // form they stay cleared.
    if (full) std::memcpy(g_session.m_shortcutSlots + CSession::kShortcutSlots, packet + 254, 2 * kSlot);
}
