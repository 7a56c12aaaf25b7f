// The login flow over loopback against scripted account, character and zone
// servers: each server checks what the client sends byte for byte, and the
// run ends in the game mode's place with the zone server's address kept.
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "login/LoginMode.h"
#include "net/Md5.h"
#include "net/PacketIds.h"
#include "net/Rijndael.h"
#include "platform/time/Clock.h"
#include "platform/win/Win.h"
#include "session/ModeHandoff.h"
#include "tests/login/LoginTestSupport.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tests/ui/ScreenShot.h"
#include "app/config/DisplaySettings.h"
#include "app/startup/MainWindow.h"
#include "engine/sound/SoundMgr.h"
#include "session/WindowId.h"
#include "login/UILoginWnd.h"
#include "session/UIMessages.h"
#include "ui/controls/UIEditBox.h"

#include <cctype>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr std::uint32_t kKey1 = 0x11223344, kKey2 = 0x55667788, kAccountId = 2000001;
constexpr std::int32_t kFirstChar = 150001, kMadeChar = 150002;
const char kAccount[] = "tester";
const char kPassword[] = "secret99";
// Only a hang runs into this; no verdict rests on how soon anything happens.
constexpr DWORD kHangGuardMs = 90000;

// What the client does in each state, as a player at the windows would.
struct Player {
    // Makes a character at the first visit to the character select, deletes it at the second, and
    // enters with the first character at the third.
    bool makeAndDelete = false;
    // Through the windows, as a player clicks them, with a screenshot of the
    // login window and the character select.
    bool throughWindows = false;
    // Borrowed from the test; while it is null, Shoot does nothing.
    ScreenShot* screen = nullptr;
    std::vector<std::string> shots;
    Readback loginFrame, selectFrame;
    int selectVisits = 0;
    std::vector<int> states;
    std::string gameMap;
};
// The mode factory is a plain function, so modes find their player here. It points into the
// fixture and is valid from SetUp to TearDown.
Player* g_player = nullptr;

void Shoot(Player& p, const char* name, Readback* frame) {
    // The name is kept only when the picture was taken, so the list of shots proves that both
    // frames hold something to check.
    if (p.screen && p.screen->Take(name, frame)) p.shots.push_back(name);
}

void ReactAtTheWindows(CLoginMode& m) {
    Player& p = *g_player;
    switch (m.m_subMode) {
    case LS_LOGIN_WND:
        // An empty list of shots means that the player has not logged in yet. Coming here again
        // means the login failed, and the run quits instead of trying for ever.
        if (auto* w = dynamic_cast<UILoginWnd*>(windowMgr.GetWindow(WID_LOGIN)); w && p.shots.empty()) {
            w->m_idBox->SetText(kAccount);
            w->m_passwordBox->SetText(kPassword);
            Shoot(p, "login-window.bmp", &p.loginFrame);
            // Pressed after both boxes are filled, since the login takes the account and password
            // from them.
            w->SendMsg(nullptr, UM_COMMAND, UILoginWnd::kConnectId, 0, 0);
        } else {
            g_modeMgr.Quit();
        }
        break;
    case LS_SERVER_LIST:
        if (UIWindow* w = windowMgr.GetWindow(WID_SERVICESELECT)) w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        break;
    case LS_CHAR_SELECT:
        if (UIWindow* w = windowMgr.GetWindow(WID_SELECTCHAR)) {
            Shoot(p, "login-charselect.bmp", &p.selectFrame);
            w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        }
        break;
    default:
        break;
    }
}

