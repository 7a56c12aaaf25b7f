/*
 * Keeps the guild store's lists consistent as updates arrive and looks records up in them. Lookups
 * walk the lists from the front and act on the first match. Several updates end by asking the
 * session to refresh the guild windows, and they do so only after something changed. Member
 * position names are copies taken from the position-name map, so they follow a change in the map
 * only when UpdateMemberShares or SetMemberPosition runs again.
 */
#include "session/GuildInfo.h"

#include "session/Session.h"

// The constructor only runs Reset, which touches no other global, so the start order between
// source files does not matter here.
CGuildInfo g_guildInfo;

namespace {

void RefreshGuildWindows() { g_session.RefreshGuildWindows(); }

}  // namespace

void CGuildInfo::Reset() {
    for (std::string* text : {&m_guildName, &m_masterName, &m_noticeSubject, &m_noticeBody, &m_territory})
        text->clear();
    for (std::int32_t* number :
         {&m_level, &m_memberCount, &m_maxMemberCount, &m_averageLevel, &m_exp, &m_secondExp, &m_tributePoints,
          &m_tendencyX, &m_tendencyY, &m_money, &m_guildId, &m_emblemVersion, &m_canInvite, &m_canExpel, &m_isMaster,
          &m_infoPageAsked, &m_memberPageAsked, &m_positionPageAsked, &m_skillPageAsked, &m_expelPageAsked})
        *number = 0;
    m_masterCheck = -1;
    m_positions.clear();
    m_members.clear();
    m_relations.clear();
    m_expelled.clear();
    m_guildList.clear();
    m_positionNames.clear();
    m_pendingMemberPositions.clear();
    m_pendingPositionEdits.clear();
}

void CGuildInfo::ResetKeepingIds() {
    // Copied out first because Reset zeroes all five. The order here must match the indices used
    // below.
    const std::int32_t kept[] = {m_guildId, m_emblemVersion, m_canInvite, m_canExpel, m_isMaster};
    Reset();
    m_guildId = kept[0];
    m_emblemVersion = kept[1];
    m_canInvite = kept[2];
    m_canExpel = kept[3];
    m_isMaster = kept[4];
}

void CGuildInfo::UpdateMemberShares() {
    // Summed as a double, so many large 32-bit figures cannot overflow the total.
    double sum = 0.0;
    for (const GuildMemberInfo& member : m_members) sum += member.m_tributeExp;
    for (GuildMemberInfo& member : m_members) {
        // Two members with 30 and 10 get 75 and 25 percent. A zero sum gives every member 0
        // instead of dividing by zero.
        member.m_share = sum != 0.0 ? static_cast<float>(member.m_tributeExp * 100.0 / sum) : 0.0f;
        // An id the map lacks is inserted with an empty name, so this pass can grow
        // m_positionNames.
        member.m_positionName = PositionNameRef(member.m_positionId);
    }
}

// The pointer leads into the list and stays valid until that member is erased or the list is
// cleared.
GuildMemberInfo* CGuildInfo::FindMember(int accountId) {
    for (GuildMemberInfo& member : m_members)
        if (member.m_accountId == accountId) return &member;
    return nullptr;
}

void CGuildInfo::SetMemberOnline(int accountId, int value) {
    GuildMemberInfo* member = FindMember(accountId);
    if (!member) return;
    member->m_online = value;
    RefreshGuildWindows();
}

void CGuildInfo::UpdateMemberLooks(int accountId, int value, int characterId, int sex, int headStyle, int headColor) {
    (void)accountId;  // the server's account id is not compared
    for (GuildMemberInfo& member : m_members)
        if (member.m_characterId == characterId) {
            member.m_sex = sex;
            member.m_headStyle = headStyle;
            member.m_headColor = headColor;
            // value is the online state, stored together with the looks.
            member.m_online = value;
            RefreshGuildWindows();
            return;
        }
}

// Both ids must match, since one account can have several characters in the guild.
void CGuildInfo::SetMemberPosition(int accountId, int characterId, int positionId) {
    for (GuildMemberInfo& member : m_members)
        if (member.m_accountId == accountId && member.m_characterId == characterId) {
            member.m_positionId = positionId;
            member.m_positionName = PositionNameRef(positionId);
            RefreshGuildWindows();
            return;
        }
}

int CGuildInfo::RemoveMemberByName(const std::string& name) {
    for (auto it = m_members.begin(); it != m_members.end(); ++it)
        if (it->m_name == name) {
            // The erase invalidates the iterator, so the loop must be left at once.
            m_members.erase(it);
            RefreshGuildWindows();
            return 1;
        }
    return 0;
}

// Returns a copy, so edits to it do not reach the list. Without a match the result is a default
// record with account id 0.
GuildMemberInfo CGuildInfo::GetMember(int accountId) const {
    for (const GuildMemberInfo& member : m_members)
        if (member.m_accountId == accountId) return member;
    return GuildMemberInfo();
}

int CGuildInfo::FindMemberIdByName(const std::string& name) const {
    for (const GuildMemberInfo& member : m_members)
        if (member.m_name == name) return member.m_accountId;
    return -1;
}

void CGuildInfo::AddExpelInfo(const GuildExpelInfo& info) {
    m_expelled.push_back(info);
    RefreshGuildWindows();
}

// Overwrites a position already stored; an unknown id is ignored, not appended. Neither the name
// map nor the windows are updated here.
void CGuildInfo::UpdatePosition(const GuildPositionInfo& position) {
    for (GuildPositionInfo& stored : m_positions)
        if (stored.m_positionId == position.m_positionId) {
            stored = position;
            return;
        }
}

// Guild id and kind must both match, so a relation of the other kind with the same guild stays.
void CGuildInfo::RemoveRelation(int guildId, int kind) {
    for (auto it = m_relations.begin(); it != m_relations.end(); ++it)
        if (it->m_guildId == guildId && it->m_kind == kind) {
            m_relations.erase(it);
            RefreshGuildWindows();
            return;
        }
}

int CGuildInfo::CountRelationsOfKind(int kind) const {
    int count = 0;
    for (const GuildRelationInfo& relation : m_relations)
        if (relation.m_kind == kind) ++count;
    return count;
}
