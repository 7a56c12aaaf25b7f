// Seeds for the effect target: clips of a few layers from the STR writer.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/EffectWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    StrWriteLayer layer;
    layer.textures = {"spark", "ring.tga"};
    layer.keys.resize(3);
    layer.keys[1].frame = 10;
    StrWriteClip clip;
    seeds.Write(WriteStr(clip));
    clip.layers = {layer};
    seeds.Write(WriteStr(clip));
    clip.layers = {layer, StrWriteLayer(), layer};
    seeds.Write(WriteStr(clip));
    return seeds.Done();
}