void React(CLoginMode& m) {
    Player& p = *g_player;
    if (p.throughWindows) return ReactAtTheWindows(m);
    switch (m.m_subMode) {
    case LS_SERVER_LIST:
        m.SendMsg(MM_SELECT_SERVER, 0, 0, 0);
        break;
    case LS_CHAR_SELECT:
        ++p.selectVisits;
        if (p.makeAndDelete && p.selectVisits == 1) {
            m.SendMsg(MM_LOGIN_SETSTATE, MM_OPEN_MAKECHAR, 0, 0);
        } else if (p.makeAndDelete && p.selectVisits == 2) {
            // Slot 1 is where the new character was put; the server's script expects the deletion
            // to carry that character's id.
            g_pendingCharInfo.slot = 1;
            // The text has to be handed over before the request, as it travels in the deletion
            // packet as the key.
            m.SendMsg(MM_INPUT_TEXT, reinterpret_cast<std::intptr_t>("me@mail.example"), 0, 0);
            m.SendMsg(MM_LOGIN_SETSTATE, MM_REQ_DELETE_CHAR, 0, 0);
        } else {
            // The earlier steps leave slot 1 behind, so the slot is set again before choosing.
            g_pendingCharInfo.slot = 0;
            m.SendMsg(MM_SELECT_CHAR, 0, 0, 0);
            m.SendMsg(MM_LOGIN_SETSTATE, MM_REQ_SELECT_CHAR, 0, 0);
        }
        break;
    case LS_CHAR_MAKE_WND:
        g_pendingCharInfo = CHARACTER_INFO{};
        std::snprintf(g_pendingCharInfo.name, sizeof g_pendingCharInfo.name, "Newbie");
        // Gives 4, 5, 6, 7, 8, 9. Six different values let the server's check notice two stats
        // that changed places.
        for (int i = 0; i < 6; ++i) g_pendingCharInfo.stats[i] = static_cast<std::uint8_t>(4 + i);
        g_pendingCharInfo.slot = 1;
        g_pendingCharInfo.hairColor = 3;
        g_pendingCharInfo.hairStyle = 7;
        m.SendMsg(MM_REQ_MAKECHAR, 0, 0, 0);
        break;
    case LS_LOGIN_WND:
        g_modeMgr.Quit();  // back at the login window: the run is over
        break;
    default:
        break;
    }
}

// The login mode itself with three additions: it logs its states, holds off time-outs and lets the
// player act.
class ScriptedLogin : public CLoginMode {
public:
    ScriptedLogin() : m_start(GetTickCount()) {}
    void OnChangeState(int state) override {
        // Logged before the base class acts on it, so a state that fails at once on entry is in
        // the list too.
        g_player->states.push_back(state);
        CLoginMode::OnChangeState(state);
    }
    void OnUpdate() override {
        // Time-outs and keep-alives are the state tests' (on a fake clock):
        // however slow the machine, none comes between the scripted steps.
        m_stateStartTime = NowMs();
        // An hour ahead, and moved on with each update, so it cannot come due within the 90
        // seconds the run may last.
        m_nextKeepAlive = NowMs() + 3600000u;
        CLoginMode::OnUpdate();
        // Waits until the state has settled: its counter is at 0, no other state is asked for, the
        // loop is still running, and this state has not been answered yet.
        if (m_subModeCnt == 0 && m_nextSubMode == -1 && m_loopCond == 1 && m_subMode != m_reacted) {
            // Marked before reacting, so one stay in a state gets one reaction however many
            // updates it lasts.
            m_reacted = m_subMode;
            React(*this);
        }
        // A requested change clears the mark, so a state that is entered again gets a new
        // reaction. The three visits to the character select depend on this.
        if (m_nextSubMode != -1) m_reacted = -1;
        // The unsigned difference stays right when the tick count wraps round. Stopping here makes
        // the test fail in its checks instead of hanging.
        if (GetTickCount() - m_start > kHangGuardMs) g_quit = 1;
        // Gives the servers time to run instead of spinning while the client waits for them.
        Sleep(1);
    }

private:
    DWORD m_start;
    int m_reacted = -1;
};

// Takes the place of the game mode: it notes the map it was given and quits, so no map has to be
// loaded.
class GameStandIn : public CMode {
public:
    void OnInit(const char* mapName) override {
        g_player->gameMap = mapName;
        g_modeMgr.Quit();
    }
};

CMode* MakeMode(int type) {
    if (type == MODE_GAME) return new GameStandIn;
    auto* m = new ScriptedLogin;
    // At the windows the account and password must come from the edit boxes; set here, they would
    // hide a box that is not read.
    if (g_player && g_player->throughWindows) return m;
    m->SendMsg(MM_SET_ID, reinterpret_cast<std::intptr_t>(kAccount), 0, 0);
    m->SendMsg(MM_SET_PASSWORD, reinterpret_cast<std::intptr_t>(kPassword), 0, 0);
    return m;
}

