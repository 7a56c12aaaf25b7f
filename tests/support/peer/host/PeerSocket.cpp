// The test peers' sockets in the native build: POSIX sockets on 127.0.0.1,
// every wait bounded by poll.
#include "tests/support/peer/PeerSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Opens, connects and drives TCP sockets on the loopback address, each held as one integer handle
// that a PeerSocket closes or gives up through Release. A listening socket goes through Reserve,
// which binds it, then optional buffer sizes, then listen; Accept wraps each connection in a new
// PeerSocket. Connect makes the client side. Accepting, connecting, sending and receiving go
// through WaitFor first, so a silent other end shows up as a failed wait.
constexpr std::uintptr_t kInvalid = ~static_cast<std::uintptr_t>(0);

int Fd(std::uintptr_t handle) { return static_cast<int>(handle); }

// Waits until the socket is readable (or writable); false on time-out or error.
bool WaitFor(int fd, bool write, int timeoutMs) {
    pollfd p = {fd, static_cast<short>(write ? POLLOUT : POLLIN), 0};
    int r;
    do {
        r = poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    // An error or hang-up on the socket also makes poll return above 0, so true means the next
    // call on it has something to report, not that it will succeed.
    return r > 0;
}

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

}  // namespace

PeerSocket& PeerSocket::operator=(PeerSocket&& other) noexcept {
    // Without this test, a self-move would close the very handle it is meant to keep.
    if (this != &other) {
        Close();
        m_handle = other.Release();
    }
    return *this;
}

bool PeerSocket::Startup() { return true; }

void PeerSocket::Cleanup() {}

bool PeerSocket::Valid() const { return m_handle != kInvalid; }

std::uintptr_t PeerSocket::Release() {
    const std::uintptr_t h = m_handle;
    m_handle = kInvalid;
    return h;
}

void PeerSocket::Close() {
    if (Valid()) close(Fd(m_handle));
    m_handle = kInvalid;
}

bool PeerSocket::Listen(int buffers, std::uint16_t port) {
    if (!Reserve(port)) return false;
    // The sizes are set before listen so that connections taken from this listener start out with
    // them.
    if ((buffers > 0 && !SetBuffers(m_handle, buffers)) || listen(Fd(m_handle), 4) != 0) {
        Close();
        return false;
    }
    return true;
}

// Binds without listening: the port is held and Port can report it, but connects to it are refused
// until listen is called. Port 0 lets the system pick one.
bool PeerSocket::Reserve(std::uint16_t port) {
    Close();
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    m_handle = static_cast<std::uintptr_t>(s);
    sockaddr_in a = Loopback(port);
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        Close();
        return false;
    }
    return true;
}

bool PeerSocket::SetBuffers(std::uintptr_t socketHandle, int bytes, int* sendSize, int* receiveSize) {
    const int s = Fd(socketHandle);
    if (setsockopt(s, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) != 0 ||
        setsockopt(s, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) != 0)
        return false;
    // Reads back what the system granted, which may differ from the size asked for; a null pointer
    // skips that report.
    const struct { int option; int* out; } reports[] = {{SO_SNDBUF, sendSize}, {SO_RCVBUF, receiveSize}};
    for (const auto& r : reports) {
        if (!r.out) continue;
        socklen_t size = sizeof *r.out;
        if (getsockopt(s, SOL_SOCKET, r.option, r.out, &size) != 0) return false;
    }
    return true;
}

std::uint16_t PeerSocket::Port() const {
    sockaddr_in a = {};
    socklen_t size = sizeof a;
    if (!Valid() || getsockname(Fd(m_handle), reinterpret_cast<sockaddr*>(&a), &size) != 0) return 0;
    return ntohs(a.sin_port);
}

PeerSocket PeerSocket::Accept(int timeoutMs) {
    if (!Valid() || !WaitFor(Fd(m_handle), false, timeoutMs)) return PeerSocket();
    const int s = accept(Fd(m_handle), nullptr, nullptr);
    return PeerSocket(s < 0 ? kInvalid : static_cast<std::uintptr_t>(s));
}

bool PeerSocket::Connect(std::uint16_t port, int timeoutMs) {
    Close();
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    m_handle = static_cast<std::uintptr_t>(s);
    const int flags = fcntl(s, F_GETFL, 0);
    // Non-blocking only while connecting, so that connect returns at once with EINPROGRESS and the
    // wait below applies timeoutMs; the old flags come back on success.
    fcntl(s, F_SETFL, flags | O_NONBLOCK);
    sockaddr_in a = Loopback(port);
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) return false;
    if (!WaitFor(s, true, timeoutMs)) return false;
    int error = 0;
    socklen_t size = sizeof error;
    // A refused connect makes the socket writable too; only SO_ERROR tells it from an established
    // one.
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return false;
    fcntl(s, F_SETFL, flags);
    return true;
}

// The time limit applies to each wait, not to the whole send. If send takes every piece whole,
// 150000 bytes go out as 65536, 65536 and 18928; after a shorter send, the loop goes on from the
// first unsent byte.
bool PeerSocket::SendAll(const void* data, std::size_t n, int timeoutMs) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        if (!WaitFor(Fd(m_handle), true, timeoutMs)) return false;
        const std::size_t chunk = n > 65536 ? 65536 : n;
        // MSG_NOSIGNAL turns a send to a closed connection into an error return instead of a
        // SIGPIPE that would end the process.
        const ssize_t sent = send(Fd(m_handle), p, chunk, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        p += sent;
        n -= static_cast<std::size_t>(sent);
    }
    return true;
}

int PeerSocket::RecvSome(void* buffer, std::size_t n, int timeoutMs) {
    return RecvOn(m_handle, buffer, n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n), timeoutMs);
}

// Returns the byte count, 0 once the other end has closed, -1 when the wait fails or times out,
// and -2 for an invalid handle or a recv error.
int PeerSocket::RecvOn(std::uintptr_t socketHandle, void* buffer, int n, int timeoutMs) {
    if (socketHandle == kInvalid) return -2;
    if (!WaitFor(Fd(socketHandle), false, timeoutMs)) return -1;
    const ssize_t got = recv(Fd(socketHandle), buffer, static_cast<std::size_t>(n), 0);
    return got < 0 ? -2 : static_cast<int>(got);
}
