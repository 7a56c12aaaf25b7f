// Pop-up menu commands and the party, guild, mail, pet and companion
// requests that windows send: most end in one packet after a check of the
// user's rights or the text.
#include <cstring>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/text/LanguageSupport.h"
#include "app/text/MsgFormat.h"
#include "game/GameMode.h"
#include "game/GameModeShared.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "net/PacketLengthTable.h"
#include "session/GuildInfo.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "ui/UIWindow.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"

namespace {

// Turns what windows and the pop-up menu ask for into packets, window changes and session updates.
// HandlePopupMsg takes a mode message, checks rights or text, fills one zeroed buffer and sends
// it, or hands over to the guild position, mail or companion senders. A menu click arrives there
// too and goes on to RunPopupCommand, which maps the clicked row to a command number and usually
// posts a further mode message. The menu's target, name and command list are kept in members
// between opening the menu and the click, so they have to be set before a row is run. The party
// name is likewise stored by one message and sent by a later one.
constexpr int kYes = 125;
constexpr int kYesNoBox = 2;
constexpr std::size_t kNameField = 24;
constexpr int kPositionPacketLimit = 2048;
constexpr std::uint32_t kRefusalColour = 0x6e96ff;
constexpr std::uint32_t kNoticeColour = 0xffff00;
constexpr std::uint32_t kGuildNameColour = 0x0000ff;
constexpr std::uint32_t kRecallColour = 0x6efa9b;
constexpr int kTextPetAsk = 601, kTextNameTooLong = 531, kTextGuildHash = 1124, kTextNotOwnGuild = 366,
              kTextPartyBlocked = 1387;
constexpr char kFullWidthSpace[] = "\xa1\xa1";

// The chat-ban number box: answers with the mode message, under the caption's message text.
void OpenChatBanNumberBox(int answer, int caption) { windowMgr.MakeNumberBox(answer, GetMsgString(caption), 1); }

// Message arguments carry string pointers as integers. A null one becomes the empty string here,
// so callers can build a std::string or call strlen on the result.
const char* Text(std::intptr_t value) {
    const char* text = reinterpret_cast<const char*>(value);
    return text ? text : "";
}

// The text cut into a field of n bytes whose last byte stays 0; with a
// charset the prefix comes first.
void PutField(std::uint8_t* at, std::size_t n, const std::string& text, bool withCharset) {
    // The copy stops at n - 1 bytes, prefix included, so a field of 40 takes 39 bytes of text.
    // Bytes between the text and the last one are not written, which is why the buffer must be
    // zeroed beforehand.
    const std::string value = (withCharset ? std::string(ChatCharsetPrefix()) : std::string()) + text;
    std::memcpy(at, value.data(), value.size() < n - 1 ? value.size() : n - 1);
    at[n - 1] = 0;
}

// A name in a field of 24 bytes, zero-padded; a 24-byte name fills it.
void PutName(std::uint8_t* at, const std::string& name) {
    // Does not pad by itself: the zeros after a short name are those already in the caller's
    // buffer. A name longer than 24 bytes is cut.
    std::memcpy(at, name.data(), name.size() < kNameField ? name.size() : kNameField);
}

// Writes the id and sends as many bytes as the length table gives for it, so the caller's buffer
// must be at least that long and its other fields already filled.
void SendFixed(std::uint8_t* packet, std::uint16_t id) {
    PutLe(packet, 2, id);
    CGameMode::SendPacket(packet, GetPacketSize(id));
}

// Compares whole bytes at both ends. The length test comes first because text.size() - n would
// wrap round for a text shorter than the part.
bool StartsOrEnds(const std::string& text, const char* part) {
    const std::size_t n = std::strlen(part);
    return text.size() >= n && (text.compare(0, n, part) == 0 || text.compare(text.size() - n, n, part) == 0);
}

// A window that was open is closed and nothing more happens; a new one is made only when there was
// none to delete.
void ToggleWindow(int id) {
    if (!windowMgr.DeleteWindow(id)) windowMgr.MakeWindow(id);
}

}  // namespace

