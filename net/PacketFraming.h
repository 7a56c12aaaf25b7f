// Cuts whole packets out of a received byte stream by the packet-length
// table. Standard library only (also built natively for the sanitizer runs).
#pragma once
#include "net/ByteQueue.h"
#include "net/PacketLengthTable.h"
#include "net/SmallCopy.h"
#include <cstddef>

// Packets up to this length are copied as one fixed block when the buffers have room.
constexpr std::size_t kFramingBlock = 320;

enum class FrameResult {
    Taken,       // one whole packet copied out and consumed
    Incomplete,  // not yet a whole packet queued; nothing consumed
    Unusable,    // a length no packet can have: the queue was emptied
};

// The framing of a queue holding fewer than 4 bytes, and the end of an
// unusable length; TakePacket's rare ways, kept out of its line.
FrameResult TakeShortPacket(CByteQueue& queue, void* destination, std::size_t capacity, int* length);
FrameResult DropUnusable(CByteQueue& queue);

// Takes the packet at the front of the queue into the destination.
//   [0..1] id  [2..3] total length (variable-length ids only)  [..] body
// A variable length below 4 cannot hold its own head and one above the
// capacity cannot be stored; either way the stream has lost its place, so the
// queued bytes are dropped instead of read again or written past the buffer.
// *length (when given) receives the packet's length, also for Unusable.
// Always inline: the receive loops call it once a packet, and its line is a
// handful of loads, one table lookup and the copy; a call costs as much.
[[gnu::always_inline]] inline FrameResult TakePacket(CByteQueue& queue, void* destination, std::size_t capacity,
                                                     int* length = nullptr) {
    const int queued = queue.Size();
    if (queued < 4) return TakeShortPacket(queue, destination, capacity, length);
    // The head is read where it lies; with 4 bytes queued the length field is
    // there whether or not the id has one, so picking it needs no branch.
    const std::uint8_t* head = queue.Front();
    const int fixed = CPacketLengthTable::Instance().FrameLength(GetPacketId(head));
    const bool variable = fixed == CPacketLengthTable::kVariable;
    const int field = head[2] | head[3] << 8;
    const int size = variable ? field : fixed;
    if (length) *length = size;
    if ((variable && size < 4) || static_cast<std::size_t>(size) > capacity) return DropUnusable(queue);
    if (size > queued) return FrameResult::Incomplete;
    // With room on both sides, a fixed block is copied whatever the length: the stream's mix of lengths
    // would make a length-bound copy's loop mispredict its end. The bytes past the packet in the
    // destination are left unspecified.
    if (capacity >= kFramingBlock && queue.Capacity() - queue.ReadPos() >= static_cast<int>(kFramingBlock) &&
        size <= static_cast<int>(kFramingBlock))
        CopyBlock<kFramingBlock>(destination, head);
    else
        CopySmall(destination, head, size);
    // Consumed after the copy, not before: that order measured faster.
    queue.Skip(size);
    return FrameResult::Taken;
}
