// Map entry, map change and zone change: the enter acknowledgement that starts
// a zone session, the server tick that answers a keep-alive, the move to
// another map or zone server with the reconnect and the held packets, and the
// server's reasons for ending the session.
#include <cstdio>
#include <cstring>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "game/ZoneEntry.h"
#include "login/LoginMode.h"
#include "net/Connection.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "session/ModeHandoff.h"
#include "session/PingLog.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowLink.h"
#include "zone/PackedCell.h"
#include "zone/handlers/HandlerSupport.h"
#include "zone/handlers/ZoneText.h"

using namespace zone;

namespace {

// Moves the client into a zone session, between maps and servers, and out again. A zone change
// stores the target in g_zoneEntry, reconnects, sends the enter packet and then holds further
// sending; the enter acknowledgement sets the clock and the position, switches to game mode for
// the stored map and lifts the hold. A map change keeps the connection and either re-enters the
// current map in place or switches mode. Disconnect reasons and the restart acknowledgement close
// the connection before leaving the mode.
constexpr std::uint16_t kZoneEnter = 0x0436;
constexpr int kMapNameField = 16;
constexpr int kBoxAnswerKeep = 207;
constexpr std::uint32_t kEnterSendDelay = 1000;
enum : int { kMsgConnectFailed = 1, kMsgMapWait = 121, kMsgZoneWait = 122 };

// Writes the lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void Put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void ShowWaitBox(int msgId) {
    if (UIWindow* wait = windowMgr.MakeWindow(WID_WAIT))
        wait->SendMsg(nullptr, UM_SETMSGBOXTEXT, reinterpret_cast<std::intptr_t>(GetMsgString(msgId)), 0, 0);
}

// The view is given the full field width because a 16-byte name may have no terminator. The result
// has no extension; callers append ".rsw" themselves.
std::string MapNameAt(const char* packet) {
    return MapBaseName(std::string_view(packet + 2, kMapNameField));
}

struct DisconnectText {
    int reason;
    int msgId;
    const char* symbol;  // shown to a developer account of service 0
};

// Searched by reason and not indexed, since the codes have gaps. A null symbol means that the row
// has no text for a developer account.
const DisconnectText kDisconnectTexts[] = {
    {0, 3, "BAN_UNFAIR"},
    {1, 4, "BAN_SERVER_SHUTDOWN"},
    {2, 5, "BAN_ANOTHER_LOGIN"},
    {3, 241, "BAN_DETECTED_SPEEDHACK"},
    {4, 264, "BAN_PC_OVERFLOW"},
    {5, 305, "BAN_UNDER_AGE"},
    {9, 529, "BAN_IP_OVERFLOW"},
    {10, 530, "BAN_PAY_OUT"},
    {15, 579, "BAN_OP_FORCE"},
    {110, 1589, nullptr},
};
// "no matching error code."
const char kUnknownReasonSymbol[] = "\xb8\xc5\xc4\xa1\xb5\xc7\xb4\xc2 \xbf\xa1\xb7\xaf\xc4\xda\xb5\xe5 \xbe\xf8\xc0\xbd.";
constexpr int kReasonOperator = 15;
constexpr int kServiceOperatorBox = 4;

bool IsDeveloperAccount(std::int32_t actorId) {
    // The user's actor id is compared with account ids, so both must come from the same number
    // range.
    for (const auto& account : g_session.m_developerAccounts)
        if (account.accountId == static_cast<std::uint32_t>(actorId)) return true;
    return false;
}

}  // namespace

// The buffer must hold the table length of packet 0x0436, which is cleared in full, and that
// length must cover byte 18, the last one written. Returns the number of bytes to send.
int BuildZoneEnter(std::uint8_t* out, std::uint32_t actorId, int sex) {
    const int length = GetPacketSize(kZoneEnter);
    std::memset(out, 0, static_cast<std::size_t>(length));
    out[0] = static_cast<std::uint8_t>(kZoneEnter);
    out[1] = static_cast<std::uint8_t>(kZoneEnter >> 8);
    Put32(out + 2, actorId);
    Put32(out + 6, g_zoneEntry.charId);
    Put32(out + 10, g_zoneEntry.authCode);
    Put32(out + 14, NowMs());
    out[18] = static_cast<std::uint8_t>(sex);
    return length;
}

