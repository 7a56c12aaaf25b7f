/*
 * Takes the client from the licence text through login, server and character choice to the zone
 * server, as a state machine. Run applies a requested m_nextSubMode at the top of a pass;
 * OnChangeState then clears the old windows and opens the new state's window or connects and sends
 * its request. Frame handles packets, input, time-outs and drawing. Windows report through
 * SendMsg, which mostly stores their data and requests the next state, leaving the switch itself
 * to Run. SelectChar finally copies the chosen character into the session.
 */
#include "login/LoginMode.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/config/XMLElement.h"
#include "app/mode/FrameTimer.h"
#include "app/text/LanguageSupport.h"
#include "app/mode/ModeMgr.h"
#include "app/config/DisplaySettings.h"
#include "platform/window/MessageDrain.h"
#include "session/WindowState.h"
#include "engine/device/3dDevice.h"
#include "engine/input/Mouse.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundMgr.h"
#include "login/LoginText.h"
#include "session/WindowId.h"
#include "login/UIServiceSelectWnd.h"
#include "login/UIWaitWnd.h"
#include "net/Connection.h"
#include "platform/log/Trace.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "engine/device/BitmapRes.h"
#include "session/CharacterFlags.h"
#include "session/GuildInfo.h"
#include "session/MemorialDunInfo.h"
#include "session/ModeHandoff.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "session/StatusId.h"
#include "ui/UIWindowMgr.h"
#include <cstdio>
#include <cstring>

// Its slot is the current choice: SelectChar and the delete request look the character up by it in
// the received list.
CHARACTER_INFO g_pendingCharInfo = {};
int g_wrongPasswordCount = 0;
int g_connectionIndex = 0;
int g_portalEdition = 0;
std::uint32_t g_loginTime = 0;

namespace {

constexpr std::uint32_t kKeepAliveMs = 12000;
constexpr std::uint32_t kConnectTimeoutMs = 15000;
// The Thai service gets 120 seconds for the account server; at 15 seconds its wait window is only
// notified.
constexpr std::uint32_t kThaiAccountTimeoutMs = 120000;
constexpr int kBoxAnswerKeep = 207;  // a box answer that keeps the state

// A text from a window into a member, cut to the member and terminated.
template <std::size_t N> void CopyText(char (&out)[N], std::intptr_t text) {
    // N is deduced from the array, so a longer text is cut to N - 1 bytes plus the terminator. A
    // null text empties the member.
    const char* s = reinterpret_cast<const char*>(text);
    std::snprintf(out, N, "%s", s ? s : "");
}

// What belonged to the last played character; the integration choice keeps
// the cart, the quest list and the monster sprite choice.
void ResetLastCharacter(bool whole) {
    CSession& s = g_session;
    if (whole) {
        s.m_cartCount = 0;
        s.m_cartWeight = 0;
        s.m_questList.clear();
        s.m_monsterSpriteMode = 0;
    }
    s.m_petJob = -1;
    s.SetArrowIndex(0);
    g_basicInfoTitleStyle = 0;
    g_userSpecialState = 0;
    g_userStatusCounter = 0;
}

// The status ids of the zone's status packets and the places of m_look, under
// which the session keeps the chosen character's values.
enum : int {
    // The names count up from 1 to 8 (shield) and index m_look directly, so one inserted in the
    // middle would shift those after it.
    kLookHair = 1, kLookWeapon, kLookLowerHead, kLookUpperHead, kLookMiddleHead, kLookHairColour,
    kLookBodyPalette, kLookShield,
};

void SetAndRefresh(int id, std::int32_t value) {
    g_session.SetStatusValue(id, value);
    g_session.RefreshAllWindows();
}

// The chosen character's record into the session, in the order the zone
// server's first packets expect to find it.
void CopyCharacter(const CHARACTER_INFO& ch) {
    CSession& s = g_session;
    // The job goes in before the refresh and the skill tree rebuild, as neither call is passed it.
    s.m_job = ch.job;
    s.RefreshAllWindows();
    s.RebuildSkillTree();
    s.m_charId = ch.charId;
    SetAndRefresh(kStatSpeed, ch.walkSpeed);
    SetAndRefresh(kStatBaseLevel, ch.baseLevel);
    SetAndRefresh(kStatSkillPoints, ch.skillPoints);
    SetAndRefresh(kStatPoints, ch.statusPoints);
    // Relies on the six stat ids being consecutive from kStatStr, in the same order as ch.stats.
    for (int i = 0; i < 6; ++i) SetAndRefresh(kStatStr + i, ch.stats[i]);
    SetAndRefresh(kStatBaseExp, ch.baseExp);
    // No game mode runs yet, so no HP or SP display needs redrawing.
    s.SetStatusValue(kStatHp, ch.hp);
    s.SetStatusValue(kStatMaxHp, ch.maxHp);
    s.SetStatusValue(kStatSp, ch.sp);
    s.SetStatusValue(kStatMaxSp, ch.maxSp);
    SetAndRefresh(kStatMoney, ch.money);
    SetAndRefresh(kStatJobExp, ch.jobExp);
    SetAndRefresh(kStatVirtue, ch.virtue);
    SetAndRefresh(kStatManner, ch.honour);
    SetAndRefresh(kStatJobLevel, ch.jobLevel);
    s.m_renameFlag = ch.renameFlag;
    s.m_look[kLookHair] = ch.hairStyle;
    s.m_look[kLookWeapon] = ch.weapon;
    s.m_look[kLookLowerHead] = ch.headBottom;
    s.m_look[kLookShield] = ch.shield;
    // Jobs 4001 to 4007 get palette 1 whatever colour the record holds; job 4008 keeps its own
    // clothesColor.
    s.m_look[kLookBodyPalette] = ch.job >= 4001 && ch.job <= 4007 ? 1 : ch.clothesColor;
    s.m_look[kLookHairColour] = ch.hairColor;
    s.m_look[kLookUpperHead] = ch.headTop;
    s.m_look[kLookMiddleHead] = ch.headMid;
    s.m_userBodyState = ch.bodyState;
    s.m_userHealthState = ch.healthState;
    s.m_userOption = ch.effectState;
    s.SetPlayerName(ch.name);
    s.RefreshAllWindows();
}

}  // namespace

