// Seeds for the ground target: whole (1.7) and packed (1.8) lightmaps.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/MapWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    for (std::uint8_t minor : {7, 8}) {
        GndWriteGround g;
        g.minor = minor;
        g.width = 3;
        g.height = 2;
        g.textures = {"grass.bmp", "rock.bmp"};
        g.lightmaps.resize(3);
        // The cast keeps the low byte, so the pattern wraps once i * 5 passes 255: index 52 would
        // hold 260 - 256 = 4.
        for (auto& lm : g.lightmaps)
            for (std::size_t i = 0; i < lm.size(); ++i) lm[i] = static_cast<std::uint8_t>(i * 5);
        g.surfaces.resize(2);
        // Index 2 is the last of the three lightmaps.
        g.surfaces[1].lightmap = 2;
        // One cube per cell, 3 x 2 = 6, so this changes with width and height.
        g.cubes.resize(6);
        g.cubes[0].top = 1;
        seeds.Write(WriteGnd(g));
    }
    return seeds.Done();
}
