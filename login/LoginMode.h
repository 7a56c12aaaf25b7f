// The login mode: service, account and character selection, from program
// start until a zone server accepts the chosen character.
#pragma once
#include "app/mode/Mode.h"
#include "login/LoginRecords.h"
#include <cstdint>
#include <string>
#include <vector>

class ByteReader;
class UIWaitWnd;

extern CHARACTER_INFO g_pendingCharInfo;  // the chosen slot and the make request
extern int g_wrongPasswordCount;
extern int g_connectionIndex;
extern int g_portalEdition;
extern std::uint32_t g_loginTime;

// Controls of the character select that the rename answers press.
constexpr int kRenameReopenId = 289;
constexpr int kRenameDoneId = 290;

enum LoginState : int {
    LS_AGREEMENT_WARNING = 0,
    LS_AGREEMENT = 1,
    LS_CONNECTION_LIST = 2,
    LS_LOGIN_WND = 3,
    LS_CONNECT_ACCOUNT = 4,
    LS_CONNECT_CHAR = 5,
    LS_SERVER_LIST = 6,
    LS_CHAR_SELECT = 7,
    LS_CHAR_MAKE_WND = 8,
    LS_REQ_SELECT_CHAR = 9,
    LS_REQ_MAKE_CHAR = 10,
    LS_REQ_DELETE_CHAR = 11,
    LS_CONNECT_ZONE = 12,
    LS_SUBCONNECTION_LIST = 13,
    LS_RESELECT = 19,
};

// Mode messages of the login mode (1, 2 and 68 are every mode's).
enum LoginModeMsg : int {
    MM_LOGIN_SETSTATE = 0,
    MM_GET_CHARINFO = 8,
    MM_RETURN_TO_LOGIN = 28,
    MM_GET_LAST_CHARINFO = 259,
    MM_REQ_LOGIN = 10000,
    MM_OPEN_MAKECHAR = 10001,
    MM_REQ_SELECT_CHAR = 10002,
    MM_SELECT_SERVER = 10003,
    MM_OPEN_CHARSELECT = 10004,
    MM_REQ_MAKECHAR = 10005,
    MM_GO_BACK = 10006,
    MM_SET_PASSWORD = 10007,
    MM_SET_ID = 10008,
    MM_SELECT_CHAR = 10009,
    MM_REQ_DELETE_CHAR = 10010,
    MM_CANCEL_LOGIN = 10011,
    MM_INPUT_TEXT = 10012,
    MM_GET_INPUT_TEXT = 10013,
    MM_GET_MAKECHAR_NAME = 10014,
    MM_MAKECHAR_NAME = 10015,
    MM_GET_MAKECHAR_STAT = 10016,
    MM_MAKECHAR_STAT = 10017,
    MM_AGREEMENT_ANSWER = 10018,
    MM_SELECT_CONNECTION = 10019,
    MM_GET_BILLING_TEXT = 10020,
    MM_CANCEL_WAIT = 10021,
    MM_SELECT_SUBCONNECTION = 10022,
};

// One connection or sub-connection line of the client information.
struct ConnectionEntry {
    std::string display;
    std::string desc;
    std::string balloon;
    std::string extra1;
    std::string extra2;
    int value1 = 0;
    int value2 = 0;
};

// The client-type byte of the login requests, by service and server type.
int GetClientTypeCode(int serviceType, int serverType);
// Opens the service's web pages of the quit paths (OpenWebPage unless a test
// gives its own; null restores it).
using LoginPageOpener = bool (*)(const char* url);
void SetLoginPageOpener(LoginPageOpener opener);

// The character server's requests of the rename and integration windows.
void SendChangeNameRequest(std::int32_t charId, const char* name);
// Up to nine character ids; the rest of the packet's list stays zero.
void SendIntegrationChoice(const std::vector<std::int32_t>& charIds);

// The text of a server's load for the zone protocol (messages 825 to 829).
const char* PickMessageByThreshold(int count);