// Returns true for each message it knows, even when a check refuses the request and nothing is
// sent, and false for the others. The result is set to 0 in either case.
bool CGameMode::HandlePopupMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                               std::intptr_t* result) {
    *result = 0;
    // The 32-bit copies serve ids and numbers. Arguments that carry pointers must be read from a,
    // b and c at full width.
    const std::int32_t ia = static_cast<std::int32_t>(a), ib = static_cast<std::int32_t>(b);
    // Zeroed for each call, which the field writers rely on for padding. Every case that sends
    // from it returns afterwards, so no bytes carry over from one packet to another.
    std::uint8_t packet[kPositionPacketLimit] = {};
    const std::uint32_t own = g_session.m_accountId;
    const std::int32_t ownChar = g_session.m_charId;
    switch (message) {
    case MM_POPUP_MENU_CMD: RunPopupCommand(ia); return true;
    case MM_ID_58: {
        const std::string name = Text(a);
        // Someone already in a party gets no window and no message; the request still counts as
        // handled.
        if (g_session.GetPartyMemberCount() > 0) return true;
        // 23 bytes is the longest name accepted, which leaves a zero in the 24-byte field when
        // MM_REQ_PKT_01E8 later sends the stored name.
        if (name.size() >= kNameField) {
            windowMgr.ErrorMsg(GetMsgString(kTextNameTooLong), 0, 1, 0, 0, "message");
            return true;
        }
        windowMgr.DeleteWindow(WID_PARTYSETTING);
        windowMgr.MakeWindow(WID_PARTYSETTING);
        g_session.m_partyName = name;
        return true;
    }
    // [2..5] a  [6] 1 when b is non-zero
    case MM_REQ_PKT_02C7:
        // A zero b also forgets the stored party name, while any other value opens the group
        // window. The answer is sent either way.
        if (b == 0) g_session.m_partyName.clear();
        else windowMgr.MakeWindow(WID_MESSENGERGROUP);
        PutLe(packet + 2, 4, static_cast<std::uint32_t>(ia));
        packet[6] = b ? 1 : 0;
        SendFixed(packet, 0x02c7);
        return true;
    // [2..5] the member's id  [6..29] name
    case MM_REQ_PKT_0103:
        // The server is asked only when the user leads the party. The packet carries both the id
        // looked up from the name and the name itself.
        if (!g_session.m_isPartyLeader) return true;
        PutLe(packet + 2, 4, static_cast<std::uint32_t>(g_session.GetPartyMemberIdByName(Text(a))));
        PutName(packet + 6, Text(a));
        SendFixed(packet, 0x0103);
        return true;
    case MM_ID_101:
        // Sets up a menu for a name without an actor: row 0 is command 11 (whisper) and row 1 is
        // command 21 (add friend). Both read m_menuName, and m_menuTarget is left as it was.
        m_menuName = Text(a);
        m_menuCommands = {11, 21};
        return true;
    case MM_REQ_PKT_0155:
    case MM_REQ_GUILD_POSITIONS: SendGuildPositionChanges(); return true;
    case MM_REQ_MAKE_GUILD: {
        const std::string name = Text(a);
        // The checks run in order and the first that matches gives its message, so one bad name
        // shows one refusal. The two-byte space is looked for at the start and the end, not in the
        // middle.
        if (StartsOrEnds(name, kFullWidthSpace)) {
            ShowChatLine("Can NOT use space in Guild Name !!", kRefusalColour);
        } else if (g_serviceType == 12 && name.find('#') != std::string::npos) {
            windowMgr.ErrorMsg(GetMsgString(kTextGuildHash), 0, 1, 0, 0, "message");
        } else if (name.size() >= kNameField) {
            windowMgr.ErrorMsg(GetMsgString(kTextNameTooLong), 0, 1, 0, 0, "message");
        } else {
            // [2..5] own character id  [6..29] name, zero at 29
            PutLe(packet + 2, 4, static_cast<std::uint32_t>(ownChar));
            PutField(packet + 6, 24, name, false);
            SendFixed(packet, 0x0165);
        }
        return true;
    }
    // [2..41] guild name, zero at 41
    case MM_REQ_PKT_015D:
        if (!g_guildInfo.m_isMaster) return true;
        // The typed name must equal the stored guild name byte for byte before the request goes
        // out, so a differing letter case is refused as well.
        if (g_guildInfo.m_guildName != Text(a)) {
            ShowChatLine(GetMsgString(kTextNotOwnGuild), kGuildNameColour, 4);
            return true;
        }
        PutField(packet + 2, 40, Text(a), false);
        SendFixed(packet, 0x015d);
        return true;
    // [2..5] guild id
    case MM_REQ_GUILD_0151:
        if (ia == 0) return true;
        // The id leaves the list that MM_ID_126 adds to before the request is sent, so it no
        // longer counts as waiting.
        m_emblemRequests.remove(ia);
        PutLe(packet + 2, 4, static_cast<std::uint32_t>(ia));
        SendFixed(packet, 0x0151);
        return true;
    // [2..5] guild id  [6..9] account id  [10..13] character id  [14..53] reason
    case MM_REQ_GUILD_0159:
        PutLe(packet + 2, 4, static_cast<std::uint32_t>(g_guildInfo.m_guildId));
        PutLe(packet + 6, 4, own);
        PutLe(packet + 10, 4, static_cast<std::uint32_t>(ownChar));
        PutField(packet + 14, 40, Text(a), true);
        SendFixed(packet, 0x0159);
        return true;
    // [2..13] the member record's guild id, account id, character id  [14..53] reason
    case MM_REQ_PKT_015B: {
        const auto* record = reinterpret_cast<const std::int32_t*>(a);
        // The pointer must lead to three consecutive 32-bit values, as the loop below copies 12
        // bytes from it. Being guild master or holding the expel right is enough; one of the two
        // must be true.
        if (!record || !(g_guildInfo.m_isMaster || g_guildInfo.m_canExpel)) return true;
        for (int i = 0; i < 3; ++i) PutLe(packet + 2 + 4 * i, 4, static_cast<std::uint32_t>(record[i]));
        PutField(packet + 14, 40, Text(b), true);
        SendFixed(packet, 0x015b);
        return true;
    }
    // [2..5] a  [6..9] b
    case MM_REQ_PKT_016B:
        PutLe(packet + 2, 4, static_cast<std::uint32_t>(ia));
        PutLe(packet + 6, 4, static_cast<std::uint32_t>(ib));
        SendFixed(packet, 0x016b);
        return true;
    // [2..5] target  [6..9] own account id  [10..13] own character id
    case MM_REQ_PKT_0168:
    case MM_REQ_PKT_0170:
        // Both requests share one layout and differ only in the id, so a change to these fields
        // affects the two of them.
        PutLe(packet + 2, 4, static_cast<std::uint32_t>(ia));
        PutLe(packet + 6, 4, own);
        PutLe(packet + 10, 4, static_cast<std::uint32_t>(ownChar));
        SendFixed(packet, message == MM_REQ_PKT_0168 ? 0x0168 : 0x0170);
        return true;
    // [2..5] guild id  [6..65] subject  [66..185] notice
    case MM_REQ_GUILD_NOTICE:
        PutLe(packet + 2, 4, static_cast<std::uint32_t>(ia));
        PutField(packet + 6, 60, Text(b), true);
        PutField(packet + 66, 120, Text(c), true);
        SendFixed(packet, 0x016e);
        return true;
    case MM_ID_126: m_emblemRequests.push_back(ia); return true;
    case MM_ID_140:
        // Which text is used depends on b: 486 for zero, 485 for anything else. The name from a
        // fills its placeholder.
        if (g_session.m_isLoginOut == 1)
            ShowChatLine(FormatArgs(GetMsgString(b == 0 ? 486 : 485), {Text(a)}, FillRule::kByKind).c_str(), kNoticeColour, 4);
        return true;
    // [2..5] emotion
    case MM_REQ_PKT_01A9:
        if (ia == -1) return true;
        // Emotions numbered 50000 and up need an intimacy of at least 900 or the privilege. The
        // division drops the remainder: 899 / 10 is 89 and is refused, 900 / 10 is 90 and passes.
        if (ia >= 50000 && g_session.m_petIntimacy / 10 < 90 && !g_session.IsPrivileged(3)) return true;
        PutLe(packet + 2, 4, static_cast<std::uint32_t>(ia));
        SendFixed(packet, 0x01a9);
        return true;
    case MM_SHOW_CHATBAN_RESULT:
        // This is the answer of the number box that menu command 23 opens, with the entered number
        // in a. The target is read from m_menuTarget now, not when the box was opened, so it must
        // not change in between. The 0 and the 1 in the next case tell the two requests apart, and
        // the local ban record is deleted here and added there.
        SendMsg(MM_REQ_PKT_0149, m_menuTarget, 0, a);
        g_session.DeleteChatBanRecord(static_cast<int>(m_menuTarget), static_cast<std::uint32_t>(ia));
        return true;
    case MM_UPDATE_CHATBAN_LOG:
        SendMsg(MM_REQ_PKT_0149, m_menuTarget, 1, a);
        g_session.AddChatBanRecord(static_cast<int>(m_menuTarget), ia);
        return true;
    // [2..25] the stored party name  [26] b  [27] c
    case MM_REQ_PKT_01E8:
        // The name comes from the session, where MM_ID_58 put it, so that message has to come
        // first. The arguments b and c are cut to one byte each.
        PutName(packet + 2, g_session.m_partyName);
        packet[26] = static_cast<std::uint8_t>(b);
        packet[27] = static_cast<std::uint8_t>(c);
        SendFixed(packet, 0x01e8);
        return true;
    // [2..25] name
    case MM_REQ_PKT_0213:
        PutName(packet + 2, Text(a));
        SendFixed(packet, 0x0213);
        ShowChatLine(FormatToString("[ %s ]", Text(a)).c_str(), kRecallColour);
        return true;
    case MM_ID_190: SendCompanionStandBy(false); return true;
    case MM_REQ_SEND_MAIL: SendMail(Text(a), Text(b), Text(c)); return true;
    default: return false;
    }
}

