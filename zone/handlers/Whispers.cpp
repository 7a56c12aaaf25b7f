// Whispers from other characters, the result of the user's own whisper, the
// automatic reply and the answers to whisper-block requests.
#include <cstring>
#include <string>

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/GroupMemberInfo.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"
#include "zone/handlers/ZoneText.h"

using namespace zone;

namespace {

constexpr std::size_t kNameField = 24;
constexpr std::size_t kWhisperHeader = 32;
constexpr std::uint32_t kOwnColour = 0xffff, kOperatorKind = 20, kWhisperKind = 2;
enum : int { kMsgLookAlikeFriend = 917, kMsgLookAlikeMember = 919, kMsgAutoReplyPrefix = 941 };
enum : int { kMsgNoSuchChar = 148, kMsgRefused = 149, kMsgRefusedAll = 150 };

// strnlen stops at 24 bytes, so a name that fills its field without a NUL does not run on into the
// bytes behind it.
std::string Name(const char* at) { return std::string(at, strnlen(at, kNameField)); }

void ShowOperatorBalloon(CGameMode& mode, const std::string& name, const std::string& text) {
    mode.ShowBroadcastBalloon(("[ " + name + " ] : " + text).c_str(), 0xffff);
}

// The automatic answer: never to a text that is an automatic answer itself,
// so two clients with the reply on do not answer each other for ever.
void AutoReply(CGameMode& mode, const std::string& sender, const std::string& text) {
    // The message sent at the end carries only the sender's name, so the reply text has to be in
    // m_chatText before SendMsg is called. The prefix put in front of it is what the same test
    // recognises on the other side.
    if (!g_session.m_isAutoReply) return;
    const char* prefix = GetMsgString(kMsgAutoReplyPrefix);
    if (text.compare(0, std::strlen(prefix), prefix) == 0) return;
    WindowState().m_chatText = std::string(prefix) + g_session.m_autoReplyText;
    mode.SendMsg(MM_CHAT_WHISPER, reinterpret_cast<std::intptr_t>(sender.c_str()), 0, 0);
}

// A text of the user's own whisper: to the whisper window, else as a chat line.
bool OfferToWindow(const std::string& target, const std::string& text) {
    return windowMgr.OnWhisper(target.c_str(), text.c_str(), 0x7800) != 0;
}
void OfferResult(const std::string& target, const std::string& text) {
    if (!OfferToWindow(target, text)) ChatLine(text.c_str(), kOwnColour, kWhisperKind);
}

// An answer that one of the greeting whispers to all friends awaited: not shown.
bool TakeGreetingEcho() {
    // A true answer uses up one awaited result, so ask at most once for each result packet.
    if (g_pendingGreetingWhispers < 1) return false;
    --g_pendingGreetingWhispers;
    return true;
}

}  // namespace

// [2..3] length  [4..27] sender  [28..31] operator flag  [32..] text
void CGameMode::OnWhisper(const char* packet) {
    const std::string sender = Name(packet + 4);
    const bool isOperator = U32At(packet, 28) != 0;
    // The ignore list does not hold back an operator's whisper.
    if (!isOperator && g_session.IsIgnoredName(sender.c_str())) return;
    // The subtraction is unsigned and relies on StatedLength returning at least the header size it
    // is given; a smaller value would wrap to a huge count. A stated length of 40 leaves 8 bytes
    // of text.
    const std::string text = ChatText(packet + kWhisperHeader, StatedLength(packet, kWhisperHeader) - kWhisperHeader);
    // Once the whisper window takes the text, the chat line, the name history and the log are all
    // skipped; only the automatic reply and the operator balloon still follow.
    if (windowMgr.OnWhisper(sender.c_str(), (sender + " : " + text).c_str(), 0x222222)) {
        AutoReply(*this, sender, text);
        if (isOperator) ShowOperatorBalloon(*this, sender, text);
        return;
    }
    std::string line;
    // The first match decides the label: a friend who is also an operator gets the Friend form,
    // though the line and balloon below still treat the sender as an operator.
    if (windowMgr.IsFriend(sender.c_str())) {
        line = "[ Friend " + sender + " ] : " + text;
    } else if (isOperator) {
        line = "[ " + sender + " ] : " + text;
    } else if (g_session.IsGuildMemberName(sender.c_str())) {
        line = "[ Member " + sender + " ] : " + text;
    } else {
        // Only a sender who is neither friend, operator nor guild member gets here, so a real
        // friend never sets off the look-alike warning. At most one warning is given, the friend
        // one first, and it appears above the whisper itself.
        int warning = 0;
        if (g_session.IsLookAlikeFriend(sender.c_str())) warning = kMsgLookAlikeFriend;
        else if (g_session.IsLookAlikeGuildMember(sender.c_str())) warning = kMsgLookAlikeMember;
        if (warning) {
            ChatMsgLine(warning, 0xffff);
            SecondPaneLine(GetMsgString(warning), 0xffff, 0);
        }
        line = "( From " + sender + " ) : " + text;
    }
    // A whisper under the user's own name adds no line, history entry, balloon or log entry here.
    if (sender != g_session.GetPlayerName()) {
        ShowChatWindow();
        ChatLine(line.c_str(), kOwnColour, isOperator ? kOperatorKind : kWhisperKind, sender.c_str());
        windowMgr.AddWhisperNameHistory(sender.c_str());
        if (isOperator) ShowOperatorBalloon(*this, sender, text);
        WriteChatLog(line.c_str());
    }
    AutoReply(*this, sender, text);
}

