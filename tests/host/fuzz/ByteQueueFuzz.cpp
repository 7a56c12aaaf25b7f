// The byte queue against a plain model: a program of appends, reads, peeks,
// skips and resets taken from the input (three bytes each: kind and a 16-bit
// count), with appended bytes taken from the rest of the input. After every
// step the queued bytes must equal the model's.
#include "net/ByteQueue.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

namespace {

void Expect(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t steps = data[0];
    if (size < 1 + 3 * steps) return 0;
    const std::uint8_t* program = data + 1;
    const std::uint8_t* source = program + 3 * steps;
    std::size_t sourceLeft = size - 1 - 3 * steps;

    CByteQueue queue(steps % 8 == 0 ? 0 : 16);
    std::deque<std::uint8_t> model;
    for (std::size_t i = 0; i < steps; ++i) {
        const std::uint8_t kind = program[3 * i] % 6;
        const int n = program[3 * i + 1] | (program[3 * i + 2] & 0x0F) << 8;
        const bool fits = static_cast<std::size_t>(n) <= model.size();
        std::vector<std::uint8_t> out(n);
        switch (kind) {
        case 0: {
            const int take = static_cast<int>(std::min<std::size_t>(n, sourceLeft));
            Expect(queue.Append(take, take ? source : nullptr));
            model.insert(model.end(), source, source + take);
            source += take;
            sourceLeft -= take;
            break;
        }
        case 1:
            Expect(queue.Read(n, out.data()) == fits);
            if (fits) {
                Expect(std::equal(out.begin(), out.end(), model.begin()));
                model.erase(model.begin(), model.begin() + n);
            }
            break;
        case 2:
            Expect(queue.Peek(n, out.data()) == fits);
            if (fits) Expect(std::equal(out.begin(), out.end(), model.begin()));
            break;
        case 3:
            Expect(queue.Skip(n) == fits);
            if (fits) model.erase(model.begin(), model.begin() + n);
            break;
        case 4:
            Expect(!queue.Append(-n - 1, source) && !queue.Append(n + 1, nullptr));
            break;
        default:
            queue.Reset(n);
            model.clear();
            Expect(queue.Capacity() == n);
            break;
        }
        Expect(queue.Size() == static_cast<int>(model.size()));
        Expect(queue.ReadPos() >= 0 && queue.ReadPos() <= queue.WritePos() && queue.WritePos() <= queue.Capacity());
        Expect(std::equal(model.begin(), model.end(), queue.Front()));
    }
    return 0;
}
