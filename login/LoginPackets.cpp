// The packets of the account and character servers and the zone entry: the
// pump, every received packet and every sent one.
#include "login/LoginMode.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/config/StartupFlags.h"
#include "session/GameOptionFlags.h"
#include "login/LoginJobNames.h"
#include "login/LoginText.h"
#include "session/WindowId.h"
#include "login/UIWaitWnd.h"
#include "net/Connection.h"
#include "net/Md5.h"
#include "net/PacketIds.h"
#include "net/PacketLengthTable.h"
#include "net/Rijndael.h"
#include "platform/box/ErrorBox.h"
#include "platform/box/ModalBox.h"
#include "platform/log/Trace.h"
#include "platform/shell/WebPage.h"
#include "platform/socket/LocalAddress.h"
#include "platform/time/Clock.h"
#include "res/core/ByteReader.h"
#include "session/ModeHandoff.h"
#include "session/PingLog.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The service's pages opened on the quit paths.
const char kHomePage[] = "https://www.quorvale.com/";
const char kPortalHomePage[] = "https://portal.quorvale.com/";
const char kPasswordPage[] = "https://www.quorvale.com/account/password";
const char kPaymentPage[] = "https://www.quorvale.com/account/billing";

// A client packet of the table's length, zero-filled, written by offset.
class PacketOut {
public:
    // The size is raised to at least 2, so the id always has room even if the table gives no
    // positive length. Offsets that a sender leaves unwritten go out as zeros.
    explicit PacketOut(int id) : m_bytes(static_cast<std::size_t>(std::max(GetPacketSize(id), 2)), 0) { U16(0, id); }
    void U8(std::size_t at, std::uint32_t v) { Put(at, v, 1); }
    void U16(std::size_t at, std::uint32_t v) { Put(at, v, 2); }
    void U32(std::size_t at, std::uint32_t v) { Put(at, v, 4); }
    // Up to width bytes of the text; the rest of the field stays zero.
    void Text(std::size_t at, const char* text, std::size_t width) {
        // A field that would run past the packet's end is left out whole, not cut. A text of width
        // bytes or more fills the field with no terminator, so a caller that needs a closing zero
        // passes a smaller width, as SendDeleteChar does.
        if (!text || at + width > m_bytes.size()) return;
        const std::size_t n = strnlen(text, width);
        std::memcpy(&m_bytes[at], text, n);
    }
    void Bytes(std::size_t at, const void* data, std::size_t n) {
        // Copies all n bytes or none, zeros included, which makes it the writer for digests and
        // encrypted fields, where Text would stop at the first zero byte.
        if (at + n <= m_bytes.size()) std::memcpy(&m_bytes[at], data, n);
    }
    void Send() const { CConnection::GetInstance()->Send(static_cast<int>(m_bytes.size()), m_bytes.data()); }

private:
    // Writes the low byte first whatever the host's byte order: 0x0102 as two bytes becomes 02 01.
    // Bytes that would fall past the packet's end are dropped.
    void Put(std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n && at + i < m_bytes.size(); ++i) m_bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::vector<std::uint8_t> m_bytes;
};

LoginPageOpener g_pageOpener = nullptr;

void OpenPage(const char* url) {
    if (g_pageOpener) g_pageOpener(url);
    else OpenWebPage(url);
}

int ClientType() { return GetClientTypeCode(g_serviceType, g_serverType); }

// Serves the free functions of this file, such as ShowWithCode. Inside CLoginMode's methods the
// same name finds the member Box instead.
int Box(const char* text, int type = 0, int update = 0) { return windowMgr.ErrorMsg(text, type, 1, update, 0, "message"); }

void ShowWithCode(const std::string& text, long long code, int update) {
    // A message that is empty in the string table shows no box at all. Otherwise the code follows
    // the text in brackets, and a line too long for the buffer is cut.
    if (text.empty()) return;
    char line[512];
    std::snprintf(line, sizeof line, "%s(%lld)", text.c_str(), code);
    Box(line, 0, update);
}

// A text field of a packet: at most width bytes, up to its first zero.
std::string FieldText(ByteReader& r, std::size_t width) { return std::string(r.Str(width)); }

struct CodeText {
    int code;
    int msg;
};

// The refusal texts by code of the login refusals; -1: no box here.
int RefuseLoginMsg(int code) {
    static const CodeText kTable[] = {
        {0, 6},     {1, 267},   {2, 8},     {4, 266},   {5, 310},   {6, 449},   {7, 439},   {8, 681},
        {18, 1381}, {19, 1751}, {20, 1752}, {99, 368},  {100, 809}, {101, 810}, {102, 811}, {103, 859},
        {104, 860}, {105, 1372}, {106, 1293}, {108, 1393}, {109, 1394}, {5012, 823}, {5013, 1789},
        {5014, 1790}, {5015, 1791}, {5017, 1792}, {5018, 1786}, {5062, 266}, {5063, 1793}, {5064, 1794},
    };
    // Seven codes in a row map to seven messages in a row, 9 to 703 up to 15 to 709, so they need
    // no table entries; code 12 gives 703 + 3 = 706.
    if (code >= 9 && code <= 15) return 703 + (code - 9);
    for (const CodeText& e : kTable)
        if (e.code == code) return e.msg;
    // A code found in neither place gets the general message, so a new server code still produces
    // a box.
    return 9;
}

