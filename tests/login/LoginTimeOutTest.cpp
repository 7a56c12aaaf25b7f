// The connecting states' time-outs on the program's own login mode and
// message boxes, against scripted servers over loopback, on a clock the test
// sets: a server's answer whose box is left open past the time-out stays that
// answer, and its OK leads where the answer does; a server that stays silent
// still times out, with the connect failure's box.
#include "app/config/MsgStringTable.h"
#include "app/startup/GameHooks.h"
#include "login/LoginMode.h"
#include "login/UIErrorMsgWnd.h"
#include "net/PacketIds.h"
#include "platform/time/Clock.h"
#include "session/UIMessages.h"
#include "session/WindowId.h"
#include "tests/login/LoginTestSupport.h"
#include "tests/support/FakeClock.h"
#include "tests/support/peer/ScriptedPeer.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kAccountId = 2000001;
constexpr std::uint32_t kStart = 1000;
// Past the 15 s of every connecting state of the service.
constexpr std::uint32_t kPastTimeOut = kStart + 20000;
// Frames run with the clock past the time-out, with the box open and after it.
constexpr int kFramesPast = 5;
// Only a hang runs into this; no verdict rests on how soon anything happens.
constexpr std::uint32_t kHangGuardMs = 90000;

// What the player saw: each box's text as it came or changed, whether the
// first box had an OK button, and where the login went.
struct Watch {
    FakeClock clock{kStart};
    // Silent: the clock goes past the time-out once the server has the request, else once the answer's
    // box is up.
    bool silent = false;
    const ScriptedPeer* server = nullptr;
    bool past = false;
    int framesPast = 0;
    bool answered = false;
    int quietFrames = 0;
    const UIWindow* lastBox = nullptr;
    std::string lastText;
    std::vector<std::string> texts;
    bool firstBoxHadOk = false;
    std::vector<int> states;
    std::uint32_t started = SystemTickMs();
    bool hung = false;
};
Watch* g_watch = nullptr;

UIWindow* OkButton(UIWindow* box) {
    for (UIWindow* child : box->m_children)
        if (child->m_id == ID_OK) return child;
    return nullptr;
}

// Once a frame, also in the frames a box's modal loop runs.
void Observe(CLoginMode& mode) {
    Watch& w = *g_watch;
    if (SystemTickMs() - w.started > kHangGuardMs) {
        w.hung = true;
        g_quit = 1;
        return;
    }
    auto* box = dynamic_cast<UIErrorMsgWnd*>(windowMgr.GetModalBox());
    if (box && (box != w.lastBox || box->m_shownText != w.lastText)) {
        if (w.texts.empty()) w.firstBoxHadOk = OkButton(box) != nullptr;
        w.texts.push_back(box->m_shownText);
        w.lastBox = box;
        w.lastText = box->m_shownText;
    }
    if (!w.past) {
        if (w.silent ? w.server->PacketCount() > 0 : box != nullptr) {
            w.clock.Set(kPastTimeOut);
            w.past = true;
        }
        return;
    }
    if (box) {
        // A box is answered only after frames past the time-out; a later one at once, so a run with
        // the fault still ends.
        if (!w.answered && ++w.framesPast < kFramesPast) return;
        w.answered = true;
        w.quietFrames = 0;
        if (UIWindow* ok = OkButton(box)) {
            ok->OnLBtnDown(1, 1);
            ok->OnLBtnUp(1, 1);
        } else {
            box->SendMsg(nullptr, UM_RETURN, 0, 0, 0);  // Enter, the only way out of a box without a button
        }
        return;
    }
    if (w.answered && mode.m_nextSubMode == -1 && ++w.quietFrames >= kFramesPast) g_modeMgr.Quit();
}

// The program's own login mode, watched once a frame.
class WatchedLogin : public CLoginMode {
public:
    // The character server's keep-alive is not what these runs look at.
    WatchedLogin() { m_nextKeepAlive = 0xFFFFFFFFu; }
    void OnChangeState(int state) override {
        g_watch->states.push_back(state);
        CLoginMode::OnChangeState(state);
    }
    void OnUpdate() override {
        CLoginMode::OnUpdate();
        Observe(*this);
    }
};

PeerBytes Le32(std::uint32_t v) {
    PeerBytes b;
    PutU32(b, v);
    return b;
}

// A character list of one record with five bytes too many.
PeerBytes OddCharList() {
    PeerBytes b = {9, 9, 8};
    b.resize(3 + 20, 0);
    const std::vector<std::uint8_t> r = CharRecord(150001, 0, "Hero");
    b.insert(b.end(), r.begin(), r.end());
    b.resize(b.size() + 5, 0);
    return PeerPacket(PACKET_HC_ACCEPT_ENTER, b);
}

