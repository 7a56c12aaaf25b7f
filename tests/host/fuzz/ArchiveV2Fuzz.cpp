// Version-2 archives: a zlib-packed table.
#include "tests/host/fuzz/ArchiveHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzArchive(data, size, 0x200);
}
