// Seeds for the animated model target: the sample column with and without a
// texture, with an animation, and an animation file of its own.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/ModelWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    seeds.Write(WriteModelFile(MakeSampleModel("skin.bmp")));
    seeds.Write(WriteModelFile(MakeSampleModel("")));
    ModelFile animated = MakeSampleModel("skin.bmp", "hair_pivot");
    animated.animations = MakeSampleAnimation(1.0f, 60).animations;
    seeds.Write(WriteModelFile(animated));
    seeds.Write(WriteModelFile(MakeSampleAnimation(2.0f, 30)));
    return seeds.Done();
}
