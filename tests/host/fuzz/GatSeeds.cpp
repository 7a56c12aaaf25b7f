// Seeds for the attribute target: small grids of each version.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/MapWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    std::vector<GatWriteCell> cells(12);
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = {{0, 1, 2, 3}, static_cast<std::int32_t>(i % 6)};
    for (std::uint8_t minor = 0; minor <= 2; ++minor) seeds.Write(WriteGat(4, 3, cells, 1, minor));
    return seeds.Done();
}