// [2..3] length  [4..27] recipient  [28..67] title  [68..] body with its zero
void CGameMode::SendMail(const char* recipient, const char* title, const char* body) {
    std::uint8_t packet[kPositionPacketLimit] = {0x48, 0x02};
    std::size_t length = std::strlen(body);
    // The 69 bytes held back are the 68 before the body and its closing zero. The longest body is
    // therefore 1979 bytes, which makes a packet of exactly 2048.
    if (length > sizeof packet - 69) length = sizeof packet - 69;
    PutName(packet + 4, recipient);
    PutField(packet + 28, 40, title, false);
    std::memcpy(packet + 68, body, length);
    // The closing zero is counted but not written, since the zeroed buffer already holds it. A
    // body of 5 bytes gives 68 + 5 + 1 = 74.
    const int total = static_cast<int>(68 + length + 1);
    PutLe(packet + 2, 2, static_cast<std::uint64_t>(total));
    SendPacket(packet, total);
}

// The guild master's changed member positions (0x0155, 12 bytes an entry)
// and changed position records (0x0161, 40 bytes an entry); each list is
// emptied once sent, and nothing goes when a packet would pass 2048 bytes.
void CGameMode::SendGuildPositionChanges() {
    if (!g_guildInfo.m_isMaster) return;
    std::uint8_t packet[kPositionPacketLimit] = {};
    auto& members = g_guildInfo.m_pendingMemberPositions;
    const std::size_t memberLength = 4 + 12 * members.size();
    // Up to 170 entries fit: 4 + 12 * 170 = 2044. A longer list is neither sent nor emptied, and
    // the position records below are still tried.
    if (!members.empty() && memberLength <= sizeof packet) {
        std::uint8_t* at = packet + 4;
        for (const auto& entry : members) {
            const GuildPositionChange& change = entry.second;
            PutLe(at, 4, static_cast<std::uint32_t>(change.m_accountId));
            PutLe(at + 4, 4, static_cast<std::uint32_t>(change.m_charId));
            PutLe(at + 8, 4, static_cast<std::uint32_t>(change.m_positionId));
            at += 12;
        }
        PutLe(packet, 2, 0x0155);
        PutLe(packet + 2, 2, memberLength);
        SendPacket(packet, static_cast<int>(memberLength));
        members.clear();
    }
    auto& positions = g_guildInfo.m_pendingPositionEdits;
    const std::size_t positionLength = 4 + 40 * positions.size();
    // The limit here is 51 records, as 4 + 40 * 51 = 2044. A list above it stays as it is.
    if (positions.empty() || positionLength > sizeof packet) return;
    // The buffer may still hold the member packet. PutField leaves the bytes after a short name
    // alone, so without this clearing old ids would go out inside the name fields.
    std::memset(packet, 0, sizeof packet);
    std::uint8_t* at = packet + 4;
    for (const auto& entry : positions) {
        const GuildPositionInfo& p = entry.second;
        PutLe(at, 4, static_cast<std::uint32_t>(p.m_positionId));
        // Two rights share one number: bit 0 for inviting and bit 4 for expelling, so a position
        // with both sends 0x11.
        PutLe(at + 4, 4, (p.m_canInvite ? 1u : 0u) | (p.m_canExpel ? 0x10u : 0u));
        PutLe(at + 8, 4, static_cast<std::uint32_t>(p.m_values[0]));
        PutLe(at + 12, 4, static_cast<std::uint32_t>(p.m_values[1]));
        PutField(at + 16, 24, p.m_name, false);
        at += 40;
    }
    PutLe(packet, 2, 0x0161);
    PutLe(packet + 2, 2, positionLength);
    SendPacket(packet, static_cast<int>(positionLength));
    positions.clear();
}

