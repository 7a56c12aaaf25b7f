#include "net/Connection.h"

#include "platform/box/ErrorBox.h"
#include "net/PacketFraming.h"
#include "net/PacketLengthTable.h"
#include "net/PasswordKeySetting.h"
#include "net/cipher/CipherSettings.h"
#include "platform/box/ModalBox.h"
#include "platform/dll/RuntimeDll.h"
#include "platform/log/Trace.h"
#include "platform/time/Clock.h"
#include "platform/win/Win.h"
#include "res/core/ByteReader.h"
#include <winsock2.h>
#include <cstring>

namespace {

using SendFn = int(WINAPI*)(SOCKET, const char*, int, int);
using RecvFn = int(WINAPI*)(SOCKET, char*, int, int);

WSADATA g_wsaData;
RuntimeDll g_ws2;
// Every send and recv of the connection goes through these.
SendFn g_send = ::send;
RecvFn g_recv = ::recv;

constexpr std::uintptr_t kNoSocket = static_cast<std::uintptr_t>(INVALID_SOCKET);

// A zero time-out select on one socket: 1 ready, 0 not, -1 failed.
int Ready(SOCKET s, bool forWrite, bool* exception = nullptr) {
    fd_set set, errors;
    FD_ZERO(&set);
    FD_SET(s, &set);
    FD_ZERO(&errors);
    FD_SET(s, &errors);
    timeval zero = {0, 0};
    const int r = select(0, forWrite ? nullptr : &set, forWrite ? &set : nullptr, exception ? &errors : nullptr, &zero);
    if (exception) *exception = r > 0 && FD_ISSET(s, &errors);
    return r < 0 ? -1 : (r > 0 && FD_ISSET(s, &set) ? 1 : 0);
}

int SocketError(SOCKET s) {
    int error = 0;
    int size = sizeof error;
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0) return WSAGetLastError();
    return error;
}

}  // namespace

CConnectionBase::CConnectionBase() : m_socket(kNoSocket), m_packet(kPacketCapacity) { ResetQueues(); }

CConnectionBase::~CConnectionBase() = default;

bool CConnectionBase::HasSocket() const { return m_socket != kNoSocket; }

void CConnectionBase::ResetQueues() {
    m_sendQueue.Reset(kQueueStorage);
    m_recvQueue.Reset(kQueueStorage);
    m_holdQueue.Reset(kQueueStorage);
}

void CConnectionBase::Fail() {
    if (HasSocket()) closesocket(static_cast<SOCKET>(m_socket));
    m_socket = kNoSocket;
    m_isConnecting = false;
    m_sendQueue.Reset(kQueueStorage);
    m_holdQueue.Reset(kQueueStorage);
    m_isFailed = 0;
    m_lostUnseen = true;
}

bool CConnectionBase::Connect(const ServerAddr& addr) {
    SetHold(false);
    ResetQueues();
    m_isConnecting = false;
    const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    m_socket = static_cast<std::uintptr_t>(s);
    if (s == INVALID_SOCKET) return false;
    u_long nonBlocking = 1;
    if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
        ErrorMsg("Failed to setup select mode");
        return false;
    }
    char ip[sizeof addr.ip + 1] = {};
    std::memcpy(ip, addr.ip, sizeof addr.ip);
    sockaddr_in sa = {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(addr.port);
    sa.sin_addr.s_addr = inet_addr(ip);
    static_assert(sizeof sa == sizeof m_addr, "the Winsock address is 16 bytes");
    std::memcpy(m_addr, &sa, sizeof sa);
    if (connect(s, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        const int error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK) {
            Trace("connect error %d", error);
            Fail();
            m_lostUnseen = false;  // the caller has the failure
            return false;
        }
        m_isConnecting = true;
    }
    m_isFailed = 0;
    return true;
}

void CConnectionBase::Disconnect() {
    Fail();
    m_lostUnseen = false;
}

CConnectionBase::ConnectState CConnectionBase::CheckConnect() {
    if (!m_isConnecting) return ConnectState::Ready;
    const SOCKET s = static_cast<SOCKET>(m_socket);
    bool exception = false;
    const int writable = Ready(s, true, &exception);
    if (writable < 0) return ConnectState::Pending;
    // A refused or failed connect shows in the exception set (or, on some
    // stacks, as writable with SO_ERROR set); it is never written to.
    if (exception || writable > 0) {
        const int error = SocketError(s);
        if (exception || error != 0) {
            Trace("connect error %d", error);
            Fail();
            return ConnectState::Failed;
        }
        m_isConnecting = false;
        return ConnectState::Ready;
    }
    return ConnectState::Pending;
}

void CConnectionBase::SetHold(bool hold) {
    m_isHold = hold;
    if (hold || m_holdQueue.Size() == 0) return;
    m_sendQueue.Append(m_holdQueue.Size(), m_holdQueue.Front());
    m_holdQueue.Skip(m_holdQueue.Size());
    FlushSend();
}

