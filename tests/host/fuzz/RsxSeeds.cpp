// Seeds for the RSX target: two-node models of each version, texture
// vertices per frame and shared.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/RsxWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    for (std::uint8_t minor : {1, 2, 3}) {
        for (bool shared : {false, true}) {
            RsxWriteModel m = MakeSquareRsx(minor, 3, "skin.bmp", shared);
            RsxWriteNode child = m.nodes[0];
            child.name = "arm";
            child.parent = "square";
            child.faces[1].smoothGroup = 5;
            m.nodes.push_back(child);
            seeds.Write(WriteRsx(m));
        }
    }
    return seeds.Done();
}
