// A scripted server peer for tests: listens on 127.0.0.1, plays a script of
// steps on one connection in its own thread and frames what the client sends
// with the packet-length table. Every step and the whole script are bounded
// in time; the peer stops by itself and its destructor waits for it.
//
// One peer plays one server (account, character or zone); a test that walks
// the client from server to server starts one peer per server.
#pragma once
#include "net/Connection.h"
#include "res/core/ByteReader.h"
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/peer/PeerSocket.h"

using PeerBytes = std::vector<std::uint8_t>;

// A packet as the table frames it: a fixed-length id gets its body padded
// with zeros (or cut) to the table's length; a variable-length id gets the
// length field at offset 2. An id outside the table is sent as given.
PeerBytes PeerPacket(int id, const PeerBytes& body = {});
// A variable-length packet whose length field says what the test wants.
PeerBytes LyingPacket(int id, std::uint16_t declaredLength, const PeerBytes& body);
// Little-endian fields for building bodies.
void PutU16(PeerBytes& out, std::uint16_t v);
void PutU32(PeerBytes& out, std::uint32_t v);

// Checks one client packet: the reader spans the whole packet and stands
// behind its head (the id, and the length field of a variable-length id).
using PacketCheck = std::function<bool(ByteReader&)>;

// What a serve step sends back for one client packet, in order: packets,
// and bytes that are no packet.
class PeerReplies {
public:
    void Send(PeerBytes packet) { m_items.push_back({std::move(packet), false}); }
    void SendRaw(PeerBytes bytes) { m_items.push_back({std::move(bytes), true}); }
    struct Item {
        PeerBytes bytes;
        bool raw;
    };
    const std::vector<Item>& Items() const { return m_items; }

private:
    std::vector<Item> m_items;
};
// Answers one client packet of that id; the reader stands behind its head as
// for a PacketCheck.
using PeerReply = std::function<void(int id, ByteReader& body, PeerReplies& out)>;
// Packets the server sends by itself, between client packets.
using PeerTick = std::function<void(PeerReplies& out)>;

