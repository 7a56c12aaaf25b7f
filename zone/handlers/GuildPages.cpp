// The guild store the guild pages draw: figures and names, emblem, members,
// positions, relations, expulsions and guild skills; members who leave or are
// expelled and the end of the guild.
#include <cstdint>
#include <string>

#include "actor/player/UserPlayer.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/DealingsText.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// Fills g_guildInfo from the guild packets and tells the guild windows to redraw. List packets
// clear their part of the store and rebuild it record by record, while the packets for single
// changes are mostly applied only if the matching page has been asked for. Small readers turn raw
// records into structures, so packets that share a layout share the code. The guild id is also
// kept in g_playerGuildId, and the two have to change together. When the user leaves or is
// expelled or the guild ends, the handlers clear the id, close the guild window and print a line.
constexpr int kGuildPageRefresh = 60;
constexpr int kKindGuild = 4;
// The colour values have red in the lowest byte, so 0x0000ff is red and adding green gives the
// yellow 0x00ffff.
constexpr std::uint32_t kRed = 0x0000ff, kYellow = 0x00ffff;
enum : int {
    kMsgMemberLeft = 364, kMsgLeftReason = 365, kMsgDisbandReason = 367, kMsgExpelled = 370, kMsgExpelReason = 371,
    kMsgDisbanded = 400, kMsgWrongIdentity = 401, kMsgMembersRemain = 402, kMsgYouLeft = 489, kMsgYouExpelled = 490,
};
// Both limits are included, which makes 16 possible ids; OnGuildSkills drops anything outside
// them.
constexpr int kFirstGuildSkill = 10000, kLastGuildSkill = 10015;

void RefreshPages() { g_session.RefreshGuildWindows(); }

// Writes both copies of the guild id. Code that calls g_guildInfo.Reset() instead has to clear
// g_playerGuildId itself, since that is a separate global.
void SetGuildId(int id) {
    g_guildInfo.m_guildId = id;
    g_playerGuildId = id;
}

// The packets for leaving and expulsion are matched to the user by name, as is the master's name
// in StoreGuildInfo; the comparison is exact.
bool IsUserName(const std::string& name) { return name == g_session.GetPlayerName(); }

void GuildLine(const std::string& text, std::uint32_t colour, int kind = kKindGuild) {
    ChatLine(text.c_str(), colour, kind);
}
void GuildMsgLine(int msgId, const std::string& arg, std::uint32_t colour) {
    GuildLine(FormatMsgText(GetMsgString(msgId), {arg}), colour);
}

// [0] account id  [4] character id  [8] values 1, 2, 4, 3, 5 (i16)  [18] contribution
// [22] online flag  [26] position id  [30] text (50)  [80] name (24)
constexpr std::size_t kMemberSize = 104;
// The fields are read by offset and not through a struct, because 32-bit values such as the one at
// 18 are not aligned. The caller passes the start of the record: packet + 4 + i * 104 in the full
// list, so the second member starts at 108, but packet + 2 for a single new member.
GuildMemberInfo MemberRecord(const char* r) {
    GuildMemberInfo m;
    m.m_accountId = I32At(r, 0);
    m.m_characterId = I32At(r, 4);
    m.m_headStyle = I16At(r, 8);
    m.m_headColor = I16At(r, 10);
    m.m_sex = I16At(r, 12);
    m.m_job = I16At(r, 14);
    m.m_level = I16At(r, 16);
    m.m_tributeExp = I32At(r, 18);
    m.m_online = I32At(r, 22);
    m.m_positionId = I32At(r, 26);
    m.m_memo = FieldText(r + 30, 50);
    m.m_name = FieldText(r + 80, 24);
    return m;
}

// [0] position id  [4] rights word  [8] value 1  [12] value 2
GuildPositionInfo PositionRecord(const char* r) {
    GuildPositionInfo p;
    p.m_positionId = I32At(r, 0);
    // Bit 0 allows inviting and bit 4 expelling, so 0x11 grants both and 0x10 only expelling.
    // OnMyGuildBasic reads the user's own rights in the same way.
    const std::uint32_t rights = U32At(r, 4);
    p.m_canInvite = rights & 1;
    p.m_canExpel = (rights >> 4) & 1;
    p.m_values[0] = I32At(r, 8);
    p.m_values[1] = I32At(r, 12);
    // The name is still empty here, because one packet brings names separately and the other
    // appends them; each caller fills it in.
    return p;
}

