// The game mode's message handler: one dispatch from message id to the
// single-packet request table, the chat and walk requests and the local
// messages; ids the mode base owns go to it.
#include <cstring>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "engine/scene/View.h"
#include "engine/sound/SoundMgr.h"
#include "app/text/LanguageSupport.h"
#include "game/GameMode.h"
#include "game/GameModeShared.h"
#include "game/GameRequests.h"
#include "session/ModeMsgId.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "session/tables/WordList.h"
#include "actor/SceneObject.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIDualBarPtrGauge.h"

namespace {

// Routes a numbered message with up to three integer arguments to the code that acts on it, often
// by sending a packet. CGameMode::SendMsg first passes on the ids of the mode base, then tries the
// request table, then five handler groups, and at last its own switch and HandleLocalMsg; the
// first taker ends the search. Arguments may carry pointers cast to integers, so sender and
// handler must agree on what an id holds. Pending flags are set when a request goes out and hold
// back repeats until they are cleared.
constexpr int kChatColourBlocked = 255;
constexpr int kTextMannerWord = 50;
constexpr int kTextNameTooLong = 531;
constexpr std::uint32_t kEmotionPace = 2500;
constexpr int kServerTypePk = 3;
constexpr int kCursorPlace = 1, kCursorHide = 2;
constexpr int kOwnGaugeWidth = 60, kOwnGaugeHeight = 9;

// Ids the mode base handles, and ids that do nothing.
bool IsBaseMessage(int message) {
    static const int kBase[] = {2, 3, 8, 28, 39, 68, 155, 163, 189, 256, 258, 259};
    if (message < MM_DISCONNECT || message > MM_GAME_LAST) return true;
    if (message >= 209 && message <= 245) return true;
    for (int id : kBase)
        if (id == message) return true;
    return false;
}

bool IsNothingMessage(int message) {
    return message == MM_ID_36 || message == MM_ID_85 || message == MM_ID_98 || message == MM_ID_160 ||
           message == MM_ID_161;
}

}  // namespace

// The text travels as a pointer in an integer argument, so it must stay valid for the whole call.
void ShowChatLine(const char* text, std::uint32_t colour, int kind) {
    windowMgr.SendMsg(1, reinterpret_cast<std::intptr_t>(text), static_cast<std::intptr_t>(colour), kind);
}

void ShowChatNotice(const char* text, std::uint32_t colour, int kind) {
    windowMgr.SendMsg(3, 0, 0, 0);
    ShowChatLine(text, colour, kind);
}

void ShowMsgTextNotice(int msgText, std::uint32_t colour, int kind) {
    ShowChatNotice(GetMsgString(msgText), colour, kind);
}