int BanMsg(int reason) {
    static const CodeText kTable[] = {
        {1, 4},     {2, 5},     {3, 241},   {4, 264},   {5, 305},   {7, 439},   {8, 440},   {9, 529},
        {10, 530},  {11, 575},  {12, 576},  {13, 577},  {14, 578},  {16, 606},  {17, 607},  {18, 678},
        {100, 1123}, {101, 1178}, {102, 1179}, {103, 1309}, {104, 1310}, {105, 1311}, {107, 1582},
        {108, 1582}, {109, 1583}, {110, 1589},
    };
    for (const CodeText& e : kTable)
        if (e.code == reason) return e.msg;
    // The fallback for a reason outside the table. Reason 6 has no entry because OnBan answers it
    // with a question and returns before this lookup.
    return 3;
}

// The smallest length of the variable packets: their fixed head.
int VariableHead(int id) {
    // Each head counts the id and length words too. For the login answer that is 4 + three 32-bit
    // values + 4 + 26 + 1 = 47, the offset where the server entries begin. A handler that reads
    // more fixed fields needs its number raised here as well.
    switch (id) {
    case PACKET_AC_ACCEPT_LOGIN: return 47;
    case PACKET_HC_ACCEPT_ENTER: return 27;
    case PACKET_HC_CHARLIST_INTEGRATION: return 24;
    case PACKET_DEFINE_CHECK: return 8;
    default: return 4;
    }
}

}  // namespace

void SetLoginPageOpener(LoginPageOpener opener) { g_pageOpener = opener; }

int GetClientTypeCode(int service, int serverType) {
    // {server type 1, server type 5, other server types}
    static const std::uint8_t kCodes[kServiceTypeCount][3] = {
        {2, 0, 0},   {14, 0, 1},  {9, 28, 3},  {4, 0, 4},   {5, 0, 5},   {10, 29, 7},  {13, 34, 12},
        {18, 27, 15}, {16, 0, 16}, {17, 0, 17}, {20, 0, 20}, {21, 0, 21}, {22, 0, 22}, {23, 0, 23},
        {25, 0, 25}, {33, 32, 26}, {2, 0, 0},   {2, 0, 30},  {2, 0, 31},  {35, 0, 35},
    };
    // A service outside the table is treated as service 0. The column then follows the server
    // type: for service 2, type 1 gives 9, type 5 gives 28 and every other type gives 3.
    const int s = service >= 0 && service < kServiceTypeCount ? service : 0;
    return kCodes[s][serverType == 1 ? 0 : serverType == 5 ? 1 : 2];
}

const char* PickMessageByThreshold(int count) {
    // Only the low 16 bits count, so -1 reads as 65535 and picks 829. The bounds are inclusive:
    // 1000 still gives 825, 1001 gives 826.
    const unsigned n = static_cast<std::uint16_t>(count);
    return GetMsgString(n <= 1000 ? 825 : n <= 3000 ? 826 : n <= 6000 ? 827 : n <= 10000 ? 828 : 829);
}

void CLoginMode::DispatchPackets() {
    CConnection* conn = CConnection::GetInstance();
    // A failed poll is reported to the current mode, or to this one when there is none. There is
    // no return here, so the reading below still runs afterwards.
    if (!conn->Poll()) {
        if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_DISCONNECT, 0, 0, 0);
        else SendMsg(MM_DISCONNECT, 0, 0, 0);
    }
    // While the flag is 1, the next four bytes of the stream are a bare number without a packet
    // id. They must be taken off before packets are framed, or their first two bytes would be read
    // as an id. The value itself is not kept, and packets are read from the next call on at the
    // earliest.
    if (g_expectAccountId == 1) {
        std::uint8_t accountId[4];
        if (conn->Recv(accountId, 4, true) == 4) g_expectAccountId = 0;
        return;
    }
    m_zoneAccepted = false;
    for (;;) {
        // Measured before the read so that a failed RecvPacket can be told apart: if there were
        // bytes and now there are none, they were thrown away for a bad length. If bytes remain,
        // the loop just ends and they wait for a later call.
        const int queued = conn->RecvQueued();
        ByteReader packet;
        if (!conn->RecvPacket(&packet)) {
            // A length no packet of ours can have: the stream has lost its
            // place, so the connection ends as a lost one.
            if (queued > 0 && conn->RecvQueued() == 0) {
                Trace("login: unusable packet length, %d bytes dropped", queued);
                conn->Disconnect();
                SendMsg(MM_DISCONNECT, 0, 0, 0);
            }
            return;
        }
        // Only an unknown id returns false, and then everything still queued is discarded. A
        // packet dropped for its length returns true, and reading goes on with the next one.
        if (!DispatchPacket(packet)) conn->ResetQueues();
        // OnZoneAccepted has already asked for the game mode, so whatever follows in the queue is
        // left there and not run through the login's handlers.
        if (m_zoneAccepted) return;
    }
}

bool CLoginMode::DispatchPacket(ByteReader packet) {
    if (packet.Size() < 2) return true;  // not even an id
    const int id = packet.U16();
    // The size is that of the whole packet, not of what is left after the id, which is why it can
    // be compared directly with the table's length and with VariableHead.
    const int table = CPacketLengthTable::Instance().Lookup(id);
    const int length = static_cast<int>(packet.Size());
    if (table == CPacketLengthTable::kVariable) {
        // Skips the length word, so handlers of variable packets start reading at offset 4 and
        // those of fixed packets at offset 2.
        packet.U16();
        if (length < VariableHead(id)) {
            Trace("login: packet 0x%04x of %d bytes is shorter than its head", static_cast<unsigned>(id), length);
            return true;
        }
    } else if (table > 0 && table != length) {
        Trace("login: packet 0x%04x of %d bytes, %d expected", static_cast<unsigned>(id), length, table);
        return true;
    }
    // An id for which the table gives no positive length arrives here unchecked. The switch
    // decides whether it is known, and its handler relies on the reader's own failure flag.
    return HandlePacket(id, packet);
}