// [2..5] server tick  [6..8] packed cell  [9..10] unread
void CGameMode::OnEnterAck(const char* packet) {
    g_session.SetServerTime(U32At(packet, 2));
    int x = 0, y = 0, dir = 0;
    DecodePackedPosition(reinterpret_cast<const std::uint8_t*>(packet + 6), &x, &y, &dir);
    g_session.SetPlayerPosDir(x, y, dir);
    // Both acknowledgements arrive here, so the packet id decides. Packet 0x0073 is 11 bytes long,
    // bytes 0 to 10, and reading byte 11 from it would run past its end.
    if (U16At(packet, 0) == 0x02eb) g_session.m_signBoxStyle = U8At(packet, 11);
    const std::string rsw = g_zoneEntry.curMapName + ".rsw";
    g_modeMgr.Switch(MODE_GAME, rsw.c_str());
    // Lifts the hold that OnZoneChange set after sending the enter packet.
    CConnection::GetInstance()->SetHold(false);
    if (g_pingLogOn) {
        WritePingLogHeader(g_zoneEntry.curMapName.c_str());
        // Old send times belong to the previous session, so the log starts again with each entry.
        g_pingLog.sendTimes.clear();
        g_pingLog.base = 0;
    }
}

// As 0x0073; [11] the user's sign-box style
void CGameMode::OnEnterAck2(const char* packet) { OnEnterAck(packet); }

// [2..17] map name with extension  [18..19] x  [20..21] y
void CGameMode::OnMapChange(const char* packet) {
    const int x = I16At(packet, 18), y = I16At(packet, 20);
    g_zoneEntry.mapMoveX = x;
    g_zoneEntry.mapMoveY = y;
    g_session.SetPlayerPosDir(x, y, 0);
    const std::string name = MapNameAt(packet);
    // On the same map the world is processed and entered again in place, without a mode switch or
    // a wait box.
    if (name == g_zoneEntry.curMapName) {
        ProcessWorld();
        OnMapEnter();
        FadeOut(false);
        return;
    }
    // Stored before the switch, so that the current map name already matches the map being loaded.
    g_zoneEntry.curMapName = name;
    const std::string rsw = name + ".rsw";
    g_modeMgr.Switch(MODE_GAME, rsw.c_str());
    ShowWaitBox(kMsgMapWait);
}

// [2..17] map name with extension  [18..19] x  [20..21] y  [22..25] IPv4, network order  [26..27] port
void CGameMode::OnZoneChange(const char* packet) {
    m_actorNames.clear();
    m_charNames.clear();
    g_session.InitWhenServerMove();
    g_zoneEntry.curMapName = MapNameAt(packet);
    const int x = I16At(packet, 18), y = I16At(packet, 20);
    g_zoneEntry.mapMoveX = x;
    g_zoneEntry.mapMoveY = y;
    g_session.SetPlayerPosDir(x, y, 0);
    ServerAddr address{};
    // Network order puts the first octet first, so the bytes are printed in packet order.
    std::snprintf(address.ip, sizeof address.ip, "%d.%d.%d.%d", U8At(packet, 22), U8At(packet, 23), U8At(packet, 24),
                  U8At(packet, 25));
    address.port = U16At(packet, 26);
    g_zoneEntry.address = address;
    g_session.m_zoneServerAddr = address;
    CConnection* connection = CConnection::GetInstance();
    connection->Disconnect();
    // Bytes the old server sent after the change belong to no session of the new one.
    connection->ResetQueues();
    // The user's state icons come again from the new server.
    WindowState().m_userStateIcons.clear();
    g_zoneEntry.isZoneMoving = 1;
    g_zoneEntry.zoneMoveTime = NowMs();
    // The player is told to stand before the connection attempt; during a change there may be no
    // world or no player yet.
    if (m_world && m_world->m_player) m_world->m_player->SendMsg(nullptr, AM_USER_STAND, 0, 0, 0);
    m_isConnected = connection->Connect(address) ? 1 : 0;
    if (!m_isConnected) {
        connection->Disconnect();
        // Any answer except kBoxAnswerKeep restarts. In both cases the handler ends here, without
        // an enter packet or a hold.
        if (windowMgr.ErrorMsg(GetMsgString(kMsgConnectFailed), 1, 1, 1, 0, "message") != kBoxAnswerKeep)
            SendMsg(MM_RESTART, 0, 0, 0);
        return;
    }
    // Sets the earliest send time one second ahead: at clock 50000 it is 51000. It is set before
    // the enter packet is passed on.
    connection->SetSendNotBefore(NowMs() + kEnterSendDelay);
    std::uint8_t enter[32];
    const int length = BuildZoneEnter(enter, static_cast<std::uint32_t>(g_session.m_userActorId), g_session.GetSex());
    // Must come before the hold. A held enter packet would never reach the server, and the hold is
    // lifted only by the answer to it.
    SendPacket(enter, length);
    // What the client sends until the enter acknowledgement waits in the hold queue.
    connection->SetHold(true);
    ShowWaitBox(kMsgZoneWait);
}

