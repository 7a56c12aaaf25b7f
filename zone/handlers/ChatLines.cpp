// Chat that the server relays: lines of actors in sight, the user's own line,
// party chat, party-seeking advertisements and announcements; the chat
// window's line helpers, the announcement balloon and the chat log.
#include <cstdio>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBalloonText.h"
#include "zone/handlers/HandlerSupport.h"
#include "zone/handlers/ZoneText.h"

using namespace zone;

namespace {

// Takes chat messages from the server, picks colour and kind for each, and passes the text to the
// chat window or an open chat room, to the speaking actor and to the log. The handlers share
// SpeakerStyle for other people's lines and PacketChatText for cutting out the text. The helpers
// in namespace zone wrap the window manager's numbered messages and also serve other handlers.
// Announcements go to a single balloon as well, which is reused while it lives. The table at the
// end ties packet ids to the handlers.
constexpr int kBalloonLineBytes = 72;
constexpr int kBalloonTop = 51;
constexpr std::uint32_t kRoomColour = 0x222222;
enum : int { kKindSpecial = 0, kKindNormal = 1, kKindParty = 3 };

// The text travels as a bare address inside an integer, so the caller's string must stay alive
// until the SendMsg call returns.
std::intptr_t Arg(const char* text) { return reinterpret_cast<std::intptr_t>(text); }

bool IsChatRoomOpen() { return windowMgr.GetWindow(WID_CHATROOM) != nullptr; }
void ChatRoomLine(const char* text, std::uint32_t colour) { windowMgr.SendMsg(5, Arg(text), colour, 0); }
bool IsTalkHidden() { return g_session.m_isHideTalkMsg == 1 || g_session.m_isHideTalkMsg2 == 1; }

// The colour and kind of a line said by another account; false when hidden.
bool SpeakerStyle(std::uint32_t id, bool operatorColours, std::uint32_t plainColour, std::uint32_t* colour,
                  int* kind) {
    // Operator accounts are tested first, so an id that also has a special name colour gets the
    // operator colour and the normal kind.
    if (operatorColours && IsYellowAccount(id)) {
        *colour = g_serviceType == 5 ? 0xffff00 : g_serviceType == 10 ? 0x1d8dff : 0xffff;
        *kind = kKindNormal;
        return true;
    }
    // Zero means that the id has no special colour. Both special cases return before the hiding
    // test, so their lines appear even when talk is hidden.
    if (const int special = GetSpecialNameColor(id)) {
        *colour = static_cast<std::uint32_t>(special);
        *kind = kKindSpecial;
        return true;
    }
    // On false the two outputs are left untouched, and callers must not use them.
    if (IsTalkHidden()) return false;
    *colour = plainColour;
    *kind = kKindNormal;
    return true;
}

// The text of a variable chat packet from its header on.
std::string PacketChatText(const char* packet, std::size_t header) {
    // A stated length of 20 with a header of 8 leaves 12 bytes of text. The subtraction is
    // unsigned, so it relies on StatedLength not returning less than header.
    return ChatText(packet + header, StatedLength(packet, header) - header);
}

}  // namespace

namespace zone {

void ChatLine(const char* text, std::uint32_t colour, int kind, const char* sender) {
    windowMgr.SendMsg(1, Arg(text), colour, kind, Arg(sender));
}
void SecondPaneLine(const char* text, std::uint32_t colour, int kind, const char* sender) {
    windowMgr.SendMsg(19, Arg(text), colour, kind, Arg(sender));
}
void ShowChatWindow() { windowMgr.SendMsg(3, 0, 0, 0); }
void ChatMsgLine(int msgId, std::uint32_t colour, int kind) { ChatLine(GetMsgString(msgId), colour, kind); }


}  // namespace zone

void CGameMode::ShowBroadcastBalloon(const char* text, std::uint32_t colour) {
    // The time is renewed for every announcement, also when the balloon is reused.
    m_broadcastTime = NowMs();
    if (!LiveBroadcastBalloon()) {
        m_broadcastBalloon = new UIBalloonText;
        m_broadcastBalloon->Create(8, 8);
        windowMgr.AddWindowAtBack(m_broadcastBalloon);
    }
    // The qualified name calls the UIStaticText version directly, past any override in
    // UIBalloonText.
    m_broadcastBalloon->UIStaticText::SetText(text, kBalloonLineBytes);
    // The width is read after the text is set. On a screen 1024 wide a balloon of 200 gets 192 -
    // 100 + 320 = 412, which centres it.
    const int x = (windowMgr.GetScreenWidth() - 640) / 2 - m_broadcastBalloon->m_w / 2 + 320;
    m_broadcastBalloon->Move(x, kBalloonTop);
    m_broadcastBalloon->m_textColor = colour;
    m_broadcastBalloon->m_shadowColor = 0;
}