// [0] name (24)  [24] account name (24)  [48] reason (40)
GuildExpelInfo ExpelRecord(const char* name, const char* accountName, const char* reason) {
    // Takes three pointers and not one record because the order differs: the list has name,
    // account, reason, while the packet for a single expulsion has the reason before the account
    // name.
    return GuildExpelInfo{FieldText(name, 24), FieldText(accountName, 24), FieldText(reason, 40)};
}

// The part that both guild info packets have in common. It ends at byte 109 with the territory
// name, just before the money that the longer packet adds at 110.
void StoreGuildInfo(const char* packet) {
    CGuildInfo& g = g_guildInfo;
    SetGuildId(I32At(packet, 2));
    g.m_level = I32At(packet, 6);
    g.m_memberCount = I32At(packet, 10);
    g.m_maxMemberCount = I32At(packet, 14);
    g.m_averageLevel = I32At(packet, 18);
    g.m_exp = I32At(packet, 22);
    g.m_secondExp = I32At(packet, 26);
    g.m_tributePoints = I32At(packet, 30);
    g.m_tendencyX = I32At(packet, 34);
    g.m_tendencyY = I32At(packet, 38);
    g.m_emblemVersion = I32At(packet, 42);
    g.m_guildName = FieldText(packet + 46, 24);
    g.m_masterName = FieldText(packet + 70, 24);
    g.m_territory = FieldText(packet + 94, 16);
    // No flag for this comes in the packet, so the user counts as master when the master's name
    // equals the player's. The name therefore has to be stored first.
    g.m_isMaster = IsUserName(g.m_masterName) ? 1 : 0;
}

}  // namespace

void CGameMode::OnGuildInfo(const char* packet) {
    StoreGuildInfo(packet);
    RefreshPages();
}

// As 0x0150, with the guild's money at 110.
void CGameMode::OnGuildInfo2(const char* packet) {
    StoreGuildInfo(packet);
    // Copies the count that StoreGuildInfo has just read from byte 10, so it must come after that
    // call.
    g_guildInfo.m_onlineCount = g_guildInfo.m_memberCount;
    g_guildInfo.m_money = I32At(packet, 110);
    RefreshPages();
}

// [2] guild id  [6] emblem version  [10] rights word  [14] master flag
void CGameMode::OnMyGuildBasic(const char* packet) {
    const int guildId = I32At(packet, 2);
    const int version = I32At(packet, 6);
    const std::uint32_t rights = U32At(packet, 10);
    SetGuildId(guildId);
    g_guildInfo.m_canInvite = rights & 1;
    g_guildInfo.m_canExpel = (rights >> 4) & 1;
    // Here the master flag comes straight from the packet, while StoreGuildInfo derives it from a
    // name; the packet that arrives last decides.
    g_guildInfo.m_isMaster = U8At(packet, 14);
    // The guild data is stored even when there is no world or player yet; only the emblem over the
    // player is skipped then.
    if (m_world && m_world->m_player) m_world->m_player->SetGuildEmblem(guildId, version);
}

// [2] the page rights: the guild pages' tabs read them (-1 until they come).
void CGameMode::OnMyGuildRight(const char* packet) {
    g_guildInfo.m_myGuildRight = I32At(packet, 2);
    // Both fields receive the same value, so a change to one here has to be made to the other.
    g_guildInfo.m_masterCheck = g_guildInfo.m_myGuildRight;
}

// [4] guild id  [8] version  [12] the compressed image
void CGameMode::OnGuildEmblem(const char* packet) {
    const int guildId = I32At(packet, 4);
    const int version = I32At(packet, 8);
    // The image starts after 12 bytes: the id, the length word, the guild id and the version. As
    // the size is unsigned, this relies on a stated length of at least 12.
    const std::size_t length = StatedLength(packet, 12) - 12;
    g_session.StoreGuildEmblem(guildId, version, reinterpret_cast<const std::uint8_t*>(packet + 12),
                               static_cast<int>(length));
    // Emblems of other guilds are stored too, but only the user's own goes on to the player and
    // the info page. The image is in the session before the player is given its version.
    if (guildId != g_guildInfo.m_guildId) return;
    if (m_world && m_world->m_player) m_world->m_player->SetGuildEmblem(guildId, version);
    if (UIWindow* page = windowMgr.GetWindow(WID_GUILDINFO)) page->SendMsg(nullptr, kGuildPageRefresh, 0, 0, 0);
}

