/*
 * Plays a scripted server on a listening socket, so a test can drive a client through an exact
 * exchange. The PeerScript methods append steps to a list; Run gives a copy of it to a thread,
 * where Play takes the steps in order through PlayStep. Received bytes gather in m_pending until
 * TakeClientPacket frames a packet from them, and sent bytes go through SendBytes; both leave
 * lines in m_exchange for CompareExchange. The records, the first error and the go count are
 * shared with the test thread under m_mutex, while the pending buffers belong to the playing
 * thread. Finish joins that thread before it gives the verdict.
 */
#include "tests/support/peer/ScriptedPeer.h"

#include <algorithm>

#include "net/ByteQueue.h"
#include "net/PacketFraming.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The count is 32 bits wide and wraps, so times are compared by the sign of their difference, not
// by size.
std::uint32_t Now() { return SystemTickMs(); }

// The byte count of a read step that goes on until the client closes.
constexpr std::size_t kUntilClose = ~static_cast<std::size_t>(0);

}  // namespace

// Low byte first: 0x02BF goes out as BF 02.
void PutU16(PeerBytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, so 0x00012345 goes out as 45 23 01 00.
void PutU32(PeerBytes& out, std::uint32_t v) {
    PutU16(out, static_cast<std::uint16_t>(v));
    PutU16(out, static_cast<std::uint16_t>(v >> 16));
}

// The declared length is written as given and not compared with the body, so a test can send a
// header that disagrees with what follows it.
PeerBytes LyingPacket(int id, std::uint16_t declaredLength, const PeerBytes& body) {
    PeerBytes p;
    PutU16(p, static_cast<std::uint16_t>(id));
    PutU16(p, declaredLength);
    p.insert(p.end(), body.begin(), body.end());
    return p;
}

// The length table decides the layout. A variable packet gets id, length and body, the length
// counting its own 4 header bytes: a 10 byte body declares 14. Any other packet gets the id and
// the body, with no length field.
PeerBytes PeerPacket(int id, const PeerBytes& body) {
    const int stored = CPacketLengthTable::Instance().Lookup(id);
    if (stored == CPacketLengthTable::kVariable)
        return LyingPacket(id, static_cast<std::uint16_t>(4 + body.size()), body);
    PeerBytes p;
    PutU16(p, static_cast<std::uint16_t>(id));
    p.insert(p.end(), body.begin(), body.end());
    // The resize works both ways: a short body is filled up with zeros, a long one is cut to the
    // size of the packet. An id without a positive table entry, other than these two, keeps the
    // length its body gives it.
    if (stored > 0 || id == 0x02BF || id == 0x02C0) p.resize(static_cast<std::size_t>(GetPacketSize(id)), 0);
    return p;
}

// An empty result means the lists are equal, so a test can print whatever else comes back.
std::string CompareExchange(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    if (expected == actual) return "";
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    std::string report = "line " + std::to_string(at + 1) + ": expected \"" +
                         (at < expected.size() ? expected[at] : std::string("(end)")) + "\", got \"" +
                         (at < actual.size() ? actual[at] : std::string("(end)")) + "\"\nexpected:\n";
    for (const std::string& line : expected) report += "  " + line + "\n";
    report += "got:\n";
    for (const std::string& line : actual) report += "  " + line + "\n";
    return report;
}

// The last field of a step, value, changes its meaning with the kind: a delay here, the gap
// between chunks for a send, the packet id for an expect, the tick period for a serve.
PeerScript& PeerScript::Accept(int delayMs) {
    m_steps.push_back({Step::AcceptStep, {}, 0, delayMs});
    return *this;
}
PeerScript& PeerScript::Refuse() {
    m_steps.push_back({Step::RefuseStep, {}, 0, 0});
    return *this;
}
// A chunk of 0 sends all the bytes in one go.
PeerScript& PeerScript::Send(const PeerBytes& bytes, std::size_t chunk, int gapMs) {
    m_steps.push_back({Step::SendStep, bytes, chunk, gapMs});
    return *this;
}
// Marks the step Send has just appended, so its bytes are noted as a count and not framed into
// packets.
PeerScript& PeerScript::SendRaw(const PeerBytes& bytes) {
    Send(bytes);
    m_steps.back().raw = true;
    return *this;
}
// Joined into one send step, so several packets can reach the client in a single read and it has
// to split them itself.
PeerScript& PeerScript::SendTogether(const std::vector<PeerBytes>& packets) {
    PeerBytes all;
    for (const PeerBytes& p : packets) all.insert(all.end(), p.begin(), p.end());
    return Send(all);
}
PeerScript& PeerScript::Expect(int id) {
    m_steps.push_back({Step::ExpectStep, {}, 0, id});
    return *this;
}
// The check gets a reader already past the packet header; the text in what ends the failure
// message when the check returns false.
PeerScript& PeerScript::Expect(int id, PacketCheck check, const std::string& what) {
    Expect(id);
    m_steps.back().check = std::move(check);
    m_steps.back().what = what;
    return *this;
}
// Packets passed over are still recorded in the packet list and the exchange; they just do not
// fail the step.
PeerScript& PeerScript::ExpectPassingOver(int id, const std::vector<int>& passOver, PacketCheck check,
                                          const std::string& what) {
    Expect(id, std::move(check), what);
    m_steps.back().passOver = passOver;
    return *this;
}
// In a read step bytes holds no data: its size is the size of the receive buffer and so the most
// taken at once. A chunk of 0 becomes 1, because an empty buffer could take nothing in.
PeerScript& PeerScript::ReadBytes(std::size_t n, std::size_t chunk, int gapMs) {
    m_steps.push_back({Step::ReadStep, {}, n, gapMs});
    m_steps.back().bytes.resize(chunk ? chunk : 1);
    return *this;
}
// The count is the largest size_t, which the read step recognises as a mark that the client
// closing is the expected end.
PeerScript& PeerScript::ReadUntilClose(std::size_t chunk) {
    ReadBytes(kUntilClose, chunk);
    return *this;
}
PeerScript& PeerScript::Pause(int ms) {
    m_steps.push_back({Step::PauseStep, {}, 0, ms});
    return *this;
}
PeerScript& PeerScript::Close() {
    m_steps.push_back({Step::CloseStep, {}, 0, 0});
    return *this;
}
PeerScript& PeerScript::WaitForClose() {
    m_steps.push_back({Step::WaitCloseStep, {}, 0, 0});
    return *this;
}
PeerScript& PeerScript::WaitForGo() {
    m_steps.push_back({Step::GoStep, {}, 0, 0});
    return *this;
}
// A period of zero or less becomes 500 ms.
PeerScript& PeerScript::Serve(PeerReply reply, PeerTick tick, int tickMs) {
    m_steps.push_back({Step::ServeStep, {}, 0, tickMs > 0 ? tickMs : 500});
    m_steps.back().reply = std::move(reply);
    m_steps.back().tick = std::move(tick);
    return *this;
}
// Sends Play back to the first step, so steps after this one are not reached. Its presence
// anywhere in the script also makes a failed step start over instead of ending the run.
PeerScript& PeerScript::Repeat() {
    m_steps.push_back({Step::RepeatStep, {}, 0, 0});
    return *this;
}

// Listening begins here and not in Run, so the port is known before the script plays. m_port is
// set only when Listen succeeds.
ScriptedPeer::ScriptedPeer(const char* role, int buffers, std::uint16_t port) : m_role(role), m_buffers(buffers) {
    PeerSocket::Startup();
    if (m_listener.Listen(buffers, port)) m_port = m_listener.Port();
}

// The thread uses the sockets until it ends, so Stop has to join it before Cleanup.
ScriptedPeer::~ScriptedPeer() {
    Stop();
    PeerSocket::Cleanup();
}

// The flag is set under the mutex so that a step waiting for a go cannot miss it between testing
// its condition and falling asleep. A step blocked in a receive is not woken; Finish waits until
// that receive returns.
void ScriptedPeer::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_goChanged.notify_all();
    Finish();
}

