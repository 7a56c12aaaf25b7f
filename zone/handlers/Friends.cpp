// The friend list of the messenger window and friend requests, manner points,
// a divorce, the player-versus-player record, the slayer ranking, the hunting
// list, the personal record block and the marked actors.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "platform/time/FileTime.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"
#include "app/text/MsgFormat.h"

using namespace zone;

namespace {

// Handles packets about friends, manner points, divorce, player-kill records and marked actors.
// The handlers read fields at fixed offsets and either print chat lines through the small text
// helpers or change g_session and then ask the window concerned to redraw. Friend changes go to
// the session first and the messenger window is refreshed after them. The marked actor ids are
// kept in the game mode itself, where IsInIdVector looks them up.
constexpr int kFriendRequestMsg = 95, kStatusRefresh = 35;
constexpr std::uint32_t kGood = 0xffff00, kBad = 0xff, kBanColour = 0xffff;
// Upper limit in bytes for the hunting text, whatever length the packet states.
constexpr std::size_t kHuntingTextMax = 5000;

std::intptr_t Arg(const char* text) { return reinterpret_cast<std::intptr_t>(text); }

// Copies a fixed-width text field up to its first zero byte, or all n bytes if there is none, so a
// name that fills its 24 bytes needs no terminator.
std::string Field(const char* at, std::size_t n) {
    std::size_t used = 0;
    while (used < n && at[used]) ++used;
    return std::string(at, used);
}

void Line(const std::string& text, std::uint32_t colour) { ChatLine(text.c_str(), colour, 0); }
void MsgLine(int msgId, std::initializer_list<MsgArg> args, std::uint32_t colour) {
    Line(FillFormat(GetMsgString(msgId), args), colour);
}

}  // namespace

// [2..3] result  [4..7] account id  [8..11] character id  [12..35] name
void CGameMode::OnFriendAddResult(const char* packet) {
    // Taken before the switch because the success line and the three refusals all put the name
    // into their text.
    const std::string name = Field(packet + 12, 24);
    ShowChatWindow();
    switch (U16At(packet, 2)) {
    case 0: {
        MsgLine(821, {name}, kGood);
        // The remaining fields of the record keep the defaults of GroupMemberInfo. The friend has
        // to be stored before the refresh, or the messenger window would be redrawn from the old
        // list.
        GroupMemberInfo member;
        member.valid = 1;
        member.accountId = I32At(packet, 4);
        member.charId = I32At(packet, 8);
        member.name = name;
        g_session.AddOrUpdateFriend(member);
        g_session.RefreshMessengerWndFriend();
        return;
    }
    case 1: MsgLine(822, {name}, kBad); return;
    case 2: MsgLine(819, {name}, kBad); return;
    case 3: MsgLine(820, {name}, kBad); return;
    default: return;
    }
}

// [2..5] account id  [6..9] character id  [10..33] name of the asking character
void CGameMode::OnFriendRequest(const char* packet) {
    const std::uint32_t account = U32At(packet, 2), character = U32At(packet, 6);
    // In these two cases the request is answered at once with a 0 as the last value, and no window
    // is opened for the user.
    if (IsYellowAccount(g_session.m_accountId) || g_session.m_isTradeRefused) {
        SendMsg(MM_REQ_PKT_0208, static_cast<std::intptr_t>(account), static_cast<std::intptr_t>(character), 0);
        return;
    }
    // Has to be a named local: the window gets a bare pointer to its characters, which must stay
    // valid while SendMsg runs.
    const std::string name = Field(packet + 10, 24);
    if (UIWindow* box = windowMgr.MakeWindow(WID_FRIENDREQUEST))
        box->SendMsg(nullptr, kFriendRequestMsg, account, character, Arg(name.c_str()));
}

// [2..5] account id  [6..9] character id  [10] log-in state
void CGameMode::OnFriendState(const char* packet) {
    // The window is redrawn only when SetFriendState returns true, so a state it does not accept
    // costs no refresh.
    if (g_session.SetFriendState(I32At(packet, 2), I32At(packet, 6), U8At(packet, 10)))
        g_session.RefreshMessengerWndFriend();
}

// [2..5] account id  [6..9] character id
void CGameMode::OnFriendRemoved(const char* packet) {
    // The friend is looked up by the character id at 6; the account id at 2 is not used.
    if (g_session.RemoveFriendById(I32At(packet, 6))) g_session.RefreshMessengerWndFriend();
}

// [2..25] the partner's name
void CGameMode::OnDivorced(const char* packet) {
    ShowChatWindow();
    // The user's own name fills the first place of the message and the partner's the second, so
    // the order of the arguments matters.
    MsgLine(836, {g_session.GetPlayerName(), Field(packet + 2, 24)}, kGood);
}

// [2..5] result
void CGameMode::OnMannerResult(const char* packet) {
    // Results other than 0, 3 and 4 print nothing.
    switch (U32At(packet, 2)) {
    case 0: ChatMsgLine(854, kGood); return;
    case 3: ChatMsgLine(830, kBanColour); return;
    case 4: ChatMsgLine(833, kBanColour); return;
    default: return;
    }
}