// Runs the handler of one packet. Handlers do not change the state themselves but set
// m_nextSubMode or call BackToLogin. The result tells only whether the id is known, so a handler
// that gives up on a short packet still counts as true.
bool CLoginMode::HandlePacket(int id, ByteReader& r) {
    CConnection* conn = CConnection::GetInstance();
    switch (id) {
    case PACKET_AC_ACCEPT_LOGIN: OnAcceptLogin(r); return true;
    case PACKET_AC_REFUSE_LOGIN: {
        // The two login refusals differ in the width of the code, one byte here and 32 bits in the
        // next case. It is read first so that the shared handler finds the text next in the
        // reader.
        const int code = r.U8();
        OnRefuseLogin(code, r);
        return true;
    }
    case PACKET_AC_REFUSE_LOGIN2: {
        const int code = r.I32();
        OnRefuseLogin(code, r);
        return true;
    }
    // The number is the offset of the first character record and the flag tells whether slot
    // counts and billing come before it. Both must agree with what OnCharList reads.
    case PACKET_HC_ACCEPT_ENTER: OnCharList(r, 27, true); return true;
    case PACKET_HC_CHARLIST: OnCharList(r, 4, false); return true;
    case PACKET_HC_CHARLIST_INTEGRATION: OnIntegrationList(r); return true;
    case PACKET_HC_REFUSE_ENTER: {
        const int code = r.U8();
        // Set before the box opens, so the connecting state's time-out is already over while the
        // user reads the message.
        m_waitAnswered = true;
        conn->Disconnect();
        if (code == 1) Box(GetMsgString(208), 0, 1);
        else Box(GetMsgString(9));
        BackToLogin();
        return true;
    }
    case PACKET_HC_ACCEPT_MAKECHAR: OnAcceptMakeChar(r); return true;
    case PACKET_HC_REFUSE_MAKECHAR: {
        const int code = r.U8();
        // Codes 0 to 3 and 11 have texts of their own, and every other code gets message 11. The
        // connection is kept, since the user goes back to the character select and may try again.
        const int msg = code == 0 ? 10 : code == 1 ? 298 : code == 2 ? 1272 : code == 3 ? 1355 : code == 11 ? 1363 : 11;
        Box(GetMsgString(msg));
        m_nextSubMode = LS_CHAR_SELECT;
        return true;
    }
    case PACKET_HC_ACCEPT_DELETECHAR: OnAcceptDeleteChar(); return true;
    case PACKET_HC_REFUSE_DELETECHAR: {
        const int code = r.U8();
        // Code 0 has one text for service 0 and another for the other services. Codes other than 0
        // and 1 get message 12.
        const int msg = code == 0 ? (g_serviceType == 0 ? 301 : 303) : code == 1 ? 1356 : 12;
        Box(GetMsgString(msg));
        m_nextSubMode = LS_CHAR_SELECT;
        return true;
    }
    case PACKET_HC_NOTIFY_ZONESVR: OnZoneServer(r); return true;
    case PACKET_ZC_ACCEPT_ENTER: OnZoneAccepted(r, false); return true;
    case PACKET_ZC_ACCEPT_ENTER2: OnZoneAccepted(r, true); return true;
    case PACKET_ZC_REFUSE_ENTER:
        m_waitAnswered = true;
        Box(GetMsgString(9));
        conn->Disconnect();
        BackToLogin();
        return true;
    case PACKET_SC_NOTIFY_BAN: OnBan(r.U8()); return true;
    // Nothing is done with these two, but they must be listed: an id that reaches the default
    // makes DispatchPackets throw away the queue.
    case PACKET_PING:
    case 0x0283:
        return true;
    case PACKET_AC_NOTIFY_BILLING: OnBilling(r); return true;
    case PACKET_AC_ASK_PCROOM_SWITCH:
        // Only a yes is answered, with a 1 at offset 2. For any other answer no reply is sent: the
        // connection is closed and the login window comes back.
        if (Box(GetMsgString(691), 2) == ID_YES) {
            PacketOut p(PACKET_CA_REPLY_PCROOM_SWITCH);
            p.U8(2, 1);
            p.Send();
        } else {
            conn->Disconnect();
            BackToLogin();
        }
        return true;
    case PACKET_AC_NO_ENCRYPTION: ErrorMsg("No Packet Encryption !!!"); return true;
    case PACKET_AC_ACK_HASH: OnDigestKey(r); return true;
    case PACKET_AC_NOTICE_TEXT: OnNoticeText(r); return true;
    case PACKET_HC_BLOCK_CHARACTER: OnBlockedChars(r); return true;
    case PACKET_AC_EVENT_RESULT: Box(GetMsgString(1020)); return true;
    case PACKET_HC_ACK_CHANGE_NAME_CHECK: OnRenameCheck(r.U16()); return true;
    case PACKET_HC_ACK_CHANGE_NAME: OnRenamed(r.U16()); return true;
    case PACKET_HC_REFUSE_SELECTCHAR: OnRefuseSelectChar(r.U8()); return true;
    case PACKET_DEFINE_CHECK: OnDefineCheck(r.U32()); return true;
    default:
        Trace("login: unknown packet 0x%04x", static_cast<unsigned>(id));
        return false;
    }
}

