// Feeds the input to the model reader. A model that is read has every face
// inside its arrays and one normal per face; a refused one leaves nothing.
#include "res/format/RsmFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RsmFileData model;
    if (ParseRsm(data, size, model) != RsmResult::Ok) {
        if (!model.nodes.empty() || !model.boxes.empty()) std::abort();
        return 0;
    }
    for (const RsmNodeRecord& node : model.nodes) {
        const RsmMesh& mesh = node.mesh;
        if (mesh.faceNormals.size() != mesh.faces.size() || mesh.cornerNormals.size() != 3 * mesh.faces.size())
            std::abort();
        for (const RsmFace& f : mesh.faces) {
            for (int c = 0; c < 3; ++c)
                if (f.vertex[c] >= mesh.vertices.size() || f.texVertex[c] >= mesh.texVertices.size()) std::abort();
        }
        for (std::int32_t t : node.textures)
            if (t < 0 || static_cast<std::size_t>(t) >= model.textureNames.size()) std::abort();
    }
    return 0;
}