ServerAddr ScriptedPeer::Address() const {
    ServerAddr a = {};
    snprintf(a.ip, sizeof a.ip, "127.0.0.1");
    a.port = m_port;
    return a;
}

// An earlier run is joined first, because assigning to a std::thread that is still joinable
// terminates the program.
void ScriptedPeer::Run(const PeerScript& script, int deadlineMs, int stepTimeoutMs) {
    Finish();
    m_done = false;
    m_thread = std::thread(&ScriptedPeer::Play, this, script, deadlineMs, stepTimeoutMs);
}

// Goes are counted, so one given before the script reaches its wait is not lost, and each wait
// uses up one.
void ScriptedPeer::Go() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_goes;
    }
    m_goChanged.notify_all();
}

// Blocks until the script has ended, so the error it looks at is final. Without a running thread
// it returns at once.
bool ScriptedPeer::Finish() {
    if (m_thread.joinable()) m_thread.join();
    return Error().empty();
}

// Returns a copy made under the lock, so the caller can walk through it while the thread goes on
// appending.
std::vector<PeerBytes> ScriptedPeer::Packets() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_packets;
}

std::vector<PeerBytes> ScriptedPeer::PacketsOf(int id) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<PeerBytes> found;
    for (const PeerBytes& p : m_packets)
        if (GetPacketId(p.data()) == id) found.push_back(p);
    return found;
}

