// Map entry, map change and zone change, the server tick and the reasons the
// server gives for ending the session.
#include <functional>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "game/ZoneEntry.h"
#include "login/LoginMode.h"
#include "login/UIWaitWnd.h"
#include "net/Connection.h"
#include "session/ModeHandoff.h"
#include "tests/support/NoBoxes.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tests/zone/HandlerFixture.h"
#include "session/WindowLink.h"

using namespace zonetest;

namespace {

// The box maker captures nothing, so it reaches the running test's m_boxes through this pointer.
// It is valid only between SetUp and TearDown.
std::vector<std::string>* g_boxes = nullptr;

class MapChange : public HandlerFixture {
protected:
    // The text of the wait box (made anew for each call), or "(no wait box)".
    static std::string WaitText() {
        auto* wait = dynamic_cast<UIWaitWnd*>(windowMgr.GetWindow(WID_WAIT));
        return wait ? wait->GetMsgText() : "(no wait box)";
    }
    // Starts the tests on the map "marshend" with no mode change waiting, so an empty next map
    // name later means that nothing was switched.
    void SetUp() override {
        HandlerFixture::SetUp();
        g_modeMgr.Reset();
        g_zoneEntry.curMapName = "marshend";
        g_boxes = &m_boxes;
        // Records a box as its type, a colon and its text, such as "0:BAN_DETECTED_SPEEDHACK".
        // Returning null means that no box opens.
        windowMgr.SetModalBoxMaker([](const char* text, int type, int, std::uint32_t, const char*) -> UIWindow* {
            g_boxes->push_back(std::to_string(type) + ":" + text);
            return nullptr;
        });
    }
    // The recording maker is replaced before g_boxes becomes null, or a late box would write
    // through a null pointer. The service type and the developer accounts are global and would
    // reach later tests.
    void TearDown() override {
        ConnectNoBoxMakers();
        g_boxes = nullptr;
        g_serviceType = 0;
        g_session.m_developerAccounts.clear();
        HandlerFixture::TearDown();
    }
    // The name fills a fixed field of 16 bytes, so a name of 16 characters leaves no room for a
    // terminator.
    static std::vector<std::uint8_t> MapPacket(std::uint16_t id, const char* name, int x, int y) {
        Packet p(id);
        p.Text(name, 16).U16(static_cast<std::uint16_t>(x)).U16(static_cast<std::uint16_t>(y));
        return p.bytes;
    }
    std::vector<std::string> m_boxes;
};

}  // namespace

TEST_F(MapChange, EnterAcknowledgementsSwitchToTheMapAndKeepTheCell) {
    const struct {
        std::uint16_t id;
        void (CGameMode::*handler)(const char*);
        std::uint8_t style;  // the sign-box style afterwards
    } cases[] = {{0x0073, &CGameMode::OnEnterAck, 0}, {0x02eb, &CGameMode::OnEnterAck2, 7}};
    for (const auto& c : cases) {
        g_session.m_signBoxStyle = 0;
        // Cell (150, 97) facing 5, packed; then two unread bytes and the style.
        Packet p(c.id);
        // The cell takes 10 bits for x, 10 for y and 4 for the direction, highest bits first:
        // 0010010110, 0001100001 and 0101 make 0x25, 0x86, 0x15.
        p.U32(9000).U8(0x25).U8(0x86).U8(0x15).U8(0xee).U8(0xee).U8(7).U8(0xee);
        // Cuts the packet to its own size: 2 + 4 + 3 + 2 = 11 bytes without a style, or 13 with
        // one. In the longer one the style is the 7 at byte 11, and the 0xee after it must not get
        // into it.
        p.bytes.resize(c.id == 0x0073 ? 11 : 13);
        Feed(c.handler, p.bytes);
        EXPECT_EQ(g_session.m_startX, 150) << c.id;
        EXPECT_EQ(g_session.m_startY, 97);
        EXPECT_EQ(g_session.m_startDir, 5);
        EXPECT_EQ(g_session.m_signBoxStyle, c.style);
        EXPECT_STREQ(g_modeMgr.GetNextMapName(), "marshend.rsw");
        EXPECT_EQ(g_modeMgr.GetNextModeType(), MODE_GAME);
        // The clock is set 72 below the time in the packet, as it is for the first server tick.
        EXPECT_EQ(g_session.GetServerTime(), 9000u - 72u);
    }
}

