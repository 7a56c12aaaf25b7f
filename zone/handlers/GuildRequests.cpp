// The guild's conversations with the user: results of founding, invitations,
// alliances and oppositions, the two question boxes, the guild notice, guild
// chat and money given to the guild.
#include <cstdint>
#include <string>

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/DealingsText.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

constexpr int kKindGuild = 4;
constexpr std::uint32_t kRed = 0x0000ff, kYellow = 0x00ffff, kCyan = 0xffff00;
constexpr int kInvitationMsg = 73, kAllianceMsg = 74;

struct ResultLine {
    int msgId;
    std::uint32_t colour;
};
// The line of a result in a table indexed by the result; nothing for results beyond it.
template <std::size_t N>
void ResultChatLine(const ResultLine (&lines)[N], unsigned result, int kind = kKindGuild) {
    if (result < N) ChatMsgLine(lines[result].msgId, lines[result].colour, kind);
}

void AskInWindow(const char* packet, int windowId, int message) {
    const std::string name = FieldText(packet + 6, 24);
    if (UIWindow* box = windowMgr.MakeWindow(windowId))
        box->SendMsg(nullptr, message, static_cast<std::intptr_t>(U32At(packet, 2)),
                     reinterpret_cast<std::intptr_t>(name.c_str()), 0);
}

void NoticeLine(const std::string& text) {
    if (text.empty()) return;
    ChatLine(("[ " + text + " ]").c_str(), 0x80ffff, 0);
}

}  // namespace

void CGameMode::OnGuildCreateResult(const char* packet) {
    static const ResultLine lines[] = {{374, kCyan}, {375, kYellow}, {376, kYellow}, {405, kYellow}};
    ResultChatLine(lines, U8At(packet, 2));
}

void CGameMode::OnGuildJoinResult(const char* packet) {
    static const ResultLine lines[] = {{378, kRed}, {379, kRed}, {380, kCyan}, {381, kRed}};
    ShowChatWindow();
    ResultChatLine(lines, U8At(packet, 2));
}

// [2] guild id  [6] guild name (24)
void CGameMode::OnGuildInvitation(const char* packet) { AskInWindow(packet, WID_YESNO70, kInvitationMsg); }

// [2] id of the asking side  [6] guild name (24)
void CGameMode::OnGuildAllianceRequest(const char* packet) { AskInWindow(packet, WID_YESNO72, kAllianceMsg); }

void CGameMode::OnGuildAllianceResult(const char* packet) {
    static const ResultLine lines[] = {{394, kYellow}, {395, kYellow}, {396, kCyan},
                                       {397, kYellow}, {398, kYellow}, {1717, kYellow}};
    ResultChatLine(lines, U8At(packet, 2));
}

void CGameMode::OnGuildOppositionResult(const char* packet) {
    static const ResultLine lines[] = {{495, kCyan}, {496, kRed}, {497, kRed}, {1718, kRed}};
    ResultChatLine(lines, U8At(packet, 2));
}

// [2] subject (60)  [62] notice (120); each ends at its field's last byte at the latest
void CGameMode::OnGuildNotice(const char* packet) {
    g_guildInfo.m_noticeSubject = FieldText(packet + 2, 59);
    g_guildInfo.m_noticeBody = FieldText(packet + 62, 119);
    if (g_session.m_isLoginOut != 1) return;
    NoticeLine(g_guildInfo.m_noticeSubject);
    NoticeLine(g_guildInfo.m_noticeBody);
}

// [4] the line, to the packet's end
void CGameMode::OnGuildChat(const char* packet) {
    if (g_session.m_isHideTalkMsg2) return;
    const std::string line = FieldText(packet + 4, StatedLength(packet, 4) - 4);
    ChatLine(line.c_str(), 0xb4ffb4, kKindGuild);
    if (m_isChatLogOn) WriteChatLog(line.c_str());
}

// [2] result: 1 taken, 2 the guild's money too low, 3 above its maximum, 4 not enough money
void CGameMode::OnGuildZellResult(const char* packet) {
    switch (U8At(packet, 2)) {
    case 1:
        g_guildInfo.m_money = static_cast<std::int32_t>(static_cast<std::int64_t>(g_guildInfo.m_money) +
                                                       g_session.m_pendingGuildZell);
        g_session.m_pendingGuildZell = 0;
        if (UIWindow* page = windowMgr.GetWindow(WID_GUILDINFO)) page->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
        return;
    case 2: ChatMsgLine(685, 0x2323fa); return;
    case 3: ChatMsgLine(686, 0x2323fa); return;
    case 4: ChatMsgLine(694, 0x2323fa); return;
    default: return;
    }
}