// The stop command {9, 0, 0, 0, 0, 0} to the companion's AI host.
void CGameMode::SendCompanionStandBy(bool mercenary) {
    if (!m_world) return;
    CGameActor* actor =
        m_world->FindActor(static_cast<std::uint32_t>(mercenary ? g_session.m_merId : g_session.m_homunId));
    // The command needs an actor found in the world that has an AI host of the wanted kind;
    // otherwise nothing happens. The flag picks the id, the host and the last argument of SetAiMsg
    // together, and these three must agree.
    if (!actor || !(mercenary ? actor->m_merAiHost : actor->m_homunAiHost)) return;
    static const std::int32_t kStandBy[6] = {9, 0, 0, 0, 0, 0};
    actor->SetAiMsg(kStandBy, mercenary ? 1 : 0);
}

// The argument is the clicked row, not a command number. With the list {11, 21}, row 1 runs
// command 21 and row 2 does nothing. The menu closes first, even when the click is then ignored
// because the item store is open or the row is out of range.
void CGameMode::RunPopupCommand(int line) {
    windowMgr.DeleteWindow(WID_POPUPMENU);
    if (windowMgr.GetWindow(WID_ITEMSTORE)) return;
    if (line < 0 || static_cast<std::size_t>(line) >= m_menuCommands.size()) return;
    const std::uint32_t target = m_menuTarget;
    // This copy keeps the text alive for the whole function, since the messages below pass its
    // c_str() as a plain number.
    const std::string name = GetActorName(target);
    std::uint8_t packet[8] = {};
    const bool admin = IsAdminAccount(g_session.m_accountId);
    switch (static_cast<int>(m_menuCommands[static_cast<std::size_t>(line)])) {
    case 4:
        // The exchange is held back only when the player exists and its m_option is 2. With no
        // world or player the request still goes out.
        if (!(m_world && m_world->m_player && m_world->m_player->m_option == 2)) SendMsg(MM_REQ_EXCHANGE, target, 0, 0);
        break;
    case 5: SendMsg(MM_REQ_PKT_02C4, reinterpret_cast<std::intptr_t>(name.c_str()), 0, 0); break;
    case 10: windowMgr.RequestAddFriend(name.c_str()); break;
    case 11: windowMgr.NotifyWhisperWindow(m_menuName.c_str()); break;
    case 12:
    case 13: {
        std::string args[3] = {name};
        // Blocking and unblocking run the chat command first and then change the session's two
        // lists, by name and by id. The lists have to change together, or a person would stay
        // blocked under one of them.
        const bool block = m_menuCommands[static_cast<std::size_t>(line)] == 12;
        ExecuteChatCommand(block ? 18 : 19, args);
        if (block) {
            g_session.AddIgnoreName(name.c_str());
            g_session.AddIgnoreId(static_cast<int>(target));
        } else {
            g_session.RemoveIgnoreName(name.c_str());
            g_session.RemoveIgnoreId(static_cast<int>(target));
        }
        break;
    }
    case 20: {
        // Being a friend takes precedence over being a guild member, so someone who is both gets
        // text 102. A stranger gets a null note.
        const char* note = windowMgr.IsFriend(name.c_str())       ? GetMsgString(102)
                           : g_session.IsGuildMemberName(name.c_str()) ? "GuildMember"
                                                                       : nullptr;
        windowMgr.SendMsg(14, reinterpret_cast<std::intptr_t>(name.c_str()), reinterpret_cast<std::intptr_t>(note), 0);
        break;
    }
    case 21: windowMgr.RequestAddFriend(m_menuName.c_str()); break;
    case 22: SendMsg(MM_REQ_PKT_0168, target, 0, 0); break;
    case 23:
        if (IsYellowAccount(g_session.m_accountId)) OpenChatBanNumberBox(MM_SHOW_CHATBAN_RESULT, 389);
        break;
    case 24:
        if (IsAdminAccount(g_session.m_accountId)) OpenChatBanNumberBox(MM_UPDATE_CHATBAN_LOG, 390);
        break;
    case 25: SendMsg(MM_REQ_PKT_0170, target, 0, 0); break;
    case 26: SendMsg(MM_REQ_PKT_0180, target, 0, 0); break;
    case 28: SendMsg(MM_REQ_PKT_00CC, target, 0, 0); break;
    case 29:
        // The box returns the chosen button, and anything but yes leaves the pet as it is.
        if (windowMgr.ErrorMsg(GetMsgString(kTextPetAsk), kYesNoBox, 1, 0, 0, "message") == kYes)
            SendMsg(MM_REQ_PKT_01A1, 1, 0, 0);
        break;
    case 30: SendMsg(MM_REQ_PKT_01A1, 2, 0, 0); break;
    case 31: {
        SendMsg(MM_REQ_PKT_01A1, 3, 0, 0);
        ItemInfo egg = g_session.GetInventoryItem(g_session.m_petEggIndex);
        // The item is changed only if the lookup really returned the egg's slot. This has to come
        // before the reset to -1 below, because m_petEggIndex is what finds the egg.
        if (egg.m_itemIndex == g_session.m_petEggIndex) {
            egg.m_isDamaged = 0;
            g_session.UpdateInventoryItem(egg);
        }
        g_session.m_petEggIndex = -1;
        g_session.m_petActorId = -1;
        windowMgr.RefreshItemWindows();
        windowMgr.DeleteWindow(WID_PETINFO);
        break;
    }
    case 32: SendMsg(MM_REQ_PKT_01A1, 4, 0, 0); break;
    case 33:
        SendMsg(MM_REQ_PKT_01A1, 0, 0, 0);
        ToggleWindow(WID_PETINFO);
        break;
    case 35:
        if (UIWindow* window = windowMgr.MakeWindow(WID_CHATBANLOG)) window->SendMsg(nullptr, 34, target, 0, 0);
        break;
    case 36: SendMsg(MM_REQ_PKT_01F9, target, 0, 0); break;
    case 37:
        SendMsg(MM_REQ_PKT_022D, 0, 0, 0);
        ToggleWindow(WID_HOMUNINFO);
        break;
    case 38:
        if (windowMgr.ErrorMsg(GetMsgString(kTextPetAsk), kYesNoBox, 1, 0, 0, "message") == kYes)
            SendMsg(MM_REQ_PKT_022D, 1, 0, 0);
        break;
    case 39: SendCompanionStandBy(false); break;
    case 40:
        SendMsg(MM_REQ_PKT_029F, 1, 0, 0);
        ToggleWindow(WID_MERCENARYINFO);
        break;
    case 41: SendCompanionStandBy(true); break;
    // [0..1] id  [2..5] target
    case 42:
    case 44:
        // The two commands share the code below, but 44 needs an admin account while 42 is sent
        // for anyone.
        if (m_menuCommands[static_cast<std::size_t>(line)] == 44 && !admin) break;
        PutLe(packet + 2, 4, target);
        SendFixed(packet, m_menuCommands[static_cast<std::size_t>(line)] == 42 ? 0x02d6 : 0x07f5);
        break;
    default: break;
    }
}
