// The party, friend and ignore lists, and the look-alike name test.
#include "app/text/MsgFormat.h"
#include "session/GameLink.h"
#include "session/GroupMemberInfo.h"
#include "session/GuildInfo.h"
#include "session/Session.h"

#include "app/config/MsgStringTable.h"
#include "session/WindowId.h"
#include "session/WindowLink.h"

#include <algorithm>
#include <cstring>

// Goes up by one for each whisper sent by WhisperAllFriends and stops at 40, well within the 127 a
// signed char can hold.
signed char g_pendingGreetingWhispers = 0;

namespace {

constexpr int kRefreshItem = 23;  // UM_REFRESHITEM
constexpr std::uint32_t kNoticeColour = 0xFFFF00;

// Returns a copy, so the result stays valid when the list changes. A miss gives a default record,
// which callers can recognise only by its default fields.
template <typename List, typename Pred>
GroupMemberInfo FindCopy(const List& list, Pred pred) {
    const auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? GroupMemberInfo() : *it;
}

template <typename List>
GroupMemberInfo AtCopy(const List& list, int position) {
    // Negative and too large positions give a default record; without the test, advancing the
    // iterator past the end would be undefined.
    if (position < 0 || position >= static_cast<int>(list.size())) return GroupMemberInfo();
    auto it = list.begin();
    std::advance(it, position);
    return *it;
}

// Overwrites the record of the same name or appends; the colour is that of
// the position the record takes.
void StoreByName(std::list<GroupMemberInfo>& list, GroupMemberInfo member) {
    // Counts from 0 along the list. With A, B, C stored, an update of B takes colour 1 and a new D
    // takes colour 3, the size before it is appended.
    int position = 0;
    for (GroupMemberInfo& stored : list) {
        if (stored.name == member.name) {
            member.colour = CSession::GetMessageTypeColor(position);
            stored = member;
            return;
        }
        ++position;
    }
    member.colour = CSession::GetMessageTypeColor(position);
    list.push_back(member);
}

// Lets callers pass null, which then counts as an empty name; a std::string built from null is
// undefined.
std::string Text(const char* name) { return name ? name : ""; }

bool LetterMatch(char a, char b) { return a == b || ((a == 'I' || a == 'l') && (b == 'I' || b == 'l')); }

}  // namespace

// Returns 0 when the names look alike and 1 when they differ, so callers compare with 0. The order
// of arguments matters: extra leading or inner bytes are looked for only in nameA. Null counts as
// an empty name.
int IsLookAlikeName(const char* nameA, const char* nameB) {
    // Names are at most 23 bytes: longer input is cut, never copied past.
    char a[24] = {};
    char b[24] = {};
    if (nameA) std::memcpy(a, nameA, strnlen(nameA, sizeof a - 1));
    if (nameB) std::memcpy(b, nameB, strnlen(nameB, sizeof b - 1));
    const int la = static_cast<int>(std::strlen(a));
    const int lb = static_cast<int>(std::strlen(b));
    const int m = std::min(la, lb);
    const int d = std::abs(la - lb);
    // Compares all of b with a from the given offset. Both callers first check that a is longer by
    // at least that offset, so m is the length of b and the index stays inside a.
    auto matchesFrom = [&](int offset) {
        for (int i = 0; i < m; ++i)
            if (!LetterMatch(a[offset + i], b[i])) return false;
        return true;
    };
    // Two extra bytes in front: "xxAnna" against "Anna" differs by 2 in length and matches from
    // offset 2. Up to two more bytes may follow at the end of a.
    if (la - lb >= 2 && la - lb <= 4 && matchesFrom(2)) return 0;
    if (la - lb >= 1 && la - lb <= 4 && matchesFrom(1)) return 0;
    // From here on the lengths differ by at most 2, in either direction.
    if (d > 2) return 1;
    int same = 0;
    for (int i = 0; i < m; ++i) same += LetterMatch(a[i], b[i]);
    // Up to two differing positions still count as alike: "Marina" and "Karima" agree in 4 of 6,
    // and 4 >= 6 - 2. When the shorter name has two bytes or fewer this always holds.
    if (same >= m - 2) return 0;
    // One extra byte of a skipped at its first mismatch.
    int matched = 0;
    // j walks a and k walks b. The first mismatch moves only j; later ones move both, so k never
    // passes j. For "abXcdef" and "abcdef", m is 6: a and b match, X is skipped, then c, d and e
    // match, giving 5.
    bool skipped = false;
    for (int j = 0, k = 0; j < m; ++j) {
        if (LetterMatch(a[j], b[k])) {
            ++matched;
            ++k;
        } else if (skipped) {
            ++k;
        } else {
            skipped = true;
        }
    }
    // The skip uses up one of the m steps, so m - 1 is the most that can match; one further
    // mismatch makes the names different.
    return matched == m - 1 ? 0 : 1;
}