std::size_t ScriptedPeer::PacketCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_packets.size();
}

// Filled by the read steps alone; packets framed for an expect or a serve go to m_packets instead.
PeerBytes ScriptedPeer::RawBytes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_raw;
}

std::size_t ScriptedPeer::RawCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_raw.size();
}

std::string ScriptedPeer::Error() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

std::vector<std::string> ScriptedPeer::Log() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

std::vector<std::string> ScriptedPeer::Exchange() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_exchange;
}

void ScriptedPeer::NoteExchange(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_exchange.push_back(line);
}

// A send need not end where a packet ends, so the tail is kept in m_sentPending. A 10 byte packet
// sent as 6 and then 4 bytes gives no line after the first send and one after the second.
void ScriptedPeer::NoteServerBytes(const PeerBytes& bytes) {
    // Framed as the client frames them, with its capacity, so a length the
    // client drops shows here as unusable.
    m_sentPending.insert(m_sentPending.end(), bytes.begin(), bytes.end());
    CByteQueue queue;
    queue.Append(static_cast<int>(m_sentPending.size()), m_sentPending.data());
    PeerBytes packet(CConnection::kPacketCapacity);
    char line[64];
    for (;;) {
        // The id is read before TakePacket changes the queue. The loop ends only on Incomplete, so
        // it relies on TakePacket removing bytes in the other cases.
        const std::uint16_t id = queue.Size() >= 2 ? GetPacketId(queue.Front()) : 0;
        int length = 0;
        const FrameResult r = TakePacket(queue, packet.data(), packet.size(), &length);
        if (r == FrameResult::Incomplete) break;
        snprintf(line, sizeof line, "server %s0x%04x len %d", r == FrameResult::Unusable ? "unusable " : "", id, length);
        NoteExchange(line);
    }
    m_sentPending.assign(queue.Front(), queue.Front() + queue.Size());
}

// Takes m_mutex itself, which is not recursive, so the caller must not hold it.
void ScriptedPeer::Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.push_back(m_role + ": " + line);
}

// Keeps the first error, since later ones tend to follow from it; all of them go to the log.
// Returns false so that a step can return the call directly.
bool ScriptedPeer::Failure(const std::string& why) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_error.empty()) m_error = m_role + ": " + why;
    m_log.push_back(m_role + ": failed: " + why);
    return false;
}

// The signed difference survives the tick wrapping: a deadline of 0x10 seen at 0xFFFFFFF0 leaves
// 32 ms. A stop also gives 0, so waiting loops end as if time had run out, and callers look at
// m_stop to tell the two apart.
int ScriptedPeer::TimeLeft(std::uint32_t deadline, int stepTimeoutMs) const {
    const int left = static_cast<int>(deadline - Now());
    if (m_stop || left <= 0) return 0;
    return left < stepTimeoutMs ? left : stepTimeoutMs;
}