CLoginMode::CLoginMode() {
    // The first ping is due 12 seconds after the mode is created at the earliest, and then only in
    // a state that pings.
    m_nextKeepAlive = NowMs() + kKeepAliveMs;
    m_selectedConnection = -1;
    // The login windows' texts never switch charset.
    m_savedCharsetFlag = g_multiCharset ? 1 : 0;
    // Cleared only after the old value is saved, because the destructor puts that value back.
    g_multiCharset = false;
}

CLoginMode::~CLoginMode() { g_multiCharset = m_savedCharsetFlag != 0; }

void CLoginMode::OnInit(const char*) {
    CSoundMgr::StopBgm();
    g_mouse.ResetButtons();
    // These are defaults: MM_GET_MAKECHAR_STAT hands out the array, and MM_MAKECHAR_STAT replaces
    // it as a whole.
    for (int i = 0; i < 6; ++i) m_makeStats[i] = 5;
    m_makeStats[6] = 0;
    m_makeStats[7] = 1;
    m_makeName[0] = '\0';
    m_inputText[0] = '\0';
    m_bgName.clear();
    m_loopCond = 1;
    // -1 means that no change is requested. It must be set before OnChangeState below, which may
    // itself request the next state.
    m_nextSubMode = -1;
    m_subMode = g_initialLoginState;
    m_subModeCnt = 0;
    m_billingInfo = BillingInfo{};
    OnChangeState(g_initialLoginState);
    // The special start state serves one entry only; the next one begins at the login window
    // unless the variable is set again.
    g_initialLoginState = LS_LOGIN_WND;
    g_firstGameEntry = 1;
    g_session.ResetItemLists();
    g_guildInfo.Reset();
    g_session.PreloadCommonSprites();
    if (g_session.isBgmOn) CSoundMgr::PlayBgm("bgm\\01.mp3", 0);
}

// Each pass applies at most one state change and then runs one update, so a state requested during
// a frame starts on the next pass.
int CLoginMode::Run() {
    while (m_loopCond == 1 && !g_quit) {
        // While a modal box is held its own loop runs the frames, so a requested change waits.
        // Switching then would remove all windows underneath the box.
        if (!windowMgr.IsModalBoxHeld() && m_nextSubMode != -1) {
            ModeExitHook(0);
            m_subMode = m_nextSubMode;
            m_subModeCnt = 0;
            // Cleared before OnChangeState, so that a request made inside it, such as the return
            // to login after a failed connect, survives for the next pass.
            m_nextSubMode = -1;
            OnChangeState(m_subMode);
        }
        ModeExitHook(1);
        OnUpdate();
        ++m_subModeCnt;
    }
    ModeExitHook(0);
    if (g_renderer) FadeOut(false);
    return 1;
}