bool CConnectionBase::Send(int length, const void* data) {
    if (!HasSocket()) return true;
    if (m_isHold) {
        m_holdQueue.Append(length, data);
        return true;
    }
    m_sendQueue.Append(length, data);
    FlushSend();
    return true;
}

bool CConnectionBase::FlushSend() {
    if (!HasSocket()) return true;
    if (m_sendNotBefore >= NowMs()) return true;
    switch (CheckConnect()) {
    case ConnectState::Failed: return false;
    case ConnectState::Pending: return true;
    case ConnectState::Ready: break;
    }
    const SOCKET s = static_cast<SOCKET>(m_socket);
    while (m_sendQueue.Size() > 0) {
        if (Ready(s, true) <= 0) return true;
        const int sent = g_send(s, reinterpret_cast<const char*>(m_sendQueue.Front()), m_sendQueue.Size(), 0);
        if (sent > 0) {
            m_sendQueue.Skip(sent);
        } else {
            const int error = WSAGetLastError();
            // The socket takes nothing now (or is not connected yet): the
            // bytes wait for the next poll instead of selecting again here.
            if (sent < 0 && (error == WSAEWOULDBLOCK || error == WSAENOTCONN)) return true;
            Fail();
            return false;
        }
        if (m_sendNotBefore >= NowMs()) return true;
    }
    return true;
}

bool CConnectionBase::ReceiveAvailable() {
    if (!HasSocket()) return true;
    switch (CheckConnect()) {
    case ConnectState::Failed: return false;
    case ConnectState::Pending: return true;
    case ConnectState::Ready: break;
    }
    const SOCKET s = static_cast<SOCKET>(m_socket);
    if (Ready(s, false) <= 0) return true;
    char buffer[kRecvChunk];
    const int got = g_recv(s, buffer, sizeof buffer, 0);
    if (got > 0) {
        m_recvQueue.Append(got, buffer);
        return true;
    }
    if (got < 0) {
        const int error = WSAGetLastError();
        if (error == WSAEWOULDBLOCK || error == WSAENOTCONN) return true;
    }
    Fail();
    return false;
}

bool CConnectionBase::Poll() {
    if (!HasSocket()) return !TakeUnseenLoss();
    const bool ok = ReceiveAvailable() && FlushSend();
    m_lostUnseen = false;
    return ok;
}

void CConnectionBase::Process() {
    if (!HasSocket()) {
        if (TakeUnseenLoss()) m_isFailed = 1;
        return;
    }
    m_isFailed = ReceiveAvailable() && FlushSend() ? 0 : 1;
    m_lostUnseen = false;
}

bool CConnectionBase::TakeUnseenLoss() {
    const bool lost = m_lostUnseen;
    m_lostUnseen = false;
    return lost;
}

int CConnectionBase::Recv(void* destination, int n, bool exact) {
    if (n <= 0) return 0;
    if (!exact && n > m_recvQueue.Size()) n = m_recvQueue.Size();
    return m_recvQueue.Read(n, destination) ? n : 0;
}

bool CConnectionBase::RecvPacket(ByteReader* packet) {
    *packet = ByteReader();
    std::uint8_t head[2] = {};
    m_recvQueue.Peek(2, head);
    int length = 0;
    const FrameResult result = TakePacket(m_recvQueue, m_packet.data(), m_packet.size(), &length);
    if (result == FrameResult::Unusable) {
        Trace("packet 0x%04x of length %d cannot be taken (capacity %d): received bytes dropped",
              GetPacketId(head), length, kPacketCapacity);
        m_recvQueue.Reset(kQueueStorage);
    }
    if (result != FrameResult::Taken) return false;
    *packet = ByteReader(m_packet.data(), static_cast<std::size_t>(length));
    return true;
}

CConnection::CConnection() { CPacketLengthTable::Instance(); }

CConnection::~CConnection() = default;

CConnection* CConnection::GetInstance() {
    static CConnection connection;
    return &connection;
}

bool InitWinsock() {
    if (WSAStartup(0x0101, &g_wsaData) != 0) {
        ErrorMsg("Failed to load Winsock library!");
        WSACleanup();
        return false;
    }
    g_ws2.Load("ws2_32.dll");
    if (!g_ws2.Get("send", g_send)) {
        g_send = ::send;
        ShowModalBox(nullptr, "GetProcAddress(\"send\") Failed.", "Module Hooking Error", MB_OK);
    }
    if (!g_ws2.Get("recv", g_recv)) {
        g_recv = ::recv;
        ShowModalBox(nullptr, "GetProcAddress(\"recv\") Failed.", "Module Hooking Error", MB_OK);
    }
    LoadPasswordKeySetting();
    LoadCipherSettings();
    CConnection::GetInstance();
    return true;
}

void ExitWinsock() {
    WSACleanup();
    g_send = ::send;
    g_recv = ::recv;
    g_ws2.Release();
}
