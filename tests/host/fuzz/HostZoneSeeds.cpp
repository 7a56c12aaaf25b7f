// Seeds for the zone dispatcher target: streams of actor entries and moves,
// then streams of four packets each of every handled id, with small field
// values the handlers act on.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "net/PacketLengthTable.h"
#include "tests/host/fuzz/SeedFiles.h"
#include "tests/zone/ZoneEntryWire.h"
#include "zone/ZoneDispatch.h"

namespace {

// A packet of the id as long as the length table says (a variable one: its fixed part and 48 bytes more).
std::vector<std::uint8_t> PacketOf(int id) {
    const int table = CPacketLengthTable::Instance().Lookup(id);
    const std::size_t n = table > 0 ? static_cast<std::size_t>(table)
                                    : std::max<std::size_t>(FindZoneDispatchEntry(id)->fixedSize, 4) + 48;
    std::vector<std::uint8_t> p(n);
    for (std::size_t i = 2; i < n; ++i) p[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(id)) % 5);
    p[0] = static_cast<std::uint8_t>(id);
    p[1] = static_cast<std::uint8_t>(id >> 8);
    if (table < 0) {
        p[2] = static_cast<std::uint8_t>(n);
        p[3] = static_cast<std::uint8_t>(n >> 8);
    }
    return p;
}

void Append(std::vector<std::uint8_t>& stream, const std::vector<std::uint8_t>& packet) {
    stream.insert(stream.end(), packet.begin(), packet.end());
}

}  // namespace

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    const WireCells cells{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<std::uint8_t> move = {0x86, 0x00, 5, 0, 0, 0, 1, 2, 3, 4, 5, 0x88, 1, 2, 3, 4};
    const std::vector<std::uint8_t> ownMove = {0x87, 0x00, 1, 2, 3, 4, 1, 2, 3, 4, 5, 6};
    std::vector<std::uint8_t> entries;
    Append(entries, BuildEntry(0x0389, 0x0390, {{"id", 5}, {"job", 5}}, cells, "Ab", true));
    Append(entries, move);
    Append(entries, BuildEntry(0x07f7, 0x07f7, {{"id", 5}, {"job", 1002}}, cells, "Name", true));
    Append(entries, ownMove);
    Append(entries, BuildEntry(0x02fa, 0x02fb, {{"id", 6}, {"job", 6001}}, cells, "", true));
    Append(entries, BuildEntry(0x07f8, 0x07f8, {{"id", 7}, {"objectType", 7}}, cells, "Pet", true));
    seeds.Write(entries);
    std::vector<std::uint8_t> stream;
    int inStream = 0;
    for (int id = kZoneFirstId; id <= kZoneLastId; ++id) {
        const ZoneDispatchEntry* e = FindZoneDispatchEntry(id);
        if (!e || (e->kind != ZoneEntryKind::Handler && e->kind != ZoneEntryKind::Reader)) continue;
        if (id == 0x0091 || id == 0x0092) continue;
        Append(stream, PacketOf(id));
        if (++inStream < 4) continue;
        seeds.Write(stream);
        stream.clear();
        inStream = 0;
    }
    if (!stream.empty()) seeds.Write(stream);
    return seeds.Done();
}