// [2..5] server tick
void CGameMode::OnServerTick(const char* packet) {
    if (g_pingLogOn) WritePingLogSample(NowMs());
    const std::uint32_t tick = U32At(packet, 2);
    // The first answer sets the clock outright; later ones go through SyncServerTime. The counter
    // must therefore be raised after this test.
    if (m_keepAliveAnswerCount == 0) g_session.SetServerTime(tick);
    else g_session.SyncServerTime(tick);
    m_keepAliveAnswered = 1;
    ++m_keepAliveAnswerCount;
    // The sample is the round trip: a keep-alive sent at 10000 and answered at 10085 gives 85 ms.
    g_session.AddPingSample(NowMs() - m_lastKeepAliveTime);
}

void CGameMode::OnZoneMoveEnd(const char*) { g_zoneEntry.isZoneMoving = 0; }

// [2] reason
void CGameMode::OnDisconnectReason(const char* packet) {
    CConnection::GetInstance()->Disconnect();
    const int reason = U8At(packet, 2);
    const bool developer = g_serviceType == 0 && IsDeveloperAccount(g_session.m_userActorId);
    const DisconnectText* row = nullptr;
    // For a developer account, rows without a symbol are skipped. Reason 110 then finds no row and
    // shows the unknown-reason text, while other users get message 1589.
    for (const DisconnectText& t : kDisconnectTexts)
        if (t.reason == reason && !(developer && !t.symbol)) row = &t;
    // Reason 15 shows its box only on service type 4; every other reason shows one on any service.
    // The restart below happens either way.
    const bool shown = reason != kReasonOperator || g_serviceType == kServiceOperatorBox;
    if (shown) {
        // Without a matching row an ordinary user gets message 3, so reason 7 reads the same as
        // reason 0.
        const char* text = developer ? (row ? row->symbol : kUnknownReasonSymbol) : GetMsgString(row ? row->msgId : 3);
        windowMgr.ErrorMsg(text, 0, 1, 1, 0, "message");
    }
    SendMsg(MM_RESTART, 0, 0, 0);
}

// [2] type: 1 back to the login mode, at its step that connects to the character server again
void CGameMode::OnRestartAck(const char* packet) {
    if (U8At(packet, 2) != 1) return;
    CConnection::GetInstance()->Disconnect();
    // Set before the switch, so the login mode finds its starting step when it begins.
    g_initialLoginState = LS_CONNECT_CHAR;
    g_modeMgr.Switch(MODE_LOGIN, "login.rsw");
}

// Can return null: without a world, or when the id is not found. The user's own id is answered
// with m_player and does not go through FindActor.
CGameActor* CGameMode::FindNoticeActor(std::uint32_t id) const {
    if (!m_world) return nullptr;
    if (id == static_cast<std::uint32_t>(g_session.m_userActorId)) return m_world->m_player;
    return m_world->FindActor(id);
}

namespace {

// Each row holds packet id, handler and length in bytes including the id: 28 for 0x0092 covers its
// layout of bytes 0 to 27.
const ZoneHandlerRow kMapRows[] = {
    {0x0073, &CGameMode::OnEnterAck, 11},
    {0x02eb, &CGameMode::OnEnterAck2, 13},
    {0x007f, &CGameMode::OnServerTick, 6},
    {0x0081, &CGameMode::OnDisconnectReason, 3},
    {0x0091, &CGameMode::OnMapChange, 22},
    {0x0092, &CGameMode::OnZoneChange, 28},
    {0x0093, &CGameMode::OnZoneMoveEnd, 2},
    {0x00b3, &CGameMode::OnRestartAck, 3},
    {0x0080, &CGameMode::OnActorVanish, 7},
    {0x0088, &CGameMode::OnActorStopAt, 10},
    {0x009c, &CGameMode::OnActorTurn, 9},
    {0x00c0, &CGameMode::OnActorEmotion, 7},
    {0x00c3, &CGameMode::OnLookChangeShort, 8},
    {0x01ff, &CGameMode::OnActorPlace, 10},
};

}  // namespace

const ZoneRowGroup g_zoneRowsMap = GroupOf(kMapRows);
