/*
 * A TCP socket on the loopback address for tests, with time limits on its waits. Startup must
 * succeed before any socket is made. Listen builds on Reserve, and Port tells a client where to
 * connect; accepting, connecting, sending and receiving first wait in WaitFor, so a silent other
 * side ends in a failure result. Each object owns its handle until Release gives it away or Close
 * ends it.
 */
#include "tests/support/peer/PeerSocket.h"

#include "platform/win/Win.h"
#include <winsock2.h>

namespace {

// Waits until the socket is readable (or writable); false on time-out or error.
bool WaitFor(SOCKET s, bool write, int timeoutMs) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    // 1500 ms becomes 1 s and 500000 microseconds. Winsock ignores select's first argument, hence
    // the 0.
    timeval tv = {timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    return select(0, write ? nullptr : &set, write ? &set : nullptr, nullptr, &tv) > 0;
}

constexpr std::uintptr_t kInvalid = static_cast<std::uintptr_t>(INVALID_SOCKET);

// Port 0 lets the system pick a free port when bound; Port() then reports it.
sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

}  // namespace

// Release leaves the other object invalid, so the handle has one owner. The self check keeps a
// move onto itself from closing the socket.
PeerSocket& PeerSocket::operator=(PeerSocket&& other) noexcept {
    if (this != &other) {
        Close();
        m_handle = other.Release();
    }
    return *this;
}

bool PeerSocket::Startup() {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

void PeerSocket::Cleanup() { WSACleanup(); }

bool PeerSocket::Valid() const { return m_handle != kInvalid; }

std::uintptr_t PeerSocket::Release() {
    const std::uintptr_t h = m_handle;
    m_handle = kInvalid;
    return h;
}

void PeerSocket::Close() {
    if (Valid()) closesocket(static_cast<SOCKET>(m_handle));
    m_handle = kInvalid;
}

bool PeerSocket::Listen(int buffers, std::uint16_t port) {
    if (!Reserve(port)) return false;
    // Buffer sizes are set before listen, as accepted sockets take over the listener's options.
    // Zero or less keeps the system's sizes.
    if ((buffers > 0 && !SetBuffers(m_handle, buffers)) || listen(static_cast<SOCKET>(m_handle), 4) != 0) {
        Close();
        return false;
    }
    return true;
}

// Binds without listening, which holds the port but takes no connections. A later Listen on this
// object closes this socket and binds anew.
bool PeerSocket::Reserve(std::uint16_t port) {
    Close();
    const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET) return false;
    m_handle = static_cast<std::uintptr_t>(s);
    sockaddr_in a = Loopback(port);
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        Close();
        return false;
    }
    return true;
}

bool PeerSocket::SetBuffers(std::uintptr_t socketHandle, int bytes, int* sendSize, int* receiveSize) {
    const SOCKET s = static_cast<SOCKET>(socketHandle);
    const char* value = reinterpret_cast<const char*>(&bytes);
    if (setsockopt(s, SOL_SOCKET, SO_SNDBUF, value, sizeof bytes) != 0 ||
        setsockopt(s, SOL_SOCKET, SO_RCVBUF, value, sizeof bytes) != 0)
        return false;
    const struct { int option; int* out; } reports[] = {{SO_SNDBUF, sendSize}, {SO_RCVBUF, receiveSize}};
    // Reads the sizes back, as the system may grant others than asked; a null pointer skips that
    // report.
    for (const auto& r : reports) {
        if (!r.out) continue;
        int size = sizeof *r.out;
        if (getsockopt(s, SOL_SOCKET, r.option, reinterpret_cast<char*>(r.out), &size) != 0) return false;
    }
    return true;
}

std::uint16_t PeerSocket::Port() const {
    sockaddr_in a = {};
    int size = sizeof a;
    if (!Valid() || getsockname(static_cast<SOCKET>(m_handle), reinterpret_cast<sockaddr*>(&a), &size) != 0) return 0;
    return ntohs(a.sin_port);
}

PeerSocket PeerSocket::Accept(int timeoutMs) {
    if (!Valid() || !WaitFor(static_cast<SOCKET>(m_handle), false, timeoutMs)) return PeerSocket();
    const SOCKET s = accept(static_cast<SOCKET>(m_handle), nullptr, nullptr);
    return PeerSocket(s == INVALID_SOCKET ? kInvalid : static_cast<std::uintptr_t>(s));
}

bool PeerSocket::Connect(std::uint16_t port, int timeoutMs) {
    Close();
    const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET) return false;
    m_handle = static_cast<std::uintptr_t>(s);
    u_long nonBlocking = 1;
    // Non-blocking for the connect alone, so that the wait below limits its time; WSAEWOULDBLOCK
    // then just means it is under way. Blocking mode returns once connected.
    ioctlsocket(s, FIONBIO, &nonBlocking);
    sockaddr_in a = Loopback(port);
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && WSAGetLastError() != WSAEWOULDBLOCK) return false;
    if (!WaitFor(s, true, timeoutMs)) return false;
    nonBlocking = 0;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    return true;
}

// The time limit applies to each chunk, not the whole. On false, part of the data may already have
// gone out; with n of 0 it succeeds at once.
bool PeerSocket::SendAll(const void* data, std::size_t n, int timeoutMs) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        if (!WaitFor(static_cast<SOCKET>(m_handle), true, timeoutMs)) return false;
        // The cap keeps the length within int: 150000 bytes go as 65536, 65536 and 18928 when each
        // send takes its whole chunk.
        const int chunk = n > 65536 ? 65536 : static_cast<int>(n);
        const int sent = send(static_cast<SOCKET>(m_handle), p, chunk, 0);
        if (sent <= 0) return false;
        p += sent;
        n -= static_cast<std::size_t>(sent);
    }
    return true;
}

int PeerSocket::RecvSome(void* buffer, std::size_t n, int timeoutMs) {
    return RecvOn(m_handle, buffer, n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n), timeoutMs);
}

// Gives the bytes received, 0 when the peer closed the connection, -1 when nothing came in time or
// the wait failed, and -2 for an invalid socket or a receive error. May return fewer than n bytes,
// so callers loop for a full message.
int PeerSocket::RecvOn(std::uintptr_t socketHandle, void* buffer, int n, int timeoutMs) {
    const SOCKET s = static_cast<SOCKET>(socketHandle);
    if (socketHandle == kInvalid) return -2;
    if (!WaitFor(s, false, timeoutMs)) return -1;
    const int got = recv(s, static_cast<char*>(buffer), n, 0);
    return got < 0 ? -2 : got;
}