// [4] key 1 [8] account id [12] key 2 [16] last IP [20] last time (26) [46] sex [47..] servers
void CLoginMode::OnAcceptLogin(ByteReader& r) {
    // The declarators of one declaration are evaluated from left to right, so the values come off
    // the reader in wire order. Separate function arguments would not guarantee that.
    const std::uint32_t key1 = r.U32(), accountId = r.U32(), key2 = r.U32();
    char lastIp[4] = {};
    r.Bytes(lastIp, 4);
    const std::string lastTime = FieldText(r, 26);
    int sex = r.U8();
    // Counts whole entries only, so a partial one at the end is ignored, and the cap keeps the
    // loop inside m_servers.
    const int n = std::min(static_cast<int>(r.Remaining() / kServerEntrySize), kMaxServers);
    // Checked after the fixed fields and before anything is stored, so a short packet leaves the
    // session and the server list as they were.
    if (r.Failed()) return;
    m_waitAnswered = true;
    for (int i = 0; i < n; ++i) ReadServerEntry(r, &m_servers[i]);
    m_numServers = n;
    g_loginTime = NowMs();
    CSession& s = g_session;
    s.m_autoReplyText = GetMsgString(940);
    s.m_loginKey1 = key1;
    s.m_loginKey2 = key2;
    s.m_userActorId = static_cast<std::int32_t>(accountId);
    s.m_accountId = accountId;
    // Values from 10 up carry the sex in what remains after taking off 10: 11 becomes 1, while 0
    // and 1 pass unchanged.
    if (sex >= 10) sex -= 10;
    s.SetSex(sex);
    SetSexJobNames(g_serviceType, s.GetSex());  // the masked sex, as the session keeps it
    // The name labels follow the name-display option; three services start it off.
    std::uint8_t& names = g_optionFlags.m_nameDisplayNormal;
    if (g_serviceType == kServiceIndonesia || g_serviceType == kServiceGermany || g_serviceType == kServiceBrazil)
        names = 0;
    // names is a reference, so the zero set above for the three services is written into the
    // option itself and then passed on in both arguments.
    CClientInfo::SetLoginFlags(names, names);
    std::memcpy(s.m_lastLoginIp, lastIp, 4);
    std::snprintf(s.m_lastLoginTime, sizeof s.m_lastLoginTime, "%s", lastTime.c_str());
    // The account server has given all that is needed. The keys and ids kept in the session are
    // what SendEnter and SendZoneEnter present to the next servers.
    CConnection::GetInstance()->Disconnect();
    g_wrongPasswordCount = 0;
    m_nextSubMode = LS_SERVER_LIST;
}

// [2] code (8 or 32 bits) then a 20-byte text of which 19 count
void CLoginMode::OnRefuseLogin(int code, ByteReader& r) {
    // The code is already consumed, so the text is next in either packet form. Only codes 6, 17,
    // 100, 101 and 5012 put it into their message.
    const std::string text = FieldText(r, 19);
    m_waitAnswered = true;
    CConnection* conn = CConnection::GetInstance();
    // Code 18 alone leaves the socket open at this point; it still gets its box and the return to
    // the login window below.
    if (code != 18) conn->Disconnect();
    std::string shown;
    switch (code) {
    case 1:
        // The count rises only for service 0, because the && stops before the increment for the
        // others. The first two refusals show message 267, and the third shows this box, opens the
        // home page and quits. OnAcceptLogin sets the count back to zero.
        if (g_serviceType == 0 && ++g_wrongPasswordCount >= 3) {
            Box("비밀번호를 3회 잘못입력하였습니다. 비밀번호를 확인해주세요.              클라이언트 실행을 종료합니다.",
                0, 1);
            OpenPage(g_portalEdition == 1 ? kPortalHomePage : kHomePage);
            g_modeMgr.Quit();
            BackToLogin();
            return;
        }
        shown = GetMsgString(267);
        break;
    case 6: case 100: case 101: case 5012:
        shown = FormatOneText(GetMsgString(RefuseLoginMsg(code)), text);
        break;
    case 16:
        // Other services get no box for this code and go straight back to the login window.
        if (g_serviceType == 0) {
            Box("비밀 번호 변경 후, 다시 접속 해주시기 바랍니다.", 0, 1);
            OpenPage(kPasswordPage);
            g_modeMgr.Quit();
        }
        BackToLogin();
        return;
    case 17:
        // BackToLogin runs after either answer; a yes only sends the quit message first.
        if (Box(FormatOneText(GetMsgString(1380), text).c_str(), 2, 1) == ID_YES) SendMsg(MM_QUIT, 0, 0, 0);
        BackToLogin();
        return;
    default:
        shown = GetMsgString(RefuseLoginMsg(code));
        break;
    }
    ShowWithCode(shown, code, 0);
    // These two codes end the program, but only after the user has closed the box that explains
    // them.
    if (code == 5 || code == 99) SendMsg(MM_QUIT, 0, 0, 0);
    BackToLogin();
}