// [4] records of 32 bytes: kind, guild id, name (24)
void CGameMode::OnGuildRelations(const char* packet) {
    // The packet brings the whole list, so the old entries are dropped first; otherwise they would
    // appear twice.
    g_guildInfo.m_relations.clear();
    const std::size_t n = RecordCount(packet, 4, 32);
    for (std::size_t i = 0; i < n; ++i) {
        const char* r = packet + 4 + i * 32;
        // The record has the kind at 0 and the guild id at 4, but the structure takes the id
        // first, so the two reads are in swapped order.
        g_guildInfo.m_relations.push_back(GuildRelationInfo{I32At(r, 4), I32At(r, 0), FieldText(r + 8, 24)});
    }
    RefreshPages();
}

// [2] guild id  [6] kind
void CGameMode::OnGuildRelationRemoved(const char* packet) {
    // Skipped while the info page has not been asked for. Both the guild and the kind are passed
    // on to pick out the entry.
    if (g_guildInfo.m_infoPageAsked) g_guildInfo.RemoveRelation(I32At(packet, 2), I32At(packet, 6));
}

// [2] kind  [6] guild id  [10] name (24)
void CGameMode::OnGuildRelationAdded(const char* packet) {
    // Without this check, single additions would start a partial list before the info page had
    // been asked for.
    if (!g_guildInfo.m_infoPageAsked) return;
    g_guildInfo.m_relations.push_back(GuildRelationInfo{I32At(packet, 6), I32At(packet, 2), FieldText(packet + 10, 24)});
    RefreshPages();
}

void CGameMode::OnGuildMembers(const char* packet) {
    const std::size_t n = RecordCount(packet, 4, kMemberSize);
    // The count is taken from the number of records and replaces the one that the guild info
    // packet gave.
    g_guildInfo.m_memberCount = static_cast<std::int32_t>(n);
    g_guildInfo.ClearMembers();
    for (std::size_t i = 0; i < n; ++i) g_guildInfo.AddMember(MemberRecord(packet + 4 + i * kMemberSize));
    // Called once, after the last member is in, so that it works on the complete list and not on a
    // growing one.
    g_guildInfo.UpdateMemberShares();
    RefreshPages();
}

void CGameMode::OnGuildMemberAdded(const char* packet) {
    // As with relations, a new member is only stored when the member page has been asked for.
    if (!g_guildInfo.m_memberPageAsked) return;
    g_guildInfo.AddMember(MemberRecord(packet + 2));
    g_guildInfo.UpdateMemberShares();
    RefreshPages();
}

namespace {

// Ends both online packets. If the character's name is not known, the announcement is left out,
// but a member who goes offline still has the position removed by account id.
void AnnounceOnline(CGameMode& mode, int accountId, int charId, int online) {
    const std::string name = mode.GetCharName(charId);
    if (!name.empty()) mode.SendMsg(MM_ID_140, reinterpret_cast<std::intptr_t>(name.c_str()), online, 0);
    if (online == 0) mode.SendMsg(MM_DEL_GUILD_POS, accountId, 0, 0);
}

}  // namespace

// [2] account id  [6] character id  [10] online flag
void CGameMode::OnGuildMemberOnline(const char* packet) {
    const int accountId = I32At(packet, 2), charId = I32At(packet, 6), online = I32At(packet, 10);
    // The store is updated by account id; the character id serves to find the name for the
    // announcement.
    g_guildInfo.SetMemberOnline(accountId, online);
    AnnounceOnline(*this, accountId, charId, online);
}

// As 0x016d, then [14] value 4  [16] value 1  [18] value 2
void CGameMode::OnGuildMemberOnline2(const char* packet) {
    const int accountId = I32At(packet, 2), charId = I32At(packet, 6), online = I32At(packet, 10);
    // The three 16-bit values come in another order than in the member record: going by their
    // value numbers, sex is first, then head style and head colour.
    g_guildInfo.UpdateMemberLooks(accountId, online, charId, I16At(packet, 14), I16At(packet, 16), I16At(packet, 18));
    AnnounceOnline(*this, accountId, charId, online);
}

