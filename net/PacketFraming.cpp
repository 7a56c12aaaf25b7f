#include "net/PacketFraming.h"

#include "net/ByteQueue.h"
#include "net/PacketLengthTable.h"
#include <cstdint>

FrameResult TakePacket(CByteQueue& queue, void* destination, std::size_t capacity, int* length) {
    // The head is read where it lies: copying it out first costs as much as
    // the rest of the framing.
    const int queued = queue.Size();
    if (queued < 2) return FrameResult::Incomplete;
    const std::uint8_t* head = queue.Front();
    const int id = GetPacketId(head);
    const bool variable = CPacketLengthTable::Instance().Lookup(id) == CPacketLengthTable::kVariable;
    int size = GetPacketSize(id);
    if (variable) {
        if (queued < 4) return FrameResult::Incomplete;
        size = head[2] | head[3] << 8;
    }
    if (length) *length = size;
    if ((variable && size < 4) || static_cast<std::size_t>(size) > capacity) {
        queue.Reset(queue.Capacity());
        return FrameResult::Unusable;
    }
    return queue.Read(size, destination) ? FrameResult::Taken : FrameResult::Incomplete;
}
