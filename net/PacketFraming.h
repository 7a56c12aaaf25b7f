// Cuts whole packets out of a received byte stream by the packet-length
// table. Standard library only (also built natively for the sanitizer runs).
#pragma once
#include <cstddef>

class CByteQueue;

enum class FrameResult {
    Taken,       // one whole packet copied out and consumed
    Incomplete,  // not yet a whole packet queued; nothing consumed
    Unusable,    // a length no packet can have: the queue was emptied
};

// Takes the packet at the front of the queue into the destination.
//   [0..1] id  [2..3] total length (variable-length ids only)  [..] body
// A variable length below 4 cannot hold its own head and one above the
// capacity cannot be stored; either way the stream has lost its place, so the
// queued bytes are dropped instead of read again or written past the buffer.
// *length (when given) receives the packet's length, also for Unusable.
FrameResult TakePacket(CByteQueue& queue, void* destination, std::size_t capacity, int* length = nullptr);