PeerBytes WrongPassword() {
    PeerBytes b(21, 0);
    b[0] = 1;
    return PeerPacket(PACKET_AC_REFUSE_LOGIN, b);
}

struct WaitCase {
    const char* name;
    int state;              // the connecting state the login starts in
    int request;            // what the client sends first
    PeerBytes (*answer)();  // null: the server stays silent
    int msg;                // the one box shown: this message text (none: -1) and then the tail
    const char* tail;
    int endState;
    int endWindow;
    std::string Box() const { return std::string(msg >= 0 ? GetMsgString(msg) : "") + tail; }
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

PeerBytes RefuseEnter() { return PeerPacket(PACKET_HC_REFUSE_ENTER, {0}); }
PeerBytes RefuseZone() { return PeerPacket(PACKET_ZC_REFUSE_ENTER, {0}); }

const WaitCase kCases[] = {
    {"AccountRefuses", LS_CONNECT_ACCOUNT, PACKET_CA_LOGIN, WrongPassword, 267, "(1)", LS_LOGIN_WND, WID_LOGIN},
    {"CharacterServerRefuses", LS_CONNECT_CHAR, PACKET_CH_ENTER, RefuseEnter, 9, "", LS_LOGIN_WND, WID_LOGIN},
    {"CharacterListWithSurplusBytes", LS_CONNECT_CHAR, PACKET_CH_ENTER, OddCharList, -1,
     "CHARACTER_INFO size error!! character num : 1  CHARACTER_INFO size : 112", LS_CHAR_SELECT, WID_SELECTCHAR},
    {"ZoneRefuses", LS_CONNECT_ZONE, PACKET_CZ_ENTER, RefuseZone, 9, "", LS_LOGIN_WND, WID_LOGIN},
    {"AccountSilent", LS_CONNECT_ACCOUNT, PACKET_CA_LOGIN, nullptr, 1, "", LS_LOGIN_WND, WID_LOGIN},
    {"CharacterServerSilent", LS_CONNECT_CHAR, PACKET_CH_ENTER, nullptr, 1, "", LS_LOGIN_WND, WID_LOGIN},
    {"ZoneSilent", LS_CONNECT_ZONE, PACKET_CZ_ENTER, nullptr, 1, "", LS_LOGIN_WND, WID_LOGIN},
};

class LoginTimeOut : public ::testing::TestWithParam<WaitCase> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitWinsock()); }
    static void TearDownTestSuite() { ExitWinsock(); }
    void SetUp() override {
        // Message texts of their own, so each box's text names its message.
        std::filesystem::create_directories("data");
        {
            std::ofstream table("data/msgStringTable.txt", std::ios::binary);
            for (int i = 0; i < kMsgStringCount; ++i) table << "m" << i << "#\r\n";
        }
        StartLoginWindowTest(1);
        ConnectBoxMakers();  // the program's own boxes, with their buttons
        g_watch = &m_watch;
    }
    void TearDown() override {
        g_watch = nullptr;
        EndLoginTest();
    }
    Watch m_watch;
};

TEST_P(LoginTimeOut, TheAnswerStaysPastTheTimeOutAndSilenceTimesOut) {
    const WaitCase& c = GetParam();
    ScriptedPeer server("server");
    PeerScript script;
    script.Accept().Expect(c.request);
    if (c.state == LS_CONNECT_CHAR && c.answer) script.SendRaw(Le32(kAccountId));
    if (c.answer) script.Send(c.answer());
    server.Run(script.WaitForClose());
    g_serverAddress = "127.0.0.1";
    g_serverPort = std::to_string(server.Port());
    g_session.m_charServerAddr = server.Address();
    g_session.m_zoneServerAddr = server.Address();
    g_initialLoginState = c.state;
    m_watch.silent = c.answer == nullptr;
    m_watch.server = &server;
    g_modeMgr.SetModeFactory([](int) -> CMode* { return new WatchedLogin; });
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    const bool endWindow = windowMgr.GetWindow(c.endWindow) != nullptr;
    const bool boxLeft = windowMgr.IsModalBoxHeld();
    CConnection::GetInstance()->Disconnect();
    EXPECT_TRUE(server.Finish()) << server.Error();
    ASSERT_FALSE(m_watch.hung) << "boxes seen: " << m_watch.texts.size();
    EXPECT_EQ(m_watch.texts, std::vector<std::string>{c.Box()});
    EXPECT_EQ(m_watch.firstBoxHadOk, c.answer != nullptr) << "the answer's box has an OK button, the time-out's none";
    EXPECT_EQ(m_watch.states, (std::vector<int>{c.state, c.endState}));
    EXPECT_TRUE(endWindow) << "window " << c.endWindow << " after the box";
    EXPECT_FALSE(boxLeft);
}

INSTANTIATE_TEST_SUITE_P(States, LoginTimeOut, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WaitCase>& p) { return std::string(p.param.name); });

}  // namespace