// [4] total slots [5] premium start [6] premium end [7] billing (20) [27..] characters
void CLoginMode::OnCharList(ByteReader& r, int header, bool withSlots) {
    int slots = 0, premiumStart = 0, premiumEnd = 0;
    // The billing is read into a copy, so a packet that fails halfway does not leave m_billingInfo
    // partly overwritten. Without slots the copy is never stored and the session's slot numbers
    // stay as they were.
    BillingInfo billing = m_billingInfo;
    if (withSlots) {
        slots = r.U8();
        premiumStart = r.U8();
        premiumEnd = r.U8();
        ReadBillingInfo(r, &billing);
    }
    if (r.Failed()) return;
    m_waitAnswered = true;
    // For a variable packet DispatchPacket has already refused anything shorter than this header,
    // so the unsigned subtraction cannot wrap around.
    const std::size_t body = r.Size() - static_cast<std::size_t>(header);
    const int n = static_cast<int>(std::min<std::size_t>(body / kCharInfoSize, kMaxChars));
    for (int i = 0; i < n; ++i) ReadCharInfo(r, &m_chars[i]);
    m_numChars = n;
    if (withSlots) {
        g_session.m_maxCharSlots = slots;
        g_session.m_premiumSlotStart = premiumStart;
        g_session.m_premiumSlotEnd = premiumEnd;
        m_billingInfo = billing;
    }
    g_session.m_charCount = n;
    m_nextSubMode = LS_CHAR_SELECT;
    // Surplus bytes do not reject the list: the whole records are already stored and the next
    // state is set, and the box only reports the mismatch.
    if (withSlots && body % kCharInfoSize != 0) {
        char line[128];
        std::snprintf(line, sizeof line, "CHARACTER_INFO size error!! character num : %d  CHARACTER_INFO size : %d", n,
                      kCharInfoSize);
        Box(line, 0, 1);
    }
}

// [4] billing (20) [24..] surplus bytes, then the characters
void CLoginMode::OnIntegrationList(ByteReader& r) {
    BillingInfo billing{};
    ReadBillingInfo(r, &billing);
    if (r.Failed()) return;
    m_waitAnswered = true;
    const std::size_t body = r.Size() - 24;
    const int n = static_cast<int>(std::min<std::size_t>(body / kCharInfoSize, kMaxChars));
    // Here the surplus lies before the records, so it is skipped first; in OnCharList it would lie
    // behind them. Without the skip every character would be read from a shifted offset.
    r.Skip(body % kCharInfoSize);
    for (int i = 0; i < n; ++i) ReadCharInfo(r, &m_chars[i]);
    m_billingInfo = billing;
    m_numChars = n;
    // Kept apart from m_charCount, which this list does not change although it replaces the
    // contents of m_chars.
    g_session.m_integrationCount = n;
    m_nextSubMode = LS_RESELECT;
}

void CLoginMode::OnAcceptMakeChar(ByteReader& r) {
    CHARACTER_INFO made{};
    // Read into a local first, so a short packet changes neither the list nor the pending
    // character.
    if (!ReadCharInfo(r, &made)) return;
    g_pendingCharInfo = made;
    // With a full list the new character is not added, but it still becomes the pending one and
    // the select still opens.
    if (m_numChars < kMaxChars) {
        m_chars[m_numChars++] = made;
        g_session.m_charCount = m_numChars;
    }
    m_nextSubMode = LS_CHAR_SELECT;
}

void CLoginMode::OnAcceptDeleteChar() {
    int kept = 0;
    // The answer's contents are not read, so the slot to remove is the pending one that
    // SendDeleteChar used. The list is closed up in place, which works because kept never runs
    // ahead of i: slots 0, 1, 2 with 1 pending leave 0, 2 and a count of 2.
    for (int i = 0; i < m_numChars; ++i)
        if (m_chars[i].slot != g_pendingCharInfo.slot) m_chars[kept++] = m_chars[i];
    m_numChars = kept;
    g_session.m_charCount = kept;
    m_nextSubMode = LS_CHAR_SELECT;
}