// The handler compares the name without ".gat" with the current map. An equal name moves the user
// within the map; a different one sets the next map and shows the wait box.
TEST_F(MapChange, MapChangeReentersTheSameMapOrSwitchesWithTheWaitBox) {
    Feed(&CGameMode::OnMapChange, MapPacket(0x0091, "marshend.gat", 12, 34));
    EXPECT_EQ(g_zoneEntry.mapMoveX, 12);
    EXPECT_EQ(g_zoneEntry.mapMoveY, 34);
    EXPECT_STREQ(g_modeMgr.GetNextMapName(), "") << "the same map switches nothing";
    ASSERT_FALSE(Sent().empty()) << "the map is entered again: its loaded notice goes out";
    EXPECT_EQ(Sent()[0][0], 0x7d);

    // Clears the records of the first change before the second one is fed.
    Take();
    Feed(&CGameMode::OnMapChange, MapPacket(0x0091, "field02.gat", 5, 6));
    EXPECT_EQ(g_zoneEntry.curMapName, "field02");
    EXPECT_STREQ(g_modeMgr.GetNextMapName(), "field02.rsw");
    EXPECT_EQ(WaitText(), GetMsgString(121));

    // Only ".gat" is cut: a full 16-byte name without a terminator stays whole.
    Feed(&CGameMode::OnMapChange, MapPacket(0x0091, "abcdefghijklmnop", 1, 1));
    EXPECT_EQ(g_zoneEntry.curMapName, "abcdefghijklmnop");
}

TEST_F(MapChange, ZoneChangeReconnectsSendsTheEnterPacketAndHolds) {
    ASSERT_TRUE(InitWinsock());
    ScriptedPeer peer("zone");
    // The peer takes one connection and then waits for it to close, so its script can end only
    // after the test disconnects.
    peer.Run(PeerScript().Accept().WaitForClose());
    m_mode.m_actorNames[5] = "someone";
    m_mode.m_charNames[6] = "other";
    g_zoneEntry.charId = 0x11111111;
    g_zoneEntry.authCode = 0x22222222;
    g_session.SetSex(1);
    WindowState().m_userStateIcons = {{29}, {107}};
    // The packet holds the map, the cell, the address as four bytes and the port. The port is the
    // one the peer listens on, so the handler makes a real connection.
    Packet p(0x0092);
    p.Text("brenna.gat", 16).U16(70).U16(80).U8(127).U8(0).U8(0).U8(1).U16(peer.Port());
    Feed(&CGameMode::OnZoneChange, p.bytes);
    EXPECT_TRUE(m_mode.m_actorNames.empty());
    EXPECT_TRUE(m_mode.m_charNames.empty());
    EXPECT_TRUE(WindowState().m_userStateIcons.empty()) << "the new server sends the states again";
    EXPECT_EQ(g_zoneEntry.curMapName, "brenna");
    EXPECT_STREQ(g_zoneEntry.address.ip, "127.0.0.1");
    EXPECT_EQ(g_zoneEntry.address.port, peer.Port());
    EXPECT_EQ(g_zoneEntry.isZoneMoving, 1);
    EXPECT_EQ(m_mode.m_isConnected, 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"U.8:0,0"}));
    EXPECT_EQ(WaitText(), GetMsgString(122));
    ASSERT_EQ(Sent().size(), 1u);
    const auto& enter = Sent()[0];
    ASSERT_EQ(enter.size(), 19u);
    // The id 0x0436, then 2000001, the character id and the authentication code, four bytes each
    // with the lowest first. These are 14 of the 19 bytes; bytes 14 to 17 are not compared, and
    // byte 18 is the sex.
    const std::uint8_t head[] = {0x36, 0x04, 0x81, 0x84, 0x1e, 0x00, 0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x22};
    EXPECT_EQ(std::memcmp(enter.data(), head, sizeof head), 0);
    EXPECT_EQ(enter[18], 1);
    // The hold set by the zone change lasts until this packet arrives.
    Feed(&CGameMode::OnZoneMoveEnd, Packet(0x0093).bytes);
    EXPECT_EQ(g_zoneEntry.isZoneMoving, 0);
    // Must come before Finish(), because the peer is still waiting for the close.
    CConnection::GetInstance()->Disconnect();
    EXPECT_TRUE(peer.Finish()) << peer.Error();
}

