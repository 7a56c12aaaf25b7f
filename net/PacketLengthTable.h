// The packet-length table: for every packet id the fixed length of its packet
// in bytes, or -1 when a 2-byte length at offset 2 gives the whole packet's
// length. Standard library only (also built natively for the sanitizer runs).
#pragma once
#include <cstdint>

class CPacketLengthTable {
public:
    // The process-wide table, filled on first use and never emptied.
    static const CPacketLengthTable& Instance() {
        static const CPacketLengthTable table;
        return table;
    }

    // The stored length: > 0 fixed, -1 variable, 0 for an id the table does not hold.
    int Lookup(int id) const;
    // How many ids the table holds.
    int Count() const { return m_count; }
    // The length a received packet of the id has: kVariable when its length
    // field gives it, else the fixed length GetPacketSize gives.
    int FrameLength(std::uint16_t id) const { return m_frameLengths[id]; }

    static constexpr int kVariable = -1;

private:
    CPacketLengthTable();
    std::int16_t m_lengths[0x10000] = {};
    // The framing's one lookup a packet.
    std::int16_t m_frameLengths[0x10000] = {};
    int m_count = 0;
};

// The length a sender gives a fixed-length request: 12 for 0x02BF, 4 for
// 0x02C0, else the table's length, but 2 for unknown and variable ids (whose
// senders compute their length themselves).
int GetPacketSize(int id);

// The first two bytes of a packet, little-endian.
inline std::uint16_t GetPacketId(const void* packet) {
    const auto* p = static_cast<const std::uint8_t*>(packet);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
