// Version-1 archives: the versions with plain nibble-swapped names (0x100) and
// with enciphered names (0x101 to 0x103), chosen by the input's last byte.
#include "tests/host/fuzz/ArchiveHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    return FuzzArchive(data, size - 1, 0x100 + data[size - 1] % 4);
}
