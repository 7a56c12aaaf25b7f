/*
 * Wraps Winsock TCP sockets in calls that do not wait, reporting each transfer as done, worth
 * retrying or failed. SocketStartup comes before the rest: it starts Winsock and points the shared
 * g_send and g_recv at the library's functions. A socket is then opened, connected, polled with
 * SocketReady and used for transfers; SocketCleanup puts the pointers back.
 */
#include "platform/socket/SocketLayer.h"

#include "platform/dll/RuntimeDll.h"
#include "platform/win/Win.h"
#include <winsock2.h>
#include <cstring>

namespace {

using SendFn = int(WINAPI*)(SOCKET, const char*, int, int);
using RecvFn = int(WINAPI*)(SOCKET, char*, int, int);

WSADATA g_wsaData;
RuntimeDll g_ws2;
// Every send and recv goes through these, taken from the library by name.
SendFn g_send = ::send;
// Both start at the linked functions, so they are callable whether or not the lookup by name
// succeeds.
RecvFn g_recv = ::recv;

static_assert(kNoSocket == static_cast<SocketId>(INVALID_SOCKET), "one value for no socket");

// Not connected counts as retryable because a non-blocking connect may still be under way when the
// first transfer is tried.
bool Retryable(int error) { return error == WSAEWOULDBLOCK || error == WSAENOTCONN; }

SocketStatus Transferred(int result, int* done, int* error) {
    *done = result > 0 ? result : 0;
    *error = 0;
    // Zero bytes is also Ok. For a receive with a non-empty buffer it means the peer closed the
    // connection, so callers must look at done as well as the status.
    if (result >= 0) return SocketStatus::Ok;
    *error = WSAGetLastError();
    return Retryable(*error) ? SocketStatus::WouldBlock : SocketStatus::Failed;
}

}  // namespace

SocketStartupResult SocketStartup() {
    SocketStartupResult result;
    if (WSAStartup(0x0101, &g_wsaData) != 0) {
        WSACleanup();
        return result;
    }
    result.started = true;
    g_ws2.Load("ws2_32.dll");
    // A failed lookup does not fail the start: the linked function is used and the flag tells the
    // caller.
    if (!g_ws2.Get("send", g_send)) {
        g_send = ::send;
        result.sendHooked = false;
    }
    if (!g_ws2.Get("recv", g_recv)) {
        g_recv = ::recv;
        result.recvHooked = false;
    }
    return result;
}

void SocketCleanup() {
    WSACleanup();
    // The pointers go back to the linked functions before the library is released, so neither is
    // left pointing into it.
    g_send = ::send;
    g_recv = ::recv;
    g_ws2.Release();
}

SocketId SocketOpenTcp(bool* modeFailed) {
    *modeFailed = false;
    const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET) return kNoSocket;
    u_long nonBlocking = 1;
    // The socket is returned even when this fails; the caller must check modeFailed, as later
    // calls could then block, and still owns the handle.
    if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0) *modeFailed = true;
    return static_cast<SocketId>(s);
}

void SocketClose(SocketId socket) {
    if (socket != kNoSocket) closesocket(static_cast<SOCKET>(socket));
}

SocketStatus SocketConnect(SocketId socket, const char* ip, std::uint16_t port, std::uint8_t (&address)[16],
                           int* error) {
    *error = 0;
    sockaddr_in sa = {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = inet_addr(ip);
    static_assert(sizeof sa == sizeof address, "the IPv4 address record is 16 bytes");
    // Filled before connecting, so the caller has the address record whatever the outcome.
    std::memcpy(address, &sa, sizeof sa);
    if (connect(static_cast<SOCKET>(socket), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0)
        return SocketStatus::Ok;
    *error = WSAGetLastError();
    // WouldBlock is the usual answer of a non-blocking socket: the attempt goes on, and
    // SocketReady for writing shows when it has succeeded.
    return *error == WSAEWOULDBLOCK ? SocketStatus::WouldBlock : SocketStatus::Failed;
}

int SocketReady(SocketId socket, bool forWrite, bool* exception) {
    const SOCKET s = static_cast<SOCKET>(socket);
    fd_set set, errors;
    FD_ZERO(&set);
    FD_SET(s, &set);
    FD_ZERO(&errors);
    FD_SET(s, &errors);
    timeval zero = {0, 0};
    // A zero timeout makes this a poll. Windows ignores the first argument and reports a failed
    // non-blocking connect in the exception set.
    const int r = select(0, forWrite ? nullptr : &set, forWrite ? &set : nullptr, exception ? &errors : nullptr, &zero);
    if (exception) *exception = r > 0 && FD_ISSET(s, &errors);
    // A positive count may come from the exception set alone, so the socket's own bit decides
    // between 1 and 0.
    return r < 0 ? -1 : (r > 0 && FD_ISSET(s, &set) ? 1 : 0);
}

int SocketPendingError(SocketId socket) {
    int error = 0;
    int size = sizeof error;
    if (getsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0)
        return WSAGetLastError();
    return error;
}

SocketStatus SocketSend(SocketId socket, const void* data, int size, int* done, int* error) {
    return Transferred(g_send(static_cast<SOCKET>(socket), static_cast<const char*>(data), size, 0), done, error);
}

SocketStatus SocketReceive(SocketId socket, void* buffer, int size, int* done, int* error) {
    return Transferred(g_recv(static_cast<SOCKET>(socket), static_cast<char*>(buffer), size, 0), done, error);
}
