// Seeds for the world target: every gated version with one object of each type.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/MapWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    const int versions[][2] = {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {2, 0}, {2, 1}};
    for (const auto& v : versions) {
        // A fresh world for each version, so nothing carries over from the last one.
        RswWriteWorld w;
        w.major = static_cast<std::uint8_t>(v[0]);
        w.minor = static_cast<std::uint8_t>(v[1]);
        w.ground = "field.gnd";
        w.attr = "field.gat";
        // The first object keeps the type it is built with and alone gets a model file; the other
        // three take types 2, 3 and 4.
        w.objects.resize(4);
        w.objects[0].model.file = "tree.rsm";
        w.objects[1].type = 2;
        w.objects[2].type = 3;
        w.objects[3].type = 4;
        seeds.Write(WriteRsw(w));
    }
    return seeds.Done();
}
