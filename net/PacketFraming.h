// Cuts whole packets out of a received byte stream by the packet-length
// table. Standard library only (also built natively for the sanitizer runs).
#pragma once
#include "net/ByteQueue.h"
#include "net/PacketLengthTable.h"
#include "net/SmallCopy.h"
#include <cstddef>

// Packets of 4 up to this length are copied as one fixed block when both
// buffers hold that many bytes past the packet's start.
constexpr std::size_t kFramingBlock = 320;

enum class FrameResult {
    Taken,       // one whole packet copied out and consumed
    Incomplete,  // not yet a whole packet queued; nothing consumed
    Unusable,    // a length no packet can have: the queue was emptied
};

// TakePacket's rare ways, kept out of its line: a queue holding fewer than 4
// bytes; a packet whose length (size, from the table or its field) does not
// suit the block: unusable, not all queued, under 4 or over kFramingBlock
// bytes, or too close to either buffer's end; and the drop of the queue.
FrameResult TakeShortPacket(CByteQueue& queue, void* destination, std::size_t capacity, int* length);
FrameResult TakeOtherPacket(CByteQueue& queue, void* destination, std::size_t capacity, int size, bool variable);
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
    // The table first: its first use builds it, which may touch any memory.
    // Then the queue, read once before anything is stored: the copy's byte
    // stores may alias it, and reading it again after them would cost loads
    // and checks every packet.
    const CPacketLengthTable& table = CPacketLengthTable::Instance();
    const std::uint8_t* const storage = queue.Storage();
    const int readPos = queue.ReadPos();
    const int queued = queue.WritePos() - readPos;
    if (queued < 4) {
        // The call gets a copy of the caller's length, so a loop can keep that in a register.
        int shortLength = length ? *length : 0;
        const FrameResult result = TakeShortPacket(queue, destination, capacity, &shortLength);
        if (length) *length = shortLength;
        return result;
    }
    const std::uint8_t* const head = storage + readPos;
    const int fixed = table.FrameLength(GetPacketId(head));
    const bool variable = fixed == CPacketLengthTable::kVariable;
    // With 4 bytes queued the length field is there whether or not the id has
    // one, so picking it needs no branch.
    const int field = head[2] | head[3] << 8;
    const int size = variable ? field : fixed;
    if (length) *length = size;
    // The usual packet: all queued, with a block's room in both buffers. It is consumed before the copy,
    // from the positions read above, and then copied as one fixed block whatever its length: the
    // stream's mix of lengths would make a length-bound copy mispredict its end. The bytes past the
    // packet in the destination are left unspecified.
    constexpr int kBlock = static_cast<int>(kFramingBlock);
    if (size >= 4 && size <= queued && size <= kBlock && capacity >= kFramingBlock &&
        queue.Capacity() - readPos >= kBlock) {
        queue.Skip(size);
        CopyBlock<kFramingBlock>(destination, head);
        return FrameResult::Taken;
    }
    return TakeOtherPacket(queue, destination, capacity, size, variable);
}