// Both ticks raise the answer count and the first also sets the answered flag, but the second,
// 10000 against 50000, leaves the clock alone.
TEST_F(MapChange, TheFirstTickSetsTheClockAndEveryTickCounts) {
    m_mode.m_keepAliveAnswered = 0;
    Feed(&CGameMode::OnServerTick, Packet(0x007f).U32(50000).bytes);
    EXPECT_EQ(g_session.GetServerTime(), 50000u - 72u);
    EXPECT_EQ(m_mode.m_keepAliveAnswered, 1);
    // A later tick behind the clock does not set it back.
    Feed(&CGameMode::OnServerTick, Packet(0x007f).U32(10000).bytes);
    EXPECT_EQ(g_session.GetServerTime(), 50000u - 72u);
    EXPECT_EQ(m_mode.m_keepAliveAnswerCount, 2);
}

// The box depends on the reason, the service type and whether the account is a developer's. An
// unknown reason such as 77 falls back to text 3. Reason 15 gives a box under service type 4 and
// none under 0. A developer sees fixed texts for reasons 3 and 110, but under service type 7
// reason 3 gives message 241 again.
TEST_F(MapChange, DisconnectReasonsChooseTheirBoxAndReturnToLogin) {
    const struct {
        int service;
        int reason;
        bool developer;
        std::string box;  // empty: no box
    } cases[] = {
        {0, 0, false, GetMsgString(3)},
        {0, 2, false, GetMsgString(5)},
        {0, 110, false, GetMsgString(1589)},
        {0, 77, false, GetMsgString(3)},
        {0, 15, false, ""},
        {4, 15, false, GetMsgString(579)},
        {0, 3, true, "BAN_DETECTED_SPEEDHACK"},
        {0, 110, true, "\xb8\xc5\xc4\xa1\xb5\xc7\xb4\xc2 \xbf\xa1\xb7\xaf\xc4\xda\xb5\xe5 \xbe\xf8\xc0\xbd."},
        {7, 3, true, GetMsgString(241)},
    };
    for (const auto& c : cases) {
        m_boxes.clear();
        g_serviceType = c.service;
        g_session.m_developerAccounts.clear();
        // Lists the user's own account, which is what makes the case a developer's.
        if (c.developer) g_session.m_developerAccounts.push_back({kUserId, {}});
        Feed(&CGameMode::OnDisconnectReason, Packet(0x0081).U8(static_cast<std::uint32_t>(c.reason)).bytes);
        const std::vector<std::string> expected =
            c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{"0:" + c.box};
        EXPECT_EQ(m_boxes, expected) << c.service << " " << c.reason;
    }
}

// Type 1 goes back to the character select: the login mode starts at its step that connects to the
// character server, not at the login window the last login mode left as its first step.
TEST_F(MapChange, RestartAcknowledgementOfTypeOneReturnsToTheCharacterServer) {
    // The first step of the login mode is global and outlives the test, so it is put back at the
    // end.
    const int kept = g_initialLoginState;
    g_initialLoginState = LS_LOGIN_WND;
    // Type 0 must change neither the next map nor the login step, which the type 1 packet then
    // does.
    Feed(&CGameMode::OnRestartAck, Packet(0x00b3).U8(0).bytes);
    EXPECT_STREQ(g_modeMgr.GetNextMapName(), "");
    EXPECT_EQ(g_initialLoginState, LS_LOGIN_WND);
    Feed(&CGameMode::OnRestartAck, Packet(0x00b3).U8(1).bytes);
    EXPECT_STREQ(g_modeMgr.GetNextMapName(), "login.rsw");
    EXPECT_EQ(g_modeMgr.GetNextModeType(), MODE_LOGIN);
    EXPECT_EQ(g_initialLoginState, LS_CONNECT_CHAR);
    g_initialLoginState = kept;
}