// [4] records of 12 bytes: account id, character id, position id
void CGameMode::OnGuildMemberPositions(const char* packet) {
    const std::size_t n = RecordCount(packet, 4, 12);
    for (std::size_t i = 0; i < n; ++i) {
        const char* r = packet + 4 + i * 12;
        // A member is identified by account id and character id together, followed by the new
        // position id. Record i starts at 4 + 12 * i.
        g_guildInfo.SetMemberPosition(I32At(r, 0), I32At(r, 4), I32At(r, 8));
    }
}

// [4] records of 28 bytes: position id, name (24)
void CGameMode::OnGuildPositionNames(const char* packet) {
    const std::size_t n = RecordCount(packet, 4, 28);
    for (std::size_t i = 0; i < n; ++i) {
        const char* r = packet + 4 + i * 28;
        // Assigns through the returned reference, so a name that arrives again for the same
        // position id replaces the earlier one.
        g_guildInfo.PositionNameRef(I32At(r, 0)) = FieldText(r + 4, 24);
    }
    RefreshPages();
}

// [4] records of 16 bytes
void CGameMode::OnGuildPositions(const char* packet) {
    g_guildInfo.m_positions.clear();
    const std::size_t n = RecordCount(packet, 4, 16);
    for (std::size_t i = 0; i < n; ++i) {
        GuildPositionInfo position = PositionRecord(packet + 4 + i * 16);
        // These records have no name, so it is taken from the names received so far. A position
        // without a known name is still added, with its name left empty.
        const auto name = g_guildInfo.m_positionNames.find(position.m_positionId);
        if (name != g_guildInfo.m_positionNames.end()) position.m_name = name->second;
        g_guildInfo.m_positions.push_back(position);
    }
    RefreshPages();
}

// [4] records of 40 bytes: as 0x0160's, then the name (24)
void CGameMode::OnGuildPositionsChanged(const char* packet) {
    if (!g_guildInfo.m_positionPageAsked) return;
    const std::size_t n = RecordCount(packet, 4, 40);
    for (std::size_t i = 0; i < n; ++i) {
        const char* r = packet + 4 + i * 40;
        GuildPositionInfo position = PositionRecord(r);
        position.m_name = FieldText(r + 16, 24);
        // The name goes into the name map as well as into the position itself, because
        // OnGuildPositions rebuilds its list from that map and would otherwise bring back the old
        // name.
        g_guildInfo.PositionNameRef(position.m_positionId) = position.m_name;
        g_guildInfo.UpdatePosition(position);
    }
    RefreshPages();
}

// [4] records of 88 bytes
void CGameMode::OnGuildExpelList(const char* packet) {
    g_guildInfo.m_expelled.clear();
    const std::size_t n = RecordCount(packet, 4, 88);
    for (std::size_t i = 0; i < n; ++i) {
        const char* r = packet + 4 + i * 88;
        // The offsets 24 and 48 follow from the two 24-byte names; the 40-byte reason then ends
        // the record at 88.
        g_guildInfo.m_expelled.push_back(ExpelRecord(r, r + 24, r + 48));
    }
    RefreshPages();
}

// [2] name (24)  [26] reason (40)
void CGameMode::OnGuildMemberLeft(const char* packet) {
    const std::string name = FieldText(packet + 2, 24);
    // The user's own departure clears everything and returns early, so the lines about another
    // member are not printed.
    if (IsUserName(name)) {
        g_guildInfo.Reset();
        g_playerGuildId = 0;
        windowMgr.DeleteWindow(WID_GUILD);
        GuildLine(GetMsgString(kMsgYouLeft), kRed);
        // SetGuildEmblem ignores guild 0, which would leave the old emblem over the user.
        if (m_world && m_world->m_player) m_world->m_player->m_guildId = m_world->m_player->m_emblemVersion = 0;
        // Clears the guild positions as a whole, whereas a single member going offline is removed
        // by account id in AnnounceOnline.
        SendMsg(MM_CLEAR_GUILD_POS, 0, 0, 0);
        return;
    }
    // The list is changed only if the member page has been asked for, but the two chat lines below
    // are printed either way.
    if (g_guildInfo.m_memberPageAsked) g_guildInfo.RemoveMemberByName(name);
    GuildMsgLine(kMsgMemberLeft, name, kYellow);
    GuildMsgLine(kMsgLeftReason, FieldText(packet + 26, 40), kYellow);
}

