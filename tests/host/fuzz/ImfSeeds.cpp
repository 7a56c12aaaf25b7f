// Seeds for the IMF target: files from the IMF writer.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/ImfWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    const ImfWriteLayer layer = {{{1, 2, 3}, {0, -4, 5}}, {{2, 0, 0}}};
    seeds.Write(WriteImf(1.01f, {layer, layer, {}}));
    seeds.Write(WriteImf(2.0f, {layer}));
    seeds.Write(WriteImf(1.01f, {}, -1));
    seeds.Write(WriteImf(1.0f, {layer}));
    return seeds.Done();
}
