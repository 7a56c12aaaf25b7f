// Feeds the input to the attribute reader: a grid that is read holds exactly
// width x height cells.
#include "res/format/GatFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GatFileData grid;
    const GatResult r = ParseGat(data, size, grid);
    const std::size_t want = static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height);
    if (r == GatResult::Ok ? grid.cells.size() != want : !grid.cells.empty()) std::abort();
    return 0;
}