void CLoginMode::OnExit() {
    CSoundMgr::StopAllSamples();
    CResMgr::GetInstance()->UnloadUnlocked();
    if (g_renderer) g_renderer->ClearSpriteTexturePool();
}

void CLoginMode::OnUpdate() {
    DrainMessages();
    Frame();
}

// With pollFlag set, the connection is polled here and a frame runs even when the mode is ending.
// Without it, a frame runs only while the loop is still active.
void CLoginMode::OnPoll(int pollFlag) {
    if (pollFlag) {
        CConnection::GetInstance()->Poll();
    } else if (m_loopCond != 1 || g_quit) {
        return;
    }
    Frame();
}

void CLoginMode::Frame() {
    // Packets come before input and time-outs, so an answer that arrived in time is handled before
    // its state can be judged expired.
    DispatchPackets();
    KeepAlive();
    g_mouse.Update();
    windowMgr.ProcessInput();
    UpdateHook();
    // A packet or an input handled above may have ended the mode, so the condition is tested again
    // here.
    if (m_loopCond == 1) {
        CheckTimeout(m_subMode);
        UpdateBalloon();
    }
    if (RestoreLostSurfaces()) {
        // The background surface went with the others.
        const std::string background = m_bgName;
        // SetBackground writes m_bgName itself, so the name is passed from a copy.
        SetBackground(background.c_str());
    }
    // An inactive full-screen client skips only the drawing and the screenshot; packets, pings and
    // time-outs above have already run.
    if (!g_isAppActive && g_isFullScreenMode) return;
    if (g_renderer && ShouldDrawFrame()) DrawFrame();
    ScreenShot();
}

void CLoginMode::DrawFrame() {
    g_renderer->ClearBackBuffer(true);
    windowMgr.ProcessWindows();
    switch (g_serviceType) {
    // These service types draw the login background and add the bitmap only for the agreement
    // warning; the others draw the bitmap alone.
    case 0: case 1: case 3: case 4: case 8: case 9: case 10: case 11: case 14:
        windowMgr.DrawLoginBackground();
        if (m_subMode == LS_AGREEMENT_WARNING) windowMgr.DrawBackgroundBitmap();
        break;
    default:
        windowMgr.DrawBackgroundBitmap();
        break;
    }
    windowMgr.DrawWindows();
    DrawMouseCursor();
    FadeIn();
    // The frame is shown only when DrawScene reports success.
    if (g_renderer->DrawScene()) g_renderer->ShowFrame(true);
}

int CLoginMode::Box(const char* text, int type, int update) {
    return windowMgr.ErrorMsg(text, type, 1, update, 0, "message");
}

void CLoginMode::SetBackground(const char* name) {
    m_bgName = name ? name : "";
    // An empty name yields an empty handle, and so a null bitmap, which takes the background away.
    // The handle is kept in a member while the window manager uses the bitmap from it.
    m_background = m_bgName.empty() ? CResHandle() : CResMgr::GetInstance()->Get(ResolveSkinPath(m_bgName.c_str()).c_str());
    windowMgr.SetBackgroundBitmap(m_background.As<CBitmapRes>());
}

void CLoginMode::OpenWaitBox(int msg) {
    // The pointer is kept for CheckTimeout. It is null when the window is not a UIWaitWnd, and
    // then no text is set.
    m_waitWnd = dynamic_cast<UIWaitWnd*>(windowMgr.MakeWindow(WID_WAIT));
    if (m_waitWnd) m_waitWnd->SetMsgText(GetMsgString(msg));
}

void CLoginMode::BackToLogin() {
    // Drops the flag that connecting to the character server raises. The login window itself opens
    // on Run's next pass.
    g_expectAccountId = 0;
    m_nextSubMode = LS_LOGIN_WND;
}

void CLoginMode::ConnectFailure() {
    CConnection::GetInstance()->Disconnect();
    // The connection is already closed when the box opens. Answer 207 leaves the state as it is;
    // any other goes back to the login window.
    if (windowMgr.ErrorMsg(GetMsgString(1), 1, 1, 1, 0, "message") != kBoxAnswerKeep) BackToLogin();
}

