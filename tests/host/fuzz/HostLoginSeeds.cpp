// Seeds for the login dispatcher target: a state byte, then the packets the
// servers answer in it — a server list, a character list, the zone server,
// refusals, a ban, a notice and blocked characters.
#include <cstdint>
#include <cstring>
#include <vector>

#include "net/PacketIds.h"
#include "tests/host/fuzz/SeedFiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void U16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// id, then (for a variable packet) the whole length, then the body.
Bytes Packet(unsigned id, const Bytes& body, bool variable) {
    Bytes p;
    U16(p, id);
    if (variable) U16(p, static_cast<unsigned>(body.size() + 4));
    p.insert(p.end(), body.begin(), body.end());
    return p;
}

Bytes Named(std::size_t size, std::size_t at, const char* name) {
    Bytes b(size, 0);
    std::memcpy(&b[at], name, std::strlen(name));
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    // The login states of the target's table: account, character server, server list, character list.
    const std::uint8_t account = 0, charServer = 1, charList = 3, zone = 7;
    Bytes servers = Named(43 + 32 * 2, 43 + 6, "First");
    std::memcpy(&servers[43 + 32 + 6], "Second", 6);
    Bytes chars(23, 0);
    const Bytes record = Named(112, 78, "hero");
    chars.insert(chars.end(), record.begin(), record.end());
    const Bytes zoneServer = Named(26, 4, "sample.gat");
    const struct {
        std::uint8_t state;
        Bytes stream;
    } inputs[] = {
        {account, Packet(PACKET_AC_ACCEPT_LOGIN, servers, true)},
        {account, Packet(PACKET_AC_REFUSE_LOGIN, Bytes(21, 0), false)},
        {account, Packet(PACKET_SC_NOTIFY_BAN, Bytes{2}, false)},
        {charServer, Packet(PACKET_HC_ACCEPT_ENTER, chars, true)},
        {charServer, Packet(PACKET_HC_REFUSE_ENTER, Bytes{1}, false)},
        {charList, Packet(PACKET_HC_NOTIFY_ZONESVR, zoneServer, false)},
        {charList, Packet(PACKET_HC_BLOCK_CHARACTER, Named(24, 4, "20261216"), true)},
        {account, Packet(PACKET_AC_NOTICE_TEXT, Named(40, 0, "notice"), true)},
        {zone, Packet(PACKET_ZC_ACCEPT_ENTER, Bytes(9, 0), false)},
    };
    for (const auto& in : inputs) {
        Bytes input{in.state};
        input.insert(input.end(), in.stream.begin(), in.stream.end());
        seeds.Write(input);
    }
    return seeds.Done();
}
