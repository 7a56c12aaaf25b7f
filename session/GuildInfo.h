// What the client knows of the player's guild: texts, figures, rights,
// members, positions, relations, expulsions and the changes not yet sent.
// One global store, g_guildInfo, for the whole run; main thread only.
#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <string>

struct GuildMemberInfo {
    std::int32_t m_accountId = 0;
    std::int32_t m_characterId = 0;
    std::string m_name;
    std::int32_t m_headStyle = 0;
    std::int32_t m_headColor = 0;
    std::int32_t m_job = 0;
    std::int32_t m_sex = 0;
    std::int32_t m_positionId = 0;
    std::string m_positionName;
    std::int32_t m_level = 0;
    std::string m_memo;
    float m_share = 0.0f;  // percent of the guild's tribute experience
    std::int32_t m_tributeExp = 0;
    std::int32_t m_online = 0;
};

struct GuildPositionInfo {
    std::int32_t m_number = 0;
    std::int32_t m_positionId = 0;
    std::string m_name;
    std::int32_t m_values[3] = {};
    std::int32_t m_canInvite = 0;  // bit 0 of the position's rights word
    std::int32_t m_canExpel = 0;   // bit 4
};

// A member's new position, as the game mode sends it.
struct GuildPositionChange {
    std::int32_t m_accountId = 0;
    std::int32_t m_charId = 0;
    std::int32_t m_positionId = 0;
};

struct GuildRelationInfo {
    std::int32_t m_guildId = 0;
    std::int32_t m_kind = 0;  // 0 allied, 1 hostile
    std::string m_name;
};

struct GuildExpelInfo {
    std::string m_name;
    std::string m_accountName;
    std::string m_reason;
};

struct GuildListEntry {
    std::int32_t m_values[2] = {};
    std::string m_name;
};

class CGuildInfo {
public:
    CGuildInfo() { Reset(); }

    // Empties texts, lists and maps; numbers 0 except m_masterCheck (-1) and
    // m_onlineCount (kept).
    void Reset();
    // Reset, keeping the guild id, emblem version, rights and master flag.
    void ResetKeepingIds();
    void ClearMembers() { m_members.clear(); }
    void AddMember(const GuildMemberInfo& member) { m_members.push_back(member); }
    // Shares from the tribute experience; position names from the name map.
    void UpdateMemberShares();
    void SetMemberOnline(int accountId, int value);
    // Matched by the character id only.
    void UpdateMemberLooks(int accountId, int value, int characterId, int sex, int headStyle, int headColor);
    void SetMemberPosition(int accountId, int characterId, int positionId);
    // 1 when a member of exactly that name was removed.
    int RemoveMemberByName(const std::string& name);
    GuildMemberInfo GetMember(int accountId) const;
    // -1 when no member has the name.
    int FindMemberIdByName(const std::string& name) const;
    void AddExpelInfo(const GuildExpelInfo& info);
    void UpdatePosition(const GuildPositionInfo& position);
    void RemoveRelation(int guildId, int kind);
    int CountRelationsOfKind(int kind) const;
    // The name of a position id, inserted empty when the map lacks it.
    std::string& PositionNameRef(int positionId) { return m_positionNames[positionId]; }

    std::string m_guildName;
    std::string m_masterName;
    std::string m_noticeSubject;
    std::string m_noticeBody;
    std::int32_t m_level = 0;
    std::int32_t m_memberCount = 0;
    std::int32_t m_onlineCount = 0;
    std::int32_t m_maxMemberCount = 0;
    std::int32_t m_averageLevel = 0;
    std::string m_territory;
    std::int32_t m_exp = 0;
    std::int32_t m_secondExp = 0;
    std::int32_t m_tributePoints = 0;
    std::int32_t m_tendencyX = 0;
    std::int32_t m_tendencyY = 0;
    std::int32_t m_money = 0;
    std::int32_t m_masterCheck = -1;
    std::int32_t m_guildId = 0;
    std::int32_t m_emblemVersion = 0;
    std::int32_t m_canInvite = 0;
    std::int32_t m_canExpel = 0;
    std::int32_t m_isMaster = 0;
    std::int32_t m_myGuildRight = 0;
    // Set when the page has asked the server for its data.
    std::int32_t m_infoPageAsked = 0;
    std::int32_t m_memberPageAsked = 0;
    std::int32_t m_positionPageAsked = 0;
    std::int32_t m_skillPageAsked = 0;
    std::int32_t m_expelPageAsked = 0;
    std::list<GuildPositionInfo> m_positions;
    std::list<GuildMemberInfo> m_members;
    std::list<GuildRelationInfo> m_relations;
    std::list<GuildExpelInfo> m_expelled;
    std::list<GuildListEntry> m_guildList;
    std::map<int, std::string> m_positionNames;
    // By character id: two characters of one account are two changes.
    std::map<int, GuildPositionChange> m_pendingMemberPositions;
    std::map<int, GuildPositionInfo> m_pendingPositionEdits;

private:
    GuildMemberInfo* FindMember(int accountId);
};

extern CGuildInfo g_guildInfo;