// [2] kind  [3..26] the giver's name
void CGameMode::OnMannerReceived(const char* packet) {
    // Kind 0 is the one case that prints a line; other kinds are dropped silently.
    if (U8At(packet, 2) == 0) MsgLine(387, {Field(packet + 3, 24)}, kGood);
}

// [10..13] wins  [14..17] losses  [18..21] points
void CGameMode::OnPvpRecord(const char* packet) {
    // Bytes 2 to 9 come before the three figures and are not read here.
    ShowChatWindow();
    MsgLine(853, {I32At(packet, 10), I32At(packet, 14), I32At(packet, 18)}, kGood);
}

// [2..5] points gained  [6..9] total
void CGameMode::OnSlayerPoints(const char* packet) { MsgLine(953, {I32At(packet, 2), I32At(packet, 6)}, 0xcdcdcd); }

// [2..241] ten names of 24 bytes  [242..281] ten points
void CGameMode::OnSlayerRanking(const char* packet) {
    Line("=========== \xc7\xd0\xbb\xec\xc0\xda RANK ==============", 0x9b9b9b);
    // Names and points lie in two separate arrays. Rank 10 takes its name from 2 + 216 = 218 and
    // its points from 242 + 36 = 278, which ends at byte 281.
    for (int rank = 1; rank <= 10; ++rank) {
        const std::string name = Field(packet + 2 + 24 * (rank - 1), 24);
        char line[96];
        // Ranks below 10 get a leading space so that their columns line up with rank 10. The 16 is
        // a minimum width, so a longer name, up to 24 bytes, pushes the points to the right but
        // still fits the buffer.
        std::snprintf(line, sizeof line, rank < 10 ? " [ %d ] %16s  :  %4d POINT" : "[ %d ] %16s  :  %4d POINT", rank,
                      name.c_str(), static_cast<int>(I32At(packet, 242 + 4 * (rank - 1))));
        Line(line, 0xcdcdcd);
    }
    Line("======================================", 0x9b9b9b);
}

// [2..3] length  [4..] text
void CGameMode::OnHuntingList(const char* packet) {
    // The 4 bytes taken off are the id and the length word. The sizes are unsigned, so the
    // subtraction relies on a stated length of at least 4.
    const std::size_t n = std::min(StatedLength(packet, 4) - 4, kHuntingTextMax);
    const std::string text = Field(packet + 4, n);
    Line("=========== HUNTING LIST =============", 0x9bcd9b);
    Line(text, 0xcdffcd);
    Line("========================================", 0x9bcd9b);
}

// [2..5] first id  [6..9] second id  [10..33] first name  [34..57] second name  [58..65] file time
void CGameMode::OnPersonalRecord(const char* packet) {
    g_session.m_personalId1 = U32At(packet, 2);
    g_session.m_personalId2 = U32At(packet, 6);
    g_session.m_personalName1 = Field(packet + 10, 24);
    g_session.m_personalName2 = Field(packet + 34, 24);
    CSession::CalendarDate& date = g_session.m_personalDate;
    // Cleared first, so that a missing or unconvertible time leaves an empty date and not the one
    // from an earlier packet.
    date = CSession::CalendarDate{};
    const std::uint32_t low = U32At(packet, 58), high = U32At(packet, 62);
    CivilTime system;
    // The file time arrives as two 32-bit halves, joined with the high one in the upper 32 bits. A
    // low half of 0 counts as no time and skips the conversion.
    if (low != 0 && FileTimeToCivil(static_cast<std::uint64_t>(high) << 32 | low, system)) {
        date.year = system.year;
        date.month = system.month;
        date.day = system.day;
        date.hour = system.hour;
        date.minute = system.minute;
        date.second = system.second;
    }
    // GetWindow is used and not MakeWindow, so a status window that is not there is left alone;
    // the stored values stay in the session.
    if (UIWindow* status = windowMgr.GetWindow(WID_STATUS)) status->SendMsg(nullptr, kStatusRefresh, 0, 0, 0);
}

bool CGameMode::IsInIdVector(std::uint32_t id) const {
    return std::find(m_markedActorIds.begin(), m_markedActorIds.end(), id) != m_markedActorIds.end();
}

// [2..5] actor id  [6..9] flag
void CGameMode::OnActorMarkFlag(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    // Flag 0 takes the id out and any other flag puts it in. The check before push_back keeps each
    // id in the list once, so marking actor 7 twice and clearing it once leaves it unmarked.
    if (U32At(packet, 6) == 0) {
        m_markedActorIds.erase(std::remove(m_markedActorIds.begin(), m_markedActorIds.end(), id), m_markedActorIds.end());
    } else if (!IsInIdVector(id)) {
        m_markedActorIds.push_back(id);
    }
}

// Two ids in the extras table, with sizes 18 and 6, point here so that they have a handler
// although their contents are not used.
void CGameMode::OnIgnoredExtra(const char*) {}