// Entry work for a state. The two agreement states set their own background and return early; the
// second switch handles the others after clearing it.
void CLoginMode::OnChangeState(int state) {
    // CheckTimeout measures from this moment, and the answered flag is cleared with it so that the
    // new wait can time out again.
    m_stateStartTime = NowMs();
    m_waitAnswered = false;
    windowMgr.RemoveAllWindows();
    // The wait window was among those just removed, so the old pointer must not be kept.
    m_waitWnd = nullptr;
    g_shortcutMode = false;
    m_connectStatus = 1;
    CConnection* conn = CConnection::GetInstance();
    switch (state) {
    case LS_AGREEMENT_WARNING: {
        SetBackground("유저인터페이스\\login_interface\\warning.bmp");
        // Message 80 names the mode message for the window's answer, which comes back through
        // SendMsg.
        if (UIWindow* w = windowMgr.MakeWindow(WID_OKCANCEL20)) w->SendMsg(nullptr, 80, MM_AGREEMENT_ANSWER, 0, 0);
        return;
    }
    case LS_AGREEMENT: {
        // The picture already showing is set again from a copy of its name. The name is then
        // dropped, while m_background keeps the picture.
        const std::string bg = m_bgName;
        SetBackground(bg.c_str());
        m_bgName.clear();
        if (UIWindow* w = windowMgr.MakeWindow(WID_SAYDIALOG)) {
            w->Resize(400, 300);
            // Centres the 400 by 300 dialog by way of a centred 640 by 480 area: at 1024 by 768 it
            // lands at 312, 234, leaving 312 and 234 on the far sides too.
            w->Move((windowMgr.GetScreenWidth() - 640) / 2 + 120, (windowMgr.GetScreenHeight() - 480) / 2 + 90);
            // Id 139 is the refusal: MM_AGREEMENT_ANSWER quits on it and goes on to the connection
            // list for any other id.
            w->SendMsg(nullptr, 85, 139, reinterpret_cast<std::intptr_t>("btn_disagree"), 0);
            w->SendMsg(nullptr, 85, 156, reinterpret_cast<std::intptr_t>("btn_agree"), 0);
            const std::string licence = CClientInfo::LoadLicenceText();
            w->SendMsg(nullptr, 26, reinterpret_cast<std::intptr_t>(licence.c_str()), 0, g_serviceType == 6 ? 53 : 58);
            w->SendMsg(nullptr, 80, MM_AGREEMENT_ANSWER, 0, 0);
        }
        return;
    }
    default:
        break;
    }
    SetBackground("");
    switch (state) {
    case LS_CONNECTION_LIST:
    case LS_SUBCONNECTION_LIST: {
        const bool sub = state == LS_SUBCONNECTION_LIST;
        // The readers also return false when the account list is hidden, so that setting leads
        // straight to the login window.
        if (!(sub ? ReadSubConnections(m_selectedConnection) : ReadConnections())) {
            SendMsg(MM_RETURN_TO_LOGIN, 0, 0, 0);
            return;
        }
        UIWindow* w = windowMgr.MakeWindow(WID_SERVICESELECT);
        if (!w) return;
        w->SendMsg(nullptr, 80, sub ? MM_SELECT_SUBCONNECTION : MM_SELECT_CONNECTION,
                   reinterpret_cast<std::intptr_t>("NUMACCOUNT"), 0);
        // Lines are added in list order because the answer is used as an index: NthConnection
        // counts to the chosen connection by it.
        if (auto* list = dynamic_cast<UIServiceSelectWnd*>(w))
            for (const ConnectionEntry& e : sub ? m_subConnections : m_connections) list->AddLine(e.display, e.balloon);
        w->SendMsg(nullptr, 40, 0, 0, 0);
        w->SendMsg(nullptr, 89, 0, 0, 0);
        return;
    }
    case LS_LOGIN_WND:
        if (UIWindow* w = windowMgr.MakeWindow(WID_LOGIN)) {
            if (!g_hideAccountList) w->SendMsg(nullptr, 88, 0, 0, 0);
        }
        return;
    case LS_CONNECT_ACCOUNT: {
        // An address that does not fit the connection's address text is a
        // failed connect, not a shortened address.
        ServerAddr addr{};
        // Strictly smaller, to leave room for the terminator: a 16-byte field takes at most 15
        // characters.
        const bool fits = g_serverAddress.size() < sizeof addr.ip;
        if (fits) {
            std::snprintf(addr.ip, sizeof addr.ip, "%s", g_serverAddress.c_str());
            addr.port = static_cast<std::uint16_t>(std::atoi(g_serverPort.c_str()));
        }
        // The && binds before the ?:, so Connect is not called for an address that does not fit.
        m_connectStatus = fits && conn->Connect(addr) ? 1 : 0;
        if (!m_connectStatus) return ConnectFailure();
        // With password encryption on, only a two-byte request goes out in this step, and neither
        // login packet is sent.
        if (g_passwordEncrypt) {
            const std::uint8_t req[2] = {0xDB, 0x01};
            conn->Send(2, req);
        } else if (g_serviceType == 0 || g_serviceType == 18) {
            SendLoginEnc();
        } else {
            SendLogin();
        }
        OpenWaitBox(122);
        return;
    }
    case LS_CONNECT_CHAR:
        g_session.m_partyBookingList.Reset();
        // The one CConnection object serves every server, so the account connection is closed
        // before this connect.
        conn->Disconnect();
        m_connectStatus = conn->Connect(g_session.m_charServerAddr) ? 1 : 0;
        if (!m_connectStatus) return ConnectFailure();
        // Raised before SendEnter, so it is already set when the answer comes; BackToLogin clears
        // it.
        g_expectAccountId = 1;
        SendEnter();
        OpenWaitBox(122);
        return;
    case LS_SERVER_LIST: {
        UIWindow* w = windowMgr.MakeWindow(WID_SERVICESELECT);
        if (!w) return;
        w->SendMsg(nullptr, 80, MM_SELECT_SERVER, reinterpret_cast<std::intptr_t>("NUMSERVER"), 0);
        // Line i is m_servers[i], the index MM_SELECT_SERVER expects back.
        if (auto* list = dynamic_cast<UIServiceSelectWnd*>(w))
            for (int i = 0; i < m_numServers; ++i) list->AddLine(ServerLine(m_servers[i]), std::string());
        w->SendMsg(nullptr, 40, 0, 0, 0);
        return;
    }
    case LS_CHAR_SELECT:
        ResetLastCharacter(true);
        windowMgr.MakeWindow(WID_SELECTCHAR);
        return;
    case LS_RESELECT:
        ResetLastCharacter(false);
        windowMgr.MakeWindow(WID_SELECTCHARINTEGRATION);
        return;
    case LS_CHAR_MAKE_WND:
        windowMgr.MakeWindow(WID_CHARMAKE);
        return;
    case LS_REQ_SELECT_CHAR:
        SendSelectChar();
        OpenWaitBox(122);
        return;
    case LS_REQ_MAKE_CHAR:
        SendMakeChar();
        OpenWaitBox(123);
        return;
    case LS_REQ_DELETE_CHAR:
        // Only a character that is there can be deleted: back to the select.
        if (!CharInSlot(g_pendingCharInfo.slot)) {
            // This request holds because Run cleared m_nextSubMode before calling; the select
            // window opens on the next pass.
            m_nextSubMode = LS_CHAR_SELECT;
            return;
        }
        SendDeleteChar();
        OpenWaitBox(124);
        return;
    case LS_CONNECT_ZONE:
        g_memorialDunInfo.state = 0;
        m_connectStatus = conn->Connect(g_session.m_zoneServerAddr) ? 1 : 0;
        if (!m_connectStatus) return ConnectFailure();
        Trace("PACKET_CZ_ENTER");
        SendZoneEnter();
        conn->SetHold(true);
        OpenWaitBox(122);
        return;
    default:
        return;
    }
}