PeerBytes Le32(std::uint32_t v) {
    PeerBytes b;
    PutU32(b, v);
    return b;
}

// The body is 75 bytes: three numbers (12), 30 zeros, the sex (1), then one server entry of 32,
// made of address (4), port (2), name (20) and three 16-bit numbers (6). The sex, 1, and the two
// keys must come back in the login to the character server.
PeerBytes AcceptLogin(std::uint16_t charPort) {
    PeerBytes b;
    PutU32(b, kKey1);
    PutU32(b, kAccountId);
    PutU32(b, kKey2);
    b.resize(b.size() + 4 + 26, 0);
    b.push_back(1);  // sex
    b.insert(b.end(), {127, 0, 0, 1});
    PutU16(b, charPort);
    // An index and not a pointer, because the resize below may move the bytes.
    const std::size_t name = b.size();
    b.resize(name + 20, 0);
    // Copies the five letters without an end mark; the zeros from the resize supply it.
    std::memcpy(&b[name], "Aurel", 5);
    PutU16(b, 42);
    PutU16(b, 0);
    PutU16(b, 0);
    return PeerPacket(PACKET_AC_ACCEPT_LOGIN, b);
}

// Three slot bytes, 20 zeros, then a single record: kFirstChar in slot 0. Slot 1 is therefore free
// for the character that is made later.
PeerBytes CharList() {
    PeerBytes b = {9, 9, 8};  // nine slots, none premium, all usable
    b.resize(3 + 20, 0);
    const PeerBytes r = CharRecord(kFirstChar, 0, "Hero");
    b.insert(b.end(), r.begin(), r.end());
    return PeerPacket(PACKET_HC_ACCEPT_ENTER, b);
}

// Compares the whole field, padding included: "tester" in a field of 24 must be followed by 18
// zeros. A packet that ends too early fails as well. n must not exceed width, or the copy would
// run past the expected bytes.
bool Field(ByteReader& r, std::size_t width, const void* want, std::size_t n) {
    PeerBytes got(width);
    r.Bytes(got.data(), width);
    PeerBytes expected(width, 0);
    std::memcpy(expected.data(), want, n);
    return !r.Failed() && got == expected;
}
bool Text(ByteReader& r, std::size_t width, const char* text) { return Field(r, width, text, std::strlen(text)); }

enum class LoginKind { Plain, Digest, Enciphered };

// The account server's part: the login the kind asks for, checked, then the
// acceptance (or what the test gives instead).
PeerScript AccountScript(LoginKind kind, const PeerBytes& answer) {
    // The order is fixed: accept, for the digest kind the key exchange, the login packet, then the
    // answer. The caller adds the ending, either waiting for the client to close or closing
    // itself.
    PeerScript s;
    s.Accept();
    const PeerBytes key = {'k', 'e', 'y', '-', '0', '1'};
    switch (kind) {
    case LoginKind::Plain:
        // Requiring nothing to remain catches a packet with extra bytes, which the field checks
        // alone would let through.
        s.Expect(PACKET_CA_LOGIN, [](ByteReader& r) {
            const std::uint32_t version = r.U32();
            return version == static_cast<std::uint32_t>(g_clientVersion) && Text(r, 24, kAccount) &&
                   Text(r, 24, kPassword) && r.U8() == GetClientTypeCode(1, 0) && r.Remaining() == 0;
        }, "version, account, password, client type");
        break;
    case LoginKind::Digest:
        s.Expect(PACKET_CA_REQ_HASH).Send(PeerPacket(PACKET_AC_ACK_HASH, key));
        // The key is captured by value because the check runs after this function has returned.
        s.Expect(PACKET_CA_LOGIN_HASH, [key](ByteReader& r) {
            CMd5 md5;
            // The key goes in first and the password second; the other way round gives a different
            // digest.
            md5.Update(key.data(), static_cast<int>(key.size()));
            md5.Update(kPassword, static_cast<int>(std::strlen(kPassword)));
            std::uint8_t digest[16];
            md5.Final(digest);
            // The version is read just to get past it; the plain kind checks its value.
            r.U32();
            return Text(r, 24, kAccount) && Field(r, 16, digest, 16) && r.U8() == GetClientTypeCode(1, 0) &&
                   r.Remaining() == 0;
        }, "account, digest of key and password");
        break;
    case LoginKind::Enciphered:
        s.Expect(PACKET_CA_LOGIN_ENC, [](ByteReader& r) {
            std::uint8_t field[24] = {}, sealed[24];
            std::memcpy(field, kPassword, std::strlen(kPassword));
            // The full 24 bytes are enciphered, padding included, so all 24 are compared and none
            // can be expected to be zero.
            CRijndael::EncryptWithStoredKey(field, sealed, 24);
            r.U32();
            if (!Text(r, 24, kAccount) || !Field(r, 24, sealed, 24) || r.U8() != GetClientTypeCode(0, 0)) return false;
            const std::string ip(r.Str(16));
            const std::string adapter(r.Str(13));
            const int portal = r.U8();
            // The length is checked first so that the loop cannot read beyond the text; it stops
            // at the first character that is not a hex digit.
            bool hex = adapter.size() >= 12;
            for (std::size_t i = 0; i < 12 && hex; ++i) hex = std::isxdigit(static_cast<unsigned char>(adapter[i]));
            return !r.Failed() && r.Remaining() == 0 && !ip.empty() && hex && portal == 0;
        }, "account, enciphered password, address texts");
        break;
    }
    s.Send(answer);
    return s;
}

class LoginFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitWinsock()); }
    static void TearDownTestSuite() { ExitWinsock(); }
    void SetUp() override {
        // Has to come before the lines below, which set some of the same globals for this test.
        ResetLoginGlobals(1);
        g_player = &m_player;
        g_initialLoginState = LS_CONNECT_ACCOUNT;
        g_serverAddress = "127.0.0.1";
        g_modeMgr.SetModeFactory(MakeMode);
    }
    void TearDown() override {
        // The player dies with the fixture, so the pointer must not outlive it.
        g_player = nullptr;
        EndLoginTest();
    }
    // The servers must already be running their scripts, as Run blocks until the client's modes
    // have quit.
    void RunClient(const ScriptedPeer& account) {
        g_serverPort = std::to_string(account.Port());
        g_modeMgr.Run(MODE_LOGIN, "login.rsw");
        // Closes the client's side, which is what the scripts ending in WaitForClose are waiting
        // for; Finish is called after this.
        CConnection::GetInstance()->Disconnect();
    }
    Player m_player;
};

struct FlowCase {
    const char* name;
    int service;
    LoginKind kind;
    bool makeAndDelete;
};

class LoginFlowKinds : public LoginFlow, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(LoginFlowKinds, ReachesTheGameModeWithTheZoneServer) {
    const FlowCase& c = GetParam();
    g_serviceType = c.service;
    // Together with the service type this picks the login packet: type 1 without the flag is
    // plain, type 1 with it is the digest, and type 0 is enciphered.
    g_passwordEncrypt = c.kind == LoginKind::Digest;
    m_player.makeAndDelete = c.makeAndDelete;
    // All three exist before any script is written, because the scripts carry each other's ports.
    ScriptedPeer account("account"), character("character"), zone("zone");

