// Non-blocking TCP sockets for the server connection: Winsock on Windows,
// POSIX sockets in the native build. Calls never block; a call that cannot
// go on now says so with SocketStatus::WouldBlock.
#pragma once
#include <cstdint>

using SocketId = std::uintptr_t;
constexpr SocketId kNoSocket = ~static_cast<SocketId>(0);

enum class SocketStatus { Ok, WouldBlock, Failed };

struct SocketStartupResult {
    bool started = false;   // the socket library is there
    bool sendHooked = true; // send and recv were taken from the library by name
    bool recvHooked = true;
};

SocketStartupResult SocketStartup();
void SocketCleanup();

// A TCP socket in non-blocking mode. kNoSocket when none could be made;
// *modeFailed tells a socket made whose mode could not be set (it is kept).
SocketId SocketOpenTcp(bool* modeFailed);
void SocketClose(SocketId socket);
// Starts connecting to a dotted IPv4 address. The 16-byte address record
// goes to address. On Failed, *error holds the system's code.
SocketStatus SocketConnect(SocketId socket, const char* ip, std::uint16_t port, std::uint8_t (&address)[16],
                           int* error);
// A zero-time-out wait on one socket: 1 ready, 0 not, -1 failed. With
// exception, also tells whether the socket is in the exception set.
int SocketReady(SocketId socket, bool forWrite, bool* exception = nullptr);
// The socket's pending error (0 for none).
int SocketPendingError(SocketId socket);
// Bytes sent or received (0 from Receive: the peer closed). WouldBlock also
// covers a socket that is not connected yet.
SocketStatus SocketSend(SocketId socket, const void* data, int size, int* done, int* error);
SocketStatus SocketReceive(SocketId socket, void* buffer, int size, int* done, int* error);
