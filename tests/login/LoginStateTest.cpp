// The login state machine: the pending state each message asks for, in each
// state, and the time-outs and keep-alive on a clock the test moves.
#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "app/startup/MainWindow.h"
#include "app/text/LanguageSupport.h"
#include "login/LoginMode.h"
#include "session/CharacterFlags.h"
#include "tests/login/LoginTestSupport.h"
#include "tests/support/FakeClock.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Each test builds its own CLoginMode as a local and calls it directly, then reads m_nextSubMode,
// the state the mode has asked for; -1 means that it asked for none. ResetLoginGlobals(1) gives
// every test service type 1, but globals outside that helper, such as g_multiCharset, keep their
// value between tests, so a test that changes one puts it back itself.
class LoginStates : public ::testing::Test {
protected:
    void SetUp() override { ResetLoginGlobals(1); }
    void TearDown() override { EndLoginTest(); }
};

TEST_F(LoginStates, MessagesAskForTheirStateOnlyWhereTheyApply) {
    // a and b are the first two arguments of the message, and pending is the m_nextSubMode
    // expected after it. MM_GO_BACK appears in two roles: as the argument of MM_LOGIN_SETSTATE it
    // leads from the character select to the server list, while as a message of its own it does
    // nothing there and leads from the server list to the login window.
    struct Case {
        int service, state, message;
        std::intptr_t a, b;
        int pending;
    } const kCases[] = {
        {1, LS_CHAR_SELECT, MM_LOGIN_SETSTATE, MM_OPEN_MAKECHAR, 0, LS_CHAR_MAKE_WND},
        {1, LS_CHAR_SELECT, MM_LOGIN_SETSTATE, MM_REQ_SELECT_CHAR, 0, LS_REQ_SELECT_CHAR},
        {1, LS_CHAR_SELECT, MM_LOGIN_SETSTATE, MM_REQ_DELETE_CHAR, 0, LS_REQ_DELETE_CHAR},
        {1, LS_CHAR_MAKE_WND, MM_LOGIN_SETSTATE, MM_OPEN_CHARSELECT, 0, LS_CHAR_SELECT},
        {1, LS_CHAR_SELECT, MM_LOGIN_SETSTATE, MM_GO_BACK, 0, LS_SERVER_LIST},
        {1, LS_SERVER_LIST, MM_LOGIN_SETSTATE, MM_GO_BACK, 0, -1},
        {1, LS_CHAR_SELECT, MM_LOGIN_SETSTATE, 12345, 0, -1},
        {1, LS_SERVER_LIST, MM_GO_BACK, 0, 0, LS_LOGIN_WND},
        {1, LS_CHAR_SELECT, MM_GO_BACK, 0, 0, -1},
        {1, LS_LOGIN_WND, MM_REQ_LOGIN, 0, 0, LS_CONNECT_ACCOUNT},
        {1, LS_CHAR_MAKE_WND, MM_REQ_MAKECHAR, 0, 0, LS_REQ_MAKE_CHAR},
        {1, LS_LOGIN_WND, MM_AGREEMENT_ANSWER, 0, 0, LS_CONNECTION_LIST},
        {1, LS_AGREEMENT, MM_AGREEMENT_ANSWER, 0, 156, LS_CONNECTION_LIST},
        {1, LS_CHAR_SELECT, MM_DISCONNECT, 0, 0, LS_LOGIN_WND},
        {1, LS_CONNECT_ACCOUNT, MM_CANCEL_WAIT, 0, 0, LS_LOGIN_WND},
        {1, LS_CONNECT_ACCOUNT, MM_CANCEL_LOGIN, 0, 0, LS_LOGIN_WND},
        {1, LS_SERVER_LIST, MM_RETURN_TO_LOGIN, 0, 0, LS_LOGIN_WND},
        {1, LS_CONNECTION_LIST, MM_SELECT_CONNECTION, 0, 0, LS_LOGIN_WND},
        {5, LS_CONNECTION_LIST, MM_SELECT_CONNECTION, 0, 0, LS_SUBCONNECTION_LIST},
        {5, LS_SUBCONNECTION_LIST, MM_SELECT_SUBCONNECTION, 0, 0, LS_LOGIN_WND},
        {1, LS_SERVER_LIST, MM_SELECT_SERVER, -1, 0, -1},
        {1, LS_SERVER_LIST, MM_SELECT_SERVER, 0, 0, LS_CONNECT_CHAR},
        {1, LS_SERVER_LIST, MM_SELECT_SERVER, 1, 0, LS_SERVER_LIST},  // a paid server
    };
    for (const Case& c : kCases) {
        // Set before the mode is built, so that construction and message both run under the row's
        // service. The answer can depend on it: MM_SELECT_CONNECTION leads to the login window for
        // service 1 but to the sub-connection list for service 5.
        g_serviceType = c.service;
        CLoginMode mode;
        mode.m_subMode = c.state;
        // With two servers, indexes 0 and 1 name an entry, while the row with index -1 must leave
        // the pending state at -1.
        mode.m_numServers = 2;
        std::snprintf(mode.m_servers[0].name, sizeof mode.m_servers[0].name, "Aurel");
        mode.m_servers[0].ip[0] = 10;
        mode.m_servers[0].port = 6121;
        mode.m_servers[1].state = 3;
        // Starts at 1 so that the 0 expected below can only come from the choice of server 0.
        g_restoreExchangeFlag = 1;
        mode.SendMsg(c.message, c.a, c.b, 0);
        EXPECT_EQ(mode.m_nextSubMode, c.pending) << "state " << c.state << " message " << c.message << " a " << c.a;
        if (c.message == MM_SELECT_SERVER && c.pending == LS_CONNECT_CHAR) {
            EXPECT_STREQ(g_session.m_charServerAddr.ip, "10.0.0.0");
            EXPECT_EQ(g_session.m_charServerAddr.port, 6121);
            EXPECT_EQ(g_session.m_serverName, "Aurel");
            EXPECT_EQ(g_restoreExchangeFlag, 0);
        }
    }
}