void PutLe(std::uint8_t* at, int width, std::uint64_t value) {
    // Lowest byte first: 0x00bf in two bytes is bf 00. The limit of 8 keeps the shift below the
    // width of a 64-bit value.
    for (int i = 0; i < width && i < 8; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// [0..1] id  [2..3] length  [4..] text with its zero
void SendTextPacket(std::uint16_t id, const std::string& text, std::size_t capacity) {
    std::uint8_t packet[kRequestCapacity] = {};
    if (capacity > sizeof packet) capacity = sizeof packet;
    // Four header bytes and the closing zero need 5 bytes, so a smaller capacity sends nothing.
    if (capacity < 5) return;
    // Longer text is cut: capacity 20 leaves room for 15 characters and gives length 20. The zero
    // after them comes from the cleared buffer.
    const std::size_t n = text.size() < capacity - 5 ? text.size() : capacity - 5;
    const int length = static_cast<int>(n) + 5;
    PutLe(packet, 2, id);
    PutLe(packet + 2, 2, static_cast<std::uint64_t>(length));
    std::memcpy(packet + 4, text.data(), n);
    CGameMode::SendPacket(packet, length);
}

// True means the line holds a listed word and the user has been told, so the caller should drop
// it. A null line returns false.
bool RefuseMannerWords(const char* line) {
    if (!line || !g_mannerWordList.ContainsListedWord(line)) return false;
    ShowMsgTextNotice(kTextMannerWord, kChatColourBlocked);
    return true;
}

const char* ChatCharsetPrefix() { return g_languageSupport ? g_languageSupport->GetCharsetPrefix(0) : ""; }

std::intptr_t CGameMode::SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    if (IsBaseMessage(message)) return CMode::SendMsg(message, a, b, c);
    if (IsNothingMessage(message)) return 0;
    // A message with a table row goes no further, so a handler below written for the same id would
    // not run.
    if (const SingleRequest* row = FindSingleRequest(message)) return SendSingleRequest(*row, a, b, c);
    std::intptr_t result = 0;
    // The chain stops at the first handler that returns true, and that handler supplies the
    // result.
    if (HandleChatMsg(message, a, b, c, &result) || HandleItemMsg(message, a, b, c, &result) ||
        HandleSkillMsg(message, a, b, c, &result) || HandleTradeMsg(message, a, b, c, &result) ||
        HandlePopupMsg(message, a, b, c, &result))
        return result;
    switch (message) {
    case MM_ID_9: return reinterpret_cast<std::intptr_t>(m_mapName.c_str());
    case MM_REQ_EMOTION: return SendEmotion(static_cast<int>(a));
    case MM_CHATCOMMAND: return ExecuteChatCommand(static_cast<int>(a), reinterpret_cast<const std::string*>(b)), 0;
    default: return HandleLocalMsg(message, a, b, c);
    }
}

// The guard decides whether the request may go and keeps the state it needs; then the values a row
// can draw on are gathered and turned into a packet. The result is 0 whether or not something was
// sent, so callers cannot tell a refusal from it.
int CGameMode::SendSingleRequest(const SingleRequest& row, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    switch (row.guard) {
    case ReqGuard::StatUp:
        if (m_statUpPending) return 0;
        m_statUpPending = 1;
        if (m_isDead) return 0;  // the flag stays until the next map entry
        break;
    case ReqGuard::NotDead:
        if (m_isDead) return 0;
        break;
    case ReqGuard::ServiceKnown:
        if (g_serviceType == -1) return 0;
        break;
    // Sets the flag but, unlike StatUp, does not refuse a second request.
    case ReqGuard::SkillUp: m_skillUpPending = 1; break;
    case ReqGuard::ItemListSource: m_itemListSourceIndex = static_cast<int>(a); break;
    case ReqGuard::NotServerType3:
        if (g_serverType == kServerTypePk) return 0;
        break;
    case ReqGuard::NameUnder24:
        // 23 characters is the longest name let through; 24 shows the message and sends nothing. A
        // null name skips the test.
        if (a && std::strlen(reinterpret_cast<const char*>(a)) >= 24) {
            windowMgr.ErrorMsg(GetMsgString(kTextNameTooLong), 0, 1, 0, 0, "message");
            return 0;
        }
        break;
    case ReqGuard::StoresB: m_mailAmount = static_cast<std::int32_t>(b); break;
    default: break;
    }
    ReqContext context;
    context.a = a;
    context.b = b;
    context.c = c;
    context.inviterIds[0] = m_inviterIds[0];
    context.inviterIds[1] = m_inviterIds[1];
    context.guildId = g_guildInfo.m_guildId;
    context.shortcutRecords = reinterpret_cast<const std::uint8_t*>(g_session.m_shortcutSlots);
    context.shortcutCount = CSession::kAllShortcutSlots;
    std::uint8_t packet[kRequestCapacity];
    // The builder runs before SendPacket is entered, so the buffer is filled by then; its return
    // value is the packet length.
    SendPacket(packet, BuildSingleRequest(row, context, packet));
    return 0;
}

// [0..1] 0x00bf  [2] emotion number
int CGameMode::SendEmotion(int emotion) {
    const std::uint32_t now = NowMs();
    // An emotion is held back until MM_ID_33 has released the last one and more than 2500 ms have
    // gone by: at 2500 ms it is still refused, at 2501 it goes.
    if (m_emotionPending || !(now > m_lastEmotionTime + kEmotionPace)) return 0;
    m_lastEmotionTime = now;
    m_emotionPending = 1;
    std::uint8_t packet[4] = {0xbf, 0x00, static_cast<std::uint8_t>(emotion), 0};
    SendPacket(packet, GetPacketSize(0x00bf));
    return 0;
}

// [0..1] 0x00a7  [2..5] filler  [6..8] packed destination, direction 0
int CGameMode::SendWalk(int x, int y) {
    std::uint8_t packet[9] = {0xa7, 0x00};
    FillRandomBytes(packet + 2, 4);
    // Packs x and y as 10 bits each, followed by 4 zero bits. Cell (150, 200) gives 0x25, 0x8c,
    // 0x80. Coordinates above 1023 lose their high bits.
    packet[6] = static_cast<std::uint8_t>(x >> 2);
    packet[7] = static_cast<std::uint8_t>((x << 6) | ((y >> 4) & 0x3f));
    packet[8] = static_cast<std::uint8_t>(y << 4);
    m_pendingMoveCell = CellPos{x, y};
    m_hasPendingMove = true;
    m_lastClickTime = NowMs();
    SendPacket(packet, GetPacketSize(0x00a7));
    return 0;
}

// The user's HP and SP bars under the own character; a second call removes them.
void CGameMode::ToggleOwnGauge() {
    if (m_ownGaugeWnd) {
        windowMgr.RemoveWindow(m_ownGaugeWnd);
        m_ownGaugeWnd = nullptr;
        return;
    }
    auto* gauge = new UIDualBarPtrGauge;
    // The gauge gets the addresses of the session's values, not the numbers, so those fields must
    // outlive it.
    gauge->SetBar1Source(&g_session.m_hp, &g_session.m_maxHp);
    gauge->SetBar2Source(&g_session.m_sp, &g_session.m_maxSp);
    gauge->Create(kOwnGaugeWidth, kOwnGaugeHeight);
    // Set before PlaceOwnGauge, which is not passed the window.
    m_ownGaugeWnd = gauge;
    PlaceOwnGauge();
    windowMgr.AddWindowAtBack(gauge);
}

int CGameMode::HandleLocalMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    const int ia = static_cast<int>(a), ib = static_cast<int>(b), ic = static_cast<int>(c);
    switch (message) {
    case MM_SET_NPC_POS: m_npcPositions[static_cast<std::uint32_t>(ia)] = CellPos{ib, ic}; break;
    case MM_DEL_NPC_POS: m_npcPositions.erase(static_cast<std::uint32_t>(ia)); break;
    case MM_ID_33: m_emotionPending = 0; break;
    case MM_ID_4:
        if (m_worldCursor) {
            float at[2] = {static_cast<float>(ia), static_cast<float>(ib)};
            m_worldCursor->SendMsg(nullptr, kCursorPlace, reinterpret_cast<std::intptr_t>(at), c, 0);
        }
        break;
    case MM_ID_5:
        if (m_worldCursor) m_worldCursor->SendMsg(nullptr, kCursorHide, a, 0, 0);
        break;
    case MM_ID_26:
        m_actionLock = ia;
        // Value 0 also clears both pending targets.
        if (ia == 0) m_pendingPlayerTarget = m_pendingMonsterTarget = 0;
        break;
    // The colour is copied from the session's member record when the position arrives.
    case MM_SET_PARTY_POS: m_partyPositions[ia] = MarkPos{ib, ic, g_session.GetPartyMemberById(ia).colour}; break;
    case MM_DEL_PARTY_POS: m_partyPositions.erase(ia); break;
    case MM_CLEAR_PARTY_POS: m_partyPositions.clear(); break;
    case MM_SET_GUILD_POS: m_guildPositions[ia] = MarkPos{ib, ic, 0xffffa6d2}; break;
    case MM_DEL_GUILD_POS: m_guildPositions.erase(ia); break;
    case MM_CLEAR_GUILD_POS: m_guildPositions.clear(); break;
    // Goes through SendMsg again, so it takes the same path and guards as a direct request.
    case MM_ID_88: return static_cast<int>(SendMsg(MM_REQ_PKT_018A, 0, 0, 0));
    case MM_PLAY_BGM:
        if (g_session.isBgmOn) CSoundMgr::PlayBgm(m_bgmFile.c_str(), 0);
        else CSoundMgr::StopBgm();
        break;
    case MM_ID_100: {
        // A null name counts as empty. The extension is added unless .bmp or .BMP occurs in the
        // name, so map1 becomes map1.bmp. PlaceIllustration reads the result together with the
        // position.
        const char* name = a ? reinterpret_cast<const char*>(a) : "";
        m_cutInPosition = ib;
        m_cutInImage = name;
        if (!std::strstr(name, ".bmp") && !std::strstr(name, ".BMP")) m_cutInImage += ".bmp";
        break;
    }
    case MM_START_QUAKE:
        // 1 stays 1, other values below 650 become 0, and the rest pass unchanged: 300 gives 0,
        // 700 gives 700.
        if (m_view) m_view->StartQuake(1, ia == 1 ? 1 : (ia < 650 ? 0 : ia), 1.0f, 0.24f, 0.2f);
        break;
    case MM_SET_QUAKE_PARAMS:
        // The three arguments are addresses of floats, so a single null drops the whole message.
        if (m_view && a && b && c)
            m_view->SetQuakeParams(*reinterpret_cast<const float*>(a), *reinterpret_cast<const float*>(b),
                                   *reinterpret_cast<const float*>(c));
        break;
    case MM_SHOW_DUAL_GAUGE: ToggleOwnGauge(); break;
    case MM_OPEN_BOOKING_REG_WND: windowMgr.MakeWindow(WID_PARTYBOOKINGREG); break;
    case MM_OPEN_BOOKING_LIST_WND: windowMgr.MakeWindow(WID_PARTYBOOKINGLIST); break;
    case MM_REQ_PKT_00A7: return SendWalk(ia, ib);
    // [0..1] 0x0208  [2..5] a  [6..9] b  [10..13] c
    case MM_REQ_PKT_0208: {
        // A nonzero c also opens the messenger group window; the packet goes out in either case.
        if (c) {
            if (UIWindow* window = windowMgr.MakeWindow(WID_MESSENGERGROUP)) window->SendMsg(nullptr, 6, 153, 1, 0);
        }
        std::uint8_t packet[14] = {0x08, 0x02};
        std::memcpy(packet + 2, &ia, 4);
        std::memcpy(packet + 6, &ib, 4);
        std::memcpy(packet + 10, &ic, 4);
        SendPacket(packet, GetPacketSize(0x0208));
        break;
    }
    default: break;
    }
    return 0;
}
