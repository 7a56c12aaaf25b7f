/*
 * Moves bytes between one non-blocking TCP socket and three in-memory queues. Send puts bytes in
 * the send queue, or in the hold queue during a hold, and FlushSend passes them on as the socket
 * accepts them. ReceiveAvailable fills the receive queue, from which Recv and RecvPacket take
 * bytes without touching the socket. Both socket paths first ask CheckConnect whether a pending
 * connect has finished. A failed connect, send or receive ends in Fail, which closes the socket
 * but leaves received bytes readable.
 */
#include "net/Connection.h"

#include "platform/box/ErrorBox.h"
#include "net/PacketFraming.h"
#include "net/PacketLengthTable.h"
#include "net/PasswordKeySetting.h"
#include "net/cipher/CipherSettings.h"
#include "platform/box/ModalBox.h"
#include "platform/log/Trace.h"
#include "platform/time/Clock.h"
#include "platform/socket/SocketLayer.h"
#include "res/core/ByteReader.h"
#include <cstring>

CConnectionBase::CConnectionBase() : m_socket(kNoSocket), m_packet(kPacketCapacity) { ResetQueues(); }

CConnectionBase::~CConnectionBase() = default;

bool CConnectionBase::HasSocket() const { return m_socket != kNoSocket; }

void CConnectionBase::ResetQueues() {
    m_sendQueue.Reset(kQueueStorage);
    m_recvQueue.Reset(kQueueStorage);
    m_holdQueue.Reset(kQueueStorage);
}

// Marks the loss as unseen by default. Connect, Disconnect, Poll and Process clear the mark
// afterwards because they report the outcome themselves; a failure inside Send or SetHold leaves
// it for the next Poll or Process. The failed flag is cleared here too, so Process has to set it
// after the receive and flush have returned.
void CConnectionBase::Fail() {
    if (HasSocket()) SocketClose(m_socket);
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
    bool modeFailed = false;
    m_socket = SocketOpenTcp(&modeFailed);
    if (m_socket == kNoSocket) return false;
    if (modeFailed) {
        ErrorMsg("Failed to setup select mode");
        return false;
    }
    // One byte longer than the address field, so the text ends in a NUL even if all 16 bytes are
    // used.
    char ip[sizeof addr.ip + 1] = {};
    std::memcpy(ip, addr.ip, sizeof addr.ip);
    int error = 0;
    const SocketStatus status = SocketConnect(m_socket, ip, addr.port, m_addr, &error);
    if (status == SocketStatus::Failed) {
        Trace("connect error %d", error);
        Fail();
        m_lostUnseen = false;  // the caller has the failure
        return false;
    }
    // A connect still under way counts as success here; CheckConnect settles it on a later poll.
    m_isConnecting = status == SocketStatus::WouldBlock;
    m_isFailed = 0;
    return true;
}

void CConnectionBase::Disconnect() {
    Fail();
    m_lostUnseen = false;
}

CConnectionBase::ConnectState CConnectionBase::CheckConnect() {
    if (!m_isConnecting) return ConnectState::Ready;
    bool exception = false;
    const int writable = SocketReady(m_socket, true, &exception);
    if (writable < 0) return ConnectState::Pending;
    // A refused or failed connect shows in the exception set (or, on some
    // stacks, as writable with SO_ERROR set); it is never written to.
    if (exception || writable > 0) {
        const int error = SocketPendingError(m_socket);
        // An exception means failure even if the pending error reads 0; writable with error 0 is
        // the finished connect.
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
    // Send adds nothing to the send queue during a hold, so the bytes already there are older than
    // the held ones, and appending keeps the order of the Send calls.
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
    // An equal time still waits: with the limit at 5000, sending starts at 5001.
    if (m_sendNotBefore >= NowMs()) return true;
    switch (CheckConnect()) {
    case ConnectState::Failed: return false;
    case ConnectState::Pending: return true;
    case ConnectState::Ready: break;
    }
    while (m_sendQueue.Size() > 0) {
        if (SocketReady(m_socket, true) <= 0) return true;
        int sent = 0, error = 0;
        const SocketStatus status = SocketSend(m_socket, m_sendQueue.Front(), m_sendQueue.Size(), &sent, &error);
        // The socket takes nothing now (or is not connected yet): the bytes
        // wait for the next poll instead of selecting again here.
        if (status == SocketStatus::WouldBlock) return true;
        if (status == SocketStatus::Failed || sent == 0) {
            Fail();
            return false;
        }
        // Only the bytes the socket took leave the queue: with 3000 queued and 1000 sent, the next
        // pass offers the other 2000.
        m_sendQueue.Skip(sent);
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
    if (SocketReady(m_socket, false) <= 0) return true;
    char buffer[kRecvChunk];
    int got = 0, error = 0;
    const SocketStatus status = SocketReceive(m_socket, buffer, sizeof buffer, &got, &error);
    if (status == SocketStatus::WouldBlock) return true;
    if (status == SocketStatus::Ok && got > 0) {
        m_recvQueue.Append(got, buffer);
        return true;
    }
    // Reached on an error and also on a successful receive of 0 bytes, which is how TCP reports
    // that the peer closed its side.
    Fail();
    return false;
}

bool CConnectionBase::Poll() {
    if (!HasSocket()) return !TakeUnseenLoss();
    // A failed receive has closed the socket, so the flush is skipped. The result goes straight to
    // the caller, hence the mark is cleared below and the same loss is not reported twice.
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
    // Without exact the request shrinks to what is there: asking for 100 with 30 queued gives 30,
    // while an exact request for 100 takes nothing and returns 0.
    if (!exact && n > m_recvQueue.Size()) n = m_recvQueue.Size();
    return m_recvQueue.Read(n, destination) ? n : 0;
}

bool CConnectionBase::RecvPacket(ByteReader* packet) {
    *packet = ByteReader();
    // The id for the trace, read where it lies before an unusable length drops the queue.
    const int id = m_recvQueue.Size() >= 2 ? GetPacketId(m_recvQueue.Front()) : 0;
    int length = 0;
    const FrameResult result = TakePacket(m_recvQueue, m_packet.data(), m_packet.size(), &length);
    if (result == FrameResult::Unusable) {
        Trace("packet 0x%04x of length %d cannot be taken (capacity %d): received bytes dropped", id, length,
              kPacketCapacity);
        // TakePacket has already emptied the queue at its current capacity; this also brings
        // storage that had grown back to the standard size.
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
    const SocketStartupResult started = SocketStartup();
    if (!started.started) {
        ErrorMsg("Failed to load Winsock library!");
        return false;
    }
    // A failed lookup of either function is only shown to the user and startup goes on; only a
    // Winsock that did not start makes the result false.
    if (!started.sendHooked) ShowModalBox(nullptr, "GetProcAddress(\"send\") Failed.", "Module Hooking Error", 0 /* OK */);
    if (!started.recvHooked) ShowModalBox(nullptr, "GetProcAddress(\"recv\") Failed.", "Module Hooking Error", 0 /* OK */);
    LoadPasswordKeySetting();
    LoadCipherSettings();
    CConnection::GetInstance();
    return true;
}

void ExitWinsock() { SocketCleanup(); }