    PeerScript chars;
    chars.Accept()
        .Expect(PACKET_CH_ENTER, [](ByteReader& r) {
            return r.U32() == kAccountId && r.U32() == kKey1 && r.U32() == kKey2 && r.U16() == 0 && r.U8() == 1 &&
                   r.Remaining() == 0;
        }, "account id, keys, sex")
        .SendRaw(Le32(kAccountId))
        .Send(CharList());
    // These two exchanges sit between the list and the choice, in the order in which the player's
    // first two visits ask for them.
    if (c.makeAndDelete) {
        chars.Expect(PACKET_CH_MAKE_CHAR, [](ByteReader& r) {
                 const std::uint8_t stats[6] = {4, 5, 6, 7, 8, 9};
                 // After the stats come slot 1, hair colour 3 and hair style 7, as React filled
                 // them in.
                 return Text(r, 24, "Newbie") && Field(r, 6, stats, 6) && r.U8() == 1 && r.U16() == 3 &&
                        r.U16() == 7 && r.Remaining() == 0;
             }, "name, stats, slot, hair")
            .Send(PeerPacket(PACKET_HC_ACCEPT_MAKECHAR, CharRecord(kMadeChar, 1, "Newbie")))
            .Expect(PACKET_CH_DELETE_CHAR, [](ByteReader& r) {
                return r.U32() == static_cast<std::uint32_t>(kMadeChar) && Text(r, 40, "me@mail.example") &&
                       r.Remaining() == 0;
            }, "character id, key")
            .Send(PeerPacket(PACKET_HC_ACCEPT_DELETECHAR));
    }
    // 26 bytes: the character's id (4), the map name padded to 16, the address (4) and the port
    // (2). The name goes out as sample.gat, and the game mode is expected to start with
    // sample.rsw.
    PeerBytes zoneAddr = Le32(kFirstChar);
    zoneAddr.resize(4 + 16, 0);
    std::memcpy(&zoneAddr[4], "sample.gat", 10);
    zoneAddr.insert(zoneAddr.end(), {127, 0, 0, 1});
    PutU16(zoneAddr, zone.Port());
    chars.Expect(PACKET_CH_SELECT_CHAR, [](ByteReader& r) { return r.U8() == 0 && r.Remaining() == 0; }, "slot 0")
        .Send(PeerPacket(PACKET_HC_NOTIFY_ZONESVR, zoneAddr))
        .WaitForClose();
    character.Run(chars);

    PeerBytes accepted = Le32(123456);
    // Ten bits for x, ten for y, four for the direction. x is 0x19 * 4 + (0x05 >> 6) = 100, y is
    // (0x05 & 0x3F) * 16 + (0x83 >> 4) = 88, and the direction is the low half of 0x83, 3.
    accepted.insert(accepted.end(), {0x19, 0x05, 0x83});  // x 100, y 88, direction 3
    zone.Run(PeerScript()
                 .Accept()
                 .Expect(PACKET_CZ_ENTER, [](ByteReader& r) {
                     const bool ids = r.U32() == kAccountId && r.I32() == kFirstChar && r.U32() == kKey1;
                     // Differs from run to run, so it is skipped, but it must be read to reach the
                     // sex behind it.
                     r.U32();  // the client's time
                     return ids && r.U8() == 1 && r.Remaining() == 0;
                 }, "account, character, key, sex")
                 .Send(PeerPacket(PACKET_ZC_ACCEPT_ENTER, accepted))
                 .WaitForClose());
    // Started last: its answer sends the client on to the character server, which is listening
    // with its script by then.
    account.Run(AccountScript(c.kind, AcceptLogin(character.Port())).WaitForClose());

    RunClient(account);
    EXPECT_TRUE(account.Finish()) << account.Error();
    EXPECT_TRUE(character.Finish()) << character.Error();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(m_player.gameMap, "sample.rsw");
    EXPECT_STREQ(g_session.m_zoneServerAddr.ip, "127.0.0.1");
    EXPECT_EQ(g_session.m_zoneServerAddr.port, zone.Port());
    EXPECT_EQ(g_session.m_loginKey1, kKey1);
    EXPECT_EQ(g_session.m_loginKey2, kKey2);
    EXPECT_EQ(g_session.m_charId, kFirstChar);
    EXPECT_EQ(g_session.m_startX, 100);
    EXPECT_EQ(g_session.m_startY, 88);
    const std::vector<int> plain = {4, 6, 5, 7, 9, 12};
    // From the first 7 the longer run goes to 8 and 10 to make the character, back to 7, to 11 to
    // delete it, and back to 7 again; it then ends like the plain one.
    const std::vector<int> withMake = {4, 6, 5, 7, 8, 10, 7, 11, 7, 9, 12};
    EXPECT_EQ(m_player.states, c.makeAndDelete ? withMake : plain);
    // A box here would mean an error or a question along the way, which a smooth login does not
    // have.
    EXPECT_TRUE(LoginBoxes::Texts().empty());
}