// The script is taken by value, so the steps stay valid whatever the caller does with its own.
void ScriptedPeer::Play(PeerScript script, int deadlineMs, int stepTimeoutMs) {
    const std::uint32_t deadline = Now() + static_cast<std::uint32_t>(deadlineMs);
    const std::vector<PeerScript::Step>& steps = script.Steps();
    const bool repeats = std::any_of(steps.begin(), steps.end(),
                                     [](const PeerScript::Step& s) { return s.kind == PeerScript::Step::RepeatStep; });
    for (std::size_t at = 0; at < steps.size(); ++at) {
        if (TimeLeft(deadline, stepTimeoutMs) <= 0) {
            if (!m_stop) Failure("deadline passed");
            break;
        }
        const bool again = steps[at].kind == PeerScript::Step::RepeatStep;
        // A repeat step and a failed step share this path. In a repeating script a failure only
        // drops the client, though Failure has already recorded the error.
        if (again || !PlayStep(steps[at], deadline, stepTimeoutMs)) {
            if (!again && !repeats) break;
            // The next client starts on a clean connection.
            m_client.Close();
            // Half a packet left by the last client would otherwise be framed as the start of the
            // next one's stream.
            m_pending.clear();
            m_sentPending.clear();
            if (!again) Note("starts over");
            // The largest size_t, which the loop's increment wraps to 0, the first step.
            at = static_cast<std::size_t>(-1);
        }
    }
    m_client.Close();
    m_listener.Close();
    m_done = true;
}

// Ten bytes in chunks of 4 go out as 4, 4 and 2, with the gap after the first two only. The
// timeout applies to each chunk, not to the whole.
bool ScriptedPeer::SendBytes(const PeerBytes& bytes, bool raw, std::size_t chunkSize, int gapMs, int timeoutMs) {
    char line[64];
    // With no bytes at all the chunk is 0 too, but then the loop is not entered, so it cannot
    // stand still.
    const std::size_t chunk = chunkSize ? chunkSize : bytes.size();
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        const std::size_t n = bytes.size() - at < chunk ? bytes.size() - at : chunk;
        if (!m_client.SendAll(bytes.data() + at, n, timeoutMs)) return Failure("send failed");
        if (gapMs > 0 && at + n < bytes.size()) SleepMs(static_cast<unsigned>(gapMs));
    }
    snprintf(line, sizeof line, "sent %u bytes", static_cast<unsigned>(bytes.size()));
    Note(line);
    if (!raw) {
        NoteServerBytes(bytes);
    } else {
        snprintf(line, sizeof line, "server raw %u", static_cast<unsigned>(bytes.size()));
        NoteExchange(line);
    }
    return true;
}

// Returns 1 for a packet taken, 0 when more bytes are needed and -1 for a length that cannot be
// used. m_pending changes only when a packet is taken, so a partial one stays whole for the next
// call.
int ScriptedPeer::TakeClientPacket(PeerBytes& packet) {
    CByteQueue queue;
    queue.Append(static_cast<int>(m_pending.size()), m_pending.data());
    packet.assign(20480, 0);
    int length = 0;
    const FrameResult r = TakePacket(queue, packet.data(), packet.size(), &length);
    if (r == FrameResult::Unusable) return -1;
    if (r != FrameResult::Taken) return 0;
    packet.resize(static_cast<std::size_t>(length));
    m_pending.assign(queue.Front(), queue.Front() + queue.Size());
    const int id = GetPacketId(packet.data());
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_packets.push_back(packet);
    }
    char line[64];
    snprintf(line, sizeof line, "got 0x%04x, %d bytes", id, length);
    Note(line);
    snprintf(line, sizeof line, "client 0x%04x len %d", id, length);
    NoteExchange(line);
    return 1;
}

