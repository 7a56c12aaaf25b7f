// The game mode's first zone exchange: the account id a server sends first,
// the enter acknowledgement, the server tick that answers a keep-alive, and
// the map and zone changes. The zone dispatcher takes over the other packets.
#include <cstdio>
#include <cstring>

#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "game/GameMode.h"
#include "game/ZoneEntry.h"
#include "net/Connection.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "res/core/ByteReader.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"

ZoneEntry g_zoneEntry;

namespace {

constexpr std::uint16_t kZoneEnter = 0x0436;
constexpr std::uint16_t kEnterAck = 0x0073;
constexpr std::uint16_t kEnterAck2 = 0x02eb;
constexpr std::uint16_t kServerTick = 0x007f;
constexpr std::uint16_t kMapChange = 0x0091;
constexpr std::uint16_t kZoneChange = 0x0092;
constexpr std::uint16_t kZoneMoveEnd = 0x0093;
constexpr int kMapNameField = 16;

// The map name of a 16-byte field, its 4-character extension cut (a shorter name stays whole).
std::string MapBaseName(ByteReader& r) {
    std::string name(r.Str(kMapNameField));
    if (name.size() >= 4) name.resize(name.size() - 4);
    return name;
}

void Put32(std::uint8_t* at, std::uint32_t v) { std::memcpy(at, &v, 4); }

// x 10 bits, y 10 bits, direction 4 bits, most significant first.
void UnpackCell(const std::uint8_t* p, int* x, int* y, int* dir) {
    *x = (p[0] << 2) | (p[1] >> 6);
    *y = ((p[1] & 0x3f) << 4) | (p[2] >> 4);
    *dir = p[2] & 0x0f;
}

}  // namespace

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

void CGameMode::DispatchZonePackets() {
    CConnection* connection = CConnection::GetInstance();
    if (!connection->Poll()) return;
    if (g_expectAccountId) {
        std::uint8_t accountId[4];
        if (connection->Recv(accountId, 4, true) == 4) g_expectAccountId = 0;
        return;
    }
    ByteReader packet(nullptr, 0);
    while (m_loopCond && connection->RecvPacket(&packet)) HandleZonePacket(packet);
}

bool CGameMode::HandleZonePacket(ByteReader& r) {
    const std::uint16_t id = r.U16();
    switch (id) {
    // [2..5] server tick  [6..8] packed cell  [9..10] unread (0x02eb: [11] sign-box style)
    case kEnterAck:
    case kEnterAck2: {
        const std::uint32_t tick = r.U32();
        std::uint8_t cell[3] = {};
        r.Bytes(cell, 3);
        if (r.Failed()) return false;
        g_session.SetServerTime(tick);
        int x = 0, y = 0, dir = 0;
        UnpackCell(cell, &x, &y, &dir);
        g_session.SetPlayerPosDir(x, y, dir);
        const std::string rsw = g_zoneEntry.curMapName + ".rsw";
        g_modeMgr.Switch(MODE_GAME, rsw.c_str());
        CConnection::GetInstance()->SetHold(false);
        return true;
    }
    // [2..5] server tick
    case kServerTick: {
        const std::uint32_t tick = r.U32();
        if (r.Failed()) return false;
        if (m_keepAliveAnswerCount == 0) g_session.SetServerTime(tick);
        else g_session.SyncServerTime(tick);
        m_keepAliveAnswered = 1;
        ++m_keepAliveAnswerCount;
        g_session.AddPingSample(NowMs() - m_lastKeepAliveTime);
        return true;
    }
    // [2..17] map name with extension  [18..19] x  [20..21] y
    case kMapChange: {
        const std::string name = MapBaseName(r);
        const int x = static_cast<std::int16_t>(r.U16());
        const int y = static_cast<std::int16_t>(r.U16());
        if (r.Failed()) return false;
        g_zoneEntry.mapMoveX = x;
        g_zoneEntry.mapMoveY = y;
        g_session.SetPlayerPosDir(x, y, 0);
        if (name == g_zoneEntry.curMapName) {
            ProcessWorld();
            OnMapEnter();
            FadeOut(false);
            return true;
        }
        g_zoneEntry.curMapName = name;
        const std::string rsw = name + ".rsw";
        g_modeMgr.Switch(MODE_GAME, rsw.c_str());
        return true;
    }
    case kZoneChange: MoveToZone(r); return true;
    case kZoneMoveEnd: g_zoneEntry.isZoneMoving = 0; return true;
    default: return false;
    }
}

// [2..17] map name with extension  [18..19] x  [20..21] y  [22..25] IPv4, network order  [26..27] port
void CGameMode::MoveToZone(ByteReader& r) {
    const std::string name = MapBaseName(r);
    const int x = static_cast<std::int16_t>(r.U16());
    const int y = static_cast<std::int16_t>(r.U16());
    std::uint8_t ip[4] = {};
    r.Bytes(ip, 4);
    const std::uint16_t port = r.U16();
    if (r.Failed()) return;
    m_actorNames.clear();
    m_charNames.clear();
    g_session.InitWhenServerMove();
    g_zoneEntry.curMapName = name;
    g_zoneEntry.mapMoveX = x;
    g_zoneEntry.mapMoveY = y;
    ServerAddr address{};
    std::snprintf(address.ip, sizeof address.ip, "%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
    address.port = port;
    g_zoneEntry.address = address;
    CConnection* connection = CConnection::GetInstance();
    connection->Disconnect();
    // Bytes the old server sent after the change belong to no session of the new one.
    connection->ResetQueues();
    g_zoneEntry.isZoneMoving = 1;
    g_zoneEntry.zoneMoveTime = NowMs();
    if (!connection->Connect(address)) {
        connection->Disconnect();
        windowMgr.ErrorMsg(GetMsgString(1), 1, 1, 1, 0, "message");
        return;
    }
    std::uint8_t enter[32];
    const int length = BuildZoneEnter(enter, static_cast<std::uint32_t>(g_session.m_userActorId), g_session.GetSex());
    SendPacket(enter, length);
    // What the client sends until the enter acknowledgement waits in the hold queue.
    connection->SetHold(true);
}