// [2] character id [6] map name (16) [22] zone IPv4 [26] port
void CLoginMode::OnZoneServer(ByteReader& r) {
    const std::int32_t charId = r.I32();
    std::string map = FieldText(r, 16);
    std::uint8_t ip[4];
    r.Bytes(ip, 4);
    const std::uint16_t port = r.U16();
    if (r.Failed()) return;
    // Drops the four characters at the end, because OnZoneAccepted adds \".rsw\" to the stored
    // name. A name of 12 characters keeps 8, and one shorter than 4 is kept whole.
    if (map.size() >= 4) map.resize(map.size() - 4);
    CSession& s = g_session;
    s.m_charId = charId;
    std::snprintf(s.m_curMap, sizeof s.m_curMap, "%s", map.c_str());
    std::snprintf(s.m_zoneServerAddr.ip, sizeof s.m_zoneServerAddr.ip, "%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
    s.m_zoneServerAddr.port = port;
    // The character server's connection must end before the zone's begins. The address for it was
    // stored in the session just above.
    CConnection::GetInstance()->Disconnect();
    m_nextSubMode = LS_CONNECT_ZONE;
}

// [2] server tick [6] packed cell (3) [9] 2 bytes [11] font (0x02eb only)
void CLoginMode::OnZoneAccepted(ByteReader& r, bool withFont) {
    const std::uint32_t tick = r.U32();
    const int p0 = r.U8(), p1 = r.U8(), p2 = r.U8();
    r.Skip(2);
    // Read before the failure test, so a packet that lacks this byte is refused before the mode
    // switch.
    const int font = withFont ? r.U8() : 0;
    if (r.Failed()) return;
    m_waitAnswered = true;
    // The byte the zone's own enter answer keeps as the user's sign-box style.
    if (withFont) g_session.m_signBoxStyle = static_cast<std::uint8_t>(font);
    g_session.SetServerTime(tick);
    // The three bytes hold two 10-bit coordinates and a 4-bit direction, high bits first. Bytes
    // 25, 6, 68 give x = 25 * 4 + 0 = 100, y = 6 * 16 + 4 = 100 and direction 68 & 15 = 4.
    g_session.SetPlayerPosDir(p0 * 4 + (p1 >> 6), (p1 & 63) * 16 + (p2 >> 4), p2 & 15);
    char world[40];
    std::snprintf(world, sizeof world, "%s.rsw", g_session.m_curMap);
    g_modeMgr.Switch(MODE_GAME, world);
    // The cast gives null when there is no such window or it is of another type, and then the text
    // is simply not set.
    if (auto* wait = dynamic_cast<UIWaitWnd*>(windowMgr.GetWindow(WID_WAIT))) wait->SetMsgText(GetMsgString(121));
    CConnection::GetInstance()->SetHold(false);
    if (g_pingLogOn) WritePingLogHeader(g_session.m_curMap);
    g_pingLog.sendTimes.clear();
    g_pingLog.base = 0;
    // Tells DispatchPackets to stop after this packet; it clears the flag at the start of its next
    // reading.
    m_zoneAccepted = true;
}

namespace {

// The character select, where both rename answers go.
UIWindow* SelectWindow() { return windowMgr.GetWindow(WID_SELECTCHAR); }

// Acts as if the control with this id had been pressed in the character select. If that window is
// gone, the answer has no effect there.
void TellSelect(int id) {
    if (UIWindow* w = SelectWindow()) w->SendMsg(nullptr, UM_COMMAND, id, 0, 0);
}

}  // namespace

// [2] result: 0 the name cannot be used, else it may be confirmed
void CLoginMode::OnRenameCheck(int result) {
    if (result == 0) {
        if (Box(GetMsgString(10), 0, 1) == ID_OK) TellSelect(kRenameReopenId);
        return;
    }
    const std::string question = FormatOneText(GetMsgString(1213), g_session.m_renameName);
    // Calls the window manager directly because the third argument is 0 here, where the free Box
    // passes 1.
    if (windowMgr.ErrorMsg(question.c_str(), 2, 0, 0, 0, "message") == ID_YES) {
        PacketOut p(PACKET_CH_CONFIRM_CHANGE_NAME);
        // Only the character id is sent. The name was put in the question from the session and is
        // not repeated in this packet.
        p.U32(2, static_cast<std::uint32_t>(g_session.m_renameCharId));
        p.Send();
    } else {
        TellSelect(kRenameReopenId);
    }
}

// [2] result: 0 renamed, 1 renamed before, 2 user data wrong, 3 failed, 4 name taken
void CLoginMode::OnRenamed(int result) {
    struct Answer {
        int msg, then;
    };
    static const Answer kAnswers[] = {
        {1218, ID_CANCEL}, {1219, ID_CANCEL}, {1215, kRenameReopenId}, {1220, kRenameReopenId}};
    if (result == 0) {
        Box(GetMsgString(1214));
        TellSelect(kRenameDoneId);
        return;
    }
    // Keeps the index below inside the four answers: result 1 takes the first, 1218 with cancel,
    // and result 4 the last, 1220 with the rename reopened. Unknown results are ignored.
    if (result < 1 || result > 4) return;
    const Answer& a = kAnswers[result - 1];
    if (Box(GetMsgString(a.msg), 0, 1) == ID_OK) TellSelect(a.then);
}

// [4] flag word of the server's build options
void CLoginMode::OnDefineCheck(std::uint32_t flags) {
    const char* name = nullptr;
    std::uint32_t code = 0;
    // Only the first missing option is reported: flags 0 name code 1, flags 1 name code 2, and
    // flags with both low bits set show nothing. The box informs and changes no state.
    if (!(flags & 1u)) {
        code = 1;
        name = "__BROADCASTING_SPECIAL_ITEM_OBTAIN";
    } else if (!(flags & 2u)) {
        code = 2;
        name = "RENEWAL_ADD_2";
    }
    if (!name) return;
    char text[261];
    std::snprintf(text, sizeof text, "*** define mismatch found ... (%s)(0x%08X)", name, static_cast<unsigned>(code));
    ShowModalBox(nullptr, text, "DEFINE MISMATCH FOUND", 0);
}

void CLoginMode::OnBan(int reason) {
    Trace("Sc_Notify_Ban - login");
    m_waitAnswered = true;
    CConnection::GetInstance()->Disconnect();
    if (reason == 2) Trace("BAN_ANOTHER_LOGIN - login");
    if (reason == 6) {
        if (Box(GetMsgString(438), 2, 1) == ID_YES) {
            // Service 2 skips the payment page but quits like the others. After a no, only the
            // return to the login window remains.
            if (g_serviceType != 2) OpenPage(kPaymentPage);
            SendMsg(MM_QUIT, 0, 0, 0);
        }
        BackToLogin();
        return;
    }
    ShowWithCode(GetMsgString(BanMsg(reason)), reason, 1);
    BackToLogin();
}

// [2] time A [6] time B (minutes, 32-bit) [10] 8 bytes
void CLoginMode::OnBilling(ByteReader& r) {
    const std::int32_t a = r.I32(), b = r.I32();
    if (r.Failed()) return;
    std::string text;
    // The pairs of equal negative values are markers, not times. They must be tested first,
    // because being nonzero they would otherwise fall into the minute arithmetic below.
    if (a == -2 && b == -2) {
        text = std::string(GetMsgString(680)) + "\n";
    } else if (a == -3 && b == -3) {
        text = GetMsgString(1052);
    } else if (a == -1 && b == -1) {
        text = GetMsgString(725);
    } else if (a && b) {
        // Time a is split into days, hours and minutes, time b into hours and minutes only. With a
        // = 1500 and b = 90 the values are 1, 1, 0 and 1, 30; a b above a day simply shows more
        // than 24 hours.
        const long long v[] = {a / 1440, (a / 60) % 24, a % 60, b / 60, b % 60};
        text = FormatNumbers(GetMsgString(726), v, 5);
    } else if (a) {
        const long long v[] = {a / 1440, (a / 60) % 24, a % 60};
        text = std::string(GetMsgString(533)) + "\n" + FormatNumbers(GetMsgString(677), v, 3);
    } else if (b) {
        const long long v[] = {b / 60, b % 60};
        text = std::string(GetMsgString(541)) + "\n" + FormatNumbers(GetMsgString(679), v, 2);
    } else {
        text = "\n";
    }
    m_stateStartTime = NowMs() + 90000;
    Box(text.c_str(), 0, 1);
}

// [4..] the key, length - 4 bytes
void CLoginMode::OnDigestKey(ByteReader& r) {
    const std::size_t n = r.Remaining();
    std::vector<std::uint8_t> key(n);
    // An empty key is allowed and the digest then covers the password alone. A failed read sends
    // nothing.
    if (n && !r.Bytes(key.data(), n)) return;
    const int passwordLength = static_cast<int>(strnlen(m_password, sizeof m_password));
    CMd5 md5;
    // The flag decides only the order: password then key when set, key then password when not.
    // Exactly one of the two password lines runs, and the server must hash in the same order for
    // the digests to match.
    if (g_passwordEncrypt2) md5.Update(m_password, passwordLength);
    md5.Update(key.data(), static_cast<int>(key.size()));
    if (!g_passwordEncrypt2) md5.Update(m_password, passwordLength);
    std::uint8_t digest[16];
    md5.Final(digest);
    SendDigestLogin(digest);
    // The pointer alone does not show that the window still exists, so the window manager is asked
    // before it is used.
    if (m_waitWnd && windowMgr.IsLive(m_waitWnd)) m_waitWnd->SetMsgText(GetMsgString(122));
}

// [4..] the text, length - 4 bytes, not terminated
void CLoginMode::OnNoticeText(ByteReader& r) {
    const std::size_t n = r.Remaining();
    std::string text(n, '\0');
    if (n && !r.Bytes(&text[0], n)) return;
    // Cuts the text at its first zero, if it has one, so padding sent by the server does not stay
    // in the string.
    text.resize(strnlen(text.c_str(), n));
    m_waitAnswered = true;
    Box(text.c_str(), 0, 1);
    BackToLogin();
}

// [4..] records: character id, date text (20)
void CLoginMode::OnBlockedChars(ByteReader& r) {
    // A record is 4 + 20 = 24 bytes. An incomplete one at the end is ignored.
    const std::size_t n = std::min<std::size_t>(r.Remaining() / 24, kMaxChars);
    std::vector<std::pair<std::int32_t, std::string>> blocked;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t id = r.I32();
        blocked.emplace_back(id, FieldText(r, 20));
    }
    // Replaces the whole list instead of adding to it, so a packet without records empties it.
    if (!r.Failed()) g_session.m_blockedChars = blocked;
}