const FlowCase kFlows[] = {
    {"Plain", 1, LoginKind::Plain, false},
    {"PlainWithMakeAndDelete", 1, LoginKind::Plain, true},
    {"Digest", 1, LoginKind::Digest, false},
    {"Enciphered", 0, LoginKind::Enciphered, false},
};
INSTANTIATE_TEST_SUITE_P(Kinds, LoginFlowKinds, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<FlowCase>& p) { return std::string(p.param.name); });

TEST_F(LoginFlow, ThePlayerLogsInAtTheWindowsAndPicksACharacter) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));
    // The same size as the screenshot's, so that the windows stand where the pixel checks at the
    // end look for them.
    windowMgr.SetScreenSize(640, 480);
    // The listed character's body and hair (job 0, hair style 0, the account's sex 1);
    // the hair's anchor sits 16 pixels above the body's.
    constexpr std::uint32_t kBody = 0xD02020, kHair = 0xF0E000;
    char name[CSession::kPathSize];
    int hair = 0;
    WriteActorSprite(g_session.GetBodyActPath(0, 1, name), kBody, 12, 24, 1, 0, -20);
    WriteActorSprite(g_session.GetHeadActPath(hair, 1, name), kHair, 8, 8, 2, 0, -4);
    g_soundMode = 0;  // the button sound has no file
    m_player.throughWindows = true;
    m_player.screen = &screen;
    // Replaces the state set in SetUp: this run begins at the login window, so its list of states
    // starts with 3.
    g_initialLoginState = LS_LOGIN_WND;
    ScriptedPeer account("account"), character("character"), zone("zone");
    PeerBytes zoneAddr = Le32(kFirstChar);
    zoneAddr.resize(4 + 16, 0);
    std::memcpy(&zoneAddr[4], "sample.gat", 10);
    zoneAddr.insert(zoneAddr.end(), {127, 0, 0, 1});
    PutU16(zoneAddr, zone.Port());
    character.Run(PeerScript()
                      .Accept()
                      .Expect(PACKET_CH_ENTER)
                      .SendRaw(Le32(kAccountId))
                      .Send(CharList())
                      .Expect(PACKET_CH_SELECT_CHAR, [](ByteReader& r) { return r.U8() == 0; }, "slot 0")
                      .Send(PeerPacket(PACKET_HC_NOTIFY_ZONESVR, zoneAddr))
                      .WaitForClose());
    PeerBytes accepted = Le32(123456);
    accepted.insert(accepted.end(), {0x19, 0x05, 0x83});
    zone.Run(PeerScript().Accept().Expect(PACKET_CZ_ENTER).Send(PeerPacket(PACKET_ZC_ACCEPT_ENTER, accepted)).WaitForClose());
    account.Run(AccountScript(LoginKind::Plain, AcceptLogin(character.Port())).WaitForClose());

    // The mode draws no frames of its own (an inactive full-screen program):
    // only the screenshots draw the windows.
    const int active = g_isAppActive, fullScreen = g_isFullScreenMode;
    g_isAppActive = 0;
    g_isFullScreenMode = 1;
    RunClient(account);
    // Put back before the checks, so a failing one cannot leave the program marked as inactive.
    g_isAppActive = active;
    g_isFullScreenMode = fullScreen;
    EXPECT_TRUE(account.Finish()) << account.Error();
    EXPECT_TRUE(character.Finish()) << character.Error();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(m_player.gameMap, "sample.rsw");
    EXPECT_EQ(m_player.states, (std::vector<int>{3, 4, 6, 5, 7, 9, 12}));
    EXPECT_EQ(m_player.shots, (std::vector<std::string>{"login-window.bmp", "login-charselect.bmp"}));
    EXPECT_TRUE(LoginBoxes::Texts().empty());
    // The login window at (185, 300), 280 x 120, in its plain face (no interface pictures).
    EXPECT_GT(CountNear(m_player.loginFrame, 185, 300, 280, 120, 0xF0F0F0, 12), 280 * 120 / 2);
    // Slot 0's preview stands at (124, 157) of the select window at (33, 65).
    const int bodyNearSlot0 = CountNear(m_player.selectFrame, 157 - 40, 222 - 60, 80, 80, kBody, 40);
    // The body has 12 x 24 = 288 pixels; half of them is enough, as the hair or the slot's own
    // picture may cover some. The area searched is 80 x 80 around (157, 222), which is the
    // window's corner plus the preview's place in it.
    EXPECT_GE(bodyNearSlot0, 12 * 24 / 2);
    EXPECT_GE(CountNear(m_player.selectFrame, 157 - 40, 222 - 60, 80, 80, kHair, 40), 8 * 8 / 2);
    // The whole screen has no more of the body's colour than the area around slot 0, so no other
    // slot shows the character.
    EXPECT_EQ(CountNear(m_player.selectFrame, 0, 0, 640, 480, kBody, 40), bodyNearSlot0);
}