// Runs the same filled session through both states: LS_CHAR_SELECT must clear everything,
// LS_RESELECT only part of it. A cart count of 4, for example, becomes 0 in the first and stays 4
// in the second, while the pet job becomes -1 in both.
TEST_F(LoginStates, TheCharacterSelectForgetsTheLastPlayedCharacter) {
    // The integration choice keeps the cart, the quests and the monster sprite choice.
    for (const int state : {LS_CHAR_SELECT, LS_RESELECT}) {
        const bool whole = state == LS_CHAR_SELECT;
        CSession& s = g_session;
        // Every value here differs from its cleared one, and all are set again on each pass
        // because the pass before has already reset some of them.
        s.m_cartCount = 4;
        s.m_cartWeight = 90;
        s.m_petJob = 1002;
        s.m_arrowIndex = 7;
        s.m_questList.clear();
        s.m_questList.emplace_back();
        s.m_monsterSpriteMode = 1;
        g_userSpecialState = 10000;
        g_userStatusCounter = 3;
        g_basicInfoTitleStyle = 1;
        CLoginMode mode;
        mode.OnChangeState(state);
        EXPECT_EQ(s.m_cartCount, whole ? 0 : 4) << state;
        EXPECT_EQ(s.m_cartWeight, whole ? 0 : 90) << state;
        EXPECT_EQ(s.m_questList.empty(), whole) << state;
        EXPECT_EQ(s.m_monsterSpriteMode, whole ? 0 : 1) << state;
        EXPECT_EQ(s.m_petJob, -1) << state;
        EXPECT_EQ(s.m_arrowIndex, 0) << state;
        EXPECT_EQ(g_userSpecialState, 0) << state;
        EXPECT_EQ(g_userStatusCounter, 0) << state;
        EXPECT_EQ(g_basicInfoTitleStyle, 0) << state;
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(LoginStates, TheUaeConnectionChoosesTheLanguageAndItsReadingDirection) {
    // Only service 19 touches the language. Its connection 1 gives "uae\\", number 1 and
    // right-to-left, its connections 0 and 2 give "english\\" and 9, and the service 1 row must
    // still show the "before\\" and 5 put in below.
    struct Case {
        int service, connection;
        std::uint8_t rightToLeft;
        const char* prefix;
        int language;
    } const kCases[] = {{19, 1, 1, "uae\\", 1}, {19, 0, 0, "english\\", 9}, {19, 2, 0, "english\\", 9},
                        {1, 1, 0, "before\\", 5}};
    CClientInfo::SelectLanguage();  // makes the language object
    // Stops the test here, because the loop writes through this pointer.
    ASSERT_NE(g_languageSupport, nullptr);
    for (const Case& c : kCases) {
        g_serviceType = c.service;
        windowMgr.m_rightToLeft = 0;
        // Placeholder values that no service 19 row expects, so a row of that service passes only
        // if the message really set the language.
        g_languageSupport->m_folderPrefix = "before\\";
        g_languageSupport->m_langNumber = 5;
        CLoginMode mode;
        mode.SendMsg(MM_SELECT_CONNECTION, c.connection, 0, 0);
        EXPECT_EQ(windowMgr.m_rightToLeft, c.rightToLeft) << c.service << "/" << c.connection;
        EXPECT_EQ(g_languageSupport->m_folderPrefix, c.prefix) << c.service << "/" << c.connection;
        EXPECT_EQ(g_languageSupport->m_langNumber, c.language) << c.service << "/" << c.connection;
        EXPECT_EQ(mode.m_nextSubMode, LS_LOGIN_WND);
    }
    // The window manager outlives the test and EndLoginTest does not reset this flag, so it is put
    // back by hand.
    windowMgr.m_rightToLeft = 0;
}

TEST_F(LoginStates, TheModesTextsNeverSwitchCharsetAndTheOptionComesBack) {
    // Both values are tried, because the mode must restore what it found: with the option off
    // beforehand, its end must not switch it on.
    for (const bool on : {false, true}) {
        g_multiCharset = on;
        {
            // The inner block ends the mode's life before the check below. Construction turns the
            // option off and destruction brings the earlier value back.
            CLoginMode mode;
            EXPECT_FALSE(g_multiCharset) << on;
        }
        EXPECT_EQ(g_multiCharset, on);
    }
    g_multiCharset = false;
}

TEST_F(LoginStates, DisagreeQuitsAndTextsAreCutToTheirMembers) {
    CLoginMode mode;
    mode.SendMsg(MM_AGREEMENT_ANSWER, 0, 139, 0);
    EXPECT_FALSE(g_modeMgr.IsRunning() && !g_quit);
    // Longer than either member, so both texts must be cut: 127 characters remain of the input
    // text and 63 of the account name. The string has to outlive the calls, since the messages
    // carry only a pointer to it.
    const std::string longText(300, 'x');
    mode.SendMsg(MM_INPUT_TEXT, reinterpret_cast<std::intptr_t>(longText.c_str()), 0, 0);
    mode.SendMsg(MM_SET_ID, reinterpret_cast<std::intptr_t>(longText.c_str()), 0, 0);
    // The message hands the text back as a pointer in its return value, which is copied into a
    // string for the comparison.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mode.SendMsg(MM_GET_INPUT_TEXT, 0, 0, 0))),
              std::string(127, 'x'));
    EXPECT_EQ(std::string(mode.m_accountName), std::string(63, 'x'));
    EXPECT_EQ(g_session.m_accountName, std::string(63, 'x'));
}

TEST_F(LoginStates, TheChosenCharacterIsCopiedIntoTheSessionWhereTheZoneKeepsIt) {
    // The body palette does not simply follow the clothes value: clothes 5 gives palette 1 for job
    // 4002 but palette 5 for job 12.
    struct Case {
        std::int16_t job, clothes;
        std::int32_t bodyPalette;
    } const kCases[] = {{4002, 5, 1}, {12, 5, 5}, {4008, 0, 0}};
    for (const Case& c : kCases) {
        // id, base exp, money, job exp, job level, body, health and effect state, virtue, honour, status
        // points, HP, max HP, SP, max SP, walk speed, job, hair, weapon, base level, skill points, lower
        // headgear, shield, upper and middle headgear, hair colour, clothes, name, stats, slot, rename flag
        const CHARACTER_INFO ch{150001, 1001, 1002, 1003, 41, 2, 4, 0x20, 7, -30, 48, 900, 1200, 80, 150, 140,
                                c.job, 9, 1201, 77, 3, 12, 2101, 181, 289, 6, c.clothes, "Ilse",
                                {11, 12, 13, 14, 15, 16}, 2, 1};
        CSession& s = g_session;
        // The whole map is compared below, so an entry left by an earlier pass or test would fail
        // the comparison.
        s.m_statusValues.clear();
        // Entry 0 is expected to stay 0, which shows that the choice leaves it alone.
        std::memset(s.m_look, 0, sizeof s.m_look);
        CLoginMode mode;
        // The wanted character sits at index 1 with slot 2, behind one with slot 0. The choice
        // must therefore search by slot; taking the first record or using the slot as an index
        // would miss it.
        mode.m_chars[0] = CHARACTER_INFO{};  // another slot's character
        mode.m_chars[0].job = 1;
        mode.m_chars[1] = ch;
        mode.m_numChars = 2;
        // The slot travels in this global and not in the message, whose arguments are all 0.
        g_pendingCharInfo.slot = 2;
        mode.SendMsg(MM_SELECT_CHAR, 0, 0, 0);
        EXPECT_EQ(s.m_charSlotNo, 2);
        EXPECT_EQ(s.m_job, c.job);
        // The script from ResetLoginGlobals starts treeJob at -1 and sets it to the job that
        // GetInheritJob is asked about.
        EXPECT_EQ(s.GetScriptMgr()->GetGlobalInt("treeJob"), c.job);  // the job's skill tree was built
        EXPECT_EQ(s.m_charId, 150001);
        // Keyed by status number, with the record's values: 0 is the walk speed 140, 13 to 18 are
        // the six stats 11 to 16, 20 is the money 1002 and 55 the job level 41.
        const std::map<int, std::int32_t> values = {
            {0, 140}, {1, 1001}, {2, 1003}, {3, 7}, {4, -30}, {5, 900}, {6, 1200}, {7, 80}, {8, 150}, {9, 48},
            {11, 77}, {12, 3}, {13, 11}, {14, 12}, {15, 13}, {16, 14}, {17, 15}, {18, 16}, {20, 1002}, {55, 41}};
        EXPECT_EQ(s.m_statusValues, values) << c.job;
        // The session holds these figures a second time in plain members, which must agree with
        // the map.
        EXPECT_EQ(std::vector<int>({s.m_hp, s.m_maxHp, s.m_sp, s.m_maxSp, s.m_baseLevel, s.m_jobLevel, s.m_money}),
                  std::vector<int>({900, 1200, 80, 150, 77, 41, 1002}));
        // (the job is m_job) hair, weapon, lower, upper and middle headgear, hair colour, body palette, shield
        EXPECT_EQ(std::vector<int>(s.m_look, s.m_look + 9),
                  std::vector<int>({0, 9, 1201, 12, 181, 289, 6, c.bodyPalette, 2101}))
            << c.job;
        EXPECT_EQ(s.m_renameFlag, 1);
        EXPECT_EQ(s.m_userBodyState, 2);
        EXPECT_EQ(s.m_userHealthState, 4);
        EXPECT_EQ(s.m_userOption, 0x20);
        EXPECT_STREQ(s.GetPlayerName(), "Ilse");
    }
    // No character in the chosen slot: only the slot number is kept.
    CLoginMode mode;
    mode.m_numChars = 1;
    g_pendingCharInfo.slot = 5;
    // The loop above left 150001 here, so 77 is put in to show that an empty slot copies no
    // record.
    g_session.m_charId = 77;
    mode.SendMsg(MM_SELECT_CHAR, 0, 0, 0);
    EXPECT_EQ(g_session.m_charSlotNo, 5);
    EXPECT_EQ(g_session.m_charId, 77);
}

TEST_F(LoginStates, EveryStateEndsTheLetterShortcutModeAndLostSurfacesComeBackOnce) {
    for (const int state : {0, 3, 8, 15}) {  // the warning, the login and make windows, a state of no use
        g_shortcutMode = true;
        CLoginMode mode;
        mode.OnChangeState(state);
        EXPECT_FALSE(g_shortcutMode) << state;
        windowMgr.RemoveAllWindows();
    }
    // The flag works once: the first call returns true and clears it, and the second finds it 0
    // and returns false.
    g_restoreSurfaces = 1;
    CLoginMode mode;
    EXPECT_TRUE(mode.RestoreLostSurfaces());
    EXPECT_EQ(g_restoreSurfaces, 0);
    EXPECT_FALSE(mode.RestoreLostSurfaces());
}

TEST_F(LoginStates, TimeOutsOfTheConnectingStates) {
    // The wait depends on service and state: 15 s in three rows, but 120 s for service 5 while
    // connecting to the account server. quietUntil itself still belongs to the quiet time.
    struct Case {
        int service, state;
        std::uint32_t quietUntil;  // nothing happens up to here
    } const kCases[] = {
        {1, LS_CONNECT_ACCOUNT, 15000}, {5, LS_CONNECT_ACCOUNT, 120000}, {1, LS_CONNECT_CHAR, 15000},
        {1, LS_CONNECT_ZONE, 15000},
    };
    // Also from 4 s before the clock wraps: the time-out counts across the wrap.
    for (const std::uint32_t start : {50000u, 0xFFFFF000u})
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.service << "/" << c.state << " from " << start);
            g_serviceType = c.service;
            FakeClock clock(start);
            CLoginMode mode;
            mode.m_subMode = c.state;
            // OnChangeState is not called here, so the test sets the state and its start time
            // itself.
            mode.m_stateStartTime = start;
            clock.Set(start + 1000);
            mode.CheckTimeout(c.state);
            EXPECT_EQ(mode.m_nextSubMode, -1);
            // From 50000 this is 65000, the last quiet moment, and 65001 times out. From
            // 0xFFFFF000, which is 4096 ms before the wrap, the clock reads 10904 here, so only
            // the unsigned difference from the start gives 15000.
            clock.Set(start + c.quietUntil);
            mode.CheckTimeout(c.state);
            EXPECT_EQ(mode.m_nextSubMode, -1);
            clock.Advance(1);
            // Cleared just before the check that times out, so exactly one box with message 1 must
            // come from it.
            LoginBoxes::Texts().clear();
            mode.CheckTimeout(c.state);
            EXPECT_EQ(mode.m_nextSubMode, LS_LOGIN_WND);
            EXPECT_EQ(LoginBoxes::Texts(), std::vector<std::string>{GetMsgString(1)});
        }
    // Other states have no time-out.
    FakeClock clock(1000);
    CLoginMode mode;
    mode.m_stateStartTime = 1000;
    // 1000 s is far beyond the longest wait of 120 s. One mode takes all four checks, so a single
    // request from any of them would show in m_nextSubMode.
    clock.Advance(1000000);
    for (int state : {LS_LOGIN_WND, LS_SERVER_LIST, LS_CHAR_SELECT, LS_REQ_SELECT_CHAR}) mode.CheckTimeout(state);
    EXPECT_EQ(mode.m_nextSubMode, -1);
}

