// Texts from the server: coloured notices (also in the notice balloon),
// message texts by number with or without arguments, experience notices,
// item-obtain announcements, boss notices, the party-invitation switch and
// the PC-room premium notice. A message text is filled only through
// FillFormat, and only when its conversions are the ones the packet fills.
#include <algorithm>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/config/ServiceType.h"
#include "app/text/LanguageSupport.h"
#include "game/GameMode.h"
#include "platform/time/Clock.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "ui/controls/UIBalloonText.h"
#include "zone/handlers/HandlerSupport.h"
#include "app/text/MsgFormat.h"
#include "zone/handlers/ZoneText.h"

using namespace zone;

namespace {

constexpr std::size_t kNoticeHeader = 16, kMsgArgsHeader = 6, kMsgTextMax = 259;
constexpr std::uint32_t kWhite = 0xffffff, kYellowText = 0xffff, kAnnounceColour = 0x62b0ff;
constexpr int kKindNotice2 = 20, kKindExp = 17;

bool SystemLeadByte(std::uint8_t byte) { return IsLeadByte(0, byte); }

// 0x00RRGGBB as 0x00BBGGRR.
std::uint32_t SwapRedBlue(std::uint32_t c) { return ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff); }

std::string TextField(const char* at, std::size_t n, std::size_t limit) {
    n = std::min(n, limit);
    std::size_t used = 0;
    while (used < n && at[used]) ++used;
    return std::string(at, used);
}
// The text of a variable packet from its header to its stated end.
std::string TailText(const char* packet, std::size_t header) {
    return TextField(packet + header, StatedLength(packet, header) - header, kBroadcastTextMax);
}

// The two chat panes, chat kind 0.
void BothPanes(const std::string& text, std::uint32_t colour, int kind = 0) {
    ChatLine(text.c_str(), colour, kind);
    SecondPaneLine(text.c_str(), colour, kind);
}

// The text cut to at most n bytes, never inside a double-byte character.
std::string CutText(std::string text, std::size_t n) {
    if (text.size() <= n) return text;
    std::size_t at = 0;
    while (at < n) {
        const std::size_t step = SystemLeadByte(static_cast<std::uint8_t>(text[at])) ? 2 : 1;
        if (at + step > n) break;
        at += step;
    }
    text.resize(at);
    return text;
}

std::string IdentifiedName(int itemId) {
    ItemInfo item;
    item.SetItemId(itemId);
    item.m_isIdentified = 1;
    return item.GetDisplayName();
}

}  // namespace

void CGameMode::OnColorNoticePacket(const char* packet) {
    const std::string text = TailText(packet, kNoticeHeader);
    OnColorNotice(text.c_str(), I16At(packet, 10), U32At(packet, 4));
}

namespace {

// The part before a "#" (when honoured), then the text from a ":" on.
std::string WithoutTag(const std::string& all, bool fromStart) {
    const std::size_t hash = all.find('#');
    if (hash == std::string::npos || (fromStart && hash == 0)) return all;
    std::string text = all.substr(0, hash);
    const std::size_t colon = fromStart ? all.find(':') : all.find(':', hash);
    if (colon != std::string::npos && (!fromStart || colon > 0)) text += all.substr(colon);
    return text;
}

void Notice(CGameMode& mode, const std::string& text, int fontSize, std::uint32_t wireColour, int kind) {
    const std::uint32_t colour = SwapRedBlue(wireColour);
    if (!mode.LiveBroadcastBalloon()) mode.ShowBroadcastBalloon("", colour);
    // A size from the wire beyond any font the balloon can draw is the plain size.
    if (fontSize < 1 || fontSize > 100) fontSize = 12;
    if (mode.m_broadcastBalloon) mode.m_broadcastBalloon->SetFontSize(fontSize);
    mode.ShowBroadcastBalloon(text.c_str(), colour);
    ShowChatWindow();
    BothPanes(text, colour, kind);
}

}  // namespace

void CGameMode::OnColorNotice(const char* text, int fontSize, std::uint32_t colour) {
    Notice(*this, WithoutTag(text ? text : "", false), fontSize, colour, 0);
}

void CGameMode::OnColorNotice2(const char* packet) {
    Notice(*this, WithoutTag(TailText(packet, kNoticeHeader), true), I16At(packet, 10), U32At(packet, 4), kKindNotice2);
}

// [4] chat kind  [5..8] colour (0x00BBGGRR)  [9..] text
void CGameMode::OnColorMessage(const char* packet) {
    const std::string text = TailText(packet, 9);
    if (!text.empty()) ChatLine(text.c_str(), U32At(packet, 5), U8At(packet, 4));
}

// [2..3] message-text id
void CGameMode::OnMsgText(const char* packet) {
    const int id = U16At(packet, 2);
    ShowChatWindow();
    BothPanes(GetMsgString(id), id == 1221 || id == 1222 ? 0xff : kWhite);
}

// [2..3] message-text id  [4..7] value: filled only into a text whose one
// conversion is an integer; any other text is shown as it stands.
void CGameMode::OnMsgTextValue(const char* packet) {
    const char* format = GetMsgString(U16At(packet, 2));
    const Conversions c = CountConversions(format, SystemLeadByte);
    const std::string text = c.integers == 1 && c.Total() == 1 ? FillFormat(format, {I32At(packet, 4)}, SystemLeadByte)
                                                               : std::string(format);
    if (!text.empty()) ChatLine(text.c_str(), kYellowText, 0);
}