// [2] result: 0 delivered, 1 no such character, 2 refused, 3 all refused
void CGameMode::OnWhisperResult(const char* packet) {
    // The packet brings only a result code, so the name and text come from what was remembered of
    // the last whisper.
    const std::string& target = m_lastWhisperTarget;
    const auto refusal = [&target](int msgId) { return "(" + target + ")" + GetMsgString(msgId); };
    switch (U8At(packet, 2)) {
    case 0: {
        if (OfferToWindow(target, std::string(g_session.GetPlayerName()) + " : " + m_lastWhisperText)) return;
        const bool close = windowMgr.IsFriend(target.c_str()) || g_session.IsGuildMemberName(target.c_str());
        const std::string line = (close ? "[ To " + target + " ] : " : "( To " + target + " ) : ") + m_lastWhisperText;
        // The result of a greeting stays off the screen but still goes to the log below.
        if (!TakeGreetingEcho()) {
            ShowChatWindow();
            ChatLine(line.c_str(), kOwnColour, kWhisperKind, target.c_str());
        }
        WriteChatLog(line.c_str());
        return;
    }
    case 1:
        // A greeting to a name that is not found uses up its awaited result and shows nothing.
        if (!TakeGreetingEcho()) OfferResult(target, refusal(kMsgNoSuchChar));
        return;
    case 2: OfferResult(target, refusal(kMsgRefused)); return;
    case 3: OfferResult(target, refusal(kMsgRefusedAll)); return;
    // An unknown code is shown with the text of code 1 and, unlike the three known failures, is
    // also logged.
    default: {
        const std::string text = refusal(kMsgNoSuchChar);
        OfferResult(target, text);
        WriteChatLog(text.c_str());
        return;
    }
    }
}

// [2] request (0 block, 1 unblock)  [3] result (0 done, 1 failed, 2 list full)
void CGameMode::OnWhisperBlockResult(const char* packet) {
    // Rows are the request and columns the result: an unblock (1) that finds the list full (2)
    // gives message 198.
    static const int kTexts[2][3] = {{193, 194, 195}, {196, 197, 198}};
    const int request = U8At(packet, 2), result = U8At(packet, 3);
    ShowChatWindow();
    // Cleared before the range check, so that an answer with unknown codes still ends the wait;
    // the check then keeps both values inside the table.
    m_isWhisperBlockPending = 0;
    if (request > 1 || result > 2) return;
    ChatLine((m_lastBlockName + GetMsgString(kTexts[request][result])).c_str(), 0xffff, 0);
}

// [2] request (0 block everybody, 1 allow everybody)  [3] result (0 done, 1 failed)
void CGameMode::OnWhisperBlockAllResult(const char* packet) {
    const int request = U8At(packet, 2), result = U8At(packet, 3);
    ShowChatWindow();
    m_isWhisperBlockPending = 0;
    if (request > 1 || result > 1) return;
    // The four messages lie in a row from 58, two for each request: allow everybody (1) that
    // failed (1) gives 58 + 2 + 1 = 61.
    ChatMsgLine(58 + 2 * request + result, 0xffff);
}

// [2..3] length  [4..] names of 24 bytes
void CGameMode::OnWhisperBlockList(const char* packet) {
    constexpr std::size_t kHeader = 4;
    // A packet of 52 bytes holds (52 - 4) / 24 = 2 names.
    const std::size_t count = RecordCount(packet, kHeader, kNameField);
    ShowChatWindow();
    // An empty list gets message 62 alone; otherwise 63 stands as the heading above the names.
    ChatMsgLine(count == 0 ? 62 : 63, 0xffff00);
    for (std::size_t i = 0; i < count; ++i)
        ChatLine(Name(packet + kHeader + i * kNameField).c_str(), 0xffff00, 0);
}
