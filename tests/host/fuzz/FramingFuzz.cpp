// Feeds a byte stream to the receive queue in pieces and cuts packets out of
// it as the connection does. Input: [0] receive-buffer choice, then pieces of
// [0] length n, [1..n] bytes. Checks each framing result against the queue.
#include "net/ByteQueue.h"
#include "net/PacketFraming.h"
#include "net/PacketLengthTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Expect(bool ok) {
    if (!ok) std::abort();
}

// The length the table gives the packet at the front, or 0 when its head is
// not queued yet.
int ExpectedLength(const CByteQueue& queue) {
    if (queue.Size() < 2) return 0;
    const int id = GetPacketId(queue.Front());
    if (CPacketLengthTable::Instance().Lookup(id) != CPacketLengthTable::kVariable) return GetPacketSize(id);
    if (queue.Size() < 4) return 0;
    return queue.Front()[2] | queue.Front()[3] << 8;
}

void Drain(CByteQueue& queue, std::vector<std::uint8_t>& buffer) {
    for (;;) {
        const int before = queue.Size();
        const int expected = ExpectedLength(queue);
        // The bytes the packet must come out as, where the queue holds them.
        const std::vector<std::uint8_t> front(queue.Front(), queue.Front() + std::min(before, expected));
        int length = -12345;
        const FrameResult result = TakePacket(queue, buffer.data(), buffer.size(), &length);
        if (result == FrameResult::Incomplete) {
            Expect(queue.Size() == before);
            Expect(expected == 0 || before < expected);
            return;
        }
        Expect(length == expected);
        if (result == FrameResult::Unusable) {
            Expect(queue.Size() == 0);
            return;
        }
        Expect(length >= 2 && static_cast<std::size_t>(length) <= buffer.size());
        Expect(queue.Size() == before - length);
        Expect(front.size() == static_cast<std::size_t>(length) &&
               std::memcmp(buffer.data(), front.data(), front.size()) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // Exactly sized, so a copy past the buffer is a sanitizer report.
    std::vector<std::uint8_t> buffer(data[0] == 0 ? 0x10000 : data[0] * 8u);
    CByteQueue queue(256);
    std::size_t pos = 1;
    while (pos < size) {
        const std::size_t n = std::min<std::size_t>(data[pos], size - pos - 1);
        Expect(queue.Append(static_cast<int>(n), data + pos + 1));
        pos += 1 + n;
        Drain(queue, buffer);
    }
    return 0;
}
