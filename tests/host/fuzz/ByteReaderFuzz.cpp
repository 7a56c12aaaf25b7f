// Drives the bounded reader with a program taken from the input: the first
// byte counts the operations, two bytes each (kind, size), and the rest is the
// data they read. Checks that no read leaves the data and that a failure sticks.
#include "res/core/ByteReader.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void Expect(bool ok) {
    if (!ok) std::abort();
}

void Step(ByteReader& r, std::uint8_t kind, std::size_t n) {
    const bool failedBefore = r.Failed();
    const std::size_t left = r.Remaining();
    std::vector<std::uint8_t> out(n, 0xAB);
    switch (kind % 9) {
    case 0: r.U8(); break;
    case 1: r.U16(); break;
    case 2: r.U32(); break;
    case 3: r.F32(); break;
    case 4: Expect(r.Bytes(out.data(), n) == (!failedBefore && n <= left)); break;
    case 5: Expect(r.Str(n).size() <= n); break;
    case 6: {
        ByteReader sub = r.Sub(n);
        Expect(sub.Failed() || sub.Size() == n);
        while (!sub.Failed()) sub.U16();
        Expect(sub.Pos() <= sub.Size());
        break;
    }
    case 7: r.Skip(n); break;
    default: r.Seek(n); break;
    }
    Expect(r.Pos() <= r.Size());
    Expect(!failedBefore || r.Failed());
    if (r.Failed() && kind % 9 != 8) Expect(r.Remaining() <= left);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t ops = data[0];
    if (size < 1 + 2 * ops) return 0;
    const std::uint8_t* program = data + 1;
    ByteReader r(program + 2 * ops, size - 1 - 2 * ops);
    for (std::size_t i = 0; i < ops; ++i) Step(r, program[2 * i], program[2 * i + 1]);
    return 0;
}