void CLoginMode::OnRefuseSelectChar(int code) {
    static const int kMsgs[] = {1350, 1351, 1352, 1353, 1354, 1364};
    if (code >= 0 && code <= 5) Box(GetMsgString(kMsgs[code]));
    // The state changes even for a code without a box. The character select needs the server, so
    // without a socket the user goes back to the login window.
    m_nextSubMode = CConnection::GetInstance()->HasSocket() ? LS_CHAR_SELECT : LS_LOGIN_WND;
}

void CLoginMode::SendLogin() {
    PacketOut p(PACKET_CA_LOGIN);
    p.U32(2, static_cast<std::uint32_t>(g_clientVersion));
    p.Text(6, m_accountName, 24);
    p.Text(30, m_password, 24);
    p.U8(54, ClientType());
    p.Send();
}

void CLoginMode::SendLoginEnc() {
    PacketOut p(PACKET_CA_LOGIN_ENC);
    p.U32(2, static_cast<std::uint32_t>(g_clientVersion));
    p.Text(6, m_accountName, 24);
    // The password is padded with zeros to the full 24 bytes, so the encrypted field has the same
    // size for every password length.
    std::uint8_t field[24] = {}, sealed[24] = {};
    std::memcpy(field, m_password, strnlen(m_password, sizeof field));
    CRijndael::EncryptWithStoredKey(field, sealed, 24);
    p.Bytes(30, sealed, 24);
    p.U8(54, ClientType());
    char ip[16], adapter[14];
    LocalIpText(ip, sizeof ip);
    AdapterAddressText(adapter, sizeof adapter);
    // The fields follow one another without gaps: 55 + 16 = 71 and 71 + 13 = 84, where the last
    // byte goes.
    p.Text(55, ip, 16);
    p.Text(71, adapter, 13);
    p.U8(84, static_cast<std::uint32_t>(g_portalEdition));
    p.Send();
    std::memset(field, 0, sizeof field);
}

