// The one TCP connection to the current server (account, character or zone),
// with its send, receive and hold queues. Never blocks: the socket is
// non-blocking, every readiness test is a select with a zero time-out, and
// the modes poll once per frame from the main thread. No locks.
#pragma once
#include "net/ByteQueue.h"
#include <cstdint>
#include <vector>

class ByteReader;

// A server address: dotted-decimal IPv4 text (NUL-terminated), then the port
// in host byte order.
struct ServerAddr {
    char ip[16];
    std::uint16_t port;
};

class CConnectionBase {
public:
    CConnectionBase();
    // Frees the queues; does not close the socket.
    virtual ~CConnectionBase();

    // Opens a new non-blocking connection; true when it is made or under way.
    // Does not close an open socket: callers Disconnect first.
    bool Connect(const ServerAddr& addr);
    // Closes the socket if any, empties the send and hold queues, clears the
    // failed flag. Received bytes stay.
    void Disconnect();
    // Empties all three queues (40960 bytes of storage each).
    void ResetQueues();
    // While set, Send collects in the hold queue; clearing it moves the held
    // bytes behind the send queue and flushes.
    void SetHold(bool hold);
    // FlushSend sends nothing until the clock is past ms.
    void SetSendNotBefore(std::uint32_t ms) { m_sendNotBefore = ms; }
    // Always true. Nothing without a socket; else queued and flushed at once.
    bool Send(int length, const void* data);
    // False when the connection failed and was closed; sends as far as the
    // socket takes the queued bytes.
    bool FlushSend();
    // False when the connection failed or the peer closed it; at most one
    // recv of up to 2048 bytes into the receive queue when readable.
    bool ReceiveAvailable();
    // True without a socket; else ReceiveAvailable, then FlushSend. A loss
    // noticed where no result is returned (the flush inside Send or SetHold,
    // e.g. a refused connect) makes the next Poll false once.
    bool Poll();
    // As Poll, keeping the result in the failed flag (nothing without a
    // socket but that once-only loss).
    void Process();
    int IsFailed() const { return m_isFailed; }
    // Bytes taken from the receive queue: with exact, all n or none.
    int Recv(void* destination, int n, bool exact);
    // True when one whole packet was taken from the receive queue: *packet
    // then reads exactly that packet, from its id on, and stays valid until
    // the next RecvPacket. False (and an empty reader) when no whole packet is
    // queued yet. A length that no packet can have (variable below 4, or
    // above kPacketCapacity) drops the receive queue and gives false.
    bool RecvPacket(ByteReader* packet);

    bool HasSocket() const;
    std::uintptr_t Socket() const { return m_socket; }
    int SendQueued() const { return m_sendQueue.Size(); }
    int RecvQueued() const { return m_recvQueue.Size(); }
    int HoldQueued() const { return m_holdQueue.Size(); }

    static constexpr int kQueueStorage = 40960;
    static constexpr int kRecvChunk = 2048;
    // The longest packet RecvPacket takes.
    static constexpr int kPacketCapacity = 20480;

protected:
    enum class ConnectState { Ready, Pending, Failed };
    // While a non-blocking connect is under way: whether it has finished.
    ConnectState CheckConnect();
    // Closes the socket and drops unsent and held bytes, keeping received ones.
    void Fail();
    bool TakeUnseenLoss();

    std::uintptr_t m_socket;
    std::uint8_t m_addr[16] = {};  // sockaddr_in of the last Connect
    bool m_isHold = false;
    std::uint32_t m_sendNotBefore = 0;
    int m_isFailed = 0;
    bool m_isConnecting = false;
    bool m_lostUnseen = false;  // closed by a failure no caller has been told of
    CByteQueue m_sendQueue;
    CByteQueue m_recvQueue;
    CByteQueue m_holdQueue;
    std::vector<std::uint8_t> m_packet;  // the packet RecvPacket last took
};

class CConnection : public CConnectionBase {
public:
    // Also fills the packet-length table.
    CConnection();
    ~CConnection() override;
    // The process-wide connection, made on first use.
    static CConnection* GetInstance();
};

// Starts Winsock 1.1, takes send and recv by name from ws2_32.dll and reads
// the password-field key setting; false (after "Failed to load Winsock
// library!") when Winsock cannot start.
bool InitWinsock();
void ExitWinsock();