// The lines of ScriptedPeer::Exchange that differ from the expected ones:
// "" when both are the same, else the first difference and both logs.
std::string CompareExchange(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

class PeerScript {
public:
    // Waits delayMs before accepting (the client's connect is already made
    // by the system; its sends wait in the socket).
    PeerScript& Accept(int delayMs = 0);
    // Closes the listener without accepting: a pending connect is reset.
    PeerScript& Refuse();
    // Sends bytes as they stand, in pieces of chunk bytes (0: all at once)
    // with gapMs between pieces: chunk 1 delivers one byte at a time.
    PeerScript& Send(const PeerBytes& bytes, std::size_t chunk = 0, int gapMs = 0);
    // Bytes that are no packet (they stand ahead of the first one), sent at once.
    PeerScript& SendRaw(const PeerBytes& bytes);
    // Several packets coalesced into one send.
    PeerScript& SendTogether(const std::vector<PeerBytes>& packets);
    // Reads one framed packet from the client; the script fails on another id.
    PeerScript& Expect(int id);
    // As Expect(id), and the script fails when check returns false; what
    // names the check in the failure.
    PeerScript& Expect(int id, PacketCheck check, const std::string& what = "check");
    // As Expect(id, check), passing over client packets of the listed ids before it.
    PeerScript& ExpectPassingOver(int id, const std::vector<int>& passOver, PacketCheck check,
                                  const std::string& what = "check");
    // Reads n raw bytes in reads of at most chunk bytes, gapMs apart.
    PeerScript& ReadBytes(std::size_t n, std::size_t chunk, int gapMs = 0);
    // Reads raw bytes in reads of at most chunk bytes until the client closes.
    PeerScript& ReadUntilClose(std::size_t chunk);
    PeerScript& Pause(int ms);
    // Closes the connection (mid-packet when the last send was a part).
    PeerScript& Close();
    // Waits until the client closes (or the step times out).
    PeerScript& WaitForClose();
    // Waits until the test calls ScriptedPeer::Go (once per such step), so
    // the peer's next step starts when the test has seen what it waits for.
    PeerScript& WaitForGo();
    // Answers what the client sends until it closes (the step then ends
    // well): reply gets each framed packet; tick, when given, is asked for
    // packets of its own about every tickMs. Time without client packets
    // never fails this step.
    PeerScript& Serve(PeerReply reply, PeerTick tick = {}, int tickMs = 500);
    // Plays the script again from its first step on the same listener once
    // it reaches this step (a server taking one client after the other). A
    // step that fails there is noted and the script starts over.
    PeerScript& Repeat();

    struct Step {
        enum Kind {
            AcceptStep, RefuseStep, SendStep, ExpectStep, ReadStep, PauseStep, CloseStep, WaitCloseStep, GoStep,
            ServeStep, RepeatStep
        } kind;
        PeerBytes bytes;
        std::size_t count = 0;
        int value = 0;
        bool raw = false;  // a send that is not framed into the exchange
        PacketCheck check;
        std::string what;
        std::vector<int> passOver;  // ids an expect step passes over
        PeerReply reply;            // a serve step's answers
        PeerTick tick;
    };
    const std::vector<Step>& Steps() const { return m_steps; }

private:
    std::vector<Step> m_steps;
};

class ScriptedPeer {
public:
    // role names the peer in its log ("account", "character", "zone").
    // buffers > 0 sets SO_SNDBUF and SO_RCVBUF of the listening and of the
    // accepted socket, so what the connection holds does not depend on how
    // the system sizes them. port 0 listens at a port the system picks.
    explicit ScriptedPeer(const char* role = "zone", int buffers = 0, std::uint16_t port = 0);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    std::uint16_t Port() const { return m_port; }
    ServerAddr Address() const;

    // Starts the script; it ends by deadlineMs whatever happens. The limits
    // only stop a peer whose client hangs: a working run stays far below them
    // however slow the machine.
    void Run(const PeerScript& script, int deadlineMs = 120000, int stepTimeoutMs = 60000);
    // Waits for the script to end; true when every step succeeded.
    bool Finish();
    bool Done() const { return m_done; }
    // Ends the script at its next step or wait and waits for it (a script
    // still playing then fails only where it had already failed).
    void Stop();
    // Lets one WaitForGo step pass (at once when the peer already waits).
    void Go();
    // What the accepted socket reports for its receive buffer (0 before the
    // accept or without buffers).
    int AcceptedReceiveBuffer() const { return m_acceptedReceive; }

    // Framed packets and raw bytes received so far (safe while running).
    std::vector<PeerBytes> Packets() const;
    std::size_t PacketCount() const;
    // The framed packets of that id among them, in order.
    std::vector<PeerBytes> PacketsOf(int id) const;
    PeerBytes RawBytes() const;
    std::size_t RawCount() const;
    // The first failure ("" when none) and one line per step played.
    std::string Error() const;
    std::vector<std::string> Log() const;
    // What each side sent, in the order the peer saw it, one line a packet:
    // "client 0x0064 len 55", "server 0x0069 len 40"; bytes outside packets
    // as "server raw 4" or "client raw 4"; a length the table cannot frame as
    // "server unusable 0x0069 len 2" (the rest of that send is not framed).
    // Client packets appear once an Expect step has framed them.
    std::vector<std::string> Exchange() const;

private:
    void Play(PeerScript script, int deadlineMs, int stepTimeoutMs);
    bool PlayStep(const PeerScript::Step& step, std::uint32_t deadline, int stepTimeoutMs);
    // Frames the next whole client packet out of what was read: 1 taken, 0
    // not yet whole, -1 an unusable length.
    int TakeClientPacket(PeerBytes& packet);
    bool Serve(const PeerScript::Step& step, std::uint32_t deadline, int stepTimeoutMs);
    bool SendBytes(const PeerBytes& bytes, bool raw, std::size_t chunk, int gapMs, int timeoutMs);
    int TimeLeft(std::uint32_t deadline, int stepTimeoutMs) const;
    void Note(const std::string& line);
    void NoteExchange(const std::string& line);
    // Frames the bytes the peer just sent into the exchange.
    void NoteServerBytes(const PeerBytes& bytes);
    bool Failure(const std::string& why);

    std::string m_role;
    PeerSocket m_listener;
    PeerSocket m_client;
    std::uint16_t m_port = 0;
    int m_buffers = 0;
    std::atomic<int> m_acceptedReceive{0};
    std::thread m_thread;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_goChanged;
    int m_goes = 0;  // Go calls not yet taken by a WaitForGo step
    std::vector<PeerBytes> m_packets;
    PeerBytes m_raw;
    PeerBytes m_pending;  // client bytes not yet a whole packet
    std::string m_error;
    std::vector<std::string> m_log;
    std::vector<std::string> m_exchange;
    PeerBytes m_sentPending;  // bytes sent that are not yet a whole packet
};