// Each round answers at most one packet, runs the tick when due, sends what both produced, and
// receives only when no whole packet is left. The client closing is the normal end and returns
// true, so a repeat step after it can take the next client.
bool ScriptedPeer::Serve(const PeerScript::Step& step, std::uint32_t deadline, int stepTimeoutMs) {
    std::uint8_t buffer[4096];
    std::uint32_t nextTick = Now() + static_cast<std::uint32_t>(step.value);
    for (;;) {
        PeerReplies out;
        PeerBytes packet;
        const int r = TakeClientPacket(packet);
        if (r < 0) return Failure("client sent an unusable length");
        if (r > 0) {
            const int id = GetPacketId(packet.data());
            ByteReader reader(packet.data(), packet.size());
            // Leaves the reader at the body: past id and length for a variable packet, past the id
            // alone for the others.
            reader.Skip(CPacketLengthTable::Instance().Lookup(id) == CPacketLengthTable::kVariable ? 4 : 2);
            if (step.reply) step.reply(id, reader, out);
        }
        if (step.tick && static_cast<int>(Now() - nextTick) >= 0) {
            // Counted from now and not from the missed time, so a late tick is not made up for:
            // with a period of 500, one due at 500 but run at 1300 is next due at 1800.
            nextTick = Now() + static_cast<std::uint32_t>(step.value);
            step.tick(out);
        }
        for (const PeerReplies::Item& item : out.Items())
            if (!SendBytes(item.bytes, item.raw, 0, 0, TimeLeft(deadline, stepTimeoutMs))) return false;
        // Packets that arrived together are all answered before the next receive could block.
        if (r > 0) continue;
        if (TimeLeft(deadline, stepTimeoutMs) <= 0) return m_stop ? false : Failure("serve: deadline passed");
        const int wait = static_cast<int>(nextTick - Now());
        // The wait is held between 1 and 200 ms: 350 ms to the next tick waits 200, 40 waits 40,
        // an overdue tick waits 1. The upper bound lets a stop be noticed soon.
        const int got = m_client.RecvSome(buffer, sizeof buffer, wait < 1 ? 1 : wait > 200 ? 200 : wait);
        if (got == 0) {
            Note("client closed");
            return true;
        }
        // Other negative results fall through as a wait in which nothing came, and the loop goes
        // round again.
        if (got == -2) return Failure("serve: the connection failed");
        if (got > 0) m_pending.insert(m_pending.end(), buffer, buffer + got);
    }
}