// [2..3] length  [4..5] message-text id  [6..] NUL-separated argument texts:
// filled only into a text of at most three conversions, all "%s"; the
// arguments end at the packet's end (missing ones are empty).
void CGameMode::OnMsgTextArgs(const char* packet) {
    const char* format = GetMsgString(U16At(packet, 4));
    const Conversions c = CountConversions(format, SystemLeadByte);
    if (c.texts != c.Total() || c.texts > 3) return;
    const std::size_t end = StatedLength(packet, kMsgArgsHeader);
    std::string args[3];
    std::size_t at = kMsgArgsHeader;
    for (int i = 0; i < c.texts && at < end; ++i) {
        args[i] = TextField(packet + at, end - at, end - at);
        at += args[i].size() + 1;
    }
    const std::string text = CutText(FillFormat(format, {args[0], args[1], args[2]}, SystemLeadByte), kMsgTextMax);
    ChatLine(text.c_str(), kWhite, 0);
}

// [2..5] account id  [6..9] amount  [10..11] kind (1 base, 2 job)  [12..13] colour switch
void CGameMode::OnExpNotice(const char* packet) {
    if (static_cast<std::int32_t>(U32At(packet, 2)) != g_session.m_userActorId) return;
    const std::int32_t amount = I32At(packet, 6);
    std::string text;
    switch (I16At(packet, 10)) {
    case 1: text = FillFormat(GetMsgString(1613), {amount}); break;
    case 2: text = FillFormat(GetMsgString(1614), {amount}); break;
    default: break;
    }
    text += GetMsgString(amount < 0 ? 1616 : 1615);
    ChatLine(text.c_str(), I16At(packet, 12) == 1 ? 0xbe58be : kYellowText, kKindExp);
}

// [2..3] length  [4] source kind (0 a box, 1 a monster)  [5..6] item id  [7] name length L
// [8..] name; kind 0: [8+L] a byte, [9+L..10+L] the box's item id; kind 1: [8+L] length M, the monster's name.
// A name that runs past the packet's end drops the announcement.
void CGameMode::OnItemObtainAnnounce(const char* packet) {
    const std::size_t end = StatedLength(packet, 8);
    const std::size_t nameLength = U8At(packet, 7);
    if (8 + nameLength > end) return;
    const std::string name = TextField(packet + 8, nameLength, nameLength);
    const std::size_t sourceAt = 8 + nameLength;
    std::string source;
    switch (U8At(packet, 4)) {
    case 0:
        if (sourceAt + 3 > end) return;
        source = IdentifiedName(U16At(packet, sourceAt + 1));
        break;
    case 1: {
        if (sourceAt + 1 > end) return;
        const std::size_t monsterLength = U8At(packet, sourceAt);
        if (sourceAt + 1 + monsterLength > end) return;
        source = TextField(packet + sourceAt + 1, monsterLength, monsterLength);
        break;
    }
    default: break;
    }
    const std::string text = FillFormat(GetMsgString(1628), {name, source, IdentifiedName(U16At(packet, 5))});
    ChatLine(text.c_str(), kYellowText, 0);
    ShowBroadcastBalloon(text.c_str(), kAnnounceColour);
}

// [2] kind  [3..6] x  [7..10] y  [11..12] hours  [13..14] minutes  [19..69] boss name
void CGameMode::OnBossInfo(const char* packet) {
    const std::string name = TextField(packet + 19, 51, 51);
    m_bossMarkX = m_bossMarkY = -1;
    const int hours = U16At(packet, 11), minutes = U16At(packet, 13);
    std::string text;
    switch (U8At(packet, 2)) {
    case 0: text = GetMsgString(1223); break;
    case 3:
        text = hours == 0 && minutes == 1 ? FillFormat(GetMsgString(1261), {name})
                                          : FillFormat(GetMsgString(1224), {name, hours, minutes});
        break;
    case 2: text = FillFormat(GetMsgString(1225), {name}); [[fallthrough]];
    case 1:
        m_bossMarkX = I32At(packet, 3);
        m_bossMarkY = I32At(packet, 7);
        break;
    default: return;
    }
    if (text.empty()) return;
    ShowChatWindow();
    BothPanes(text, kWhite);
}

// [2] flag (non-zero: invitations refused)
void CGameMode::OnPartyInviteSwitch(const char* packet) {
    g_session.m_isRefusePartyInvites = U8At(packet, 2);
    ChatMsgLine(g_session.m_isRefusePartyInvites ? 1325 : 1326, 0x64ffff);
}

// [2..5] experience bonus  [6..9] death penalty reduction  [10..13] drop bonus (percent)
void CGameMode::OnPcRoomPremiumNotice(const char* packet) {
    m_broadcastTime = NowMs();
    if (!LiveBroadcastBalloon()) ShowBroadcastBalloon("", kAnnounceColour);
    const std::int32_t first = I32At(packet, 2);
    std::string text = FillFormat(GetMsgString(1271), {first, I32At(packet, 6), I32At(packet, 10)});
    if (g_serviceType == kServiceVietnam && first == -50) text = GetMsgString(1124);
    else if (g_serviceType == kServiceVietnam && first == -100) text = GetMsgString(1125);
    else if (g_serviceType == kServiceBrazil) text = GetMsgString(1125);
    if (text.empty()) return;
    ShowBroadcastBalloon(text.c_str(), kAnnounceColour);
    if (g_serviceType == kServiceKorea) ChatLine(text.c_str(), kAnnounceColour, 0);
}
