// A tiny record reader built twice: the sound form reads through ByteReader's
// bounds, the broken form (QV_BROKEN_READER) trusts the record's own length
// and copies from Here() before checking it - the fault the bounded reader
// exists to stop. The host tests expect the sanitizers to catch the broken one.
//
// record: [0..1] name length n  [2..n+1] name  [n+2..n+5] value
#include "res/core/ByteReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Record {
    std::string name;
    std::uint32_t value = 0;
};

bool ReadRecord(ByteReader& r, Record& out) {
    const std::uint16_t n = r.U16();
#ifdef QV_BROKEN_READER
    out.name.assign(reinterpret_cast<const char*>(r.Here()), n);
    r.Skip(n);
#else
    out.name = std::string(r.Str(n));
#endif
    out.value = r.U32();
    return !r.Failed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader r(data, size);
    Record record;
    while (r.Remaining() && ReadRecord(r, record)) {
    }
    return 0;
}