TEST_F(LoginStates, BillingNoticeMovesTheTimeOutBase) {
    FakeClock clock(1000);
    CLoginMode mode;
    mode.m_subMode = LS_CONNECT_ACCOUNT;
    mode.m_stateStartTime = 1000;
    // An 18-byte packet with id 0x01B5, low byte first, and the rest zero.
    std::vector<std::uint8_t> billing(18, 0);
    billing[0] = 0xB5;
    billing[1] = 0x01;
    ASSERT_TRUE(Dispatch(mode, billing));
    // The notice puts the deadline 90 s later: 1000 + 90000 + 15000 = 106000 is still quiet, and
    // 106001 times out.
    clock.Advance(90000 + 15000);
    mode.CheckTimeout(LS_CONNECT_ACCOUNT);
    EXPECT_EQ(mode.m_nextSubMode, -1);
    clock.Advance(1);
    mode.CheckTimeout(LS_CONNECT_ACCOUNT);
    EXPECT_EQ(mode.m_nextSubMode, LS_LOGIN_WND);
}

TEST_F(LoginStates, KeepAliveOnlyWhileTheCharacterServerHoldsTheLine) {
    for (int state = 0; state <= 19; ++state) {
        // The clock must be in place before the mode is built, because construction takes the time
        // from it: 1000 + 12000 makes the first ping due at 13000.
        FakeClock clock(1000);
        CLoginMode mode;  // the first ping is due 12 s after construction
        mode.m_subMode = state;
        clock.Advance(12000);
        // At exactly 13000 nothing is sent yet; the ping goes out only once the due time has
        // passed.
        mode.KeepAlive();
        EXPECT_EQ(mode.m_nextKeepAlive, 13000u) << state;
        clock.Advance(1);
        mode.KeepAlive();
        const bool pings = state == 7 || state == 8 || state == 11 || state == 19;
        // A ping at 13001 sets the next one to 13001 + 12000 = 25001. In the other states the due
        // time stays as it was.
        EXPECT_EQ(mode.m_nextKeepAlive, pings ? 25001u : 13000u) << state;
    }
}

TEST_F(LoginStates, DeleteWithoutACharacterInTheSlotReturnsToTheSelect) {
    CLoginMode mode;
    g_pendingCharInfo.slot = 3;
    // With no character in slot 3 there is nothing to delete, and entering the state asks at once
    // for the character select.
    mode.OnChangeState(LS_REQ_DELETE_CHAR);
    EXPECT_EQ(mode.m_nextSubMode, LS_CHAR_SELECT);
}

TEST_F(LoginStates, AnAccountAddressTooLongForTheConnectionFailsToConnect) {
    // 24 characters, where a dotted IPv4 address takes at most 15.
    g_serverAddress = "a-very-long-host.example";
    g_serverPort = "6900";
    CLoginMode mode;
    mode.OnChangeState(LS_CONNECT_ACCOUNT);
    EXPECT_EQ(mode.m_connectStatus, 0);
    EXPECT_EQ(mode.m_nextSubMode, LS_LOGIN_WND);
    EXPECT_EQ(LoginBoxes::Texts(), std::vector<std::string>{GetMsgString(1)});
    // The failed attempt must leave no socket behind, besides showing the connect failure's box
    // and returning to the login window.
    EXPECT_FALSE(CConnection::GetInstance()->HasSocket());
}

}  // namespace