// [2] name (24)  [26] reason (40)  [66] account name (24)
void CGameMode::OnGuildMemberExpelled(const char* packet) {
    const std::string name = FieldText(packet + 2, 24);
    if (IsUserName(name)) {
        // Sets both copies of the guild id to 0 and, unlike the case of leaving, does not call
        // Reset.
        SetGuildId(0);
        windowMgr.DeleteWindow(WID_GUILD);
        GuildLine(GetMsgString(kMsgYouExpelled), kRed);
        SendMsg(MM_CLEAR_GUILD_POS, 0, 0, 0);
        return;
    }
    if (g_guildInfo.m_memberPageAsked) g_guildInfo.RemoveMemberByName(name);
    GuildMsgLine(kMsgExpelled, name, kYellow);
    GuildMsgLine(kMsgExpelReason, FieldText(packet + 26, 40), kYellow);
    // The arguments are name, account name and reason, hence the offsets 2, 66 and 26. The entry
    // is added whether or not the member page has been asked for.
    g_guildInfo.AddExpelInfo(ExpelRecord(packet + 2, packet + 66, packet + 26));
}

// [2] result (u32)
void CGameMode::OnGuildDisbandResult(const char* packet) {
    switch (U32At(packet, 2)) {
    case 0:
        // Only result 0 ends the guild on this side. The other results print at most a line and
        // leave the stored data as it is.
        g_guildInfo.Reset();
        g_playerGuildId = 0;
        windowMgr.DeleteWindow(WID_GUILD);
        GuildLine(GetMsgString(kMsgDisbanded), kYellow);
        return;
    // Passes 0 as the chat kind in place of the default guild kind that the other lines use.
    case 1: GuildLine(GetMsgString(kMsgWrongIdentity), kYellow, 0); return;
    case 2: GuildLine(GetMsgString(kMsgMembersRemain), kYellow); return;
    default: return;
    }
}

// [2] reason (40)
void CGameMode::OnGuildDisbandReason(const char* packet) {
    // Only prints the reason; clearing the stored guild is left to OnGuildDisbandResult.
    GuildMsgLine(kMsgDisbandReason, FieldText(packet + 2, 40), kYellow);
}

// [4] skill points  [6] records of 37 bytes: id, target kind (i32), level, SP, range (i16), name (24), upgradable
void CGameMode::OnGuildSkills(const char* packet) {
    // A new list ends the wait for a requested skill increase, even if the list turns out to be
    // empty.
    m_isSkillUpPending = 0;
    g_session.m_guildSkillList.clear();
    const std::size_t n = RecordCount(packet, 6, 37);
    for (std::size_t i = 0; i < n; ++i) {
        const char* r = packet + 6 + i * 37;
        const int id = U16At(r, 0);
        // For example, 9999 is skipped and 10015 is kept. The record is skipped whole, and the
        // loop goes on with the next one.
        if (id < kFirstGuildSkill || id > kLastGuildSkill) continue;
        SkillInfo skill;
        skill.m_isValid = 1;
        skill.m_skillId = id;
        skill.m_type = I32At(r, 2);
        skill.m_level = I16At(r, 6);
        skill.m_spCost = I16At(r, 8);
        skill.m_attackRange = I16At(r, 10);
        // Byte 36 is the last of the record, after the 24-byte name that starts at 12.
        skill.m_upgradable = U8At(r, 36);
        // The name is looked up from the skill id and the one in the packet is not read, so
        // m_skillId has to be set before this line.
        skill.m_skillName = skill.GetIdName();
        g_session.AddGuildSkill(skill);
    }
    // Stored before the two refreshes below, so that the windows do not redraw with the old number
    // of points.
    g_session.m_guildSkillPoints = U16At(packet, 4);
    g_session.RefreshAllWindows();
    if (UIWindow* page = windowMgr.GetWindow(WID_GUILDSKILL)) page->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
}

// 0x0158 and 0x0164: read and ignored.
void CGameMode::OnGuildIgnored(const char*) {}