bool ScriptedPeer::PlayStep(const PeerScript::Step& step, std::uint32_t deadline, int stepTimeoutMs) {
    using S = PeerScript::Step;
    char line[96];
    switch (step.kind) {
    case S::AcceptStep:
        if (step.value > 0) SleepMs(static_cast<unsigned>(step.value));
        // In slices, so a peer being stopped does not wait out the step.
        for (const std::uint32_t start = Now(); !m_client.Valid() && TimeLeft(deadline, stepTimeoutMs) > 0;) {
            // TimeLeft grants the full step timeout on each call, so the time spent over all
            // slices has to be measured from the start.
            if (static_cast<int>(Now() - start) >= stepTimeoutMs) break;
            const int left = TimeLeft(deadline, stepTimeoutMs);
            m_client = m_listener.Accept(left < 200 ? left : 200);
        }
        if (!m_client.Valid()) return m_stop ? false : Failure("no client to accept");
        if (m_buffers > 0) {
            int receiveSize = 0;
            if (!PeerSocket::SetBuffers(m_client.Handle(), m_buffers, nullptr, &receiveSize))
                return Failure("socket buffers refused");
            m_acceptedReceive = receiveSize;
        }
        Note("accepted");
        return true;
    case S::RefuseStep:
        m_listener.Close();
        Note("refused");
        return true;
    case S::SendStep:
        return SendBytes(step.bytes, step.raw, step.count, step.value, TimeLeft(deadline, stepTimeoutMs));
    case S::ServeStep:
        return Serve(step, deadline, stepTimeoutMs);
    case S::RepeatStep:
        return true;
    case S::ExpectStep: {
        std::uint8_t buffer[4096];
        for (;;) {
            PeerBytes packet;
            const int r = TakeClientPacket(packet);
            if (r < 0) return Failure("client sent an unusable length");
            if (r > 0) {
                const int id = GetPacketId(packet.data());
                // The wanted id is tested first, so it ends the step even if it is also in the
                // list to pass over.
                if (id != step.value &&
                    std::find(step.passOver.begin(), step.passOver.end(), id) != step.passOver.end())
                    continue;
                if (id != step.value) {
                    snprintf(line, sizeof line, "expected 0x%04x, got 0x%04x", step.value, id);
                    return Failure(line);
                }
                if (step.check) {
                    ByteReader reader(packet.data(), packet.size());
                    const bool variable = CPacketLengthTable::Instance().Lookup(id) == CPacketLengthTable::kVariable;
                    reader.Skip(variable ? 4 : 2);
                    if (!step.check(reader)) {
                        snprintf(line, sizeof line, "0x%04x failed its check: ", id);
                        return Failure(line + step.what);
                    }
                }
                return true;
            }
            // Received only after the pending bytes gave no packet, so two packets from one read
            // can satisfy two expect steps. Each receive gets the step timeout anew, with the
            // deadline as the overall limit.
            const int got = m_client.RecvSome(buffer, sizeof buffer, TimeLeft(deadline, stepTimeoutMs));
            if (got <= 0) {
                snprintf(line, sizeof line, "no 0x%04x: %s", step.value, got == 0 ? "client closed" : "timed out");
                return Failure(line);
            }
            m_pending.insert(m_pending.end(), buffer, buffer + got);
        }
    }
    case S::ReadStep: {
        PeerBytes buffer(step.bytes.size());
        std::size_t left = step.count;
        std::size_t taken = 0;
        // Bytes read ahead while framing come first.
        const std::size_t early = m_pending.size() < left ? m_pending.size() : left;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_raw.insert(m_raw.end(), m_pending.begin(), m_pending.begin() + early);
        }
        // Only what the step asked for is taken: with 10 bytes pending and a count of 4, 6 stay to
        // be framed by a later step.
        m_pending.erase(m_pending.begin(), m_pending.begin() + early);
        left -= early;
        taken += early;
        while (left > 0) {
            // Asking for no more than is left keeps the bytes after the count in the socket for
            // the next step.
            const std::size_t want = left < buffer.size() ? left : buffer.size();
            const int got = m_client.RecvSome(buffer.data(), want, TimeLeft(deadline, stepTimeoutMs));
            if (got == 0 && step.count == kUntilClose) {
                Note("read until the client closed");
                snprintf(line, sizeof line, "client raw %u", static_cast<unsigned>(taken));
                NoteExchange(line);
                return true;
            }
            if (got <= 0) return Failure(got == 0 ? "client closed while read" : "read timed out");
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_raw.insert(m_raw.end(), buffer.begin(), buffer.begin() + got);
            }
            left -= static_cast<std::size_t>(got);
            taken += static_cast<std::size_t>(got);
            if (step.value > 0) SleepMs(static_cast<unsigned>(step.value));
        }
        snprintf(line, sizeof line, "read %u bytes", static_cast<unsigned>(step.count));
        Note(line);
        snprintf(line, sizeof line, "client raw %u", static_cast<unsigned>(taken));
        NoteExchange(line);
        return true;
    }
    case S::PauseStep:
        // Sleeps in short pieces so that a stop or the deadline cuts the pause short; Play then
        // deals with it before the next step.
        for (int waited = 0; waited < step.value && TimeLeft(deadline, stepTimeoutMs) > 0; waited += 10) SleepMs(10);
        return true;
    case S::CloseStep:
        m_client.Close();
        Note("closed");
        return true;
    case S::WaitCloseStep: {
        std::uint8_t buffer[4096];
        for (;;) {
            // What the client still sends is thrown away and recorded nowhere.
            const int got = m_client.RecvSome(buffer, sizeof buffer, TimeLeft(deadline, stepTimeoutMs));
            if (got == 0) {
                Note("client closed");
                return true;
            }
            if (got < 0) return Failure("client did not close");
        }
    }
    case S::GoStep: {
        std::unique_lock<std::mutex> lock(m_mutex);
        const int wait = TimeLeft(deadline, stepTimeoutMs);
        // A stop also satisfies the wait, so the count is tested again to make sure a go was
        // really given.
        if (!m_goChanged.wait_for(lock, std::chrono::milliseconds(wait), [this] { return m_goes > 0 || m_stop; }) ||
            m_goes == 0) {
            // Failure locks the same mutex, so it has to be released first.
            lock.unlock();
            return Failure("no go from the test");
        }
        --m_goes;
        // Written directly because Note would lock the mutex already held here.
        m_log.push_back(m_role + ": go");
        return true;
    }
    }
    return Failure("unknown step");
}
