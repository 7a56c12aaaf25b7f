/*
 * Settles the packets that the inline path does not copy as a fixed block. Each way takes one
 * whole packet, leaves the queue as it was to wait for more bytes, or empties it.
 */
#include "net/PacketFraming.h"

#include <cstdint>

FrameResult TakeShortPacket(CByteQueue& queue, void* destination, std::size_t capacity, int* length) {
    const int queued = queue.Size();
    if (queued < 2) return FrameResult::Incomplete;
    const std::uint8_t* head = queue.Front();
    const int size = CPacketLengthTable::Instance().FrameLength(GetPacketId(head));
    // A variable length's field is not queued yet.
    if (size == CPacketLengthTable::kVariable) return FrameResult::Incomplete;
    if (length) *length = size;
    if (static_cast<std::size_t>(size) > capacity) return DropUnusable(queue);
    // With 2 or 3 bytes queued, a fixed length of 2 is taken at once and one of 6 waits.
    return queue.Read(size, destination) ? FrameResult::Taken : FrameResult::Incomplete;
}

FrameResult TakeOtherPacket(CByteQueue& queue, void* destination, std::size_t capacity, int size, bool variable) {
    // Tested before the queued count, so that an impossible length is not waited for.
    if ((variable && size < 4) || static_cast<std::size_t>(size) > capacity) return DropUnusable(queue);
    if (size > queue.Size()) return FrameResult::Incomplete;
    CopySmall(destination, queue.Front(), size);
    queue.Skip(size);
    return FrameResult::Taken;
}

FrameResult DropUnusable(CByteQueue& queue) {
    queue.Reset(queue.Capacity());
    return FrameResult::Unusable;
}