class CLoginMode : public CMode {
public:
    static constexpr int kMaxServers = 100;
    static constexpr int kMaxChars = 42;
    // The one receive buffer of the pump: the longest packet it takes.
    static constexpr int kPacketBuffer = 20480;

    CLoginMode();
    ~CLoginMode() override;
    int Run() override;
    void OnInit(const char* mapName) override;
    void OnExit() override;
    void OnUpdate() override;
    void OnPoll(int pollFlag) override;
    std::intptr_t SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override;
    void OnChangeState(int state) override;
    CLoginMode* AsLoginMode() override { return this; }

    // Reads every packet queued now (first in each frame).
    void DispatchPackets();
    // One whole packet from its id on: a fixed one of another length than the
    // table's, or a variable one shorter than its head, is dropped (true);
    // false for an id the login does not know.
    bool DispatchPacket(ByteReader packet);
    // The time-out of the connecting states, until the server's answer came.
    void CheckTimeout(int state);
    // The character-server ping while the character server holds the line.
    void KeepAlive();

    bool ReadConnections();
    bool ReadSubConnections(int n);
    // The list line of a server entry (state 6).
    std::string ServerLine(const ServerEntry& entry) const;

    const CHARACTER_INFO* CharInSlot(int slot) const;
    int GetState() const { return m_subMode; }

    std::int32_t m_makeStats[8] = {};
    char m_makeName[64] = {};
    char m_inputText[128] = {};
    char m_password[64] = {};
    char m_accountName[64] = {};
    int m_numServers = 0;
    int m_selectedServer = -1;
    int m_numChars = 0;
    std::uint32_t m_stateStartTime = 0;
    ServerEntry m_servers[kMaxServers] = {};
    CHARACTER_INFO m_chars[kMaxChars] = {};
    std::string m_bgName;
    BillingInfo m_billingInfo = {};
    std::uint32_t m_nextKeepAlive = 0;
    UIWaitWnd* m_waitWnd = nullptr;
    std::vector<ConnectionEntry> m_connections;
    std::vector<ConnectionEntry> m_subConnections;
    std::uint8_t m_savedCharsetFlag = 0;
    int m_selectedConnection = -1;
    int m_selectedSubConnection = 0;
    int m_connectStatus = 1;
    // The server answered what the connecting state waits for (accepted,
    // refused, banned, its own text): that state's time-out is over.
    bool m_waitAnswered = false;

private:
    void SetBackground(const char* name);
    void OpenWaitBox(int msg);
    void ConnectFailure();
    // g_expectAccountId = 0 and pending state 3.
    void BackToLogin();
    int Box(const char* text, int type = 0, int update = 0);
    void Frame();
    void SelectChar();
    void DrawFrame();
    CResHandle m_background;

    // Packets (login/LoginPackets.cpp).
    bool HandlePacket(int id, ByteReader& r);
    void OnAcceptLogin(ByteReader& r);
    void OnRefuseLogin(int code, ByteReader& text);
    void OnCharList(ByteReader& r, int header, bool withSlots);
    void OnIntegrationList(ByteReader& r);
    void OnAcceptMakeChar(ByteReader& r);
    void OnAcceptDeleteChar();
    void OnZoneServer(ByteReader& r);
    void OnZoneAccepted(ByteReader& r, bool withFont);
    void OnBan(int reason);
    void OnBilling(ByteReader& r);
    void OnDigestKey(ByteReader& r);
    void OnNoticeText(ByteReader& r);
    void OnBlockedChars(ByteReader& r);
    void OnRefuseSelectChar(int code);
    void OnRenameCheck(int result);
    void OnRenamed(int result);
    void OnDefineCheck(std::uint32_t flags);
    bool m_zoneAccepted = false;

public:
    // Sent packets.
    void SendLogin();
    void SendLoginEnc();
    void SendDigestLogin(const std::uint8_t digest[16]);
    void SendEnter();
    void SendSelectChar();
    void SendMakeChar();
    void SendDeleteChar();
    void SendZoneEnter();
    void SendPing();
};