void CLoginMode::SendDigestLogin(const std::uint8_t digest[16]) {
    // The digest packets share their layout up to the client type at 46, and the service picks the
    // id. Only the second form has the extra byte at 47.
    const int id = g_serviceType == kServiceThai ? PACKET_CA_LOGIN_HASH2
                   : g_serviceType == kServiceJapan ? PACKET_CA_LOGIN_HASH3 : PACKET_CA_LOGIN_HASH;
    PacketOut p(id);
    p.U32(2, static_cast<std::uint32_t>(g_clientVersion));
    p.Text(6, m_accountName, 24);
    p.Bytes(30, digest, 16);
    p.U8(46, ClientType());
    // Joins two values in one byte: connection 2 is sent as 2 without the flag and as 12 with it.
    if (id == PACKET_CA_LOGIN_HASH2) p.U8(47, static_cast<std::uint32_t>(g_connectionIndex + (g_pcFlag ? 10 : 0)));
    p.Send();
}

void CLoginMode::SendEnter() {
    PacketOut p(PACKET_CH_ENTER);
    p.U32(2, static_cast<std::uint32_t>(g_session.m_userActorId));
    p.U32(6, g_session.m_loginKey1);
    p.U32(10, g_session.m_loginKey2);
    // The sex is at 16, not directly after the second key. The two bytes at 14 are not written and
    // stay zero.
    p.U8(16, static_cast<std::uint32_t>(g_session.GetSex()));
    p.Send();
}

void CLoginMode::SendSelectChar() {
    PacketOut p(PACKET_CH_SELECT_CHAR);
    p.U8(2, g_pendingCharInfo.slot);
    p.Send();
}

void CLoginMode::SendMakeChar() {
    PacketOut p(PACKET_CH_MAKE_CHAR);
    p.Text(2, g_pendingCharInfo.name, 24);
    p.Bytes(26, g_pendingCharInfo.stats, 6);
    // The slot follows the name and the six stats at 2 + 24 + 6 = 32, so the two 16-bit hair
    // values begin at an odd offset.
    p.U8(32, g_pendingCharInfo.slot);
    p.U16(33, static_cast<std::uint16_t>(g_pendingCharInfo.hairColor));
    p.U16(35, static_cast<std::uint16_t>(g_pendingCharInfo.hairStyle));
    p.Send();
}

void CLoginMode::SendDeleteChar() {
    const CHARACTER_INFO* ch = CharInSlot(g_pendingCharInfo.slot);
    // The user picks a slot but the server wants a character id. If no character is in the slot,
    // nothing is sent.
    if (!ch) return;
    const bool longKey = g_serviceType == kServiceGermany || g_serviceType == kServiceBrazil;
    const std::size_t width = longKey ? 50 : 40;
    PacketOut p(longKey ? PACKET_CH_DELETE_CHAR2 : PACKET_CH_DELETE_CHAR);
    p.U32(2, static_cast<std::uint32_t>(ch->charId));
    const std::size_t keyLength = strnlen(m_inputText, sizeof m_inputText);
    // One byte less than the field is used, so it always ends in a zero. Outside service 0 a key
    // shorter than four characters is left out, and the packet still goes, with an empty field.
    if (g_serviceType == 0 || keyLength >= 4) p.Text(6, m_inputText, width - 1);
    p.Send();
}

void CLoginMode::SendZoneEnter() {
    PacketOut p(PACKET_CZ_ENTER);
    p.U32(2, static_cast<std::uint32_t>(g_session.m_userActorId));
    // This id comes from the zone notice handled by OnZoneServer, not from the chosen list entry.
    p.U32(6, static_cast<std::uint32_t>(g_session.m_charId));
    p.U32(10, g_session.m_loginKey1);
    p.U32(14, NowMs());
    p.U8(18, static_cast<std::uint32_t>(g_session.GetSex()));
    p.Send();
}

void CLoginMode::SendPing() {
    PacketOut p(PACKET_PING);
    p.U32(2, static_cast<std::uint32_t>(g_session.m_userActorId));
    p.Send();
}

// [2] account id [6] character id [10] new name (24)
void SendChangeNameRequest(std::int32_t charId, const char* name) {
    PacketOut p(PACKET_CH_REQ_CHANGE_NAME);
    p.U32(2, static_cast<std::uint32_t>(g_session.m_userActorId));
    p.U32(6, static_cast<std::uint32_t>(charId));
    p.Text(10, name, 24);
    p.Send();
}

// [2] account id [6] count [10] nine character ids
void SendIntegrationChoice(const std::vector<std::int32_t>& charIds) {
    constexpr std::size_t kMaxKept = 9;
    // The count sent is the number kept: twelve ids give 9 and the first nine, while two ids give
    // 2, written at offsets 10 and 14.
    const std::size_t n = std::min(charIds.size(), kMaxKept);
    PacketOut p(PACKET_CH_SELECT_INTEGRATION);
    p.U32(2, static_cast<std::uint32_t>(g_session.m_userActorId));
    p.U32(6, static_cast<std::uint32_t>(n));
    for (std::size_t i = 0; i < n; ++i) p.U32(10 + 4 * i, static_cast<std::uint32_t>(charIds[i]));
    p.Send();
}