void CSession::ClearParty() {
    m_partyMembers.clear();
    m_isPartyLeader = 0;
    m_partyName.clear();
}

void CSession::AddOrUpdatePartyMember(GroupMemberInfo member) {
    // Swaps the last three characters of the map name, so "field01.gat" is stored as
    // "field01.rsw". Names of four characters or fewer are left as they are. The parameter is a
    // copy, so the caller's record does not change.
    if (member.mapName.size() > 4) member.mapName.replace(member.mapName.size() - 3, 3, "rsw");
    StoreByName(m_partyMembers, member);
}

// Removes the first record with exactly this name; an unknown name changes nothing.
void CSession::RemovePartyMember(const char* name) {
    const std::string wanted = Text(name);
    const auto it = std::find_if(m_partyMembers.begin(), m_partyMembers.end(),
                                 [&](const GroupMemberInfo& m) { return m.name == wanted; });
    if (it != m_partyMembers.end()) m_partyMembers.erase(it);
}

GroupMemberInfo CSession::GetPartyMemberAt(int position) const { return AtCopy(m_partyMembers, position); }

GroupMemberInfo CSession::GetPartyMemberByName(const char* name) const {
    const std::string wanted = Text(name);
    return FindCopy(m_partyMembers, [&](const GroupMemberInfo& m) { return m.name == wanted; });
}

GroupMemberInfo CSession::GetPartyMemberById(int accountId) const {
    return FindCopy(m_partyMembers, [&](const GroupMemberInfo& m) { return m.accountId == accountId; });
}

// For an unknown name this is the accountId of a default GroupMemberInfo.
int CSession::GetPartyMemberIdByName(const char* name) const { return GetPartyMemberByName(name).accountId; }

void CSession::SetPartyMemberFlag(int accountId, int value) {
    for (GroupMemberInfo& m : m_partyMembers)
        if (m.accountId == accountId) {
            // The value goes into role of the first record with this account; an unknown account
            // is ignored.
            m.role = value;
            return;
        }
}

bool CSession::IsPartyMember(int accountId, bool onlineOnly) const {
    // The first record with the account decides: with onlineOnly set, a member who is marked
    // offline gives false.
    for (const GroupMemberInfo& m : m_partyMembers)
        if (m.accountId == accountId) return !onlineOnly || m.offline == 0;
    return false;
}

void CSession::RefreshMessengerWndParty() { SendToOpenWindow(WID_MESSENGERGROUP, kRefreshItem); }

GroupMemberInfo CSession::GetFriendAt(int position) const { return AtCopy(m_friends, position); }

void CSession::AddOrUpdateFriend(GroupMemberInfo member) { StoreByName(m_friends, member); }

// Looks up by charId, where the party functions use accountId. The result tells whether a record
// was removed.
bool CSession::RemoveFriendById(int charId) {
    const auto it =
        std::find_if(m_friends.begin(), m_friends.end(), [&](const GroupMemberInfo& m) { return m.charId == charId; });
    if (it == m_friends.end()) return false;
    m_friends.erase(it);
    return true;
}

