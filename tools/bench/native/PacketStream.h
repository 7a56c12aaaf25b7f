// The stream both framing benchmarks receive (FramingBench natively, NetBench
// under Wine): packets of mixed sizes, fixed ids of 2 to 284 bytes and
// variable ones of 4 to 203, from a fixed seed.
#pragma once
#include "net/PacketLengthTable.h"

#include <cstdint>
#include <random>
#include <vector>

inline std::vector<std::uint8_t> MixedPacketStream(long packets) {
    const int ids[] = {0x007F, 0x0080, 0x0087, 0x0088, 0x0095, 0x009A, 0x0078, 0x0086, 0x0116, 0x0282, 0x008D, 0x00B4};
    std::mt19937 rng(7);
    std::vector<std::uint8_t> stream;
    for (long i = 0; i < packets; ++i) {
        const int id = ids[rng() % (sizeof ids / sizeof ids[0])];
        const bool variable = CPacketLengthTable::Instance().Lookup(id) == CPacketLengthTable::kVariable;
        // Variable: the length field and a body of 0 to 199 bytes; fixed: a zero body to the table's length.
        const std::size_t size = variable ? 4 + rng() % 200 : static_cast<std::size_t>(GetPacketSize(id));
        const std::size_t at = stream.size();
        stream.resize(at + size, variable ? static_cast<std::uint8_t>(i) : 0);
        stream[at] = static_cast<std::uint8_t>(id);
        stream[at + 1] = static_cast<std::uint8_t>(id >> 8);
        if (variable) {
            stream[at + 2] = static_cast<std::uint8_t>(size);
            stream[at + 3] = static_cast<std::uint8_t>(size >> 8);
        }
    }
    return stream;
}
