// The game mode's chat requests: normal and group lines with their flood
// control, the whisper, the broadcast and a line drawn from a text file.
#include <cstdlib>
#include <cstring>

#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "game/GameModeShared.h"
#include "game/GameRequests.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "res/file/File.h"
#include "res/file/SafePath.h"
#include "session/GroupMemberInfo.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"

int g_whisperRepeatUncounted = 0;
int g_whisperRepeatUnblocked = 0;

namespace {

constexpr std::size_t kNameField = 24;
constexpr std::size_t kWhisperLimit = 222;
constexpr std::size_t kWhisperPrefixed = 219;
constexpr std::size_t kChatLimit = 246;
constexpr int kTextRepeatBlocked = 49;
constexpr std::uint32_t kColourBlocked = 255;
constexpr int kServerTypePk = 3;
constexpr int kServiceTypeEnglish = 10;
constexpr std::size_t kGuildChatLimit = 1020;
constexpr std::uint32_t kTooFastColour = 0x6e96ff;
constexpr int kGuardianJob = 23, kGuardianJob2 = 4045;
constexpr int kTextGuardianLine9 = 793, kTextGuardianLine7 = 790;
constexpr int kActionDead = 3;
// The text packets of chat lines hold at most a 246-byte line; the buffer
// leaves room for the head and the zero.
constexpr std::size_t kChatPacket = 256;

// The repeat block is off on server type 3 and for service type 10.
bool RepeatBlocks() { return g_serverType != kServerTypePk && g_serviceType != kServiceTypeEnglish; }

// The message texts the history is compared with, as this service's table holds them.
const char* HistoryText(int id) { return g_serviceType == 0 ? GetMsgString(id) : GetMsgStringRaw(id); }

// [0..1] 0x0149  [2..5] own actor id  [6] 2  [7..8] 10
void SendFloodReport() {
    std::uint8_t packet[12] = {};
    PutLe(packet, 2, 0x0149);
    PutLe(packet + 2, 4, static_cast<std::uint32_t>(g_session.m_userActorId));
    packet[6] = 2;
    PutLe(packet + 7, 2, 10);
    CGameMode::SendPacket(packet, GetPacketSize(0x0149));
}

// A file name given by a request: a plain name of the data folder only.
bool IsPlainDataName(const char* name) {
    if (!name || !*name || std::strchr(name, '\\') || std::strchr(name, '/')) return false;
    return IsSafeRelativePath(name);
}

// Line n (from 1): the text after the n-th carriage return up to the next,
// without carriage returns, line feeds and tabs.
std::string NthLine(const std::uint8_t* data, std::size_t size, int n) {
    std::size_t at = 0;
    for (int seen = 0; seen < n; ++seen) {
        while (at < size && data[at] != '\r') ++at;
        if (at >= size) return std::string();
        ++at;
    }
    std::string line;
    for (; at < size && data[at] != '\r'; ++at)
        if (data[at] != '\n' && data[at] != '\t' && data[at] != 0) line.push_back(static_cast<char>(data[at]));
    return line;
}

}  // namespace

bool CGameMode::HandleChatMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t, std::intptr_t* result) {
    *result = 0;
    switch (message) {
    case MM_CHAT:
    case MM_CHAT_PARTY:
    case MM_CHAT_GUILD:
    case MM_CHAT_SPECIAL: SendChatLine(message); return true;
    case MM_CHAT_WHISPER: SendWhisper(reinterpret_cast<const char*>(a)); return true;
    case MM_REQ_BROADCAST: SendBroadcast(static_cast<int>(a)); return true;
    case MM_REQ_PKT_00F3: SendFileLine(a, static_cast<int>(b)); return true;
    // Mode message 116 has no sender; its packet would claim 2 bytes of 4, so it sends nothing.
    case MM_ID_116: return true;
    default: return false;
    }
}

// [0..1] id  [2..3] length  [4..] "name : line" with its zero
int CGameMode::SendChatLine(int message) {
    const std::string line = WindowState().m_chatText;
    if (message == MM_CHAT_GUILD && g_guildInfo.m_guildId == 0) return 0;
    if (line.empty() || g_session.IsStatus107Active()) return 0;
    if (RefuseMannerWords(line.c_str())) {
        WindowState().m_chatText.clear();
        return 0;
    }
    if (m_chatFlood.CheckRepeat(line, RepeatBlocks())) {
        ShowMsgTextNotice(kTextRepeatBlocked, kColourBlocked);
        WindowState().m_chatText.clear();
        return 0;
    }
    if (message == MM_CHAT) CheckChatFlood(line);
    std::string text = FormatToString("%s : %s%s", g_session.GetPlayerName(), ChatCharsetPrefix(), line.c_str());
    if (message == MM_CHAT && text.size() > kChatLimit) text.resize(kChatLimit);
    WindowState().m_chatText.clear();
    if (message == MM_CHAT_GUILD && text.size() >= kGuildChatLimit) return 0;
    const std::uint16_t id = message == MM_CHAT ? 0x00f3 : message == MM_CHAT_PARTY ? 0x0108
                             : message == MM_CHAT_GUILD ? 0x017e : 0x02db;
    SendTextPacket(id, text, kRequestCapacity);
    return 0;
}

