// Winsock for test peers and benchmarks on 127.0.0.1: every wait has a
// deadline, so nothing here can hang a test run.
#pragma once
#include <cstddef>
#include <cstdint>

class PeerSocket {
public:
    PeerSocket() = default;
    explicit PeerSocket(std::uintptr_t handle) : m_handle(handle) {}
    ~PeerSocket() { Close(); }
    PeerSocket(PeerSocket&& other) noexcept : m_handle(other.Release()) {}
    PeerSocket& operator=(PeerSocket&& other) noexcept;
    PeerSocket(const PeerSocket&) = delete;
    PeerSocket& operator=(const PeerSocket&) = delete;

    // Winsock for the calling process (counted; once is enough).
    static bool Startup();
    static void Cleanup();

    // Listens on 127.0.0.1 at the port (0: one the system picks). Buffers > 0
    // are set first (SO_SNDBUF and SO_RCVBUF), so accepted sockets start with them.
    bool Listen(int buffers = 0, std::uint16_t port = 0);
    // Binds 127.0.0.1 at the port (0: one the system picks) without listening:
    // connects to it are refused, and no other socket takes the port while this holds it.
    bool Reserve(std::uint16_t port = 0);
    std::uint16_t Port() const;
    // An accepted connection, or an invalid socket after the time-out.
    PeerSocket Accept(int timeoutMs);
    bool Connect(std::uint16_t port, int timeoutMs);
    bool SendAll(const void* data, std::size_t n, int timeoutMs);
    // > 0 bytes read, 0 when the other side closed, -1 on time-out, -2 on error.
    int RecvSome(void* buffer, std::size_t n, int timeoutMs);
    void Close();

    bool Valid() const;
    std::uintptr_t Handle() const { return m_handle; }
    std::uintptr_t Release();

    // Sets SO_SNDBUF and SO_RCVBUF of any socket to bytes, so the system no
    // longer sizes them by itself; false when it refuses. What the socket
    // reports afterwards goes to *sendSize and *receiveSize (when given).
    static bool SetBuffers(std::uintptr_t socket, int bytes, int* sendSize = nullptr, int* receiveSize = nullptr);
    // One plain recv on any socket, waiting up to the time-out for it to be
    // readable: > 0 bytes, 0 closed, -1 time-out, -2 error.
    static int RecvOn(std::uintptr_t socket, void* buffer, int n, int timeoutMs);

private:
    std::uintptr_t m_handle = ~static_cast<std::uintptr_t>(0);
};