namespace {

// More than ms since `since`, taken as a signed difference: the clock's wrap
// after 49.7 days does not make a fresh state look expired.
bool Passed(std::uint32_t now, std::uint32_t since, std::uint32_t ms) {
    // The unsigned subtraction survives the wrap: from 0xFFFFFF00 to 0x00000100 is 0x200, or 512
    // ms. Exactly ms elapsed does not count yet, and a start later than now gives a negative
    // difference, so it has not passed either.
    return static_cast<std::int32_t>(now - since) > static_cast<std::int32_t>(ms);
}

}  // namespace

// Only the three connect states expire here; waits for a character to be selected, made or deleted
// have no limit in this method.
void CLoginMode::CheckTimeout(int state) {
    // An answer's box may stay open past the time-out (the modal loop runs
    // this frame): the server did answer, so no connect failure follows.
    if (m_waitAnswered) return;
    const std::uint32_t now = NowMs();
    if (state == LS_CONNECT_ACCOUNT) {
        const bool thai = g_serviceType == kServiceThai;
        // The wait window may have closed without m_waitWnd being cleared, so IsLive is asked
        // before the pointer is used. From 15 seconds on, this repeats each frame until the wait
        // ends.
        if (thai && Passed(now, m_stateStartTime, kConnectTimeoutMs) && m_waitWnd && windowMgr.IsLive(m_waitWnd)) {
            m_waitWnd->SendMsg(nullptr, 88, 0, 0, 0);
            m_waitWnd->Invalidate();
        }
        if (Passed(now, m_stateStartTime, thai ? kThaiAccountTimeoutMs : kConnectTimeoutMs))
            SendMsg(MM_CANCEL_WAIT, 0, 0, 0);
    } else if (state == LS_CONNECT_CHAR || state == LS_CONNECT_ZONE) {
        if (Passed(now, m_stateStartTime, kConnectTimeoutMs)) ConnectFailure();
    }
}

