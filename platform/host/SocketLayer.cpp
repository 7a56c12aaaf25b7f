// POSIX sockets for the native build.
#include "platform/socket/SocketLayer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int Fd(SocketId socket) { return static_cast<int>(socket); }

// ENOTCONN counts as retryable, so a transfer tried before the connection is up reports
// WouldBlock, not Failed.
bool Retryable(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == ENOTCONN || error == EINTR; }

SocketStatus Transferred(long result, int* done, int* error) {
    *done = result > 0 ? static_cast<int>(result) : 0;
    *error = 0;
    // Zero is Ok with *done 0; from a recv with room in its buffer, that means the TCP peer has
    // ended its side.
    if (result >= 0) return SocketStatus::Ok;
    *error = errno;
    return Retryable(*error) ? SocketStatus::WouldBlock : SocketStatus::Failed;
}

}  // namespace

SocketStartupResult SocketStartup() {
    SocketStartupResult result;
    result.started = true;
    return result;
}

void SocketCleanup() {}

SocketId SocketOpenTcp(bool* modeFailed) {
    *modeFailed = false;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return kNoSocket;
    const int flags = fcntl(fd, F_GETFL, 0);
    // The socket is returned even when it cannot be made non-blocking; the caller reads modeFailed
    // and decides whether to keep it.
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) *modeFailed = true;
    return static_cast<SocketId>(fd);
}

void SocketClose(SocketId socket) {
    if (socket != kNoSocket) ::close(Fd(socket));
}

SocketStatus SocketConnect(SocketId socket, const char* ip, std::uint16_t port, std::uint8_t (&address)[16],
                           int* error) {
    *error = 0;
    sockaddr_in sa = {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = inet_addr(ip);
    static_assert(sizeof sa == sizeof address, "the IPv4 address record is 16 bytes");
    // Copied before connecting, so the caller has the address whatever the outcome.
    std::memcpy(address, &sa, sizeof sa);
    if (::connect(Fd(socket), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0) return SocketStatus::Ok;
    *error = errno;
    // On a non-blocking socket the handshake goes on after the call; SocketReady for writing and
    // then SocketPendingError tell how it ended.
    return *error == EINPROGRESS || *error == EWOULDBLOCK ? SocketStatus::WouldBlock : SocketStatus::Failed;
}

int SocketReady(SocketId socket, bool forWrite, bool* exception) {
    pollfd p = {Fd(socket), static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
    const int r = ::poll(&p, 1, 0);
    if (exception) *exception = r > 0 && (p.revents & (POLLERR | POLLNVAL)) != 0;
    if (r < 0) return -1;
    // A hang-up counts as readable, so the caller goes on to the receive that reports the end.
    return r > 0 && (p.revents & (forWrite ? POLLOUT : (POLLIN | POLLHUP))) != 0 ? 1 : 0;
}

int SocketPendingError(SocketId socket) {
    int error = 0;
    socklen_t size = sizeof error;
    // Reading SO_ERROR also clears it, so a second call returns 0 unless a new error has come.
    if (::getsockopt(Fd(socket), SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
}

SocketStatus SocketSend(SocketId socket, const void* data, int size, int* done, int* error) {
    // MSG_NOSIGNAL turns a send on a broken connection into an EPIPE failure instead of a SIGPIPE,
    // which by default ends the process.
    return Transferred(::send(Fd(socket), data, static_cast<std::size_t>(size), MSG_NOSIGNAL), done, error);
}

SocketStatus SocketReceive(SocketId socket, void* buffer, int size, int* done, int* error) {
    return Transferred(::recv(Fd(socket), buffer, static_cast<std::size_t>(size), 0), done, error);
}
