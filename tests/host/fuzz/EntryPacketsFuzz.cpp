// Reads one actor entry or dropped-item packet by every layout. Input: [0]
// the layout (the last choice: the dropped-item reader), then the packet,
// copied into a buffer of exactly its size so a read past it is reported.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "zone/EntryLayout.h"
#include "zone/PackedCell.h"

namespace {
void Expect(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::vector<std::uint8_t> packet(data + 1, data + size);
    const std::size_t choice = data[0] % (sizeof entry_layout::kAll / sizeof *entry_layout::kAll + 1);
    if (choice == sizeof entry_layout::kAll / sizeof *entry_layout::kAll) {
        GroundItemDrop drop{};
        Expect(ReadGroundItemDrop3(packet.data(), packet.size(), &drop) == (packet.size() >= kGroundItemDrop3Size));
        Expect(drop.itemId >= 0 && drop.itemId <= 0xFFFF && drop.subX <= 0xFF && drop.subY <= 0xFF);
        return 0;
    }
    const EntryLayout& layout = *entry_layout::kAll[choice];
    EntryValues v{};
    const bool read = ReadEntry(layout, packet.data(), packet.size(), &v);
    Expect(read == (packet.size() >= layout.fixedSize));
    if (!read) return 0;
    const ActorEntryRecord stand = ToStandRecord(v);
    const ActorMoveEntryRecord move = ToMoveRecord(v);
    Expect(stand.m_id == v.id && move.m_id == v.id && stand.m_effectState == v.effectState);
    Expect(v.x >= 0 && v.x < 1024 && v.y >= 0 && v.y < 1024 && v.dir >= 0 && v.dir < 16);
    Expect(v.srcSubX >= 0 && v.srcSubX < 16 && v.srcSubY >= 0 && v.srcSubY < 16);
    Expect(v.pickTag >= 0 && v.pickTag <= 0xFF && v.sex >= 0 && v.sex <= 0xFF);
    if (v.name) {
        const std::uint8_t* name = reinterpret_cast<const std::uint8_t*>(v.name);
        Expect(name > packet.data() && name + v.nameLength == packet.data() + packet.size() && v.nameLength > 0);
        volatile std::uint8_t last = name[v.nameLength - 1];
        (void)last;
    }
    return 0;
}