TEST_F(LoginFlow, RefusedLoginShowsItsBoxAndReturnsToTheLoginWindow) {
    struct Case {
        int code;
        std::string box;
    } const kCases[] = {
        {0, std::string(GetMsgString(6)) + "(0)"},
        {1, std::string(GetMsgString(267)) + "(1)"},
        {4, std::string(GetMsgString(266)) + "(4)"},
    };
    for (const Case& c : kCases) {
        // The boxes and states of the round before would otherwise be counted in this one.
        LoginBoxes::Texts().clear();
        m_player.states.clear();
        // The refusal's body is the code byte followed by 20 zeros. The code is expected again in
        // brackets behind the box's text, as in "(4)".
        PeerBytes refuse(21, 0);
        refuse[0] = static_cast<std::uint8_t>(c.code);
        ScriptedPeer account("account");
        account.Run(AccountScript(LoginKind::Plain, PeerPacket(PACKET_AC_REFUSE_LOGIN, refuse)).WaitForClose());
        // The last run has quit the manager, so each round resets it and sets the factory and the
        // first state anew.
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory(MakeMode);
        g_initialLoginState = LS_CONNECT_ACCOUNT;
        RunClient(account);
        EXPECT_TRUE(account.Finish()) << account.Error();
        EXPECT_EQ(LoginBoxes::Texts(), std::vector<std::string>{c.box}) << c.code;
        EXPECT_EQ(m_player.states, (std::vector<int>{4, 3})) << c.code;
    }
}

TEST_F(LoginFlow, AConnectionCutAtEveryByteGivesTheDisconnectBox) {
    const PeerBytes accept = AcceptLogin(1);
    // Runs from no byte at all up to one byte short of the packet. The full packet is left out
    // because it would be a valid login; for the same reason port 1 in it is not reached.
    for (std::size_t cut = 0; cut < accept.size(); ++cut) {
        LoginBoxes::Texts().clear();
        m_player.states.clear();
        ScriptedPeer account("account");
        account.Run(AccountScript(LoginKind::Plain, PeerBytes(accept.begin(), accept.begin() + cut)).Close());
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory(MakeMode);
        g_initialLoginState = LS_CONNECT_ACCOUNT;
        RunClient(account);
        EXPECT_TRUE(account.Finish()) << account.Error();
        EXPECT_EQ(LoginBoxes::Texts(), std::vector<std::string>{GetMsgString(2)}) << "cut " << cut;
        EXPECT_EQ(m_player.states, (std::vector<int>{4, 3})) << "cut " << cut;
    }
}

TEST_F(LoginFlow, APacketLongerThanTheBufferEndsTheConnection) {
    // A character list that says it is longer than any packet can be.
    PeerBytes huge = LyingPacket(PACKET_HC_CHARLIST, 0xFFFF, PeerBytes(64, 0));
    ScriptedPeer account("account");
    // The server keeps its side open, so the end of the connection must come from the client,
    // which may not sit waiting for the bytes that were announced.
    account.Run(AccountScript(LoginKind::Plain, huge).WaitForClose());
    RunClient(account);
    EXPECT_TRUE(account.Finish()) << account.Error();
    EXPECT_EQ(LoginBoxes::Texts(), std::vector<std::string>{GetMsgString(2)});
    EXPECT_EQ(m_player.states, (std::vector<int>{4, 3}));
}

}  // namespace
