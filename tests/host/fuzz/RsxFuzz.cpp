// Feeds the input to the RSX reader. Every node it keeps has its frames'
// vertices and faces whose indices stay inside the node's arrays.
#include "res/format/RsxFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RsxFileData model;
    ParseRsx(data, size, model);
    for (const RsxNodeRecord& n : model.nodes) {
        if (n.vertices.size() != static_cast<std::size_t>(model.frameCount) * static_cast<std::size_t>(n.vertexCount))
            std::abort();
        const std::size_t sets = n.sharedTexVertices ? 1 : static_cast<std::size_t>(model.frameCount);
        if (n.texVertices.size() != sets * static_cast<std::size_t>(n.texVertexCount)) std::abort();
        for (const RsmFace& f : n.faces)
            for (int c = 0; c < 3; ++c)
                if (f.vertex[c] >= n.vertexCount || f.texVertex[c] >= n.texVertexCount) std::abort();
        for (std::int32_t t : n.textures)
            if (t < 0 || static_cast<std::size_t>(t) >= model.textureNames.size()) std::abort();
    }
    return 0;
}