void CLoginMode::KeepAlive() {
    // Only states in which the player lingers on character windows, or a delete is pending, keep
    // the character server connection alive.
    if (m_subMode != LS_CHAR_SELECT && m_subMode != LS_CHAR_MAKE_WND && m_subMode != LS_REQ_DELETE_CHAR &&
        m_subMode != LS_RESELECT)
        return;
    const std::uint32_t now = NowMs();
    if (now <= m_nextKeepAlive) return;
    Trace("CharServer Ping !");
    // Counted from now and not from the missed due time, so a long stall costs one ping, not a
    // burst: due at 12000 but reached at 30000, the next is due at 42000.
    m_nextKeepAlive = now + kKeepAliveMs;
    SendPing();
}

namespace {

void ReadEntry(XMLElement* e, ConnectionEntry* out) {
    // A missing child element gives an empty text, so an entry may leave out any of the three.
    auto text = [e](const char* name) {
        XMLElement* c = e->FindChild(name);
        return c ? c->GetText() : std::string();
    };
    out->display = text("display");
    out->desc = text("desc");
    out->balloon = text("balloon");
}

XMLElement* NthConnection(int n) {
    XMLElement* root = CClientInfo::GetRoot();
    XMLElement* c = root ? root->FindChild("connection") : nullptr;
    for (int i = 0; c && i < n; ++i) c = c->FindNext("connection");
    // A negative n yields null, which covers the initial m_selectedConnection of -1. An n past the
    // last connection ends the loop with c already null.
    return n < 0 ? nullptr : c;
}

}  // namespace

bool CLoginMode::ReadConnections() {
    // The entries are read once and reused on later visits, while the hidden-list setting is
    // checked on each call.
    if (m_connections.empty()) {
        XMLElement* c = NthConnection(0);
        if (!c) return false;
        for (; c; c = c->FindNext("connection")) {
            ConnectionEntry e;
            ReadEntry(c, &e);
            m_connections.push_back(e);
        }
    }
    return !g_hideAccountList;
}

bool CLoginMode::ReadSubConnections(int n) {
    // This list belongs to one connection. MM_SELECT_SUBCONNECTION empties it, so the next visit
    // reads afresh for the connection chosen then.
    if (m_subConnections.empty()) {
        if (!NthConnection(0)) return false;
        XMLElement* c = NthConnection(n);
        if (!c) return false;
        XMLElement* sub = c->FindChild("subconnection");
        // A connection without subconnections is listed as its own single entry, so there is still
        // a line to choose.
        if (!sub) {
            ConnectionEntry e;
            ReadEntry(c, &e);
            m_subConnections.push_back(e);
        }
        for (; sub; sub = sub->FindNext("subconnection")) {
            ConnectionEntry e;
            ReadEntry(sub, &e);
            m_subConnections.push_back(e);
        }
    }
    return !g_hideAccountList;
}

std::string CLoginMode::ServerLine(const ServerEntry& s) const {
    std::string line;
    if (s.property == 1) line += GetMsgString(482);
    line += s.name;
    switch (g_serviceType) {
    case 3: case 8: case 9: case 12: case 15: case 19:
        return line;
    // This service shows a load word in place of a count: 100 users give "(Ok)", 101 "(Normal)",
    // 1501 "(High)" and 4001 "(Extreme)". State 1 has its own text, and states above 4 show the
    // name alone.
    case 7:
        if (s.state == 1) return line + GetMsgString(484);
        if (s.state > 4) return line;
        return line + (s.userCount < 101 ? "(Ok)" : s.userCount < 1501 ? "(Normal)" : s.userCount < 4001 ? "(High)"
                                                                                                          : "(Extreme)");
    default:
        break;
    }
    static const int kByState[] = {483, 484, 609, 762, 763};
    // Must come before the lookup, as kByState has entries for states 0 to 4 only.
    if (s.state > 4) return line;
    if (s.state == 1) return line + GetMsgString(484);
    // State 0 with 250 users appends message 483 with 250 put in. State 1 has returned above,
    // since its text takes no count.
    return line + FormatOneNumber(GetMsgString(kByState[s.state]), s.userCount);
}