bool CSession::SetFriendState(int accountId, int charId, int state) {
    for (GroupMemberInfo& m : m_friends) {
        // Both ids must match, so another character on the same account is passed over.
        if (m.accountId != accountId || m.charId != charId) continue;
        // Stored as "offline", so state 0 means online and picks message 1041 below, any other
        // state 1042.
        m.offline = static_cast<std::uint8_t>(state);
        // Only the chat line depends on m_isLoginOut; the new state is stored either way.
        if (m_isLoginOut == 1) {
            std::string line = FillFormat(GetMsgString(state == 0 ? 1041 : 1042), {m.name});
            if (line.size() > 255) line.resize(255);
            AddWindowChatLine(line.c_str(), kNoticeColour, 0);
        }
        return true;
    }
    return false;
}

bool CSession::IsFriend(const char* name) const {
    const std::string wanted = Text(name);
    return std::any_of(m_friends.begin(), m_friends.end(), [&](const GroupMemberInfo& m) { return m.name == wanted; });
}

bool CSession::IsLookAlikeFriend(const char* name) const {
    // The tested name goes in as the first argument, so extra bytes are looked for in it and not
    // in the friend's name. A friend's exact name counts as alike too.
    return std::any_of(m_friends.begin(), m_friends.end(),
                       [&](const GroupMemberInfo& m) { return IsLookAlikeName(name, m.name.c_str()) == 0; });
}

int CSession::IsGuildMemberName(const char* name) const {
    // Comparing a std::string with a null pointer is undefined, so null is answered before any
    // comparison.
    if (!name) return 0;
    if (g_guildInfo.m_masterName == name) return 1;
    return std::any_of(g_guildInfo.m_members.begin(), g_guildInfo.m_members.end(),
                       [&](const GuildMemberInfo& m) { return m.m_name == name; })
               ? 1
               : 0;
}

int CSession::IsLookAlikeGuildMember(const char* name) const {
    if (!name) return 0;
    return std::any_of(g_guildInfo.m_members.begin(), g_guildInfo.m_members.end(),
                       [&](const GuildMemberInfo& m) { return IsLookAlikeName(name, m.m_name.c_str()) == 0; })
               ? 1
               : 0;
}

void CSession::WhisperAllFriends(const char* text) {
    const std::string message = std::string("(Hi) ") + (text ? text : "*^_^*");
    for (const GroupMemberInfo& m : m_friends) {
        // The text reaches WhisperChatTextTo through this shared field. It is set again for each
        // friend, so no whisper depends on what the call before it left there.
        WindowState().m_chatText = message;
        WhisperChatTextTo(m.name.c_str());
        // The limit holds only the counter; friends beyond the fortieth are still whispered to.
        if (g_pendingGreetingWhispers < 40) ++g_pendingGreetingWhispers;
    }
}

void CSession::RefreshMessengerWndFriend() { SendToOpenWindow(WID_MESSENGERGROUP, kRefreshItem); }

// Removes at most one entry, so a name listed twice would stay ignored until a second call.
void CSession::RemoveIgnoreName(const char* name) {
    const auto it = std::find(m_ignoreNames.begin(), m_ignoreNames.end(), Text(name));
    if (it != m_ignoreNames.end()) m_ignoreNames.erase(it);
}

int CSession::IsIgnoredName(const char* name) const {
    return std::find(m_ignoreNames.begin(), m_ignoreNames.end(), Text(name)) != m_ignoreNames.end() ? 1 : 0;
}

void CSession::RemoveIgnoreId(int actorId) {
    const auto it = std::find(m_ignoreIds.begin(), m_ignoreIds.end(), actorId);
    if (it != m_ignoreIds.end()) m_ignoreIds.erase(it);
}

int CSession::IsIgnoredActor(int actorId) const {
    return std::find(m_ignoreIds.begin(), m_ignoreIds.end(), actorId) != m_ignoreIds.end() ? 1 : 0;
}
