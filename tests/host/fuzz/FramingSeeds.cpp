// Seeds for the framing target: streams of well-formed packets of the ids the
// length table holds, fixed and variable, cut into pieces of a few sizes.
#include "net/PacketLengthTable.h"
#include "tests/host/fuzz/SeedFiles.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

void AddPacket(std::vector<std::uint8_t>& stream, int id, int length) {
    const std::size_t start = stream.size();
    stream.resize(start + length, 0x5A);
    stream[start] = static_cast<std::uint8_t>(id);
    stream[start + 1] = static_cast<std::uint8_t>(id >> 8);
    if (CPacketLengthTable::Instance().Lookup(id) == CPacketLengthTable::kVariable) {
        stream[start + 2] = static_cast<std::uint8_t>(length);
        stream[start + 3] = static_cast<std::uint8_t>(length >> 8);
    }
}

// [0] buffer choice (0: 64 KiB), then the stream in pieces of at most piece bytes.
std::vector<std::uint8_t> Pieces(const std::vector<std::uint8_t>& stream, std::size_t piece) {
    std::vector<std::uint8_t> input{0};
    for (std::size_t pos = 0; pos < stream.size(); pos += piece) {
        const std::size_t n = std::min(piece, stream.size() - pos);
        input.push_back(static_cast<std::uint8_t>(n));
        input.insert(input.end(), stream.begin() + pos, stream.begin() + pos + n);
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    const CPacketLengthTable& table = CPacketLengthTable::Instance();
    std::vector<std::uint8_t> stream;
    int variable = 0;
    for (int id = 0; id < 0x10000 && stream.size() < 6000; ++id) {
        const int length = table.Lookup(id);
        if (length > 0 && length < 200) AddPacket(stream, id, length);
        if (length == CPacketLengthTable::kVariable && variable++ % 8 == 0) AddPacket(stream, id, 4 + id % 40);
        if (stream.size() >= 600) {
            for (std::size_t piece : {255u, 7u}) seeds.Write(Pieces(stream, piece));
            stream.clear();
        }
    }
    return seeds.Done();
}
