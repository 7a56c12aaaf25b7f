// Seeds for the model target: a two-node model of every minor version.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/RsmWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    for (std::uint8_t minor = 0; minor <= 5; ++minor) {
        RsmWriteModel m = MakeSquareModel(minor, "stone.bmp", 4);
        m.nodes[0].rotKeys = {{0, {0, 0, 0, 1}}, {8, {0, 1, 0, 0}}};
        m.nodes[0].posKeys = {{0, 1, 2, 3}};
        m.mainPosKeys = {{0, 1, 1, 1}};
        m.boxes.resize(2);
        // Copied only after the keys are set, so the child carries the same rotation and position
        // keys; being a copy, it takes its own name, parent and smooth group without touching the
        // first node.
        RsmWriteNode child = m.nodes[0];
        child.name = "child";
        child.parent = "square";
        child.faces[1].smoothGroup = 4;
        m.nodes.push_back(child);
        seeds.Write(WriteRsm(m));
    }
    return seeds.Done();
}