// [2..3] length  [4..7] speaker id  [8..] text
void CGameMode::OnActorChat(const char* packet) {
    const std::uint32_t id = U32At(packet, 4);
    // An ignored speaker leaves no trace: no line, no speech over the actor and no log entry.
    if (g_session.IsIgnoredActor(static_cast<int>(id))) return;
    const std::string text = PacketChatText(packet, 8);
    // An open room takes the line in one fixed colour. Neither the hiding flags nor the speaker's
    // style apply, and the actor does not speak.
    if (IsChatRoomOpen()) {
        ChatRoomLine(text.c_str(), kRoomColour);
    } else {
        std::uint32_t colour = 0;
        int kind = 0;
        if (SpeakerStyle(id, true, 0xffffff, &colour, &kind)) ChatLine(text.c_str(), colour, kind);
        // Hiding affects the chat window only: the actor still speaks and the log is still
        // written. The line also appears when the speaker is not in the world.
        if (CGameActor* speaker = m_world ? m_world->FindActor(id) : nullptr)
            speaker->SendMsg(nullptr, AM_SAY, Arg(text.c_str()), 0, 0);
    }
    WriteChatLog(text.c_str());
}

// [2..3] length  [4..] text
void CGameMode::OnOwnChat(const char* packet) {
    const std::string text = PacketChatText(packet, 4);
    if (IsChatRoomOpen()) {
        ChatRoomLine(text.c_str(), 0x7800);
    } else {
        ChatLine(text.c_str(), 0xff00, kKindNormal);
        if (m_world && m_world->m_player) m_world->m_player->SendMsg(nullptr, AM_SAY, Arg(text.c_str()), 0, 0);
    }
    WriteChatLog(text.c_str());
}

// [2..3] length  [4..7] speaker id  [8..] text
void CGameMode::OnPartyChat(const char* packet) {
    const std::uint32_t id = U32At(packet, 4);
    const std::string text = PacketChatText(packet, 8);
    CGameActor* speaker = FindNoticeActor(id);
    // Party lines go to the chat window even while a chat room is open. Only lines from others
    // call ShowChatWindow first.
    if (id == static_cast<std::uint32_t>(g_session.m_userActorId)) {
        ChatLine(text.c_str(), 0xc8ff, kKindParty);
    } else {
        ShowChatWindow();
        ChatLine(text.c_str(), 0xc8c8ff, kKindParty);
    }
    if (speaker) speaker->SendMsg(nullptr, AM_SAY, Arg(text.c_str()), 0, 0);
    WriteChatLog(text.c_str());
}

// [2..3] length  [4..7] speaker id  [8..31] unread  [32..] text
void CGameMode::OnActorChatLong(const char* packet) {
    const std::uint32_t id = U32At(packet, 4);
    if (g_session.IsIgnoredActor(static_cast<int>(id))) return;
    const std::string text = PacketChatText(packet, 32);
    std::uint32_t colour = 0;
    int kind = 0;
    // Operator colours are switched off here, but special name colours still win over the plain
    // one. There is no chat room branch.
    if (SpeakerStyle(id, false, 0x9b00ff, &colour, &kind)) ChatLine(text.c_str(), colour, kind);
    if (CGameActor* speaker = m_world ? m_world->FindActor(id) : nullptr)
        speaker->SendMsg(nullptr, AM_SAY, Arg(text.c_str()), 0, 0);
    WriteChatLog(text.c_str());
}

// [2..25] character name  [26..29] job  [30..33] level  [34..53] unread
void CGameMode::OnPartyAdLine(const char* packet) {
    const std::string name = ChatText(packet + 2, 24);
    const std::uint32_t job = U32At(packet, 26);
    // The job is read as unsigned, so a negative value also fails the size test. An unknown job or
    // an empty table entry leaves the name blank.
    const char* jobName = job < g_session.m_jobNames.size() && g_session.m_jobNames[job] ? g_session.m_jobNames[job] : "";
    char line[256] = {};
    // "%s : level %d %s seeks a party."
    std::snprintf(line, sizeof line, "%s : \xb7\xb9\xba\xa7 %d %s \xc6\xc4\xc6\xbc\xb1\xb8\xc7\xd5\xb4\xcf\xb4\xd9.",
                  name.c_str(), I32At(packet, 30), jobName);
    if (IsChatRoomOpen()) ChatRoomLine(line, kRoomColour);
    else if (!IsTalkHidden()) ChatLine(line, 0xffff00, kKindNormal);
    // The log gets the line even when talk is hidden.
    WriteChatLog(line);
}

// [2..3] length  [4..] text
void CGameMode::OnBroadcast(const char* packet) {
    const BroadcastLine line = ParseBroadcast(packet + 4, StatedLength(packet, 4) - 4);
    ShowChatWindow();
    ChatLine(line.text.c_str(), line.colour, line.kind, line.sender.c_str());
    // The second pane gets a copy in addition to the main line, not in place of it.
    if (line.secondPane) SecondPaneLine(line.text.c_str(), line.colour, line.kind, line.sender.c_str());
    ShowBroadcastBalloon(line.text.c_str(), line.colour);
}

namespace {

// The last number is the byte count that the handler's fixed offsets cover: 8 where text starts at
// 8, and 54 for the advertisement, whose last field ends at byte 53. Change it together with the
// offsets.
const ZoneHandlerRow kChatRows[] = {
    {0x008d, &CGameMode::OnActorChat, 8},      {0x008e, &CGameMode::OnOwnChat, 4},
    {0x0109, &CGameMode::OnPartyChat, 8},      {0x02dc, &CGameMode::OnActorChatLong, 32},
    {0x07dd, &CGameMode::OnPartyAdLine, 54},   {0x009a, &CGameMode::OnBroadcast, 4},
};

}  // namespace

const ZoneRowGroup g_zoneRowsChat = GroupOf(kChatRows);