void CGameMode::CheckChatFlood(const std::string& line) {
    const bool reportAllowed = !IsAdminAccount(g_session.m_accountId) && g_serverType != kServerTypePk;
    const ChatFloodResult flood = m_chatFlood.Record(line, NowMs(), reportAllowed);
    for (int i = 0; i < flood.eventCount; ++i) {
        switch (flood.events[i]) {
        case ChatFloodEvent::TooFast: ShowChatLine("TOO FAST CHATTING!", kTooFastColour); break;
        case ChatFloodEvent::Report: SendFloodReport(); break;
        // [0..1] 0x01ed: the guardian's two lines were typed in turn.
        case ChatFloodEvent::FullCheck: {
            const int job = g_session.GetMountedJob();
            const std::string* history = m_chatFlood.m_chatHistory;
            const CGameActor* player = m_world ? m_world->m_player : nullptr;
            if ((job == kGuardianJob || job == kGuardianJob2) && history[9] == HistoryText(kTextGuardianLine9) &&
                history[7] == HistoryText(kTextGuardianLine7) && !(player && player->m_state == kActionDead)) {
                std::uint8_t packet[4] = {};
                PutLe(packet, 2, 0x01ed);
                SendPacket(packet, GetPacketSize(0x01ed));
            }
            break;
        }
        }
    }
}

// [0..1] 0x0096  [2..3] length  [4..27] target name  [28..] text with its zero
int CGameMode::SendWhisper(const char* target) {
    std::string& pending = WindowState().m_chatText;
    if (pending.empty() || g_session.IsStatus107Active()) return 0;
    std::string line = pending.substr(0, kWhisperLimit);
    if (RefuseMannerWords(line.c_str())) {
        pending.clear();
        return 0;
    }
    // The greetings to every friend are one text many times over: while their answers are awaited
    // they are no repeats.
    if (!g_whisperRepeatUncounted && g_pendingGreetingWhispers <= 0)
        m_chatFlood.m_chatRepeatCount = line == m_chatFlood.m_lastChatLine ? m_chatFlood.m_chatRepeatCount + 1 : 0;
    if (!g_whisperRepeatUnblocked && RepeatBlocks() && m_chatFlood.m_chatRepeatCount >= 2) {
        ShowMsgTextNotice(kTextRepeatBlocked, kColourBlocked);
        pending.clear();
        return 0;
    }
    m_chatFlood.m_lastChatLine = line;

    std::uint8_t packet[kWhisperLimit + 29 + 8] = {};
    std::size_t nameLength = 0;
    while (target && nameLength < kNameField && target[nameLength]) ++nameLength;
    std::memcpy(packet + 4, target ? target : "", nameLength);
    m_lastWhisperTarget.assign(target ? target : "", nameLength);
    if (m_lastWhisperTarget == g_session.GetPlayerName()) {
        pending.clear();
        return 0;
    }
    const char* prefix = ChatCharsetPrefix();
    std::string text = *prefix ? prefix + line.substr(0, kWhisperPrefixed) : line.substr(0, kWhisperLimit);
    if (text.size() > kWhisperLimit) text.resize(kWhisperLimit);
    m_lastWhisperText = text;
    pending.clear();
    if (text.empty() || text.size() >= kWhisperLimit) return 0;
    const int length = static_cast<int>(text.size()) + 29;
    PutLe(packet, 2, 0x0096);
    PutLe(packet + 2, 2, static_cast<std::uint64_t>(length));
    std::memcpy(packet + 28, text.data(), text.size());
    SendPacket(packet, length);
    return 0;
}

// Kinds 0, 2, 4: 0x0099; kinds 1, 3, 5: 0x019c. [4..] the text with its zero.
int CGameMode::SendBroadcast(int kind) {
    const std::string& line = WindowState().m_chatText;
    if (line.empty() || kind < 0 || kind > 5) return 0;
    std::string text;
    if (kind <= 1) text = std::string(g_session.GetPlayerName()) + ": " + line;
    else if (kind <= 3) text = line;
    else text = "blue" + line;
    if (text.size() > kChatLimit) text.resize(kChatLimit);
    SendTextPacket(kind % 2 == 0 ? 0x0099 : 0x019c, text, kChatPacket);
    return 0;
}

int CGameMode::SendFileLine(std::intptr_t a, int lineNumber) {
    std::string name;
    int lines = 0;
    if (a == 0 || a == 1) {
        name = a == 0 ? "DC_scream.txt" : "BA_frostjoke.txt";
        if (g_serviceType == kServiceTypeEnglish) name = "english\\" + name;
        lines = a == 0 ? 114 : 117;
    } else {
        const char* given = reinterpret_cast<const char*>(a);
        if (!IsPlainDataName(given)) return 0;
        name = given;
    }
    CFile file;
    if (!file.Open(name.c_str(), CFile::kRead)) return 0;
    const int n = lines ? 1 + std::rand() % lines : lineNumber;
    std::string line = NthLine(file.GetBuffer(), file.GetSize(), n);
    line.push_back('\0');
    ConvertServiceText(&line[0]);
    std::string text = FormatToString("%s : %s", g_session.GetPlayerName(), line.c_str());
    if (text.size() > kChatLimit) text.resize(kChatLimit);
    WindowState().m_chatText.clear();
    SendTextPacket(0x00f3, text, kChatPacket);
    return 0;
}