// Searches by the record's slot, because a character's place in m_chars need not match its slot.
// The result points into m_chars, or is null for an empty slot.
const CHARACTER_INFO* CLoginMode::CharInSlot(int slot) const {
    for (int i = 0; i < m_numChars; ++i)
        if (m_chars[i].slot == slot) return &m_chars[i];
    return nullptr;
}

// Entry point for the windows' answers and queries. Queries return pointers into this object's
// members, cast to an integer; most requests only set m_nextSubMode, and messages not handled here
// go to CMode.
std::intptr_t CLoginMode::SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    CConnection* conn = CConnection::GetInstance();
    switch (message) {
    case MM_LOGIN_SETSTATE:
        switch (a) {
        case MM_OPEN_MAKECHAR: m_nextSubMode = LS_CHAR_MAKE_WND; break;
        case MM_REQ_SELECT_CHAR: m_nextSubMode = LS_REQ_SELECT_CHAR; break;
        case MM_OPEN_CHARSELECT: m_nextSubMode = LS_CHAR_SELECT; break;
        case MM_GO_BACK:
            // Leaving the character select drops the connection and its windows at once; the
            // server list then reopens from the entries still held in m_servers.
            if (m_subMode == LS_CHAR_SELECT) {
                windowMgr.RemoveAllWindows();
                conn->Disconnect();
                m_nextSubMode = LS_SERVER_LIST;
            }
            break;
        case MM_REQ_DELETE_CHAR: m_nextSubMode = LS_REQ_DELETE_CHAR; break;
        default: break;
        }
        return 0;
    case MM_DISCONNECT:
        conn->Disconnect();
        if (Box(GetMsgString(2), 0, 1) != kBoxAnswerKeep) BackToLogin();
        return 0;
    case MM_GET_CHARINFO:
        return reinterpret_cast<std::intptr_t>(CharInSlot(static_cast<int>(a)));
    case MM_RETURN_TO_LOGIN:
        BackToLogin();
        return 0;
    case MM_GET_LAST_CHARINFO:
        return m_numChars > 0 ? reinterpret_cast<std::intptr_t>(&m_chars[m_numChars - 1]) : 0;
    case MM_REQ_LOGIN:
        m_nextSubMode = LS_CONNECT_ACCOUNT;
        return 0;
    case MM_SELECT_SERVER: {
        m_selectedServer = static_cast<int>(a);
        // An index outside the list requests no state change, so the list stays open.
        if (a < 0 || a >= m_numServers) return 0;
        const ServerEntry& s = m_servers[a];
        // A server in state 3 cannot be entered: after the message the list is built again instead
        // of connecting.
        if (s.state == 3) {
            windowMgr.ErrorMsg(GetMsgString(764), 0, 1, 0, 0, "message");
            m_nextSubMode = LS_SERVER_LIST;
            return 0;
        }
        g_session.m_serverName = s.name;
        std::snprintf(g_session.m_charServerAddr.ip, sizeof g_session.m_charServerAddr.ip, "%d.%d.%d.%d", s.ip[0],
                      s.ip[1], s.ip[2], s.ip[3]);
        g_session.m_charServerAddr.port = s.port;
        // The first byte goes lowest: bytes 1, 2, 3, 4 give 0x04030201. The last byte is widened
        // to unsigned first, since shifting an int of 128 or more by 24 would reach the sign bit.
        g_session.m_charServerRawAddr = static_cast<std::uint32_t>(s.ip[0]) | (s.ip[1] << 8) | (s.ip[2] << 16) |
                                        (static_cast<std::uint32_t>(s.ip[3]) << 24);
        // Called once the name and both forms of the address are in the session, as it is passed
        // none of them.
        g_session.OnServerChosen();
        g_restoreExchangeFlag = 0;
        m_nextSubMode = LS_CONNECT_CHAR;
        return 0;
    }
    case MM_REQ_MAKECHAR:
        m_nextSubMode = LS_REQ_MAKE_CHAR;
        return 0;
    case MM_GO_BACK:
        // Going back means something here only from the server list; in other states the message
        // is ignored.
        if (m_subMode == LS_SERVER_LIST) {
            conn->Disconnect();
            BackToLogin();
        }
        return 0;
    case MM_SET_PASSWORD:
        CopyText(m_password, a);
        return 0;
    case MM_SET_ID:
        CopyText(m_accountName, a);
        // The session takes the already shortened member, so both hold the same account name.
        g_session.m_accountName = m_accountName;
        return 0;
    case MM_SELECT_CHAR:
        SelectChar();
        return 0;
    case MM_CANCEL_LOGIN:
        conn->Disconnect();
        BackToLogin();
        return 0;
    case MM_INPUT_TEXT:
        windowMgr.InvalidateAllWindows();
        CopyText(m_inputText, a);
        return 0;
    case MM_GET_INPUT_TEXT:
        return reinterpret_cast<std::intptr_t>(m_inputText);
    case MM_GET_MAKECHAR_NAME:
        return reinterpret_cast<std::intptr_t>(m_makeName);
    case MM_MAKECHAR_NAME:
        CopyText(m_makeName, a);
        return 0;
    case MM_GET_MAKECHAR_STAT:
        return reinterpret_cast<std::intptr_t>(m_makeStats);
    case MM_MAKECHAR_STAT:
        // Copies the full size of m_makeStats, so the sender must supply a whole array; a null
        // pointer leaves the stats unchanged.
        if (a) std::memcpy(m_makeStats, reinterpret_cast<const void*>(a), sizeof m_makeStats);
        return 0;
    case MM_AGREEMENT_ANSWER:
        if (b == 139) return CMode::SendMsg(MM_QUIT, 0, 0, 0);
        m_nextSubMode = LS_CONNECTION_LIST;
        return 0;
    case MM_SELECT_CONNECTION:
        m_selectedConnection = static_cast<int>(a);
        g_connectionIndex = static_cast<int>(a);
        CClientInfo::SelectConnection(static_cast<int>(a));
        if (g_serviceType == kServiceUae) {
            // Connection 1 is the Arabic one, read right to left; any other the English one.
            const bool arabic = a == 1;
            windowMgr.m_rightToLeft = arabic ? 1 : 0;
            if (g_languageSupport) {
                g_languageSupport->m_langNumber = arabic ? 1 : 9;
                g_languageSupport->m_folderPrefix = arabic ? "uae\\" : "english\\";
            }
            // Comes after the language number and folder prefix are changed, so the tables are
            // reloaded under the new settings.
            g_session.ReloadTextTables();
        }
        // Only the Thai service asks for a subconnection next; the others go straight to the login
        // window.
        m_nextSubMode = g_serviceType == kServiceThai ? LS_SUBCONNECTION_LIST : LS_LOGIN_WND;
        return 0;
    case MM_GET_BILLING_TEXT:
        // The caller's buffer must hold kBillingTextSize bytes, as that is the size passed on; a
        // null buffer is skipped.
        if (a) BillingText(m_billingInfo, reinterpret_cast<char*>(a), kBillingTextSize);
        return 0;
    // Also sent by CheckTimeout when the account server's time runs out, so a cancel and a
    // time-out end the same way.
    case MM_CANCEL_WAIT:
        conn->Disconnect();
        if (windowMgr.ErrorMsg(GetMsgString(1), 1, 1, 1, 0, "message") != kBoxAnswerKeep) BackToLogin();
        return 0;
    case MM_SELECT_SUBCONNECTION:
        m_selectedSubConnection = static_cast<int>(a);
        // Emptied once the choice is made, or a later visit would show the lines of the earlier
        // connection.
        m_subConnections.clear();
        CClientInfo::SelectSubConnection(m_selectedConnection, static_cast<int>(a));
        m_nextSubMode = LS_LOGIN_WND;
        return 0;
    default:
        return CMode::SendMsg(message, a, b, c);
    }
}

void CLoginMode::SelectChar() {
    // Set before the two loads below, which take no slot of their own.
    g_session.m_charSlotNo = g_pendingCharInfo.slot;
    // This slot's shortcut names and skill use levels, before its record is copied.
    windowMgr.LoadShortcutItems();
    windowMgr.LoadSkillUseLevels();
    const CHARACTER_INFO* ch = CharInSlot(g_pendingCharInfo.slot);
    // For an empty slot the slot number and the loads above have already taken effect, but the
    // session keeps its previous character values.
    if (!ch) return;
    CopyCharacter(*ch);
}
